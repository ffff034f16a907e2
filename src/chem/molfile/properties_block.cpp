#include "chem/molfile/properties_block.h"

#include <algorithm>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/molecule/atom.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/molfile_switches.h"
#include "chem/molfile/text_file.h"

namespace ventrolo {

namespace {

constexpr std::size_t kKeyWidth = 6;
constexpr std::size_t kShortKeyWidth = 3;
constexpr int kMaxPairEntries = 8;
constexpr std::size_t kPairEntryWidth = 8;
constexpr std::size_t kFirstPairColumn = 10;
constexpr int kMaxIndexedInts = 15;
constexpr int kMaxIndexedReals = 4;
constexpr std::size_t kIntEntryWidth = 4;
constexpr std::size_t kRealEntryWidth = 10;
constexpr int kRealDecimals = 4;
constexpr std::size_t kIndexedHeadWidth = 10;  // key and number
constexpr std::size_t kFirstIndexedColumn = 14;
/// The entry count of a counted line: columns 7-9 after the key, 11-13 after the key and number.
constexpr std::size_t kPairCountFirst = 7;
constexpr std::size_t kPairCountLast = 9;
constexpr std::size_t kIndexedNumberFirst = 7;
constexpr std::size_t kIndexedNumberLast = 10;
constexpr std::size_t kIndexedCountFirst = 11;
constexpr std::size_t kIndexedCountLast = 13;
constexpr std::size_t kCountWidth = 3;
constexpr std::size_t kListSymbolWidth = 4;

std::string KeyHead(std::string_view line) {
  std::string head(Columns(line, 1, kKeyWidth));
  head.resize(kKeyWidth, ' ');
  return head;
}

/// Entry count of a counted line (columns 7-9), 0 when it does not convert.
int PairCount(std::string_view line) {
  std::int32_t count = 0;
  if (line.size() < kPairCountLast || !ColumnsInt(line, kPairCountFirst, kPairCountLast, count)) return 0;
  return std::max(count, 0);
}

/// The head with the entry count one up, then the `count` entries of the old line (padded to their width)
/// from its first entry column on, then the new entry.
std::string WithEntryAppended(std::string head, std::string_view old, int count, std::size_t firstColumn,
                              std::size_t entryWidth, std::string_view entry) {
  AppendIntField(head, count + 1, kCountWidth);
  const std::size_t entriesWidth = entryWidth * static_cast<std::size_t>(count);
  std::string entries(Columns(old, firstColumn, firstColumn + entriesWidth - 1));
  entries.resize(entriesWidth, ' ');
  head += entries;
  head += entry;
  return head;
}

/// Replaces the value of the entry of that number in a property of the key, else appends the entry to the
/// first such property that has room, else appends a new property.
template <typename Scan, typename Replace, typename Append, typename Create>
void SetKeyedEntry(std::vector<TMolProperty>& items, std::string_view key, std::int32_t number, Scan scan,
                   Replace replace, Append append, Create create) {
  for (TMolProperty& property : items) {
    if (property.Key() != key) continue;
    std::int32_t entryNumber = 0;
    for (int i = 0, at = 0; scan(property, i, entryNumber); at = i) {
      if (entryNumber == number && replace(property, at)) return;
    }
  }
  for (TMolProperty& property : items) {
    if (property.Key() == key && append(property)) return;
  }
  items.push_back(create());
}

bool NumberIs(std::string_view line, std::size_t first, std::size_t last, std::int32_t number) {
  std::int32_t value = 0;
  return ColumnsInt(line, first, last, value) && value == number;
}

}  // namespace

// ---- TMolProperty ---------------------------------------------------------------------------------------

TMolProperty::TMolProperty(std::string line) : key_(KeyOfLine(line)) { lines_.push_back(std::move(line)); }

std::string TMolProperty::KeyOfLine(std::string_view line) {
  if (line.empty()) return {};
  switch (line.front()) {
    case 'A':
    case 'G':
    case 'V':
      return std::string(line.substr(0, std::min(line.size(), kShortKeyWidth)));
    case 'M':
    case 'S':
      return std::string(line.substr(0, std::min(line.size(), kKeyWidth)));
    default:
      return {};
  }
}

TMolProperty TMolProperty::Started(std::string_view key, std::string line) {
  TMolProperty property;
  property.key_ = key;
  property.lines_.push_back(std::move(line));
  return property;
}

TMolProperty TMolProperty::CreatePair(std::string_view key, std::int32_t number, std::int32_t value) {
  TMolProperty property = Started(key, std::string(key));
  property.AppendPair(number, value);
  return property;
}

TMolProperty TMolProperty::CreateAtomText(std::string_view key, std::int32_t number, std::string_view text) {
  TMolProperty property = Started(key, std::string(key));
  property.AppendAtomText(number, text);
  return property;
}

TMolProperty TMolProperty::CreateNumberText(std::string_view key, std::int32_t number, std::string_view text) {
  TMolProperty property = Started(key, KeyHead(key) + IntToWidth(number, 4));
  property.SetNumberText(number, text);
  return property;
}

TMolProperty TMolProperty::CreateIndexedInt(std::string_view key, std::int32_t number, std::int32_t value) {
  TMolProperty property = Started(key, KeyHead(key) + IntToWidth(number, 4) + "  0");
  property.AppendIndexedInt(number, value);
  return property;
}

TMolProperty TMolProperty::CreateIndexedReal(std::string_view key, std::int32_t number, double value) {
  TMolProperty property = Started(key, KeyHead(key) + IntToWidth(number, 4) + "  0");
  property.AppendIndexedReal(number, value);
  return property;
}

TMolProperty TMolProperty::CreateEnd() { return TMolProperty(std::string(property_key::kEnd)); }

TMolProperty TMolProperty::CreateAlias(std::int32_t atom, std::string_view text) {
  TMolProperty property = Started(property_key::kAlias, std::string(property_key::kAlias) + IntToWidth(atom, 3));
  property.lines_.emplace_back(text);
  return property;
}

TMolProperty TMolProperty::CreateAtomList(std::int32_t atom, const std::vector<std::string>& symbols, bool exclude) {
  std::string line(property_key::kAtomList);
  line += ' ';
  AppendIntField(line, atom, 3);
  AppendIntField(line, static_cast<std::int64_t>(symbols.size()), 3);
  line += exclude ? " T " : " F ";
  // The format writes element symbols in mixed case; readers look "CL" up as no element.
  for (const std::string& symbol : symbols) AppendTextField(line, MixedCaseAtomSymbol(symbol), kListSymbolWidth);
  return TMolProperty(std::move(line));
}

TMolProperty TMolProperty::Read(TTextFile& file, TCTFLineReader& reader) {
  std::string line;
  if (!reader.ReadCTFLine(file, line) || line.empty()) throw EFail("A property line is missing");
  TMolProperty property;
  property.key_ = KeyOfLine(line);
  const char kind = line.front();
  property.lines_.push_back(std::move(line));
  if (kind == 'A' || kind == 'G') {
    std::string text;
    if (!reader.ReadCTFLine(file, text)) throw EFail("The text line of an alias is missing");
    if (MolfileSwitches().AliasLineRecovery && text.starts_with("A  ")) {
      reader.UnreadCTFLine();
      text = " ";
    }
    property.lines_.push_back(std::move(text));
  } else if (kind == 'S') {
    std::int32_t skipped = 0;
    if (ColumnsInt(property.lines_.front(), kPairCountFirst, kPairCountLast, skipped)) {
      for (std::int32_t k = 0; k < skipped; ++k) {
        std::string next;
        if (!reader.ReadCTFLine(file, next)) throw EFail("A line of a skipped block is missing");
        property.lines_.push_back(std::move(next));
      }
    }
  }
  return property;
}

bool TMolProperty::GetPair(int& i, std::int32_t& number, std::int32_t& value) const {
  const std::size_t at = kFirstPairColumn + kPairEntryWidth * static_cast<std::size_t>(std::max(i, 0));
  ++i;
  if (lines_.empty()) return false;
  const std::string_view line = lines_.front();
  return ColumnsInt(line, at, at + 3, number) && ColumnsInt(line, at + 4, at + 7, value);
}

bool TMolProperty::GetAtomText(int& i, std::int32_t& number, std::string& text) const {
  const std::size_t at = kFirstPairColumn + kPairEntryWidth * static_cast<std::size_t>(std::max(i, 0));
  ++i;
  if (lines_.empty()) return false;
  const std::string_view line = lines_.front();
  text = TrimStr(Columns(line, at + 5, at + 7));
  return ColumnsInt(line, at + 1, at + 3, number);
}

bool TMolProperty::GetIndexedInt(int& i, std::int32_t& number, std::int32_t& value) const {
  const std::size_t at = 15 + kIntEntryWidth * static_cast<std::size_t>(std::max(i, 0));
  ++i;
  if (lines_.empty()) return false;
  const std::string_view line = lines_.front();
  return ColumnsInt(line, 8, 10, number) && ColumnsInt(line, at, at + 2, value);
}

bool TMolProperty::GetIndexedReal(int& i, std::int32_t& number, double& value) const {
  const std::size_t at = kFirstIndexedColumn + kRealEntryWidth * static_cast<std::size_t>(std::max(i, 0));
  ++i;
  if (lines_.empty()) return false;
  const std::string_view line = lines_.front();
  return ColumnsInt(line, 8, 10, number) &&
         TextToDouble(Columns(line, at, at + kRealEntryWidth - 1), value, DecimalComma::Yes);
}

void TMolProperty::GetNumberText(std::int32_t& number, std::string& text) const {
  number = 0;
  text.clear();
  if (lines_.empty() || !ColumnsInt(lines_.front(), 8, 10, number)) {
    number = 0;
    return;
  }
  text = ColumnsFrom(lines_.front(), 12);
}

void TMolProperty::GetAlias(std::int32_t& atom, std::string& text) const {
  atom = 0;
  text.clear();
  if (lines_.size() < 2 || !ColumnsInt(lines_.front(), 4, 6, atom)) {
    atom = 0;
    return;
  }
  text = lines_[1];
}

bool TMolProperty::GetAtomList(std::int32_t& atom, bool& exclude, std::vector<std::string>& symbols,
                               bool upperCase) const {
  if (lines_.empty()) return false;
  const std::string_view line = lines_.front();
  std::int32_t count = 0;
  if (!ColumnsInt(line, 8, 10, atom) || !ColumnsInt(line, 11, 13, count)) return false;
  // The writer puts any number of symbols on the line, and other programs up to the format's 16: all read.
  if (count < 1) return false;
  const std::string_view flag = Columns(line, 15, 15);
  if (flag == "T") {
    exclude = true;
  } else if (flag == "F") {
    exclude = false;
  } else {
    return false;
  }
  for (std::int32_t k = 0; k < count; ++k) {
    const std::size_t at = 17 + kListSymbolWidth * static_cast<std::size_t>(k);
    std::string symbol = TrimStr(Columns(line, at, at + kListSymbolWidth - 1));
    if (symbol.empty()) return false;
    if (upperCase) {
      symbol = UpStr(symbol);
      if (symbol.size() == 1) symbol += ' ';
    }
    symbols.push_back(std::move(symbol));
  }
  return true;
}

bool TMolProperty::AppendPairEntry(std::string_view entry) {
  if (lines_.empty()) return false;
  const std::string& old = lines_.front();
  const int count = PairCount(old);
  if (count >= kMaxPairEntries) return false;
  lines_.front() = WithEntryAppended(KeyHead(old), old, count, kFirstPairColumn, kPairEntryWidth, entry);
  return true;
}

bool TMolProperty::AppendPair(std::int32_t number, std::int32_t value) {
  return AppendPairEntry(IntToWidth(number, 4) + IntToWidth(value, 4));
}

bool TMolProperty::AppendAtomText(std::int32_t number, std::string_view text) {
  std::string entry = IntToWidth(number, 4) + ' ';
  AppendTextField(entry, text, 3);
  return AppendPairEntry(entry);
}

bool TMolProperty::SetNumberText(std::int32_t number, std::string_view text) {
  if (lines_.empty() || lines_.front().size() < kIndexedHeadWidth ||
      !NumberIs(lines_.front(), kIndexedNumberFirst, kIndexedNumberLast, number)) {
    return false;
  }
  lines_.front() = lines_.front().substr(0, kIndexedHeadWidth) + ' ' + std::string(text);
  return true;
}

bool TMolProperty::AppendIndexedEntry(std::int32_t number, std::string_view entry, std::size_t entryWidth,
                                      int maxEntries) {
  if (lines_.empty()) return false;
  const std::string& old = lines_.front();
  std::int32_t count = 0;
  if (old.size() < kIndexedHeadWidth || !NumberIs(old, kIndexedNumberFirst, kIndexedNumberLast, number) ||
      !ColumnsInt(old, kIndexedCountFirst, kIndexedCountLast, count) || count < 0 || count >= maxEntries) {
    return false;
  }
  lines_.front() =
      WithEntryAppended(old.substr(0, kIndexedHeadWidth), old, count, kFirstIndexedColumn, entryWidth, entry);
  return true;
}

bool TMolProperty::AppendIndexedInt(std::int32_t number, std::int32_t value) {
  return AppendIndexedEntry(number, IntToWidth(value, kIntEntryWidth), kIntEntryWidth, kMaxIndexedInts);
}

bool TMolProperty::AppendIndexedReal(std::int32_t number, double value) {
  std::string entry;
  AppendRealField(entry, value, kRealEntryWidth, kRealDecimals);
  if (entry.size() > kRealEntryWidth) return false;
  return AppendIndexedEntry(number, entry, kRealEntryWidth, kMaxIndexedReals);
}

bool TMolProperty::SetPairValue(int i, std::int32_t value) {
  const std::string text = IntToWidth(value, 4);
  if (lines_.empty() || text.size() > 4) return false;
  const std::size_t at = 14 + kPairEntryWidth * static_cast<std::size_t>(i);
  std::string& line = lines_.front();
  if (line.size() < at + 3) return false;
  line.replace(at - 1, 4, text);
  return true;
}

bool TMolProperty::SetPairText(int i, std::string_view text) {
  if (lines_.empty()) return false;
  const std::size_t at = 14 + kPairEntryWidth * static_cast<std::size_t>(i);
  std::string& line = lines_.front();
  if (line.size() < at + 3) return false;
  std::string entry = " ";
  AppendTextField(entry, text, 3);
  line.replace(at - 1, 4, entry);
  return true;
}

void TMolProperty::Write(TTextFile& file) const {
  for (const std::string& line : lines_) WriteCTFLine(file, line);
}

// ---- TPropertiesBlock -----------------------------------------------------------------------------------

std::unique_ptr<TPropertiesBlock> TPropertiesBlock::Read(TTextFile& file, bool v3000, TCTFLineReader& reader) {
  auto block = std::make_unique<TPropertiesBlock>();
  bool failed = false;
  while (block->ReadProperty(file, reader, v3000, failed)) {
  }
  if (failed) throw EFail("The property block of a connection table cannot be read");
  return block;
}

bool TPropertiesBlock::ReadProperty(TTextFile& file, TCTFLineReader& reader, bool v3000, bool& failed) {
  std::string_view line;
  do {
    if (!reader.ReadCTFLine(file, line)) return false;
  } while (IsBlankStr(line));
  reader.UnreadCTFLine();
  if (IsSDEndMark(line) || line.front() == '>') return false;
  try {
    items_.push_back(TMolProperty::Read(file, reader));
  } catch (const EFail&) {
    failed = true;
    return false;
  }
  const TMolProperty& property = items_.back();
  if (property.Key() == property_key::kEnd) return false;
  if (v3000 && property.Key() == property_key::kV3000 &&
      UpStr(TrimTrailingView(property.FirstLine())) == "M  V30 END CTAB") {
    return false;
  }
  return true;
}

bool TPropertiesBlock::RemoveFirst(std::string_view key) {
  const auto at = std::find_if(items_.begin(), items_.end(), [key](const TMolProperty& p) { return p.Key() == key; });
  if (at == items_.end()) return false;
  items_.erase(at);
  return true;
}

void TPropertiesBlock::RemoveAll(std::string_view key) {
  std::erase_if(items_, [key](const TMolProperty& p) { return p.Key() == key; });
}

void TPropertiesBlock::Write(TTextFile& file) const {
  for (const TMolProperty& property : items_) property.Write(file);
}

int TPropertiesBlock::LineCount() const {
  int count = 0;
  for (const TMolProperty& property : items_) count += property.LineCount();
  return count;
}

void TPropertiesBlock::SetPair(std::string_view key, std::int32_t number, std::int32_t value) {
  SetKeyedEntry(
      items_, key, number,
      [](const TMolProperty& property, int& i, std::int32_t& entryNumber) {
        std::int32_t entryValue = 0;
        return property.GetPair(i, entryNumber, entryValue);
      },
      [&](TMolProperty& property, int at) { return property.SetPairValue(at, value); },
      [&](TMolProperty& property) { return property.AppendPair(number, value); },
      [&] { return TMolProperty::CreatePair(key, number, value); });
}

void TPropertiesBlock::SetAtomText(std::string_view key, std::int32_t number, std::string_view text) {
  SetKeyedEntry(
      items_, key, number,
      [](const TMolProperty& property, int& i, std::int32_t& entryNumber) {
        std::string entryText;
        return property.GetAtomText(i, entryNumber, entryText);
      },
      [&](TMolProperty& property, int at) { return property.SetPairText(at, text); },
      [&](TMolProperty& property) { return property.AppendAtomText(number, text); },
      [&] { return TMolProperty::CreateAtomText(key, number, text); });
}

void TPropertiesBlock::SetNumberText(std::string_view key, std::int32_t number, std::string_view text) {
  for (TMolProperty& property : items_) {
    if (property.Key() == key && property.SetNumberText(number, text)) return;
  }
  items_.push_back(TMolProperty::CreateNumberText(key, number, text));
}

void TPropertiesBlock::AddIndexedInt(std::string_view key, std::int32_t number, std::int32_t value) {
  for (TMolProperty& property : items_) {
    if (property.Key() == key && property.AppendIndexedInt(number, value)) return;
  }
  items_.push_back(TMolProperty::CreateIndexedInt(key, number, value));
}

void TPropertiesBlock::AddIndexedReal(std::string_view key, std::int32_t number, double value) {
  for (TMolProperty& property : items_) {
    if (property.Key() == key && property.AppendIndexedReal(number, value)) return;
  }
  items_.push_back(TMolProperty::CreateIndexedReal(key, number, value));
}

int TPropertiesBlock::FindIndex(std::string_view key, std::size_t numberFirst, std::size_t numberLast,
                                std::int32_t number) const {
  for (int index = 0; index < Count(); ++index) {
    const TMolProperty& property = At(index);
    if (property.Key() == key && NumberIs(property.FirstLine(), numberFirst, numberLast, number)) return index;
  }
  return -1;
}

const TMolProperty* TPropertiesBlock::FindAlias(std::int32_t atom) const {
  const int index = FindIndex(property_key::kAlias, 4, 6, atom);
  return index < 0 ? nullptr : &At(index);
}

const TMolProperty* TPropertiesBlock::FindAtomList(std::int32_t atom) const {
  const int index = FindIndex(property_key::kAtomList, 8, 10, atom);
  return index < 0 ? nullptr : &At(index);
}

void TPropertiesBlock::SetAlias(std::int32_t atom, std::string_view text) {
  RemoveAlias(atom);
  items_.push_back(TMolProperty::CreateAlias(atom, text));
}

void TPropertiesBlock::RemoveAlias(std::int32_t atom) {
  if (const int index = FindIndex(property_key::kAlias, 4, 6, atom); index >= 0) RemoveAt(index);
}

void TPropertiesBlock::SetAtomList(std::int32_t atom, const std::vector<std::string>& symbols, bool exclude) {
  RemoveAtomList(atom);
  items_.push_back(TMolProperty::CreateAtomList(atom, symbols, exclude));
}

void TPropertiesBlock::RemoveAtomList(std::int32_t atom) {
  if (const int index = FindIndex(property_key::kAtomList, 8, 10, atom); index >= 0) RemoveAt(index);
}

}  // namespace ventrolo
