#include <gtest/gtest.h>

#include "owl/scroller.h"
#include "owl/window.h"
#include "owl_fixture.h"
#include "support/window_input.h"

namespace ventrolo::test {
namespace {

/// A parent that keeps the scroll notices its children broadcast.
class NoticeKeeper : public TWindow {
 public:
  NoticeKeeper() : TWindow(nullptr, "keeper") {}
  std::vector<TScrollNotice> notices;
};

/// A child control that records the scroll notices that reach it.
class NoticeChild : public TWindow, public IScrollWatcher {
 public:
  NoticeChild(Control* parent, std::vector<TScrollNotice>& notices) : TWindow(parent, "listener"), notices_(notices) {}
  void SiblingScrolled(const TScrollNotice& notice) override { notices_.push_back(notice); }

 private:
  std::vector<TScrollNotice>& notices_;
};

class ScrollerTest : public OwlTest {
 protected:
  void SetUp() override {
    OwlTest::SetUp();
    parent_ = std::make_unique<NoticeKeeper>();
    parent_->SetBounds(ui::RectOfSize(0, 0, 400, 400));
    window_ = new TWindow(parent_.get(), "scrolled");
    MakeChildWindow(*window_, 1);
    window_->SetBounds(ui::RectOfSize(0, 0, 200, 150));
    listener_ = new NoticeChild(parent_.get(), parent_->notices);
    MakeChildWindow(*listener_, 2);
    window_->SetScroller(std::make_unique<TScroller>(window_, 10, 10, 50, 40));
    ASSERT_TRUE(parent_->CreateElement());
    parent_->Show();
    ui::Application::Instance()->ProcessMessages();
    parent_->notices.clear();
  }
  TScroller& Scroller() { return *window_->Scroller(); }

  std::unique_ptr<NoticeKeeper> parent_;
  TWindow* window_ = nullptr;
  NoticeChild* listener_ = nullptr;
};

TEST_F(ScrollerTest, ScrollToClampsAndTellsTheSiblings) {
  Scroller().ScrollTo(500, -3);
  EXPECT_EQ(Scroller().XPos, 50);
  EXPECT_EQ(Scroller().YPos, 0);
  EXPECT_EQ(parent_->notices, (std::vector<TScrollNotice>{{.xChanged = true, .moved = true}}));
  parent_->notices.clear();
  Scroller().ScrollTo(50, 0);
  EXPECT_TRUE(parent_->notices.empty());
  EXPECT_EQ(window_->HorzScrollBar().position, 500);
}

TEST_F(ScrollerTest, WithoutAutoOrgAJumpOfAPageSkipsTheScrollBars) {
  Scroller().AutoOrg = false;
  Scroller().YPage = 5;
  Scroller().ScrollTo(0, 4);  // less than a page: the scroll bar moves
  EXPECT_EQ(window_->VertScrollBar().position, 40);
  Scroller().ScrollTo(0, 9);  // a whole page: the window is repainted, which brings the bar along
  EXPECT_EQ(Scroller().YPos, 9);
  EXPECT_EQ(window_->VertScrollBar().position, 90);
}

TEST_F(ScrollerTest, SetRangePullsThePositionInAndSaysSo) {
  Scroller().ScrollTo(30, 30);
  parent_->notices.clear();
  Scroller().SetRange(10, 5);
  EXPECT_LE(Scroller().XPos, 10);
  EXPECT_LE(Scroller().YPos, 5);
  ASSERT_FALSE(parent_->notices.empty());
  EXPECT_EQ(parent_->notices.back(), (TScrollNotice{.xChanged = true, .yChanged = true, .moved = false}));
}

TEST_F(ScrollerTest, ScrollBarActions) {
  Scroller().TrackMode = false;
  Scroller().VScroll(ui::ScrollAction::ThumbTrack, 200);
  EXPECT_EQ(Scroller().YPos, 0);
  Scroller().VScroll(ui::ScrollAction::ThumbPosition, 200);
  EXPECT_EQ(Scroller().YPos, 20);
  Scroller().XLine = 3;
  Scroller().HScroll(ui::ScrollAction::LineDown, 0);
  Scroller().HScroll(ui::ScrollAction::LineDown, 0);
  Scroller().HScroll(ui::ScrollAction::LineUp, 0);
  EXPECT_EQ(Scroller().XPos, 3);
  Scroller().HScroll(ui::ScrollAction::Top, 0);  // the ends do nothing here
  EXPECT_EQ(Scroller().XPos, 3);
}

TEST_F(ScrollerTest, TheWindowsOwnBarMovesTheScrollerBeyondSixteenBits) {
  window_->SetScroller(std::make_unique<TScroller>(window_, 1, 1, 50, 100000));
  Scroller().SetSBarRange();
  const ui::WindowHandle window = window_->HandleIfAllocated();
  ASSERT_TRUE(ui::FrameOf(window).Has(ui::FrameOption::VerticalScrollBar));
  EXPECT_TRUE(
      ui::DeliverEvent(window, ui::TScrollEvent{ui::ScrollBarKind::Vertical, ui::ScrollAction::ThumbPosition, 40000}));
  EXPECT_EQ(Scroller().YPos, 40000);
}

TEST_F(ScrollerTest, PageSizeFollowsTheWindowsOuterSize) {
  window_->SetBounds(ui::RectOfSize(0, 0, 99, 150));
  Scroller().SetPageSize();
  EXPECT_EQ(Scroller().XPage, 9);
  EXPECT_EQ(Scroller().YPage, 14);
}

TEST_F(ScrollerTest, AutoScrollSpeedGrowsWithTheDistance) {
  Scroller().YLine = 2;
  Scroller().YPage = 30;
  Scroller().ScrollTo(0, 30);
  const ui::WindowHandle window = window_->HandleIfAllocated();
  ui::SetCursorPosition(ui::ClientToScreen(window, {50, -25}));
  if (ui::ScreenToClient(window, ui::CursorPosition()).Y != -25) GTEST_SKIP() << "the platform cannot move the pointer";
  Scroller().AutoScroll();
  EXPECT_EQ(Scroller().YPos, 26);
  ui::SetCursorPosition(ui::ClientToScreen(window, {50, -1}));
  Scroller().AutoScroll();
  EXPECT_EQ(Scroller().YPos, 24);
}

TEST_F(ScrollerTest, TheButtonLoopEndsWhenTheButtonIsNotDown) {
  // No button is down: the loop must not wait for a release that never comes.
  test::Press(window_->HandleIfAllocated(), {5, 5});
  EXPECT_FALSE(ui::CaptureWindow());
}

TEST_F(ScrollerTest, AScrollerGoesWithItsWindowAndTheReverse) {
  auto detached = std::make_unique<TScroller>(nullptr, 1, 1, 10, 10);
  detached->ScrollTo(5, 5);
  EXPECT_EQ(detached->XPos, 0);
  delete window_->Scroller();
  EXPECT_EQ(window_->Scroller(), nullptr);
}

}  // namespace
}  // namespace ventrolo::test
