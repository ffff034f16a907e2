#include "controls/lines/line_toolbar.h"

#include <algorithm>

#include "base/settings.h"
#include "controls/lines/chevron_window.h"
#include "controls/lines/status_line.h"
#include "owl/owl_application.h"
#include "platform/ui/application.h"
#include "screen/look/concrete_styler.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kLineFillDirection = 1;
constexpr std::string_view kProhibitedValue = "Prohibited";

ui::WindowHandle HandleOf(const ui::Control* control) {
  const auto* windowed = dynamic_cast<const ui::WinControl*>(control);
  return windowed ? windowed->HandleIfAllocated() : ui::WindowHandle();
}

}  // namespace

// TSLToolBarControl

TSLToolBarControl::TSLToolBarControl(Control* parent, TStatusLine* line, const TResId& resName)
    : TSLControl(parent, line) {
  ToolBar = TBaseToolbar::Make<TSLToolBar>(this, line, resName).release();
  ui::Control* above = parent ? parent->Parent() : nullptr;
  if (!above && parent) above = dynamic_cast<ui::Control*>(parent->Owner());
  ToolBar->OwnerWindow = above;
  SetBounds(ToolBar->Bounds());
  if (line) {
    ToolBar->BarHelpContext = line->LineHelpContext;
    ToolBar->HelpFile = line->HelpFile;
  }
}

const MessageClass& TSLToolBarControl::StaticClass() {
  static const MessageClass kClass("TSLToolBarControl", &TSLControl::StaticClass());
  return kClass;
}

std::int32_t TSLToolBarControl::GetWidth() {
  std::int32_t width = 1;
  for (const TTool* tool : ToolBar->Tools) {
    if (!tool->Hidden) width += tool->GetWidth();
  }
  return width;
}

std::int32_t TSLToolBarControl::GetHeight() {
  std::int32_t height = 0;
  for (const TTool* tool : ToolBar->Tools) height = std::max(height, tool->GetHeight());
  return height + 1;
}

bool TSLToolBarControl::HasCommand(std::uint16_t command) { return ToolBar->FindToolByCommand(command) != nullptr; }

bool TSLToolBarControl::SetHidden(std::uint16_t command, bool hidden) {
  if (!Line) return false;
  for (TTool* tool : ToolBar->Tools) {
    if (tool->HasCommand(command)) return SetToolHidden(*tool, hidden);
  }
  return false;
}

bool TSLToolBarControl::SetToolHidden(TTool& tool, bool hidden) {
  const bool changed = tool.Hidden != hidden;
  tool.Hidden = hidden;
  if (hidden && ToolBar->HoverTool == &tool) ToolBar->ClearHover();
  if (Line && dynamic_cast<TToolButton*>(&tool)) {
    Line->Prohibited.SetResId(TResId(static_cast<std::uint16_t>(tool.GetCommand())), hidden);
  }
  return changed;
}

void TSLToolBarControl::EnableCommand(std::uint16_t command, bool enable) { ToolBar->EnableCommand(command, enable); }
void TSLToolBarControl::EnableControl(bool enable) { ToolBar->EnableAll(enable); }
void TSLToolBarControl::CheckCommand(std::uint16_t command, bool check) { ToolBar->CheckCommand(command, check); }
bool TSLToolBarControl::IsPaintLocked() { return TSLControl::IsPaintLocked() || ToolBar->IsUpdating(); }
void TSLToolBarControl::BeginUpdate() { ToolBar->BeginUpdate(); }
void TSLToolBarControl::EndUpdate(bool redraw) { ToolBar->EndUpdate(redraw); }

void TSLToolBarControl::RelayoutToolBar() {
  ToolBar->ArrangeInRect(kLineToolBarRect);
  const TRect bounds = Bounds();
  SetBounds({bounds.Left, bounds.Top, bounds.Left + ToolBar->ArrangedWidth + 2, bounds.Top + ToolBar->ArrangedHeight});
  PlaceToolBar();
  if (ToolBar->Window()) ui::InvalidateWindow(ToolBar->Window());
}

void TSLToolBarControl::PlaceToolBar() {
  const std::int32_t clientHeight = Window() ? ui::ClientRect(Window()).Height() : Height();
  const std::int32_t width = GetWidth();
  const std::int32_t height = GetHeight();
  const std::int32_t y = clientHeight > height ? (clientHeight - height) / 2 : 0;
  ToolBar->SetBounds({0, y, width, y + height});
}

