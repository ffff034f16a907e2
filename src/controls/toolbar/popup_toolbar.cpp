#include "controls/toolbar/popup_toolbar.h"

#include <algorithm>

#include "controls/toolbar/multiple_check_button.h"
#include "controls/toolbar/toolbar_messages.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop_metrics.h"
#include "platform/ui/geometry.h"
#include "screen/look/concrete_styler.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kPopupInitialSize = 10;
constexpr std::uint8_t kPopupBackgroundElement = 1;
constexpr std::uint8_t kHorizontalFill = 1;

}  // namespace

TPopUpToolBar::TPopUpToolBar(TBaseToolbar* owner, TMultipleCheckButton* ownerButton, const TResId& resName)
    : TBaseToolbar(nullptr, resName, TPlacement::Top), OwnerWindow(owner), OwnerButton(ownerButton) {
  MakePopupWindow(*owner);
}

TPopUpToolBar::TPopUpToolBar(TBaseToolbar* owner, const std::vector<TTool*>& tools, TPlacement placement)
    : TBaseToolbar(nullptr, TResId(), placement), OwnerWindow(owner), lent_(true) {
  MakePopupWindow(*owner);
  TPoint pos{MarginLeft, MarginTop};
  for (TTool* tool : tools) {
    PlaceTool(pos, *tool);
    tool->Owner = this;
    Tools.Push(std::unique_ptr<TTool>(tool));
  }
}

TPopUpToolBar::~TPopUpToolBar() {
  if (ui::CaptureWindow() == Window() && Window()) ui::ReleaseCapture();
  ReturnTools();
}

void TPopUpToolBar::MakePopupWindow(TBaseToolbar& owner) {
  NoCustomize = true;
  SetStyle(ui::WindowFrame(ui::FrameKind::Popup));
  ArrangedWidth = ArrangedHeight = kPopupInitialSize;
  SetBounds({0, 0, kPopupInitialSize, kPopupInitialSize});
  // The popup is a window of its own, not a child of the owner's parent; the owner toolbar holds it, so that
  // it goes with the toolbar.
  owner.InsertComponent(this);
}

void TPopUpToolBar::ReturnTools() {
  if (!lent_) return;
  lent_ = false;
  HoverTool = HotTool = CapturedTool = nullptr;
  // The lent tools stay their toolbar's: the list lets go of them without freeing them.
  for (std::unique_ptr<TTool>& tool : Tools.DeleteAll()) {
    tool->Owner = OwnerWindow;
    static_cast<void>(tool.release());
  }
}

const MessageClass& TPopUpToolBar::StaticClass() {
  static const MessageClass kClass("TPopUpToolBar", &TBaseToolbar::StaticClass());
  return kClass;
}

std::unique_ptr<TToolbarStyler> TPopUpToolBar::CreateStyler() {
  auto styler = TBaseToolbar::CreateStyler();
  styler->BackgroundElement = kPopupBackgroundElement;
  return styler;
}

ui::WindowHandle TPopUpToolBar::CommandTargetWindow() const {
  if (CommandTarget) return CommandTarget;
  return OwnerWindow ? OwnerWindow->CommandTargetWindow() : ui::WindowHandle();
}

bool TPopUpToolBar::IsOpen() const { return Window() && ui::IsWindowVisible(Window()); }

void TPopUpToolBar::FitRectToWorkArea(ui::WindowHandle window, TRect& rect) {
  const TRect area = ui::WorkAreaOf(window);
  const std::int32_t width = rect.Width();
  const std::int32_t height = rect.Height();
  rect.Left = std::min(std::max(rect.Left, area.Left), area.Right - width);
  rect.Top = std::min(std::max(rect.Top, area.Top), area.Bottom - height);
  rect.Right = rect.Left + width;
  rect.Bottom = rect.Top + height;
}

