// Shaded fills: a shape filled with a linear gradient between the brush colour and a lighter or darker shade
// of it, painted as a bounded number of flat bands and limited to the shape by clipping to it. The brush's
// Shade (0 to 7) gives the direction and which end carries the brush colour; its Level (-128 to 128) how far
// the other end is lightened (above 0) or darkened (below 0).
#pragma once

#include <cstdint>

#include "ports/port/line_procs.h"

namespace ventrolo {

inline constexpr std::uint8_t kShadeCount = 8;

void SplitRGB(TColor color, std::int32_t& red, std::int32_t& green, std::int32_t& blue);
TColor MakeRGB(std::int32_t red, std::int32_t green, std::int32_t blue);
/// Shades the channels in place (amount clamped to -128..128) and answers how many bands are worth drawing:
/// the largest change of a channel, at most 64.
std::int32_t ShadeRGB(std::int32_t& red, std::int32_t& green, std::int32_t& blue, std::int32_t amount);
/// The colour halfway between itself and its shade; flag bits are dropped.
void HalfShadeColor(TColor& color, std::int32_t amount);

/// The fill of a shade value for device-context ports, which work out the bands in device pixels; null for
/// a shade above 7.
TFillProc DeviceShadedFill(std::uint8_t shade);
/// The same for ports that draw into a device they were given, in its units as they stand.
TFillProc PlainShadedFill(std::uint8_t shade);

}  // namespace ventrolo
