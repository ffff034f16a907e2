#include "controls/forms/caption_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "platform/ui/application.h"
#include "support/sandbox.h"
#include "support/window_input.h"

namespace ventrolo {
namespace {

/// A floating panel that notes what its hide button tells it.
class Panel : public ui::Form, public ICollapsingPanel {
 public:
  Panel() : ui::Form(nullptr) {
    SetText("Atom properties");
    SetBounds(ui::RectOfSize(100, 100, 300, 200));
    bar = new TQORCaptionBar(*this);
    hide = std::make_unique<TQORHidePanelButton>(*bar);
    Show();
    bar->FitToForm();
  }
  ~Panel() override { hide.reset(); }
  void Press(const TQORCaptionButton& button) { Press(Centre(button.Bounds())); }
  void Release(const TQORCaptionButton& button) { Release(Centre(button.Bounds())); }
  void Press(TPoint at) { test::Press(bar->Handle(), {at.X, at.Y}); }
  void Move(TPoint at) { test::MoveTo(bar->Handle(), {at.X, at.Y}); }
  void Release(TPoint at) { test::Release(bar->Handle(), {at.X, at.Y}); }
  static TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

  TQORCaptionBar* bar;
  std::unique_ptr<TQORHidePanelButton> hide;
  /// What the panel heard: "changing" or "changed", with the collapsed state.
  std::vector<std::pair<std::string, bool>> heard;
  std::int32_t heightWhenChanged = 0;

 private:
  void CollapseChanging(bool collapsing) override { heard.emplace_back("changing", collapsing); }
  void CollapseChanged(bool collapsed) override {
    heard.emplace_back("changed", collapsed);
    heightWhenChanged = Bounds().Height();
  }
};

/// The window layer runs before the first panel is made.
class CaptionBar : public testing::Test {
 protected:
  void SetUp() override { ui::Application::Initialize(); }
};

TEST_F(CaptionBar, ButtonsStandRightToLeftAndAnswerTheirOwnHitCodes) {
  Panel panel;
  const TQORCaptionBar& bar = *panel.bar;
  EXPECT_EQ(bar.Bounds().Width(), 300);
  EXPECT_EQ(bar.Bounds().Height(), TQORCaptionBar::BarHeight());
  const TRect close = bar.CloseButton().Bounds();
  const TRect hide = panel.hide->Bounds();
  EXPECT_EQ(close.Right, 300 - 3);
  EXPECT_LT(hide.Right, close.Left) << "the hide button stands left of the close button";
  EXPECT_NE(bar.CloseButton().HitCode(), panel.hide->HitCode());
  EXPECT_EQ(bar.HitTest(Panel::Centre(hide)), panel.hide->HitCode());
  EXPECT_EQ(bar.HitTest({20, 12}), 0) << "the title is no button";
}

TEST_F(CaptionBar, TheHideButtonCollapsesThePanelToItsBarAndBackAndTellsIt) {
  Panel panel;
  panel.Press(*panel.hide);
  EXPECT_EQ(panel.hide->State() & TQORCaptionButton::kPressed, TQORCaptionButton::kPressed);
  panel.Release(*panel.hide);
  EXPECT_TRUE(panel.hide->Collapsed());
  EXPECT_EQ(panel.Bounds(), ui::RectOfSize(100, 100, 300, TQORCaptionBar::BarHeight()));
  EXPECT_EQ(panel.heightWhenChanged, TQORCaptionBar::BarHeight());
  panel.Press(*panel.hide);
  panel.Release(*panel.hide);
  EXPECT_FALSE(panel.hide->Collapsed());
  EXPECT_EQ(panel.Bounds(), ui::RectOfSize(100, 100, 300, 200));
  const std::vector<std::pair<std::string, bool>> expected{
      {"changing", true}, {"changed", true}, {"changing", false}, {"changed", false}};
  EXPECT_EQ(panel.heard, expected);

  // A press that leaves the button before the release clicks nothing.
  panel.Press(*panel.hide);
  panel.Move({20, 12});
  panel.Release(TPoint{20, 12});
  EXPECT_FALSE(panel.hide->Collapsed());
}

TEST_F(CaptionBar, DraggingTheBarMovesThePanelAndTheCloseButtonClosesIt) {
  Panel panel;
  panel.Press(TPoint{40, 10});
  panel.Move({90, 40});
  panel.Release(TPoint{90, 40});
  EXPECT_EQ(panel.Bounds(), ui::RectOfSize(150, 130, 300, 200));
  panel.Press(panel.bar->CloseButton());
  panel.Release(panel.bar->CloseButton());
  EXPECT_FALSE(panel.Visible());
}

TEST_F(CaptionBar, TheHiddenStateIsKeptAndTakenOnlyWhenWhole) {
  test::Sandbox sandbox;
  constexpr std::string_view kKey = "Common Settings\\Dialogs\\Atom panel";
  {
    Panel panel;
    panel.hide->SetCollapsed(true);
    panel.hide->SaveState(kKey);
  }
  Panel panel;
  panel.SetBounds(ui::RectOfSize(100, 100, 260, 150));
  panel.hide->LoadState(kKey);
  EXPECT_TRUE(panel.hide->Collapsed());
  panel.hide->SetCollapsed(false);
  EXPECT_EQ(panel.Bounds(), ui::RectOfSize(100, 100, 260, 200)) << "the stored height with the width it had";

  UserRegWriteBool("Common Settings\\Dialogs\\Half", kHideButtonPressedValue, true);
  panel.hide->LoadState("Common Settings\\Dialogs\\Half");
  EXPECT_FALSE(panel.hide->Collapsed());
}

}  // namespace
}  // namespace ventrolo
