#include "controls/panel/value_text.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "controls/small_helpers.h"

namespace ventrolo {

bool ParseValueWithUnit(std::string_view text, TTypedValue& typed) {
  std::string number;
  std::string word;
  for (const char c : text) {
    if (c == '+' || c == ',' || c == '-' || c == '.' || (c >= '0' && c <= '9')) {
      number += c;
    } else if (c != ' ') {
      word += c;
    }
  }
  float value = 0.0f;
  if (!TextToSingle(number, value, DecimalComma::Yes)) return false;
  typed.value = value;
  typed.unit = StrToLengthUnit(word);
  return true;
}

std::string FormatLength(LengthUnit unit, float value) {
  std::string text = FormatFixed(value, 4);
  StripTrailingZeros(text);
  const std::string_view suffix = LengthUnitSuffix(unit);
  if (!suffix.empty()) {
    text += ' ';
    text += suffix;
  }
  return text;
}

float RoundToPrecision(float value, float factor) {
  if (factor == 0.0f) return value;
  return RoundToWholeSingle(value * factor) / factor;
}

float RoundForPanelUnit(LengthUnit unit, float value) {
  switch (unit) {
    case LengthUnit::Inch:
    case LengthUnit::Cm:
      return RoundToPrecision(value, 100.0f);
    case LengthUnit::Mm:
      return RoundToPrecision(value, 10.0f);
    case LengthUnit::Point:
      return RoundToPrecision(value, 2.0f);
    default:
      return value;
  }
}

namespace {

struct TUnitGrid {
  float step;
  float factor;  // 0: not rounded
};

TUnitGrid DialogGrid(LengthUnit unit, TLengthPrecision precision) {
  const bool accurate = precision == TLengthPrecision::Accurate;
  switch (unit) {
    case LengthUnit::Inch:
      return accurate ? TUnitGrid{0.003f, 1000.0f} : TUnitGrid{0.02f, 100.0f};
    case LengthUnit::Mm:
      return accurate ? TUnitGrid{0.07f, 100.0f} : TUnitGrid{0.1f, 10.0f};
    case LengthUnit::Cm:
      return accurate ? TUnitGrid{0.007f, 1000.0f} : TUnitGrid{0.01f, 100.0f};
    case LengthUnit::Point:
      return accurate ? TUnitGrid{0.2f, 100.0f} : TUnitGrid{0.2f, 10.0f};
    default:
      return accurate ? TUnitGrid{0.07f, 0.0f} : TUnitGrid{0.1f, 0.0f};
  }
}

}  // namespace

float DefaultLengthStep(LengthUnit unit, TLengthPrecision precision) { return DialogGrid(unit, precision).step; }

float RoundDialogLength(LengthUnit unit, float value, TLengthPrecision precision) {
  return RoundToPrecision(value, DialogGrid(unit, precision).factor);
}

float StepOnGrid(float value, float step, float min, float max, int direction) {
  if (step <= 0.0f) return std::clamp(value, min, std::max(min, max));
  const float next = value + static_cast<float>(direction) * step;
  // Past a bound the bound itself; otherwise the rounded multiple, which rounding may also carry past a
  // bound, so the result is clamped either way.
  float result = next;
  if (direction > 0 && next > max) {
    result = max;
  } else if (direction < 0 && next < min) {
    result = min;
  } else {
    result = RoundToWholeSingle(next / step) * step;
  }
  return std::clamp(result, min, std::max(min, max));
}

}  // namespace ventrolo
