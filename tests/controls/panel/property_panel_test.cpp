// The properties panel over a target that records what it is asked: showing changes nothing, a field
// changes only itself, refused text comes back as it was, and the up-down button and keys behave.
#include "controls/panel/property_panel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "controls/panel/atom_choices.h"
#include "controls/panel/panel_strings.h"
#include "controls/panel/pen_widths.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"
#include "platform/ui/window.h"
#include "ports/port/port_objects.h"

namespace ventrolo::test {
namespace {

class RecordingTarget : public IPanelTarget {
 public:
  TSelectionStyle CurrentStyle() override { return style; }
  bool ApplyStyle(const TSelectionStyle& change) override {
    changes.push_back(change);
    if (change.Has(kPartPen) && change.Pen.Width != kMixedSize) style.Pen.Width = change.Pen.Width;
    if (change.Has(kPartPen) && change.Pen.Color != kMixedColor) style.Pen.Color = change.Pen.Color;
    if (change.Has(kPartBrush) && change.Brush.Level != kMixedLevel) style.Brush.Level = change.Brush.Level;
    if (change.Has(kPartAtoms) && change.Atoms.MassNumber != kMixedAtomNumber) {
      style.Atoms.MassNumber = change.Atoms.MassNumber;
    }
    return true;
  }
  std::int32_t PageResolution() const override { return 300; }
  void ForwardKey(const ui::TKeyEvent& key) override { keys.push_back(key); }
  std::vector<int> ListedValences(std::string_view symbol) const override {
    return symbol == "S" ? std::vector<int>{2, 4, 6} : std::vector<int>{};
  }
  TElementIsotopes Isotopes(std::string_view symbol) const override {
    return symbol == "S" ? TElementIsotopes{{32, 33, 34, 36}} : TElementIsotopes{};
  }

  TSelectionStyle style;
  std::vector<TSelectionStyle> changes;
  std::vector<ui::TKeyEvent> keys;
};

class PropertyPanelTest : public ::testing::Test {
 protected:
  PropertyPanelTest() {
    ui::Application::Initialize();
    host = ui::CreateWindow(ui::WindowSpec{.text = "panel", .bounds = {0, 0, 260, 700}});
    target.style.Parts = kPartPen | kPartBrush | kPartFont | kPartAtoms;
    target.style.Pen = {QuarterPointsToPageUnits(2, 300), kPenSolid, 0xFF};
    target.style.Brush = {kBrushShaded, 0xFFFFFF, 0, 3, 64};
    target.style.Atoms.MassNumber = 0;
    panel = std::make_unique<TPropertyPanel>(host, target);
    panel->Refresh();
  }
  ~PropertyPanelTest() override {
    panel.reset();
    ui::DestroyWindow(host);
    ui::Application::Instance()->ProcessMessages();
  }
  ui::PropertyPanelView& View() { return panel->View(); }
  ui::PanelFieldId Id(TPanelField field) { return panel->FieldId(field); }
  void Type(TPanelField field, std::string_view text) {
    View().TypeText(Id(field), text);
    View().PressKey(Id(field), {.key = ui::key::kReturn});
  }

