#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "editor/core/act_tracer.h"
#include "editor/core/editor_ids.h"
#include "editor/core/handler_drawing.h"
#include "editor/core/template_info.h"
#include "editor_fixture.h"
#include "edmol/molecule_fixture.h"
#include "platform/ui/paint.h"
#include "screen/look/concrete_styler.h"
#include "screen/window/ed_scr_port.h"
#include "support/pointer_keys.h"
#include "support/window_input.h"

namespace ventrolo::test {
namespace {

TEST_F(EditorTest, ADraggedBandShowsWhatAFreshRepaintShows) {
  const TRasterImage empty = Shown();
  ASSERT_FALSE(empty.IsEmpty());
  Mouse(ui::PointerAction::Press, {50, 60}, kLeftHeld);
  for (int step = 1; step <= 8; ++step) Mouse(ui::PointerAction::Move, {50 + 20 * step, 60 + 12 * step}, kLeftHeld);
  const TRasterImage midDrag = Shown();
  EXPECT_FALSE(midDrag == empty);  // the band is on the screen
  EXPECT_TRUE(midDrag == Repainted());
  Mouse(ui::PointerAction::Release, {210, 156});
  EXPECT_EQ(Handler().Page()->ObjectCount(), 1);
  const TRasterImage after = Shown();
  EXPECT_FALSE(after == empty);  // the line
  const TRasterImage fresh = Repainted();
  EXPECT_TRUE(after == fresh) << Difference(after, fresh);
  if (const char* sheets = std::getenv("VENTROLO_SHEET_DIR")) {
    after.SavePng(std::filesystem::path(sheets) / "editor_after_drag.png");
    fresh.SavePng(std::filesystem::path(sheets) / "editor_fresh_repaint.png");
  }
}

TEST_F(EditorTest, PointsOffThePageReachTheHandlerClampedToIt) {
  Mouse(ui::PointerAction::Press, {-40, 10}, kLeftHeld);
  ASSERT_TRUE(band->lastDown.has_value());
  EXPECT_EQ(band->lastDown->X, 0);
  Mouse(ui::PointerAction::Release, {-40, 10});
  Handler().ZoomTo(kZoomSteps.back());
  Surface().SetOrigin({Surface().SurfaceSize().X - 10, 0});
  Mouse(ui::PointerAction::Press, {500, 10}, kLeftHeld);
  EXPECT_EQ(band->lastDown->X, kPageCoordinateLimit);
  Mouse(ui::PointerAction::Release, {500, 10});
}

TEST_F(EditorTest, TheToolkitsDoubleClickReachesTheHandlerAfterItsSecondRelease) {
  const auto click = [this](TPoint at) {
    Mouse(ui::PointerAction::Press, at, kLeftHeld);
    Mouse(ui::PointerAction::Release, at);
  };
  // Quick single clicks are no double click unless the toolkit says so.
  click({100, 100});
  click({101, 100});
  EXPECT_EQ(band->doubleClicks, 0);
  test::SecondClick(SurfaceWindow(), {101, 100});
  EXPECT_EQ(band->doubleClicks, 1);
  // The second press is a press as well: the handler sees it before the double click.
  EXPECT_EQ(band->downs, 3);
  click({101, 100});
  EXPECT_EQ(band->doubleClicks, 1);
}

/// Answers every trace with a fixed value and keeps the last query it saw.
class TAnsweringTracer : public TBaseEditorActTracer {
 public:
  explicit TAnsweringTracer(std::int32_t answer) : answer_(answer) {}
  std::int32_t Trace(std::uint16_t code, std::int32_t a, std::int32_t b) override {
    if (code == kTraceQuery) asked = {a, b};
    return answer_;
  }
  std::optional<TPoint> asked;

