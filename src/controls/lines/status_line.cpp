#include "controls/lines/status_line.h"

#include "controls/toolbar/help_line_host.h"

#include <algorithm>

#include "controls/lines/chevron_window.h"
#include "controls/lines/line_combo.h"
#include "controls/lines/line_control.h"
#include "controls/lines/line_messages.h"
#include "controls/lines/line_tail.h"
#include "controls/lines/line_toolbar.h"
#include "controls/lists/popup_menu.h"
#include "owl/help_routing.h"
#include "owl/owl_application.h"
#include "platform/ui/tool_tip.h"
#include "ports/port/gui_fonts.h"
#include "ports/port/port_font.h"
#include "screen/look/concrete_styler.h"
#include "screen/window/window_port.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kInitialLineSize = 8;
constexpr std::uint8_t kStatusLineBackground = 12;
constexpr std::uint8_t kLineFillDirection = 1;
constexpr std::int32_t kTextInset = 2;
constexpr std::int32_t kTextHeightExtra = 4;
/// The changed strip of a line that got wider or narrower reaches this far to each side.
constexpr std::int32_t kStripBefore = 4;
constexpr std::int32_t kStripAfter = 1;
constexpr std::int32_t kHintOffset = 20;

template <typename T>
bool Contains(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

template <typename T>
void Erase(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

/// The object's visibility, which its window and those of its children follow.
void ShowControlWindow(TSLControl* control, bool show) {
  if (control) control->SetVisible(show);
}

}  // namespace

TStatusLine::TStatusLine(Control* parent, TLinePlacement placement)
    : TWindow(parent, ""), Port(std::make_unique<TClientPort>()), Placement(placement) {
  SetStyle(ui::WindowFrame(parent ? ui::FrameKind::Child : ui::FrameKind::TopLevel, {ui::FrameOption::Visible}));
  SetBounds({0, 0, kInitialLineSize, kInitialLineSize});
  TStatusLine::InitFont(*Port);
  UpdateCustomizeButton();
}

TStatusLine::~TStatusLine() {
  Busy = true;
  if (CustomizeMenu) CustomizeMenu->Close();
  CloseChevron(false);
  OverflowControls.clear();
  OverflowTools.clear();
  HotControl = nullptr;
  hintControl_ = nullptr;
  // The controls leave the lists while the line is whole.
  FreeComponents();
  TailControl = nullptr;
  StretchControl = nullptr;
  LeftControls.clear();
  RightControls.clear();
}

const MessageClass& TStatusLine::StaticClass() {
  static const MessageClass kClass("TStatusLine", &TWindow::StaticClass());
  return kClass;
}

TToolbarStyler& TStatusLine::GetStyler() {
  if (!styler_) styler_ = CreateStyler();
  return *styler_;
}

std::unique_ptr<TToolbarStyler> TStatusLine::CreateStyler() {
  auto styler = std::make_unique<TToolbarStyler>();
  styler->BackgroundElement = kStatusLineBackground;
  return styler;
}

void TStatusLine::InitFont(TGraphPort& port) { UseArialFont(port); }

ui::WindowHandle TStatusLine::ParentWindowHandle() const {
  const ui::WinControl* parent = Parent();
  return parent ? parent->HandleIfAllocated() : ui::WindowHandle();
}

void TStatusLine::SetupWindow() {
  TWindow::SetupWindow();
  for (TSLControl* control : AllControls()) ShowIfDue(control);
}

void TStatusLine::DestroyWindowHandle() {
  if (Window()) {
    if (HotTimer) ui::KillTimer(Window(), kLineHotTimerId);
    if (hintTimer_) ui::KillTimer(Window(), kLineHintTimerId);
  }
  HotTimer = hintTimer_ = false;
  TWindow::DestroyWindowHandle();
}

void TStatusLine::Paint(TDeviceContext& dc, TPaintInfo&) {
  if (IsUpdating() || !Window()) return;
  const TRect client = ui::ClientRect(Window());
  TConcreteStyler::FillElement(dc, client, client, kLineFillDirection, GetStyler().BackgroundElement);
  if (!GetStyler().BorderLine) return;
  std::int32_t y = 0;
  if (Placement == TLinePlacement::Top) {
    y = client.Bottom - 1;
  } else if (Placement == TLinePlacement::Bottom) {
    y = client.Top;
  } else {
    return;
  }
  const TDeviceStateGuard guard(dc);
  dc.SetPen({TDevicePenStyle::Solid, 0, TConcreteStyler::ShadowColor()});
  dc.MoveTo({client.Right - 1, y});
  dc.LineTo({client.Left - 1, y});
}

// The lists.

bool TStatusLine::IsInLists(const TSLControl* control) const {
  return Contains(LeftControls, control) || Contains(RightControls, control) || control == StretchControl;
}

bool TStatusLine::BelongsToLine(const TSLControl* control) const {
  return control && control->Parent() == this && IsInLists(control);
}

bool TStatusLine::InOverflow(const TSLControl* control) const { return Contains(OverflowControls, control); }

std::vector<TSLControl*> TStatusLine::AllControls() const {
  std::vector<TSLControl*> all = LeftControls;
  all.insert(all.end(), RightControls.begin(), RightControls.end());
  if (StretchControl && !Contains(all, static_cast<const TSLControl*>(StretchControl))) all.push_back(StretchControl);
  return all;
}

void TStatusLine::ShowIfDue(TSLControl* control) {
  if (!control || !control->Window() || InOverflow(control) || control->Hidden) return;
  if (!ui::IsWindowVisible(control->Window())) ShowControlWindow(control, true);
}

void TStatusLine::InsertInto(std::vector<TSLControl*>& list, int index, TSLControl* control) {
  if (!control || control->Parent() != this) return;
  CreateControlWindow(control);
  if (!Contains(list, control)) {
    if (index < 0 || index > static_cast<int>(list.size())) {
      list.push_back(control);
    } else {
      list.insert(list.begin() + index, control);
    }
    ApplyProhibited(control, true);
    UpdateCustomizeButton();
    Arrange();
  }
  ShowIfDue(control);
}

void TStatusLine::InsertLeft(int index, TSLControl* control) { InsertInto(LeftControls, index, control); }

void TStatusLine::InsertRight(int index, TSLControl* control) { InsertInto(RightControls, index, control); }

void TStatusLine::SetStretchControl(TSLControl* control) {
  if (!control || control->Parent() != this) return;
  CreateControlWindow(control);
  StretchControl = control;
  UpdateCustomizeButton();
  Arrange();
  ShowIfDue(control);
}

void TStatusLine::ForgetControl(const TSLControl* control) {
  if (!control) return;
  if (HotControl == control) {
    HotControl = nullptr;
    ui::HideToolTip();
  }
  if (hintControl_ == control) hintControl_ = nullptr;
  if (ChevronWindow) {
    // The tools the chevron window shows go back before their toolbar goes.
    if (ChevronWindow->LentFrom == control || ChevronWindow->OwnToolBarControl == control) CloseChevron(true);
    if (ChevronWindow) ChevronWindow->Forget(control);
  }
  if (SplitToolBar == control) {
    SplitToolBar = nullptr;
    OverflowTools.clear();
  }
  Erase(OverflowControls, control);
}

void TStatusLine::RemoveControl(TSLControl* control) {
  if (!control || control->Parent() != this) return;
  const bool wasListed = IsInLists(control);
  Erase(LeftControls, control);
  Erase(RightControls, control);
  if (TailControl == control) TailControl = nullptr;
  ForgetControl(control);
  if (StretchControl == control) StretchControl = nullptr;
  if (wasListed && !Busy) Arrange();
}

void TStatusLine::HideAndRemove(TSLControl* control) {
  if (!control || control->Parent() != this) return;
  ShowControlWindow(control, false);
  RemoveControl(control);
}

void TStatusLine::CloseControl(TSLControl* control) {
  if (!control || control->Parent() != this) return;
  const bool wasTail = control == TailControl;
  HideAndRemove(control);
  if (control->Window()) {
    control->CloseWindow();
  } else {
    delete control;
  }
  if (!wasTail) UpdateCustomizeButton();
}

void TStatusLine::CreateControlWindow(TSLControl* control) {
  if (!Window() || !control || control->Parent() != this || control->Window()) return;
  control->CreateElement();
  UpdateCustomizeButton();
}

TSLControl* TStatusLine::FindControlByCommand(std::uint16_t command) const {
  for (TSLControl* control : AllControls()) {
    if (control->HasCommand(command)) return control;
  }
  return nullptr;
}

TSLComboControl* TStatusLine::FindComboByHint(std::string_view hint) const {
  for (TSLControl* control : AllControls()) {
    auto* combo = dynamic_cast<TSLComboControl*>(control);
    if (combo && combo->Hint() == hint) return combo;
  }
  return nullptr;
}

bool TStatusLine::EnableCommand(std::uint16_t command, bool enable) {
  TSLControl* control = FindControlByCommand(command);
  if (control) control->EnableCommand(command, enable);
  return control != nullptr;
}

bool TStatusLine::CheckCommand(std::uint16_t command, bool check) {
  TSLControl* control = FindControlByCommand(command);
  if (control) control->CheckCommand(command, check);
  return control != nullptr;
}

void TStatusLine::SetLineHelpContext(std::uint16_t context) {
  LineHelpContext = context;
  for (ui::Control* child : Controls()) {
    if (auto* bar = dynamic_cast<TSLToolBarControl*>(child)) bar->ToolBar->BarHelpContext = context;
  }
}

// Updating and sizes.

void TStatusLine::BeginUpdate() {
  ++UpdateCount;
  for (TSLControl* control : AllControls()) control->BeginUpdate();
}

void TStatusLine::EndUpdate(bool redraw) {
  for (auto it = LeftControls.rbegin(); it != LeftControls.rend(); ++it) (*it)->EndUpdate(redraw);
  for (auto it = RightControls.rbegin(); it != RightControls.rend(); ++it) (*it)->EndUpdate(redraw);
  if (StretchControl) StretchControl->EndUpdate(redraw);
  if (--UpdateCount <= 0) {
    UpdateCount = 0;
    if (Window()) ui::InvalidateWindow(Window());
    for (TSLControl* control : AllControls()) {
      if (control->Window()) ui::InvalidateWindow(control->Window());
    }
  }
}

std::int32_t TStatusLine::MaxControlHeight() const {
  std::int32_t height = kNoHeightDemand;
  for (TSLControl* control : AllControls()) height = std::max(height, control->GetHeight());
  if (TailControl) height = std::max(height, TailControl->GetHeight());
  return height;
}

std::int32_t TStatusLine::TotalWidth() const {
  std::int32_t width = 0;
  for (TSLControl* control : LeftControls) {
    if (!control->Hidden) width += control->GetWidth() + Gap;
  }
  if (TailControl) width += TailControl->GetWidth() + Gap;
  return width;
}

std::int32_t TStatusLine::TextHeight() {
  TDCPort port;
  InitFont(port);
  return port.Font().Height() + kTextHeightExtra;
}

TRect TStatusLine::TextRect(const TRect& rect) {
  TRect r = rect;
  InflateRectSigned(r, -kTextInset, -kTextInset);
  return r;
}

// Placement and the overflow.

void TStatusLine::DockInRect(TRect& rect, bool repaint) {
  if (rect.Bottom <= rect.Top) {
    NoRoom = true;
    return;
  }
  const std::int32_t height = MaxControlHeight() + 2 * Margin;
  const std::int32_t width = rect.Right - rect.Left;
  const std::int32_t oldWidth = Window() ? ui::ClientRect(Window()).Width() : Width();
  std::int32_t y = 0;
  if (Placement == TLinePlacement::Top) {
    y = rect.Top;
    rect.Top += height;
  } else {
    y = rect.Bottom - height;
    rect.Bottom -= height;
  }
  SetBounds({rect.Left, y, rect.Left + width, y + height});
  if (repaint && Window()) {
    if (NoRoom) {
      ui::InvalidateWindow(Window());
      NoRoom = false;
    } else if (width != oldWidth) {
      ui::InvalidateRect(
          Window(), {std::min(oldWidth, width) - kStripBefore, 0, std::max(oldWidth, width) + kStripAfter, height});
    }
  }
  NoRoom = rect.Bottom <= rect.Top;
  Arrange();
}

void TStatusLine::PlaceControl(TSLControl* control, std::int32_t x, std::int32_t width, std::int32_t height) {
  // A control that the chevron window shows keeps its place there until it comes back.
  if (ChevronWindow && Contains(ChevronWindow->Borrowed, static_cast<const TSLControl*>(control))) return;
  control->SetBounds({x, Margin, x + std::max(width, 0), Margin + height});
}

void TStatusLine::Arrange() {
  if (!Window()) return;
  const std::int32_t height = MaxControlHeight();
  if (ui::ClientRect(Window()).Height() - 2 * Margin != height) {
    // The parent places its bars again, once this layout has unwound.
    if (const ui::WindowHandle parent = ParentWindowHandle()) {
      ui::PostCall(parent, [parent] {
        if (auto* host = dynamic_cast<IBarHost*>(ui::ControlOfWindow(parent))) host->RelayoutBars();
      });
    }
    return;
  }
  RestoreOverflow();
  std::int32_t right = ui::ClientRect(Window()).Right - Margin;
  for (TSLControl* control : RightControls) {
    if (control->Hidden) continue;
    const std::int32_t width = control->GetWidth() + Gap;
    right -= width;
    PlaceControl(control, right, width, height);
  }
  TRect avail{Margin, Margin, right, height};
  std::int32_t x = Margin;
  bool overflowing = false;
  const std::int32_t tailWidth = TailControl ? TailControl->GetWidth() : 0;
  for (std::size_t index = 0; index < LeftControls.size(); ++index) {
    TSLControl* control = LeftControls[index];
    if (control->Hidden) continue;
    if (overflowing) {
      MoveToOverflow(control, false, false, avail);
      continue;
    }
    const std::int32_t width = control->GetWidth() + Gap;
    PlaceControl(control, x, width, height);
    x += width;
    if (right - Gap - tailWidth < x) {
      UpdateTail(TTailButton::Chevron, true);
      // The controls end before the tail, which stands at the right end with its gap.
      if (TailControl) avail.Right = right - (TailControl->GetWidth() + Gap) - 1;
      OverflowFrom(control, avail);
      OverflowCoveredControls(index, avail);
      overflowing = true;
    }
  }
  if (TailControl) {
    const std::int32_t width = TailControl->GetWidth() + Gap;
    PlaceControl(TailControl, std::min(x, right - width - 1), width, height);
    ShowIfDue(TailControl);
    x += width;
  }
  if (StretchControl && !StretchControl->Hidden) PlaceControl(StretchControl, x, right - x - Gap, height);
  if (OnArrange) OnArrange(*this);
}

void TStatusLine::RestoreOverflow() {
  OverflowControls.clear();
  OverflowTools.clear();
  SplitToolBar = nullptr;
  const bool wasBusy = Busy;
  Busy = true;
  UpdateTail(TTailButton::Chevron, false);
  for (TSLControl* control : LeftControls) {
    if (control->Hidden) continue;
    const bool borrowed = ChevronWindow && Contains(ChevronWindow->Borrowed, static_cast<const TSLControl*>(control));
    if (!borrowed) ShowControlWindow(control, true);
    auto* bar = dynamic_cast<TSLToolBarControl*>(control);
    if (bar && !bar->ToolBar->OverflowTools.empty() && (!ChevronWindow || ChevronWindow->LentFrom != bar)) {
      bar->ToolBar->OverflowTools.clear();
      if (bar->ToolBar->Window()) ui::InvalidateWindow(bar->ToolBar->Window());
    }
  }
  Busy = wasBusy;
}

void TStatusLine::MoveToOverflow(TSLControl* control, bool atFront, bool splitToolBars, const TRect& avail) {
  auto* bar = dynamic_cast<TSLToolBarControl*>(control);
  if (splitToolBars && bar && !SplitToolBar) {
    // A toolbar of which not even the first tool fits goes whole.
    const TTool* first = nullptr;
    for (const TTool* tool : bar->ToolBar->Tools) {
      if (!tool->Hidden) {
        first = tool;
        break;
      }
    }
    if (first && first->GetBounds().Left + first->GetWidth() <= avail.Right - bar->Bounds().Left) {
      SplitToolBarControl(bar, avail);
      return;
    }
  }
  if (InOverflow(control)) return;
  ShowControlWindow(control, false);
  if (atFront) {
    OverflowControls.insert(OverflowControls.begin(), control);
  } else {
    OverflowControls.push_back(control);
  }
}

void TStatusLine::OverflowFrom(TSLControl* control, const TRect& avail) { MoveToOverflow(control, false, true, avail); }

void TStatusLine::OverflowCoveredControls(std::size_t crossing, const TRect& avail) {
  for (std::size_t index = crossing; index-- > 0;) {
    TSLControl* control = LeftControls[index];
    if (control->Hidden) continue;
    if (control->Bounds().Right <= avail.Right) break;
    MoveToOverflow(control, true, true, avail);
  }
}

void TStatusLine::SplitToolBarControl(TSLToolBarControl* control, const TRect& avail) {
  TSLToolBar& bar = *control->ToolBar;
  const std::int32_t limit = avail.Right - control->Bounds().Left - bar.Bounds().Left;
  SplitToolBar = control;
  std::int32_t lastX = 0;
  bool overflowing = false;
  for (TTool* tool : bar.Tools) {
    if (tool->Hidden) continue;
    const std::int32_t toolRight = tool->GetBounds().Left + tool->GetWidth();
    if (!overflowing && toolRight <= limit) {
      // A separator that would end the part left on the line stays out of it.
      if (!dynamic_cast<const TToolSpacer*>(tool)) lastX = bar.MarginLeft + toolRight;
      continue;
    }
    if (!bar.IsOverflowed(tool)) bar.OverflowTools.push_back(tool);
    if (bar.Window()) ui::InvalidateRect(bar.Window(), tool->GetBounds());
    overflowing = true;
    if (!Contains(OverflowTools, static_cast<const TTool*>(tool))) OverflowTools.push_back(tool);
  }
  const TRect bounds = control->Bounds();
  control->SetBounds({bounds.Left, bounds.Top, bounds.Left + lastX + 1, bounds.Bottom});
}

void TStatusLine::UpdateTail(TTailButton which, bool show) {
  if (show && !TailControl) {
    TailControl = MakeLineControl<TSLTailControl>(this);
    if (Window()) {
      TailControl->CreateElement();
      if (ui::IsWindowVisible(Window())) ShowControlWindow(TailControl, true);
    }
  }
  if (!TailControl) return;
  TailControl->ShowButton(which, show);
  if (TailControl->HasShownButton()) return;
  TSLTailControl* tail = std::exchange(TailControl, nullptr);
  ForgetControl(tail);
  ShowControlWindow(tail, false);
  // The tail may be in the middle of handling its own click.
  tail->Release();
}

void TStatusLine::UpdateCustomizeButton() {
  const bool show = !NoCustomize && (!LeftControls.empty() || !RightControls.empty() || StretchControl);
  UpdateTail(TTailButton::Customize, show);
}

void TStatusLine::SetNoCustomize(bool value) {
  if (value == NoCustomize) return;
  NoCustomize = value;
  UpdateCustomizeButton();
}

void TStatusLine::ShowChevron(bool show, const TRect* rect) {
  if (!show) {
    CloseChevron(true);
    return;
  }
  if (ChevronWindow) return;
  ClearHot();
  ChevronWindow = new TSLChevronWindow(*this);
  ChevronWindow->Popup(rect);
}

void TStatusLine::CloseChevron(bool deferred) {
  TSLChevronWindow* chevron = std::exchange(ChevronWindow, nullptr);
  if (!chevron) return;
  if (deferred) {
    chevron->Close();
  } else {
    chevron->GiveBack();
    delete chevron;
  }
}

// Hot control and help.

void TStatusLine::RepaintControl(TSLControl* control) {
  if (control && control->Window() && control->CanBeHot()) ui::InvalidateWindow(control->Window());
}

void TStatusLine::TrackHot(TSLControl* control) {
  TSLControl* candidate = nullptr;
  if (control && control->CanBeHot()) {
    auto* command = dynamic_cast<TSLCommandControl*>(control);
    if (!command || command->CmdEnabled) candidate = control;
  }
  if (ui::CaptureWindow()) candidate = nullptr;
  if (control != hintControl_) {
    hintControl_ = control;
    if (Window()) {
      ui::KillTimer(Window(), kLineHintTimerId);
      hintTimer_ = false;
      if (control && !control->Hint().empty()) {
        ui::SetTimer(Window(), kLineHintTimerId, kLineHintDelayMs);
        hintTimer_ = true;
      }
    }
  }
  if (candidate == HotControl) return;
  ui::HideToolTip();
  TSLControl* old = std::exchange(HotControl, candidate);
  RepaintControl(old);
  RepaintControl(candidate);
  if (HotControl && !HotTimer && Window()) {
    ui::SetTimer(Window(), kLineHotTimerId, kLineHotTimerPeriodMs);
    HotTimer = true;
  }
}

void TStatusLine::ClearHot() {
  ui::HideToolTip();
  hintControl_ = nullptr;
  if (hintTimer_ && Window()) ui::KillTimer(Window(), kLineHintTimerId);
  hintTimer_ = false;
  TSLControl* old = std::exchange(HotControl, nullptr);
  RepaintControl(old);
}

void TStatusLine::ShowHintOfHot() {
  if (Window()) ui::KillTimer(Window(), kLineHintTimerId);
  hintTimer_ = false;
  TSLControl* control = hintControl_;
  if (!control || !control->Window() || control->Hint().empty() || ui::CaptureWindow()) return;
  const TPoint cursor = ui::CursorPosition();
  if (!ScreenRectOf(control->Window()).Contains(cursor)) return;
  ui::ShowToolTip(control->Window(), {cursor.X, cursor.Y + kHintOffset}, control->Hint(),
                  ui::ClientRect(control->Window()));
}

void TStatusLine::ShowLineHelp() {
  ventrolo::SetHelpContext(0);
  if (IHelpLineHost* main = HelpLineHost()) main->ShowCommandHint(0);
  if (GetHelpContext() == 0) ventrolo::SetHelpContext(LineHelpContext, HelpFile);
}

// Messages.

// The background is part of the painting.
bool TStatusLine::EraseBackground() { return true; }

bool TStatusLine::PointerEvent(const ui::TPointerEvent& event) {
  if (event.action == ui::PointerAction::Move) {
    ShowLineHelp();
    TrackHot(nullptr);
  } else if (event.IsPress(ui::kRightButton)) {
    ShowCustomizeMenu();
    return true;
  }
  return TWindow::PointerEvent(event);
}

bool TStatusLine::CommandEvent(const ui::TCommandEvent& event) {
  return CustomizeCommand(event.id) || TWindow::CommandEvent(event);
}

void TStatusLine::TimerEvent(const ui::TTimerEvent& event) {
  if (event.id == kLineHintTimerId) {
    ShowHintOfHot();
    return;
  }
  if (event.id != kLineHotTimerId) {
    TWindow::TimerEvent(event);
    return;
  }
  const bool stillOver = HotControl && HotControl->Window() && ui::IsWindowVisible(HotControl->Window()) &&
                         ScreenRectOf(HotControl->Window()).Contains(ui::CursorPosition());
  if (stillOver) return;
  if (Window()) ui::KillTimer(Window(), kLineHotTimerId);
  HotTimer = false;
  ClearHot();
}

void TStatusLine::DockIn(TRect& free, bool repaint) {
  if (Window()) DockInRect(free, repaint);
}

// TControlLine

TControlLine::TControlLine(Control* parent, TLinePlacement placement) : TStatusLine(parent, placement) {
  SetNoCustomize(false);
}

std::unique_ptr<TToolbarStyler> TControlLine::CreateStyler() { return std::make_unique<TToolbarStyler>(); }

}  // namespace ventrolo