  ui::WindowHandle host;
  RecordingTarget target;
  std::unique_ptr<TPropertyPanel> panel;
};

TEST(PanelFieldNames, EveryFieldHasANameOfItsOwn) {
  for (std::size_t i = 0; i < kPanelFieldCount; ++i) {
    const auto field = static_cast<TPanelField>(i);
    EXPECT_FALSE(PanelFieldName(field).empty()) << i;
    EXPECT_EQ(PanelFieldByName(PanelFieldName(field)), field) << PanelFieldName(field);
  }
  EXPECT_EQ(PanelFieldByName("shininess"), std::nullopt);
}

TEST_F(PropertyPanelTest, AHatchedFillOffersTheHatchesAndChangesOnlyThePattern) {
  target.style.Brush = {kBrushHatched, 0xFF, 2, kMixedCode, kMixedLevel};
  panel->Refresh();
  EXPECT_EQ(panel->FieldText(TPanelField::FillPattern), "Diagonal cross");
  ASSERT_TRUE(panel->EnterText(TPanelField::FillPattern, "Cross"));
  ASSERT_EQ(target.changes.size(), 1u);
  EXPECT_EQ(target.changes[0].Brush.Hatch, 1);
  EXPECT_EQ(target.changes[0].Brush.Kind, MixedBrushInfo.Kind);
  EXPECT_EQ(target.changes[0].Brush.Color, kMixedColor);
  // Each name gives the hatch that the objects are then drawn with.
  struct Case {
    std::string_view name;
    THatchStyle drawn;
  };
  for (const Case& c : {Case{"Horizontal", THatchStyle::Horizontal}, Case{"Vertical", THatchStyle::Vertical},
                        Case{"Diagonal down", THatchStyle::FDiagonal}, Case{"Diagonal up", THatchStyle::BDiagonal},
                        Case{"Cross", THatchStyle::Cross}, Case{"Diagonal cross", THatchStyle::DiagCross}}) {
    target.changes.clear();
    ASSERT_TRUE(panel->EnterText(TPanelField::FillPattern, c.name)) << c.name;
    ASSERT_EQ(target.changes.size(), 1u);
    EXPECT_EQ(HatchStyleOf(target.changes[0].Brush.Hatch), c.drawn) << c.name;
  }
}

TEST_F(PropertyPanelTest, TheFillColourShowsTheFill) {
  using Fill = ui::PanelSwatchFill::Kind;
  const ui::PanelFieldId colour = Id(TPanelField::FillColour);
  struct Case {
    TGrBrushInfo brush;
    ui::PanelSwatchFill shown;
  };
  for (const Case& c :
       {Case{{kBrushHatched, 0xFF, 3, kMixedCode, kMixedLevel}, {Fill::Hatched, THatchStyle::FDiagonal}},
        Case{{kBrushHatched, 0xFF, kMixedCode, kMixedCode, kMixedLevel}, {Fill::MixedPattern}},
        Case{{kBrushNone, 0xFF, kMixedCode, kMixedCode, kMixedLevel}, {Fill::Empty}},
        Case{{kBrushShaded, 0xFF, kMixedCode, kMixedCode, 0}, {Fill::MixedPattern}},
        Case{{kBrushShaded, 0xFF, kMixedCode, 2, 0}, {Fill::Solid}},
        Case{{kBrushSolid, 0xFF, 0, 0, 0}, {Fill::Solid}}}) {
    target.style.Brush = c.brush;
    panel->Refresh();
    EXPECT_EQ(View().SwatchFill(colour), c.shown) << static_cast<int>(c.brush.Kind) << " " << int{c.brush.Hatch};
  }
  EXPECT_TRUE(target.changes.empty());
}

TEST_F(PropertyPanelTest, TheLevelBarChoosesALevelOnlyWhereItHasOne) {
  View().PressDropDown(Id(TPanelField::ShadeLevel));
  // Far below the bar and its captions there is no level: the bar closes and nothing changes.
  ASSERT_TRUE(View().PointLevelBar(100000, true));
  EXPECT_TRUE(target.changes.empty());
  EXPECT_FALSE(View().PointLevelBar(0, true)) << "the bar closed";
  View().PressDropDown(Id(TPanelField::ShadeLevel));
  for (int y = 0; y < 200 && target.changes.empty(); ++y) {
    View().PointLevelBar(y, false);
  }
  EXPECT_TRUE(target.changes.empty()) << "pointing chooses nothing";
  // A click near the top end takes the white end's level.
  View().PointLevelBar(20, true);
  ASSERT_EQ(target.changes.size(), 1u);
  EXPECT_EQ(target.changes[0].Parts, kPartBrush);
  EXPECT_GT(target.changes[0].Brush.Level, 64);
  EXPECT_EQ(ShadeBarCaption(64), "50 %");
}

TEST_F(PropertyPanelTest, ShowingAppliesNothingAndMixedFieldsShowMixed) {
  target.style.Pen.Color = kMixedColor;
  target.style.Pen.Width = QuarterPointsToPageUnits(9, 300);
  panel->Refresh();
  panel->Refresh();
  EXPECT_TRUE(target.changes.empty());
  EXPECT_EQ(panel->FieldText(TPanelField::LineColour), "");
  // 9 quarter points lie between 2 pt and 2.5 pt: the first of the nearest entries is chosen.
  EXPECT_EQ(panel->FieldText(TPanelField::LineWidth), "2 pt");
  EXPECT_EQ(panel->FieldText(TPanelField::ShadeLevel), "50%");
}

TEST_F(PropertyPanelTest, AWidthTypedInPointsChangesOnlyTheWidthOnce) {
  Type(TPanelField::LineWidth, "2 pt");
  // The focus leaves the field after Enter: that is no second change.
  View().FocusField(Id(TPanelField::ShadeLevel));
  ASSERT_EQ(target.changes.size(), 1u);
  const TSelectionStyle& change = target.changes[0];
  EXPECT_EQ(change.Parts, kPartPen);
  EXPECT_EQ(change.Pen.Width, QuarterPointsToPageUnits(8, 300));
  EXPECT_EQ(change.Pen.Color, kMixedColor);
  EXPECT_EQ(change.Pen.Style, MixedPenInfo.Style);
  EXPECT_EQ(panel->FieldText(TPanelField::LineWidth), "2 pt");
}

TEST_F(PropertyPanelTest, RefusedTextComesBackAsItWasAndListsKeepTheirEntries) {
  const int entries = View().EntryCount(Id(TPanelField::LineWidth));
  Type(TPanelField::LineWidth, "thick");
  EXPECT_TRUE(target.changes.empty());
  EXPECT_EQ(panel->FieldText(TPanelField::LineWidth), "0.5 pt");
  // A mixed width shows the mixed entry above the widths; typing the mixed text changes nothing.
  target.style.Pen.Width = kMixedSize;
  panel->Refresh();
  EXPECT_EQ(panel->FieldText(TPanelField::LineWidth), LoadResStr(kIdsMixedValue));
  EXPECT_EQ(View().EntryCount(Id(TPanelField::LineWidth)), entries + 1);
  EXPECT_EQ(View().Current(Id(TPanelField::LineWidth)), 0);
  Type(TPanelField::LineWidth, LoadResStr(kIdsMixedValue));
  EXPECT_EQ(panel->FieldText(TPanelField::LineWidth), LoadResStr(kIdsMixedValue));
  EXPECT_FALSE(panel->EnterText(TPanelField::Charge, "9"));
  EXPECT_TRUE(target.changes.empty());
}

// Each list of coded entries offers the mixed entry at its top exactly while the objects differ in that field:
// choosing it changes nothing, and every other entry sets its own value, shifted by one.
TEST_F(PropertyPanelTest, CodedListsOfferTheMixedEntryOnlyWhereTheObjectsDiffer) {
  target.style.Parts |= kPartArrow;
  target.style.Arrow = TArrowHeads{};
  struct Case {
    TPanelField field;
    std::function<void(TSelectionStyle&)> mix;
    int entries;  // without the mixed entry
    int choose;   // an entry below the mixed one
    std::function<bool(const TSelectionStyle&)> changed;
  };
  const std::vector<Case> cases{
      {TPanelField::LineStyle, [](TSelectionStyle& s) { s.Pen.Style = MixedPenInfo.Style; }, 6, 3,
       [](const TSelectionStyle& c) { return c.Pen.Style == kPenDash && c.Pen.Width == kMixedSize; }},
      {TPanelField::LineWidth, [](TSelectionStyle& s) { s.Pen.Width = MixedPenInfo.Width; }, 16, 5,
       [](const TSelectionStyle& c) { return c.Pen.Width == QuarterPointsToPageUnits(4, 300); }},
      {TPanelField::FillKind, [](TSelectionStyle& s) { s.Brush.Kind = MixedBrushInfo.Kind; }, 4, 3,
       [](const TSelectionStyle& c) { return c.Brush.Kind == kBrushHatched && c.Brush.Color == kMixedColor; }},
      {TPanelField::FillPattern, [](TSelectionStyle& s) { s.Brush.Shade = MixedBrushInfo.Shade; }, 8, 8,
       [](const TSelectionStyle& c) { return c.Brush.Shade == 7 && c.Brush.Kind == MixedBrushInfo.Kind; }},
      {TPanelField::StartHead, [](TSelectionStyle& s) { s.Arrow.StartHead = MixedArrowHeads.StartHead; }, 4, 4,
       [](const TSelectionStyle& c) { return c.Arrow.StartHead == kHeadHalf && c.Arrow.EndHead == kMixedCode; }},
      {TPanelField::EndHead, [](TSelectionStyle& s) { s.Arrow.EndHead = MixedArrowHeads.EndHead; }, 4, 1,
       [](const TSelectionStyle& c) { return c.Arrow.EndHead == kHeadNone && c.Arrow.StartHead == kMixedCode; }},
  };
  const TSelectionStyle plain = target.style;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(PanelFieldName(c.field)));
    const ui::PanelFieldId id = Id(c.field);
    target.style = plain;
    target.changes.clear();
    panel->Refresh();
    EXPECT_EQ(View().EntryCount(id), c.entries);
    EXPECT_NE(panel->FieldText(c.field), LoadResStr(kIdsMixedValue));
    c.mix(target.style);
    panel->Refresh();
    ASSERT_EQ(View().EntryCount(id), c.entries + 1);
    EXPECT_EQ(View().Current(id), 0);
    EXPECT_EQ(panel->FieldText(c.field), LoadResStr(kIdsMixedValue));
    View().ChooseEntry(id, 0);
    EXPECT_FALSE(panel->EnterText(c.field, LoadResStr(kIdsMixedValue)));
    EXPECT_TRUE(target.changes.empty());
    View().ChooseEntry(id, c.choose);
    ASSERT_EQ(target.changes.size(), 1u);
    EXPECT_TRUE(c.changed(target.changes[0]));
  }
}

