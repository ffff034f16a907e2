// Windows as the layer hands them out: a handle into the layer's own table, the object that receives the
// window's typed events, and a real widget behind it that gives the window its look, keyboard handling and
// accessibility.
//
// A window that is destroyed while one of its events is being handled disappears from the table at once
// (IsWindow answers false), but the widget behind it is deleted only when that dispatch has unwound.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control_options.h"
#include "platform/ui/geometry.h"
#include "platform/ui/window_events.h"
#include "platform/ui/window_frame.h"
#include "platform/ui/window_handle.h"

class QWidget;

namespace ventrolo::ui {

/// What stands behind a window. Its control options choose among the forms of a kind (a button kind
/// is a push button, a check box, a radio button or a group box).
enum class WindowKind : std::uint8_t { Window, Button, Edit, Memo, ListBox, ComboBox, Static, ScrollBar };

struct WindowSpec {
  WindowKind kind = WindowKind::Window;
  WindowFrame frame;
  ControlOptions options;
  /// The parent of a child window, or the owner of a top-level one.
  WindowHandle parent;
  int controlId = 0;
  std::string text;
  /// In the parent's client coordinates for a child, on the screen for a top-level window.
  TRect bounds{0, 0, 100, 100};
};

struct ScrollRange {
  int min = 0;
  int max = 0;
};

/// The state in which a top-level window is shown; a child window only shows.
enum class ShowState : std::uint8_t { Unchanged, Normal, Minimized, Maximized };

struct Showing {
  ShowState state = ShowState::Unchanged;
  /// Whether a top-level window is raised and takes the focus.
  bool activate = true;
};

enum class ZOrder : std::uint8_t { Top, Bottom };

class Control;

// Life.
WindowHandle CreateWindow(const WindowSpec& spec);
/// Destroys the window, its children and the windows it owns; each has its DestroyEvent first.
void DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);
WindowKind KindOf(WindowHandle window);

/// Runs the call later on the event loop, in turn with the toolkit's posted events, unless the window has
/// been destroyed by then. False when the window does not exist.
bool PostCall(WindowHandle window, std::function<void()> call);
/// The toolkit's widget of a window, in which the window layer lays out widgets of its own (toolbars, a
/// status bar); null for a window that does not exist.
QWidget* WindowWidget(WindowHandle window);

/// The object of this layer that owns the window, if any.
Control* ControlOfWindow(WindowHandle window);
void SetControlOfWindow(WindowHandle window, Control* control);

/// What receives the window's typed events (the window object binds itself).
void SetWindowEvents(WindowHandle window, WindowEvents* events);
WindowEvents* EventsOfWindow(WindowHandle window);

// Events, handed to the window as its widget hands them; the bool forms answer whether the window took the
// event. A key goes to the application's key filter and, when pressed, to the form's dialog keys first.
bool DeliverEvent(WindowHandle window, const TPointerEvent& event);
bool DeliverEvent(WindowHandle window, const TWheelEvent& event);
bool DeliverEvent(WindowHandle window, const TKeyEvent& event);
bool DeliverEvent(WindowHandle window, const TCharEvent& event);
void DeliverEvent(WindowHandle window, const TSizeEvent& event);
void DeliverEvent(WindowHandle window, const TMoveEvent& event);
bool DeliverEvent(WindowHandle window, const TScrollEvent& event);
void DeliverEvent(WindowHandle window, const TFocusEvent& event);
void DeliverEvent(WindowHandle window, const TEnableEvent& event);
void DeliverEvent(WindowHandle window, const TShowEvent& event);
void DeliverEvent(WindowHandle window, const TTextEvent& event);
void DeliverEvent(WindowHandle window, const TMenuHoverEvent& event);
void DeliverEvent(WindowHandle window, const THelpKeyEvent& event);
bool DeliverEvent(WindowHandle window, const TControlNotice& notice);
/// Answers whether a window on the way knew the command.
bool DeliverEvent(WindowHandle window, const TCommandEvent& event);
/// Delivers the command later on the event loop, unless the window is gone by then.
bool PostCommand(WindowHandle window, TCommandEvent event);
/// A menu entry was chosen: its command goes to the window inside one dispatch, straight from the menu's
/// action, and a failure reaches the application, never the toolkit.
void DeliverMenuCommand(WindowHandle window, std::uint16_t command);
void DeliverCaptureLost(WindowHandle window);
void DeliverLookChanged(WindowHandle window);
/// Asks the window to close, as the close button of its title bar does: its object decides, and a window
/// without one is destroyed.
void RequestClose(WindowHandle window);
/// Asks later on the event loop, unless the window is gone by then.
bool PostClose(WindowHandle window);
/// What the window takes of the dialog's keys, as its object answers; 0 for no window.
DialogCodes DialogCodesOf(WindowHandle window);

