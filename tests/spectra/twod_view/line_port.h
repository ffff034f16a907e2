// A port that keeps the lines, polylines and polygons drawn on it, in the order drawn.
#pragma once

#include <span>
#include <string>
#include <string_view>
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
  void BeginFormText() override { collected_.clear(); }
  void WriteText(std::string_view text) override {
    if (collected_.empty()) collected_.emplace_back();
    collected_.back() += text;
  }
  void NewLine() override { collected_.emplace_back(); }
  void DrawFormTextClipped(const TRect& rect, std::uint8_t align) override {
    Blocks.push_back({rect, align, collected_});
  }

  /// A block of formatted text drawn clipped to its rectangle.
  struct TTextBlock {
    TRect Rect;
    std::uint8_t Align = 0;
    std::vector<std::string> Lines;
  };

  std::vector<std::pair<TPoint, TPoint>> Lines;
  std::vector<std::vector<TPoint>> Polylines, Polygons;
  std::vector<TTextBlock> Blocks;

 private:
  std::vector<std::string> collected_;
};

}  // namespace ventrolo::test
