// Shape outlines of the drawing ports that the base geometry lacks.
#pragma once

#include <optional>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

/// The rectangle grown by the same amount on every side.
TRect InflatedRect(const TRect& rect, std::int32_t by);
/// The common area, none when the two do not overlap.
std::optional<TRect> IntersectRects(const TRect& a, const TRect& b);

/// Where a box of the given size goes in a rectangle by a text alignment byte (low nibble left, right or
/// centre; high nibble top, bottom or middle), halves truncated toward zero.
TPoint AlignedOrigin(const TRect& rect, std::int32_t width, std::int32_t height, std::uint8_t align);

/// The outline of a rounded rectangle given in any corner order with radii of any sign, closed.
std::vector<TPoint> RoundRectToPolyPoints(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                          std::int32_t rx, std::int32_t ry);
/// The ellipse inscribed in a rectangle given in any corner order, closed.
std::vector<TPoint> EllipseToPolyPoints(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
/// The part of the ellipse in the rectangle from the ray towards start counter-clockwise (as seen on the
/// page, y down) to the ray towards end; the whole ellipse when both rays coincide.
std::vector<TPoint> ArcToPolyPoints(const TRect& rect, TPoint start, TPoint end);

}  // namespace ventrolo
