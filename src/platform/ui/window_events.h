// The events that a window's widget hands to the object behind the window: pointer, wheel, keys, typed
// characters, paint, size, moves, scroll bars, focus, timer ticks, commands and the loss of the pointer capture. Points
// are in the window's client pixels; a double click is the toolkit's own and arrives as a press with two clicks.
//
// The handlers that answer a bool answer true when they took the event; otherwise the widget's own
// handling follows (a line edit types the character, a list moves its selection).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"
#include "platform/ui/window_handle.h"

namespace ventrolo::ui {

/// Pointer buttons, as a set.
enum PointerButton : std::uint8_t {
  kNoButton = 0,
  kLeftButton = 0x01,
  kRightButton = 0x02,
  kMiddleButton = 0x04,
};
using PointerButtons = std::uint8_t;

/// Keyboard modifiers, as a set.
enum KeyModifier : std::uint8_t {
  kShiftModifier = 0x01,
  kControlModifier = 0x02,
  kAltModifier = 0x04,
};
using Modifiers = std::uint8_t;

enum class PointerAction : std::uint8_t { Move, Press, Release };

struct TPointerEvent {
  PointerAction action = PointerAction::Move;
  /// The button that went down or up; kNoButton for a move.
  PointerButton button = kNoButton;
  TPoint point;
  /// The buttons held after the event.
  PointerButtons buttons = 0;
  Modifiers modifiers = 0;
  /// 1 for a press, 2 for the second press of a double click; 0 for moves and releases.
  int clicks = 0;

  bool IsPress(PointerButton which) const { return action == PointerAction::Press && button == which; }
  bool IsRelease(PointerButton which) const { return action == PointerAction::Release && button == which; }
  bool IsDoubleClick(PointerButton which) const { return IsPress(which) && clicks >= 2; }
  bool Shift() const { return (modifiers & kShiftModifier) != 0; }
  bool Control() const { return (modifiers & kControlModifier) != 0; }
};

struct TWheelEvent {
  TPoint point;
  /// Where the pointer is on the screen.
  TPoint screenPoint;
  /// The turn of the wheel in eighths of a degree; one notch is 120, positive away from the user.
  int delta = 0;
  PointerButtons buttons = 0;
  Modifiers modifiers = 0;
};

enum class KeyAction : std::uint8_t { Press, Release };

struct TKeyEvent {
  KeyAction action = KeyAction::Press;
  /// The virtual key code (ui::key).
  int key = 0;
  Modifiers modifiers = 0;
  /// A press that repeats because the key is held.
  bool autoRepeat = false;

  bool IsPress(int which) const { return action == KeyAction::Press && key == which; }
};

/// One character that a key press typed, in code page 1252.
struct TCharEvent {
  char character = 0;
  bool autoRepeat = false;

