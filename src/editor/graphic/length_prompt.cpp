#include "editor/graphic/length_prompt.h"

#include <cctype>
#include <charconv>

#include "base/numbers.h"
#include "base/resources.h"
#include "editor/core/editor_dialogs.h"
#include "ports/port/view_prefs.h"

namespace ventrolo {

namespace {

constexpr std::uint16_t kRowHeightCaption = 64751;
constexpr std::uint16_t kRowHeightPrompt = 64720;
constexpr std::uint16_t kColumnWidthCaption = 64749;
constexpr std::uint16_t kColumnWidthPrompt = 64750;
/// The longest answer typed.
constexpr std::size_t kMostAnswerChars = 254;
constexpr int kShownDigits = 2;

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

std::optional<std::string> AskByDialog(std::string_view caption, std::string_view prompt, const std::string& text) {
  return EditorDialogs().AskLine(caption, prompt, text, kMostAnswerChars);
}

}  // namespace

float ParseLengthText(std::string_view text, LengthUnit defaultUnit) {
  std::string number;
  std::string unit;
  for (const char c : text) {
    if (c == ' ' || c == '\t') continue;
    if (IsNumberChar(c)) {
      // A number character after the unit began: something stands between the digits.
      if (!unit.empty()) return -1.0f;
      number += c;
    } else {
      unit += c;
    }
  }
  if (number.empty()) return -1.0f;
  const char* first = number.data();
  if (*first == '+') ++first;
  float value = 0;
  const char* last = number.data() + number.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return -1.0f;
  const LengthUnit named = StrToLengthUnit(unit);
  return named == LengthUnit::None ? value : ConvertLength(value, named, defaultUnit);
}

LengthUnit UserLengthUnit() {
  const auto unit = static_cast<LengthUnit>(ViewPref().Units);
  switch (unit) {
    case LengthUnit::Inch:
    case LengthUnit::Mm:
    case LengthUnit::Cm:
    case LengthUnit::Point:
      return unit;
    default:
      return LengthUnit::Mm;
  }
}

bool AskLengthWith(float& inches, std::uint16_t captionId, std::uint16_t promptId, const TLengthAsker& asker) {
  const LengthUnit unit = UserLengthUnit();
  const float shown = ConvertLength(inches, LengthUnit::Inch, unit);
  const std::string text = FloatToTextDigits(kShownDigits, shown) + " " + std::string(LengthUnitSuffix(unit));
  const std::optional<std::string> answer = asker(LoadResStr(ResId{captionId}), LoadResStr(ResId{promptId}), text);
  if (!answer || answer->empty()) return false;
  const float value = ParseLengthText(*answer, unit);
  if (value < 0) return false;
  inches = ConvertLength(value, unit, LengthUnit::Inch);
  return true;
}

bool AskLength(float& inches) { return AskLengthWith(inches, kRowHeightCaption, kRowHeightPrompt, AskByDialog); }

bool AskLength2(float& inches) { return AskLengthWith(inches, kColumnWidthCaption, kColumnWidthPrompt, AskByDialog); }

}  // namespace ventrolo
