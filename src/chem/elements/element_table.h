// The periodic table of the whole program. Every part that needs an element (atoms, file readers and
// writers, formulas, valence checks, drawing) looks symbols up here, by symbol or by atomic number.
//
// Element Z stands at position Z - 1; deuterium and tritium follow the last element. Stored documents
// number the elements in an older order, in which the two hydrogen isotopes stand at 103 and 104 and
// the two elements they displace (Rf, Db) at 118 and 119; StoredElementPosition translates.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

/// One element. Symbols are two characters, a one-letter symbol padded with a blank ("C ", "D ").
struct TElement {
  std::string Symbol;
  std::int32_t AtomicNumber = 0;
  std::string Valences;         ///< allowed valences, the usual one first: "2,4,6"
  std::string ExtraText1;       ///< the English name
  std::string FreeValences;     ///< valences used instead of Valences for elements of free valence
  double Weight = 0;            ///< atomic weight, from WeightText; 0 when that is no number
  std::uint8_t ExtraByte1 = 0;  ///< period
  std::uint8_t ExtraByte2 = 0;  ///< group 1..18, 0 inside the lanthanides and actinides
  std::string ExtraText2;
  std::uint8_t FormulaRank = 0;  ///< place in the gross formula: C 1, H 2, then Hill order
  std::string WeightText;
  std::uint8_t InitialValence = 0;  ///< valence given to a newly drawn atom; 0 none

  /// The symbol without its padding blank: "C", "Cl".
  std::string_view TrimmedSymbol() const;
};

/// Formula rank of hydrogen, by which the editor recognises hydrogen atoms.
inline constexpr std::uint8_t kHydrogenFormulaRank = 2;
/// Table positions the formats give fixed meanings.
inline constexpr std::int32_t kHydrogenPosition = 0;
inline constexpr std::int32_t kCarbonPosition = 5;
inline constexpr std::int32_t kDeuteriumPosition = 118;
inline constexpr std::int32_t kTritiumPosition = 119;
inline constexpr std::int32_t kRutherfordiumPosition = 103;
inline constexpr std::int32_t kDubniumPosition = 104;

/// The position under which stored documents number the element at a table position, and back: the two
/// orders differ only in swapping the hydrogen isotopes with Rf and Db, so the translation is its own
/// inverse. Any other position, -1 included, stands as it is.
constexpr std::int32_t StoredElementPosition(std::int32_t position) {
  switch (position) {
    case kDeuteriumPosition:
      return kRutherfordiumPosition;
    case kTritiumPosition:
      return kDubniumPosition;
    case kRutherfordiumPosition:
      return kDeuteriumPosition;
    case kDubniumPosition:
      return kTritiumPosition;
    default:
      return position;
  }
}

class TElementCollection {
 public:
  TElementCollection();
  TElementCollection(TElementCollection&&) noexcept;
  TElementCollection& operator=(TElementCollection&&) noexcept;
  ~TElementCollection();

  /// Reads the readable table form (see resources/chem/elements.txt); raises EFail on a malformed line.
  static TElementCollection FromText(std::string_view text);

  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  /// The record at a 0-based position, nullptr outside. Every symbol lookup ends here, so it is read in line.
  const TElement* At(std::int32_t position) const {
    return position >= 0 && position < Count() ? &items_[static_cast<std::size_t>(position)] : nullptr;
  }
  /// The position of a record of this table, -1 for any other.
  std::int32_t PositionOf(const TElement* element) const;
  /// Appends a record; it is found by symbol from then on.
  void Insert(TElement element);

  /// Position of a one- or two-character symbol ("C", "C ", "Cl"), -1 when none. Without
  /// caseSensitive, "CL" and "cl" find chlorine too.
  std::int32_t IndexOfSymbol(std::string_view symbol, bool caseSensitive) const {
    if (symbol.empty() || symbol.size() > 2) return kNoElement;
    const char second = symbol.size() == 2 ? symbol[1] : ' ';
    return (caseSensitive ? *exactIndex_ : *caseFoldedIndex_)[Cell(symbol[0], second)];
  }

 private:
  static constexpr std::int32_t kNoElement = -1;
  static constexpr std::size_t Cell(char first, char second) {
    return static_cast<unsigned char>(first) * 256u + static_cast<unsigned char>(second);
  }
  using Index = std::array<std::int32_t, 256 * 256>;
  void IndexRecord(std::int32_t position);

  std::vector<TElement> items_;
  // Two tables of 256 x 256 positions make every symbol lookup a single access.
  std::unique_ptr<Index> caseFoldedIndex_;
  std::unique_ptr<Index> exactIndex_;
};

/// The comma-separated words of a valence text, each trimmed: "2, 4,6" gives "2", "4", "6".
std::vector<std::string_view> ValenceWords(std::string_view valences);
/// A word of a valence text as a whole number.
bool ReadValenceWord(std::string_view word, int& valence);

/// Loads the program's element table; True when it exists afterwards. Called once at start-up.
bool LoadElementTable();
/// The chemistry's start-up step: loads the element table and lends it to the base library's label
/// texts. The program stops when the table cannot be loaded.
void RegisterChemElements();
/// The program's element table, loaded on first use; the program stops when it cannot be loaded.
const TElementCollection& ElementTable();

inline const TElement* FindElement(const TElementCollection& table, std::string_view symbol, bool caseSensitive) {
  return table.At(table.IndexOfSymbol(symbol, caseSensitive));
}
/// FindElement on the program's table.
const TElement* FindElement(std::string_view symbol, bool caseSensitive = false);
std::int32_t ElementIndexOf(std::string_view symbol, bool caseSensitive = false);
/// The first record in table order with that atomic number, nullptr when none.
const TElement* ElementByNumber(const TElementCollection& table, std::int32_t number);
std::int32_t AtomicNumberOf(std::string_view symbol, bool caseSensitive = false);
bool IsElementSymbol(std::string_view symbol);
/// True when some element symbol begins with the letter, compared in upper case.
bool ElementStartsWith(char letter);

}  // namespace ventrolo
