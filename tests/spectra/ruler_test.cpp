#include "spectra/ruler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "base/mem_stream.h"
#include "base/numbers.h"
#include "document/styles/font_style.h"
#include "metrics_port.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

const TGrFontInfo kRulerFont{.Size = 20, .Style = 0, .Color = 0, .Name = "Arial"};

/// The owner's layout step: the area given, the plot area that the rulers leave.
TRRect LayOut(TSpRuller& ruler, TRRect area, const TFontStyle& font) {
  ruler.AdjustPlotRect(area, &font);
  ruler.SetPlotRect(area);
  return area;
}

TEST(RulerSteps, RoundUpToTheLadder) {
  const struct {
    double value, step;
  } cases[] = {{0.03, 0.05}, {0.012, 0.05}, {6, 8}, {1000, 2000}, {999, 1000},     {0, 0.00000001}, {-5, 1e-8},
               {0.5, 0.5},   {0.51, 0.8},   {1, 1}, {2500, 3000}, {0.0009, 0.001}, {800.5, 1000}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundUpToNiceStep(c.value), c.step) << c.value;
}

TEST(RulerSteps, DecimalsFollowTheLabelStep) {
  // 0 .. 2 over 60 pixels at a spacing of 20: 3 numbers wanted, 0.1 per tick, 20 ticks, numbers every 0.5.
  const TRulerStep step = ComputeRulerStep(0, 60, 2, 0, 20);
  EXPECT_DOUBLE_EQ(step.Step, 0.1);
  EXPECT_EQ(step.Decimals, 1);
  EXPECT_DOUBLE_EQ(step.PixelsPerUnit, 30.0);
  // 0 .. 10 over 1200 pixels at a spacing of 150: 0.2 per tick, numbers every 2 without decimals.
  EXPECT_EQ(ComputeRulerStep(0, 1200, 10, 0, 150).Decimals, 0);
  EXPECT_EQ(RulerNumberText(0.5, 1), "0.5");
  EXPECT_EQ(RulerNumberText(1, 1), "1.0");
  EXPECT_EQ(RulerNumberText(0, 3), "0");
  // Equal ends and a font without width still give a step.
  const TRulerStep equal = ComputeRulerStep(0, 100, 5, 5, 0);
  EXPECT_DOUBLE_EQ(equal.PixelsPerUnit, 1.0);
  EXPECT_DOUBLE_EQ(equal.Step, 1e-8);
}

class RulerTest : public ::testing::Test {
 protected:
  Sandbox sandbox_;
  TFontStyle font_{kRulerFont, 300};
};

TEST_F(RulerTest, RangeSettersRepairEmptyRanges) {
  TSpRuller ruler(kRulerHorizontal | kRulerVertical);
  ruler.SetYRange(5, 5);
  EXPECT_EQ(ruler.YFrom, 0);
  EXPECT_EQ(ruler.YTo, 1);
  ruler.SetXRange(5, 5);
  EXPECT_EQ(ruler.XFrom, 5);
  EXPECT_EQ(ruler.XTo, 5);
  ruler.SetXRange(2, 1);
  EXPECT_EQ(ruler.XTo, 1);
  ruler.SetXRange(0, std::numeric_limits<float>::infinity());
  EXPECT_EQ(ruler.XTo, 1);
  ruler.SetYRange(-12345.6f, 100);
  EXPECT_EQ(ruler.YLabelChars, 7);
  ruler.SetYRange(0, 1);
  EXPECT_EQ(ruler.YLabelChars, 5);
}