 private:
  std::int32_t answer_;
};

TEST_F(EditorTest, AQueryGoesToTheLocalTracerAndThenToTheBaseTracersLowBits) {
  struct Case {
    std::optional<std::int32_t> local;
    std::int32_t base;
    std::int32_t expected;
  };
  for (const Case& c : {Case{std::nullopt, 0x1A5, 0x25}, Case{0, 0x7F, 0x7F}, Case{5, 0x40, 1}}) {
    band->SetActionTracer(c.local ? std::make_unique<TAnsweringTracer>(*c.local) : nullptr);
    auto base = std::make_unique<TAnsweringTracer>(c.base);
    TAnsweringTracer& baseTracer = *base;
    Handler().SetTracer(std::move(base));
    EXPECT_EQ(Surface().Query(7, -3), c.expected) << c.base;
    EXPECT_EQ(baseTracer.asked.has_value(), !c.local || *c.local == 0);
    if (baseTracer.asked) {
      EXPECT_EQ(*baseTracer.asked, (TPoint{7, -3}));
    }
  }
}

TEST_F(EditorTest, ALocalRequestReachesTheCurrentHandlerUnlessItIsNone) {
  EXPECT_TRUE(Surface().LocalRequest(4, 9));
  EXPECT_FALSE(Surface().LocalRequest(0, 9));
  EXPECT_EQ(band->requests, (std::vector<TPoint>{{4, 9}}));
}

TEST_F(EditorTest, ThePageTakesEveryKeyThatADialogWouldUse) {
  const ui::DialogCodes all =
      ui::kDialogCodeWantArrows | ui::kDialogCodeWantTab | ui::kDialogCodeWantAllKeys | ui::kDialogCodeWantChars;
  EXPECT_EQ(ui::DialogCodesOf(SurfaceWindow()) & all, all);
}

TEST_F(EditorTest, PlacingTheEditorTakesTheWholeFreeArea) {
  TRect free = ui::RectOfSize(10, 20, 300, 200);
  editor->PlaceIn(free);
  EXPECT_EQ(ui::WindowRect(editor->HandleIfAllocated()), ui::RectOfSize(10, 20, 300, 200));
  EXPECT_EQ(free, (TRect{0, 0, 0, 0}));
}

TEST_F(EditorTest, TheZoomStaysBetweenItsLimits) {
  editor->SetZoom(10, false);
  EXPECT_EQ(Handler().Zoom(), kMinimumZoom);
  editor->SetZoom(5000, false);
  // 2 pixels a page unit on a screen of 96 pixels an inch.
  EXPECT_EQ(Handler().Zoom(), 1250);
  EXPECT_EQ(Surface().SurfaceSize().X, 2 * 14100);
  editor->SetZoom(kTrueSizeZoom, true);
  EXPECT_EQ(Surface().SurfaceSize().X, 14100 * 96 / 300);
}

TEST_F(EditorTest, CommandsBelowTheRoutedRangeGoToTheHandler) {
  test::RunCommand(editor->HandleIfAllocated(), kCmZoomStepIn);
  EXPECT_EQ(band->commands, (std::vector<std::int32_t>{kCmZoomStepIn}));
  EXPECT_EQ(Handler().Zoom(), 300);
  test::RunCommand(editor->HandleIfAllocated(), kFirstRoutedCommand);
  EXPECT_EQ(band->commands.size(), 1u);
  test::RunCommand(editor->HandleIfAllocated(), kCmZoomOut);
  EXPECT_EQ(Handler().Zoom(), 200);
}

TEST_F(EditorTest, FittingThePageWidthBelowThePageGoesToHalfThePageHeight) {
  const TPageStruct& format = *Handler().PageFormat();
  editor->DrawScroller()->ScrollTo(0, Surface().SurfaceSize().Y / 2);
  TRect visible;
  editor->GetVisibleRect(visible);
  ASSERT_GT(visible.Top, format.pageHeight);
  Handler().Command(kCmZoomPageWidth);
  editor->GetVisibleRect(visible);
  EXPECT_NEAR((visible.Top + visible.Bottom) / 2, format.pageHeight / 2, 60);
  EXPECT_NEAR(visible.Right - visible.Left, format.pageWidth, format.pageWidth / 20);
}

TEST_F(EditorTest, ZoomOutBringsBackTheScrollPositionOfTheState) {
  editor->DrawScroller()->ScrollTo(300, 500);
  const TPoint origin = Surface().Origin();
  Handler().Command(kCmZoomStepIn);
  EXPECT_NE(Surface().Origin(), origin);
  Handler().Command(kCmZoomOut);
  EXPECT_EQ(Handler().Zoom(), 200);
  EXPECT_EQ(Surface().Origin(), origin);
}

TEST_F(EditorTest, TheWheelScrollsThreeLinesANotchAndZoomsWithCtrlWithoutScrolling) {
  const TPoint origin = Surface().Origin();
  Turn(SurfaceWindow(), -120);
  EXPECT_EQ(Surface().Origin().Y, origin.Y + 3 * editor->DrawScroller()->YLine);
  const TPoint scrolled = Surface().Origin();
  Turn(SurfaceWindow(), 120, ui::kControlModifier);
  EXPECT_EQ(Handler().Zoom(), 300) << "Ctrl and the wheel turned up zoom in";
  // Zooming recentres the view by itself; the turn did not also scroll it.
  const TPoint zoomed = Surface().Origin();
  Handler().Command(kCmZoomOut);
  Handler().Command(kCmZoomStepIn);
  EXPECT_EQ(Surface().Origin(), zoomed);
  editor->DrawScroller()->ScrollTo(500, scrolled.Y);
  Turn(SurfaceWindow(), 120, ui::kShiftModifier);
  EXPECT_EQ(Surface().Origin().X, 500 - 3 * editor->DrawScroller()->XLine);
}

TEST_F(EditorTest, ThePageCastsItsShadowInTheLooksDarkShadowColour) {
  Handler().Command(kCmZoomPage);
  const TRasterImage shown = Repainted();
  TRect page;
  Surface().GetPageRect(page);
  TPoint corner{page.Right - 1, page.Bottom - 1};
  Surface().ViewPort().LogicalToDevice({&corner, 1});
  const TPoint origin = Surface().Origin();
  const int x = corner.X - origin.X + kPageShadowPixels / 2;
  const int y = corner.Y - origin.Y - kPageShadowPixels * 4;
  ASSERT_TRUE(x >= 0 && x < shown.Width() && y >= 0 && y < shown.Height()) << "the page's right edge is in view";
  EXPECT_EQ(shown.Pixel(x, y) & 0xFFFFFF, TConcreteStyler::DarkShadowColor() & 0xFFFFFF);
  if (const char* sheets = std::getenv("VENTROLO_SHEET_DIR")) {
    shown.SavePng(std::filesystem::path(sheets) / "editor_page_shadow.png");
  }
}

TEST_F(EditorTest, APageSmallerThanTheWindowStandsInItsMiddle) {
  // The room left and right of the page (and above and below it) in client pixels.
  const auto margins = [&] {
    TRect page;
    Surface().GetPageRect(page);
    TPoint corners[2] = {{0, 0}, {page.Right, page.Bottom}};
    Surface().ViewPort().LogicalToDevice(corners);
    const TPoint origin = Surface().Origin();
    const TRect view = editor->ViewRect();
    return TRect{corners[0].X - origin.X, corners[0].Y - origin.Y, view.Width() - (corners[1].X - origin.X),
                 view.Height() - (corners[1].Y - origin.Y)};
  };
  Handler().Command(kCmZoomPage);
  TRect room = margins();
  EXPECT_GE(std::min(room.Left, room.Top), 0) << "the whole page is in view";
  EXPECT_NEAR(room.Left, room.Right, 2);
  EXPECT_NEAR(room.Top, room.Bottom, 2);
  EXPECT_GT(std::max(room.Left, room.Top), 10) << "one way the page leaves room";
  // At the smallest zoom the page is smaller both ways, and a scroll towards the top left keeps it centred.
  Handler().ZoomTo(kZoomSteps.front());
  editor->DrawScroller()->ScrollTo(0, 0);
  room = margins();
  EXPECT_GT(room.Left, 10);
  EXPECT_GT(room.Top, 10);
  EXPECT_NEAR(room.Left, room.Right, 2);
  EXPECT_NEAR(room.Top, room.Bottom, 2);
  EXPECT_TRUE(Shown() == Repainted());
}

TEST_F(EditorTest, AZoomRectangleOfNoExtentZoomsInOneStepAboutThePoint) {
  Handler().Command(kCmZoomRectangle);
  EXPECT_EQ(Handler().Mode(), kModeZoomRectangle);
  Mouse(ui::PointerAction::Press, {300, 220}, kLeftHeld);
  Mouse(ui::PointerAction::Release, {300, 220});
  EXPECT_EQ(Handler().Zoom(), 300);
  EXPECT_EQ(Handler().Mode(), kModeLocal);
  // The clicked point is in the middle of the window now.
  TRect visible;
  editor->GetVisibleRect(visible);
  const TPoint clicked{300 * 300 / 96 * 200 / 200, 220 * 300 / 96};
  EXPECT_NEAR((visible.Left + visible.Right) / 2, clicked.X, 40);
  EXPECT_NEAR((visible.Top + visible.Bottom) / 2, clicked.Y, 40);
  EXPECT_TRUE(Shown() == Repainted());
}

TEST_F(EditorTest, XorFiguresDrawnTwiceLeaveTheScreenAsItWas) {
  const TRasterImage before = Shown();
  for (int round = 0; round < 2; ++round) {
    const TXorScope xor_drawing(Handler());
    DrawHandleMarker(Handler(), 1000, 1000, true);
    DrawHandleMarker(Handler(), 1200, 1000, false);
    DrawFrameAround(Handler(), 500, 500, 10, 900, 800);
    DrawSegmentBand(Handler(), 100, 100, 20, 900, 400);
    Handler().TextMarker().SetText("1.54");
    Handler().TextMarker().Show({2000, 2000});
    Handler().TextMarker().Hide();
    if (round == 0) {
      EXPECT_FALSE(Shown() == before);
    }
  }
  EXPECT_TRUE(Shown() == before);
}

TEST_F(EditorTest, ZoomToContentFitsTheObjectsOfThePage) {
  // An empty page has no content to fit.
  Handler().Command(kCmZoomContent);
  EXPECT_EQ(Handler().Zoom(), kTrueSizeZoom);
  Mouse(ui::PointerAction::Press, {100, 100}, kLeftHeld);
  Mouse(ui::PointerAction::Move, {140, 120}, kLeftHeld);
  Mouse(ui::PointerAction::Release, {140, 120});
  const std::int32_t before = Handler().Zoom();
  Handler().Command(kCmZoomContent);
  EXPECT_GT(Handler().Zoom(), before);
  Handler().Command(kCmZoomPage);
  TRect visible;
  editor->GetVisibleRect(visible);
  const TPageStruct& format = *Handler().PageFormat();
  EXPECT_LE(visible.Top, 20);
  EXPECT_GE(visible.Bottom, format.pageHeight - 20);
  EXPECT_LE(visible.Left, 20);
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

/// Accepts the objects of a list.
class TListFilter : public TTemplateFilter {
 public:
  explicit TListFilter(std::vector<const TGraphObject*> objects) : objects_(std::move(objects)) {}
  bool HoldsSelection() const override { return !objects_.empty(); }
  bool Accepts(const TGraphObject& object) const override {
    return std::find(objects_.begin(), objects_.end(), &object) != objects_.end();
  }

 private:
  std::vector<const TGraphObject*> objects_;
};

TEST_F(EditorTest, ATemplateOutlineDrawnTwiceLeavesTheScreenAsItWas) {
  TPicture& page = *Handler().Page();
  TEdMol* ring = AddRing(page, 6, 1000, 1000);
  TEdMol* chain = AddChain(page, 4, 2000, 1000);
  AddChain(page, 3, 3000, 3000);
  const TListFilter filter({chain});
  const auto fromSelection = TTemplateObjectInfo::CreateFromSelection(*ring, &filter, {1000, 1000});
  EXPECT_EQ(fromSelection->Picture().ObjectCount(), 2);
  EXPECT_EQ(fromSelection->Copies().size(), 1u);
  EXPECT_EQ(fromSelection->HotSpot(), (TPoint{1000, 1000}));

  const auto fromPicture = TTemplateObjectInfo::CreateFromPicture(page);
  EXPECT_EQ(fromPicture->Picture().ObjectCount(), 3);
  const TRRect bounds = page.GetBounds();
  EXPECT_NEAR(fromPicture->HotSpot().X, (bounds.Left + bounds.Right) / 2.0f, 1.0f);

  Handler().InvalidateAll();
  const TRasterImage before = Shown();
  fromSelection->DrawOutline(Handler());
  EXPECT_FALSE(Shown() == before);
  fromSelection->RedrawOutline(Handler());
  EXPECT_TRUE(Shown() == before);
}

}  // namespace
}  // namespace ventrolo::test
