#include "platform/ui/control_content.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

#include "platform/ui/check_controls.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
bool IsCheckList(const QWidget* widget);

namespace {

using detail::FromCodePage;
using detail::ToCodePage;

/// The most characters an edit line holds; a limit of 0 asks for that many.
constexpr int kLongestEditText = 32767;

template <typename Widget>
Widget* WidgetAs(WindowHandle window) {
  return qobject_cast<Widget*>(detail::WidgetOf(window));
}

QListWidgetItem* NewListItem(QListWidget& list, const QString& text) {
  auto* item = new QListWidgetItem(text);
  if (IsCheckList(&list)) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  return item;
}

/// An added item finds its place in a sorted list; an inserted one stays where it was put.
int InsertListItem(QListWidget& list, int index, std::string_view text, bool sortIn) {
  const QSignalBlocker blocker(list);
  QListWidgetItem* item = NewListItem(list, FromCodePage(text));
  list.insertItem(index, item);
  if (sortIn && list.isSortingEnabled()) list.sortItems();
  return list.row(item);
}

/// The line edit of an edit or of an editable combo box.
QLineEdit* LineEditOf(WindowHandle window) {
  QWidget* widget = detail::WidgetOf(window);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(widget);
}

}  // namespace

// Items

int AddItem(WindowHandle window, std::string_view text) {
  if (auto* list = WidgetAs<QListWidget>(window)) return InsertListItem(*list, list->count(), text, true);
  if (auto* combo = WidgetAs<QComboBox>(window)) {
    combo->addItem(FromCodePage(text));
    return combo->count() - 1;
  }
  return kListError;
}

int InsertItem(WindowHandle window, int index, std::string_view text) {
  const int count = ItemCount(window);
  if (index < -1 || index > count) return kListError;
  const int at = index == -1 ? count : index;
  if (auto* list = WidgetAs<QListWidget>(window)) return InsertListItem(*list, at, text, false);
  if (auto* combo = WidgetAs<QComboBox>(window)) {
    combo->insertItem(at, FromCodePage(text));
    return at;
  }
  return kListError;
}

int DeleteItem(WindowHandle window, int index) {
  if (index < 0 || index >= ItemCount(window)) return kListError;
  if (auto* list = WidgetAs<QListWidget>(window)) {
    delete list->takeItem(index);
    return list->count();
  }
  auto* combo = WidgetAs<QComboBox>(window);
  combo->removeItem(index);
  return combo->count();
}

void ClearItems(WindowHandle window) {
  if (auto* list = WidgetAs<QListWidget>(window)) {
    const QSignalBlocker blocker(list);
    list->clear();
  } else if (auto* combo = WidgetAs<QComboBox>(window)) {
    const QSignalBlocker blocker(combo);
    combo->clear();
  }
}

int ItemCount(WindowHandle window) {
  if (auto* list = WidgetAs<QListWidget>(window)) return list->count();
  if (auto* combo = WidgetAs<QComboBox>(window)) return combo->count();
  return 0;
}

std::optional<std::string> ItemText(WindowHandle window, int index) {
  if (index < 0 || index >= ItemCount(window)) return std::nullopt;
  if (auto* list = WidgetAs<QListWidget>(window)) return ToCodePage(list->item(index)->text());
  return ToCodePage(WidgetAs<QComboBox>(window)->itemText(index));
}

int CurrentItem(WindowHandle window) {
  if (auto* list = WidgetAs<QListWidget>(window)) {
    const int current = list->currentRow();
    return current >= 0 && list->item(current)->isSelected() ? current : kListError;
  }
  if (auto* combo = WidgetAs<QComboBox>(window)) return combo->currentIndex() >= 0 ? combo->currentIndex() : kListError;
  return kListError;
}

int SetCurrentItem(WindowHandle window, int index) {
  const bool inside = index >= 0 && index < ItemCount(window);
  if (auto* list = WidgetAs<QListWidget>(window)) {
    const QSignalBlocker blocker(list);
    if (inside) {
      list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
      list->clearSelection();
      list->setCurrentRow(-1);
    }
  } else if (auto* combo = WidgetAs<QComboBox>(window)) {
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(inside ? index : -1);
  } else {
    return kListError;
  }
  return inside ? index : kListError;
}

void SetItemSelected(WindowHandle window, int index, bool selected) {
  auto* list = WidgetAs<QListWidget>(window);
  if (!list) return;
  const QSignalBlocker blocker(list);
  for (int row = 0; row < list->count(); ++row) {
    if (index == -1 || row == index) list->item(row)->setSelected(selected);
  }
}

std::vector<int> SelectedItems(WindowHandle window) {
  std::vector<int> selected;
  if (auto* list = WidgetAs<QListWidget>(window)) {
    for (int row = 0; row < list->count(); ++row) {
      if (list->item(row)->isSelected()) selected.push_back(row);
    }
  }
  return selected;
}

