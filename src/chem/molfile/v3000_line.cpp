#include "chem/molfile/v3000_line.h"

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/properties_block.h"
#include "chem/molfile/text_file.h"

namespace ventrolo {

namespace {

constexpr char kQuote = '"';
constexpr std::size_t kV3000TextColumn = 8;
constexpr std::size_t kContinuedPiece = kV3000LineText - 1;
constexpr int kRealDigits = 4;

bool IsDelimiter(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperChar(c);
  return upper;
}

/// The words of a counted list's value, split at blanks.
std::vector<std::string_view> ListWords(std::string_view value) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < value.size()) {
    while (at < value.size() && IsDelimiter(value[at])) ++at;
    const std::size_t start = at;
    while (at < value.size() && !IsDelimiter(value[at])) ++at;
    if (at > start) words.push_back(value.substr(start, at - start));
  }
  return words;
}

template <typename T, typename Convert>
bool TakeCountedList(TV3000Line& line, std::string_view key, std::vector<T>& values, Convert convert) {
  values.clear();
  std::string value;
  if (!line.TakeKeyValue(key, value)) return false;
  const std::vector<std::string_view> words = ListWords(value);
  std::int32_t count = 0;
  if (words.empty() || !TextToInt(words.front(), count)) return true;
  for (std::size_t k = 1; k < words.size(); ++k) {
    T item{};
    if (!convert(words[k], item)) break;
    values.push_back(item);
  }
  if (count < 0 || values.size() != static_cast<std::size_t>(count)) {
    values.clear();
    return false;
  }
  return true;
}

}  // namespace

// ---- Words ----------------------------------------------------------------------------------------------

TV3000Line::TV3000Line(std::string_view text) : text_(text) {
  Word word;
  bool inWord = false;
  bool inQuotes = false;
  bool quoteSeen = false;  // a quote inside quotes: doubled, or the closing one
  bool inParens = false;
  for (const char c : text) {
    if (quoteSeen && c != kQuote) {
      inQuotes = false;
      quoteSeen = false;
    }
    if (!inQuotes && !inParens && IsDelimiter(c)) {
      if (inWord) words_.push_back(std::exchange(word, {}));
      inWord = false;
      continue;
    }
    inWord = true;
    word.raw += c;
    if (c == kQuote) {
      if (quoteSeen) {
        word.value += kQuote;
        quoteSeen = false;
      } else if (inQuotes) {
        quoteSeen = true;
      } else {
        inQuotes = true;
      }
    } else if (c == '(' && !inQuotes) {
      inParens = true;
    } else if (c == ')' && !inQuotes) {
      inParens = false;
    } else {
      word.value += c;
    }
  }
  if (inWord) words_.push_back(std::move(word));
}

bool TV3000Line::AtEnd() const {
  for (std::size_t k = next_; k < words_.size(); ++k) {
    if (!words_[k].used) return false;
  }
  return true;
}

bool TV3000Line::PeekWord(std::string& word, bool upperCase) const {
  for (std::size_t k = next_; k < words_.size(); ++k) {
    if (words_[k].used) continue;
    word = upperCase ? AsciiUpper(words_[k].value) : words_[k].value;
    return true;
  }
  return false;
}

bool TV3000Line::ScanWord(std::string& word, bool upperCase) {
  while (next_ < words_.size() && words_[next_].used) ++next_;
  if (next_ >= words_.size()) return false;
  Word& found = words_[next_++];
  found.used = true;
  word = upperCase ? AsciiUpper(found.value) : found.value;
  return true;
}

std::string TV3000Line::Rest() const {
  std::string rest;
  for (std::size_t k = next_; k < words_.size(); ++k) {
    if (words_[k].used) continue;
    if (!rest.empty()) rest += ' ';
    rest += words_[k].raw;
  }
  return rest;
}

int TV3000Line::FindField(std::string_view key) const {
  std::string wordKey;
  std::string value;
  for (std::size_t k = next_; k < words_.size(); ++k) {
    if (!words_[k].used && SplitKeyValue(words_[k].value, wordKey, value) && wordKey == key) return static_cast<int>(k);
  }
  return -1;
}

bool TV3000Line::TakeKeyValue(std::string_view key, std::string& value, bool upperCase) {
  const int index = FindField(key);
  if (index < 0) return false;
  Word& word = words_[static_cast<std::size_t>(index)];
  std::string wordKey;
  SplitKeyValue(word.value, wordKey, value);
  if (upperCase) value = AsciiUpper(value);
  word.used = true;
  return true;
}

bool TV3000Line::TakeKeyInt(std::string_view key, std::int32_t& value) {
  std::string text;
  return TakeKeyValue(key, text) && TextToInt(text, value);
}

bool TV3000Line::TakeKeyIntArray(std::string_view key, std::vector<std::int32_t>& values) {
  return TakeCountedList(*this, key, values,
                         [](std::string_view word, std::int32_t& item) { return TextToInt(word, item); });
}

bool TV3000Line::TakeKeyRealArray(std::string_view key, std::vector<float>& values) {
  return TakeCountedList(*this, key, values,
                         [](std::string_view word, float& item) { return TextToSingle(word, item); });
}

