// A value edit as a window of its own: a text with a small up-down button, for a status line or a dialog.
// The box shows the text it is given and reports what the user does; reading, checking and stepping the
// value is for its owner (the value models of the controls).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/geometry.h"
#include "platform/ui/window.h"
#include "platform/ui/window_events.h"

class QWidget;

namespace ventrolo::ui {

struct ValueEditEvents {
  std::function<void()> edited;
  /// Enter, Tab or leaving the box after typing: the text as it stands.
  std::function<void(std::string_view)> committed;
  std::function<void()> cancelled;
  /// The Up or Down key: +1 or -1.
  std::function<void(int)> stepped;
  std::function<void(int)> upDownPressed;
  std::function<void()> upDownReleased;
  std::function<void()> repeatTick;
  /// Tab, Enter or Escape: the user is done with the box.
  std::function<void()> finished;
  std::function<void(const TKeyEvent&)> forwardKey;
};

class ValueEditBox {
 public:
  /// The box lies in the window `host`, at the given place in its client area.
  ValueEditBox(WindowHandle host, ValueEditEvents events);
  /// The box as a child of a widget that lays it out, such as a status bar.
  ValueEditBox(QWidget* parent, ValueEditEvents events);
  ~ValueEditBox();
  ValueEditBox(const ValueEditBox&) = delete;
  ValueEditBox& operator=(const ValueEditBox&) = delete;

  /// The box's widget, for a layout to place.
  QWidget* Widget() const;
  void SetBounds(const TRect& bounds);
  /// The height the box needs for its font, and the width of `chars` average characters with the button.
  int PreferredHeight() const;
  int WidthForChars(int chars) const;
  void SetText(std::string_view text);
  std::string Text() const;
  void SetEnabled(bool enabled);
  bool Enabled() const;
  bool HasFocus() const;
  void StartRepeat(int periodMs);
  void StopRepeat();

  /// For tests: as the user meets the box.
  void TypeText(std::string_view text);
  void PressKey(const TKeyEvent& key);
  void PressUpDown(int direction);
  void ReleaseUpDown();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ventrolo::ui
