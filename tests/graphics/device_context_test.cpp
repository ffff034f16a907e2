#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/exceptions.h"
#include "graphics/device_context.h"
#include "graphics/pdf_printer.h"
#include "graphics/raster_context.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

constexpr TColor kWhite = RGBColor(255, 255, 255);
constexpr TColor kBlack = RGBColor(0, 0, 0);

int CountPixels(const TRasterImage& image, TColor color) {
  int count = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) count += image.Pixel(x, y) == color;
  }
  return count;
}

TEST(RasterContext, ThinLineLeavesOutItsLastPixel) {
  TRasterImage image(20, 5);
  auto dc = CreateRasterContext(image);
  dc->SetPen({.Style = TDevicePenStyle::Solid, .Width = 0, .Color = kBlack});
  dc->MoveTo({2, 2});
  dc->LineTo({10, 2});
  EXPECT_EQ(image.Pixel(2, 2), kBlack);
  EXPECT_EQ(image.Pixel(9, 2), kBlack);
  EXPECT_EQ(image.Pixel(10, 2), kWhite);
  EXPECT_EQ(CountPixels(image, kBlack), 8);
  EXPECT_EQ(dc->CurrentPosition(), (TPoint{10, 2}));
}

TEST(RasterContext, RectangleCoversItsRectangleExceptRightAndBottom) {
  TRasterImage image(20, 20);
  auto dc = CreateRasterContext(image);
  dc->SetPen({.Style = TDevicePenStyle::Solid, .Width = 0, .Color = kBlack});
  dc->SetBrush({.Style = TDeviceBrushStyle::Solid, .Color = RGBColor(255, 0, 0)});
  dc->Rectangle({2, 3, 12, 13});
  EXPECT_EQ(image.Pixel(2, 3), kBlack);
  EXPECT_EQ(image.Pixel(11, 12), kBlack);
  EXPECT_EQ(image.Pixel(12, 12), kWhite);
  EXPECT_EQ(image.Pixel(11, 13), kWhite);
  EXPECT_EQ(image.Pixel(5, 5), RGBColor(255, 0, 0));
  EXPECT_EQ(CountPixels(image, kBlack) + CountPixels(image, RGBColor(255, 0, 0)), 100);
}

TEST(RasterContext, InsideFramePenStaysInsideTheRectangle) {
  TRasterImage image(30, 30);
  auto dc = CreateRasterContext(image);
  dc->SetPen({.Style = TDevicePenStyle::InsideFrame, .Width = 4, .Color = kBlack});
  dc->SetBrush({.Style = TDeviceBrushStyle::Null});
  dc->Rectangle({5, 5, 25, 25});
  EXPECT_EQ(image.Pixel(5, 5), kBlack);
  EXPECT_EQ(image.Pixel(24, 24), kBlack);
  EXPECT_EQ(image.Pixel(8, 15), kBlack);
  EXPECT_EQ(image.Pixel(9, 15), kWhite);
  EXPECT_EQ(image.Pixel(4, 15), kWhite);
  EXPECT_EQ(image.Pixel(25, 15), kWhite);
}

TEST(RasterContext, MappingScalesAndClipsInDevicePixels) {
  TRasterImage image(100, 100);
  auto dc = CreateRasterContext(image);
  dc->SetMapping({.WindowOrg = {0, 0}, .WindowExt = {300, 300}, .ViewportOrg = {0, 0}, .ViewportExt = {100, 100}});
  EXPECT_EQ(dc->ToDevice(TPoint{150, 30}), (TPoint{50, 10}));
  EXPECT_EQ(dc->ToLogical(TPoint{50, 10}), (TPoint{150, 30}));
  dc->SetDeviceClip(TRect{10, 10, 20, 20});
  EXPECT_EQ(dc->ClipBox(), (TRect{30, 30, 60, 60}));
  dc->SetBrush({.Style = TDeviceBrushStyle::Solid, .Color = kBlack});
  dc->FillRect({0, 0, 300, 300});
  EXPECT_EQ(CountPixels(image, kBlack), 100);
  dc->SetDeviceClip(std::nullopt);
  EXPECT_EQ(dc->ClipBox(), (TRect{0, 0, 300, 300}));
}

