#include "controls/toolbar/dialog_toolbar.h"

#include "controls/toolbar/toolbar_messages.h"
#include "owl/owl_application.h"

namespace ventrolo {

TDlgToolBar::TDlgToolBar(Control* parent, const TResId& resName) : TGraphToolbar(parent, resName, TPlacement::Top) {
  SetStyle(GetStyle().With(ui::FrameOption::Visible).Without(ui::FrameOption::Border));
  const TRect bounds = Bounds();
  SetBounds({0, 0, bounds.Width(), bounds.Height()});
  NoCustomize = true;
}

std::unique_ptr<TToolbarStyler> TDlgToolBar::CreateStyler() {
  auto styler = TGraphToolbar::CreateStyler();
  styler->BorderLine = false;
  styler->Padding = kDialogToolbarPadding;
  return styler;
}

void TDlgToolBar::LoadTools() {
  MarginRight = MarginBottom = MarginLeft = MarginTop = kDialogToolbarMargin;
  TGraphToolbar::LoadTools();
}

bool TDlgToolBar::CanTrackHot() {
  const ui::WindowHandle active = ui::ActiveWindow();
  const ui::Form* main = ApplicationMainForm();
  if (main && main->HandleAllocated() && active == main->HandleIfAllocated()) return true;
  for (ui::WindowHandle window = Window(); window; window = ui::ParentOf(window)) {
    if (window == active) return true;
  }
  return false;
}

void TDlgToolBar::SetupWindow() {
  TGraphToolbar::SetupWindow();
  ui::WinControl* host = Parent();
  if (!host || !host->HandleAllocated()) return;
  const TPoint extent = ToolsExtent();
  ArrangedWidth = MarginLeft + extent.X + MarginRight;
  ArrangedHeight = MarginTop + extent.Y + MarginBottom;
  SetBounds({0, 0, ArrangedWidth, ArrangedHeight});
  const TRect hostBounds = host->Bounds();
  host->SetBounds({hostBounds.Left, hostBounds.Top, hostBounds.Left + ArrangedWidth, hostBounds.Top + ArrangedHeight});
}

}  // namespace ventrolo
