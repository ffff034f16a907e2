// The property lines of a V2000 connection table: "M  " lines, two-line aliases, skip blocks and the
// program's own lines "M  ZZA" to "M  ZZH", closed by "M  END". The V3000 body is read into the same
// block, one "M  V30" property per physical line. Lines are kept exactly as read, grouped into
// properties by key; entries are read and written by column.
//
// Entry layouts (columns 1-based; i counts entries from 0):
//   Pair                  key, count (7-9), per entry number (4 wide) and value (4 wide), at most 8
//   Number and text       key, count (7-9), per entry number (4 wide), a blank and a text of 3, at most 8
//   Line number and text  key, number (7-10), a blank, the text to the end of the line
//   Indexed integers      key, number (7-10), count (11-13), per entry a value (4 wide), at most 15
//   Indexed reals         key, number (7-10), count (11-13), per entry a real of 10 columns, at most 4
//   Alias                 "A  " and the atom (4-6); the second line is the text
//   Atom list             "M  ALS", atom (8-10), count (11-13), " T " or " F ", symbols in 4 columns
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

class TTextFile;
class TCTFLineReader;

namespace property_key {
inline constexpr std::string_view kCharge = "M  CHG";
inline constexpr std::string_view kRadical = "M  RAD";
inline constexpr std::string_view kIsotope = "M  ISO";
inline constexpr std::string_view kRGroup = "M  RGP";
inline constexpr std::string_view kSgroupType = "M  STY";
inline constexpr std::string_view kSgroupSubtype = "M  SST";
inline constexpr std::string_view kSgroupConnect = "M  SCN";
inline constexpr std::string_view kSgroupComponent = "M  SNC";
inline constexpr std::string_view kSgroupLabel = "M  SLB";
inline constexpr std::string_view kSgroupBracketStyle = "M  SBT";
inline constexpr std::string_view kSgroupAtoms = "M  SAL";
inline constexpr std::string_view kSgroupParents = "M  SPA";
inline constexpr std::string_view kSgroupBonds = "M  SBL";
inline constexpr std::string_view kSgroupBracket = "M  SDI";
inline constexpr std::string_view kSgroupSubscript = "M  SMT";
inline constexpr std::string_view kAlias = "A  ";
inline constexpr std::string_view kAtomList = "M  ALS";
inline constexpr std::string_view kMarkushAtom = "M  ZZA";
inline constexpr std::string_view kMarkushSet = "M  ZZB";
inline constexpr std::string_view kSecondText = "M  ZZC";
inline constexpr std::string_view kPolymerLabel = "M  ZZD";
inline constexpr std::string_view kSgroupDisplay = "M  SDS";
inline constexpr std::string_view kBondStyle = "M  ZZE";
inline constexpr std::string_view kDelocAtom = "M  ZZF";
inline constexpr std::string_view kDelocSolid = "M  ZZG";
inline constexpr std::string_view kDelocSet = "M  ZZH";
/// Bonds of order zero that the bond lines give another type (read only).
inline constexpr std::string_view kZeroOrderBonds = "M  ZBO";
inline constexpr std::string_view kV3000 = "M  V30";
inline constexpr std::string_view kEnd = "M  END";
}  // namespace property_key

/// Values of the program's own bond style line "M  ZZE" (and of the V3000 field QORBDTYP): what a bond
/// line cannot say of a bond code.
namespace bond_style {
inline constexpr std::int32_t kAromaticEditor = 11;  ///< code 184
inline constexpr std::int32_t kWedgedDouble = 12;    ///< codes 26 and 56, read as 56
inline constexpr std::int32_t kOrder4 = 14;          ///< code 197, written as a triple bond
inline constexpr std::int32_t kSecondWedge = 16;     ///< codes 85, 105 and 115, read as 85
inline constexpr std::int32_t kZeroOrder12 = 18;     ///< codes of marks 12 and 13, read as 139
inline constexpr std::int32_t kZeroOrder14 = 19;     ///< code 149
inline constexpr std::int32_t kZeroOrder15 = 20;     ///< code 159
inline constexpr std::int32_t kZeroOrder16 = 21;     ///< code 169
inline constexpr std::int32_t kZeroOrder17 = 22;     ///< code 179
}  // namespace bond_style

/// The most symbols that the writers put on an "M  ALS" line; a longer atom list goes into an alias.
inline constexpr std::size_t kAtomListLineLimit = 5;
/// The atom-line symbol of an atom list.
inline constexpr std::string_view kAtomListSymbol = "L ";

/// The raw lines of one property, in file order.
class TMolProperty {
 public:
  /// A property of one line whose key is taken from the line.
  explicit TMolProperty(std::string line);
  static TMolProperty CreatePair(std::string_view key, std::int32_t number, std::int32_t value);
  static TMolProperty CreateAtomText(std::string_view key, std::int32_t number, std::string_view text);
  static TMolProperty CreateNumberText(std::string_view key, std::int32_t number, std::string_view text);
  static TMolProperty CreateIndexedInt(std::string_view key, std::int32_t number, std::int32_t value);
  static TMolProperty CreateIndexedReal(std::string_view key, std::int32_t number, double value);
  static TMolProperty CreateEnd();
  static TMolProperty CreateAlias(std::int32_t atom, std::string_view text);
  static TMolProperty CreateAtomList(std::int32_t atom, const std::vector<std::string>& symbols, bool exclude);
  /// Reads one property; EFail when there is no line, the line is empty or a line it needs is missing.
  static TMolProperty Read(TTextFile& file, TCTFLineReader& reader);