  unsigned char Code() const { return static_cast<unsigned char>(character); }
};

struct TPaintEvent {
  /// The invalid area that this paint brings up to date, in client pixels.
  TRect area;
};

enum class SizeState : std::uint8_t { Restored, Minimized, Maximized };

struct TSizeEvent {
  /// The new client size.
  TPoint size;
  SizeState state = SizeState::Restored;
};

/// The window moved; `position` is its new place, in its parent's client coordinates for a child and on the
/// screen for a top-level window.
struct TMoveEvent {
  TPoint position;
};

enum class ScrollBarKind : std::uint8_t { Horizontal, Vertical };

/// What the user did to a scroll bar. The values are also the codes of a scroll bar control's notification.
enum class ScrollAction : std::uint8_t {
  LineUp = 0,
  LineDown = 1,
  PageUp = 2,
  PageDown = 3,
  ThumbPosition = 4,
  ThumbTrack = 5,
  Top = 6,
  Bottom = 7,
};

/// A scroll bar reports: one of the window's own bars, or a scroll bar control among its children.
struct TScrollEvent {
  ScrollBarKind bar = ScrollBarKind::Vertical;
  ScrollAction action = ScrollAction::LineUp;
  /// Where the thumb is, for ThumbTrack and ThumbPosition.
  int position = 0;
  /// The scroll bar control; none for the window's own bar.
  WindowHandle control;
};

struct TFocusEvent {
  bool gained = false;
};

/// The window was enabled or disabled.
struct TEnableEvent {
  bool enabled = false;
};

/// The window is about to be shown or hidden.
struct TShowEvent {
  bool shown = false;
};

// The codes of the notices that the controls of this layer give.
inline constexpr std::uint16_t kButtonClicked = 0;
inline constexpr std::uint16_t kListSelectionChange = 1;
inline constexpr std::uint16_t kListDoubleClick = 2;
inline constexpr std::uint16_t kComboSelectionChange = 1;
inline constexpr std::uint16_t kComboEditChange = 5;
inline constexpr std::uint16_t kEditChange = 0x0300;

/// A control tells the window that holds it what happened to it. The code is one of the codes above, the
/// action of a scroll bar, or what a control of a higher layer defines (a group box gives the ID of the
/// member that was chosen); the holder's handlers for the control's ID receive it.
struct TControlNotice {
  WindowHandle control;
  std::uint16_t id = 0;
  std::uint16_t code = 0;
};

/// The window's text is about to become `text`.
struct TTextEvent {
  std::string_view text;
};

/// The pointer rests on a menu entry: a command, or a submenu named by its caption (command 0).
struct TMenuHoverEvent {
  std::uint16_t command = 0;
  std::string_view submenu;
};

/// Where a command comes from: a menu entry, a key of the accelerator table, a tool of a bar, a line or a popup,
/// or the program itself (a program message, the help key in a dialog).
enum class CommandSource : std::uint8_t { Menu, Accelerator, Tool, Program };

/// A command to run, named by the id that the resources give it.
struct TCommandEvent {
  std::uint16_t id = 0;
  CommandSource source = CommandSource::Menu;
};

enum class HelpKeyPlace : std::uint8_t { Menu, Dialog };

/// F1 went down or up in a menu of the window or in a modal dialog that it owns (`dialog`).
struct THelpKeyEvent {
  HelpKeyPlace place = HelpKeyPlace::Menu;
  WindowHandle dialog;
};

/// What a window takes of the keys that a dialog uses itself (Tab, the arrows, Enter, Escape, typed
/// characters), and what kind of control it is to the dialog, as a set.
using DialogCodes = std::uint32_t;
inline constexpr DialogCodes kDialogCodeWantArrows = 0x0001;
inline constexpr DialogCodes kDialogCodeWantTab = 0x0002;
inline constexpr DialogCodes kDialogCodeWantAllKeys = 0x0004;
inline constexpr DialogCodes kDialogCodeHasSetSel = 0x0008;
inline constexpr DialogCodes kDialogCodeDefaultPushButton = 0x0010;
inline constexpr DialogCodes kDialogCodeUndefaultPushButton = 0x0020;
inline constexpr DialogCodes kDialogCodeRadioButton = 0x0040;
inline constexpr DialogCodes kDialogCodeWantChars = 0x0080;
inline constexpr DialogCodes kDialogCodeStatic = 0x0100;
inline constexpr DialogCodes kDialogCodeButton = 0x2000;

/// What receives a window's events. A window object implements it; a window without one gets none.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;

  virtual bool PointerEvent(const TPointerEvent& event);
  virtual bool WheelEvent(const TWheelEvent& event);
  virtual bool KeyEvent(const TKeyEvent& event);
  virtual bool CharEvent(const TCharEvent& event);
  /// Before a paint: true when the window fills its own background, else the layer fills the area.
  virtual bool EraseBackground();
  virtual void PaintEvent(const TPaintEvent& event);
  virtual void SizeEvent(const TSizeEvent& event);
  virtual void MoveEvent(const TMoveEvent& event);
  /// True when the window acted on the scroll bar's report.
  virtual bool ScrollEvent(const TScrollEvent& event);
  virtual void FocusEvent(const TFocusEvent& event);
  virtual void EnableEvent(const TEnableEvent& event);
  virtual void ShowEvent(const TShowEvent& event);
  virtual void TextEvent(const TTextEvent& event);
  virtual void MenuHover(const TMenuHoverEvent& event);
  virtual void HelpKeyEvent(const THelpKeyEvent& event);
  /// A control among the window's children gives a notice; true when the window acted on it.
  virtual bool ControlNotify(const TControlNotice& notice);
  /// True when the window (or one it asked) knew the command.
  virtual bool CommandEvent(const TCommandEvent& event);
  /// The dialog codes of the window; `byKind` is what its kind of window answers.
  virtual DialogCodes WantedKeys(DialogCodes byKind);
  /// The window held the pointer capture and lost it.
  virtual void CaptureLost();
  /// The user or the program asks the window to close; false leaves it to the layer, which destroys it.
  virtual bool CloseRequest();
  /// The window is being destroyed; the windows that it held or owned are gone already.
  virtual void DestroyEvent();
  /// The colours of the application's look changed: the window takes them up again.
  virtual void LookChanged();
};

}  // namespace ventrolo::ui
