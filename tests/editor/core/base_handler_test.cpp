#include <gtest/gtest.h>

#include <algorithm>

#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "editor/core/lasso.h"
#include "editor/graphic/graphic_ids.h"
#include "edmol/molecule_fixture.h"
#include "support/pointer_keys.h"
#include "test_handlers.h"

namespace ventrolo::test {
namespace {

bool Traced(const TTestBaseHandler& handler, const std::string& entry) {
  return std::find(handler.traces.begin(), handler.traces.end(), entry) != handler.traces.end();
}

class BaseHandlerTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterDrawingKinds();
    first = static_cast<TCountingHandler*>(handler.AddLocalHandler(std::make_unique<TCountingHandler>(handler, 101)));
    second = static_cast<TCountingHandler*>(handler.AddLocalHandler(std::make_unique<TCountingHandler>(handler, 102)));
    third = static_cast<TCountingHandler*>(handler.AddLocalHandler(std::make_unique<TCountingHandler>(handler, 103)));
  }

  TTestBaseHandler handler;
  TCountingHandler* first = nullptr;
  TCountingHandler* second = nullptr;
  TCountingHandler* third = nullptr;
};

TEST_F(BaseHandlerTest, AnInactiveHandlerDropsEveryEvent) {
  handler.SetLocalHandler(first);
  handler.LeftButtonDown({10, 10}, {});
  EXPECT_FALSE(handler.Command(kCmZoomStepIn));
  EXPECT_FALSE(handler.MouseWheel(kWithControl, -120));
  EXPECT_TRUE(first->log.empty());
  handler.ActivateLocal();
  handler.LeftButtonDown({10, 10}, {});
  EXPECT_EQ(first->log, (std::vector<std::string>{"activate", "down"}));
}

TEST_F(BaseHandlerTest, ZoomingInThreeTimesAndOutThreeTimesGivesBackTheFirstState) {
  handler.ActivateLocal();
  handler.SetViewOrigin({120, 340});
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(handler.Command(kCmZoomStepIn));
  EXPECT_EQ(handler.Zoom(), 600);
  handler.SetViewOrigin({900, 900});
  for (int i = 0; i < 3; ++i) handler.Command(kCmZoomOut);
  EXPECT_EQ(handler.ZoomState(), (TZoomState{200, 120, 340}));
  EXPECT_TRUE(Traced(handler, "5:551:1"));
  EXPECT_TRUE(Traced(handler, "5:551:0"));
}

TEST_F(BaseHandlerTest, ZoomStepsStopAtTheEndsOfTheTable) {
  handler.ActivateLocal();
  handler.SetZoom(10);
  handler.ZoomOut();
  EXPECT_EQ(handler.Zoom(), kZoomSteps.front());
  handler.SetZoom(kZoomSteps.back());
  const std::int32_t depth = handler.ZoomStack().Count();
  handler.ZoomIn();
  EXPECT_EQ(handler.Zoom(), kZoomSteps.back());
  EXPECT_EQ(handler.ZoomStack().Count(), depth);
}

TEST_F(BaseHandlerTest, ZoomInAndOutWalkOneLadderFromTheLargestFit) {
  handler.ActivateLocal();
  handler.SetZoom(1000);  // a fit at 500 %, pushes 200
  std::vector<std::int32_t> walked;
  for (int i = 0; i < 4; ++i) {
    handler.ZoomOut();
    walked.push_back(handler.Zoom());
  }
  EXPECT_EQ(walked, (std::vector<std::int32_t>{800, 600, 400, 300})) << "no jump back to the state before the fit";
  handler.SetZoom(700);  // a fit between two steps
  handler.ZoomIn();
  EXPECT_EQ(handler.Zoom(), 800);
  handler.ZoomIn();
  EXPECT_EQ(handler.Zoom(), 1000) << "Zoom In reaches what a fit gives";
  handler.SetZoom(500);
  handler.ZoomOut();
  EXPECT_EQ(handler.Zoom(), 400);
}

