// A sheet of formatted text: mixed faces and sizes, formulas with subscripts and superscripts, Greek letters
// of the Symbol face, every justification, tab stops, a justified paragraph that wraps, and turned frames,
// drawn through the raster port. Set VENTROLO_SHEET_DIR to keep the picture for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "base/numbers.h"
#include "document/text/rtf/rtf_conversions.h"
#include "document/text/rtf/rtf_reader.h"
#include "document/text/text_painter.h"
#include "graphics/raster_context.h"
#include "graphics/raster_image.h"
#include "ports/port/dc_port.h"
#include "support/sandbox.h"
#include "text_fixture.h"

namespace ventrolo::test {
namespace {

constexpr std::int32_t kSheetWidth = 2400;
constexpr std::int32_t kSheetHeight = 2700;

class TextSheet : public TextFixture {
 protected:
  void Frame(TDCPort& port, const TFormatText& text, float x, float y, float angleDeg = 0) {
    const float t = angleDeg / 180.0f * std::numbers::pi_v<float>;
    const TTextFrame frame{{x, y}, {std::cos(t), -std::sin(t)}, {std::sin(t), std::cos(t)}};
    port.Pen().SetSolid(0, RGBColor(180, 180, 220));
    port.Brush().SetNone();
    const float w = static_cast<float>(text.Width);
    const float h = static_cast<float>(text.TextHeight());
    const TPoint corners[] = {{RoundSingle(x), RoundSingle(y)},
                              {RoundSingle(x + w * frame.XAxis.X), RoundSingle(y + w * frame.XAxis.Y)},
                              {RoundSingle(x + w * frame.XAxis.X + h * frame.YAxis.X),
                               RoundSingle(y + w * frame.XAxis.Y + h * frame.YAxis.Y)},
                              {RoundSingle(x + h * frame.YAxis.X), RoundSingle(y + h * frame.YAxis.Y)},
                              {RoundSingle(x), RoundSingle(y)}};
    port.Polyline(corners);
    DrawFormatText(port, text, frame);
  }

  std::unique_ptr<TFormatText> Mixed() {
    auto text = std::make_unique<TFormatText>(Par(kJustifyLeft), 1100, Font(24, 0, "Arial"));
    text->InsertString("Arial 12 ", nullptr);
    text->InsertString("Times bold 14 ", Font(28, kFontBold, "Times New Roman"));
    text->InsertString("Courier italic ", Font(20, kFontItalic, "Courier New", RGBColor(0, 0, 200)));
    text->InsertString("underlined ", Font(24, kFontUnderline, "Arial"));
    text->InsertString("struck red", Font(24, kFontStrikeOut, "Arial", RGBColor(200, 0, 0)));
    text->InsertParagraphBreak(nullptr, Font(24, 0, "Arial"));
    text->InsertString("Greek from the Symbol face: ", Font(24, 0, "Arial"));
    text->InsertString("a b g d l m p s W", Font(28, 0, "Symbol"));
    return text;
  }

  std::unique_ptr<TFormatText> Justified() {
    auto text = std::make_unique<TFormatText>(Par(kJustifyLeft), 1000, Font(22, 0, "Times New Roman"));
    const char* names[] = {"Left", "Right", "Centre", "Justified on both sides", "Without format"};
    const std::uint8_t kinds[] = {kJustifyLeft, kJustifyRight, kJustifyCentre, kJustifyBoth, kJustifyNone};
    for (int k = 0; k < 5; ++k) {
      TParFormat format = DefaultParRecord();
      format.Justification = kinds[k];
      format.SpaceAfter = 12;
      if (k == 3) format.FirstLineIndent = 60;
      if (k > 0) text->InsertParagraphBreak(Par(format), nullptr);
      text->CurrentParagraph()->SetStyle(Par(format));
      text->InsertString(names[k], nullptr);
      text->InsertString(": the quick brown fox jumps over the lazy dog, and the text wraps at the frame.", nullptr);
    }
    return text;
  }

  std::unique_ptr<TFormatText> Tabs() {
    TParFormat format = DefaultParRecord();
    format.TabStep = 250;
    auto text = std::make_unique<TFormatText>(Par(format), 1100, Font(22, 0, "Arial"));
    text->InsertMultilineText("Compound\tC\tH\tO\r\nEthanol\t2\t6\t1\r\nAcetic acid\t2\t4\t2", nullptr);
    return text;
  }

  std::unique_ptr<TFormatText> Formulas() {
    TStyledText label = RtfToFormatText(TextToRtf("H2O  SO4~  NH4+  Ca2+  2H2O", Font(32, 0, "Arial"), nullptr));
    auto text = std::make_unique<TFormatText>(*label.Text);
    text->SetWidth(1100);
    formulas_ = std::move(label);
    return text;
  }

  TStyledText formulas_;
};

TEST_F(TextSheet, DrawsMixedFontsScriptsGreekAlignmentsTabsAndTurnedFrames) {
  const int dpi = 150;
  TRasterImage image(kSheetWidth * dpi / kResolution, kSheetHeight * dpi / kResolution);
  image.Fill(RGBColor(255, 255, 255));
  auto dc = CreateRasterContext(image, dpi);
  dc->SetMapping({.WindowExt = {kResolution, kResolution}, .ViewportExt = {dpi, dpi}});
  TDCPort port;
  port.BeginDraw(dc.get());
  port.SetResolution(kResolution);
  auto mixed = Mixed();
  auto justified = Justified();
  auto tabs = Tabs();
  auto formulas = Formulas();
  Frame(port, *mixed, 100, 100);
  Frame(port, *formulas, 100, 500);
  Frame(port, *tabs, 100, 800);
  Frame(port, *justified, 100, 1200);
  Frame(port, *mixed, 1500, 1300, 30);
  Frame(port, *tabs, 2200, 2600, 90);
  port.EndDraw();

  const test::TempFolder folder;
  const char* kept = std::getenv("VENTROLO_SHEET_DIR");
  EXPECT_TRUE(image.SavePng((kept ? std::filesystem::path(kept) : folder.Path()) / "text-sheet.png"));
  // Ink in the band of every frame.
  for (const int y : {130, 530, 830, 1230, 1500}) {
    bool inked = false;
    for (int row = y; row < y + 60 && !inked; ++row) {
      for (int x = 0; x < image.Width() && !inked; ++x) {
        const TColor pixel = image.Pixel(x, row * dpi / kResolution);
        inked = RedOf(pixel) < 100 && GreenOf(pixel) < 100 && BlueOf(pixel) < 100;
      }
    }
    EXPECT_TRUE(inked) << "y " << y;
  }
}

}  // namespace
}  // namespace ventrolo::test
