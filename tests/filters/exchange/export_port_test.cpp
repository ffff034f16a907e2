#include <gtest/gtest.h>

#include <vector>

#include "filters/framework/export_port.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

struct TShape {
  bool polygon;
  std::vector<TPoint> points;
  TColor fill;
  friend bool operator==(const TShape&, const TShape&) = default;
};

/// Keeps what a format would write.
class TRecordingPort : public TBaseExportPort {
 public:
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override {
    shapes.push_back({false, {{left, top}, {right, bottom}}, Brush().Info().Color});
  }
  void Polygon(std::span<const TPoint> points) override {
    shapes.push_back({true, {points.begin(), points.end()}, Brush().Info().Color});
  }
  std::vector<TShape> shapes;
};

/// A 24-bit bitmap, rows bottom first, from colours given top row first.
struct TBitmap {
  TBitmap(int width, const std::vector<std::vector<TColor>>& topFirst, int bits = 24)
      : width(width), height(static_cast<int>(topFirst.size())), bits(bits) {
    const std::size_t row = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    pixels.resize(row * static_cast<std::size_t>(height));
    for (int r = 0; r < height; ++r) {
      const std::vector<TColor>& colors = topFirst[static_cast<std::size_t>(height - 1 - r)];
      for (int c = 0; c < width; ++c) {
        std::uint8_t* p = pixels.data() + row * static_cast<std::size_t>(r) + 3 * static_cast<std::size_t>(c);
        const TColor color = colors[static_cast<std::size_t>(c)];
        p[0] = BlueOf(color);
        p[1] = GreenOf(color);
        p[2] = RedOf(color);
      }
    }
  }
  TPackedImage Packed() const { return {width, height, bits, {}, pixels}; }
  int width;
  int height;
  int bits;
  std::vector<std::uint8_t> pixels;
};

constexpr TColor W = RGBColor(255, 255, 255);
constexpr TColor R = RGBColor(255, 0, 0);
constexpr TColor B = RGBColor(0, 0, 255);

TEST(ExportPort, TurnsABitmapIntoItsColourAreas) {
  Sandbox sandbox;
  const TRect rect{100, 100, 130, 130};
  {
    TRecordingPort port;
    port.StretchDib(rect, TBitmap(3, {{R, R, R}, {R, R, R}}).Packed());
    EXPECT_EQ(port.shapes, (std::vector<TShape>{{false, {{100, 100}, {130, 130}}, R}}));
  }
  {
    // A pixel in the last column of the bottom row: the background, then one rectangle for it.
    TRecordingPort port;
    port.StretchDib(rect, TBitmap(3, {{W, W, W}, {W, W, W}, {W, W, B}}).Packed());
    ASSERT_EQ(port.shapes.size(), 2u);
    EXPECT_EQ(port.shapes[1], (TShape{false, {{120, 120}, {130, 130}}, B}));
  }
  {
    // A bar through every row is one rectangle: the rows above were taken by the column's growth.
    TRecordingPort port;
    port.StretchDib(rect, TBitmap(3, {{W, B, W}, {W, B, W}, {W, B, W}}).Packed());
    ASSERT_EQ(port.shapes.size(), 2u);
    EXPECT_EQ(port.shapes[1], (TShape{false, {{110, 100}, {120, 130}}, B}));
  }
  {
    // An L of two columns of different heights is a polygon.
    TRecordingPort port;
    port.StretchDib(rect, TBitmap(3, {{B, W, W}, {B, W, W}, {B, B, W}}).Packed());
    ASSERT_EQ(port.shapes.size(), 2u);
    EXPECT_TRUE(port.shapes[1].polygon);
    EXPECT_EQ(port.shapes[1].points,
              (std::vector<TPoint>{{100, 130}, {100, 100}, {110, 100}, {110, 120}, {120, 120}, {120, 130}}));
  }
}

TEST(ExportPort, DrawsOnlyTwentyFourBitBitmapsAndTakesTheSmallerOfTwoEqualColours) {
  Sandbox sandbox;
  TRecordingPort port;
  port.StretchDib({0, 0, 10, 10}, TBitmap(2, {{R, R}}, 8).Packed());
  port.StretchDib({0, 0, 10, 10}, TBitmap(2, {{R, R}}, 32).Packed());
  EXPECT_TRUE(port.shapes.empty());
  EXPECT_EQ(DibBackgroundColor(TBitmap(2, {{R, B}}).Packed()), R);
  EXPECT_EQ(DibBackgroundColor(TBitmap(3, {{R, B, B}}).Packed()), B);
  EXPECT_EQ(DibBackgroundColor(TPackedImage{}), W);
}

TEST(ExportPort, InvisibleRoundShapesWriteNothing) {
  Sandbox sandbox;
  TRecordingPort port;
  port.Pen().SetNone();
  port.Brush().SetNone();
  port.Ellipse(0, 0, 100, 100);
  port.RoundRect(0, 0, 100, 100, 10, 10);
  EXPECT_TRUE(port.shapes.empty());
  port.Brush().SetSolid(R);
  port.Ellipse(0, 0, 100, 100);
  ASSERT_EQ(port.shapes.size(), 1u);
  EXPECT_TRUE(port.shapes[0].polygon);
}

}  // namespace
}  // namespace ventrolo::test
