#include "app/dialogs/exp_dialog_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/dialogs/dialog_bounds.h"
#include "controls/dialogs/dlg_size_info.h"
#include "owl/help_routing.h"
#include "platform/ui/application.h"
#include "support/window_input.h"

namespace ventrolo {
namespace {

/// The dialog of the resources that chooses properties: OK, Cancel, a list and buttons.
const TResId kTemplate = TResId(3006);
constexpr std::uintptr_t kStepTimer = 7;

/// Presses OK at each timer tick; OK is refused until the third press.
class PressingHandler : public TExpDialogHandler {
 public:
  PressingHandler() : TExpDialogHandler({}, kTemplate) {}

  void InitDialog() override { seen.push_back(Dialog().Ready() ? "init ready" : "init"); }
  void Activated() override {
    seen.push_back("activated");
    StartTimer(kStepTimer, 10);
  }
  void TimerTick(std::uintptr_t id) override {
    if (id != kStepTimer) return;
    const ui::WindowHandle ok = Item(ui::kIdOk);
    test::Notify(DialogWindow(), ok, kNotifyClicked);
  }
  bool CanOk() override {
    seen.push_back("can ok");
    return ++presses >= 3;
  }
  void ButtonClicked(std::uint16_t id) override { seen.push_back("clicked " + std::to_string(id)); }
  void Command(std::uint16_t id, std::uint16_t code) override {
    seen.push_back("command " + std::to_string(id) + "/" + std::to_string(code));
  }

  int presses = 0;
  std::vector<std::string> seen;
};

class ExpDialogHandlerTest : public testing::Test {
 protected:
  void SetUp() override { ui::Application::Initialize(); }
};

TEST_F(ExpDialogHandlerTest, RefusedOkKeepsTheDialogOpenAndTheClickStillReachesTheHandler) {
  PressingHandler handler;
  EXPECT_TRUE(handler.Execute());
  EXPECT_EQ(handler.presses, 3);
  ASSERT_GE(handler.seen.size(), 5u);
  EXPECT_EQ(handler.seen[0], "init");
  EXPECT_EQ(handler.seen[1], "activated");
  EXPECT_EQ(handler.seen[2], "can ok");
  EXPECT_EQ(handler.seen[3], "clicked 1");
  EXPECT_EQ(handler.seen[4], "command 1/0");
  EXPECT_EQ(std::count(handler.seen.begin(), handler.seen.end(), "can ok"), 3);
}

class CancelHandler : public TExpDialogHandler {
 public:
  CancelHandler() : TExpDialogHandler({}, kTemplate) {}
  void Activated() override { StartTimer(kStepTimer, 10); }
  void TimerTick(std::uintptr_t) override {
    StopTimer(kStepTimer);
    test::Notify(DialogWindow(), Item(ui::kIdCancel), kNotifyClicked);
  }
};

TEST_F(ExpDialogHandlerTest, CancelEndsTheRun) {
  CancelHandler handler;
  EXPECT_FALSE(handler.Execute());
}

/// A resizable dialog: its size is kept under its name, and it cannot be dragged below its minimum.
class SizedHandler : public TExpDialogHandler {
 public:
  SizedHandler() : TExpDialogHandler({}, kTemplate) {}
  std::unique_ptr<TDlgSizeInfo> GetLayout() override {
    auto layout =
        std::make_unique<TDlgSizeInfo>(DialogWindow(), "SizedTestDialog", TDlgSizeOptions{.KeepPosition = true});
    layout->MinWidth = 420;
    layout->MinHeight = 260;
    return layout;
  }
  void Activated() override { StartTimer(kStepTimer, 10); }
  // The layout comes after the activation: the first tick sees the restored dialog.
  void TimerTick(std::uintptr_t) override {
    StopTimer(kStepTimer);
    opened = ui::WindowRect(DialogWindow());
    frame = opened.Width() - ui::ClientRect(DialogWindow()).Width();
    ui::MoveWindow(DialogWindow(), {opened.Left, opened.Top, opened.Left + 100, opened.Top + 100});
    squeezed = ui::WindowRect(DialogWindow());
    ui::MoveWindow(DialogWindow(), {opened.Left, opened.Top, opened.Left + 700, opened.Top + 400});
    test::Notify(DialogWindow(), Item(ui::kIdCancel), kNotifyClicked);
  }
  TRect opened;
  TRect squeezed;
  /// Known only once the window is shown: sizes set before are off by it at most.
  std::int32_t frame = 0;
};

TEST_F(ExpDialogHandlerTest, ADialogWithALayoutKeepsItsSizeAndItsMinimum) {
  {
    SizedHandler first;
    first.Execute();
    EXPECT_NEAR(first.squeezed.Width(), 420, first.frame);
    EXPECT_NEAR(first.squeezed.Height(), 260, first.frame);
  }
  const std::optional<TRect> kept = ReadDialogBounds("SizedTestDialog");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Width(), 700);
  SizedHandler second;
  second.Execute();
  EXPECT_NEAR(second.opened.Width(), 700, second.frame);
  EXPECT_NEAR(second.opened.Height(), 400, second.frame);
}

TEST(MsgProcList, OnlyTheLastRoutineOfAMessageRunsAndNoneWithoutADialog) {
  constexpr MessageId kWatched = ui::kWmUser + 1;
  int first = 0;
  int second = 0;
  TMsgProcList list;
  list.SetProcessor(kWatched, [&](ui::WindowHandle, const Message&) { ++first; });
  list.SetProcessor(kWatched, [&](ui::WindowHandle, const Message&) { ++second; });
  list.Dispatch({}, Message{kWatched});
  EXPECT_EQ(second, 0);
  list.Dispatch(ui::WindowHandle::FromParam(1), Message{kWatched});
  list.Dispatch(ui::WindowHandle::FromParam(1), Message{kWatched + 1});
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(ExpDialogHandlerTest, TheHelpFileSetBeforeTheFirstSwapComesBack) {
  SetHelpFile("/help/program.qch");
  {
    CancelHandler handler;
    handler.SetHelpFile("/help/first.qch");
    handler.SetHelpFile("/help/second.qch");
    EXPECT_EQ(GetHelpFile(), "/help/second.qch");
  }
  EXPECT_EQ(GetHelpFile(), "/help/program.qch");
}

TEST(ForbiddenCommandList, KeepsEachIdOnceAndLeavesAMissingMenuAlone) {
  TForbiddenCommandList list;
  list.RemoveFromMenu(nullptr);
  EXPECT_TRUE(list.Add(105));
  EXPECT_FALSE(list.Add(105));
  EXPECT_TRUE(list.Contains(105));
  EXPECT_FALSE(list.Contains(106));
  list.DisableInMenu(nullptr);
}

}  // namespace
}  // namespace ventrolo
