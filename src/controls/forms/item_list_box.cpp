#include "controls/forms/item_list_box.h"

#include "platform/ui/window.h"

namespace ventrolo {

void TQORListBox::ForSelected(const std::function<void(TQORListBox&, int)>& event) {
  if (!event) return;
  const int index = ItemIndex();
  if (index >= 0) event(*this, index);
}

bool TQORListBox::PointerEvent(const ui::TPointerEvent& event) {
  if (event.IsDoubleClick(ui::kLeftButton)) ForSelected(onEditItem);
  return ui::ListBox::PointerEvent(event);
}

bool TQORListBox::KeyEvent(const ui::TKeyEvent& event) {
  if (event.action == ui::KeyAction::Press) {
    switch (event.key) {
      case ui::key::kSpace:
        ForSelected(onEditItem);
        break;
      case ui::key::kDelete:
        ForSelected(onDeleteItem);
        break;
      case ui::key::kInsert:
        if (onNewItem) onNewItem(*this);
        break;
      default:
        break;
    }
  }
  return ui::ListBox::KeyEvent(event);
}

}  // namespace ventrolo
