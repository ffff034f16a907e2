// Drop-down windows that a control opens under itself: a bordered popup that paints itself through a
// drawing port, follows the pointer, closes on a release or when the user turns elsewhere, and tells the
// control that opened it. The cell list shows numbered cells, optionally under a text line, frames the
// cell under the pointer and reports the chosen index. Neither ever takes the activation from the window
// the user works in; each frees itself once it is closed.
#pragma once

#include <cstdint>
#include <memory>

#include "owl/window.h"
#include "ports/port/dc_port.h"

namespace ventrolo {

/// The border that every list window draws around itself.
inline constexpr std::int32_t kListBorder = 1;
inline constexpr TColor kListBorderColor = 0x00000000;

class TCustomListWnd : public TWindow {
 public:
  /// The list belongs to the owner and goes with it; its window is a popup above the owner's top-level
  /// window. A descendant sets the size in its constructor.
  explicit TCustomListWnd(ui::WinControl* owner);
  ~TCustomListWnd() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  bool PointerEvent(const ui::TPointerEvent& event) override;
  void TimerEvent(const ui::TTimerEvent& event) override;
  ui::WindowHandle Window() const { return HandleIfAllocated(); }

  /// Owned: paints the list; 8-point Arial, black.
  std::unique_ptr<TDCPort> Port;
  /// Not owned: receives the closing and the choice; nil once the list has closed.
  ui::WinControl* OwnerCtrl;
  std::uintptr_t TimerId = 0;
  bool AccelSuspended = false;

  std::string GetWndClassName() override { return "QOR/List"; }
  /// Stops the timer, tells the owner once and lets the accelerators work again.
  bool CanClose() override;
  /// Places the list under its owner, or above it where the monitor ends.
  void SetupWindow() override;

  /// Makes the window and shows it without taking the activation.
  void DropDown();

  virtual void MouseMoved(TPoint p);
  virtual void LeftButtonUp(TPoint p);
  /// True closes the list.
  virtual bool RightButtonUp(TPoint p);
  /// On each tick while the pointer is outside the window.
  virtual void MouseLeft();

  /// The owner's window, null without one.
  ui::WindowHandle OwnerWindow() const;
  /// The window without its one-pixel border, in client coordinates.
  TRect InnerRect() const;
  /// The border, drawn by the list itself.
  void DrawBorder(TDCPort& port);
  /// Where the list goes for an owner at ownerRect, both on the screen, within the area of its monitor.
  static TPoint PlaceBelow(const TRect& ownerRect, std::int32_t width, std::int32_t height, const TRect& monitor);

  /// Posts the close request; the list goes once the current event is handled.
  void RequestClose();

 private:
  void CloseList();
  std::uint64_t releasesSeen_ = 0;
  bool closing_ = false;
};

/// Index of the text line above the cells.
inline constexpr std::int32_t kTopLineIndex = 255;

class TCustomIndexListWnd : public TCustomListWnd {
 public:
  /// cellSize is in points; index is the current value (a cell, kTopLineIndex or -1).
  TCustomIndexListWnd(ui::WinControl* owner, std::int32_t columns, std::int32_t count, TPoint cellSize,
                      std::int32_t index, bool hasTopLine);

  std::int32_t InitialIndex;
  std::int32_t HotIndex;
  std::int32_t Count;
  std::int32_t Columns;
  std::int32_t CellWidth = 0;
  std::int32_t CellHeight = 0;
  std::int32_t Rows;
  bool HasTopLine;

  void Paint(TDeviceContext& dc, TPaintInfo& info) override;
  void MouseMoved(TPoint p) override;
  void LeftButtonUp(TPoint p) override;
  void MouseLeft() override;

  /// Draws one cell inside r; the port's pen is one pixel of black, each cell sets its own brush.
  virtual void DrawCell(std::int32_t index, const TRect& r);
  /// The cell under a client point, kTopLineIndex for the top line, -1 for none.
  virtual std::int32_t IndexAtPoint(TPoint p);
  /// The frame of an index in XOR: drawn twice it is gone.
  virtual void DrawHotFrame(TDCPort& port, std::int32_t index);
  virtual void SetHotIndex(std::int32_t index);
  /// Tells the owner the chosen index.
  virtual void ChooseIndex(std::int32_t index);

  std::int32_t TopLineHeight() const;
  TRect CellRect(std::int32_t index) const;
};

}  // namespace ventrolo
