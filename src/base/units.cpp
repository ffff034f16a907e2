#include "base/units.h"

#include <cmath>

#include "base/numbers.h"
#include "base/strings.h"

namespace ventrolo {

namespace {

/// How many of the unit go into an inch; 0 for a code that is no length.
double PerInch(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Inch:
      return 1.0;
    case LengthUnit::Mm:
      return kMmPerInch;
    case LengthUnit::Cm:
      return kCmPerInch;
    case LengthUnit::Point:
      return kPointsPerInch;
    default:
      return 0.0;
  }
}

std::int32_t ClampedDots(double dots) {
  if (std::isnan(dots)) return 0;
  if (dots >= kRoundLimit) return kRoundLimit;
  if (dots <= -kRoundLimit) return -kRoundLimit;
  return TrueRound(dots);
}

}  // namespace

float ConvertLength(float value, LengthUnit from, LengthUnit to) {
  const double fromPerInch = PerInch(from), toPerInch = PerInch(to);
  if (fromPerInch == 0 || toPerInch == 0) return value;
  return static_cast<float>(value / fromPerInch * toPerInch);
}

std::int32_t MmToDots(double mm, double dpi) { return ClampedDots(mm / kMmPerInch * dpi); }

std::int32_t InchesToDots(double inches, double dpi) { return ClampedDots(inches * dpi); }

std::int32_t UnitsToPixels(LengthUnit unit, float value, double dpi) {
  const double perInch = PerInch(unit);
  return perInch == 0 ? 0 : ClampedDots(value / perInch * dpi);
}

double DotsToMm(double dots, double dpi) { return dpi == 0 ? 0 : dots / dpi * kMmPerInch; }

double DotsToInches(double dots, double dpi) { return dpi == 0 ? 0 : dots / dpi; }

float PixelsToUnits(LengthUnit unit, double pixels, double dpi) {
  return dpi == 0 ? 0 : static_cast<float>(pixels / dpi * PerInch(unit));
}

std::string_view LengthUnitSuffix(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Inch:
      return "\"";
    case LengthUnit::Mm:
      return "mm";
    case LengthUnit::Cm:
      return "cm";
    case LengthUnit::Point:
      return "pt";
    case LengthUnit::Degree:
      return "\xB0";
    case LengthUnit::Percent:
      return "%";
    default:
      return "";
  }
}

LengthUnit StrToLengthUnit(std::string_view text) {
  if (text == "\"" || SameText(text, "IN")) return LengthUnit::Inch;
  if (SameText(text, "MM")) return LengthUnit::Mm;
  if (SameText(text, "CM")) return LengthUnit::Cm;
  if (SameText(text, "PT")) return LengthUnit::Point;
  return LengthUnit::None;
}

}  // namespace ventrolo