void TSLToolBarControl::SizeEvent(const ui::TSizeEvent& event) {
  TWindow::SizeEvent(event);
  PlaceToolBar();
}

bool TSLToolBarControl::CommandEvent(const ui::TCommandEvent& event) {
  if (SendToMainWindow(event.id)) return true;
  const ui::WindowHandle parent = LineParentWindow();
  const bool known = TSLControl::CommandEvent(event);
  if (event.source == ui::CommandSource::Accelerator || !Line || !parent) return known;
  ui::DeliverEvent(parent, event);
  return true;
}

// TSLToolBar

TSLToolBar::TSLToolBar(Control* parent, TStatusLine* line, const TResId& resName)
    : TBaseToolbar(parent, resName, TPlacement::Top), Line(line) {
  SetStyle(GetStyle().Without(ui::FrameOption::Border));
  NoCustomize = true;
}

const MessageClass& TSLToolBar::StaticClass() {
  static const MessageClass kClass("TSLToolBar", &TBaseToolbar::StaticClass());
  return kClass;
}

TToolbarStyler& TSLToolBar::GetStyler() { return Line ? Line->GetStyler() : TBaseToolbar::GetStyler(); }

void TSLToolBar::PaintBackground(TDeviceContext&) {}

void TSLToolBar::FillBackground(TDeviceContext& dc) {
  if (!Window()) return;
  TStatusLine* line = Line;
  auto* control = dynamic_cast<TSLControl*>(Parent());
  if (control && control->PaintingLine()) line = control->PaintingLine();
  const TRect client = ui::ClientRect(Window());
  TConcreteStyler::FillElement(dc, LineRectIn(line, Window()), IntersectRect(client, dc.ClipBox()), kLineFillDirection,
                               line ? line->GetStyler().BackgroundElement : GetStyler().BackgroundElement);
}

void TSLToolBar::LoadTools() {
  MarginRight = MarginBottom = MarginLeft = MarginTop = 0;
  TBaseToolbar::LoadTools();
  ReapplyProhibited();
}

bool TSLToolBar::CanTrackHot() {
  if (CapturedTool || !OwnerWindow) return TBaseToolbar::CanTrackHot();
  const ui::WindowHandle owner = HandleOf(OwnerWindow);
  if (!owner) return false;
  if (ui::FrameOf(owner).IsChild()) {
    const ui::Form* main = ApplicationMainForm();
    const ui::WindowHandle mainWindow = main ? main->HandleIfAllocated() : ui::WindowHandle();
    return ui::IsWindowVisible(owner) && (!mainWindow || ui::ActiveWindow() == mainWindow);
  }
  return ui::ActiveWindow() == owner;
}

void TSLToolBar::LoadState() {
  const std::optional<std::string> key = GetStateKey();
  if (!key || !Line) return;
  std::string text;
  if (!UserRegReadStr(*key, kProhibitedValue, text)) return;
  const std::unique_ptr<TWinIDColl> ids = WinIdListFromText(text);
  for (int index = 0; index < ids->Count(); ++index) Line->Prohibited.AddResId(*ids->At(index));
}

void TSLToolBar::ResetHidden() {
  TBaseToolbar::ResetHidden();
  if (!Line) return;
  for (const TTool* tool : Tools) {
    if (!dynamic_cast<const TToolButton*>(tool)) continue;
    Line->Prohibited.SetResId(TResId(static_cast<std::uint16_t>(tool->GetCommand())), tool->Hidden);
  }
}

void TSLToolBar::ReapplyProhibited() {
  if (Line) Line->ApplyProhibitedAll();
}

bool TSLToolBar::PointerEvent(const ui::TPointerEvent& event) {
  if (event.IsRelease(ui::kLeftButton)) {
    TBaseToolbar::PointerEvent(event);
    if (!Line) return true;
    if (auto* chevron = dynamic_cast<TSLChevronWindow*>(Line)) {
      chevron->Close();
    } else if (Line->ChevronWindow) {
      Line->ShowChevron(false, nullptr);
    }
    return true;
  }
  if (event.IsPress(ui::kRightButton)) {
    // The line's own menu, not the toolbar's: a chevron window has none.
    if (dynamic_cast<TSLChevronWindow*>(Line)) return true;
    const auto* parent = dynamic_cast<const ui::WinControl*>(Parent());
    if (parent && parent->HandleAllocated()) ui::DeliverEvent(parent->HandleIfAllocated(), event);
    return true;
  }
  return TBaseToolbar::PointerEvent(event);
}

}  // namespace ventrolo
