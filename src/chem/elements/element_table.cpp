#include "chem/elements/element_table.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/strings.h"
#include "chem/elements/chem_resources.h"
#include "chem/elements/table_text.h"

namespace ventrolo {

namespace {

constexpr std::size_t kTableColumns = 10;
constexpr int kElementTableErrorCode = 100;  // the run-time error with which the program stops

std::uint8_t ByteField(std::string_view text, std::size_t line) {
  std::int32_t value = ParseTableInt(text, line);
  if (value < 0 || value > 255) throw EFail(TableLineError(line, "a value of 0 to 255"));
  return static_cast<std::uint8_t>(value);
}

/// The program's table, loaded once by the first caller whatever thread it runs on; null when it could
/// not be loaded.
const TElementCollection* LoadedTable() {
  static const std::unique_ptr<const TElementCollection> table = []() -> std::unique_ptr<const TElementCollection> {
    try {
      return std::make_unique<TElementCollection>(TElementCollection::FromText(ReadChemResource("elements.txt")));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "The element table could not be loaded: %s\n", e.what());
      return nullptr;
    }
  }();
  return table.get();
}

}  // namespace

std::string_view TElement::TrimmedSymbol() const { return TrimView(Symbol); }

TElementCollection::TElementCollection()
    : caseFoldedIndex_(std::make_unique<Index>()), exactIndex_(std::make_unique<Index>()) {
  caseFoldedIndex_->fill(kNoElement);
  exactIndex_->fill(kNoElement);
}

TElementCollection::TElementCollection(TElementCollection&&) noexcept = default;
TElementCollection& TElementCollection::operator=(TElementCollection&&) noexcept = default;
TElementCollection::~TElementCollection() = default;

TElementCollection TElementCollection::FromText(std::string_view text) {
  TElementCollection table;
  ForEachTableLine(text, kTableColumns, [&](const std::vector<std::string_view>& fields, std::size_t line) {
    TElement e;
    std::string_view symbol = fields[0];
    if (symbol.empty() || symbol.size() > 2) throw EFail(TableLineError(line, "a symbol of one or two letters"));
    e.Symbol = std::string(symbol);
    if (e.Symbol.size() == 1) e.Symbol += ' ';
    e.AtomicNumber = ParseTableInt(fields[1], line);
    e.Valences = std::string(TableText(fields[2]));
    e.FreeValences = std::string(TableText(fields[3]));
    e.FormulaRank = ByteField(fields[4], line);
    e.WeightText = std::string(TableText(fields[5]));
    e.Weight = TableNumberOrZero(e.WeightText);
    e.InitialValence = ByteField(fields[6], line);
    e.ExtraByte1 = ByteField(fields[7], line);
    e.ExtraByte2 = ByteField(fields[8], line);
    e.ExtraText1 = std::string(TableText(fields[9]));
    table.Insert(std::move(e));
  });
  return table;
}

std::int32_t TElementCollection::PositionOf(const TElement* element) const {
  if (items_.empty() || element < items_.data() || element >= items_.data() + items_.size()) return kNoElement;
  return static_cast<std::int32_t>(element - items_.data());
}

void TElementCollection::Insert(TElement element) {
  items_.push_back(std::move(element));
  IndexRecord(Count() - 1);
}

void TElementCollection::IndexRecord(std::int32_t position) {
  const std::string& symbol = items_[static_cast<std::size_t>(position)].Symbol;
  if (symbol.empty()) return;
  char c1 = symbol[0];
  char c2 = symbol.size() > 1 ? symbol[1] : ' ';
  (*exactIndex_)[Cell(c1, c2)] = position;
  Index& folded = *caseFoldedIndex_;
  folded[Cell(c1, c2)] = position;
  folded[Cell(UpperChar(c1), UpperChar(c2))] = position;
  folded[Cell(UpperChar(c1), LowerChar(c2))] = position;
  folded[Cell(LowerChar(c1), UpperChar(c2))] = position;
  folded[Cell(LowerChar(c1), LowerChar(c2))] = position;
}

std::vector<std::string_view> ValenceWords(std::string_view valences) {
  std::vector<std::string_view> words;
  while (!valences.empty()) {
    std::size_t comma = valences.find(',');
    std::string_view word = valences.substr(0, comma);
    word = TrimView(word);
    if (!word.empty()) words.push_back(word);
    if (comma == std::string_view::npos) break;
    valences.remove_prefix(comma + 1);
  }
  return words;
}

bool ReadValenceWord(std::string_view word, int& valence) {
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), valence);
  return !word.empty() && error == std::errc() && end == word.data() + word.size();
}

bool LoadElementTable() { return LoadedTable() != nullptr; }

namespace {

/// The element table as the base library's label texts ask for it.
class TableElementSymbols final : public IElementSymbols {
 public:
  std::string FindElementSymbol(std::string_view text) const override {
    const TElement* element = FindElement(text, false);
    return element ? std::string(element->TrimmedSymbol()) : std::string();
  }
};

}  // namespace

void RegisterChemElements() {
  static const TableElementSymbols symbols;
  ElementTable();
  SetElementSymbols(&symbols);
}

const TElementCollection& ElementTable() {
  const TElementCollection* table = LoadedTable();
  if (!table) {
    std::fprintf(stderr, "Run-time error %d: nothing in the chemistry works without the element table.\n",
                 kElementTableErrorCode);
    std::exit(kElementTableErrorCode);
  }
  return *table;
}

const TElement* FindElement(std::string_view symbol, bool caseSensitive) {
  // The table never changes once it is loaded, so every lookup after the first goes to it directly.
  static const TElementCollection& table = ElementTable();
  return FindElement(table, symbol, caseSensitive);
}

std::int32_t ElementIndexOf(std::string_view symbol, bool caseSensitive) {
  return ElementTable().IndexOfSymbol(symbol, caseSensitive);
}

const TElement* ElementByNumber(const TElementCollection& table, std::int32_t number) {
  for (std::int32_t i = 0; i < table.Count(); ++i) {
    if (table.At(i)->AtomicNumber == number) return table.At(i);
  }
  return nullptr;
}

std::int32_t AtomicNumberOf(std::string_view symbol, bool caseSensitive) {
  const TElement* e = FindElement(symbol, caseSensitive);
  return e ? e->AtomicNumber : 0;
}

bool IsElementSymbol(std::string_view symbol) { return AtomicNumberOf(symbol, false) > 0; }

bool ElementStartsWith(char letter) {
  const TElementCollection& table = ElementTable();
  char wanted = UpperChar(letter);
  for (std::int32_t i = 0; i < table.Count(); ++i) {
    const std::string& s = table.At(i)->Symbol;
    if (!s.empty() && UpperChar(s[0]) == wanted) return true;
  }
  return false;
}

}  // namespace ventrolo
