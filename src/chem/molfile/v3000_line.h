// The V3000 line layer. Every physical line begins with "M  V30 "; a logical line that does not fit in
// 80 characters goes on in the next one, the continued line ending with "-". A logical line is a row of
// blank-separated words: plain values, KEY=value fields, counted lists in parentheses (KEY=(3 1 2 3)) and
// quoted texts that may hold blanks (a doubled quote stands for one quote).
//
// `TV3000Line` cuts a logical line into its words once. Each word keeps its text as it stood in the
// file and its value: quotes and parentheses removed, the blanks inside them kept. Readers take the
// positional words and the fields they know; whatever is left is written back as it was read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

class TTextFile;
class TCTFLineReader;
class TCTab;
class TMolProperty;

/// The longest text after the prefix that a written physical line holds whole.
inline constexpr std::size_t kV3000LineText = 73;
inline constexpr std::string_view kV3000Prefix = "M  V30 ";

class TV3000Line {
 public:
  TV3000Line() = default;
  /// Cuts the joined logical line into words.
  explicit TV3000Line(std::string_view text);

  const std::string& Text() const { return text_; }
  /// No word is left to scan.
  bool AtEnd() const;
  /// The next positional word (its value); false when none is left.
  bool ScanWord(std::string& word, bool upperCase = false);
  /// The next positional word without consuming it.
  bool PeekWord(std::string& word, bool upperCase = false) const;
  /// The words not yet scanned or taken, as they stood in the file, joined by single blanks.
  std::string Rest() const;

  /// Some unscanned word is a field with that key.
  bool HasField(std::string_view key) const { return FindField(key) >= 0; }
  /// The value of the first unscanned field KEY=value with that key (upper-case keys); the word is
  /// consumed. False when none has it.
  bool TakeKeyValue(std::string_view key, std::string& value, bool upperCase = false);
  /// The word is consumed even when its value is no integer.
  bool TakeKeyInt(std::string_view key, std::int32_t& value);
  /// A counted list: true only when the declared count of values follows (else the list is emptied). A
  /// value that does not begin with an integer gives true with an empty list.
  bool TakeKeyIntArray(std::string_view key, std::vector<std::int32_t>& values);
  bool TakeKeyRealArray(std::string_view key, std::vector<float>& values);

  /// The first word is BEGIN: name := the rest, trimmed ("CTAB", "ATOM").
  bool IsBegin(std::string& name) const;
  /// The first word is END.
  bool IsEnd() const;

 private:
  struct Word {
    std::string raw;    ///< as in the file
    std::string value;  ///< quotes and parentheses removed
    bool used = false;
  };
  int FindField(std::string_view key) const;

  std::string text_;
  std::vector<Word> words_;
  std::size_t next_ = 0;  ///< first word not yet scanned
};

/// Splits a word at its first "=": the key upper-cased and the value; false without "=".
bool SplitKeyValue(std::string_view word, std::string& key, std::string& value);

// Building lines.
void AddKeyInt(std::string& line, std::string_view key, std::int64_t value);
void AddKeyText(std::string& line, std::string_view key, std::string_view text);
void AddKeyIntArray(std::string& line, std::string_view key, const std::vector<std::int32_t>& values);
void AddKeyRealArray(std::string& line, std::string_view key, const std::vector<float>& values);
/// A real with at most 4 decimals, trailing zeros and a bare point dropped.
std::string V3000Real(double value);
/// The text trimmed, its quotes doubled, and quoted when it holds a blank, a quote or a parenthesis or
/// ends with "-" (which would read as a continuation); an empty text gives an empty result.
std::string QuoteV3000(std::string_view text);
/// Writes a logical line as physical lines of at most 80 characters.
void WriteV3000Line(TTextFile& file, std::string_view text);

// Logical lines.
/// Appends a property's line to the logical line; false while the line goes on.
bool JoinV3000Line(const TMolProperty& property, std::string& logical);
/// The logical line that starts at property `index` of the table's block; false when the block ends first.
bool ReadV3000Line(const TCTab& table, int& index, TV3000Line& line);
/// The same, reading physical lines from the file.
bool ReadV3000LineFrom(TTextFile& file, TCTFLineReader& reader, TV3000Line& line);
/// A BEGIN line; on false the index is set back.
bool ReadV3000Begin(const TCTab& table, int& index, std::string& name);
/// A BEGIN line from the file; on false one line is pushed back.
bool ReadV3000BeginFrom(TTextFile& file, TCTFLineReader& reader, std::string& name);
/// The next line of a block; false when none could be read or it is the block's END line.
bool ReadV3000BlockLine(const TCTab& table, int& index, TV3000Line& line);
bool ReadV3000BlockLineFrom(TTextFile& file, TCTFLineReader& reader, TV3000Line& line);

}  // namespace ventrolo
