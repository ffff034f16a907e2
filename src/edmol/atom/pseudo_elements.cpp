#include "chem/elements/element_table.h"
#include "edmol/atom/ed_atom.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kLabelElementNumber = 255;
constexpr std::int32_t kAttachmentElementNumber = 254;
constexpr std::uint8_t kLabelElementRank = 'r';
constexpr std::uint8_t kAttachmentElementRank = 's';

TElement MakePseudoElement(const char* symbol, std::int32_t number, std::uint8_t rank) {
  TElement element;
  element.Symbol = symbol;
  element.AtomicNumber = number;
  element.Valences = "0";
  element.ExtraText1 = "0";
  element.FreeValences = "0";
  element.Weight = 0;
  element.FormulaRank = rank;
  return element;
}

}  // namespace

const TElement* LabelElement() {
  static const TElement element = MakePseudoElement("? ", kLabelElementNumber, kLabelElementRank);
  return &element;
}

const TElement* AttachmentElement() {
  static const TElement element = MakePseudoElement("$ ", kAttachmentElementNumber, kAttachmentElementRank);
  return &element;
}

const TElement* CarbonElement() { return ElementTable().At(kCarbonPosition); }

std::int16_t StoredElementIndex(const TElement* element) {
  if (element == LabelElement()) return kStoredLabelElement;
  if (element == AttachmentElement()) return kStoredAttachmentElement;
  const std::int32_t position = ElementTable().PositionOf(element);
  return position >= 0 ? static_cast<std::int16_t>(StoredElementPosition(position)) : kStoredLabelElement;
}

sys::TGUID& CurrentAttachmentContext() {
  static sys::TGUID context;
  return context;
}

bool& ElementIndexOutOfTable() {
  static bool flag = false;
  return flag;
}

}  // namespace ventrolo