TEST_F(RulerTest, ExponentModesScaleTheWorkingRange) {
  const struct {
    float from, to;
    std::uint8_t mode;
    float workTo;
    const char* label;
  } cases[] = {
      {0, 0.005f, kExpAutomatic, 5, "[x 10^-3]"},
      {0, 2000000, kExpAutomatic, 2, "[x 10^6]"},
      {0, 500, kExpAutomatic, 500, ""},
      {0, 500, kExpAlways, 5, "[x 10^2]"},
      {0, 5, kExpAlways, 5, "[x 10^0]"},
      {0, 0.005f, kExpNever, 0.005f, ""},
      // Both ends 0: nothing to scale, and the loop must not run for ever.
      {0, 0, kExpAutomatic, 0, ""},
      {0, 0, kExpAlways, 0, "[x 10^0]"},
  };
  for (const auto& c : cases) {
    TSpRuller ruler(kRulerHorizontal | kRulerVertical);
    ruler.XFrom = c.from;
    ruler.XTo = c.to;
    ruler.YFrom = c.from;
    ruler.YTo = c.to;
    ruler.XExpMode = ruler.YExpMode = c.mode;
    ruler.ComputeScales(font_);
    EXPECT_NEAR(ruler.XWorkTo, c.workTo, 1e-5) << c.to << " mode " << int(c.mode);
    EXPECT_EQ(ruler.XExpLabel, c.label) << c.to << " mode " << int(c.mode);
    EXPECT_EQ(ruler.YExpLabel, c.label);
    EXPECT_FALSE(ruler.Dirty);
  }
}

TEST_F(RulerTest, AnInfiniteStoredEndIsShownAsZeroToOne) {
  TSpRuller ruler(kRulerHorizontal | kRulerVertical);
  ruler.XTo = std::numeric_limits<float>::infinity();
  ruler.YFrom = -std::numeric_limits<float>::infinity();
  ruler.XExpMode = ruler.YExpMode = kExpAutomatic;
  ruler.ComputeScales(font_);
  EXPECT_EQ(ruler.XWorkFrom, 0);
  EXPECT_EQ(ruler.XWorkTo, 1);
  EXPECT_EQ(ruler.YWorkTo, 1);
  TMetricsPort port;
  port.Font().SetInfo(kRulerFont);
  LayOut(ruler, {0, 0, 1200, 600}, font_);
  ruler.Layout(port);
  EXPECT_FALSE(port.Texts.empty());
}

TEST_F(RulerTest, StoredFormRoundTripsAndReadsVersionZero) {
  TSpRuller ruler(kRulerHorizontal | kRulerXLeftwards | kRulerRaised | 0x0080);
  ruler.SetXRange(-1.5f, 12);
  ruler.SetYRange(0, 250000);
  ruler.SetXTitle("ppm");
  ruler.HideYTitle = true;
  ruler.ExtendGrid = true;
  ruler.XExpMode = kExpAlways;
  TMemStream stream;
  ruler.Store(stream, true);
  stream.SeekTo(0);
  const auto read = TSpRuller::Load(stream, true);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(read->Flags, kRulerHorizontal | kRulerXLeftwards | 0x0080);
  EXPECT_EQ(read->XFrom, -1.5f);
  EXPECT_EQ(read->YTo, 250000.0f);
  EXPECT_EQ(read->YLabelChars, 8);
  EXPECT_EQ(read->XTitle(), "ppm");
  EXPECT_FALSE(read->YTitle().has_value());
  EXPECT_TRUE(read->HideYTitle);
  EXPECT_TRUE(read->ExtendGrid);
  EXPECT_EQ(read->XExpMode, kExpAlways);
  EXPECT_EQ(read->YExpMode, kExpNever);
  EXPECT_TRUE(read->XExpLabel.empty());

  // Version 0 has no label width; an unknown mode byte keeps the default; the options block is left whole.
  TMemStream old;
  old.WriteByte(0);
  old.WriteWord(kRulerVertical);
  for (float value : {0.0f, 1.0f, 0.0f, 1.0f}) old.WriteSingle(value);
  old.WriteStr("");
  old.WriteStr("Intensity");
  const std::uint8_t options = 0;
  old.BeginWriteValueBlock(&options, 1);
  old.WriteByte(7);
  old.WriteByte(kExpAutomatic);
  old.WriteLong(12345);
  old.EndWriteValueBlock();
  old.WriteByte(0xAB);
  old.SeekTo(0);
  const auto older = TSpRuller::Load(old, true);
  EXPECT_EQ(older->YLabelChars, 5);
  EXPECT_EQ(older->XExpMode, kExpNever);
  EXPECT_EQ(older->YExpMode, kExpAutomatic);
  EXPECT_EQ(older->YTitle(), "Intensity");
  EXPECT_EQ(old.ReadByte(), 0xAB);
}

