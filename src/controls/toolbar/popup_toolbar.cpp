#include "controls/toolbar/popup_toolbar.h"

#include "controls/toolbar/multiple_check_button.h"

namespace ventrolo {

TPopUpToolBar::TPopUpToolBar(TBaseToolbar* owner, TMultipleCheckButton* ownerButton, const TResId& resName)
    : TBaseToolbar(nullptr, resName, TPlacement::Top), OwnerWindow(owner), OwnerButton(ownerButton) {
  NoCustomize = true;
  SetStyle(ui::WindowFrame(ui::FrameKind::Popup));
  // The owner toolbar holds the bar, so that it goes with the toolbar.
  owner->InsertComponent(this);
}

const MessageClass& TPopUpToolBar::StaticClass() {
  static const MessageClass kClass("TPopUpToolBar", &TBaseToolbar::StaticClass());
  return kClass;
}

ui::WindowHandle TPopUpToolBar::CommandTargetWindow() const {
  if (CommandTarget) return CommandTarget;
  return OwnerWindow ? OwnerWindow->CommandTargetWindow() : ui::WindowHandle();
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

}  // namespace ventrolo