  /// The key of a line: 3 characters for "A", "G" and "V" lines, 6 for "M" and "S" lines, else empty.
  static std::string KeyOfLine(std::string_view line);

  const std::string& Key() const { return key_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  std::string_view FirstLine() const { return lines_.empty() ? std::string_view() : std::string_view(lines_.front()); }
  int LineCount() const { return static_cast<int>(lines_.size()); }

  // Entry readers; i is advanced on every call.
  bool GetPair(int& i, std::int32_t& number, std::int32_t& value) const;
  bool GetAtomText(int& i, std::int32_t& number, std::string& text) const;
  bool GetIndexedInt(int& i, std::int32_t& number, std::int32_t& value) const;
  bool GetIndexedReal(int& i, std::int32_t& number, double& value) const;
  void GetNumberText(std::int32_t& number, std::string& text) const;
  void GetAlias(std::int32_t& atom, std::string& text) const;
  /// Symbols are inserted into the list; those inserted before a failure stay.
  bool GetAtomList(std::int32_t& atom, bool& exclude, std::vector<std::string>& symbols, bool upperCase) const;

  // Entry writers; they rebuild the first line.
  bool AppendPair(std::int32_t number, std::int32_t value);
  bool AppendAtomText(std::int32_t number, std::string_view text);
  bool SetNumberText(std::int32_t number, std::string_view text);
  bool AppendIndexedInt(std::int32_t number, std::int32_t value);
  bool AppendIndexedReal(std::int32_t number, double value);
  /// Overwrites the value of entry i in its 4 columns; false when the line does not reach it or the value
  /// needs more than 4 characters.
  bool SetPairValue(int i, std::int32_t value);
  bool SetPairText(int i, std::string_view text);

  void Write(TTextFile& file) const;

 private:
  TMolProperty() = default;
  /// A property of the key whose first line is the one given.
  static TMolProperty Started(std::string_view key, std::string line);
  /// Appends an entry of a pair line: false when there is no line or it holds 8 entries already.
  bool AppendPairEntry(std::string_view entry);
  /// Appends an entry of an indexed line of at most `maxEntries` entries of `entryWidth` columns.
  bool AppendIndexedEntry(std::int32_t number, std::string_view entry, std::size_t entryWidth, int maxEntries);

  std::string key_;
  std::vector<std::string> lines_;
};

/// The properties of one table in file order; properties added by the program go to the end.
class TPropertiesBlock {
 public:
  /// Properties up to the end of the block: "M  END", and with v3000 also "M  V30 END CTAB"; a blank
  /// line is dropped, and an SD end mark or data header is left for the caller. EFail when a property
  /// cannot be read.
  static std::unique_ptr<TPropertiesBlock> Read(TTextFile& file, bool v3000, TCTFLineReader& reader);

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  const TMolProperty& At(int index) const { return items_[static_cast<std::size_t>(index)]; }
  const std::vector<TMolProperty>& Items() const { return items_; }
  void Append(TMolProperty property) { items_.push_back(std::move(property)); }
  void RemoveAt(int index) { items_.erase(items_.begin() + index); }
  /// Removes the first property with the key; false when there is none.
  bool RemoveFirst(std::string_view key);
  /// Removes every property with the key.
  void RemoveAll(std::string_view key);

  void Write(TTextFile& file) const;
  int LineCount() const;

  void SetPair(std::string_view key, std::int32_t number, std::int32_t value);
  void SetAtomText(std::string_view key, std::int32_t number, std::string_view text);
  void SetNumberText(std::string_view key, std::int32_t number, std::string_view text);
  void AddIndexedInt(std::string_view key, std::int32_t number, std::int32_t value);
  void AddIndexedReal(std::string_view key, std::int32_t number, double value);

  /// The alias / atom list of the atom; null when none.
  const TMolProperty* FindAlias(std::int32_t atom) const;
  const TMolProperty* FindAtomList(std::int32_t atom) const;
  void SetAlias(std::int32_t atom, std::string_view text);
  void RemoveAlias(std::int32_t atom);
  void SetAtomList(std::int32_t atom, const std::vector<std::string>& symbols, bool exclude);
  void RemoveAtomList(std::int32_t atom);

 private:
  /// Reads the next property into the block; false when the block ends.
  bool ReadProperty(TTextFile& file, TCTFLineReader& reader, bool v3000, bool& failed);
  int FindIndex(std::string_view key, std::size_t numberFirst, std::size_t numberLast, std::int32_t number) const;

  std::vector<TMolProperty> items_;
};

}  // namespace ventrolo