// Structure.
WindowHandle ParentOf(WindowHandle window);
WindowHandle OwnerOf(WindowHandle window);
void SetParentWindow(WindowHandle window, WindowHandle parent);
std::vector<WindowHandle> ChildWindows(WindowHandle window);
/// The top-level windows of the program, in creation order.
std::vector<WindowHandle> TopLevelWindows();
WindowHandle DialogItem(WindowHandle parent, int controlId);
int ControlIdOf(WindowHandle window);
void SetControlId(WindowHandle window, int controlId);

// Attributes.
WindowFrame FrameOf(WindowHandle window);
void SetFrame(WindowHandle window, const WindowFrame& frame);
/// The control options of the window; the defaults for no window.
ControlOptions ControlOptionsOf(WindowHandle window);
void SetControlOptions(WindowHandle window, const ControlOptions& options);
std::string TextOf(WindowHandle window);
void SetText(WindowHandle window, std::string_view text);

/// Answers whether the window was visible before.
bool ShowWindow(WindowHandle window, Showing showing = {});
/// Answers whether the window was visible before.
bool HideWindow(WindowHandle window);
bool IsWindowVisible(WindowHandle window);
bool IsIconic(WindowHandle window);
bool IsZoomed(WindowHandle window);
/// Answers whether the window was disabled before.
bool EnableWindow(WindowHandle window, bool enable);
bool IsWindowEnabled(WindowHandle window);

// Geometry. A child's window rectangle is in its parent's client coordinates, a top-level one's on the screen.
TRect WindowRect(WindowHandle window);
TRect ClientRect(WindowHandle window);
void MoveWindow(WindowHandle window, const TRect& bounds);
/// The smallest size, frame included as WindowRect has it, to which the user can drag a top-level window.
void SetMinimumWindowSize(WindowHandle window, std::int32_t width, std::int32_t height);
void SetZOrder(WindowHandle window, ZOrder order);
/// Places the window right behind the sibling in the stacking order.
void PlaceBehind(WindowHandle window, WindowHandle sibling);
/// Keyboard focus moves from `first` to `second` on Tab.
void SetTabOrder(WindowHandle first, WindowHandle second);
TPoint ScreenToClient(WindowHandle window, TPoint point);
TPoint ClientToScreen(WindowHandle window, TPoint point);
TPoint CursorPosition();
void SetCursorPosition(TPoint screen);

// Painting: the window's retained image is repainted through its paint event for the invalid area.
void InvalidateWindow(WindowHandle window);
void InvalidateRect(WindowHandle window, const TRect& rect);
/// Repaints the invalid area now.
void UpdateWindow(WindowHandle window);

// Input.
WindowHandle SetFocus(WindowHandle window);
WindowHandle FocusWindow();
WindowHandle ActiveWindow();
void SetActiveWindow(WindowHandle window);
void SetCapture(WindowHandle window);
void ReleaseCapture();
WindowHandle CaptureWindow();
/// True while the key or mouse button (virtual key code) is down, as of the input being handled.
bool IsKeyDown(int virtualKey);
/// Left-button releases delivered so far in the run; a loop that waits for one compares two readings.
std::uint64_t LeftButtonUpCount();

// Scroll bars of a self-painted window.
/// The frame option that gives a window the scroll bar.
constexpr FrameOption ScrollBarOption(ScrollBarKind bar) {
  return bar == ScrollBarKind::Horizontal ? FrameOption::HorizontalScrollBar : FrameOption::VerticalScrollBar;
}
bool HasScrollBar(WindowHandle window, ScrollBarKind bar);
void ShowScrollBar(WindowHandle window, ScrollBarKind bar, bool show);
void SetScrollRange(WindowHandle window, ScrollBarKind bar, ScrollRange range);
ScrollRange ScrollRangeOf(WindowHandle window, ScrollBarKind bar);
/// Answers the former position; the new one is kept inside the range.
int SetScrollPosition(WindowHandle window, ScrollBarKind bar, int position);
int ScrollPositionOf(WindowHandle window, ScrollBarKind bar);
void SetScrollPage(WindowHandle window, ScrollBarKind bar, int page);

}  // namespace ventrolo::ui
