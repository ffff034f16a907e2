// The properties panel over a target that records what it is asked: showing changes nothing, a field
// changes only itself, refused text comes back as it was, and the up-down button and keys behave.
#include "controls/panel/property_panel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "controls/panel/pen_widths.h"
#include "platform/ui/application.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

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
  EXPECT_EQ(panel->FieldText(TPanelField::FillPattern), "Diagonal down");
  ASSERT_TRUE(panel->EnterText(TPanelField::FillPattern, "Cross"));
  ASSERT_EQ(target.changes.size(), 1u);
  EXPECT_EQ(target.changes[0].Brush.Hatch, 4);
  EXPECT_EQ(target.changes[0].Brush.Kind, MixedBrushInfo.Kind);
  EXPECT_EQ(target.changes[0].Brush.Color, kMixedColor);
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
  // A mixed width empties the list's text, never its entries.
  target.style.Pen.Width = kMixedSize;
  panel->Refresh();
  EXPECT_EQ(panel->FieldText(TPanelField::LineWidth), "");
  EXPECT_EQ(View().EntryCount(Id(TPanelField::LineWidth)), entries);
  EXPECT_EQ(View().Current(Id(TPanelField::LineWidth)), -1);
  EXPECT_FALSE(panel->EnterText(TPanelField::Charge, "9"));
  EXPECT_TRUE(target.changes.empty());
}

TEST_F(PropertyPanelTest, AHeldUpDownButtonCountsToTheEndOfTheRangeAndChangesOnceAtTheRelease) {
  target.style.Atoms.MassNumber = 295;
  panel->Refresh();
  View().PressUpDown(Id(TPanelField::Isotope), 1);
  // The repeat runs on its timer; twenty ticks of the slow rate pass the end of the range.
  for (int i = 0; i < 20; ++i) {
    ui::Application::Instance()->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(kRepeatSlowPeriodMs / 8));
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (panel->FieldText(TPanelField::Isotope) != "300" && std::chrono::steady_clock::now() < deadline) {
    ui::Application::Instance()->ProcessMessages();
  }
  EXPECT_EQ(panel->FieldText(TPanelField::Isotope), "300");
  EXPECT_TRUE(target.changes.empty()) << "the objects take the value at the release";
  View().ReleaseUpDown(Id(TPanelField::Isotope));
  ASSERT_EQ(target.changes.size(), 1u);
  EXPECT_EQ(target.changes[0].Atoms.MassNumber, 300);
  // Disabled while held: the release still stops the repeat.
  View().PressUpDown(Id(TPanelField::Isotope), -1);
  View().SetFieldEnabled(Id(TPanelField::Isotope), false);
  const std::string stopped = panel->FieldText(TPanelField::Isotope);
  for (int i = 0; i < 5; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kRepeatSlowPeriodMs));
    ui::Application::Instance()->ProcessMessages();
  }
  EXPECT_EQ(panel->FieldText(TPanelField::Isotope), stopped);
}

TEST_F(PropertyPanelTest, UndoTypedInAFieldGoesToTheDocumentAndCopyStaysInTheField) {
  View().FocusField(Id(TPanelField::LineWidth));
  View().PressKey(Id(TPanelField::LineWidth), {.key = 'Z', .modifiers = ui::kControlModifier});
  View().PressKey(Id(TPanelField::LineWidth), {.key = 'C', .modifiers = ui::kControlModifier});
  ASSERT_EQ(target.keys.size(), 1u);
  EXPECT_EQ(target.keys[0].key, 'Z');
  EXPECT_TRUE(target.keys[0].modifiers & ui::kControlModifier);
}

}  // namespace
}  // namespace ventrolo::test