TEST_F(RulerTest, RoomOfTheRulers) {
  TSpRuller ruler(kRulerHorizontal | kRulerVertical);
  const std::int32_t h = font_.GetHeight();
  ruler.AreaRect = {0, 0, 2000, 1000};
  EXPECT_EQ(ruler.HorzRulerHeight(&font_), h + h / 2 + 1);
  ruler.SetXTitle("Hz");
  EXPECT_EQ(ruler.HorzRulerHeight(&font_), h + h / 2 + 1 + h + 1);
  EXPECT_EQ(ruler.HorzRulerHeight(nullptr), 0);
  // A ruler that would take more than half of the area is not shown.
  ruler.AreaRect = {0, 0, 2000, 2.0f * h};
  EXPECT_EQ(ruler.HorzRulerHeight(&font_), 0);
  ruler.AreaRect = {0, 0, 2000, 1000};
  ruler.ComputeScales(font_);
  EXPECT_EQ(ruler.VertRulerWidth(&font_), h / 2 + ruler.YLabelWidth + 5);
  ruler.FixedWidth = 77;
  EXPECT_EQ(ruler.VertRulerWidth(&font_), 77);
  EXPECT_EQ(ruler.LastWidth, 77);
}

/// The numbers of the X axis that Layout draws, from left to right.
std::vector<TMetricsPort::TText> XNumbers(const TMetricsPort& port, std::int32_t below) {
  std::vector<TMetricsPort::TText> numbers;
  for (const auto& text : port.Texts) {
    if (text.At.Y >= below && text.Escapement == 0) numbers.push_back(text);
  }
  std::sort(numbers.begin(), numbers.end(), [](const auto& a, const auto& b) { return a.At.X < b.At.X; });
  return numbers;
}

TEST_F(RulerTest, LeftwardsAxisPutsTheHighValueLeftAndNumbersApart) {
  for (const std::int32_t resolution : {96, 300}) {
    const std::int32_t scale = resolution;
    TMetricsPort port(resolution);
    TGrFontInfo font = kRulerFont;
    port.Font().SetInfo(font);
    TSpRuller ruler(kRulerHorizontal | kRulerXLeftwards);
    ruler.SetXRange(0, 10);
    const TRRect area = LayOut(ruler, {0, 0, 4.0f * scale, 1.5f * scale}, TFontStyle(font, resolution));
    ruler.Layout(port);
    // The tick of 10 stands on the plot's left edge; its number would stick out of the plot there and is
    // passed over, so the highest number drawn is the next one down.
    TSpRuller::TTickPlan x, y;
    ruler.PlanTicks(port, x, y);
    ASSERT_FALSE(x.Ticks.empty());
    EXPECT_EQ(x.Ticks.front().Value, 10);
    EXPECT_EQ(x.Ticks.front().Position, RoundSingle(area.Left));
    const auto numbers = XNumbers(port, RoundSingle(area.Bottom));
    ASSERT_GE(numbers.size(), 3u) << resolution;
    EXPECT_EQ(numbers.back().Text, "0");
    for (std::size_t i = 1; i < numbers.size(); ++i) {
      EXPECT_GT(std::stod(numbers[i - 1].Text), std::stod(numbers[i].Text));
      EXPECT_LT(numbers[i - 1].At.X + numbers[i - 1].Width, numbers[i].At.X)
          << numbers[i - 1].Text << " meets " << numbers[i].Text << " at " << resolution << " dpi";
    }
  }
}

TEST_F(RulerTest, RightwardsAxisAtTheTopDrawsTicksUpwards) {
  TMetricsPort port;
  port.Font().SetInfo(kRulerFont);
  TSpRuller ruler(kRulerHorizontal | kRulerXRightwards | kRulerHorizontalAtTop);
  ruler.SetXRange(0, 10);
  const TRRect area = LayOut(ruler, {0, 0, 1200, 600}, font_);
  TSpRuller::TTickPlan x, y;
  ruler.PlanTicks(port, x, y);
  ASSERT_FALSE(x.Ticks.empty());
  // The ticks run from the high value down; the lowest stands on the plot's left edge.
  EXPECT_EQ(x.Ticks.back().Value, 0);
  EXPECT_EQ(x.Ticks.back().Position, RoundSingle(area.Left));
  ruler.Layout(port);
  const std::int32_t axis = RoundSingle(area.Top);
  const auto tick = std::find_if(port.Shapes.begin(), port.Shapes.end(), [&](const TMetricsPort::TShape& s) {
    return s.Kind == 'l' && s.Points[0].X == s.Points[1].X && s.Points[0].X == x.Ticks.back().Position;
  });
  ASSERT_NE(tick, port.Shapes.end());
  EXPECT_LT(tick->Points[1].Y, tick->Points[0].Y);
  EXPECT_LE(tick->Points[0].Y, axis);
}

