// The drop-down list of strings that the list buttons of the panels and the status lines open under
// themselves. It takes the keyboard while it is open: the arrow keys move the selection and Enter
// chooses; a press, a drag and a release choose with the mouse, dragging past an edge scrolls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/lists/custom_list_window.h"

namespace ventrolo {

class TFloatListBox : public TCustomListWnd {
 public:
  /// minChars is the least width in widths of "W"; callers pass kFloatListMinChars.
  TFloatListBox(ui::WinControl* owner, std::int32_t minChars);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  bool PointerEvent(const ui::TPointerEvent& event) override;
  bool WheelEvent(const ui::TWheelEvent& event) override;
  bool KeyEvent(const ui::TKeyEvent& event) override;
  void CaptureLost() override;

  std::int32_t MinChars;

  /// Fills the list (when items are given), selects index (-1: none), sizes and places it and shows it.
  /// fitTexts widens it to its longest text.
  void DropDown(const std::vector<std::string>* items, std::int32_t index, bool fitTexts);
  /// Adds an item (at most kFloatListMaxText characters) at the end; answers its index.
  std::int32_t AddString(std::string_view text);

  /// Empty for -1 or an index outside the list.
  std::string GetItemText(std::int32_t index) const;
  std::int32_t GetCount() const { return static_cast<std::int32_t>(items_.size()); }
  /// -1 for an empty list.
  std::int32_t GetTopIndex() const { return items_.empty() ? -1 : top_; }
  bool SetTopIndex(std::int32_t index);
  std::int32_t GetSelIndex() const { return selected_; }
  void SetSelIndex(std::int32_t index);
  /// False when the list has no such item.
  bool GetItemRect(std::int32_t index, TRect& rect) const;
  /// The last item wholly inside the client area; -1 when the list is empty.
  std::int32_t LastFullyVisible() const;
  std::int32_t RowHeight() const { return rowHeight_; }
  /// Sends the selected index to the owner and closes.
  void Choose();

  void Paint(TDeviceContext& dc, TPaintInfo& info) override;
  /// Placement is the drop-down's; nothing to do when the window is made.
  void SetupWindow() override { TWindow::SetupWindow(); }

 private:
  void SizeAndPlace(bool fitTexts);
  TRect ClientArea() const;
  void TrackTo(TPoint p, bool scroll);
  void Pressed(TPoint p);

  std::vector<std::string> items_;
  std::int32_t selected_ = -1;
  std::int32_t top_ = 0;
  std::int32_t rowHeight_ = 1;
  bool tracking_ = false;
};

inline constexpr std::int32_t kFloatListMinChars = 10;
inline constexpr std::size_t kFloatListMaxText = 255;
/// The most rows a drop-down list shows; more scroll.
inline constexpr std::int32_t kFloatListMaxRows = 25;

}  // namespace ventrolo
