#include <gtest/gtest.h>

#include "ports/port/dc_port.h"
#include "ports/port/graph_port.h"
#include "ports/port/gui_fonts.h"

namespace ventrolo {
namespace {

TEST(PortObjects, SettersMarkAChangeOnlyWhenAValueChanges) {
  TGraphPort port;
  TPortPen& pen = port.Pen();
  pen.SetChanged(false);
  pen.SetSolid(pen.Info().Width, pen.Info().Color);
  EXPECT_FALSE(pen.Changed());
  pen.SetWidth(3);
  EXPECT_TRUE(pen.Changed());
  pen.SetChanged(false);
  pen.SetDefault();
  EXPECT_TRUE(pen.Changed());

  TPortBrush& brush = port.Brush();
  brush.SetNone();
  brush.SetChanged(false);
  brush.SetColor(RGBColor(1, 2, 3));
  EXPECT_TRUE(brush.Changed());
  brush.SetChanged(false);
  // Fields the kind does not use do not count.
  brush.SetInfo({kBrushNone, RGBColor(9, 9, 9), 4});
  EXPECT_FALSE(brush.Changed());
}

TEST(PortObjects, DevicePensAndBrushes) {
  TGraphPort port;
  port.Pen().SetAll(kPenDash, 3, 0);
  EXPECT_EQ(port.Pen().DevicePen().Style, TDevicePenStyle::InsideFrame);
  port.Pen().SetWidth(0);
  EXPECT_EQ(port.Pen().DevicePen().Style, TDevicePenStyle::Dash);
  port.Pen().SetAll(kPenNone, 4, 0);
  EXPECT_EQ(port.Pen().DevicePen().Style, TDevicePenStyle::Null);

  port.Brush().SetHatch(kHatchPattern, 0);
  EXPECT_EQ(port.Brush().DeviceBrush().Style, TDeviceBrushStyle::Pattern);
  EXPECT_EQ(port.Brush().DeviceBrush().Pattern, HalftoneBrushPattern());
  port.Brush().SetHatch(0, 0);
  EXPECT_EQ(port.Brush().DeviceBrush().Hatch, THatchStyle::BDiagonal);
  port.Brush().SetKind3(2, RGBColor(10, 20, 30), 50);
  EXPECT_EQ(port.Brush().DeviceBrush().Style, TDeviceBrushStyle::Solid);
}

TEST(GraphPort, TheAbstractPortDrawsNothingAndMeasuresAt300) {
  TGraphPort port;
  EXPECT_EQ(port.Resolution(), 300);
  EXPECT_EQ(port.SetRop(kRopXor), 0);
  EXPECT_FALSE(port.DirectColors());
  EXPECT_FALSE(port.IsDevicePort());
  EXPECT_FLOAT_EQ(port.UnitsToMM(300), 25.4f);
  EXPECT_FLOAT_EQ(port.PointsToUnits(72), 300);
  EXPECT_FLOAT_EQ(port.MMToUnits(25.4f), 300);
  EXPECT_FLOAT_EQ(port.UnitsToPoints(150), 36);
}

TEST(PortFont, PixelHeightsFollowTheResolution) {
  struct TCase {
    std::int32_t resolution, size;
    std::uint16_t style;
    std::int32_t height;
  };
  for (const TCase& c :
       {TCase{300, 20, 0, 42}, TCase{300, 20, kFontSuperscript, 27}, TCase{300, 20, kFontSubscript, 27},
        TCase{96, 20, 0, 13}, TCase{96, 20, kFontSuperscript, 8}, TCase{300, 0, 0, 1}}) {
    TPrnPort port(c.resolution);
    port.Font().Define("Arial", c.size, c.style, 0);
    EXPECT_EQ(port.Font().PixelHeight(), c.height) << c.resolution << " " << c.size << " " << c.style;
    EXPECT_EQ(port.Font().GetLogFont().Height, -c.height);
  }
}

TEST(PortFont, ScriptFontsShareAFaceAndSitRaisedOrLowered) {
  TPrnPort port(300);
  TPortFont& font = port.Font();
  font.Define("Arial", 20, 0, 0);
  const std::int32_t full_ascent = font.Ascent();
  font.AddStyle(kFontSubscript);
  font.AddStyle(kFontSuperscript);
  EXPECT_EQ(font.Info().Style & kFontScriptMixed, kFontSuperscript);
  EXPECT_EQ(font.Height(), 2 * font.RealHeight());
  EXPECT_GT(font.Ascent(), full_ascent);  // raised above the top of full-size text
  font.SetChanged(false);
  TGrFontInfo subscript = font.Info();
  subscript.Style = kFontSubscript;
  subscript.Color = RGBColor(255, 0, 0);
  font.SetInfo(subscript);
  EXPECT_FALSE(font.Changed());
  EXPECT_LT(font.Ascent(), full_ascent);
  EXPECT_GT(font.Descent(), font.Metrics().Descent);

  font.Define("Arial", 20, kFontBold, 0);
  font.SetChanged(false);
  font.AddStyle(kFontBold);
  EXPECT_FALSE(font.Changed());
}

TEST(PortFont, DialogFontsAreScreenPixels) {
  SetScreenPixelsPerInch(96);
  TPrnPort port(600);
  port.Font().SetLogFont({.Height = -16, .Weight = 700, .Underline = true, .Face = "Times New Roman"});
  EXPECT_EQ(port.Font().Info().Size, 24);
  EXPECT_EQ(port.Font().Info().Style, kFontBold | kFontUnderline);
  // Underline travels to the device whatever the view preferences say.
  EXPECT_TRUE(port.Font().GetLogFont().Underline);
  EXPECT_EQ(port.Font().CharWidthW(), port.Font().GetCharWidths()[87]);
}

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

TEST(GuiFonts, SharedFontsAndTheirSetters) {
  CreateGuiFonts();
  ASSERT_TRUE(GuiFont());
  EXPECT_EQ(GuiFont()->FamilyName(), "Liberation Sans");
  EXPECT_FALSE(GuiFont()->Request().TrueTypeOnly);
  EXPECT_TRUE(ArialFont()->Request().TrueTypeOnly);
  EXPECT_GT(GuiFontHeight(), 0);
  FreeGuiFonts();
  EXPECT_FALSE(GuiFont());

  TPrnPort port(96);
  UseArialFont(port);
  EXPECT_EQ(port.Font().Info().Name, "Arial");
  EXPECT_EQ(port.Font().Info().Size, kGuiFontSize);
  EXPECT_TRUE(UseSystemGuiFont(port));
  EXPECT_GT(port.Font().Info().Size, 0);
}

}  // namespace
}  // namespace ventrolo
