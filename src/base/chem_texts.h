// Chemistry texts that the base library already knows: atom-list labels ("[C,N,O]", "not[C,N]"), generic
// atoms ("A", "Q") and the "H0" query.
//
// Telling an element symbol from other text needs the element table, which lives in the chemistry core above
// this library. The core plugs its table in at start-up through `SetElementSymbols`; until then no word is an
// element and atom lists parse empty.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

/// What the base library asks of the element table.
class IElementSymbols {
 public:
  virtual ~IElementSymbols() = default;
  /// The table's own spelling of the element whose symbol is written as `text`; empty when there is none.
  virtual std::string FindElementSymbol(std::string_view text) const = 0;
};

/// Plugs the element table in (nullptr takes it out). The table must outlive its use.
void SetElementSymbols(const IElementSymbols* table);
const IElementSymbols* ElementSymbols();

/// The most words that an atom list is split into.
inline constexpr std::size_t kMaxAtomListWords = 254;

/// "[" + the trimmed symbols joined by "," + "]", with "not" in front when negated: "not[C,N]".
std::string AtomListText(std::span<const std::string> symbols, bool negated);

/// Splits the text into words at blanks, commas, full stops and semicolons (at most 254 words) and inserts the
/// table's symbol of each word that is an element into the list, kept sorted and without duplicates. The
/// brackets count as delimiters. In strict mode the text must hold "[" and "]" (else nothing is inserted) and
/// the word "not" is removed first. Answers whether anything was inserted.
bool ParseAtomList(std::string_view text, bool strict, std::vector<std::string>& list);

/// True when `ParseAtomList` in strict mode finds at least one element.
bool IsAtomListText(std::string_view text);

/// True when the text holds the word "not" in any case.
bool HasNotWord(std::string_view text);

/// True for "A" and "Q" alone, followed by one blank, or followed by "+" or "~" (a charge).
bool IsGenericAtomText(std::string_view text);

/// True for exactly two characters: "A" or "Q", then "+" or "~".
bool IsGenericAtomPair(std::string_view text);

/// True for a Markush bracket label: "[", a sign ("+" or "-"), at least one character, "]" ("[+R]").
bool IsBracketLabel(std::string_view text);

/// True for exactly "H0".
inline bool IsH0Text(std::string_view text) { return text == "H0"; }

}  // namespace ventrolo