TEST_F(BaseHandlerTest, ZoomOutDropsTheRecordsThatAreNotBelowASmallerZoom) {
  handler.ActivateLocal();
  handler.SetZoom(300);  // pushes 200
  handler.SetZoom(400);  // pushes 300
  handler.SetZoom(250);  // smaller: no push
  handler.ZoomOut();     // 300 is not below 250: dropped; 200 comes back
  EXPECT_EQ(handler.Zoom(), 200);
  EXPECT_TRUE(handler.ZoomStack().Empty());
}

TEST_F(BaseHandlerTest, TheZoomRectangleReportsItsRectangleNormalisedAndLeavesItsMode) {
  handler.ActivateLocal();
  handler.SetLocalHandler(first);
  handler.Command(kCmZoomStepIn);  // zoom 300 first, so that mode 1 is entered from a known mode
  EXPECT_TRUE(handler.Command(kCmZoomRectangle));
  EXPECT_EQ(handler.Mode(), kModeZoomRectangle);
  handler.LeftButtonDown({500, 600}, kLeftHeld);
  EXPECT_TRUE(handler.DragRunning());
  handler.PointerMove({300, 200}, kLeftHeld);
  handler.LeftButtonUp({100, 50}, {});
  ASSERT_EQ(handler.rectangles.size(), 1u);
  EXPECT_EQ(handler.rectangles[0], (TRect{100, 50, 500, 600}));
  EXPECT_EQ(handler.Mode(), kModeLocal);
  EXPECT_FALSE(handler.DragRunning());
  // The drag was the base handler's own.
  EXPECT_EQ(std::count(first->log.begin(), first->log.end(), "down"), 0);

  handler.Command(kCmZoomRectangle);
  handler.LeftButtonDown({700, 700}, kLeftHeld);
  handler.LeftButtonUp({700, 700}, {});
  ASSERT_EQ(handler.emptyClicks.size(), 1u);
  EXPECT_EQ(handler.emptyClicks[0], (TPoint{700, 700}));
  EXPECT_EQ(handler.Mode(), kModeLocal);
}

TEST_F(BaseHandlerTest, AnotherCommandEndsTheZoomRectangleModeFirst) {
  handler.ActivateLocal();
  handler.Command(kCmZoomRectangle);
  EXPECT_TRUE(handler.Command(kCmZoomContent));
  EXPECT_EQ(handler.Mode(), kModeLocal);
  EXPECT_EQ(handler.fits, (std::vector<std::uint8_t>{kZoomFitContent}));
  EXPECT_TRUE(Traced(handler, "5:689:0"));
}

TEST_F(BaseHandlerTest, CtrlWithTheNumPadKeysZoomsAndTheKeyStillReachesTheLocalHandler) {
  handler.SetLocalHandler(first);
  handler.ActivateLocal();
  handler.KeyDown(kVkNumPadPlus, false);
  EXPECT_EQ(handler.Zoom(), 200);
  handler.controlHeld = true;
  handler.KeyDown(kVkNumPadPlus, false);
  EXPECT_EQ(handler.Zoom(), 300);
  handler.KeyDown(kVkNumPadMinus, false);
  EXPECT_EQ(handler.Zoom(), 200);
  EXPECT_EQ(first->log, (std::vector<std::string>{"activate", "key 107", "key 107", "key 109"}));
}

TEST_F(BaseHandlerTest, TheWheelZoomsOnlyWithCtrlAndInWhenTurnedUp) {
  handler.ActivateLocal();
  EXPECT_FALSE(handler.MouseWheel(kNoKeys, 120));
  EXPECT_EQ(handler.Zoom(), 200);
  EXPECT_TRUE(handler.MouseWheel(kWithControl, 120));
  EXPECT_EQ(handler.Zoom(), 300);
  EXPECT_TRUE(handler.MouseWheel(kWithControl, -120));
  EXPECT_EQ(handler.Zoom(), 200);
}

