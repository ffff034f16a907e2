#include "base/chem_texts.h"

#include <algorithm>

#include "base/strings.h"
#include "base/text_words.h"

namespace ventrolo {

namespace {

const IElementSymbols* elementSymbols = nullptr;

constexpr std::string_view kAtomListDelimiters = " ,.;[]";
constexpr std::string_view kNotWord = "not";

/// The positions of each "not" that stands as a word: no letter just before or after it.
std::vector<std::size_t> NotWordPositions(std::string_view text) {
  std::vector<std::size_t> positions;
  for (std::size_t at = PosText(kNotWord, text); at != std::string_view::npos;) {
    const bool startsWord = at == 0 || !IsLetter(text[at - 1]);
    const std::size_t end = at + kNotWord.size();
    const bool endsWord = end >= text.size() || !IsLetter(text[end]);
    if (startsWord && endsWord) positions.push_back(at);
    const std::size_t next = PosText(kNotWord, text.substr(end));
    at = next == std::string_view::npos ? next : end + next;
  }
  return positions;
}

void InsertSorted(std::vector<std::string>& list, std::string symbol) {
  const auto place = std::lower_bound(list.begin(), list.end(), symbol);
  if (place == list.end() || *place != symbol) list.insert(place, std::move(symbol));
}

}  // namespace

void SetElementSymbols(const IElementSymbols* table) { elementSymbols = table; }

const IElementSymbols* ElementSymbols() { return elementSymbols; }

std::string AtomListText(std::span<const std::string> symbols, bool negated) {
  std::string text = negated ? "not[" : "[";
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    if (i > 0) text += ',';
    text += TrimView(symbols[i]);
  }
  return text + "]";
}

bool ParseAtomList(std::string_view text, bool strict, std::vector<std::string>& list) {
  std::string words(text);
  if (strict) {
    if (words.find('[') == std::string::npos || words.find(']') == std::string::npos) return false;
    const std::vector<std::size_t> nots = NotWordPositions(words);
    for (auto at = nots.rbegin(); at != nots.rend(); ++at) words.replace(*at, kNotWord.size(), " ");
  }
  if (!elementSymbols) return false;
  bool inserted = false;
  std::size_t position = 0;
  std::string word;
  for (std::size_t count = 0; count < kMaxAtomListWords && NextToken(words, position, kAtomListDelimiters, word);
       ++count) {
    std::string symbol = elementSymbols->FindElementSymbol(word);
    if (symbol.empty()) continue;
    InsertSorted(list, std::move(symbol));
    inserted = true;
  }
  return inserted;
}

bool IsAtomListText(std::string_view text) {
  std::vector<std::string> list;
  return ParseAtomList(text, true, list);
}

bool HasNotWord(std::string_view text) { return !NotWordPositions(text).empty(); }

bool IsGenericAtomText(std::string_view text) {
  if (text.empty() || (text[0] != 'A' && text[0] != 'Q')) return false;
  return text.size() == 1 || (text.size() == 2 && (text[1] == ' ' || text[1] == '+' || text[1] == '~'));
}

bool IsGenericAtomPair(std::string_view text) {
  return text.size() == 2 && (text[0] == 'A' || text[0] == 'Q') && (text[1] == '+' || text[1] == '~');
}

bool IsBracketLabel(std::string_view text) {
  constexpr std::size_t kShortestBracketLabel = 4;
  return text.size() >= kShortestBracketLabel && text.front() == '[' && (text[1] == '+' || text[1] == '-') &&
         text.back() == ']';
}

}  // namespace ventrolo
