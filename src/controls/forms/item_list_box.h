// The list box of the forms: Insert asks for a new item, Delete removes the selected one, Space and a double
// click edit it.
#pragma once

#include <QListWidget>
#include <functional>

namespace ventrolo {

class TQORListBox : public QListWidget {
 public:
  explicit TQORListBox(QWidget* parent = nullptr);

  std::function<void(TQORListBox&)> onNewItem;
  std::function<void(TQORListBox&, int index)> onDeleteItem;
  std::function<void(TQORListBox&, int index)> onEditItem;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ForSelected(const std::function<void(TQORListBox&, int)>& event);
};

}  // namespace ventrolo
