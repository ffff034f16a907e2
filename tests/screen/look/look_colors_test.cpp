#include <gtest/gtest.h>

#include "graphics/raster_context.h"
#include "screen/look/gradients.h"
#include "screen/look/image_lists.h"
#include "screen/look/look_colors.h"

namespace ventrolo {
namespace {

TEST(LookColors, HueLightnessAndSaturationBothWays) {
  double h = 0, s = 0, l = 0;
  ColorToHLS(RGBColor(255, 0, 0), h, s, l);
  EXPECT_DOUBLE_EQ(h, 0);
  EXPECT_DOUBLE_EQ(s, 1);
  EXPECT_DOUBLE_EQ(l, 0.5);
  ColorToHLS(RGBColor(0, 0, 255), h, s, l);
  EXPECT_DOUBLE_EQ(h, 2.0 / 3.0);
  ColorToHLS(RGBColor(77, 77, 77), h, s, l);
  EXPECT_DOUBLE_EQ(h, 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(s, 0);
  EXPECT_EQ(HLSToColor(0, 1, 0.5), RGBColor(255, 0, 0));
  EXPECT_EQ(HLSToColor(0.3, 0, 0.5), RGBColor(128, 128, 128));
  EXPECT_EQ(HueToRGB(0.2, 0.8, 1.0), 51);
}

TEST(LookColors, DerivedColoursAndNumbers) {
  EXPECT_EQ(DarkerColor(RGBColor(100, 50, 200)), RGBColor(36, 0, 136));
  EXPECT_EQ(LightGrayOfColor(RGBColor(255, 255, 255), 0), RGBColor(255, 255, 255));
  EXPECT_EQ(LightGrayOfColor(RGBColor(0, 0, 0), 100), RGBColor(100, 100, 100));
  EXPECT_EQ(LightGrayOfColor(RGBColor(2, 0, 0), 0), RGBColor(0, 0, 0));
  TDeviceBrush brush;
  EXPECT_FALSE(ButtonHighlightBrush(false, true, true, brush));
  EXPECT_EQ(brush.Color, ResolveColor(SystemColorRef(TSystemColor::ButtonFace)));
  float value = 0;
  EXPECT_TRUE(StrToFloatOk("  2.5 ", value));
  EXPECT_EQ(value, 2.5f);
  EXPECT_FALSE(StrToFloatOk("2,5", value));
  EXPECT_EQ(value, 2.0f);
}

TEST(LookColors, PensAndBrushesAreMadeOncePerColour) {
  const std::size_t pens = CachedPenCount();
  const TDevicePen& first = ColorPen(RGBColor(1, 2, 3));
  const TDevicePen& again = ColorPen(RGBColor(1, 2, 3));
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(CachedPenCount(), pens + 1);
  EXPECT_EQ(ColorBrush(RGBColor(9, 8, 7)).Color, RGBColor(9, 8, 7));
}

TGradientRecord Linear(std::uint16_t steps, TColor from, TColor to, std::uint8_t direction = kGradientHorizontal) {
  TGradientRecord record;
  record.Steps = steps;
  record.Parts = 1;
  record.Half[0] = {direction, kGradientLinear, from, to};
  record.Half[1] = record.Half[0];
  return record;
}

TEST(Gradients, BandsFollowStepsExtentAndClip) {
  const auto many = CreateGradientPainter(Linear(128, 0, 0), {0, 0, 50, 10});
  ASSERT_TRUE(many);
  EXPECT_EQ(many->Steps(), 50);
  TRect band;
  many->BandRect(7, band);
  EXPECT_EQ(band, (TRect{7, 0, 8, 10}));

  const auto four = CreateGradientPainter(Linear(4, RGBColor(0, 0, 0), RGBColor(255, 255, 255)), {0, 0, 100, 10});
  const std::uint8_t grays[] = {0, 64, 128, 191};
  for (std::uint16_t i = 0; i < 4; ++i) EXPECT_EQ(four->ColorAt(i), RGBColor(grays[i], grays[i], grays[i]));

  TGradientRecord exp = Linear(3, 0, RGBColor(90, 90, 90));
  exp.Half[0].Kind = kGradientExponential;
  EXPECT_EQ(CreateGradientPainter(exp, {0, 0, 100, 10})->Steps(), 5);

  TGradientRecord two = Linear(255, 0, 0);
  two.Parts = 2;
  const auto halves = CreateGradientPainter(two, {0, 0, 400, 10});
  EXPECT_EQ(halves->Steps(), 254);

  many->SetClip({60, 0, 90, 10});
  EXPECT_EQ(many->Steps(), 0);
  two.Parts = 3;
  EXPECT_FALSE(CreateGradientPainter(two, {0, 0, 10, 10}));
}

TEST(Gradients, TheBrushCacheDropsTheLeastUsedColour) {
  TGRBrushCache cache;
  for (TColor color = 1; color <= 21; ++color) {
    cache.GetBrush(color);
    if (color != 5) cache.GetBrush(color);
  }
  EXPECT_EQ(cache.BrushesMade(), 21u);
  cache.GetBrush(22);
  EXPECT_FALSE(cache.Holds(5));
  EXPECT_TRUE(cache.Holds(22));
  EXPECT_EQ(cache.Count(), 21u);
  cache.GetBrush(22);
  EXPECT_EQ(cache.BrushesMade(), 22u);
}

TEST(Gradients, AFillStaysInsideItsClipAndTheDevicesClip) {
  TRasterImage image(60, 20);
  const auto dc = CreateRasterContext(image);
  dc->SetDeviceClip(TRect{0, 0, 40, 20});
  TGRBrushCache cache;
  for (const std::uint8_t kind : {kGradientLinear, kGradientExponential}) {
    image.Fill(RGBColor(255, 255, 255));
    TGradientRecord record = Linear(60, RGBColor(0, 0, 0), RGBColor(0, 0, 200));
    record.Half[0].Kind = kind;
    CreateGradientFiller(record, cache)->Paint(*dc, {0, 0, 60, 20}, {10, 0, 60, 20});
    EXPECT_EQ(image.Pixel(5, 5), RGBColor(255, 255, 255)) << int(kind);
    EXPECT_EQ(image.Pixel(45, 5), RGBColor(255, 255, 255)) << int(kind);
    EXPECT_NE(image.Pixel(20, 5), RGBColor(255, 255, 255)) << int(kind);
  }
}

TEST(ImageLists, FreeRangesMergeAndSplit) {
  TEmptyRanges ranges;
  ranges.AddRange(0, 1);
  ranges.AddRange(2, 1);
  ranges.AddRange(1, 1);
  EXPECT_EQ(ranges.Ranges(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 3}}));
  TEmptyRanges other;
  other.AddRange(5, 1);
  other.AddRange(8, 3);
  EXPECT_EQ(other.TakeSlots(2), 8);
  EXPECT_EQ(other.Ranges(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{5, 1}, {10, 1}}));
  EXPECT_EQ(other.TakeSlots(4), -1);
}

