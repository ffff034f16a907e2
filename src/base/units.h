// Length units of the user interface and of devices: inches, millimetres, centimetres and points, dots at a
// resolution, and the words and suffixes by which the user names them.
//
// Device conversions take the value first and the resolution (dots per inch) second, everywhere.
#pragma once

#include <cstdint>
#include <string_view>

namespace ventrolo {

/// Unit codes as settings and value edits store them. Degrees and percent appear only as suffixes.
enum class LengthUnit : std::uint8_t { None = 0, Inch = 1, Mm = 2, Cm = 3, Point = 4, Degree = 5, Percent = 6 };

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kCmPerInch = 2.54;
inline constexpr double kPointsPerInch = 72.0;

/// The value converted between inch, mm, cm and pt; with any other unit on either side it is returned as it is.
float ConvertLength(float value, LengthUnit from, LengthUnit to);

/// Device dots for a length, rounded half away from zero and clamped to the 32-bit range.
std::int32_t MmToDots(double mm, double dpi);
std::int32_t InchesToDots(double inches, double dpi);
/// A length in a unit as dots, rounded and clamped; 0 for a unit that is no length.
std::int32_t UnitsToPixels(LengthUnit unit, float value, double dpi);

/// Dots as a length; 0 for a resolution of 0 and for a unit that is no length.
double DotsToMm(double dots, double dpi);
double DotsToInches(double dots, double dpi);
float PixelsToUnits(LengthUnit unit, double pixels, double dpi);

inline constexpr double MmToInches(double mm) { return mm / kMmPerInch; }

/// The text written after a value: a double quote for inches, "mm", "cm", "pt", "°" (byte 0xB0) or "%";
/// empty for any other code.
std::string_view LengthUnitSuffix(LengthUnit unit);

/// The unit of a word, without regard to case: "IN" or a double quote, "MM", "CM", "PT"; any other text,
/// the empty one included, gives `LengthUnit::None`.
LengthUnit StrToLengthUnit(std::string_view text);

}  // namespace ventrolo
