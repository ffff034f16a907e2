// The chevron window: a popup line that shows, for the time it is open, the controls of a line that did not
// fit and the tools of the line's toolbar that was split. It borrows their windows and gives every one back
// when it closes, also those that the line no longer counts to its overflow.
#pragma once

#include <vector>

#include "controls/lines/status_line.h"

namespace ventrolo {

class TSLChevronWindow : public TStatusLine {
 public:
  /// Makes the popup window at once; it shows with Popup.
  explicit TSLChevronWindow(TStatusLine& line);
  /// Gives back what is still borrowed.
  ~TSLChevronWindow() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  /// Not owned: the line whose overflow is shown.
  TStatusLine* OwnerLine;
  /// Holds the lent tools; a child of the chevron window.
  TSLToolBarControl* OwnToolBarControl = nullptr;
  bool Closing = false;
  /// The controls whose windows lie in the chevron window, in the order of the row.
  std::vector<TSLControl*> Borrowed;
  /// The toolbar control the lent tools came from.
  TSLToolBarControl* LentFrom = nullptr;

  std::unique_ptr<TToolbarStyler> CreateStyler() override;
  /// The line's background in a frame of the look's shadow colour.
  void Paint(TDeviceContext& dc, TPaintInfo& info) override;
  /// The row is placed by Popup; the line's own arrangement does not apply.
  void Arrange() override {}
  /// Shows the overflow in one row near the tail (or at the given rectangle, in screen coordinates).
  void Popup(const TRect* rect);
  /// Gives everything back and goes once the current message is handled.
  void Close();
  /// Gives the lent tools and the borrowed controls back to the line.
  void GiveBack();
  /// The control goes: it is no longer borrowed.
  void Forget(const TSLControl* control);

 private:
  void TakeOverflowTools();
  void PlaceInRow(TSLControl* control, std::int32_t& x, std::int32_t height);
  void TimerEvent(const ui::TTimerEvent& event) override;
  /// Closing the chevron window asks the main window to close too.
  bool CloseRequest() override;
  ui::WindowHandle activeAtPopup_;
  std::uint64_t releasesSeen_ = 0;
  bool acceleratorsSuspended_ = false;
};

/// A window's rectangle on the screen.
TRect ScreenRectOf(ui::WindowHandle window);

}  // namespace ventrolo
