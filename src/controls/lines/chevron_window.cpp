#include "controls/lines/chevron_window.h"

#include <algorithm>

#include "controls/lines/line_control.h"
#include "controls/lines/line_messages.h"
#include "controls/lines/line_tail.h"
#include "controls/lines/line_toolbar.h"
#include "owl/owl_application.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop_metrics.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/look_colors.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kChevronBackground = 1;
/// A line docked at the bottom opens its chevron window this much above the tail's top.
constexpr std::int32_t kAboveTailGap = 5;

bool IsBlankItem(const TSLControl* control) {
  if (dynamic_cast<const TSLSpacer*>(control)) return true;
  const auto* bar = dynamic_cast<const TSLToolBarControl*>(control);
  return bar && bar->ToolBar->Tools.IsEmpty();
}

/// A control that changes windows paints again, with its children: it shows the look of its new line.
void InvalidateTree(ui::WindowHandle window) {
  if (!window) return;
  ui::InvalidateWindow(window);
  for (const ui::WindowHandle child : ui::ChildWindows(window)) InvalidateTree(child);
}

ui::WindowHandle TopLevelOf(ui::WindowHandle window) {
  while (window && ui::ParentOf(window)) window = ui::ParentOf(window);
  return window;
}

}  // namespace

TRect ScreenRectOf(ui::WindowHandle window) {
  if (!window) return {};
  const TRect client = ui::WindowRect(window);
  const ui::WindowHandle parent = ui::ParentOf(window);
  if (!parent) return client;
  const TPoint origin = ui::ClientToScreen(parent, {client.Left, client.Top});
  return {origin.X, origin.Y, origin.X + client.Width(), origin.Y + client.Height()};
}

TSLChevronWindow::TSLChevronWindow(TStatusLine& line) : TStatusLine(nullptr, TLinePlacement::Top), OwnerLine(&line) {
  if (TOWLApplication* application = OWLApplication()) {
    application->SuspendAccelerators();
    acceleratorsSuspended_ = true;
  }
  SetStyle(ui::WindowFrame(ui::FrameKind::Popup, {ui::FrameOption::ClipSiblings}));
  // A window of its own above the line's window; the line holds it, so that it goes with the line.
  line.InsertComponent(this);
  if (line.Window()) SetParentWindow(TopLevelOf(line.Window()));
  CreateElement();
}

TSLChevronWindow::~TSLChevronWindow() {
  GiveBack();
  if (Window()) ui::KillTimer(Window(), kChevronWatchTimerId);
  if (acceleratorsSuspended_) {
    if (TOWLApplication* application = OWLApplication()) application->ResumeAccelerators();
  }
  if (OwnerLine && OwnerLine->ChevronWindow == this) OwnerLine->ChevronWindow = nullptr;
}

const MessageClass& TSLChevronWindow::StaticClass() {
  static const MessageClass kClass("TSLChevronWindow", &TStatusLine::StaticClass());
  return kClass;
}

std::unique_ptr<TToolbarStyler> TSLChevronWindow::CreateStyler() {
  auto styler = OwnerLine ? OwnerLine->CreateStyler() : TStatusLine::CreateStyler();
  styler->BackgroundElement = kChevronBackground;
  return styler;
}

void TSLChevronWindow::Paint(TDeviceContext& dc, TPaintInfo& info) {
  TStatusLine::Paint(dc, info);
  if (!Window() || IsUpdating()) return;
  TRect r = ui::ClientRect(Window());
  --r.Right;
  --r.Bottom;
  Draw3DRect(dc, r, TConcreteStyler::ShadowColor(), 1, TConcreteStyler::ShadowColor());
}

void TSLChevronWindow::TakeOverflowTools() {
  TSLToolBarControl* split = OwnerLine->SplitToolBar;
  if (!split) return;
  for (TTool* tool : OwnerLine->OverflowTools) {
    if (split->ToolBar->Tools.IndexOf(tool) < 0 || tool->Hidden) continue;
    if (!OwnToolBarControl) {
      OwnToolBarControl = MakeLineControl<TSLToolBarControl>(this, this, TResId());
      OwnToolBarControl->ToolBar->CommandTarget = split->Window();
      LentFrom = split;
    }
    // Lent: the chevron's toolbar lists the tool for the time it is open; the split toolbar keeps it.
    tool->Owner = OwnToolBarControl->ToolBar;
    OwnToolBarControl->ToolBar->InsertTool(std::unique_ptr<TTool>(tool), -1, false);
  }
}

void TSLChevronWindow::PlaceInRow(TSLControl* control, std::int32_t& x, std::int32_t height) {
  const std::int32_t width = control->GetWidth() + Gap;
  control->SetBounds({x, Margin, x + width, Margin + height});
  control->SetVisible(true);
  x += width;
}

