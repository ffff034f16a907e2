#include "chem/query/formula_query.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "base/collection.h"
#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/molecule/atom.h"

namespace ventrolo {
namespace {

constexpr std::string_view kExactWord = "EXACT";
/// The order codes of the common elements; every other symbol has kOtherOrder.
constexpr std::pair<std::string_view, std::uint8_t> kOrderCodes[] = {{"H ", 0},  {"C ", 8},  {"N ", 9},  {"O ", 10},
                                                                     {"S ", 11}, {"P ", 12}, {"CL", 13}, {"BR", 14},
                                                                     {"F ", 15}, {"I ", 16}};
constexpr std::uint8_t kOtherOrder = 17;
/// The elements an exact query forbids unless they are listed.
constexpr std::string_view kExactDefaults[] = {"C ", "N ", "O ", "S ", "P ", "CL", "BR", "F ", "I "};
constexpr const char* kMassKindWords[] = {"fw", "monoisotopic", "nominal"};
constexpr double kFormulaWeightTolerance = 1e-5;
constexpr double kExactMassTolerance = 1e-7;
constexpr int kMassDecimals = 6;
constexpr std::uint8_t kExtendedMasses = 1;
/// The growth of a formula query's item collection.
constexpr int kItemsLimit = 10;
constexpr int kItemsDelta = 10;

std::uint8_t OrderCodeOf(std::string_view symbol) {
  for (const auto& [known, code] : kOrderCodes) {
    if (symbol == known) return code;
  }
  return kOtherOrder;
}

bool ReadCount(std::string_view text, std::int32_t& value) { return TextToInt(TrimStr(text), value) && value >= 0; }

/// The words of a text split at blanks and commas.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (c == ' ' || c == ',') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

/// The formula's count of an element, its isotopes included.
std::int32_t CountOf(const TBruttoFormulaColl& formula, std::string_view symbol) {
  std::int32_t count = 0;
  for (const TBruttoFormulaItem& item : formula.Items()) {
    if (NormalAtomSymbol(item.Symbol) == symbol) count += item.Count;
  }
  return count;
}

/// The items in a collection's stream form: its header, then each item as it stores itself.
class TQueryBruttoItems : public TColl<TQueryBruttoItem> {
 public:
  TQueryBruttoItems() : TColl(kItemsLimit, kItemsDelta) {}

 protected:
  Slot GetItem(TBaseStream& stream) override {
    return std::make_unique<TQueryBruttoItem>(TQueryBruttoItem::Load(stream));
  }
  void PutItem(TBaseStream& stream, const TQueryBruttoItem* item) const override { item->Store(stream); }
};

}  // namespace

TQueryBruttoItem::TQueryBruttoItem(std::string_view symbol, std::int32_t maxCount, std::int32_t minCount)
    : Symbol(NormalAtomSymbol(symbol)),
      OrderCode(OrderCodeOf(NormalAtomSymbol(symbol))),
      MinCount(minCount),
      MaxCount(maxCount) {
  if (maxCount < minCount) throw EFail("The largest count of " + TrimStr(symbol) + " lies below the smallest");
}

TQueryBruttoItem TQueryBruttoItem::CreateFromText(std::string_view text) {
  std::string symbol;
  std::int32_t low = 1;
  std::int32_t high = 1;
  const std::size_t open = text.find('(');
  if (open != std::string_view::npos) {
    if (text.back() != ')') throw EFail("The count of " + std::string(text) + " has no closing bracket");
    symbol = std::string(text.substr(0, open));
    const std::string_view inner = text.substr(open + 1, text.size() - open - 2);
    const std::size_t dash = inner.find('-');
    const bool read = dash == std::string_view::npos
                          ? ReadCount(inner, low) && (high = low, true)
                          : ReadCount(inner.substr(0, dash), low) && ReadCount(inner.substr(dash + 1), high);
    if (!read) throw EFail("The count of " + std::string(text) + " is no number");
  } else {
    std::size_t digits = text.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) --digits;
    symbol = std::string(text.substr(0, digits));
    if (digits < text.size()) {
      if (!ReadCount(text.substr(digits), low)) throw EFail("The count of " + std::string(text) + " is no number");
      high = low;
    }
  }
  const std::string trimmed = TrimStr(symbol);
  if (trimmed != "?" && !IsElementSymbol(trimmed)) throw EFail(trimmed + " is no element");
  return TQueryBruttoItem(UpperAscii(trimmed), high, low);
}

