#include "controls/forms/item_list_box.h"

#include <QKeyEvent>

namespace ventrolo {

TQORListBox::TQORListBox(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemDoubleClicked, this, [this] { ForSelected(onEditItem); });
}

void TQORListBox::ForSelected(const std::function<void(TQORListBox&, int)>& event) {
  if (!event) return;
  const int index = currentRow();
  if (index >= 0) event(*this, index);
}

void TQORListBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
      // Space edits here; it does not also search the list for an entry that starts with a blank.
      ForSelected(onEditItem);
      return;
    case Qt::Key_Delete:
      ForSelected(onDeleteItem);
      break;
    case Qt::Key_Insert:
      if (onNewItem) onNewItem(*this);
      break;
    default:
      break;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace ventrolo