void TPopUpToolBar::Popup() {
  ArrangedHeight = ArrangedWidth = 0;
  TPoint pos{MarginLeft, MarginTop};
  for (TTool* tool : Tools) PlaceTool(pos, *tool);
  const std::int32_t rowHeight = ArrangedHeight;
  pos = {MarginLeft, MarginTop};
  ArrangedHeight = ArrangedWidth = 0;
  std::int32_t maxX = 0;
  std::int32_t maxY = 0;
  for (TTool* tool : Tools) {
    if (dynamic_cast<TToolSpacer*>(tool) && tool->GetWidth() == 0) {
      pos.Y += rowHeight;
      pos.X = MarginLeft;
    } else {
      maxY = std::max(maxY, pos.Y);
    }
    tool->SetOrigin(pos.X, pos.Y);
    PlaceTool(pos, *tool);
    maxX = std::max(maxX, pos.X);
    const auto* button = dynamic_cast<TToolButton*>(tool);
    tool->SetChecked(OwnerButton && button && OwnerButton->Down && button->Command == OwnerButton->Command);
  }
  ArrangedWidth = MarginLeft + maxX;
  ArrangedHeight = maxY + rowHeight + MarginTop;
  TRect anchor;
  if (OwnerButton) {
    anchor = OwnerButton->ScreenBounds;
  } else if (OwnerWindow && OwnerWindow->Window()) {
    const TPoint origin = ui::ClientToScreen(OwnerWindow->Window(), {0, 0});
    anchor = {origin.X, origin.Y, origin.X, origin.Y};
  }
  const TPlacement placement = OwnerWindow ? OwnerWindow->Placement : TPlacement::Top;
  TPoint at;
  switch (placement) {
    case TPlacement::Top:
      at = {anchor.Left + anchor.Width() / 3, anchor.Bottom + 1};
      break;
    case TPlacement::Bottom:
      at = {anchor.Left + anchor.Width() / 3, anchor.Top - ArrangedHeight - 1};
      break;
    case TPlacement::Left:
      at = {anchor.Right + 1, anchor.Top + anchor.Height() / 3};
      break;
    case TPlacement::Right:
      at = {anchor.Left - ArrangedWidth - 1, anchor.Top + anchor.Height() / 3};
      break;
  }
  if (placement == TPlacement::Top && OwnerWindow && OwnerWindow->Window()) {
    const TRect area = ui::WorkAreaOf(OwnerWindow->Window());
    if (at.X + ArrangedWidth > area.Right) at.X = area.Right - ArrangedWidth;
  }
  ShowAt({at.X, at.Y, at.X + ArrangedWidth, at.Y + ArrangedHeight});
}

void TPopUpToolBar::ShowAt(const TRect& bounds) {
  SetBounds(bounds);
  if (!Window()) {
    // A popup window of its own, kept above the owner's window.
    if (OwnerWindow && OwnerWindow->Window()) {
      ui::WindowHandle top = OwnerWindow->Window();
      while (ui::ParentOf(top)) top = ui::ParentOf(top);
      SetParentWindow(top);
    }
    CreateElement();
  }
  if (!Window()) return;
  openingPress_ = ui::IsKeyDown(ui::key::kLButton);
  ui::ShowWindow(Window(), ui::ShowCommand::ShowNA);
  ui::InvalidateWindow(Window());
  ui::SetCapture(Window());
}

void TPopUpToolBar::HidePopup() {
  if (!Window()) return;
  if (ui::CaptureWindow() == Window()) ui::ReleaseCapture();
  ClearHover();
  ui::ShowWindow(Window(), ui::ShowCommand::Hide);
}

void TPopUpToolBar::Paint(TDeviceContext& dc, TPaintInfo& info) {
  if (IsUpdating() || !Window()) return;
  const TRect client = ui::ClientRect(Window());
  TConcreteStyler::FillElement(dc, client, client, kHorizontalFill, GetStyler().BackgroundElement);
  for (TTool* tool : Tools) {
    if (!tool->Hidden) tool->Paint(dc, info);
  }
}

bool TPopUpToolBar::KeepsShownTool(const TTool* tool) {
  if (!OwnerButton || !tool || tool->GetCommand() != OwnerButton->Command) return true;
  for (TTool* other : Tools) {
    auto* button = dynamic_cast<TCheckButton*>(other);
    if (button && button->Command != OwnerButton->Command) {
      OwnerButton->SelectTool(*button, OwnerButton->Down);
      return true;
    }
  }
  return false;
}

void TPopUpToolBar::RemoveToolByCommand(std::int32_t command, bool redraw) {
  if (KeepsShownTool(FindToolByCommand(command))) TBaseToolbar::RemoveToolByCommand(command, redraw);
}

void TPopUpToolBar::RemoveTool(TTool* tool, bool redraw) {
  if (KeepsShownTool(tool)) TBaseToolbar::RemoveTool(tool, redraw);
}

bool TPopUpToolBar::PointerEvent(const ui::TPointerEvent& event) {
  const TPoint p = event.point;
  if (event.IsPress(ui::kLeftButton)) {
    if (!Window() || !ui::ClientRect(Window()).Contains(p)) {
      HidePopup();
      return true;
    }
    LeftButtonDown(p);
    return true;
  }
  if (!event.IsRelease(ui::kLeftButton)) return TBaseToolbar::PointerEvent(event);
  const bool inside = Window() && ui::ClientRect(Window()).Contains(p);
  const bool hadTool = CapturedTool != nullptr;
  LeftButtonUp(p);
  // The release of the press that opened the popup leaves it open; any later release closes it.
  if (openingPress_ && !hadTool) {
    openingPress_ = false;
    if (inside || ui::IsWindowVisible(Window())) return true;
  }
  ClosePopupLater();
  return true;
}