TQueryBruttoItem TQueryBruttoItem::Load(TBaseStream& stream) {
  const std::uint16_t length = stream.ReadWord();
  if (length > stream.Remaining()) throw EFail("The formula query in the stream is damaged");
  std::string symbol = stream.ReadBytes(length);
  stream.ReadByte();
  const std::int32_t minCount = stream.ReadLong();
  const std::int32_t maxCount = stream.ReadLong();
  if (!stream.IsOK()) throw EFail("The formula query in the stream is damaged");
  return TQueryBruttoItem(symbol, maxCount, minCount);
}

void TQueryBruttoItem::Store(TBaseStream& stream) const {
  stream.WriteWord(static_cast<std::uint16_t>(Symbol.size()));
  stream.Write(Symbol.data(), Symbol.size());
  stream.WriteByte(OrderCode);
  stream.WriteLong(MinCount);
  stream.WriteLong(MaxCount);
}

std::string TQueryBruttoItem::AsText(bool mixedCase) const {
  std::string text = TrimStr(Symbol);
  if (mixedCase && text.size() == 2) text[1] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[1])));
  if (MinCount != MaxCount) return text + "(" + IntToText(MinCount) + "-" + IntToText(MaxCount) + ")";
  if (MinCount != 1) return text + "(" + IntToText(MinCount) + ")";
  return text;
}

void TQueryBrutto::Insert(TQueryBruttoItem item) {
  const auto place = std::lower_bound(items_.begin(), items_.end(), item.Symbol,
                                      [](const TQueryBruttoItem& a, const std::string& s) { return a.Symbol < s; });
  if (place != items_.end() && place->Symbol == item.Symbol) throw EFail(TrimStr(item.Symbol) + " is given twice");
  items_.insert(place, std::move(item));
}

const TQueryBruttoItem* TQueryBrutto::Find(std::string_view symbol) const {
  for (const TQueryBruttoItem& item : items_) {
    if (item.Symbol == symbol) return &item;
  }
  return nullptr;
}

void TQueryBrutto::ComputeSums() {
  OtherMinSum = 0;
  for (const TQueryBruttoItem& item : items_) {
    if (item.OrderCode == kOtherOrder) OtherMinSum += item.MinCount;
  }
  OtherMax = kUnlimitedOthers;
}

TQueryBrutto TQueryBrutto::Create(std::string_view text) {
  return UpperAscii(text).find(kExactWord) != std::string::npos ? CreateExact(text) : CreateFromText(text);
}

TQueryBrutto TQueryBrutto::CreateFromText(std::string_view text) {
  TQueryBrutto query;
  for (std::string word : Words(text)) {
    if (const std::size_t cut = word.find(';'); cut != std::string::npos) word.resize(cut);
    if (word.empty()) continue;
    if (UpperAscii(word) == kExactWord) {
      query.Exact = true;
      continue;
    }
    query.Insert(TQueryBruttoItem::CreateFromText(word));
  }
  if (query.items_.empty()) throw EFail("The formula query names no element");
  query.ComputeSums();
  return query;
}

TQueryBrutto TQueryBrutto::CreateExact(std::string_view text) {
  TQueryBrutto query = CreateFromText(text);
  query.Exact = true;
  for (const std::string_view symbol : kExactDefaults) {
    if (!query.Find(symbol)) query.Insert(TQueryBruttoItem(symbol, 0, 0));
  }
  query.ComputeSums();
  const bool others = std::any_of(query.items_.begin(), query.items_.end(),
                                  [](const TQueryBruttoItem& item) { return item.OrderCode == kOtherOrder; });
  if (!others) {
    query.Insert(TQueryBruttoItem(kOtherElements, 0, 0));
    query.OtherMinSum = 0;
    query.OtherMax = 0;
  }
  return query;
}

std::string TQueryBrutto::AsText(char separator, bool mixedCase) const {
  std::string text;
  for (const TQueryBruttoItem& item : items_) {
    if (Exact && item.MinCount == 0 && item.MaxCount == 0) continue;
    if (!text.empty()) text += separator;
    text += item.AsText(mixedCase);
  }
  if (Exact) text += ";EXACT";
  return text;
}

bool TQueryBrutto::Matches(const TBruttoFormulaColl& formula) const {
  std::int32_t others = 0;
  for (const TBruttoFormulaItem& item : formula.Items()) {
    const std::string symbol = NormalAtomSymbol(item.Symbol);
    if (!Find(symbol)) others += item.Count;
  }
  for (const TQueryBruttoItem& item : items_) {
    if (item.Symbol == kOtherElements) continue;
    const std::int32_t count = CountOf(formula, item.Symbol);
    if (count < item.MinCount || count > item.MaxCount) return false;
  }
  const TQueryBruttoItem* wildcard = Find(kOtherElements);
  const std::int32_t low = wildcard ? wildcard->MinCount : 0;
  const std::int32_t high = wildcard ? wildcard->MaxCount : (Exact ? OtherMax : kUnlimitedOthers);
  return others >= low && others <= high;
}

