// A value edit at work: the box in its window, the value model that reads, clamps and steps its text, and
// the repeating up-down button. Each accepted change is told once: a commit that changed the value, each
// step, and the release of the up-down button.
#pragma once

#include <functional>
#include <memory>

#include "controls/panel/up_down_repeat.h"
#include "controls/panel/value_models.h"
#include "platform/ui/value_edit_box.h"

class QWidget;

namespace ventrolo {

class TValueEditControl {
 public:
  struct TCallbacks {
    std::function<void()> changed;
    /// Tab, Enter or Escape: the focus may go back where it came from.
    std::function<void()> finished;
    std::function<void(const ui::TKeyEvent&)> forwardKey;
  };

  /// The model outlives the control.
  TValueEditControl(ui::WindowHandle host, TPanelValue& model, TCallbacks callbacks);
  /// The box as a child of a widget that lays it out.
  TValueEditControl(QWidget* parent, TPanelValue& model, TCallbacks callbacks);

  ui::ValueEditBox& Box() { return *box_; }
  /// Shows the model's accepted text, unless the user is typing.
  void ShowValue();

 private:
  void Step(int direction);
  void Pressed(int direction);
  void Tick();
  void Released();
  ui::ValueEditEvents Events();

  TPanelValue& model_;
  TCallbacks callbacks_;
  std::unique_ptr<ui::ValueEditBox> box_;
  TUpDownRepeat repeat_;
};

}  // namespace ventrolo
