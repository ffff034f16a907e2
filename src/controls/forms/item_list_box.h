// The list box of the forms: Insert asks for a new item, Delete removes the selected one, Space and a double
// click edit it.
#pragma once

#include <functional>

#include "controls/forms/validating_edit.h"
#include "platform/ui/controls.h"

namespace ventrolo {

class TQORListBox : public ui::ListBox, public TQORControl {
 public:
  explicit TQORListBox(ui::Component* owner) : ui::ListBox(owner) {}

  std::function<void(TQORListBox&)> onNewItem;
  std::function<void(TQORListBox&, int index)> onDeleteItem;
  std::function<void(TQORListBox&, int index)> onEditItem;

  bool PointerEvent(const ui::TPointerEvent& event) override;
  bool KeyEvent(const ui::TKeyEvent& event) override;

 private:
  void ForSelected(const std::function<void(TQORListBox&, int)>& event);
};

}  // namespace ventrolo