bool TV3000Line::IsBegin(std::string& name) const {
  if (words_.empty() || AsciiUpper(words_.front().value) != "BEGIN") return false;
  name.clear();
  for (std::size_t k = 1; k < words_.size(); ++k) {
    if (!name.empty()) name += ' ';
    name += words_[k].raw;
  }
  return true;
}

bool TV3000Line::IsEnd() const { return !words_.empty() && AsciiUpper(words_.front().value) == "END"; }

bool SplitKeyValue(std::string_view word, std::string& key, std::string& value) {
  const std::size_t at = word.find('=');
  if (at == std::string_view::npos) return false;
  key = AsciiUpper(word.substr(0, at));
  value = word.substr(at + 1);
  return true;
}

// ---- Building lines -------------------------------------------------------------------------------------

void AddKeyText(std::string& line, std::string_view key, std::string_view text) {
  line += ' ';
  line += key;
  line += '=';
  line += text;
}

void AddKeyInt(std::string& line, std::string_view key, std::int64_t value) { AddKeyText(line, key, IntToText(value)); }

void AddKeyIntArray(std::string& line, std::string_view key, const std::vector<std::int32_t>& values) {
  line += ' ';
  line += key;
  line += "=(";
  line += IntToText(static_cast<std::int64_t>(values.size()));
  for (std::int32_t value : values) {
    line += ' ';
    line += IntToText(value);
  }
  line += ')';
}

void AddKeyRealArray(std::string& line, std::string_view key, const std::vector<float>& values) {
  line += ' ';
  line += key;
  line += "=(";
  line += IntToText(static_cast<std::int64_t>(values.size()));
  for (float value : values) {
    line += ' ';
    line += V3000Real(value);
  }
  line += ')';
}

std::string V3000Real(double value) { return FloatToTextDigits(kRealDigits, value); }

std::string QuoteV3000(std::string_view text) {
  const std::string_view trimmed = TrimView(text);
  std::string quoted;
  bool needsQuotes = trimmed.ends_with('-');
  for (const char c : trimmed) {
    if (c == kQuote) quoted += kQuote;
    quoted += c;
    if (c == ' ' || c == '\t' || c == kQuote || c == '(' || c == ')') needsQuotes = true;
  }
  return needsQuotes ? kQuote + quoted + kQuote : quoted;
}

void WriteV3000Line(TTextFile& file, std::string_view text) {
  std::string_view rest = TrimView(text);
  std::string line;
  while (rest.size() > kV3000LineText) {
    line.assign(kV3000Prefix);
    line += rest.substr(0, kContinuedPiece);
    line += '-';
    WriteCTFLine(file, line);
    rest.remove_prefix(kContinuedPiece);
  }
  line.assign(kV3000Prefix);
  line += rest;
  WriteCTFLine(file, line);
}

// ---- Logical lines --------------------------------------------------------------------------------------

bool JoinV3000Line(const TMolProperty& property, std::string& logical) {
  if (property.Key() != property_key::kV3000) {
    logical += property.FirstLine();
    return true;
  }
  const std::string_view piece = TrimTrailingView(ColumnsFrom(property.FirstLine(), kV3000TextColumn));
  if (!piece.empty() && piece.back() == '-') {
    logical += piece.substr(0, piece.size() - 1);
    return false;
  }
  logical += piece;
  return true;
}

bool ReadV3000Line(const TCTab& table, int& index, TV3000Line& line) {
  if (!table.Properties) return false;
  std::string logical;
  while (index < table.Properties->Count()) {
    if (JoinV3000Line(table.Properties->At(index++), logical)) {
      line = TV3000Line(logical);
      return true;
    }
  }
  return false;
}

bool ReadV3000LineFrom(TTextFile& file, TCTFLineReader& reader, TV3000Line& line) {
  std::string logical;
  try {
    while (true) {
      if (JoinV3000Line(TMolProperty::Read(file, reader), logical)) {
        line = TV3000Line(logical);
        return true;
      }
    }
  } catch (const EFail&) {
    return false;
  }
}

bool ReadV3000Begin(const TCTab& table, int& index, std::string& name) {
  const int start = index;
  TV3000Line line;
  if (ReadV3000Line(table, index, line) && line.IsBegin(name)) return true;
  index = start;
  return false;
}

bool ReadV3000BeginFrom(TTextFile& file, TCTFLineReader& reader, std::string& name) {
  TV3000Line line;
  if (!ReadV3000LineFrom(file, reader, line)) return false;
  if (line.IsBegin(name)) return true;
  reader.UnreadCTFLine();
  return false;
}

bool ReadV3000BlockLine(const TCTab& table, int& index, TV3000Line& line) {
  return ReadV3000Line(table, index, line) && !line.IsEnd();
}

bool ReadV3000BlockLineFrom(TTextFile& file, TCTFLineReader& reader, TV3000Line& line) {
  return ReadV3000LineFrom(file, reader, line) && !line.IsEnd();
}

}  // namespace ventrolo