TEST_F(PropertyPanelTest, UndoTypedInAFieldGoesToTheDocumentAndCopyStaysInTheField) {
  View().FocusField(Id(TPanelField::LineWidth));
  View().PressKey(Id(TPanelField::LineWidth), {.key = 'Z', .modifiers = ui::kControlModifier});
  View().PressKey(Id(TPanelField::LineWidth), {.key = 'C', .modifiers = ui::kControlModifier});
  ASSERT_EQ(target.keys.size(), 1u);
  EXPECT_EQ(target.keys[0].key, 'Z');
  EXPECT_TRUE(target.keys[0].modifiers & ui::kControlModifier);
}

class PanelSectionsTest : public PropertyPanelTest {
 protected:
  PanelSectionsTest() {
    target.style.Parts = kPartPen | kPartBrush | kPartFont | kPartArrow | kPartCell | kPartAtoms;
    target.style.Font = {24, kFontBold | kFontItalicMixed, 0x0000C0, "Times New Roman"};
    target.style.Arrow = {kHeadFull | kHeadFilled, kHeadNone, kHeadNone, kHeadNone, 0, 8, 3};
    target.style.Cell = {0x33, kCellFitCell};
    target.style.Atoms = {"S", 0, 0, 0, 0, kMixedAtomByte, 1};
    target.style.AtomCount = 2;
    panel->Refresh();
  }
};

