#include "base/numbering.h"

#include <array>
#include <limits>
#include <utility>

#include "base/numbers.h"
#include "base/strings.h"

namespace ventrolo {

namespace {

constexpr std::string_view kLatinLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
/// The Greek alphabet in order, as the Symbol font places it on Latin letters.
constexpr std::string_view kGreekLetters = "ABGDEZHQIKLMNXOPRSTUFCYW";

constexpr std::array<std::pair<std::int32_t, std::string_view>, 13> kRoman = {{{1000, "M"},
                                                                               {900, "CM"},
                                                                               {500, "D"},
                                                                               {400, "CD"},
                                                                               {100, "C"},
                                                                               {90, "XC"},
                                                                               {50, "L"},
                                                                               {40, "XL"},
                                                                               {10, "X"},
                                                                               {9, "IX"},
                                                                               {5, "V"},
                                                                               {4, "IV"},
                                                                               {1, "I"}}};

std::string RomanText(std::int32_t n) {
  std::string text;
  for (const auto& [value, letters] : kRoman) {
    for (; n >= value; n -= value) text += letters;
  }
  return text;
}

/// Bijective numbering over an alphabet: 1 is its first letter, one past its last the first letter twice.
std::string AlphabetText(std::int32_t n, std::string_view alphabet) {
  const auto base = static_cast<std::int64_t>(alphabet.size());
  std::string text;
  for (std::int64_t rest = n; rest > 0; rest = (rest - 1) / base)
    text.insert(text.begin(), alphabet[static_cast<std::size_t>((rest - 1) % base)]);
  return text;
}

bool ReadAlphabet(std::string_view upper, std::string_view alphabet, std::int64_t& value) {
  value = 0;
  for (char c : upper) {
    const std::size_t digit = alphabet.find(c);
    if (digit == std::string_view::npos) return false;
    value = value * static_cast<std::int64_t>(alphabet.size()) + static_cast<std::int64_t>(digit) + 1;
    if (value > std::numeric_limits<std::int32_t>::max()) return false;
  }
  return true;
}

bool ReadRoman(std::string_view upper, std::int64_t& value) {
  value = 0;
  for (std::size_t at = 0; at < upper.size();) {
    bool matched = false;
    for (const auto& [number, letters] : kRoman) {
      if (upper.substr(at, letters.size()) == letters) {
        value += number;
        at += letters.size();
        matched = true;
        break;
      }
    }
    if (!matched || value > std::numeric_limits<std::int32_t>::max()) return false;
  }
  return true;
}

bool IsLowerStyle(NumberingStyle style) {
  return style == NumberingStyle::RomanLower || style == NumberingStyle::LettersLower ||
         style == NumberingStyle::GreekLower;
}

}  // namespace

std::string NumberToStyledText(std::int32_t n, NumberingStyle style) {
  if (style == NumberingStyle::Decimal) return IntToText(n);
  if (n < 1) return {};
  std::string text;
  switch (style) {
    case NumberingStyle::RomanUpper:
    case NumberingStyle::RomanLower:
      text = RomanText(n);
      break;
    case NumberingStyle::LettersUpper:
    case NumberingStyle::LettersLower:
      text = AlphabetText(n, kLatinLetters);
      break;
    case NumberingStyle::GreekUpper:
    case NumberingStyle::GreekLower:
      text = AlphabetText(n, kGreekLetters);
      break;
    default:
      return {};
  }
  return IsLowerStyle(style) ? LowStr(text) : text;
}

bool StyledTextToNumber(std::string_view text, NumberingStyle style, std::int32_t& n) {
  if (style == NumberingStyle::Decimal) return TextToInt(text, n);
  const std::string upper = UpStr(TrimView(text));
  if (upper.empty()) return false;
  std::int64_t value = 0;
  bool read = false;
  switch (style) {
    case NumberingStyle::RomanUpper:
    case NumberingStyle::RomanLower:
      read = ReadRoman(upper, value);
      break;
    case NumberingStyle::LettersUpper:
    case NumberingStyle::LettersLower:
      read = ReadAlphabet(upper, kLatinLetters, value);
      break;
    case NumberingStyle::GreekUpper:
    case NumberingStyle::GreekLower:
      read = ReadAlphabet(upper, kGreekLetters, value);
      break;
    default:
      return false;
  }
  // Only the canonical spelling counts: "IIII" and "VX" read as numbers but are not written so.
  if (!read || value < 1 || UpStr(NumberToStyledText(static_cast<std::int32_t>(value), style)) != upper) return false;
  n = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace ventrolo