void TSLChevronWindow::Popup(const TRect* rect) {
  if (!OwnerLine || !Window()) return;
  TStatusLine& line = *OwnerLine;
  const std::int32_t height = line.MaxControlHeight();
  std::int32_t x = Margin;
  bool trimLeading = true;
  TakeOverflowTools();
  if (OwnToolBarControl) {
    OwnToolBarControl->PlaceInLine(0);
    OwnToolBarControl->RelayoutToolBar();
    PlaceInRow(OwnToolBarControl, x, height);
    trimLeading = false;
  }
  auto first = line.OverflowControls.begin();
  auto last = line.OverflowControls.end();
  while (last != first && IsBlankItem(*(last - 1))) --last;
  if (trimLeading) {
    while (first != last && IsBlankItem(*first)) ++first;
  }
  for (auto it = first; it != last; ++it) {
    TSLControl* control = *it;
    if (!control->Window()) continue;
    ui::SetParentWindow(control->Window(), Window());
    InvalidateTree(control->Window());
    Borrowed.push_back(control);
    if (!control->Hidden) PlaceInRow(control, x, height);
  }
  const std::int32_t width = Margin + x;
  const std::int32_t fullHeight = 2 * Margin + height;
  TRect r = line.TailControl ? ScreenRectOf(line.TailControl->Window()) : ScreenRectOf(line.Window());
  if (rect) OffsetRectTo(r, rect->Left - r.Left, rect->Top - r.Top);
  r.Left = r.Right - (2 * width) / 3;
  const std::int32_t tailHeight = r.Height();
  if (line.Placement == TLinePlacement::Bottom) {
    OffsetRectTo(r, 0, -(tailHeight + kAboveTailGap));
  } else {
    OffsetRectTo(r, 0, tailHeight);
  }
  const TRect area = ui::WorkAreaOf(line.Window());
  r.Left = std::min(std::max(r.Left, area.Left), area.Right - width);
  r.Top = std::min(std::max(r.Top, area.Top), area.Bottom - fullHeight);
  SetBounds({r.Left, r.Top, r.Left + width, r.Top + fullHeight});
  // Shown without taking the activation from the frame; then the object follows, and its children with it.
  ui::ShowWindow(Window(), ui::ShowCommand::ShowNA);
  SetVisible(true);
  ui::InvalidateWindow(Window());
  activeAtPopup_ = ui::ActiveWindow();
  releasesSeen_ = ui::LeftButtonUpCount();
  ui::SetTimer(Window(), kChevronWatchTimerId, kChevronWatchPeriodMs);
}

void TSLChevronWindow::GiveBack() {
  TStatusLine* line = OwnerLine;
  if (!line) return;
  const bool lineGoing = line->Busy;
  const bool lent = OwnToolBarControl && LentFrom;
  if (lent) {
    TSLToolBar& own = *OwnToolBarControl->ToolBar;
    own.HoverTool = own.HotTool = own.CapturedTool = nullptr;
    for (int index = own.Tools.Count(); index-- > 0;) own.Tools.At(index)->Owner = LentFrom->ToolBar;
    for (std::unique_ptr<TTool>& tool : own.Tools.DeleteAll()) static_cast<void>(tool.release());
    if (!lineGoing) {
      LentFrom->ToolBar->ArrangeInRect(kLineToolBarRect);
      if (LentFrom->ToolBar->Window()) ui::InvalidateWindow(LentFrom->ToolBar->Window());
    }
  }
  LentFrom = nullptr;
  // Every borrowed control goes back, also one the line no longer counts to its overflow; only those still
  // in the overflow stay hidden.
  std::vector<TSLControl*> borrowed = std::exchange(Borrowed, {});
  for (TSLControl* control : borrowed) {
    if (!control->Window()) continue;
    if (lineGoing || line->InOverflow(control) || control->Hidden) {
      control->SetVisible(false);
    }
    if (line->Window()) ui::SetParentWindow(control->Window(), line->Window());
    InvalidateTree(control->Window());
  }
  // The line splits its toolbar and fills its overflow again from what it got back.
  if (!lineGoing && (lent || !borrowed.empty())) {
    const bool stillOpen = line->ChevronWindow == this;
    if (stillOpen) line->ChevronWindow = nullptr;
    line->Arrange();
    if (stillOpen) line->ChevronWindow = this;
  }
}

void TSLChevronWindow::Forget(const TSLControl* control) {
  Borrowed.erase(std::remove(Borrowed.begin(), Borrowed.end(), control), Borrowed.end());
}

void TSLChevronWindow::Close() {
  if (Closing) return;
  Closing = true;
  if (OwnerLine && OwnerLine->ChevronWindow == this) OwnerLine->ChevronWindow = nullptr;
  if (Window()) {
    ui::KillTimer(Window(), kChevronWatchTimerId);
    SetVisible(false);
  }
  GiveBack();
  Release();
}

// The window never takes the activation from the frame, so a press elsewhere or another active window
// stands for its deactivation.
void TSLChevronWindow::TimerEvent(const ui::TTimerEvent& event) {
  if (event.id != kChevronWatchTimerId) {
    TStatusLine::TimerEvent(event);
    return;
  }
  const TPoint cursor = ui::CursorPosition();
  // A click is over between two looks: the count of releases tells of it.
  const std::uint64_t releases = ui::LeftButtonUpCount();
  const bool pressed =
      releases != releasesSeen_ || ui::IsKeyDown(ui::key::kLButton) || ui::IsKeyDown(ui::key::kRButton);
  releasesSeen_ = releases;
  const bool inside =
      ScreenRectOf(Window()).Contains(cursor) ||
      (OwnerLine && OwnerLine->TailControl && ScreenRectOf(OwnerLine->TailControl->Window()).Contains(cursor));
  const ui::WindowHandle active = ui::ActiveWindow();
  const bool deactivated = active != activeAtPopup_ && active != Window();
  if ((pressed && !inside) || deactivated) ui::PostCall(Window(), [this] { Close(); });
}

bool TSLChevronWindow::CloseRequest() {
  Close();
  const ui::Form* main = ApplicationMainForm();
  if (main && main->HandleAllocated()) ui::PostClose(main->HandleIfAllocated());
  return true;
}

}  // namespace ventrolo