TEST_F(PanelSectionsTest, AHeldUpDownButtonCountsToTheEndOfTheRangeAndChangesOnceAtTheRelease) {
  target.style.Arrow.HeadLength = 70;
  panel->Refresh();
  View().PressUpDown(Id(TPanelField::HeadLength), 1);
  // The repeat runs on its timer; twenty ticks of the slow rate pass the end of the range.
  for (int i = 0; i < 20; ++i) {
    ui::Application::Instance()->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(kRepeatSlowPeriodMs / 8));
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (panel->FieldText(TPanelField::HeadLength) != "72 pt" && std::chrono::steady_clock::now() < deadline) {
    ui::Application::Instance()->ProcessMessages();
  }
  EXPECT_EQ(panel->FieldText(TPanelField::HeadLength), "72 pt");
  EXPECT_TRUE(target.changes.empty()) << "the objects take the value at the release";
  View().ReleaseUpDown(Id(TPanelField::HeadLength));
  ASSERT_EQ(target.changes.size(), 1u);
  EXPECT_EQ(target.changes[0].Arrow.HeadLength, 72);
  // Disabled while held: the release still stops the repeat.
  View().PressUpDown(Id(TPanelField::HeadLength), -1);
  View().SetFieldEnabled(Id(TPanelField::HeadLength), false);
  const std::string stopped = panel->FieldText(TPanelField::HeadLength);
  for (int i = 0; i < 5; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kRepeatSlowPeriodMs));
    ui::Application::Instance()->ProcessMessages();
  }
  EXPECT_EQ(panel->FieldText(TPanelField::HeadLength), stopped);
}