TEST_F(BaseHandlerTest, TheNextHandlerCommandCyclesThroughTheRegisteredHandlers) {
  handler.ActivateLocal();
  handler.SetLocalHandler(third);
  EXPECT_TRUE(handler.Command(kCmNextLocalHandler));
  EXPECT_EQ(handler.Current(), first);
  EXPECT_TRUE(Traced(handler, "16:101:0"));
  EXPECT_TRUE(handler.Command(103));
  EXPECT_EQ(handler.Current(), third);
  EXPECT_TRUE(handler.SetLocalHandlerById(102));
  EXPECT_EQ(handler.Current(), second);
  EXPECT_FALSE(handler.SetLocalHandlerById(999));

  TTestBaseHandler single;
  single.ActivateLocal();
  auto* only = single.AddLocalHandler(std::make_unique<TCountingHandler>(single, 5));
  single.SetLocalHandler(only);
  single.Command(kCmNextLocalHandler);
  EXPECT_EQ(single.Current(), only);
}

TEST_F(BaseHandlerTest, SwitchingFromTheResumeModeSendsItsCommandInsteadOfResuming) {
  TTestBaseHandler base;
  auto* resuming = static_cast<TCountingHandler*>(
      base.AddLocalHandler(std::make_unique<TCountingHandler>(base, 1, kCmResumeSelection)));
  auto* selecting =
      static_cast<TCountingHandler*>(base.AddLocalHandler(std::make_unique<TCountingHandler>(base, 2, kModeSelect)));
  base.ActivateLocal();
  base.SetLocalHandler(resuming);
  base.SetLocalHandler(selecting);
  EXPECT_EQ(selecting->log, (std::vector<std::string>{"activate", "command 550"}));
  base.SetLocalHandler(resuming);
  // A handler whose mode resumes is told so when nobody resumed it by command.
  EXPECT_EQ(resuming->log.back(), "resume");
}

TEST_F(BaseHandlerTest, ObjectsDeletedBeforeTheSwitchAreNotHandedOn) {
  TPicture& page = *handler.Page();
  TGraphObject* kept = page.Insert(std::make_unique<TDrawLine>(&page, 0, 0, 100, 100, nullptr, nullptr));
  TGraphObject* gone = page.Insert(std::make_unique<TDrawLine>(&page, 0, 0, 200, 200, nullptr, nullptr));
  handler.ActivateLocal();
  handler.SetLocalHandler(first);
  first->selection = {kept, gone};
  page.FreeObject(gone);
  handler.SetLocalHandler(second);
  EXPECT_EQ(second->taken, (TObjectList{kept}));
}

TEST_F(BaseHandlerTest, BroadcastsWhileInactiveReachTheHandlersOnceAtTheNextActivation) {
  handler.BroadcastOrDefer();
  handler.BroadcastOrDefer();
  EXPECT_TRUE(first->log.empty());
  handler.ActivateLocal();
  EXPECT_EQ(std::count(first->log.begin(), first->log.end(), "notify"), 1);
  EXPECT_EQ(std::count(third->log.begin(), third->log.end(), "notify"), 1);
}

TEST_F(BaseHandlerTest, TheZoomRectangleCommandGoesBackToTheModeSavedWhenItWasEntered) {
  handler.ActivateLocal();
  handler.Command(kCmZoomRectangle);
  handler.Command(kCmZoomRectangle);
  EXPECT_EQ(handler.Mode(), kModeLocal);
  EXPECT_TRUE(Traced(handler, "5:689:1"));
}

TEST_F(BaseHandlerTest, HandOverNeverLosesAnObject) {
  TPicture& page = *handler.Page();
  // Without a current handler the object is freed; with one the default frees it too (no leak either way).
  handler.HandOverObject(std::make_unique<TDrawLine>(&page, 0, 0, 1, 1, nullptr, nullptr));
  handler.SetLocalHandler(first);
  handler.HandOverObject(std::make_unique<TDrawLine>(&page, 0, 0, 1, 1, nullptr, nullptr));
  EXPECT_EQ(page.ObjectCount(), 0);
}

