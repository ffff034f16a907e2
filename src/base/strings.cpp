#include "base/strings.h"

#include <algorithm>

namespace ventrolo {

namespace {

// Windows-1252 pairs outside the Latin-1 block: Š/š, Œ/œ, Ž/ž, Ÿ/ÿ.
constexpr unsigned char kUpperS = 0x8A, kLowerS = 0x9A;
constexpr unsigned char kUpperOE = 0x8C, kLowerOE = 0x9C;
constexpr unsigned char kUpperZ = 0x8E, kLowerZ = 0x9E;
constexpr unsigned char kUpperY = 0x9F, kLowerY = 0xFF;
// The Latin-1 letters À..Þ and à..þ pair up 0x20 apart, except the signs × (0xD7) and ÷ (0xF7).
constexpr unsigned char kMultiply = 0xD7, kDivide = 0xF7;

bool InSet(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

}  // namespace

char LowerChar1252(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 0x20);
  if (u >= 0xC0 && u <= 0xDE && u != kMultiply) return static_cast<char>(u + 0x20);
  switch (u) {
    case kUpperS:
      return static_cast<char>(kLowerS);
    case kUpperOE:
      return static_cast<char>(kLowerOE);
    case kUpperZ:
      return static_cast<char>(kLowerZ);
    case kUpperY:
      return static_cast<char>(kLowerY);
    default:
      return c;
  }
}

char UpperChar1252(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
  if (u >= 0xE0 && u <= 0xFE && u != kDivide) return static_cast<char>(u - 0x20);
  switch (u) {
    case kLowerS:
      return static_cast<char>(kUpperS);
    case kLowerOE:
      return static_cast<char>(kUpperOE);
    case kLowerZ:
      return static_cast<char>(kUpperZ);
    case kLowerY:
      return static_cast<char>(kUpperY);
    default:
      return c;
  }
}

std::string_view TrimView(std::string_view text) {
  while (!text.empty() && IsBlankChar(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankChar(text.back())) text.remove_suffix(1);
  return text;
}

std::string TrimStr(std::string_view text) { return std::string(TrimView(text)); }

std::string TrimLeading(std::string_view text) {
  while (!text.empty() && IsBlankChar(text.front())) text.remove_prefix(1);
  return std::string(text);
}

std::string TrimTrailing(std::string_view text) {
  while (!text.empty() && IsBlankChar(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string TrimSet(std::string_view text, std::string_view set) {
  while (!text.empty() && InSet(text.back(), set)) text.remove_suffix(1);
  return TrimLeftSet(text, set);
}

std::string TrimLeftSet(std::string_view text, std::string_view set) {
  while (!text.empty() && InSet(text.front(), set)) text.remove_prefix(1);
  return std::string(text);
}

bool IsBlankStr(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBlankChar); }

std::string PadRight(std::string_view text, std::size_t width) {
  std::string result(text);
  if (result.size() < width) result.append(width - result.size(), ' ');
  return result;
}

std::string PadLeftChar(std::string_view text, char fill, std::size_t width) {
  std::string result;
  if (text.size() < width) result.assign(width - text.size(), fill);
  result.append(text);
  return result;
}

std::string UpStr(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), UpperChar1252);
  return result;
}

std::string UpperAscii(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), UpperChar);
  return result;
}

std::string LowStr(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), LowerChar1252);
  return result;
}

std::string CopyRange(std::string_view text, std::size_t first, std::size_t last) {
  if (first >= text.size() || last < first) return {};
  return std::string(text.substr(first, std::min(last, text.size() - 1) - first + 1));
}

std::size_t LastPos(std::string_view pattern, std::string_view text) {
  return pattern.empty() ? std::string_view::npos : text.rfind(pattern);
}

std::size_t PosText(std::string_view pattern, std::string_view text) {
  if (pattern.size() > text.size()) return std::string_view::npos;
  for (std::size_t at = 0; at + pattern.size() <= text.size(); ++at) {
    if (SameText(text.substr(at, pattern.size()), pattern)) return at;
  }
  return std::string_view::npos;
}

std::string ReplaceText(std::string_view text, std::string_view pattern, std::string_view replacement) {
  if (pattern.empty()) return std::string(text);
  const bool onlyFirst = replacement.find(pattern) != std::string_view::npos;
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, from)) {
    result.append(text.substr(from, at - from)).append(replacement);
    from = at + pattern.size();
    if (onlyFirst) break;
  }
  return result.append(text.substr(from));
}

