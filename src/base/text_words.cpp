#include "base/text_words.h"

#include <algorithm>

namespace ventrolo {

namespace {

/// The start and length of one word of a text.
struct WordSpan {
  std::size_t start = std::string_view::npos;
  std::size_t length = 0;
};

bool IsDelimiter(char c, std::string_view delimiters) { return delimiters.find(c) != std::string_view::npos; }

/// The n-th word (from 1); start npos when there is none.
WordSpan FindWord(std::size_t n, std::string_view text, std::string_view delimiters) {
  std::size_t at = 0;
  for (std::size_t count = 0; n > 0;) {
    while (at < text.size() && IsDelimiter(text[at], delimiters)) ++at;
    if (at >= text.size()) break;
    std::size_t end = at;
    while (end < text.size() && !IsDelimiter(text[end], delimiters)) ++end;
    if (++count == n) return {at, end - at};
    at = end;
  }
  return {};
}

}  // namespace

std::size_t WordCount(std::string_view text, std::string_view delimiters) {
  std::size_t count = 0;
  bool inWord = false;
  for (char c : text) {
    const bool delimiter = IsDelimiter(c, delimiters);
    if (!delimiter && !inWord) ++count;
    inWord = !delimiter;
  }
  return count;
}

std::string ExtractWord(std::size_t n, std::string_view text, std::string_view delimiters) {
  const WordSpan word = FindWord(n, text, delimiters);
  return word.start == std::string_view::npos ? std::string() : std::string(text.substr(word.start, word.length));
}

std::string LastWord(std::string_view text, std::string_view delimiters) {
  std::size_t end = text.size();
  while (end > 0 && IsDelimiter(text[end - 1], delimiters)) --end;
  std::size_t start = end;
  while (start > 0 && !IsDelimiter(text[start - 1], delimiters)) --start;
  return std::string(text.substr(start, end - start));
}

std::string WordPosition(std::size_t n, std::string_view text, std::string_view delimiters, bool skipDelimiter) {
  const WordSpan word = FindWord(n, text, delimiters);
  if (word.start == std::string_view::npos) return {};
  std::size_t rest = word.start + word.length;
  if (skipDelimiter && rest < text.size()) ++rest;
  return std::string(text.substr(rest));
}

std::string ScanToken(std::string_view text, std::size_t& position, std::string_view delimiters) {
  std::size_t at = position;
  while (at < text.size() && IsDelimiter(text[at], delimiters)) ++at;
  std::size_t end = at;
  while (end < text.size() && !IsDelimiter(text[end], delimiters)) ++end;
  position = end;
  return at < text.size() ? std::string(text.substr(at, end - at)) : std::string();
}

bool NextToken(std::string_view text, std::size_t& position, std::string_view delimiters, std::string& token) {
  token = ScanToken(text, position, delimiters);
  return !token.empty();
}

bool NextWord(std::string_view text, std::size_t& position, std::string& word) {
  return NextToken(text, position, kWordDelimiters, word);
}

bool NextTokenEx(std::string_view text, std::size_t& position, std::string_view delimiters, std::string& token) {
  // The position runs one past the text's end once the field after a final delimiter was answered.
  if (text.empty() || position > text.size()) return false;
  std::size_t end = position;
  while (end < text.size() && !IsDelimiter(text[end], delimiters)) ++end;
  token.assign(text.substr(position, end - position));
  position = end + 1;
  return true;
}

bool ExtractToken(std::size_t& position, std::string_view text, std::string_view delimiters, std::string& token) {
  token.clear();
  std::size_t end = std::min(position, text.size());
  while (end < text.size() && !IsDelimiter(text[end], delimiters)) ++end;
  token.assign(text.substr(std::min(position, end), end - std::min(position, end)));
  position = std::max(position, end);
  const bool atEnd = position >= text.size();
  if (!atEnd) ++position;
  return atEnd;
}

std::vector<std::string> SplitFields(std::string_view text, std::string_view delimiters) {
  std::vector<std::string> fields;
  std::string field;
  for (std::size_t position = 0; NextTokenEx(text, position, delimiters, field);) fields.push_back(field);
  if (fields.empty()) fields.emplace_back();
  return fields;
}

std::vector<std::string> SplitQuotedText(std::string_view text) {
  std::vector<std::string> parts;
  std::string part;
  bool quoted = false;
  auto finishPart = [&] {
    if (!part.empty()) parts.push_back(std::move(part));
    part.clear();
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      if (quoted && at + 1 < text.size() && text[at + 1] == '"') {
        part.push_back('"');
        ++at;
      } else {
        quoted = !quoted;
      }
    } else if (c == ' ' && !quoted) {
      finishPart();
    } else {
      part.push_back(c);
    }
  }
  finishPart();
  return parts;
}

}  // namespace ventrolo
