#include "controls/forms/caption_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "base/settings.h"
#include "platform/ui/application.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

/// A floating panel that notes what its hide button tells it.
class Panel : public QWidget, public ICollapsingPanel {
 public:
  Panel() {
    setWindowTitle(QStringLiteral("Atom properties"));
    setObjectName(QStringLiteral("atom_panel"));
    setGeometry(100, 100, 300, 200);
    bar = new TQORCaptionBar(*this);
    hide = new TQORHidePanelButton(*bar);
  }

  TQORCaptionBar* bar;
  TQORHidePanelButton* hide;
  /// What the panel heard: "changing" or "changed", with the collapsed state.
  std::vector<std::pair<std::string, bool>> heard;
  int heightWhenChanged = 0;

 private:
  void CollapseChanging(bool collapsing) override { heard.emplace_back("changing", collapsing); }
  void CollapseChanged(bool collapsed) override {
    heard.emplace_back("changed", collapsed);
    heightWhenChanged = height();
  }
};

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

/// The window layer runs before the first panel is made.
class CaptionBar : public testing::Test {
 protected:
  void SetUp() override { ui::Application::Initialize(); }
};

TEST_F(CaptionBar, TheBarSpansThePanelsTopWithTheCloseButtonRightmostAndTheTitle) {
  Panel panel;
  panel.show();
  EXPECT_TRUE(panel.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(panel.bar->geometry(), QRect(0, 0, 300, TQORCaptionBar::BarHeight()));
  EXPECT_GT(panel.bar->CloseButton().x(), panel.hide->x()) << "the hide button stands left of the close button";
  panel.resize(360, 200);
  EXPECT_EQ(panel.bar->width(), 360);
  panel.setWindowTitle(QStringLiteral("Bond properties"));
  auto* title = panel.bar->findChild<QLabel*>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("Bond properties"));
  EXPECT_EQ(panel.contentsRect().top(), TQORCaptionBar::BarHeight()) << "the panel's widgets lie below the bar";
}

TEST_F(CaptionBar, TheHideButtonCollapsesThePanelToItsBarAndBackAndTellsIt) {
  Panel panel;
  panel.setMinimumHeight(120);
  panel.show();
  panel.hide->click();
  EXPECT_TRUE(panel.hide->Collapsed());
  EXPECT_EQ(panel.geometry(), QRect(100, 100, 300, TQORCaptionBar::BarHeight()));
  EXPECT_EQ(panel.heightWhenChanged, TQORCaptionBar::BarHeight());
  EXPECT_EQ(panel.hide->arrowType(), Qt::DownArrow);
  panel.hide->click();
  EXPECT_FALSE(panel.hide->Collapsed());
  EXPECT_EQ(panel.geometry(), QRect(100, 100, 300, 200));
  EXPECT_EQ(panel.minimumHeight(), 120) << "the panel's own limits come back";
  const std::vector<std::pair<std::string, bool>> expected{
      {"changing", true}, {"changed", true}, {"changing", false}, {"changed", false}};
  EXPECT_EQ(panel.heard, expected);
}

TEST_F(CaptionBar, DraggingTheBarMovesThePanelAndTheCloseButtonClosesIt) {
  Panel panel;
  panel.show();
  SendMouse(*panel.bar, QEvent::MouseButtonPress, {40, 10});
  SendMouse(*panel.bar, QEvent::MouseMove, {90, 40});
  SendMouse(*panel.bar, QEvent::MouseButtonRelease, {90, 40});
  EXPECT_EQ(panel.pos(), QPoint(150, 130));
  SendMouse(*panel.bar, QEvent::MouseMove, {10, 10});
  EXPECT_EQ(panel.pos(), QPoint(150, 130)) << "a move without a press leaves the panel";
  panel.bar->CloseButton().click();
  EXPECT_FALSE(panel.isVisible());
}

TEST_F(CaptionBar, TheHiddenStateIsKeptAndTakenOnlyWhenWhole) {
  test::Sandbox sandbox;
  constexpr std::string_view kKey = "Common Settings\\Dialogs\\Atom panel";
  {
    Panel panel;
    panel.hide->SetCollapsed(true);
    panel.hide->SaveState(kKey);
    panel.hide->SaveState({});
  }
  bool stored = false;
  EXPECT_TRUE(UserRegReadBool("Common Settings\\Dialogs\\atom_panel", kHideButtonPressedValue, stored));
  EXPECT_TRUE(stored) << "without a key, under the panel's name";
  Panel panel;
  panel.setGeometry(100, 100, 260, 150);
  panel.hide->LoadState(kKey);
  EXPECT_TRUE(panel.hide->Collapsed());
  panel.hide->SetCollapsed(false);
  EXPECT_EQ(panel.geometry(), QRect(100, 100, 260, 200)) << "the stored height with the width it had";

  UserRegWriteBool("Common Settings\\Dialogs\\Half", kHideButtonPressedValue, true);
  panel.hide->LoadState("Common Settings\\Dialogs\\Half");
  EXPECT_FALSE(panel.hide->Collapsed());
}

}  // namespace
}  // namespace ventrolo
