// The font, choice and arrow controls of the panels apart from their windows: what each list offers, what a
// text or a click makes of the value, and the special entries for differing and untouched objects.
#include <gtest/gtest.h>

#include "base/resources.h"
#include "controls/panel/arrow_controls.h"
#include "controls/panel/mixed_controls.h"
#include "controls/panel/mixed_font_controls.h"
#include "controls/panel/panel_strings.h"
#include "controls/panel/record_font_controls.h"
#include "controls/panel/table_controls.h"

namespace ventrolo::test {
namespace {

const std::vector<std::string> kFaces{"Arial", "Courier New", "Times New Roman"};

TEST(RecordFontTest, SizesAreWholePointsUpToTwiceTheList) {
  record_font::TFontSizeCombo sizes(false);
  ASSERT_EQ(sizes.Entries().size(), 72u);
  struct Case {
    std::string_view text;
    bool taken;
    std::int32_t halfPoints;
  };
  for (const Case& c : {Case{"144", true, 288}, Case{"0", false, 288}, Case{"145", false, 288},
                        Case{"12.5", false, 288}, Case{"ab", false, 288}, Case{"-3", false, 288}, Case{"1", true, 2}}) {
    EXPECT_EQ(sizes.CheckText(-1, c.text), c.taken) << c.text;
    EXPECT_EQ(sizes.Size(), c.halfPoints) << c.text;
  }
  EXPECT_EQ(sizes.SetFontSize({21, 0, 0, "Arial"}), "11") << "10.5 rounds half away from zero";
  record_font::TFontSizeCombo mixed(true);
  EXPECT_EQ(mixed.Entries().front(), LoadResStr(kIdsMixedValue));
  EXPECT_TRUE(mixed.CheckText(0, mixed.Entries().front()));
  EXPECT_EQ(mixed.Size(), MixedFontInfo.Size);
}

TEST(RecordFontTest, AnEmptyNameIsMixedOrUnknown) {
  const record_font::TFontNameCombo plain(false, kFaces);
  const record_font::TFontNameCombo mixed(true, kFaces);
  TGrFontInfo font = MixedFontInfo;
  EXPECT_EQ(plain.NameText(font), "Unknown");
  EXPECT_EQ(mixed.NameText(font), " " + LoadResStr(kIdsMixedValue));
  EXPECT_EQ(mixed.Entries().size(), kFaces.size() + 1);
  EXPECT_FALSE(plain.CheckText(""));
  EXPECT_TRUE(mixed.CheckText(""));
  mixed.GetFontName(2, "Courier New", font);
  EXPECT_EQ(font.Name, "Courier New");
  mixed.GetFontName(0, "whatever", font);
  EXPECT_EQ(font.Name, "");
}

TEST(RecordFontTest, AStyleSwitchChangesItsPairOrStartsAfreshFromTheMixedWord) {
  using record_font::TStyleSwitch;
  record_font::TFontStyleControl style;
  ASSERT_TRUE(style.Command(static_cast<std::uint16_t>(TStyleSwitch::Bold)));
  EXPECT_EQ(style.Style(), kFontBold) << "from the wholly mixed word only bold stays";
  ASSERT_TRUE(style.Command(static_cast<std::uint16_t>(TStyleSwitch::Bold) + record_font::kReleaseOffset));
  EXPECT_EQ(style.Style(), 0);
  style.SetFontStyle({0, kFontSuperscript | kFontItalicMixed, 0, ""});
  EXPECT_TRUE(style.Checked(TStyleSwitch::Superscript));
  EXPECT_FALSE(style.Checked(TStyleSwitch::Italic)) << "a mixed pair shows up";
  style.Command(static_cast<std::uint16_t>(TStyleSwitch::Subscript));
  EXPECT_EQ(style.Style(), kFontSubscript | kFontItalicMixed) << "super- and subscript share one pair";
  EXPECT_FALSE(style.Checked(TStyleSwitch::Superscript));
  EXPECT_FALSE(style.Command(300));
}

TEST(MixedFontTest, TheSpecialEntriesExcludeEachOther) {
  mixed_font::TFontNameCombo names(kFaces);
  names.SetMixedItem(true);
  names.SetUnsetItem(true);
  ASSERT_EQ(names.Items().size(), kFaces.size() + 1);
  EXPECT_EQ(names.Items()[0].name, mixed_font::kUnsetFaceName);
  EXPECT_FALSE(names.HasMixedItem());
  EXPECT_EQ(names.EntryTexts()[0], LoadResStr(kIdsUnsetValue));
  names.Select(0);
  std::string name = "Arial";
  EXPECT_FALSE(names.GetNameIfSet(name));
  EXPECT_EQ(name, "Arial");
  names.SelectName("courier new \t");
  EXPECT_EQ(names.Selected(), 2);
  EXPECT_TRUE(names.GetNameIfSet(name));
  EXPECT_EQ(name, "Courier New");
  names.SetUnsetItem(false);
  EXPECT_EQ(names.Items().size(), kFaces.size());
  names.SelectName("Wingdings");
  EXPECT_EQ(names.Selected(), -1);
  EXPECT_EQ(names.GetSelectedName(), "");
}

TEST(MixedFontTest, SizesReadDigitsAndSignsAndFallBackToTheSpecialEntry) {
  mixed_font::TFontSizeCombo sizes;
  EXPECT_EQ(sizes.EntryTexts()[0], "  1");
  EXPECT_EQ(sizes.EntryTexts()[71], " 72");
  struct Case {
    std::string_view typed;
    std::int32_t plain;
    std::int32_t withUnset;
  };
  for (const Case& c :
       {Case{"12 pt", 24, 24}, Case{"1000", 2000, 2000}, Case{"0", mixed_font::kMixedSize, mixed_font::kUnsetSize},
        Case{"1001", mixed_font::kMixedSize, mixed_font::kUnsetSize},
        Case{"10.5", mixed_font::kMixedSize, mixed_font::kUnsetSize}}) {
    EXPECT_EQ(sizes.GetSize(c.typed), c.plain) << c.typed;
    mixed_font::TFontSizeCombo unset;
    unset.SetUnsetItem(true);
    EXPECT_EQ(unset.GetSize(c.typed), c.withUnset) << c.typed;
  }
  sizes.SetSize(21);
  EXPECT_EQ(sizes.Selected(), 9) << "10.5 points round toward zero to 10";
  sizes.SetSize(400);
  EXPECT_EQ(sizes.Selected(), -1);
  EXPECT_EQ(sizes.Text(), "200");

  std::int32_t size = 24;
  EXPECT_TRUE(sizes.ApplySize("big", size));
  EXPECT_EQ(size, 24) << "an unreadable size without a mixed entry keeps the old one";
  EXPECT_EQ(sizes.Text(), " 12");
  sizes.SetMixedItem(true);
  EXPECT_TRUE(sizes.ApplySize("big", size));
  EXPECT_EQ(size, mixed_font::kMixedSize);
  EXPECT_EQ(sizes.Selected(), 0);
  sizes.SetUnsetItem(true);
  EXPECT_FALSE(sizes.ApplySize("big", size));
  EXPECT_EQ(sizes.Text(), LoadResStr(kIdsUnsetValue));
}

TEST(MixedFontTest, TheStyleBarChecksOnlyTheButtonOfASpecialWord) {
  using mixed_font::TStyleButton;
  mixed_font::TFontStyleControl style;
  style.SetStyle(0x7FFF);
  EXPECT_TRUE(style.Command(static_cast<std::uint16_t>(TStyleButton::Bold)));
  EXPECT_EQ(style.GetStyle(), 1);
  style.Command(static_cast<std::uint16_t>(TStyleButton::Mixed));
  EXPECT_EQ(style.GetStyle(), 0xFFFF);
  EXPECT_TRUE(style.Checked(TStyleButton::Mixed));
  EXPECT_FALSE(style.Checked(TStyleButton::Bold));
  EXPECT_FALSE(style.Checked(TStyleButton::Italic));
  style.Command(static_cast<std::uint16_t>(TStyleButton::Mixed) + mixed_font::kButtonReleaseOffset);
  EXPECT_EQ(style.GetStyle(), 0);
  style.SetUnsetButton(true);
  EXPECT_FALSE(style.HasMixedButton());
  EXPECT_EQ(style.Buttons().back(), TStyleButton::Unset);
  style.Command(static_cast<std::uint16_t>(TStyleButton::Unset));
  std::uint16_t word = 4;
  EXPECT_FALSE(style.GetStyleIfSet(word));
  EXPECT_EQ(word, 4);
  EXPECT_TRUE(style.Checked(TStyleButton::Unset));
}

TEST(MixedControlsTest, TheCheckBoxCyclesThroughGreyOnlyWhenMixedIsAllowed) {
  TMixedCheckBox box;
  std::vector<std::uint8_t> values;
  for (int i = 0; i < 4; ++i) {
    box.Click();
    values.push_back(box.GetValue());
  }
  EXPECT_EQ(values, (std::vector<std::uint8_t>{1, kMixedCheckValue, 0, 1}));
  box.SetAllowMixed(false);
  box.Click();
  box.Click();
  EXPECT_EQ(box.GetValue(), 1) << "without mixed only checked and unchecked";
  box.SetValue(kMixedCheckValue);
  EXPECT_EQ(box.State(), TMixedCheckBox::Grayed);
}

TEST(MixedControlsTest, TheColourButtonIsMixedOrUnsetNeverBoth) {
  TMixedColorButton button;
  button.SetMixed(true);
  button.SetUnset(true);
  EXPECT_FALSE(button.HasMixed());
  EXPECT_TRUE(button.HasUnset());
  TColor colour = 0xFF;
  button.SetColor(kUnsetColor);
  EXPECT_TRUE(button.GetColorIfSet(colour));
  EXPECT_EQ(colour, 0xFFu);
  button.SetColor(0x00FF00);
  button.GetColorIfSet(colour);
  EXPECT_EQ(colour, 0x00FF00u);
}

TEST(MixedControlsTest, CodedChoicesMapTheirEntriesBothWays) {
  const TMixedChoice four = TMixedChoice::FourWay();
  const TMixedChoice five = TMixedChoice::FiveWay();
  EXPECT_EQ(four.Entries(false).front(), LoadResStr(kIdsRadicalFirst));
  EXPECT_EQ(five.Entries(true).size(), 6u);
  struct Case {
    const TMixedChoice* choice;
    std::uint8_t code;
    bool mixed;
    int index;
  };
  for (const Case& c :
       {Case{&four, 0, false, 0}, Case{&four, 1, false, 2}, Case{&four, 2, false, 1}, Case{&four, 3, true, 4},
        Case{&four, 9, true, 0}, Case{&five, 4, false, 4}, Case{&five, 0, true, 1}, Case{&five, 7, false, 0}}) {
    EXPECT_EQ(c.choice->IndexOf(c.code, c.mixed), c.index) << int(c.code);
  }
  std::uint8_t code = 9;
  four.Apply(-1, false, code);
  EXPECT_EQ(code, 4) << "no choice without a mixed entry is mixed";
  four.Apply(1, false, code);
  EXPECT_EQ(code, 2);
  four.Apply(7, false, code);
  EXPECT_EQ(code, 2) << "an index beyond the list changes nothing";
  five.Apply(0, true, code);
  EXPECT_EQ(code, 5);
  five.Apply(5, true, code);
  EXPECT_EQ(code, 4);
}

TEST(MixedControlsTest, AllowedValencesAreBlueAndBold) {
  const std::vector<int> sulfur{2, 4, 6};
  const auto labels = ValenceLabels(AllowedValences("S", sulfur));
  for (int v = 0; v <= kMaxListedValence; ++v) {
    const bool allowed = v == 2 || v == 4 || v == 6;
    EXPECT_EQ(labels[v].Colour(), allowed ? 0xFF0000u : 0u) << v;
    EXPECT_EQ(labels[v].Bold(), allowed) << v;
  }
  const std::vector<int> nitrogen{3, 5};
  EXPECT_EQ(AllowedValences("N ", nitrogen), std::vector<int>{3});
  EXPECT_TRUE(AllowedValences("", sulfur).empty());
}

TEST(ArrowControlsTest, TheBodyIsBroughtIntoTheList) {
  struct Case {
    bool none;
    bool mixed;
    std::int32_t body;
    int entry;
    std::int32_t kept;
  };
  for (const Case& c : {Case{true, false, 12, 8, 8}, Case{false, false, 0, 0, 1}, Case{true, true, -32767, 0, -32767},
                        Case{true, true, 3, 4, 3}}) {
    const TArrowBodyCombo combo(c.none, c.mixed, -32767);
    std::int32_t body = c.body;
    EXPECT_EQ(combo.SetBody(body), c.entry) << c.body;
    EXPECT_EQ(body, c.kept) << c.body;
    std::int32_t back = 99;
    combo.GetBody(c.entry, back);
    EXPECT_EQ(back, c.kept) << c.body;
  }
  const TArrowBodyCombo combo(true, false, -32767);
  EXPECT_EQ(combo.EntryTexts().front(), LoadResStr(kIdsNoArrowBody));
  EXPECT_EQ(combo.EntryTexts().back(), "8 pt");
  std::int32_t body = 5;
  combo.GetBody(-1, body);
  EXPECT_EQ(body, 5);
}

TEST(ArrowControlsTest, TheHeadGridTakesCellsOnlyWhileDragged) {
  const TRect area{0, 0, 2000, 1000};
  THeadsSizeControl heads;
  EXPECT_FALSE(heads.Move(area, {80, 960}));
  EXPECT_FALSE(heads.Release());
  EXPECT_EQ(heads.HeadLength(), 0);
  heads.Press(area, {1990, 0});
  EXPECT_EQ(heads.HeadLength(), 99) << "beyond the last cell";
  EXPECT_EQ(heads.HeadWidth(), 99);
  EXPECT_TRUE(heads.Move(area, {-20, 1100}));
  EXPECT_EQ(heads.HeadLength(), 0) << "left of and below the tip";
  EXPECT_EQ(heads.HeadWidth(), 0);
  EXPECT_TRUE(heads.Move(area, {44, 1000 - 20}));
  EXPECT_EQ(heads.HeadLength(), 6) << "5.5 cells round half away from zero";
  EXPECT_EQ(heads.HeadWidth(), 3);
  EXPECT_TRUE(heads.Release());
  EXPECT_FALSE(heads.Move(area, {400, 400}));
  EXPECT_EQ(heads.HeadLength(), 6);

  const TRect small{0, 0, 80, 40};
  heads.SetHeads(4, 0);
  const THeadPicture picture = heads.Picture(small);
  ASSERT_EQ(picture.outline.size(), 6u);
  EXPECT_EQ(picture.outline[1], (TPoint{32, 38})) << "without width the barb lies on the shaft";
  EXPECT_EQ(picture.dots.size(), 11u * 6u);
}

TEST(TableControlsTest, EachListEditsItsOwnPartOfTheCell) {
  TTableAlignCombo across(TTableAlignPart::Across, true);
  TTableAlignCombo fit(TTableAlignPart::Fit, true);
  EXPECT_EQ(across.Entries().size(), 5u);
  EXPECT_EQ(across.SetAlign({0x21, 1}), LoadResStr(kIdsAlignLeft));
  across.CheckText(2, LoadResStr(kIdsAlignCentre));
  TCellStyleData cell{0x21, 1};
  across.GetAlign(cell);
  EXPECT_EQ(cell.Align, 0x23);
  // The mixed entry of an alignment list leaves the value; that of the fit list makes the fit mixed.
  EXPECT_EQ(across.SetAlign({kMixedTableField, 1}), LoadResStr(kIdsMixedValue));
  across.CheckText(0, LoadResStr(kIdsMixedValue));
  EXPECT_TRUE(across.ValueMixed());
  across.CheckText(-1, "Sideways");
  EXPECT_TRUE(across.ValueMixed());
  fit.SetAlign({0x33, kCellFitContents});
  fit.CheckText(0, LoadResStr(kIdsMixedValue));
  EXPECT_EQ(fit.Value(), kMixedTableField);
  EXPECT_EQ(fit.SetAlign({0x33, 5}), "") << "a fit that no entry has";
  TTableAlignCombo down(TTableAlignPart::Down, false);
  EXPECT_EQ(down.SetAlign({0x41, 1}), LoadResStr(kIdsAlignDownDefault));
  EXPECT_TRUE(TTableAlignCombo::PartMixed(TTableAlignPart::Down, {kMixedAlignDown | 0x01, 1}));
  EXPECT_FALSE(TTableAlignCombo::PartMixed(TTableAlignPart::Across, {kMixedAlignDown | 0x01, 1}));
}

}  // namespace
}  // namespace ventrolo::test
