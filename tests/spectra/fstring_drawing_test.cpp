#include "spectra/fstring_drawing.h"

#include <gtest/gtest.h>

#include "base/numbers.h"
#include "metrics_port.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

class FStringDrawingTest : public ::testing::Test {
 protected:
  FStringDrawingTest() {
    TFontRequest font;
    font.Height = -16;
    font.Face = "Arial";
    drawer_.CreateFonts(font);
  }

  std::vector<std::string> Drawn(std::string_view text, TFStringOptions options = {}) {
    port_.Texts.clear();
    drawer_.Draw(port_, text, {0, 0, 2000, 1000}, options);
    std::vector<std::string> texts;
    for (const auto& drawn : port_.Texts) texts.push_back(drawn.Text);
    return texts;
  }
  std::int32_t ToPort(double pixels) const { return TrueRound(300 * pixels / ScreenPixelsPerInch()); }

  Sandbox sandbox_;
  TMetricsPort port_;
  TDBFStringDrawProcessor drawer_;
};

TEST_F(FStringDrawingTest, MarkupSplitsThePieces) {
  const struct {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"m^{2}", {"m", "2"}},
      {"$D", {"D"}},
      {"5 $$", {"5 $"}},
      {"ab$", {"ab$"}},
      {"a^b}", {"a^b}"}},
      {"x_{i}y", {"x", "i", "y"}},
      {"*{bold} %{it}", {"bold", " ", "it"}},
      {"|rred", {"red"}},
      {"|xy", {"|xy"}},
      {"^{a$$b}", {"a$b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Drawn(c.text), c.pieces) << c.text;
}

TEST_F(FStringDrawingTest, ScriptsAreRaisedAndLoweredInTheirFonts) {
  Drawn("m^{2}_{3}$a");
  ASSERT_EQ(port_.Texts.size(), 4u);
  // The first line leaves room for a superscript; a superscript rises by a third of the script height and a
  // subscript drops to the base height less two thirds of it (the port records each line box's top).
  const std::int32_t raise = ToPort(drawer_.ScriptHeight / 3.0);
  const auto& m = port_.Texts[0];
  const auto& two = port_.Texts[1];
  EXPECT_EQ(m.At.Y, raise);
  EXPECT_EQ(two.At.X, m.At.X + m.Width);
  EXPECT_EQ(two.At.Y, 0);
  EXPECT_EQ(port_.Texts[2].At.Y, raise + ToPort(drawer_.BaseHeight - drawer_.ScriptHeight * 2.0 / 3.0));
  EXPECT_EQ(port_.Texts[3].Face, "Symbol");
  EXPECT_EQ(m.Face, "Arial");
}

TEST_F(FStringDrawingTest, ColourSwitchesActOnlyWhenAsked) {
  Drawn("a|rb");
  ASSERT_EQ(port_.Texts.size(), 2u);
  EXPECT_EQ(port_.Texts[1].Color, port_.Texts[0].Color);
  Drawn("a|rb", {.ColourSwitches = true});
  EXPECT_EQ(port_.Texts[1].Color, kSwitchRed);
  // The port's font comes back as it was.
  EXPECT_NE(port_.Font().Info().Color, kSwitchRed);
}

TEST_F(FStringDrawingTest, BackgroundFillingCoversOnlyTheTextBetweenItsSwitches) {
  const auto filled = [this](std::string_view text, bool enabled) {
    port_.Shapes.clear();
    drawer_.FillEnabled = enabled;
    Drawn(text, {.ColourSwitches = true});
    std::vector<TRect> boxes;
    for (const auto& shape : port_.Shapes) {
      if (shape.Kind != 'r') continue;
      EXPECT_EQ(shape.Brush.Color, drawer_.BackgroundColor);
      EXPECT_EQ(shape.Pen.Style, kPenNone) << "a fill without an outline";
      boxes.push_back({shape.Points[0].X, shape.Points[0].Y, shape.Points[1].X, shape.Points[1].Y});
    }
    return boxes;
  };
  drawer_.BackgroundColor = 0x00FFFF;
  const std::vector<TRect> boxes = filled("a|+bc|-d", true);
  ASSERT_EQ(boxes.size(), 1u) << "only the piece between the switches";
  ASSERT_EQ(port_.Texts.size(), 3u);
  EXPECT_EQ(boxes[0].Left, port_.Texts[1].At.X);
  EXPECT_EQ(boxes[0].Right - boxes[0].Left, port_.Texts[1].Width);
  EXPECT_TRUE(filled("a|+bc", false).empty()) << "filling switched off for the drawer";
  drawer_.FillEnabled = true;
  port_.Shapes.clear();
  Drawn("a|+bc");
  EXPECT_TRUE(port_.Shapes.empty()) << "without colour switches \"|+\" only ends a piece";
}

TEST_F(FStringDrawingTest, CarriageReturnsWrapOnlyWithWordWrap) {
  EXPECT_EQ(Drawn("ab\rcd"), (std::vector<std::string>{"ab\rcd"}));
  Drawn("ab\rcd", {.WordWrap = true});
  ASSERT_EQ(port_.Texts.size(), 2u);
  EXPECT_EQ(port_.Texts[1].Text, "cd");
  EXPECT_EQ(port_.Texts[1].At.X, 0);
  EXPECT_EQ(port_.Texts[1].At.Y - port_.Texts[0].At.Y, drawer_.LineAdvance(false, 300));
  // Clipped at the bottom, the second line is left out.
  port_.Texts.clear();
  drawer_.Draw(port_, "ab\rcd", {0, 0, 2000, 2 * drawer_.LineAdvance(false, 300)},
               {.WordWrap = true, .ClipBottom = true});
  EXPECT_EQ(port_.Texts.size(), 1u);
  // Without wrap a piece that meets the right edge ends the drawing.
  port_.Texts.clear();
  drawer_.Draw(port_, "abcdefgh^{x}", {0, 0, 40, 1000}, {});
  ASSERT_EQ(port_.Texts.size(), 1u);
  EXPECT_LT(port_.Texts[0].Text.size(), 8u);
}

TEST_F(FStringDrawingTest, MeasureCoversTheLines) {
  TRect frame{0, 0, 2000, 0};
  drawer_.Measure(port_, "ab\rcd", frame, true);
  EXPECT_EQ(frame.Left, 0);
  EXPECT_GT(frame.Right, 0);
  EXPECT_GT(frame.Bottom, drawer_.LineAdvance(false, 300));
  TRect one{0, 0, 2000, 0};
  drawer_.Measure(port_, "ab", one, false);
  EXPECT_LT(one.Bottom, frame.Bottom);
}

TEST_F(FStringDrawingTest, ScriptHeights) {
  TDBFStringDrawProcessor drawer;
  EXPECT_EQ(drawer.ScriptHeightOf(-12), -11);
  EXPECT_EQ(drawer.ScriptHeightOf(12), 8);
  drawer.ScaledScripts = true;
  EXPECT_EQ(drawer.ScriptHeightOf(-12), -8);
  EXPECT_EQ(drawer_.BaseHeight, 16);
  EXPECT_EQ(drawer_.ScriptHeight, 15);
  EXPECT_EQ(drawer_.LineHeight, 16 + 20);
}

TEST_F(FStringDrawingTest, SheetOfACaption) {
  const TempFolder folder;
  EXPECT_TRUE(SaveSheet(folder.Path(), "caption.png", 1500, 260, 300, [this](TGraphPort& port) {
    drawer_.Draw(port, "$d (^{13}C) in CDCl_{3}, |r125 MHz|0, *{J} = 7.2 Hz, %{T}_{1} = 2 s", {20, 20, 1480, 240},
                 {.WordWrap = true, .ColourSwitches = true});
  }));
}

}  // namespace
}  // namespace ventrolo::test
