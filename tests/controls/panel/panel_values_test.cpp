#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "controls/panel/atom_choices.h"
#include "controls/panel/colour_palette.h"
#include "controls/panel/font_values.h"
#include "controls/panel/panel_strings.h"
#include "controls/panel/pen_widths.h"
#include "controls/panel/shade_level.h"
#include "controls/panel/up_down_repeat.h"
#include "document/styles/selection_style.h"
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

TEST(AtomChoicesTest, MassNumbersAreListedAroundTheAtomsOwnOrFromOne) {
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
}

TEST(AtomChoicesTest, TheChargeListSelectsTheRadicalOrGivesAChargeBeyondItsRangeAnEntry) {
  const std::string mixed = LoadResStr(kIdsMixedValue);
  struct Case {
    TChargeChoice choice;
    bool withMixed;
    std::string selected;
    int index;
    std::size_t count;
  };
  for (const Case& c : {Case{{2, kRadicalDoublet}, false, "+.", 3, 14}, Case{{-3, kRadicalDoublet}, false, "-.", 4, 14},
                        Case{{0, kRadicalDoublet}, true, ".", 1, 15}, Case{{0, kRadicalTriplet}, false, "..", 2, 14},
                        Case{{-6, kNoRadical}, false, "-6", 5, 15}, Case{{-6, kNoRadical}, true, "-6", 6, 16},
                        Case{{7, kNoRadical}, false, "7", 14, 15}, Case{{-4, kNoRadical}, false, "-4", 5, 14},
                        Case{{4, kNoRadical}, true, "4", 14, 15}, Case{{kMixedCharge, kNoRadical}, true, mixed, 0, 15},
                        Case{{kMixedCharge, kNoRadical}, false, "", -1, 14}}) {
    const TAtomChoiceList list = ChargeList(c.choice, c.withMixed);
    const std::string label = fmt::format("{}/{}/{}", c.choice.charge, int{c.choice.radical}, c.withMixed);
    EXPECT_EQ(list.entries.size(), c.count) << label;
    ASSERT_EQ(list.selected, c.index) << label;
    if (c.index >= 0) {
      EXPECT_EQ(list.entries[static_cast<std::size_t>(c.index)], c.selected) << label;
    }
  }
  // The entry for -6 stands before the entry for -4.
  const TAtomChoiceList negative = ChargeList({-6, kNoRadical}, false);
  EXPECT_EQ(negative.entries[6], "-4");
}

TEST(AtomChoicesTest, TheElementListAppendsASymbolBeyondTheCommonOnesAndSelectsIt) {
  const std::size_t common = ElementEntries().size() + 1;
  struct Case {
    std::string_view symbol;
    bool withMixed;
    std::size_t count;
    int index;
  };
  for (const Case& c : {Case{"C", false, common, 1}, Case{"cl", false, common, 7}, Case{"Cl", true, common + 1, 8},
                        Case{"Na", false, common + 1, static_cast<int>(common)}, Case{"", true, common + 1, 0},
                        Case{"B", false, common + 1, static_cast<int>(common)}}) {
    const TAtomChoiceList list = ElementList(c.symbol, c.withMixed);
    EXPECT_EQ(list.entries.size(), c.count) << c.symbol;
    EXPECT_EQ(list.selected, c.index) << c.symbol;
  }
  EXPECT_EQ(ElementList("Na", false).entries.back(), "Na");
  EXPECT_EQ(ElementList("S", false).entries.front(), LoadResStr(kIdsDefaultElement));
}

TEST(AtomChoicesTest, TheValenceListRunsFromZeroAfterTheMixedEntry) {
  const TAtomChoiceList plain = ValenceList(0, false);
  ASSERT_EQ(plain.entries.size(), 9u);
  EXPECT_EQ(plain.entries.front(), "0");
  EXPECT_EQ(plain.selected, 0);
  const TAtomChoiceList mixed = ValenceList(kMixedAtomNumber, true);
  ASSERT_EQ(mixed.entries.size(), 10u);
  EXPECT_EQ(mixed.entries.front(), LoadResStr(kIdsMixedValue));
  EXPECT_EQ(mixed.selected, 0);
  EXPECT_EQ(ValenceList(4, true).selected, 5);
  EXPECT_EQ(ValenceList(9, false).selected, -1);
  EXPECT_EQ(ValenceOfEntry(0, true), std::nullopt);
  EXPECT_EQ(ValenceOfEntry(5, true), 4);
  EXPECT_EQ(ValenceOfEntry(8, false), 8);
  EXPECT_EQ(ValenceOfEntry(9, false), std::nullopt);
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