std::string ReplaceStrPairs(std::string_view text, std::span<const StringPair> pairs) {
  std::string result;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t best = std::string_view::npos;
    const StringPair* winner = nullptr;
    for (const StringPair& pair : pairs) {
      if (pair.first.empty()) continue;
      const std::size_t at = text.find(pair.first, from);
      if (at < best) best = at, winner = &pair;
    }
    if (!winner) break;
    result.append(text.substr(from, best - from)).append(winner->second);
    from = best + winner->first.size();
  }
  if (from < text.size()) result.append(text.substr(from));
  return result;
}

std::string RemoveBlanks(std::string_view text) { return RemoveChars(text, " \t"); }

std::string RemoveChars(std::string_view text, std::string_view set) {
  std::string result;
  for (char c : text)
    if (!InSet(c, set)) result.push_back(c);
  return result;
}

std::string KeepNumberChars(std::string_view text) {
  std::string result;
  for (char c : text)
    if (IsDecDigit(c) || c == '+' || c == '-') result.push_back(c);
  return result;
}

int CompareStrs(std::string_view a, std::string_view b) {
  const int order = a.compare(b);  // char_traits<char> compares as unsigned char
  return (order > 0) - (order < 0);
}

int CompareStr3(std::string_view a, std::string_view b) { return CompareStrs(a, b) + 1; }

int CompareText3(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto ca = static_cast<unsigned char>(UpperChar1252(a[i]));
    const auto cb = static_cast<unsigned char>(UpperChar1252(b[i]));
    if (ca != cb) return ca < cb ? 0 : 2;
  }
  return a.size() == b.size() ? 1 : (a.size() < b.size() ? 0 : 2);
}

bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText3(a, b) == 1; }

int IndexOfStrInArray(std::string_view text, std::span<const std::string_view> table, Case mode) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (mode == Case::Ignore ? SameText(text, table[i]) : text == table[i]) return static_cast<int>(i);
  }
  return -1;
}

namespace {

std::string UndoubleAmpersands(std::string_view text) { return ReplaceText(text, "&&", "&"); }

}  // namespace

bool SplitAccel(std::string_view caption, std::string& before, char& accel, std::string& after) {
  for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
    if (caption[at] != '&') continue;
    if (caption[at + 1] == '&') {
      ++at;
      continue;
    }
    before = UndoubleAmpersands(caption.substr(0, at));
    accel = caption[at + 1];
    after = UndoubleAmpersands(caption.substr(at + 2));
    return true;
  }
  return false;
}

std::string FormatVarArgs(std::string_view pattern, std::span<const std::string> args) {
  std::string result;
  std::size_t at = 0;
  while (at < pattern.size()) {
    if (pattern[at] != '%' || at + 1 >= pattern.size() || !IsDecDigit(pattern[at + 1])) {
      result.push_back(pattern[at++]);
      continue;
    }
    std::size_t end = at + 1;
    std::size_t number = 0;
    while (end < pattern.size() && IsDecDigit(pattern[end]) && number < args.size() + 1) {
      number = number * 10 + static_cast<std::size_t>(pattern[end] - '0');
      ++end;
    }
    if (number >= 1 && number <= args.size()) {
      result.append(args[number - 1]);
    } else {
      result.append(pattern.substr(at, end - at));
    }
    at = end;
  }
  return result;
}

void ShortenPathVar(std::string& path, std::size_t maxLength) {
  constexpr std::string_view kEllipsis = "...";
  if (path.size() <= maxLength) return;
  const std::size_t nameStart = path.find_last_of("/\\");
  if (nameStart == std::string::npos) return;
  // Keep the root ("/", "C:\", "\\server\") and as much of the folder's start as fits before the ellipsis.
  const std::size_t rootEnd = path.find_first_of("/\\", path.size() > 1 && path[1] == ':' ? 3 : 1);
  const std::size_t keepHead = rootEnd == std::string::npos || rootEnd > nameStart ? 0 : rootEnd + 1;
  const std::string_view tail = std::string_view(path).substr(nameStart);
  const std::size_t fixed = tail.size() + kEllipsis.size();
  std::size_t head = maxLength > fixed ? maxLength - fixed : 0;
  head = std::max(std::min(head, nameStart), std::min(keepHead, nameStart));
  if (head + fixed >= path.size()) return;
  path = path.substr(0, head) + std::string(kEllipsis) + std::string(tail);
}

}  // namespace ventrolo
