#include <gtest/gtest.h>

#include "controls/panel/value_models.h"
#include "controls/panel/value_text.h"

namespace ventrolo::test {
namespace {

TEST(ValueTextTest, ParsesNumberAndUnitWordApart) {
  struct Case {
    const char* text;
    float value;
    LengthUnit unit;
  };
  for (const Case& c :
       {Case{"2 mm", 2.0f, LengthUnit::Mm}, Case{"mm2", 2.0f, LengthUnit::Mm}, Case{"2,5cm", 2.5f, LengthUnit::Cm},
        Case{"1 in", 1.0f, LengthUnit::Inch}, Case{"3\"", 3.0f, LengthUnit::Inch},
        Case{"-0.5 PT", -0.5f, LengthUnit::Point}, Case{"7 furlongs", 7.0f, LengthUnit::None}}) {
    TTypedValue typed;
    ASSERT_TRUE(ParseValueWithUnit(c.text, typed)) << c.text;
    EXPECT_FLOAT_EQ(typed.value, c.value) << c.text;
    EXPECT_EQ(typed.unit, c.unit) << c.text;
  }
  TTypedValue typed;
  EXPECT_FALSE(ParseValueWithUnit("mm", typed));
  EXPECT_FALSE(ParseValueWithUnit("1.2.3", typed));
  EXPECT_EQ(FormatLength(LengthUnit::Mm, 12.5f), "12.5 mm");
  EXPECT_EQ(FormatLength(LengthUnit::Inch, 3.0f), "3 \"");
  EXPECT_EQ(FormatLength(LengthUnit::None, 0.0f), "0");
}

TEST(PanelLengthTest, CommitsConvertsClampsAndRestoresRefusedText) {
  TLengthValue mm(LengthUnit::Mm, 0.0f, 100.0f, 0.5f);
  mm.SetValue(10.0f);
  TCommitOutcome out = mm.Commit("2,5cm");
  EXPECT_EQ(out.shown, "25 mm");
  EXPECT_TRUE(out.changed);
  out = mm.Commit("150");
  EXPECT_EQ(out.shown, "100 mm");
  EXPECT_FLOAT_EQ(mm.Value(), 100.0f);
  out = mm.Commit("no digits");
  EXPECT_TRUE(out.refused);
  EXPECT_EQ(out.shown, "100 mm");
  // The same value typed differently is rewritten but is no change.
  out = mm.Commit("100.00 mm");
  EXPECT_EQ(out.shown, "100 mm");
  EXPECT_FALSE(out.changed);

  TLengthValue pt(LengthUnit::Point, 0.0f, 200.0f, 0.5f);
  EXPECT_EQ(pt.Commit("1 in").shown, "72 pt");
}

TEST(PanelLengthTest, StepsSnapToTheGridAndStayInRange) {
  TLengthValue pt(LengthUnit::Point, 0.0f, 10.0f, 0.5f);
  pt.SetValue(1.2f);
  EXPECT_EQ(pt.Step(1), "1.5 pt");
  // A range whose bounds lie off the grid: the rounded step may not leave it.
  TLengthValue odd(LengthUnit::Mm, 0.3f, 9.7f, 2.0f);
  odd.SetValue(8.9f);
  odd.Step(1);
  EXPECT_LE(odd.Value(), 9.7f);
  odd.SetValue(1.1f);
  odd.Step(-1);
  EXPECT_GE(odd.Value(), 0.3f);
  odd.Step(-5);
  EXPECT_FLOAT_EQ(odd.Value(), 0.3f);
}

TEST(PanelIntTest, FiltersDigitsAndClampsRoundedSteps) {
  TIntValue value(0, 100, 5);
  value.SetValue(7);
  value.Step(1);
  EXPECT_EQ(value.Value(), 10);
  value.SetValue(7);
  value.Step(-1);
  EXPECT_EQ(value.Value(), 0);
  // 1..100 with step 5: a step down from 7 rounds to 0, which lies below the range.
  TIntValue ranged(1, 100, 5);
  ranged.SetValue(7);
  ranged.Step(-1);
  EXPECT_EQ(ranged.Value(), 1);
  TIntValue wide(-1000, 1000, 1);
  EXPECT_EQ(wide.Commit("-12x3").shown, "-123");
  EXPECT_TRUE(wide.Commit("").refused);
}

TEST(PanelIntTest, MixedStateComesAndGoes) {
  TMixIntValue value(1, 100, 1);
  value.SetValue(kMixedInt);
  EXPECT_TRUE(value.Mixed());
  EXPECT_EQ(value.Committed(), "");
  // A real value ends the mixed state and is shown.
  value.SetValue(42);
  EXPECT_FALSE(value.Mixed());
  EXPECT_EQ(value.Committed(), "42");
  // Emptying the edit makes it mixed, and its value is the mixed value, not the old number.
  EXPECT_TRUE(value.Commit("").changed);
  EXPECT_TRUE(value.Mixed());
  EXPECT_EQ(value.Value(), kMixedInt);
  EXPECT_EQ(value.Step(1), "2");
}

TEST(DialogLengthTest, RoundsTypedUnitsAndClampsRoundedSteps) {
  TDialogLength mm(LengthUnit::Mm, 0.0f, 100.0f);
  EXPECT_EQ(mm.ReadText("1 in"), "25.4 mm");
  EXPECT_EQ(mm.ReadText("0.25"), "0.25 mm");
  EXPECT_EQ(mm.ReadText("0.25 mm"), "0.2 mm");
  EXPECT_EQ(mm.ReadText("junk"), "0.2 mm");
  TDialogLength quarter(LengthUnit::Mm, 0.0f, 10.0f);
  quarter.SetRange(0.0f, 10.0f, 0.25f);
  quarter.ReadText("0.125");
  EXPECT_EQ(quarter.StepUp(), "0.25 mm");
  // Rounding a step onto the grid may carry it past a bound.
  TDialogLength bounded(LengthUnit::None, 0.0f, 9.9f);
  bounded.SetRange(0.0f, 9.9f, 4.0f);
  bounded.SetValue(6.5f);
  bounded.StepUp();
  EXPECT_LE(bounded.Value(), 9.9f);
  EXPECT_EQ(mm.GetPixels("1 in"), 300);
}

TEST(DialogLengthTest, MixedAndUnsetStatesSurviveRefusedText) {
  TDialogMixLength edit(LengthUnit::Mm, 0.0f, 10.0f);
  edit.SetPixels(kMixedInt);
  EXPECT_EQ(edit.Text(), "");
  EXPECT_EQ(edit.GetPixels(""), kMixedInt);
  // A refused text leaves the edit mixed, and reading it still answers mixed.
  edit.ReadText("abc");
  EXPECT_TRUE(edit.ShowsMixed());
  EXPECT_EQ(edit.GetPixels("abc"), kMixedInt);
  // One step from mixed starts at the middle of a range that begins at 0.
  edit.StepUp();
  EXPECT_FLOAT_EQ(edit.Value(), 5.1f);
  TDialogMixLength unset(LengthUnit::Mm, 1.0f, 10.0f);
  unset.SetPixels(kUnsetInt);
  std::int32_t pixels = 77;
  EXPECT_FALSE(unset.GetPixelsIfSet("  " + UnsetWord() + " ", pixels));
  EXPECT_EQ(pixels, 77);
  EXPECT_TRUE(unset.ShowsUnset());
  unset.ReadText("x");
  EXPECT_TRUE(unset.ShowsUnset());
  EXPECT_EQ(unset.StepUp(), "1.1 mm");
}

TEST(IncrValueTest, TypedAndSteppedValuesStayOnGridAndInRange) {
  TIncrValue value(0.0f, 10.0f, 0.25f);
  EXPECT_EQ(value.ReadText("1.3"), "1.25");
  EXPECT_EQ(value.ReadText("1.375"), "1.25");
  // 11 / 4 rounds to 3 steps, which lie above the range.
  TIncrValue coarse(0.0f, 11.0f, 4.0f);
  coarse.ReadText("11");
  EXPECT_LE(coarse.Value(), 11.0f);
  coarse.SetValue(7.0f);
  coarse.StepUp();
  EXPECT_LE(coarse.Value(), 11.0f);
  TIncrValue offGrid(1.0f, 10.0f, 4.0f);
  offGrid.ReadText("1");
  EXPECT_GE(offGrid.Value(), 1.0f);
  TIncrValue zeroStep(0.0f, 1.0f, 0.0f);
  EXPECT_EQ(zeroStep.ReadText("0.5"), "0.5");

  TStyledNumberValue styled(1, 100);
  styled.SetValue(14.0f);
  styled.SetNumberStyle(NumberingStyle::RomanUpper);
  EXPECT_EQ(styled.Text(), "XIV");
  EXPECT_EQ(styled.ReadText("xx"), "XX");
  EXPECT_EQ(styled.ReadText("IIII"), "XX");
}

}  // namespace
}  // namespace ventrolo::test
