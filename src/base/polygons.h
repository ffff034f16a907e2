// Polygons and polylines: point tests, outlines of ellipses and rounded rectangles, parallel outlines and the
// anchor point of a polygon's label.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

/// Even-odd rule: rays to the right cross the edges, the closing edge from the last point to the first
/// included, horizontal edges skipped.
bool PtInPolygon(TPoint p, std::span<const TPoint> points);
bool PtInPolygon(TRPoint p, std::span<const TRPoint> points);

/// True when the point lies inside or on the ellipse inscribed in the rectangle; a zero half-axis counts
/// as 1.
bool PtInEllipse(TPoint p, const TRect& r);

/// True when the point lies within the tolerance (per axis) of the outline of the ellipse inscribed in the
/// rectangle.
bool PtNearEllipse(const TRect& r, TPoint p, TPoint tolerance);

/// True when the point lies within the tolerance of one of the polyline's segments.
bool PtNearPolyline(TPoint p, std::span<const TPoint> points, float tolerance);

/// The ellipse inscribed in the rectangle as a closed outline (first point repeated at the end), its
/// points close enough that no chord strays more than half a unit from the curve.
std::vector<TPoint> EllipsePolygon(const TRect& r);

/// The rectangle with corners rounded by the radii (cut to half the sides), as a closed outline.
std::vector<TPoint> RoundRectPolygon(const TRect& r, std::int32_t rx, std::int32_t ry);

/// The outline parallel to the point sequence at the distance, open or closed, corners joined by mitres (cut
/// at four times the distance). A positive distance moves to the left of the direction of travel as seen on
/// the page (y down), which is outward for a sequence that runs clockwise on the page; the winding of the
/// points thus decides the side. Empty with fewer than 3 points.
std::vector<TRPoint> OffsetPolyline(std::span<const TRPoint> points, bool closed, float distance);

/// A point inside the polygon at which its label is anchored: the centre of its area when that lies inside,
/// else the middle of the widest inside stretch of the horizontal line through that centre. The first point
/// for a polygon without area; (0, 0) for none.
TRPoint PolygonLabelPoint(std::span<const TRPoint> points);

}  // namespace ventrolo
