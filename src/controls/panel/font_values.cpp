#include "controls/panel/font_values.h"

#include "base/numbers.h"

namespace ventrolo {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<std::int32_t> ReadFontSize(std::string_view typed) {
  typed = typed.substr(0, 11);
  std::string kept;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if ((c == '.' || c == ',') && i > 0 && i + 1 < typed.size() && IsDigit(typed[i - 1]) && IsDigit(typed[i + 1])) {
      return std::nullopt;
    }
    if (c == '+' || c == '-' || IsDigit(c)) kept += c;
  }
  std::int32_t points = 0;
  if (kept.empty() || !TextToInt(kept, points) || points < 1 || points > 1000) return std::nullopt;
  return 2 * points;
}

std::uint16_t SwitchFontWord(std::uint16_t word, std::uint16_t bit, bool on) {
  const bool special = word == kFontWordMixed || word == kFontWordUnset;
  if (on) return special ? bit : static_cast<std::uint16_t>(word | bit);
  return special ? 0 : static_cast<std::uint16_t>(word & ~bit);
}

bool FontWordHas(std::uint16_t word, std::uint16_t bit) {
  return word != kFontWordMixed && word != kFontWordUnset && (word & bit) != 0;
}

}  // namespace ventrolo
