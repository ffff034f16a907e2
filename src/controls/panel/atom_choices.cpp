#include "controls/panel/atom_choices.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/resources.h"
#include "base/strings.h"
#include "controls/panel/mixed_controls.h"
#include "controls/panel/panel_strings.h"
#include "document/styles/selection_style.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kListedCharge = 4;
constexpr std::int32_t kReadableCharge = 8;
constexpr std::int32_t kNearNumbersBelow = 10;
constexpr std::int32_t kNearNumbersListed = 2 * kNearNumbersBelow + 1;

}  // namespace

std::vector<std::string> ChargeEntries() {
  std::vector<std::string> entries;
  for (const TRadicalNotation& notation : kRadicalNotations) entries.emplace_back(notation.text);
  for (std::int32_t charge = -kListedCharge; charge <= kListedCharge; ++charge)
    entries.push_back(std::to_string(charge));
  return entries;
}

std::string ChargeText(const TChargeChoice& choice) {
  const std::string_view radical = RadicalText(choice.radical, choice.charge);
  return radical.empty() ? std::to_string(choice.charge) : std::string(radical);
}

bool ReadChargeText(std::string_view text, TChargeChoice& choice) {
  const std::string trimmed = TrimStr(text);
  if (const TRadicalNotation* notation = FindRadicalNotation(trimmed)) {
    choice = {notation->charge, notation->radical};
    return true;
  }
  std::int32_t charge = 0;
  if (!TextToInt(trimmed, charge) || charge < -kReadableCharge || charge > kReadableCharge) return false;
  choice = {charge, kNoRadical};
  return true;
}

TAtomChoiceList ChargeList(const TChargeChoice& choice, bool withMixed) {
  TAtomChoiceList list{ChargeEntries(), -1};
  const int shift = withMixed ? 1 : 0;
  if (withMixed) list.entries.insert(list.entries.begin(), LoadResStr(kIdsMixedValue));
  if (choice.charge == kMixedCharge) {
    list.selected = withMixed ? 0 : -1;
    return list;
  }
  if (choice.radical != kNoRadical) {
    // A doublet is named by the sign of its charge; the others carry none.
    const std::int32_t charge = choice.radical == kRadicalDoublet ? std::clamp(choice.charge, -1, 1) : 0;
    const std::string_view text = RadicalText(choice.radical, charge);
    const auto at = std::ranges::find(list.entries, text);
    if (at != list.entries.end()) list.selected = static_cast<int>(at - list.entries.begin());
    return list;
  }
  const int firstNumber = shift + static_cast<int>(kRadicalNotations.size());
  if (choice.charge > kListedCharge) {
    list.entries.push_back(std::to_string(choice.charge));
    list.selected = static_cast<int>(list.entries.size()) - 1;
  } else if (choice.charge < -kListedCharge) {
    list.entries.insert(list.entries.begin() + firstNumber, std::to_string(choice.charge));
    list.selected = firstNumber;
  } else {
    list.selected = firstNumber + choice.charge + kListedCharge;
  }
  return list;
}

std::vector<std::string> ElementEntries() { return {"C", "H", "N", "O", "P", "S", "Cl", "Br", "F", "I", "Si"}; }

TAtomChoiceList ElementList(std::string_view symbol, bool withMixed) {
  TAtomChoiceList list{ElementEntries(), -1};
  list.entries.insert(list.entries.begin(), LoadResStr(kIdsDefaultElement));
  if (withMixed) list.entries.insert(list.entries.begin(), LoadResStr(kIdsMixedValue));
  const std::string trimmed = TrimStr(symbol);
  if (trimmed.empty()) {
    list.selected = withMixed ? 0 : -1;
    return list;
  }
  const int firstSymbol = withMixed ? 2 : 1;
  const auto at = std::find_if(list.entries.begin() + firstSymbol, list.entries.end(),
                               [&trimmed](const std::string& entry) { return SameText(entry, trimmed); });
  if (at == list.entries.end()) {
    list.entries.push_back(trimmed);
    list.selected = static_cast<int>(list.entries.size()) - 1;
  } else {
    list.selected = static_cast<int>(at - list.entries.begin());
  }
  return list;
}

TAtomChoiceList ValenceList(std::int32_t valence, bool withMixed) {
  TAtomChoiceList list;
  if (withMixed) list.entries.push_back(LoadResStr(kIdsMixedValue));
  for (std::int32_t v = 0; v <= kMaxListedValence; ++v) list.entries.push_back(std::to_string(v));
  if (valence == kMixedAtomNumber) {
    list.selected = withMixed ? 0 : -1;
  } else if (valence >= 0 && valence <= kMaxListedValence) {
    list.selected = valence + (withMixed ? 1 : 0);
  }
  return list;
}

std::optional<std::int32_t> ValenceOfEntry(int index, bool withMixed) {
  const int valence = index - (withMixed ? 1 : 0);
  if (valence < 0 || valence > kMaxListedValence) return std::nullopt;
  return valence;
}

std::vector<std::int32_t> NearMassNumbers(std::int32_t number) {
  const std::int32_t first = std::max(1, number - kNearNumbersBelow);
  std::vector<std::int32_t> numbers;
  for (std::int32_t n = first; n < first + kNearNumbersListed && n <= kMaxMassNumber; ++n) numbers.push_back(n);
  return numbers;
}

bool ReadMassNumberText(std::string_view text, std::int32_t& massNumber) {
  const std::string trimmed = TrimStr(text);
  if (trimmed.empty()) {
    massNumber = kNaturalMassNumber;
    return true;
  }
  std::int32_t number = 0;
  if (!TextToInt(trimmed, number) || number < 1 || number > kMaxMassNumber) return false;
  massNumber = number;
  return true;
}

}  // namespace ventrolo
