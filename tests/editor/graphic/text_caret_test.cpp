// The caret of a text edited in place, in upright and turned texts: a click on a character puts the caret
// before or after it, and the caret and the selection lie on the characters as they are drawn.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/polygons.h"
#include "document/pages/picture.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "document/text/macro_editor.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/text_mode.h"
#include "graphic_fixture.h"
#include "ports/port/graph_port.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {

namespace {

constexpr double kTenthsPerDegree = 10.0;
constexpr std::uint16_t kVkHomeKey = 36;

/// Where each character was written: its cell's top-left corner, advance and the two directions of the
/// turned font, taken from the text calls alone.
struct TGlyph {
  TRPoint TopLeft;
  double Advance = 0;
  TRPoint Along;
  TRPoint Down;
};

class TGlyphPort : public TGraphPort {
 public:
  void GetClipRect(TRect& rect) const override { rect = {-100000, -100000, 100000, 100000}; }
  void TextOutDx(std::int32_t x, std::int32_t y, std::string_view text,
                 std::span<const std::int32_t> advances) override {
    const double angle = Font().Escapement() / kTenthsPerDegree * std::numbers::pi / 180.0;
    const TRPoint along{static_cast<float>(std::cos(angle)), static_cast<float>(-std::sin(angle))};
    const TRPoint down{static_cast<float>(std::sin(angle)), static_cast<float>(std::cos(angle))};
    double offset = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const double advance = i < advances.size() ? advances[i] : 0;
      Glyphs.push_back(
          {{static_cast<float>(x + along.X * offset), static_cast<float>(y + along.Y * offset)}, advance, along, down});
      offset += advance;
    }
  }
  std::vector<TGlyph> Glyphs;
};

TRPoint At(const TGlyph& glyph, double alongFraction, double down) {
  return {static_cast<float>(glyph.TopLeft.X + glyph.Along.X * glyph.Advance * alongFraction + glyph.Down.X * down),
          static_cast<float>(glyph.TopLeft.Y + glyph.Along.Y * glyph.Advance * alongFraction + glyph.Down.Y * down)};
}

/// The feedback drawn over the page: each caret line and each selection band, in the order drawn.
class TFeedbackPort : public TGraphPort {
 public:
  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    lines.push_back({{x1, y1}, {x2, y2}});
    bands.clear();
  }
  void Polygon(std::span<const TPoint> points) override { bands.emplace_back(points.begin(), points.end()); }
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override {
    bands.push_back({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
  }
  std::vector<std::pair<TPoint, TPoint>> lines;
  /// The bands drawn after the last line: those of the caret now shown.
  std::vector<std::vector<TPoint>> bands;
};

TPoint Rounded(TRPoint p) {
  return {static_cast<std::int32_t>(std::lround(p.X)), static_cast<std::int32_t>(std::lround(p.Y))};
}

class TextCaretTest : public GraphicPage, public ::testing::WithParamInterface<std::int32_t> {
 protected:
  /// "ABCDEF" turned by the parameter in tenths of a degree, with the text tool chosen; answers its glyphs.
  std::vector<TGlyph> TurnedText() {
    TypeNewText({600, 600}, "ABCDEF");
    Choose(kModeSelect);
    text = dynamic_cast<TDrawText*>(Page().GetObject(0));
    EXPECT_NE(text, nullptr);
    if (text == nullptr) return {};
    text->SetFrameInfo({.ScaleText = kFrameInfoKeep, .Angle = GetParam()});
    text->Update();
    TGlyphPort port;
    text->Paint(port);
    lineHeight = text->Text->FirstItem()->FirstItem()->GetHeight();
    Choose(kModeText);
    base.SetFeedbackPort(&feedback);
    return port.Glyphs;
  }
  TTextMode& Mode() const { return *dynamic_cast<TTextMode*>(handler->Mode()); }
  std::int32_t Caret() const { return Mode().Editor()->CaretIndex(); }

  void TearDown() override { base.SetFeedbackPort(nullptr); }

  TDrawText* text = nullptr;
  std::int32_t lineHeight = 0;
  TFeedbackPort feedback;
};

TEST_P(TextCaretTest, AClickOnACharacterPutsTheCaretBeforeOrAfterIt) {
  const std::vector<TGlyph> glyphs = TurnedText();
  ASSERT_EQ(glyphs.size(), 6u);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    Click(Rounded(At(glyphs[i], 0.2, lineHeight / 2.0)));
    EXPECT_EQ(Caret(), static_cast<std::int32_t>(i)) << "left part of character " << i;
    Click(Rounded(At(glyphs[i], 0.8, lineHeight / 2.0)));
    EXPECT_EQ(Caret(), static_cast<std::int32_t>(i + 1)) << "right part of character " << i;
  }
}

