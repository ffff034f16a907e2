// The axis units of the 2D spectra, their decimals and captions, the names of the axes of the three
// domains, the trimmed number texts of peak labels and the clipping routines that the 2D view shares.
//
// Unit codes are stored in files and settings. 1 (ppm) divides the width of a dimension by its
// frequency, 3 counts data points, 4 and 10 run from 0 to the end time of the dimension, and 5 is 10 on a
// time-domain dimension and 1 on any other; every other code is the plain range in Hz.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/geometry.h"

namespace ventrolo {

enum D2UnitCode : std::uint8_t {
  kUnitHz = 0,
  kUnitPpm = 1,
  kUnitPoints = 3,
  kUnitSeconds = 4,
  kUnitPpmOrTime = 5,
  kUnitMinutes = 10,
};

/// The three axis domains: frequency, time, and the third one (retention time).
enum D2Domain : std::uint8_t { kDomainFrequency = 0, kDomainTime = 1, kDomainThird = 2 };
inline constexpr int kDomainCount = 3;

struct D2UnitRecord {
  std::uint8_t Code;
  std::uint8_t Decimals;
  std::string_view Caption;
  /// "%s" is the axis name.
  std::string_view FormatWithoutUnit;
  std::string_view FormatWithUnit;
};

inline constexpr std::array<D2UnitRecord, 6> kD2Units = {{
    {kUnitHz, 1, "Hz", "%s", "%s [Hz]"},
    {kUnitPpm, 2, "ppm", "%s", "%s [ppm]"},
    {kUnitPoints, 0, "points", "%s", "%s [points]"},
    {kUnitSeconds, 4, "s", "%s", "%s [s]"},
    {kUnitPpmOrTime, 2, "ppm", "%s", "%s [ppm]"},
    {kUnitMinutes, 2, "min", "%s", "%s [min]"},
}};

/// The unit that each domain starts with.
inline constexpr std::array<std::uint8_t, kDomainCount> kDefaultDomainUnits = {kUnitPpm, kUnitSeconds, kUnitMinutes};

/// The names of the axes: first and second dimension of the frequency and time domains, the third domain.
inline constexpr std::array<std::string_view, 2> kFrequencyAxisNames = {"F1", "F2"};
inline constexpr std::array<std::string_view, 2> kTimeAxisNames = {"t1", "t2"};
inline constexpr std::string_view kThirdAxisName = "tR";

/// The record's index; 0 for an unknown code.
std::uint8_t FindUnitIndex(std::uint8_t code);
std::uint8_t UnitDecimals(std::uint8_t code);
/// The caption of an axis; see the unit formats above.
std::string AxisCaption(std::uint8_t unitCode, std::uint8_t domain, bool horizontal, bool swapped, bool showName,
                        bool showUnit);

/// Rounded to the digits (halves to even), then trailing zeros and a trailing point removed: 2.50 gives
/// "2.5", 3.0 gives "3".
std::string FormatTrimmedReal(std::uint8_t digits, float value);

/// Clips the segment to the rectangle by its crossings with the edges: true with the points unchanged when
/// both lie inside, true with the crossings (the one nearer p1 first) when it crosses an edge, else false.
bool ClipRSegmentToRRect(const TRRect& rect, TRPoint& p1, TRPoint& p2);
/// A quick visibility test: an end lies in the rectangle (right and bottom outside), or the box of the
/// segment's end pixels overlaps it.
bool SegmentBoxMeetsRect(TPoint p1, TPoint p2, const TRect& rect);

}  // namespace ventrolo