TEST_F(PanelSectionsTest, HeadLengthsArePointsAsTheArrowKeepsThem) {
  EXPECT_EQ(panel->FieldText(TPanelField::HeadLength), "8 pt");
  EXPECT_EQ(panel->FieldText(TPanelField::HeadWidth), "3 pt");
  Type(TPanelField::HeadLength, "12");
  ASSERT_EQ(target.changes.size(), 1u);
  EXPECT_EQ(target.changes[0].Arrow.HeadLength, 12);
  EXPECT_EQ(target.changes[0].Arrow.HeadWidth, MixedArrowHeads.HeadWidth);
}

TEST_F(PanelSectionsTest, DraggingTheHeadGridChangesTheHeadOnceAtTheRelease) {
  const TRect area = View().PictureRect(panel->HeadGridId());
  ASSERT_GT(area.Width(), 10 * kHeadGridStep);
  View().PointPicture(panel->HeadGridId(), ui::PanelPointerKind::Move, {40, 10});
  View().PointPicture(panel->HeadGridId(), ui::PanelPointerKind::Press, {8, area.Bottom - 8});
  View().PointPicture(panel->HeadGridId(), ui::PanelPointerKind::Move,
                      {10 * kHeadGridStep, area.Bottom - 4 * kHeadGridStep});
  panel->Refresh();
  EXPECT_EQ(panel->FieldText(TPanelField::HeadLength), "10 pt") << "the fields follow the drag";
  EXPECT_TRUE(target.changes.empty());
  View().PointPicture(panel->HeadGridId(), ui::PanelPointerKind::Release,
                      {10 * kHeadGridStep, area.Bottom - 4 * kHeadGridStep});
  ASSERT_EQ(target.changes.size(), 1u);
  EXPECT_EQ(target.changes[0].Parts, kPartArrow);
  EXPECT_EQ(target.changes[0].Arrow.HeadLength, 10);
  EXPECT_EQ(target.changes[0].Arrow.HeadWidth, 4);
  EXPECT_EQ(target.changes[0].Arrow.EndHead, MixedArrowHeads.EndHead);
}

TEST_F(PanelSectionsTest, TheBodyListShowsSamplesAndSetsTheDoubleStroke) {
  EXPECT_EQ(panel->FieldText(TPanelField::ArrowBody), LoadResStr(kIdsNoArrowBody));
  ASSERT_TRUE(panel->EnterText(TPanelField::ArrowBody, "3 pt"));
  ASSERT_EQ(target.changes.size(), 1u);
  EXPECT_EQ(target.changes[0].Arrow.Double, 3);
  EXPECT_EQ(target.changes[0].Arrow.HeadLength, MixedArrowHeads.HeadLength);
}

TEST_F(PanelSectionsTest, AStyleSwitchChangesOnlyItsOwnPair) {
  EXPECT_EQ(panel->FieldText(TPanelField::Bold), "on");
  EXPECT_EQ(panel->FieldText(TPanelField::Italic), "") << "the texts differ in italic";
  EXPECT_EQ(View().ButtonsDown(Id(TPanelField::Bold)), (std::vector<bool>{true, false, false, false, false, false}));
  View().ClickButton(Id(TPanelField::Bold), 2);
  ASSERT_EQ(target.changes.size(), 1u);
  const std::uint16_t style = target.changes[0].Font.Style;
  EXPECT_EQ(style & (kFontUnderline | kFontUnderlineMixed), kFontUnderline);
  EXPECT_EQ(style & ~(kFontUnderline | kFontUnderlineMixed),
            MixedFontInfo.Style & ~(kFontUnderline | kFontUnderlineMixed))
      << "bold and italic stay each object's own";
  EXPECT_EQ(target.changes[0].Font.Size, kMixedSize);
}

