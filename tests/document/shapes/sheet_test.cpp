// The sheet of every shape drawn through the raster port: each object alone must keep its ink inside its
// GetBoundsRect, and the whole sheet is written as a picture file. Set VENTROLO_SHEET_DIR to keep it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "document/objects/graph_object.h"
#include "graphics/raster_context.h"
#include "graphics/raster_image.h"
#include "ports/port/dc_port.h"
#include "shape_sheet.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

constexpr std::int32_t kPageUnits = 300;
constexpr std::int32_t kSheetWidth = 2400;
constexpr std::int32_t kSheetHeight = 3000;
constexpr TColor kWhite = RGBColor(255, 255, 255);

/// Draws into an image of one pixel per page unit.
class TSheetCanvas {
 public:
  TSheetCanvas() : image_(kSheetWidth, kSheetHeight) {}

  TRasterImage& Draw(const std::function<void(TGraphPort&)>& paint) {
    image_.Fill(kWhite);
    auto dc = CreateRasterContext(image_, kPageUnits);
    TDCPort port;
    port.BeginDraw(dc.get());
    port.SetResolution(kPageUnits);
    paint(port);
    port.EndDraw();
    return image_;
  }

 private:
  TRasterImage image_;
};

/// The bounds of every pixel that is not white; empty when there is none.
TRect InkBounds(const TRasterImage& image) {
  TRect ink{image.Width(), image.Height(), -1, -1};
  for (int y = 0; y < image.Height(); ++y) {
    const auto row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      if ((row[static_cast<std::size_t>(x)] & 0xFFFFFF) == 0xFFFFFF) continue;
      ink.Left = std::min(ink.Left, x);
      ink.Right = std::max(ink.Right, x);
      ink.Top = std::min(ink.Top, y);
      ink.Bottom = std::max(ink.Bottom, y);
    }
  }
  return ink;
}

TEST(ShapeSheet, EveryObjectDrawsInsideItsBounds) {
  RegisterShapeTestKinds();
  const auto sheet = MakeShapeSheet();
  TSheetCanvas canvas;
  for (std::int32_t i = 0; i < sheet->ObjectCount(); ++i) {
    TGraphObject* object = sheet->GetObject(i);
    const TRasterImage& image = canvas.Draw([&](TGraphPort& port) { object->Paint(port); });
    const TRect ink = InkBounds(image);
    ASSERT_LE(ink.Left, ink.Right) << "object " << i << " draws nothing";
    // The bounds reach their right and bottom edge; antialiasing may touch the pixel beyond.
    const TRect bounds = object->GetBoundsRect();
    EXPECT_GE(ink.Left, bounds.Left - 1) << "object " << i << " of kind " << int{object->GetKind()};
    EXPECT_GE(ink.Top, bounds.Top - 1) << "object " << i << " of kind " << int{object->GetKind()};
    EXPECT_LE(ink.Right, bounds.Right + 1) << "object " << i << " of kind " << int{object->GetKind()};
    EXPECT_LE(ink.Bottom, bounds.Bottom + 1) << "object " << i << " of kind " << int{object->GetKind()};
  }
}

TEST(ShapeSheet, TheWholeSheetIsWrittenAsAPicture) {
  RegisterShapeTestKinds();
  const auto sheet = MakeShapeSheet();
  TSheetCanvas canvas;
  const TRasterImage& image = canvas.Draw([&](TGraphPort& port) {
    sheet->Paint(port);
    // The bounds of every object in light grey, to see them against the ink.
    port.Pen().SetSolid(0, RGBColor(255, 160, 160));
    port.Brush().SetNone();
    for (const TGraphObject* object : sheet->Objects()) {
      const TRect r = object->GetBoundsRect();
      port.FrameRect(r.Left, r.Top, r.Right, r.Bottom);
    }
  });
  const TempFolder fallback;
  const char* kept = std::getenv("VENTROLO_SHEET_DIR");
  const std::filesystem::path folder = kept ? std::filesystem::path(kept) : fallback.Path();
  EXPECT_TRUE(image.SavePng(folder / "shapes.png"));
}

}  // namespace
}  // namespace ventrolo::test