TEST(ImageLists, ListsFillUpToTwentyAndGoWithTheirLastItem) {
  TQORImageListContainer lists;
  std::vector<TQORImageListItem*> items;
  for (int i = 0; i < 21; ++i) {
    TRasterImage glyph(16, 16);
    items.push_back(lists.AddImage(TGlyph::FromImage(glyph), std::nullopt, RGBColor(255, 255, 255)));
  }
  EXPECT_EQ(lists.ListCount(), 2u);
  lists.RemoveItem(items.back());
  EXPECT_EQ(lists.ListCount(), 1u);
  EXPECT_FALSE(lists.AddImage(std::nullopt, std::nullopt, 0));
}

TEST(ImageLists, GlyphsDrawCentredAndCrispAtTheDevicesScale) {
  TQORImageListItem* check = CheckMarkGlyph();
  ASSERT_TRUE(check);
  TRasterImage image(42, 42);
  const auto dc = CreateRasterContext(image);
  TMapping doubled;
  doubled.ViewportExt = {2, 2};
  dc->SetMapping(doubled);
  check->DrawAt(*dc, {0, 0, 21, 21}, false, true, false);
  // Drawn at 32 pixels from the SVG: the dark stroke reaches pixels that a 16-pixel copy could not.
  int dark = 0;
  for (int y = 0; y < 42; ++y) {
    for (int x = 0; x < 42; ++x) dark += GreenOf(image.Pixel(x, y)) < 128 ? 1 : 0;
  }
  EXPECT_GT(dark, 40);
  EXPECT_EQ(image.Pixel(2, 2), RGBColor(255, 255, 255));
}

}  // namespace
}  // namespace ventrolo
