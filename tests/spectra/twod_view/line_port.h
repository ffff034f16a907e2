// A port that keeps the lines, polylines and polygons drawn on it, in the order drawn.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "ports/port/graph_port.h"

namespace ventrolo::test {

class TLinePort : public TGraphPort {
 public:
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    Lines.push_back({{x1, y1}, {x2, y2}});
  }
  void Polyline(std::span<const TPoint> points) override { Polylines.emplace_back(points.begin(), points.end()); }
  void Polygon(std::span<const TPoint> points) override { Polygons.emplace_back(points.begin(), points.end()); }

  std::vector<std::pair<TPoint, TPoint>> Lines;
  std::vector<std::vector<TPoint>> Polylines, Polygons;
};

}  // namespace ventrolo::test
