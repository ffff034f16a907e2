#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "controls/panel/atom_choices.h"
#include "controls/panel/colour_palette.h"
#include "controls/panel/font_values.h"
#include "controls/panel/pen_widths.h"
#include "controls/panel/shade_level.h"
#include "controls/panel/up_down_repeat.h"
#include "ports/port/attribute_records.h"

namespace ventrolo::test {
namespace {

TEST(UpDownRepeatTest, RepeatsFasterAfterAWhileAndAlwaysStopsOnRelease) {
  TUpDownRepeat repeat;
  EXPECT_EQ(repeat.Press(TUpDownHalf::Up, 1000, true), 1);
  EXPECT_TRUE(repeat.Captured());
  EXPECT_EQ(repeat.PeriodMs(), kRepeatSlowPeriodMs);
  EXPECT_EQ(repeat.Tick(1160), 1);
  EXPECT_EQ(repeat.PeriodMs(), kRepeatSlowPeriodMs);
  EXPECT_EQ(repeat.Tick(2600), 1);
  EXPECT_EQ(repeat.PeriodMs(), kRepeatFastPeriodMs);
  repeat.Release();
  EXPECT_EQ(repeat.PeriodMs(), 0);
  EXPECT_EQ(repeat.Tick(2700), 0);

  // The edit is disabled while the button is held: the release still stops everything.
  EXPECT_EQ(repeat.Press(TUpDownHalf::Down, 0, true), -1);
  repeat.Release();
  EXPECT_FALSE(repeat.Held());
  EXPECT_FALSE(repeat.Captured());
  EXPECT_EQ(repeat.Press(TUpDownHalf::Down, 0, false), 0);
  EXPECT_FALSE(repeat.Held());
}

TEST(ShadeLevelTest, ShowsPercentAndReadsBackTheShownLevel) {
  TShadeLevelText edit;
  EXPECT_EQ(edit.ShowLevel(64), "50%");
  EXPECT_EQ(ShadePercent(64), 50);
  EXPECT_EQ(edit.ReadLevel("12,5"), 16);
  EXPECT_EQ(edit.ReadLevel("150"), 128);
  EXPECT_EQ(edit.ReadLevel("-150 %"), -128);
  // A typing error gives back the level last shown, not an older one.
  edit.ShowLevel(-32);
  EXPECT_EQ(edit.ReadLevel("abc"), -32);
  edit.ShowLevel(kMixedLevel);
  EXPECT_EQ(edit.ReadLevel(""), kMixedLevel);
  EXPECT_EQ(edit.ReadLevel("x"), kMixedLevel);

  const TShadeBar bar{100, 356, 12};
  std::int32_t level = 1;
  ASSERT_TRUE(ShadeLevelAt(bar, 228, level));
  EXPECT_EQ(level, 0);
  ASSERT_TRUE(ShadeLevelAt(bar, 88, level));
  EXPECT_EQ(level, 128);
  EXPECT_FALSE(ShadeLevelAt(bar, 10, level));
}

TEST(FontValuesTest, SizeTextsAndStyleSwitches) {
  EXPECT_EQ(ReadFontSize("12 pt"), 24);
  EXPECT_EQ(ReadFontSize("10.5"), std::nullopt);
  EXPECT_EQ(ReadFontSize("10,5"), std::nullopt);
  EXPECT_EQ(ReadFontSize("0"), std::nullopt);
  EXPECT_EQ(ReadFontSize("1001"), std::nullopt);
  EXPECT_EQ(ReadFontSize("abc"), std::nullopt);
  EXPECT_EQ(SwitchFontWord(kFontWordUnset, kFontWordBold, true), kFontWordBold);
  EXPECT_EQ(SwitchFontWord(kFontWordBold, kFontWordItalic, true), kFontWordBold | kFontWordItalic);
  EXPECT_EQ(SwitchFontWord(kFontWordMixed, kFontWordBold, false), 0);
  EXPECT_FALSE(FontWordHas(kFontWordMixed, kFontWordBold));
}

TEST(PenWidthTest, EntriesCaptionsAndNearestWidth) {
  EXPECT_EQ(PenWidthCaption(6), "1.5 pt");
  EXPECT_EQ(PenWidthCaption(32), "8 pt");
  EXPECT_EQ(PenWidthCaption(1), "0.25 pt");
  const auto entries = PenWidthEntries();
  struct Case {
    std::int32_t width;
    std::int32_t selected;
  };
  for (const Case& c : {Case{9, 8}, Case{100, 32}, Case{-5, 0}, Case{11, 10}}) {
    const auto index = NearestPenWidthEntry(c.width);
    ASSERT_TRUE(index);
    EXPECT_EQ(entries[*index], c.selected) << c.width;
  }
  EXPECT_EQ(QuarterPointsToPageUnits(8, 300), 8);
  EXPECT_EQ(QuarterPointsToPageUnits(8, 576), 16);
  EXPECT_EQ(PageUnitsToQuarterPoints(16, 576), 8);
}

TEST(AtomChoicesTest, ChargeTextsCarryTheRadical) {
  TChargeChoice choice{5, 0};
  ASSERT_TRUE(ReadChargeText("+.", choice));
  EXPECT_EQ(choice, (TChargeChoice{1, kRadicalDoublet}));
  ASSERT_TRUE(ReadChargeText("-8", choice));
  EXPECT_EQ(choice, (TChargeChoice{-8, kNoRadical}));
  EXPECT_FALSE(ReadChargeText("9", choice));
  EXPECT_EQ(choice, (TChargeChoice{-8, kNoRadical}));
  EXPECT_EQ(ChargeText({2, kRadicalDoublet}), "+.");
  EXPECT_EQ(ChargeText({0, kRadicalTriplet}), "..");
  EXPECT_EQ(ChargeText({-6, kNoRadical}), "-6");
  EXPECT_EQ(ChargeEntries().size(), 14u);
}

TEST(AtomChoicesTest, MassNumbersAreListedAroundTheAtomsOwnOrThePrincipalIsotope) {
  struct Case {
    std::int32_t number;
    std::int32_t first;
    std::int32_t last;
  };
  for (const Case& c : {Case{5, 1, 21}, Case{100, 90, 110}, Case{0, 1, 21}, Case{295, 285, 300}}) {
    const std::vector<std::int32_t> numbers = NearMassNumbers(c.number);
    ASSERT_FALSE(numbers.empty()) << c.number;
    EXPECT_EQ(numbers.front(), c.first) << c.number;
    EXPECT_EQ(numbers.back(), c.last) << c.number;
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(c.last - c.first + 1)) << c.number;
  }
  const TElementIsotopes sulphur{{32, 33, 34, 36}, 32};
  EXPECT_EQ(MassNumberListCentre(kNaturalMassNumber, sulphur), 32);
  EXPECT_EQ(MassNumberListCentre(35, sulphur), 35);
  EXPECT_EQ(MassNumberListCentre(kNaturalMassNumber, {}), kNaturalMassNumber);
}

TEST(AtomChoicesTest, MassNumberTexts) {
  struct Case {
    std::string_view text;
    bool read;
    std::int32_t massNumber;
  };
  for (const Case& c : {Case{" 13 ", true, 13}, Case{"", true, kNaturalMassNumber}, Case{"300", true, 300},
                        Case{"0", false, 7}, Case{"301", false, 7}, Case{"1.5", false, 7}, Case{"C", false, 7}}) {
    std::int32_t massNumber = 7;
    EXPECT_EQ(ReadMassNumberText(c.text, massNumber), c.read) << c.text;
    EXPECT_EQ(massNumber, c.massNumber) << c.text;
  }
}

TEST(ColourPaletteTest, TheButtonsPaletteIsWholeAndACutRecordKeepsItsWholeEntries) {
  const TColourPalette& palette = SelectorPalette();
  ASSERT_EQ(palette.Colours().size(), 256u);
  EXPECT_EQ(palette.Colours().front(), (TPaletteColour{RGBColor(0, 0, 0), "Black"}));
  EXPECT_TRUE(palette.IndexOf(RGBColor(255, 0, 0)));
  EXPECT_TRUE(palette.IndexOf(RGBColor(0, 0, 255)));
  EXPECT_FALSE(palette.IndexOf(RGBColor(1, 2, 3)));

  TMemStream stream;
  TColourPalette({{0x0000FF, "Red"}, {0xFF0000, "Blue"}}).Store(stream);
  const std::string bytes = stream.ToString();
  TMemStream cut(std::string_view(bytes).substr(0, bytes.size() - 2));
  const TColourPalette read = TColourPalette::Load(cut);
  ASSERT_EQ(read.Colours().size(), 1u);
  EXPECT_EQ(read.Colours()[0].name, "Red");
}

}  // namespace
}  // namespace ventrolo::test