TEST_F(PanelSectionsTest, FontListsOfferTheMixedEntryOnlyWhereTheTextsDiffer) {
  const ui::PanelFieldId name = Id(TPanelField::FontName);
  const ui::PanelFieldId size = Id(TPanelField::FontSize);
  const int faces = View().EntryCount(name);
  EXPECT_EQ(View().EntryCount(size), 72);
  EXPECT_EQ(panel->FieldText(TPanelField::FontSize), "12");
  target.style.Font.Name.clear();
  target.style.Font.Size = kMixedSize;
  panel->Refresh();
  EXPECT_EQ(View().EntryCount(name), faces + 1);
  EXPECT_EQ(View().Current(name), 0);
  EXPECT_EQ(View().EntryCount(size), 73);
  EXPECT_EQ(panel->FieldText(TPanelField::FontSize), LoadResStr(kIdsMixedValue));
  // The mixed entry chosen, and a size of ten and a half points typed, change nothing.
  View().ChooseEntry(name, 0);
  View().ChooseEntry(size, 0);
  EXPECT_FALSE(panel->EnterText(TPanelField::FontSize, "10.5"));
  EXPECT_TRUE(target.changes.empty());
  View().ChooseEntry(size, 10);
  ASSERT_EQ(target.changes.size(), 1u);
  EXPECT_EQ(target.changes[0].Font.Size, 20);
  EXPECT_EQ(target.changes[0].Font.Name, "");
  // A name that other programs' documents use is taken as it is typed.
  ASSERT_TRUE(panel->EnterText(TPanelField::FontName, "times new roman"));
  EXPECT_EQ(target.changes.back().Font.Name, "Times New Roman");
}

TEST_F(PanelSectionsTest, AtomChoicesSetOneFieldOfTheAtoms) {
  // Sulphur's own valences stand out in the list.
  EXPECT_EQ(panel->FieldText(TPanelField::Radical), LoadResStr(kIdsRadicalFirst));
  EXPECT_EQ(panel->FieldText(TPanelField::HydrogenSide), LoadResStr(kIdsMixedValue));
  EXPECT_EQ(panel->FieldText(TPanelField::ShowHydrogens), "on");
  ASSERT_TRUE(panel->EnterText(TPanelField::Radical, LoadResStr(ResId{kIdsRadicalFirst.id + 2})));
  ASSERT_TRUE(panel->EnterText(TPanelField::HydrogenSide, LoadResStr(ResId{kIdsHydrogenSideFirst.id + 2})));
  ASSERT_EQ(target.changes.size(), 2u);
  EXPECT_EQ(target.changes[0].Atoms.Radical, std::uint8_t{kRadicalDoublet});
  EXPECT_EQ(target.changes[0].Atoms.Charge, kMixedAtomCharge);
  EXPECT_EQ(target.changes[1].Atoms.HydrogenSide, 2);
  EXPECT_EQ(target.changes[1].Atoms.Radical, kMixedRadical);
  // A grey box goes to unchecked at the click.
  target.style.Atoms.ShowHydrogens = kMixedAtomByte;
  panel->Refresh();
  EXPECT_EQ(panel->FieldText(TPanelField::ShowHydrogens), "");
  View().ClickCheck(Id(TPanelField::ShowHydrogens));
  ASSERT_EQ(target.changes.size(), 3u);
  EXPECT_EQ(target.changes[2].Atoms.ShowHydrogens, 0);
}

