// Polygons of bond outlines: the convex outline of a point set, an outline moved outward, and the common part
// of two convex outlines, which is where two bonds cross.
#pragma once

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

}  // namespace ventrolo
