#include "chem/formula/abbreviations.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <vector>

#include "base/exceptions.h"
#include "base/strings.h"
#include "base/text_words.h"
#include "chem/elements/chem_resources.h"
#include "chem/elements/element_table.h"

namespace ventrolo {

namespace {

/// A pattern that begins with a small letter (nBu, iPr) would take the second letter of an element symbol
/// written before it: the "n" of SnBu3 belongs to tin.
bool EndsSymbolBefore(const std::string& text, std::size_t at) {
  if (at == 0 || !IsLowerLetter(text[at]) || !IsUpperLetter(text[at - 1])) return false;
  return ElementIndexOf(std::string_view(text).substr(at - 1, 2), true) >= 0;
}

constexpr char kSegmentSeparator = '@';
constexpr char kMask = '_';
constexpr char kVisibleInMask = '-';
constexpr std::string_view kWordBlanks = " \t";
/// A rewritten text stays shorter than this.
constexpr std::size_t kLongestRewrittenText = 254;
constexpr std::string_view kTableName = "EXPAND.TXT";
constexpr int kTableLimit = 100;

std::vector<std::string_view> Segments(std::string_view pattern) {
  std::vector<std::string_view> segments;
  for (std::size_t start = 0;;) {
    std::size_t at = pattern.find(kSegmentSeparator, start);
    segments.push_back(pattern.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return segments;
    start = at + 1;
  }
}

std::string MaskOf(std::string_view expansion) {
  std::string mask(expansion);
  for (char& c : mask) {
    if (c != kVisibleInMask) c = kMask;
  }
  return mask;
}

std::filesystem::path ProgramFolder() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace

TSubStrItem::TSubStrItem(std::string_view line) {
  if (WordCount(line, kWordBlanks) != 2)
    throw EFail("An abbreviation line holds two words: \"" + std::string(line) + "\".");
  Pattern = ExtractWord(1, line, kWordBlanks);
  Expansion = ExtractWord(2, line, kWordBlanks);
  std::vector<std::string_view> segments = Segments(Pattern);
  std::vector<int> starts;
  int start = 0;
  for (std::string_view segment : segments) {
    starts.push_back(start);
    start += static_cast<int>(segment.size()) + 1;
  }
  for (std::size_t s = 0; s < segments.size(); ++s) {
    Joined += segments[s];
    for (std::size_t i = 0; i < segments[s].size(); ++i) JoinedPositions.push_back(starts[s] + static_cast<int>(i));
  }
  for (std::size_t s = segments.size(); s-- > 0;) {
    Reversed += segments[s];
    for (std::size_t i = 0; i < segments[s].size(); ++i) ReversedPositions.push_back(starts[s] + static_cast<int>(i));
  }
}

TSubStrings::TSubStrings() : TColl(kTableLimit, kTableLimit) {}

void TSubStrings::LoadText(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size()) {
    std::size_t end = text.find('\n', position);
    std::string_view line =
        text.substr(position, end == std::string_view::npos ? std::string_view::npos : end - position);
    position = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (WordCount(line, kWordBlanks) != 2) continue;
    Insert(std::make_unique<TSubStrItem>(line));
  }
}

void TSubStrings::LoadFile(const std::filesystem::path& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) throw EFail("The abbreviation table " + fileName.string() + " could not be opened.");
  std::ostringstream text;
  text << file.rdbuf();
  LoadText(text.str());
}

const TSubStrings& LoadExpandTable() {
  static TSubStrings table;
  static std::once_flag loaded;
  std::call_once(loaded, [] {
    // The program's folder, its parent, the current folder; else the table that comes with the program.
    const std::filesystem::path folder = ProgramFolder();
    std::vector<std::filesystem::path> candidates;
    if (!folder.empty()) candidates = {folder / kTableName, folder.parent_path() / kTableName};
    candidates.emplace_back(kTableName);
    for (const std::filesystem::path& candidate : candidates) {
      std::error_code error;
      if (!std::filesystem::is_regular_file(candidate, error)) continue;
      try {
        table.LoadFile(candidate);
        return;
      } catch (const EFail&) {
        table.FreeAll();
      }
    }
    try {
      table.LoadText(ReadChemResource(kTableName));
    } catch (const EFail&) {
      table.FreeAll();
    }
  });
  return table;
}

bool NamesAbbreviation(const TSubStrings& table, std::string_view text) {
  for (const TSubStrItem* item : table) {
    if (item->Joined == text) return true;
  }
  return false;
}

void ExpandAbbreviations(const TSubStrings& table, std::string& text, std::size_t maxLength, SymbolLetters letters) {
  std::string shadow = text;
  for (const TSubStrItem* item : table) {
    const std::string& joined = item->Joined;
    if (joined.empty()) continue;
    // Every replacement masks what it inserted, so an entry rewrites at most as many places as the text
    // has characters; the bound also ends patterns made of mask characters.
    std::size_t from = 0;
    for (std::size_t rewrites = 0; rewrites <= kLongestRewrittenText; ++rewrites) {
      std::size_t at = shadow.find(joined, from);
      while (at != std::string::npos && letters == SymbolLetters::KeepSymbols && EndsSymbolBefore(shadow, at))
        at = shadow.find(joined, at + 1);
      if (at == std::string::npos) break;
      from = at;
      if (text.size() - joined.size() + item->Expansion.size() > std::min(kLongestRewrittenText, maxLength)) break;
      text.replace(at, joined.size(), item->Expansion);
      shadow.replace(at, joined.size(), MaskOf(item->Expansion));
    }
  }
  if (text.size() > maxLength) text.resize(maxLength);
}

int MapExpandedPosition(const TSubStrItem& item, int position, bool reversed) {
  const std::vector<int>& from = reversed ? item.ReversedPositions : item.JoinedPositions;
  const std::vector<int>& to = reversed ? item.JoinedPositions : item.ReversedPositions;
  if (position < 0 || position >= static_cast<int>(from.size())) return position;
  int patternPosition = from[static_cast<std::size_t>(position)];
  for (std::size_t i = 0; i < to.size(); ++i) {
    if (to[i] == patternPosition) return static_cast<int>(i);
  }
  return position;
}

}  // namespace ventrolo
