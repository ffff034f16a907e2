// Input for tests that drive windows: typed events handed to a window as its widget hands them, and commands as
// a menu gives them.
#pragma once

#include <string_view>

#include "platform/ui/window.h"

namespace ventrolo::test {

inline ui::TPointerEvent PointerAt(ui::PointerAction action, TPoint at, ui::PointerButtons held = 0,
                                   ui::Modifiers modifiers = 0, ui::PointerButton button = ui::kLeftButton) {
  ui::TPointerEvent event{.action = action, .point = at, .buttons = held, .modifiers = modifiers};
  if (action != ui::PointerAction::Move) event.button = button;
  if (action == ui::PointerAction::Press) {
    event.clicks = 1;
    event.buttons |= button;
  }
  if (action == ui::PointerAction::Release) event.buttons &= static_cast<ui::PointerButtons>(~button);
  return event;
}

inline bool Press(ui::WindowHandle window, TPoint at, ui::PointerButton button = ui::kLeftButton,
                  ui::Modifiers modifiers = 0) {
  return ui::DeliverEvent(window, PointerAt(ui::PointerAction::Press, at, 0, modifiers, button));
}

inline bool Release(ui::WindowHandle window, TPoint at, ui::PointerButton button = ui::kLeftButton,
                    ui::Modifiers modifiers = 0) {
  return ui::DeliverEvent(window, PointerAt(ui::PointerAction::Release, at, 0, modifiers, button));
}

inline bool MoveTo(ui::WindowHandle window, TPoint at, ui::PointerButtons held = 0, ui::Modifiers modifiers = 0) {
  return ui::DeliverEvent(window, PointerAt(ui::PointerAction::Move, at, held, modifiers));
}

inline void Click(ui::WindowHandle window, TPoint at, ui::PointerButton button = ui::kLeftButton) {
  Press(window, at, button);
  Release(window, at, button);
}

/// The second click of a double click: the press that the toolkit marks as the double click, and its release.
inline void SecondClick(ui::WindowHandle window, TPoint at) {
  ui::TPointerEvent press = PointerAt(ui::PointerAction::Press, at);
  press.clicks = 2;
  ui::DeliverEvent(window, press);
  Release(window, at);
}

inline bool PressKey(ui::WindowHandle window, int key, bool autoRepeat = false, ui::Modifiers modifiers = 0) {
  return ui::DeliverEvent(
      window,
      ui::TKeyEvent{.action = ui::KeyAction::Press, .key = key, .modifiers = modifiers, .autoRepeat = autoRepeat});
}

inline bool ReleaseKey(ui::WindowHandle window, int key) {
  return ui::DeliverEvent(window, ui::TKeyEvent{.action = ui::KeyAction::Release, .key = key});
}

inline void Type(ui::WindowHandle window, std::string_view text) {
  for (const char c : text) ui::DeliverEvent(window, ui::TCharEvent{.character = c});
}

inline bool Turn(ui::WindowHandle window, int delta, ui::Modifiers modifiers = 0, TPoint at = {0, 0}) {
  return ui::DeliverEvent(window, ui::TWheelEvent{.point = at, .delta = delta, .modifiers = modifiers});
}

/// A command chosen as from a menu (or given by another source); true when a window on the way knew it.
inline bool RunCommand(ui::WindowHandle window, int id, ui::CommandSource source = ui::CommandSource::Menu) {
  return ui::DeliverEvent(window, ui::TCommandEvent{static_cast<std::uint16_t>(id), source});
}

/// The control among the window's children tells the window it was clicked (or gives another notice).
inline bool Notify(ui::WindowHandle window, ui::WindowHandle control, int code = ui::kButtonClicked) {
  return ui::DeliverEvent(window, ui::TControlNotice{control, static_cast<std::uint16_t>(ui::ControlIdOf(control)),
                                                     static_cast<std::uint16_t>(code)});
}

}  // namespace ventrolo::test
