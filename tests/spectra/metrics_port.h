// A port that measures exactly as the font styles do (the measuring port of the document layer) and keeps
// what is drawn on it, so that layout tests compare whole numbers. It can also draw the same calls onto a
// raster image to be looked at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "document/pages/info_port.h"

namespace ventrolo::test {

class TMetricsPort : public TGraphInfoPort {
 public:
  struct TText {
    TPoint At;
    std::string Text;
    std::int32_t Escapement = 0;
    std::uint16_t Style = 0;
    std::int32_t Width = 0;
    std::string Face;
    TColor Color = 0;
  };
  struct TShape {
    char Kind = 0;  // 'l' line, 'r' rectangle, 'e' ellipse, 'a' arc, 'p' polygon
    std::vector<TPoint> Points;
    /// The pen and brush it was drawn with.
    TGrPenInfo Pen{};
    TGrBrushInfo Brush{};
  };

  explicit TMetricsPort(std::int32_t resolution = 300, TRect clip = {0, 0, 100000, 100000})
      : TGraphInfoPort(resolution), clip_(clip) {}

  void GetClipRect(TRect& rect) const override { rect = clip_; }
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    Shapes.push_back({'l', {{x1, y1}, {x2, y2}}, Pen().Info(), Brush().Info()});
  }
  void Polyline(std::span<const TPoint> points) override {
    Shapes.push_back({'l', {points.begin(), points.end()}, Pen().Info(), Brush().Info()});
  }
  void Polygon(std::span<const TPoint> points) override {
    Shapes.push_back({'p', {points.begin(), points.end()}, Pen().Info(), Brush().Info()});
  }
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override {
    Shapes.push_back({'r', {{left, top}, {right, bottom}}, Pen().Info(), Brush().Info()});
  }
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override {
    Shapes.push_back({'e', {{left, top}, {right, bottom}}, Pen().Info(), Brush().Info()});
  }
  void Arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x3,
           std::int32_t y3, std::int32_t x4, std::int32_t y4) override {
    Shapes.push_back({'a', {{left, top}, {right, bottom}, {x3, y3}, {x4, y4}}, Pen().Info(), Brush().Info()});
  }
  void StretchDib(const TRect& rect, const TPackedImage& image) override {
    Pictures.push_back({rect, image.Width, image.Height, {image.Pixels.begin(), image.Pixels.end()}});
  }
  void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override {
    Texts.push_back({{x, y},
                     std::string(text),
                     Font().Escapement(),
                     Font().Info().Style,
                     Font().TextWidth(text),
                     Font().Info().Name,
                     Font().Info().Color});
  }
  void TextOutDx(std::int32_t x, std::int32_t y, std::string_view text, std::span<const std::int32_t>) override {
    TextOut(x, y, text);
  }
  void TextInRect(const TRect& rect, std::string_view text, std::uint8_t) override {
    TextOut(rect.Left, rect.Top, text);
  }

  struct TDrawnPicture {
    TRect Box;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
  };

  std::vector<TText> Texts;
  std::vector<TShape> Shapes;
  std::vector<TDrawnPicture> Pictures;

 private:
  TRect clip_;
};

/// Paints through draw onto a white image width x height pixels, in units of the resolution, and saves it as
/// PNG into VENTROLO_SHEET_DIR when that is set, else into the folder given; answers whether it was saved.
bool SaveSheet(const std::filesystem::path& folder, std::string_view name, std::int32_t width, std::int32_t height,
               std::int32_t resolution, const std::function<void(TGraphPort&)>& draw);

}  // namespace ventrolo::test
