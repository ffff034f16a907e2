// Popup menus that the program draws itself, in the application look: a popup window with the rows of the
// entries, images, check marks, toggle entries that leave the menu open, submenus and scroll arrows. A menu
// can be tracked while another window keeps the activation. The owner adds entries, calls Popup, and learns
// the choice from a command posted to its window and the end from IListOwner::ListClosed (or OnDestroy). A menu
// frees itself once it is closed; close requests are posted and carried out after the handler that made
// them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "owl/window.h"
#include "ports/port/dc_port.h"

namespace ventrolo {

class TQORImageListItem;
class TPopupMenuEmulator;
class TPMEmulatorListBox;

/// One entry of a menu: a command, a separator ("-") or a submenu with child entries.
class TPMEmulatorDI {
 public:
  /// Not owned; nil for the child entries of a submenu entry.
  TPopupMenuEmulator* Menu = nullptr;
  bool StaysOpen = false;
  bool Enabled = true;
  /// Not owned.
  const TQORImageListItem* Image = nullptr;
  std::int32_t Command = 0;
  std::string Text;
  bool Checked = false;
  std::intptr_t Data = 0;
  bool HasArrow = false;
  bool NoToggle = false;
  /// The submenu open for this entry, or nil; it frees itself.
  TPopupMenuEmulator* Submenu = nullptr;
  std::vector<std::unique_ptr<TPMEmulatorDI>> Children;

  bool IsSeparator() const { return Text == "-"; }
};

/// The options of a new entry.
struct TMenuEntryOptions {
  const TQORImageListItem* image = nullptr;
  bool enabled = true;
  bool checked = false;
  std::intptr_t data = 0;
};

class TPopupMenuEmulator : public TWindow {
 public:
  /// The menu belongs to the owner and goes with it.
  explicit TPopupMenuEmulator(ui::WinControl* owner);
  ~TPopupMenuEmulator() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  ui::WindowHandle Window() const { return HandleIfAllocated(); }

  std::vector<std::unique_ptr<TPMEmulatorDI>> Items;
  std::unique_ptr<TDCPort> Port;
  std::int32_t MenuHeight = 0;
  std::int32_t ItemHeight = 0;
  std::int32_t ImageColWidth = 0;
  std::int32_t MaxImageHeight = 0;
  std::int32_t ContentHeight = 0;
  std::int32_t ContentWidth = 0;
  bool Closing = false;
  std::int32_t ArrowBand = 0;
  bool AccelSuspended = false;
  bool SelectFirst = false;
  std::int32_t CurrentCommand = -1;
  /// Owned as a child window object.
  TPMEmulatorListBox* ListBox = nullptr;
  TPopupMenuEmulator* ParentMenu = nullptr;
  std::function<void(TPopupMenuEmulator&)> OnDestroy;
  bool ShowActive = false;
  bool CaptureMouse = true;
  /// The button whose press closed the menu: 0, kReplayLeft or kReplayRight.
  std::uint8_t ReplayMouse = 0;

  void SetCloseOnClick(bool on);
  bool GetCloseOnClick() const;

  /// A text with "\" adds a submenu path: the part before it names the submenu entry.
  void AddItem(std::string_view text, std::int32_t command, const TMenuEntryOptions& options = {});
  /// Choosing it flips its check mark, posts its command and leaves the menu open; the text keeps its "&".
  void AddToggleItem(std::string_view text, std::int32_t command, const TMenuEntryOptions& options = {});
  void AddSeparator();
  /// Measures, makes, places and shows the menu at a screen point (its bottom-left with upward).
  void Popup(std::int32_t x, std::int32_t y, bool upward, std::int32_t currentCommand, bool selectFirst);

  TPMEmulatorDI* GetItem(std::int32_t index) const;
  bool OwnsWindow(ui::WindowHandle window) const;
  bool ContainsScreenPoint(TPoint screen) const;
  void SelectInitial();
  void ChooseCurrent();

  TPMEmulatorDI* FindItemByText(std::string_view text) const;
  /// The first row whose command is the value or whose children hold it; -1 for none.
  std::int32_t IndexOfCommand(std::int32_t command) const;
  TPopupMenuEmulator* RootMenu();
  void CloseSubmenus();
  void Measure();
  /// Posts the close request.
  void RequestClose();
  ui::WindowHandle OwnerWindow() const;

  /// The height of a row: ItemHeight, or kSeparatorHeight for a separator.
  std::int32_t RowHeight(std::int32_t index) const;
  /// Draws one row of the list into r.
  void DrawRow(TDeviceContext& dc, std::int32_t index, const TRect& r, bool selected);
  void Paint(TDeviceContext& dc, TPaintInfo& info) override;
  bool CanClose() override;

 private:
  TPMEmulatorDI& Append(std::string_view text, std::int32_t command, const TMenuEntryOptions& options);
  void CloseMenu();
  ui::WinControl* owner_;
};

inline constexpr std::uint8_t kReplayLeft = 2;
inline constexpr std::uint8_t kReplayRight = 8;
inline constexpr std::int32_t kSeparatorHeight = 9;

/// The rows of a menu: tracks the pointer and the keys, opens and closes submenus, and chooses.
class TPMEmulatorListBox : public TWindow {
 public:
  explicit TPMEmulatorListBox(TPopupMenuEmulator& menu);
  ~TPMEmulatorListBox() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  ui::WindowHandle Window() const { return HandleIfAllocated(); }

  TPopupMenuEmulator* Menu;
  bool CloseOnClick = true;
  bool Chosen = false;
  bool IsSubmenuList = false;
  std::int32_t ChosenCommand = -1;
  std::int32_t HotIndex = -1;
  std::int32_t OpenIndex = -1;
  std::uintptr_t ScrollTimer = 0;

  std::int32_t Count() const;
  std::int32_t Selected() const { return selected_; }
  void SetSelected(std::int32_t index);
  std::int32_t TopIndex() const { return top_; }
  void SetTopIndex(std::int32_t index);
  /// In client coordinates; the rows above the top index lie above the client area.
  TRect ItemRect(std::int32_t index) const;
  std::int32_t LastFullyVisible() const;
  std::int32_t RowAtPoint(TPoint p) const;
  void SetHighlight(std::int32_t index);
  void OpenSubmenu(std::int32_t index);
  void CloseSubmenu(std::int32_t index);
  void ChooseRow(std::int32_t index);
  /// Passes a chosen command up to the root, which posts it to its owner.
  void PassOn(std::int32_t command, bool close);
  void MoveSelection(int step);

  void Paint(TDeviceContext& dc, TPaintInfo& info) override;

  bool PointerEvent(const ui::TPointerEvent& event) override;
  bool KeyEvent(const ui::TKeyEvent& event) override;
  /// Typed characters go nowhere while the menu is open.
  bool CharEvent(const ui::TCharEvent&) override { return true; }
  void CaptureLost() override;
  void TimerEvent(const ui::TTimerEvent& event) override;

 private:
  void PointerMoved(TPoint p);
  void AutoScroll();
  void WatchPresses();

  std::int32_t selected_ = -1;
  std::int32_t top_ = 0;
  std::uint64_t releasesSeen_ = 0;
};

}  // namespace ventrolo