void TQueryBrutto::Store(TBaseStream& stream) const {
  TQueryBruttoItems items;
  for (const TQueryBruttoItem& item : items_) items.Push(std::make_unique<TQueryBruttoItem>(item));
  stream.BeginWriteEmptyHeader();
  items.Store(stream);
  stream.WriteBool(Exact);
  stream.WriteLong(OtherMinSum);
  stream.WriteLong(OtherMax);
  stream.EndWriteValueBlock();
}

TQueryBrutto TQueryBrutto::Load(TBaseStream& stream) {
  TQueryBrutto query;
  TQueryBruttoItems items;
  stream.BeginReadValueBlockEmpty();
  try {
    items.Load(stream);
  } catch (const EFail&) {
    throw EFail("The formula query in the stream is damaged");
  }
  if (!stream.IsOK()) throw EFail("The formula query in the stream is damaged");
  for (const TQueryBruttoItem* item : items) query.Insert(*item);
  query.Exact = stream.ReadBool();
  query.OtherMinSum = stream.ReadLong();
  query.OtherMax = stream.ReadLong();
  stream.EndReadBlock();
  if (!stream.IsOK()) throw EFail("The formula query in the stream is damaged");
  return query;
}

TQueryMW TQueryMW::Create(std::string_view text, double tolerance) {
  TQueryMW query;
  const std::size_t semicolon = text.find(';');
  const std::string first = TrimStr(text.substr(0, semicolon));
  if (semicolon != std::string_view::npos) {
    const std::string_view rest = text.substr(semicolon + 1);
    const std::string word = TrimStr(rest.substr(0, rest.find(';')));
    for (int k = 1; k < 3; ++k) {
      if (SameText(word, kMassKindWords[k])) query.Kind = static_cast<MassKind>(k);
    }
  }
  tolerance = std::max(tolerance, query.Kind == MassKind::Average ? kFormulaWeightTolerance : kExactMassTolerance);
  auto number = [&](std::string_view part) {
    double value = 0;
    if (!TextToDouble(TrimStr(part), value) || !std::isfinite(value))
      throw EFail("The weight " + std::string(part) + " is no number");
    return value;
  };
  if (const std::size_t range = first.find(".."); range != std::string::npos) {
    query.LowMass = number(std::string_view(first).substr(0, range));
    query.HighMass = number(std::string_view(first).substr(range + 2));
    if (query.HighMass < query.LowMass) throw EFail("The weight range ends below its start");
  } else {
    const double value = number(first);
    query.LowMass = value - tolerance;
    query.HighMass = value + tolerance;
  }
  return query;
}

std::string TQueryMW::AsText() const {
  const std::string low = FloatToTextDigits(kMassDecimals, LowMass);
  const std::string high = FloatToTextDigits(kMassDecimals, HighMass);
  std::string text = low == high ? low : low + ".." + high;
  if (Kind != MassKind::Average) text += std::string(";") + kMassKindWords[static_cast<int>(Kind)];
  return text;
}

void TQueryMW::Store(TBaseStream& stream) const {
  stream.BeginWriteReserved(1);
  stream.WriteSingle(static_cast<float>(LowMass));
  stream.WriteSingle(static_cast<float>(HighMass));
  stream.WriteExtended(LowMass);
  stream.WriteExtended(HighMass);
  stream.WriteCompactInt(static_cast<std::uint32_t>(Kind));
  const std::uint8_t flags = kExtendedMasses;
  stream.EndWriteReserved(&flags, 1);
}

TQueryMW TQueryMW::Load(TBaseStream& stream) {
  TQueryMW query;
  std::uint8_t flags = 0;
  stream.BeginReadValueBlock(&flags, 1);
  query.LowMass = stream.ReadSingle();
  query.HighMass = stream.ReadSingle();
  if ((flags & kExtendedMasses) != 0) {
    query.LowMass = stream.ReadExtended();
    query.HighMass = stream.ReadExtended();
    const std::uint32_t kind = stream.ReadCompactInt();
    query.Kind =
        kind <= static_cast<std::uint32_t>(MassKind::Nominal) ? static_cast<MassKind>(kind) : MassKind::Average;
  }
  stream.EndReadBlock();
  if (!stream.IsOK()) throw EFail("The weight query in the stream is damaged");
  return query;
}

}  // namespace ventrolo
