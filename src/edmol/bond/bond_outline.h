// Polygons of bond outlines: the convex outline of a point set, an outline moved outward, and the common part
// of two convex outlines, which is where two bonds cross.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

/// Replaces the points by their convex outline, counter-clockwise on the page, without repeated points.
void ConvexHullInPlace(std::vector<TRPoint>& points);
/// Moves every edge of the convex outline of the points outward by distance; a line or a point becomes the
/// rectangle around it.
void OffsetPolygonInPlace(std::vector<TRPoint>& points, float distance);
/// The common part of the convex outlines of two point sets; empty when they do not overlap.
std::vector<TRPoint> IntersectPolygons(std::span<const TRPoint> a, std::span<const TRPoint> b);

/// A stretch of a line, as distances along it from its origin.
struct TLineSpan {
  float From = 0;
  float To = 0;
  float Length() const { return To - From; }
};

/// Where the line through origin in the unit direction runs inside the convex outline of the points; nothing
/// when it misses the outline or only touches it.
std::optional<TLineSpan> LineInsidePolygon(TRPoint origin, TRPoint direction, std::span<const TRPoint> points);

}  // namespace ventrolo