TEST_F(RulerTest, LowestNumberOfAnUpwardAxisIsLeftOut) {
  TMetricsPort port;
  port.Font().SetInfo(kRulerFont);
  TSpRuller ruler(kRulerVertical);
  ruler.SetYRange(0, 10);
  const TRRect area = LayOut(ruler, {0, 0, 1200, 900}, font_);
  TSpRuller::TTickPlan x, y;
  ruler.PlanTicks(port, x, y);
  ASSERT_FALSE(y.Ticks.empty());
  EXPECT_EQ(y.Ticks.front().Value, 0);
  EXPECT_EQ(y.Ticks.front().Position, RoundSingle(area.Bottom));
  EXPECT_TRUE(y.Ticks.front().Number.empty());
  EXPECT_EQ(y.Ticks.back().Number, "10 ");
}

TEST_F(RulerTest, EqualAndHugeRangesEndTheirTicks) {
  // Equal ends take the smallest step, 1e-8, so the tick index of 5 is 5e8 and of 1e9 is 1e17: 64 bits. At
  // 1e30 the index fits no integer and the axis draws no ticks; every case returns.
  // Near 1e9 the step is finer than the doubles' spacing, so a few ticks fall on the one value.
  const struct {
    float end;
    std::size_t fewest, most;
  } cases[] = {{5.0f, 1, 1}, {1.0e9f, 1, 16}, {1.0e30f, 0, 0}};
  for (const auto& c : cases) {
    TMetricsPort port;
    port.Font().SetInfo(kRulerFont);
    TSpRuller ruler(kRulerHorizontal | kRulerVertical | kRulerXRightwards);
    ruler.XFrom = ruler.XTo = c.end;
    ruler.YFrom = 0;
    ruler.YTo = c.end;
    LayOut(ruler, {0, 0, 1200, 900}, font_);
    TSpRuller::TTickPlan x, y;
    ruler.PlanTicks(port, x, y);
    EXPECT_GE(x.Ticks.size(), c.fewest) << c.end;
    EXPECT_LE(x.Ticks.size(), c.most) << c.end;
    EXPECT_FALSE(y.Ticks.empty()) << c.end;
    ruler.Layout(port);
  }
  // A stored range comes in as it stands, reversed too: it gives no ticks.
  TMetricsPort port;
  port.Font().SetInfo(kRulerFont);
  TSpRuller ruler(kRulerHorizontal | kRulerXRightwards);
  ruler.XFrom = 5;
  ruler.XTo = -1.0e30f;
  LayOut(ruler, {0, 0, 1200, 900}, font_);
  TSpRuller::TTickPlan x, y;
  ruler.PlanTicks(port, x, y);
  EXPECT_TRUE(x.Ticks.empty());
}

TEST_F(RulerTest, SheetOfARuler) {
  const TempFolder folder;
  for (const std::int32_t resolution : {96, 300}) {
    const std::string name = "ruler-" + std::to_string(resolution) + ".png";
    EXPECT_TRUE(SaveSheet(folder.Path(), name, 5 * resolution, 2 * resolution, resolution, [&](TGraphPort& port) {
      port.Font().SetInfo(kRulerFont);
      port.Pen().SetSolid(0, 0);
      TSpRuller ruler(kRulerHorizontal | kRulerVertical | kRulerXLeftwards | kRulerGrid);
      ruler.SetXRange(0, 10);
      ruler.SetYRange(0, 0.005f);
      ruler.YExpMode = kExpAutomatic;
      ruler.SetXTitle("Chemical shift (ppm)");
      ruler.SetYTitle("Intensity");
      LayOut(ruler, {0.2f * resolution, 0.1f * resolution, 4.8f * resolution, 1.9f * resolution},
             TFontStyle(kRulerFont, resolution));
      ruler.Layout(port);
    }));
  }
}

}  // namespace
}  // namespace ventrolo::test
