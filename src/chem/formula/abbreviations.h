// The abbreviations that structure from text rewrites before it reads a formula: "Ph" becomes C6H5,
// "OMe" OCH3. The table is "EXPAND.TXT", two words a line: the pattern (whose "@" separates segments
// that a label written from the right lists in reverse) and its expansion.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/collection.h"

namespace ventrolo {

class TSubStrItem : public TBaseObject {
 public:
  /// Raises EFail unless the line holds exactly two words.
  explicit TSubStrItem(std::string_view line);

  std::string Pattern;
  std::string Joined;    ///< the segments in order, without "@"
  std::string Reversed;  ///< the segments in reverse order, without "@"
  std::string Expansion;
  std::vector<int> JoinedPositions;    ///< for each character of Joined, its position in Pattern
  std::vector<int> ReversedPositions;  ///< for each character of Reversed, its position in Pattern
};

class TSubStrings : public TColl<TSubStrItem> {
 public:
  TSubStrings();
  /// Reads the lines of a table text, skipping lines that do not hold two words.
  void LoadText(std::string_view text);
  /// Raises EFail when the file cannot be opened.
  void LoadFile(const std::filesystem::path& fileName);
};

/// The abbreviation table, loaded once: "EXPAND.TXT" beside the program or in its parent folder, else
/// the program's own. An unreadable table stays empty.
const TSubStrings& LoadExpandTable();

/// Whether the text is, as a whole, the pattern of an entry read in order ("N3", "Ts").
bool NamesAbbreviation(const TSubStrings& table, std::string_view text);

/// Which reading a small-letter entry gets beside a capital before it ("SnBu3", "PtBu2"): the element
/// symbol of the two letters first, or the entry (the "t" of "tBu" after a phosphorus).
enum class SymbolLetters { KeepSymbols, GiveToEntries };

/// Rewrites the text with every entry of the table, in table order. Text inserted by an expansion is
/// not rewritten again, and a rewrite that would take the text beyond 254 characters or maxLength is
/// not made.
void ExpandAbbreviations(const TSubStrings& table, std::string& text, std::size_t maxLength,
                         SymbolLetters letters = SymbolLetters::KeepSymbols);

/// Maps a position in Joined to Reversed (reversed false) or back, keeping the offset in its segment;
/// a position beyond the pattern stays.
int MapExpandedPosition(const TSubStrItem& item, int position, bool reversed);

}  // namespace ventrolo