// Drawn twice in XOR mode, every kind of drawing leaves the picture as it was, whatever antialiasing asks.
TEST(RasterContext, XorDrawnTwiceRestoresEveryPixel) {
  for (const bool smooth : {false, true}) {
    TRasterImage image(120, 80);
    image.Fill(RGBColor(40, 90, 200));
    image.SetPixel(30, 30, RGBColor(250, 10, 10));
    const TRasterImage before = image;
    auto dc = CreateRasterContext(image);
    dc->SetAntialiasing(smooth);
    dc->SetMixMode(TMixMode::Xor);
    dc->SetBrush({.Style = TDeviceBrushStyle::Null});
    auto draw = [&] {
      dc->SetPen({.Style = TDevicePenStyle::Solid, .Width = 0, .Color = kWhite});
      const std::array<TPoint, 4> zigzag = {TPoint{5, 5}, {60, 40}, {10, 70}, {110, 3}};
      dc->Polyline(zigzag);
      dc->SetPen({.Style = TDevicePenStyle::InsideFrame, .Width = 5, .Color = RGBColor(0, 255, 0)});
      dc->Rectangle({20, 20, 90, 60});
      dc->Ellipse({25, 25, 100, 75});
      dc->Arc({0, 0, 80, 80}, {80, 40}, {40, 0});
      dc->SetBrush({.Style = TDeviceBrushStyle::Hatched, .Color = kWhite, .Hatch = THatchStyle::DiagCross});
      dc->FillRect({50, 10, 70, 30}, TBlitMode::Invert);
      dc->SetBrush({.Style = TDeviceBrushStyle::Null});
    };
    draw();
    EXPECT_FALSE(image == before);
    draw();
    EXPECT_TRUE(image == before) << (smooth ? "antialiased" : "aliased");
  }
}

TEST(RasterContext, SaveAndRestoreBringBackAttributesMappingAndClip) {
  TRasterImage image(10, 10);
  auto dc = CreateRasterContext(image);
  dc->SetPen({.Style = TDevicePenStyle::Dash, .Width = 0, .Color = kBlack});
  dc->SaveState();
  dc->SetPen({.Style = TDevicePenStyle::Null});
  dc->SetMixMode(TMixMode::Xor);
  dc->SetMapping({.WindowExt = {2, 2}, .ViewportExt = {1, 1}});
  dc->IntersectClip({0, 0, 4, 4});
  dc->RestoreState();
  EXPECT_EQ(dc->Pen().Style, TDevicePenStyle::Dash);
  EXPECT_EQ(dc->MixMode(), TMixMode::Copy);
  EXPECT_TRUE(dc->Mapping().IsIdentity());
  EXPECT_EQ(dc->ClipBox(), (TRect{0, 0, 10, 10}));
}

TEST(RasterContext, PolygonClipLimitsFills) {
  TRasterImage image(40, 40);
  auto dc = CreateRasterContext(image);
  const std::array<TPoint, 3> triangle = {TPoint{0, 0}, {40, 0}, {0, 40}};
  dc->IntersectClipPolygon(triangle);
  dc->SetBrush({.Style = TDeviceBrushStyle::Solid, .Color = kBlack});
  dc->FillRect({0, 0, 40, 40});
  EXPECT_EQ(image.Pixel(5, 5), kBlack);
  EXPECT_EQ(image.Pixel(35, 35), kWhite);
}

TEST(RasterContext, BlitCopiesAndInvertsPixels) {
  TRasterImage source(4, 4);
  source.Fill(RGBColor(255, 0, 0));
  TRasterImage target(10, 10);
  auto dc = CreateRasterContext(target);
  dc->Blit({2, 2, 6, 6}, source, {0, 0});
  EXPECT_EQ(target.Pixel(2, 2), RGBColor(255, 0, 0));
  EXPECT_EQ(target.Pixel(6, 6), kWhite);
  dc->Blit({2, 2, 6, 6}, source, {0, 0}, TBlitMode::Invert);
  EXPECT_EQ(target.Pixel(3, 3), kBlack);
}

