#include "controls/forms/item_list_box.h"

#include "platform/ui/control_messages.h"
#include "platform/ui/window.h"

namespace ventrolo {

int TQORListBox::ItemIndex() {
  return HandleAllocated() ? static_cast<int>(ui::SendMessage(HandleIfAllocated(), ui::kLbGetCurSel)) : -1;
}

void TQORListBox::ForSelected(const std::function<void(TQORListBox&, int)>& event) {
  if (!event) return;
  const int index = ItemIndex();
  if (index >= 0) event(*this, index);
}

void TQORListBox::WndProc(ui::Message& message) {
  if (message.msg == ui::kWmLButtonDoubleClick) ForSelected(onEditItem);
  if (message.msg == ui::kWmKeyDown) {
    switch (static_cast<int>(message.wParam)) {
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
  ui::ListBox::WndProc(message);
}

}  // namespace ventrolo