bool TPopUpToolBar::CommandEvent(const ui::TCommandEvent& event) {
  if (event.source != ui::CommandSource::Accelerator) {
    if (TTool* tool = FindToolByCommand(event.id)) {
      HidePopup();
      if (auto* button = dynamic_cast<TToolButton*>(tool); button && OwnerButton)
        OwnerButton->SelectTool(*button, true);
      return true;
    }
  }
  return TBaseToolbar::CommandEvent(event);
}

void TPopUpToolBar::FocusEvent(const ui::TFocusEvent& event) {
  TBaseToolbar::FocusEvent(event);
  if (!event.gained && IsOpen()) ClosePopupLater();
}

void TPopUpToolBar::CaptureLost() {
  if (IsOpen()) ClosePopupLater();
}

bool TPopUpToolBar::CloseRequest() {
  HidePopup();
  ui::Application* application = ui::Application::Instance();
  if (application && application->MainForm() && application->MainForm()->HandleAllocated()) {
    ui::PostClose(application->MainForm()->HandleIfAllocated());
  }
  return true;
}

void TPopUpToolBar::ClosePopupLater() {
  if (Window()) {
    ui::PostCall(Window(), [this] {
      if (IsOpen()) HidePopup();
    });
  }
}

TChevronWindow::TChevronWindow(TBaseToolbar& toolbar)
    : TPopUpToolBar(&toolbar, VisibleOverflow(toolbar), toolbar.Placement) {}

const MessageClass& TChevronWindow::StaticClass() {
  static const MessageClass kClass("TChevronWindow", &TPopUpToolBar::StaticClass());
  return kClass;
}

std::vector<TTool*> TChevronWindow::VisibleOverflow(const TBaseToolbar& toolbar) {
  const auto usable = [&toolbar](const TTool* tool) {
    return !dynamic_cast<const TToolSpacer*>(tool) && toolbar.Tools.IndexOf(tool) >= 0;
  };
  const std::vector<TTool*>& list = toolbar.OverflowTools;
  auto first = std::find_if(list.begin(), list.end(), usable);
  auto last = std::find_if(list.rbegin(), list.rend(), usable).base();
  std::vector<TTool*> tools;
  for (auto it = first; it < last; ++it) {
    if (toolbar.Tools.IndexOf(*it) >= 0) tools.push_back(*it);
  }
  return tools;
}

void TChevronWindow::Popup() {
  if (!OwnerWindow || !OwnerWindow->Window()) return;
  ArrangedWidth = ArrangedHeight = 0;
  TPoint pos{MarginLeft, MarginTop};
  for (TTool* tool : Tools) {
    tool->SetOrigin(pos.X, pos.Y);
    PlaceTool(pos, *tool);
  }
  const TRect client = ui::ClientRect(OwnerWindow->Window());
  const TPoint topLeft = ui::ClientToScreen(OwnerWindow->Window(), {0, 0});
  TRect r{topLeft.X, topLeft.Y, topLeft.X + client.Width(), topLeft.Y + client.Height()};
  const std::int32_t height = r.Height();
  const std::int32_t width = r.Width();
  if (IsHorizontal()) {
    ArrangedWidth = MarginLeft + pos.X;
    ArrangedHeight += 2 * MarginTop;
    r.Left = r.Right - (2 * ArrangedWidth) / 3;
    OffsetRectTo(r, 0, Placement == TPlacement::Top ? height - 2 : -(height - 1));
  } else {
    ArrangedHeight = MarginTop + pos.Y;
    ArrangedWidth += 2 * MarginLeft;
    r.Top = r.Bottom - (2 * ArrangedHeight) / 3;
    OffsetRectTo(r, Placement == TPlacement::Left ? width - 2 : -(width - 1), 0);
  }
  r.Right = r.Left + ArrangedWidth;
  r.Bottom = r.Top + ArrangedHeight;
  FitRectToWorkArea(OwnerWindow->Window(), r);
  ShowAt(r);
}

void TChevronWindow::HidePopup() {
  TPopUpToolBar::HidePopup();
  if (!Closing && OwnerWindow) OwnerWindow->ClosePopup();
}

void TChevronWindow::Close() {
  Closing = true;
  TPopUpToolBar::HidePopup();
  ReturnTools();
  OwnerWindow = nullptr;
  Release();
}

}  // namespace ventrolo