TEST_F(PanelSectionsTest, TheMassNumberListLiesAroundTheAtomsNumber) {
  const ui::PanelFieldId field = Id(TPanelField::Isotope);
  // Natural sulphur: the numbers from 1 to 21, none chosen.
  EXPECT_EQ(panel->FieldText(TPanelField::Isotope), "");
  EXPECT_EQ(View().Current(field), -1);
  EXPECT_EQ(View().EntryCount(field), 21);
  View().ChooseEntry(field, 12);
  ASSERT_EQ(target.changes.size(), 1u);
  EXPECT_EQ(target.changes[0].Parts, kPartAtoms);
  EXPECT_EQ(target.changes[0].Atoms.MassNumber, 13);
  EXPECT_EQ(target.changes[0].Atoms.Charge, kMixedAtomCharge);
  EXPECT_EQ(panel->FieldText(TPanelField::Isotope), "13");
  EXPECT_EQ(View().Current(field), 10) << "the list moves to lie around the chosen number";
  // An emptied field gives the natural mix back; a mixed field offers the mixed entry, which changes nothing.
  Type(TPanelField::Isotope, "");
  ASSERT_EQ(target.changes.size(), 2u);
  EXPECT_EQ(target.changes[1].Atoms.MassNumber, kNaturalMassNumber);
  target.style.Atoms.MassNumber = kMixedAtomNumber;
  panel->Refresh();
  EXPECT_EQ(View().EntryCount(field), 22);
  EXPECT_EQ(View().Current(field), 0);
  EXPECT_FALSE(panel->EnterText(TPanelField::Isotope, LoadResStr(kIdsMixedValue)));
  EXPECT_FALSE(panel->EnterText(TPanelField::Isotope, "0"));
  EXPECT_EQ(target.changes.size(), 2u);
}

TEST_F(PanelSectionsTest, AtomListsFollowTheAtomsAndOfferTheMixedEntryWhereTheyDiffer) {
  const std::string mixed = LoadResStr(kIdsMixedValue);
  const ui::PanelFieldId element = Id(TPanelField::Element);
  const ui::PanelFieldId charge = Id(TPanelField::Charge);
  const ui::PanelFieldId valence = Id(TPanelField::Valence);
  // Sodium, beyond the common symbols, is appended and chosen; a charge of -6 has its own entry.
  target.style.Atoms.Element = "Na";
  target.style.Atoms.Charge = -6;
  target.style.Atoms.Valence = 0;
  panel->Refresh();
  EXPECT_EQ(View().Current(element), View().EntryCount(element) - 1);
  EXPECT_EQ(panel->FieldText(TPanelField::Element), "Na");
  EXPECT_EQ(panel->FieldText(TPanelField::Charge), "-6");
  EXPECT_EQ(View().EntryCount(charge), 15);
  EXPECT_EQ(panel->FieldText(TPanelField::Valence), "0");
  EXPECT_EQ(View().EntryCount(valence), 9);
  // Atoms that differ in all three show the mixed entry at the top of each list, and choosing it changes nothing.
  target.style.Atoms.Element.clear();
  target.style.Atoms.Charge = kMixedAtomCharge;
  target.style.Atoms.Valence = kMixedAtomNumber;
  panel->Refresh();
  for (const TPanelField field : {TPanelField::Element, TPanelField::Charge, TPanelField::Valence}) {
    EXPECT_EQ(View().Current(Id(field)), 0) << PanelFieldName(field);
    EXPECT_EQ(panel->FieldText(field), mixed) << PanelFieldName(field);
  }
  EXPECT_EQ(View().EntryCount(valence), 10);
  View().ChooseEntry(valence, 0);
  EXPECT_TRUE(target.changes.empty());
  View().ChooseEntry(valence, 3);
  ASSERT_EQ(target.changes.size(), 1u);
  EXPECT_EQ(target.changes[0].Atoms.Valence, 2);
}

TEST_F(PanelSectionsTest, TheDefaultElementEntryMakesPlainCarbon) {
  const ui::PanelFieldId field = Id(TPanelField::Element);
  EXPECT_EQ(View().EntryCount(field), static_cast<int>(ElementEntries().size()) + 1);
  View().ChooseEntry(field, 0);
  ASSERT_EQ(target.changes.size(), 1u);
  EXPECT_EQ(target.changes[0].Atoms.Element, "C");
  ASSERT_TRUE(panel->EnterText(TPanelField::Element, "Na"));
  EXPECT_EQ(target.changes[1].Atoms.Element, "Na");
}