TEST_P(TextCaretTest, TheCaretCrossesTheBaselineAtTheCharacterBoundary) {
  const std::vector<TGlyph> glyphs = TurnedText();
  ASSERT_EQ(glyphs.size(), 6u);
  Click(Rounded(At(glyphs[2], 0.1, lineHeight / 2.0)));
  ASSERT_EQ(Caret(), 2);
  ASSERT_FALSE(feedback.lines.empty());
  const auto [top, bottom] = feedback.lines.back();
  // The caret drawn last, from the top of the line to its bottom, square to the baseline, at the left edge of the C.
  const TRPoint expectedTop = At(glyphs[2], 0, 0);
  const TRPoint expectedBottom = At(glyphs[2], 0, lineHeight);
  EXPECT_NEAR(top.X, expectedTop.X, 2.0);
  EXPECT_NEAR(top.Y, expectedTop.Y, 2.0);
  EXPECT_NEAR(bottom.X, expectedBottom.X, 2.0);
  EXPECT_NEAR(bottom.Y, expectedBottom.Y, 2.0);
}

TEST_P(TextCaretTest, TheSelectionCoversTheSelectedCharactersOnly) {
  const std::vector<TGlyph> glyphs = TurnedText();
  ASSERT_EQ(glyphs.size(), 6u);
  Click(Rounded(At(glyphs[1], 0.1, lineHeight / 2.0)));
  Click(Rounded(At(glyphs[3], 0.9, lineHeight / 2.0)), kWithShift);
  ASSERT_EQ(Mode().Editor()->Anchor(), 1);
  ASSERT_EQ(Caret(), 4);
  ASSERT_EQ(feedback.bands.size(), 1u) << "one band over the one text line";
  std::vector<TRPoint> corners;
  for (const TPoint& corner : feedback.bands[0])
    corners.push_back({static_cast<float>(corner.X), static_cast<float>(corner.Y)});
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const bool selected = i >= 1 && i <= 3;
    EXPECT_EQ(PtInPolygon(At(glyphs[i], 0.5, lineHeight / 2.0), corners), selected) << "character " << i;
  }
}

TEST_F(GraphicPage, ANewTextStartsWhereTheUserClicked) {
  // The click point is the top-left of the first line, so a condition typed just above an arrow stays above it.
  TFeedbackPort feedback;
  base.SetFeedbackPort(&feedback);
  constexpr TPoint kClick{600, 600};
  TypeNewText(kClick, "A");
  Key(kVkHomeKey);
  base.SetFeedbackPort(nullptr);
  ASSERT_FALSE(feedback.lines.empty());
  const auto [top, bottom] = feedback.lines.back();
  EXPECT_NEAR(top.X, kClick.X, 1);
  EXPECT_NEAR(top.Y, kClick.Y, 1);
  EXPECT_GT(bottom.Y, top.Y);
}

INSTANTIATE_TEST_SUITE_P(Turns, TextCaretTest, ::testing::Values(0, 300, 900),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                           return "Turned" + std::to_string(info.param / 10);
                         });

}  // namespace

}  // namespace ventrolo::test
