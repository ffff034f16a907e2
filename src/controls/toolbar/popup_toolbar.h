// The drop-down bar of a drop-down button: the tools of its own description, of which the button shows the
// one chosen last. The bar itself is never shown: its button opens a menu of its tools. It stays hidden as
// the owner toolbar's component and goes with it.
#pragma once

#include "controls/toolbar/base_toolbar.h"

namespace ventrolo {

class TMultipleCheckButton;

class TPopUpToolBar : public TBaseToolbar {
 public:
  /// The bar takes no band of the host's free rectangle.
  void DockIn(TRect&, bool) override {}
  /// A drop-down bar with the tools of its own description; use Make.
  TPopUpToolBar(TBaseToolbar* owner, TMultipleCheckButton* ownerButton, const TResId& resName);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  TBaseToolbar* OwnerWindow;
  TMultipleCheckButton* OwnerButton = nullptr;

  /// The button keeps showing a tool: removing the one it shows makes it show another check button first,
  /// and is refused when there is none.
  void RemoveToolByCommand(std::int32_t command, bool redraw) override;
  void RemoveTool(TTool* tool, bool redraw) override;
  /// The commands go where the owner toolbar sends its own.
  ui::WindowHandle CommandTargetWindow() const override;

 private:
  bool KeepsShownTool(const TTool* tool);
};

}  // namespace ventrolo
