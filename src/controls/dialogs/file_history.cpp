#include "controls/dialogs/file_history.h"

#include <algorithm>

#include "base/file_masks.h"
#include "base/settings.h"

namespace ventrolo {
namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';

bool NeedsQuotes(std::string_view item) {
  return item.empty() || std::any_of(item.begin(), item.end(), [](char c) {
           return static_cast<unsigned char>(c) <= ' ' || c == kQuote || c == kComma;
         });
}

bool IsSeparatorBlank(char c) { return static_cast<unsigned char>(c) <= ' ' && c != '\0'; }

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsSeparatorBlank(text[pos])) ++pos;
}

std::string ReadQuoted(std::string_view text, std::size_t& pos) {
  std::string item;
  ++pos;  // the opening quote
  while (pos < text.size()) {
    if (text[pos] == kQuote) {
      if (pos + 1 < text.size() && text[pos + 1] == kQuote) {
        item.push_back(kQuote);
        pos += 2;
        continue;
      }
      ++pos;
      break;
    }
    item.push_back(text[pos++]);
  }
  return item;
}

}  // namespace

std::string ToCommaText(const std::vector<std::string>& items) {
  if (items.size() == 1 && items.front().empty()) return "\"\"";
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty() || &item != &items.front()) text.push_back(kComma);
    if (!NeedsQuotes(item)) {
      text += item;
      continue;
    }
    text.push_back(kQuote);
    for (char c : item) {
      if (c == kQuote) text.push_back(kQuote);
      text.push_back(c);
    }
    text.push_back(kQuote);
  }
  return text;
}

// Blanks outside quotes separate items as commas do, as the written form allows.
std::vector<std::string> FromCommaText(std::string_view text) {
  std::vector<std::string> items;
  std::size_t pos = 0;
  SkipBlanks(text, pos);
  while (pos < text.size()) {
    if (text[pos] == kQuote) {
      items.push_back(ReadQuoted(text, pos));
    } else {
      const std::size_t start = pos;
      while (pos < text.size() && text[pos] != kComma && !IsSeparatorBlank(text[pos])) ++pos;
      items.emplace_back(text.substr(start, pos - start));
    }
    SkipBlanks(text, pos);
    if (pos < text.size() && text[pos] == kComma) {
      ++pos;
      SkipBlanks(text, pos);
      if (pos == text.size()) items.emplace_back();
    }
  }
  return items;
}

std::vector<std::string> LoadHistoryList(std::string_view valueName) {
  std::string text;
  if (!UserRegReadStr(kHistoryKey, valueName, text)) return {};
  return FromCommaText(text);
}

bool SaveHistoryList(std::string_view valueName, const std::vector<std::string>& items) {
  return UserRegWriteStr(kHistoryKey, valueName, ToCommaText(items));
}

std::vector<std::string> GetLastFiles(std::string_view masks) {
  std::vector<std::string> kept;
  for (std::string& name : LoadHistoryList(kLastFilesValue)) {
    if (kept.size() == kMaxOfferedLastFiles) break;
    if (masks.empty() || MaskListMatches(name, masks)) kept.push_back(std::move(name));
  }
  return kept;
}

bool AddToHistoryList(std::string_view valueName, std::string_view item, std::size_t limit) {
  if (item.empty() || limit == 0) return false;
  std::vector<std::string> items = LoadHistoryList(valueName);
  std::erase_if(items, [&](const std::string& old) { return SameFileName(old, item); });
  if (items.size() >= limit) items.resize(limit - 1);
  items.insert(items.begin(), std::string(item));
  return SaveHistoryList(valueName, items);
}

}  // namespace ventrolo