TEST(RasterContext, PackedImagesAreDrawnBottomRowFirst) {
  // Two rows of one 8-bit pixel each, rows padded to four bytes: the bottom row comes first.
  const std::array<std::uint8_t, 8> table = {0, 0, 255, 0, 255, 0, 0, 0};  // red, blue
  const std::array<std::uint8_t, 8> pixels = {1, 0, 0, 0, 0, 0, 0, 0};
  TRasterImage image(2, 2);
  auto dc = CreateRasterContext(image);
  dc->DrawPackedImage({0, 0, 1, 2},
                      {.Width = 1, .Height = 2, .BitsPerPixel = 8, .ColorTable = table, .Pixels = pixels});
  EXPECT_EQ(image.Pixel(0, 0), RGBColor(255, 0, 0));
  EXPECT_EQ(image.Pixel(0, 1), RGBColor(0, 0, 255));
  // Data that is shorter than the picture it claims draws nothing.
  TRasterImage untouched(2, 2);
  auto other = CreateRasterContext(untouched);
  other->DrawPackedImage({0, 0, 2, 2},
                         {.Width = 4, .Height = 4, .BitsPerPixel = 8, .ColorTable = table, .Pixels = pixels});
  EXPECT_EQ(CountPixels(untouched, kWhite), 4);
}

TEST(RasterContext, APackedImageShrunkKeepsItsThinLinesWhole) {
  // A white picture with a black line of one pixel across row 44 from the top, and one down column 44:
  // shrunk threefold by picking every third row and column, both would vanish.
  constexpr int kSide = 90, kLine = 44, kShrunk = 30;
  constexpr int kRow = (kSide * 3 + 3) & ~3;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kRow) * kSide, 255);
  for (int i = 0; i < kSide; ++i) {
    const auto clear = [&](int x, int top) {
      const std::size_t at = static_cast<std::size_t>(kSide - 1 - top) * kRow + static_cast<std::size_t>(x) * 3;
      pixels[at] = pixels[at + 1] = pixels[at + 2] = 0;
    };
    clear(i, kLine);
    clear(kLine, i);
  }
  TRasterImage image(kShrunk, kShrunk);
  auto dc = CreateRasterContext(image);
  dc->DrawPackedImage({0, 0, kShrunk, kShrunk},
                      {.Width = kSide, .Height = kSide, .BitsPerPixel = 24, .Pixels = pixels});
  for (int i = 0; i < kShrunk; ++i) {
    bool across = false, down = false;
    for (int j = 0; j < kShrunk; ++j) {
      across = across || image.Pixel(i, j) != kWhite;
      down = down || image.Pixel(j, i) != kWhite;
    }
    EXPECT_TRUE(across && down) << i;
  }
}

TEST(PdfPrinter, WritesPagesAndRefusesAnUnwritablePath) {
  const test::TempFolder folder;
  auto printer = TPdfPrinter::Open(folder / "out.pdf", {.WidthMM = 100, .HeightMM = 50, .PixelsPerInch = 300});
  EXPECT_EQ(printer->Context().Technology(), TDeviceTechnology::Printer);
  EXPECT_EQ(printer->Context().PixelsPerInch(), 300);
  EXPECT_NEAR(printer->Context().DeviceBounds().Right, 1181, 2);
  printer->Context().SetPen({.Style = TDevicePenStyle::Solid, .Width = 3, .Color = kBlack});
  printer->Context().Rectangle({100, 100, 600, 400});
  EXPECT_TRUE(printer->NewPage());
  EXPECT_TRUE(printer->Finish());
  EXPECT_EQ(test::ReadFile(folder / "out.pdf").substr(0, 5), "%PDF-");
  EXPECT_THROW(TPdfPrinter::Open(folder / "missing" / "out.pdf", {}), EFail);
}

}  // namespace
}  // namespace ventrolo