TEST_F(PanelSectionsTest, ACellAlignmentChangesOnlyItsNibble) {
  target.style.Cell.Align = kMixedAlignDown | 0x01;
  panel->Refresh();
  EXPECT_EQ(panel->FieldText(TPanelField::HAlign), LoadResStr(kIdsAlignLeft));
  EXPECT_EQ(panel->FieldText(TPanelField::VAlign), LoadResStr(kIdsMixedValue));
  EXPECT_FALSE(panel->EnterText(TPanelField::VAlign, LoadResStr(kIdsMixedValue)));
  ASSERT_TRUE(panel->EnterText(TPanelField::HAlign, LoadResStr(kIdsAlignRight)));
  ASSERT_EQ(target.changes.size(), 1u);
  EXPECT_EQ(target.changes[0].Cell.Align, kMixedAlignDown | 0x02) << "the cells keep their own vertical alignment";
  EXPECT_EQ(target.changes[0].Cell.Fit, kMixedTableField);
}

TEST_F(PanelSectionsTest, ALookAtEverySection) {
  const char* folder = std::getenv("VENTROLO_SCREENSHOTS");
  if (folder == nullptr) GTEST_SKIP() << "VENTROLO_SCREENSHOTS names no folder";
  // A double stroke shows its sample, and sulphur's valence 4 its own colour, in the closed lists.
  target.style.Arrow.Double = 3;
  target.style.Atoms.Valence = 4;
  panel->Refresh();
  ui::MoveWindow(host, {0, 0, 280, 1000});
  ui::ShowWindow(host, {.state = ui::ShowState::Normal});
  ui::Application::Instance()->ProcessMessages();
  EXPECT_TRUE(ui::GrabWindowImage(host, std::string(folder) + "/panel_sections.png"));
  View().SetSectionFolded(panel->SectionId(TPanelSection::Line), true);
  View().SetSectionFolded(panel->SectionId(TPanelSection::Fill), true);
  ui::Application::Instance()->ProcessMessages();
  EXPECT_TRUE(ui::GrabWindowImage(host, std::string(folder) + "/panel_sections_lower.png"));
  // A dashed line with a thick pen over a hatched fill: the entries draw what they stand for.
  target.style.Pen = {QuarterPointsToPageUnits(16, 300), kPenDashDot, 0xFF};
  target.style.Brush = {kBrushHatched, 0xFF0000, 3, kMixedCode, kMixedLevel};
  panel->Refresh();
  EXPECT_TRUE(View().GrabField(Id(TPanelField::LineStyle), std::string(folder) + "/line_style.png"));
  EXPECT_TRUE(View().GrabField(Id(TPanelField::LineWidth), std::string(folder) + "/line_width.png"));
  EXPECT_TRUE(View().GrabField(Id(TPanelField::FillPattern), std::string(folder) + "/fill_pattern.png"));
  EXPECT_TRUE(View().GrabField(Id(TPanelField::FillColour), std::string(folder) + "/fill_colour_hatched.png"));
  // Several objects that differ in every field.
  View().SetSectionFolded(panel->SectionId(TPanelSection::Line), false);
  View().SetSectionFolded(panel->SectionId(TPanelSection::Fill), false);
  target.style.Pen = MixedPenInfo;
  target.style.Brush = MixedBrushInfo;
  target.style.Font = MixedFontInfo;
  target.style.Arrow = MixedArrowHeads;
  target.style.Cell = {kMixedAlignAcross | kMixedAlignDown, kMixedTableField};
  target.style.Atoms = TAtomLook{};
  target.style.Atoms.Element.clear();
  panel->Refresh();
  ui::MoveWindow(host, {0, 0, 280, 1400});
  ui::Application::Instance()->ProcessMessages();
  EXPECT_TRUE(ui::GrabWindowImage(host, std::string(folder) + "/panel_sections_mixed.png"));
}

}  // namespace
}  // namespace ventrolo::test