int SelectItemByPrefix(WindowHandle window, std::string_view prefix, int after) {
  auto* combo = WidgetAs<QComboBox>(window);
  if (!combo) return kListError;
  const QString wanted = FromCodePage(prefix);
  const int count = combo->count();
  for (int step = 1; step <= count; ++step) {
    const int row = (std::max(after, -1) + step) % count;
    if (!combo->itemText(row).startsWith(wanted, Qt::CaseInsensitive)) continue;
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(row);
    return row;
  }
  return kListError;
}

// Text

TextSelection SelectionOf(WindowHandle window) {
  if (auto* memo = WidgetAs<QPlainTextEdit>(window)) {
    const QTextCursor cursor = memo->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
  }
  const QLineEdit* edit = LineEditOf(window);
  if (!edit) return {};
  if (!edit->hasSelectedText()) return {edit->cursorPosition(), edit->cursorPosition()};
  return {edit->selectionStart(), edit->selectionEnd()};
}

void SetSelection(WindowHandle window, int start, int end) {
  if (auto* memo = WidgetAs<QPlainTextEdit>(window)) {
    const int length = memo->document()->characterCount() - 1;
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(std::clamp(start, 0, length));
    cursor.setPosition(end < 0 ? length : std::clamp(end, 0, length), QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
  } else if (QLineEdit* edit = LineEditOf(window)) {
    const auto length = static_cast<int>(edit->text().size());
    const int from = std::clamp(start, 0, length);
    const int to = end < 0 ? length : std::clamp(end, 0, length);
    edit->setSelection(from, to - from);
  }
}

void LimitText(WindowHandle window, int limit) {
  if (QLineEdit* edit = LineEditOf(window)) {
    edit->setMaxLength(limit <= 0 ? kLongestEditText : std::min(limit, kLongestEditText));
  }
}

int LineIndex(WindowHandle window, int line) {
  if (auto* memo = WidgetAs<QPlainTextEdit>(window)) {
    const QTextBlock block = line < 0 ? memo->textCursor().block() : memo->document()->findBlockByNumber(line);
    return block.isValid() ? block.position() : kListError;
  }
  return line <= 0 ? 0 : kListError;
}

int LineLength(WindowHandle window, int charIndex) {
  if (auto* memo = WidgetAs<QPlainTextEdit>(window)) {
    QTextDocument* document = memo->document();
    const QTextBlock block = document->findBlock(std::clamp(charIndex, 0, document->characterCount() - 1));
    return block.isValid() ? block.length() - 1 : 0;
  }
  const QLineEdit* edit = LineEditOf(window);
  return edit ? static_cast<int>(edit->text().size()) : 0;
}

// Buttons

namespace detail {

CheckState WidgetCheckState(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    switch (check->checkState()) {
      case Qt::Checked:
        return CheckState::Checked;
      case Qt::PartiallyChecked:
        return CheckState::Grayed;
      case Qt::Unchecked:
        return CheckState::Unchecked;
    }
  }
  auto* button = qobject_cast<QAbstractButton*>(widget);
  return button && button->isChecked() ? CheckState::Checked : CheckState::Unchecked;
}

void SetWidgetCheckState(WindowHandle window, CheckState state) {
  QWidget* widget = WidgetOf(window);
  if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    const QSignalBlocker blocker(check);
    check->setCheckState(state == CheckState::Checked                         ? Qt::Checked
                         : state == CheckState::Grayed && check->isTristate() ? Qt::PartiallyChecked
                         : state == CheckState::Grayed                        ? Qt::Checked
                                                                              : Qt::Unchecked);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    const QSignalBlocker blocker(button);
    button->setChecked(state != CheckState::Unchecked);
  }
}

}  // namespace detail

CheckState CheckStateOf(WindowHandle window) { return detail::WidgetCheckState(window); }

void SetCheckState(WindowHandle window, CheckState state) {
  Control* control = ControlOfWindow(window);
  if (auto* box = dynamic_cast<CheckBox*>(control)) {
    box->SetState(state);
  } else if (auto* radio = dynamic_cast<RadioButton*>(control)) {
    radio->SetChecked(state == CheckState::Checked);
  } else {
    detail::SetWidgetCheckState(window, state);
  }
}

void ClickButton(WindowHandle window) {
  if (auto* button = WidgetAs<QAbstractButton>(window)) button->click();
}

// Scroll bar controls

ScrollInfo ScrollInfoOf(WindowHandle window) {
  const auto* bar = WidgetAs<QScrollBar>(window);
  if (!bar) return {};
  return {bar->minimum(), bar->maximum(), bar->pageStep(), bar->value(), bar->sliderPosition()};
}

void SetScrollBarRange(WindowHandle window, int min, int max) {
  if (auto* bar = WidgetAs<QScrollBar>(window)) {
    const QSignalBlocker blocker(bar);
    bar->setRange(min, std::max(min, max));
  }
}

int SetScrollBarPosition(WindowHandle window, int position) {
  auto* bar = WidgetAs<QScrollBar>(window);
  if (!bar) return 0;
  const QSignalBlocker blocker(bar);
  const int former = bar->value();
  bar->setValue(position);
  return former;
}

}  // namespace ventrolo::ui
