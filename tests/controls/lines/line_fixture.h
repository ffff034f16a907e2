// A frame for the line tests: it docks its lines, keeps the commands and notices that reach it, and makes
// controls on a line.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/settings.h"
#include "controls/lines/chevron_window.h"
#include "controls/lines/focus_lender.h"
#include "controls/lines/line_buttons.h"
#include "controls/lines/line_combo.h"
#include "controls/lines/line_messages.h"
#include "controls/lines/line_tail.h"
#include "controls/lines/line_toolbar.h"
#include "controls/lines/status_line.h"
#include "controls/toolbar/toolbar_messages.h"
#include "platform/ui/application.h"
#include "support/command_sink.h"
#include "support/window_input.h"

namespace ventrolo::test {

class LineFrame : public TWindow, public IBarHost, public IFocusLender, public IListOwner {
 public:
  LineFrame() : TWindow(nullptr, "frame") { SetBounds({0, 0, 600, 300}); }
  static const MessageClass& StaticClass() {
    static const MessageClass kClass("LineFrame", &TWindow::StaticClass());
    return kClass;
  }
  const MessageClass& Class() const override { return StaticClass(); }

  /// Docks the lines in the client area, as a frame does on every change of size.
  void Dock(std::int32_t width) {
    dockedWidth = width;
    free = {0, 0, width, 300};
    for (TStatusLine* line : lines) {
      line->DockIn(free, true);
    }
  }
  std::vector<std::int32_t> TakeCommands() {
    ui::Application::Instance()->ProcessMessages();
    return std::exchange(commands, {});
  }

  std::vector<TStatusLine*> lines;
  std::vector<std::int32_t> commands;
  int heightNotices = 0;
  int focusReturns = 0;
  /// Command and index of each choice in a drop-down list.
  std::vector<std::pair<std::int32_t, std::intptr_t>> listChoices;
  TRect free;
  std::int32_t dockedWidth = 600;

 private:
  bool CommandEvent(const ui::TCommandEvent& event) override {
    commands.push_back(event.id);
    return true;
  }
  // A line whose height changed gets its place again, as the frame gives it.
  void RelayoutBars() override {
    ++heightNotices;
    Dock(dockedWidth);
  }
  void FocusReturned() override { ++focusReturns; }
  void ListChosen(std::uint16_t command, std::int32_t index) override { listChoices.emplace_back(command, index); }
};

class LineTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Initialize();
    UserRegDeleteKeyTree("Common Settings\\ToolBars");
    frame_ = std::make_unique<LineFrame>();
    ASSERT_TRUE(frame_->CreateElement());
    frame_->Show();
  }
  void TearDown() override {
    frame_.reset();
    ui::Application::Instance()->ProcessMessages();
  }

  template <typename Line = TStatusLine>
  Line* MakeLine(TLinePlacement placement = TLinePlacement::Bottom) {
    auto* line = new Line(frame_.get(), placement);
    line->CreateElement();
    frame_->lines.push_back(line);
    return line;
  }
  template <typename T, typename... Args>
  T* Add(TStatusLine* line, Args&&... args) {
    T* control = MakeLineControl<T>(line, line, std::forward<Args>(args)...);
    line->CreateControlWindow(control);
    line->InsertLeft(-1, control);
    return control;
  }
  static void Click(TSLControl& control, TPoint down, TPoint up) {
    test::Press(control.Window(), {down.X, down.Y});
    test::Release(control.Window(), {up.X, up.Y});
  }
  static void Click(TSLControl& control) { Click(control, {3, 3}, {3, 3}); }
  static bool IsShown(const TSLControl& control) { return control.Window() && ui::IsWindowVisible(control.Window()); }

  std::unique_ptr<LineFrame> frame_;
};

}  // namespace ventrolo::test
