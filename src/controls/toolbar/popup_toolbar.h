// Toolbars in popup windows: the drop-down bar of a drop-down button, which shows its tools in a block
// beside the button and hides after a choice, and the chevron window, which shows for the time it is open
// the tools of a toolbar that did not fit. A popup holds the mouse while it is open; a click outside it, a
// click on one of its tools or the loss of the mouse closes it.
#pragma once

#include <vector>

#include "controls/toolbar/base_toolbar.h"

namespace ventrolo {

class TMultipleCheckButton;

class TPopUpToolBar : public TBaseToolbar {
 public:
  /// A popup bar floats over its owner: it takes no band of the host's free rectangle.
  void DockIn(TRect&, bool) override {}
  /// A drop-down bar with the tools of its own description; use Make.
  TPopUpToolBar(TBaseToolbar* owner, TMultipleCheckButton* ownerButton, const TResId& resName);
  /// Shows tools that stay the owner's; they are lent for the time the popup lives.
  TPopUpToolBar(TBaseToolbar* owner, const std::vector<TTool*>& tools, TPlacement placement);
  ~TPopUpToolBar() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  bool CommandEvent(const ui::TCommandEvent& event) override;

  bool PointerEvent(const ui::TPointerEvent& event) override;
  void FocusEvent(const ui::TFocusEvent& event) override;
  void CaptureLost() override;

  TBaseToolbar* OwnerWindow;
  TMultipleCheckButton* OwnerButton = nullptr;

  virtual void Popup();
  virtual void HidePopup();
  bool IsOpen() const;
  void Paint(TDeviceContext& dc, TPaintInfo& info) override;
  std::unique_ptr<TToolbarStyler> CreateStyler() override;
  void RemoveToolByCommand(std::int32_t command, bool redraw) override;
  void RemoveTool(TTool* tool, bool redraw) override;
  bool CanTrackHot() override { return !CapturedTool; }
  /// The commands go where the owner toolbar sends its own.
  ui::WindowHandle CommandTargetWindow() const override;
  /// The rectangle moved, keeping its size, into the work area of the window's monitor.
  static void FitRectToWorkArea(ui::WindowHandle window, TRect& rect);

 protected:
  /// Shows the window at the bounds and takes the mouse.
  void ShowAt(const TRect& bounds);
  /// Hands the lent tools back to their toolbar.
  void ReturnTools();
  bool lent_ = false;
  /// The button that opened the popup is still held.
  bool openingPress_ = false;

 private:
  void MakePopupWindow(TBaseToolbar& owner);
  bool KeepsShownTool(const TTool* tool);
  /// Closing the popup asks the main window to close too.
  bool CloseRequest() override;
  /// Hides the popup once the current event is handled.
  void ClosePopupLater();
};

class TChevronWindow : public TPopUpToolBar {
 public:
  explicit TChevronWindow(TBaseToolbar& toolbar);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  bool Closing = false;
  void Popup() override;
  void HidePopup() override;
  /// Gives the tools back to the toolbar; the window itself goes once its messages are handled.
  void Close();

  /// The toolbar's overflow list without leading and trailing spacers and tools no longer on the bar.
  static std::vector<TTool*> VisibleOverflow(const TBaseToolbar& toolbar);
};

}  // namespace ventrolo