TEST(LocalHandlerTest, AnActionTracerGivenBeforeRegistrationIsKept) {
  TTestBaseHandler owner;
  std::vector<std::string> log;
  auto made = std::make_unique<TCountingHandler>(owner, 104);
  EXPECT_EQ(made->ActionTracer(), nullptr);
  made->SetActionTracer(std::make_unique<TRecordingTracer>(log));
  TLocalHandler* registered = owner.AddLocalHandler(std::move(made));
  registered->TraceLocalAction(kTraceLocalFirst, 1, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"1001:1:2"}));
}

TEST(LassoTest, AClosedOutlineHoldsWhatItEncloses) {
  TLasso lasso;
  EXPECT_FALSE(lasso.ContainsPoint({1, 1}));
  lasso.StartLasso();
  for (const TPoint p : {TPoint{0, 0}, TPoint{100, 0}, TPoint{0, 100}}) lasso.AddPoint(p);
  EXPECT_EQ(lasso.Count(), 3);
  EXPECT_EQ(lasso.Points().back(), (TPoint{0, 0}));
  EXPECT_TRUE(lasso.ContainsPoint({20, 20}));
  EXPECT_FALSE(lasso.ContainsPoint({80, 80}));
  EXPECT_TRUE(lasso.ContainsRect({10, 10, 30, 30}));
  EXPECT_FALSE(lasso.ContainsRect({10, 10, 70, 70}));
  for (int i = 0; i < kLassoPointLimit + 50; ++i) lasso.AddPoint({i % 7, i % 5});
  EXPECT_EQ(lasso.Count(), kLassoPointLimit);
  lasso.StopLasso();
  EXPECT_FALSE(lasso.ContainsPoint({20, 20}));
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

/// A local handler that hands the pointer to a tool of its own and logs the steps around it; the tool's
/// release sends a move of its own, as a refresh of the pointer does.
class TSteppingHandler : public TLocalHandler {
 public:
  class TTool : public TEditTool {
   public:
    TTool(TGrBaseHandler& owner, std::vector<std::string>& log) : TEditTool(owner), log_(log) {}
    void PointerMove(const TPoint&, TPointerState) override { log_.push_back("tool move"); }
    void LeftButtonDown(const TPoint&, TPointerState) override { log_.push_back("tool down"); }
    void LeftButtonUp(const TPoint& p, TPointerState) override {
      log_.push_back("tool up");
      Owner().PointerMove(p, {});
    }

   private:
    std::vector<std::string>& log_;
  };

  explicit TSteppingHandler(TGrBaseHandler& owner) : TLocalHandler(owner), tool(owner, log) {}
  TEditTool* BeginMove(const TPoint&, TPointerState) override { return &tool; }
  void EndMove(const TPoint&, TPointerState) override { log.push_back("end move"); }
  TEditTool* BeginPress(const TPoint&, TPointerState) override { return &tool; }
  TEditTool* BeginRelease(const TPoint&, TPointerState) override {
    log.push_back("begin release");
    return &tool;
  }
  void EndRelease(const TPoint&, TPointerState) override { log.push_back("end release"); }

  std::vector<std::string> log;
  TTool tool;
};

TEST(PointerSteps, TheToolGetsTheEventAndAMoveInsideARelease) {
  TTestBaseHandler base;
  auto* handler = static_cast<TSteppingHandler*>(base.AddLocalHandler(std::make_unique<TSteppingHandler>(base)));
  base.SetLocalHandler(handler);
  base.ActivateLocal();
  base.LeftButtonDown({10, 10}, kLeftHeld);
  base.PointerMove({20, 10}, kLeftHeld);
  base.LeftButtonUp({30, 10}, {});
  // The nested move opens and closes a step of its own; the release still ends, and the tool then sees
  // the pointer where the release left it.
  EXPECT_EQ(handler->log, (std::vector<std::string>{"tool down", "tool move", "end move", "begin release", "tool up",
                                                    "tool move", "end move", "end release", "tool move", "end move"}));
}

}  // namespace
}  // namespace ventrolo::test
