// The default handling of the control messages, on the widgets behind the windows.
#include "platform/ui/control_messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
bool IsCheckList(const QWidget* widget);
}

namespace ventrolo::ui::detail {
namespace {

QString TextParam(const Message& message) {
  return message.lParam ? FromCodePage(reinterpret_cast<const char*>(message.lParam)) : QString();
}

/// Writes the selection where the message's lParam points (a TextSelection), if it points anywhere.
void AnswerSelection(const Message& message, int start, int end) {
  if (message.lParam != 0) *reinterpret_cast<TextSelection*>(message.lParam) = {start, end};
}

int SignedParam(WParam value) { return static_cast<int>(static_cast<std::intptr_t>(value)); }

/// The most characters an edit line holds; a limit of 0 asks for that many.
constexpr int kLongestEditText = 32767;

int TextLimit(WParam requested) {
  return requested == 0 ? kLongestEditText : static_cast<int>(std::min<WParam>(requested, kLongestEditText));
}

QListWidgetItem* NewListItem(QListWidget& list, const QString& text) {
  auto* item = new QListWidgetItem(text);
  if (IsCheckList(&list)) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  return item;
}

bool ListMessage(QListWidget& list, Message& message) {
  const int count = list.count();
  const int index = SignedParam(message.wParam);
  switch (message.msg) {
    case kLbAddString: {
      if (!message.lParam) return message.result = kListError, true;
      const QSignalBlocker blocker(list);
      QListWidgetItem* item = NewListItem(list, TextParam(message));
      list.addItem(item);
      if (list.isSortingEnabled()) list.sortItems();
      message.result = list.row(item);
      return true;
    }
    case kLbInsertString: {
      if (!message.lParam || index < -1 || index > count) return message.result = kListError, true;
      const QSignalBlocker blocker(list);
      const int at = index == -1 ? count : index;
      list.insertItem(at, NewListItem(list, TextParam(message)));
      message.result = at;
      return true;
    }
    case kLbDeleteString:
      if (index < 0 || index >= count) return message.result = kListError, true;
      delete list.takeItem(index);
      message.result = list.count();
      return true;
    case kLbResetContent: {
      const QSignalBlocker blocker(list);
      list.clear();
      return true;
    }
    case kLbSetSel: {
      const QSignalBlocker blocker(list);
      const int item = static_cast<int>(message.lParam);
      for (int row = 0; row < count; ++row) {
        if (item == -1 || row == item) list.item(row)->setSelected(message.wParam != 0);
      }
      return true;
    }
    case kLbSetCurSel: {
      const QSignalBlocker blocker(list);
      if (index < 0 || index >= count) {
        list.clearSelection();
        list.setCurrentRow(-1);
        message.result = kListError;
      } else {
        list.setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        message.result = index;
      }
      return true;
    }
    case kLbGetSel:
      message.result = index >= 0 && index < count && list.item(index)->isSelected() ? 1 : 0;
      return true;
    case kLbGetCurSel: {
      const int current = list.currentRow();
      message.result = current >= 0 && list.item(current)->isSelected() ? current : kListError;
      return true;
    }
    case kLbGetText:
    case kLbGetTextLen:
      if (index < 0 || index >= count) return message.result = kListError, true;
      if (message.msg == kLbGetText && message.lParam) {
        *reinterpret_cast<std::string*>(message.lParam) = ToCodePage(list.item(index)->text());
      }
      message.result = list.item(index)->text().size();
      return true;
    case kLbGetCount:
      message.result = count;
      return true;
    case kLbGetSelCount:
    case kLbGetSelItems: {
      auto* out = reinterpret_cast<std::int32_t*>(message.lParam);
      int selected = 0;
      for (int row = 0; row < count; ++row) {
        if (!list.item(row)->isSelected()) continue;
        if (message.msg == kLbGetSelItems && (!out || selected >= index)) break;
        if (out) out[selected] = row;
        ++selected;
      }
      message.result = selected;
      return true;
    }
    default:
      return false;
  }
}

bool ComboMessage(QComboBox& combo, Message& message) {
  const int count = combo.count();
  const int index = SignedParam(message.wParam);
  QLineEdit* edit = combo.lineEdit();
  switch (message.msg) {
    case kCbAddString:
      if (!message.lParam) return message.result = kListError, true;
      combo.addItem(TextParam(message));
      message.result = combo.count() - 1;
      return true;
    case kCbInsertString:
      if (!message.lParam || index < -1 || index > count) return message.result = kListError, true;
      combo.insertItem(index == -1 ? count : index, TextParam(message));
      message.result = index == -1 ? count : index;
      return true;
    case kCbDeleteString:
      if (index < 0 || index >= count) return message.result = kListError, true;
      combo.removeItem(index);
      message.result = combo.count();
      return true;
    case kCbResetContent: {
      const QSignalBlocker blocker(combo);
      combo.clear();
      return true;
    }
    case kCbGetCount:
      message.result = count;
      return true;
    case kCbGetCurSel:
      message.result = combo.currentIndex() >= 0 ? combo.currentIndex() : kListError;
      return true;
    case kCbSetCurSel: {
      const QSignalBlocker blocker(combo);
      combo.setCurrentIndex(index >= 0 && index < count ? index : -1);
      message.result = index >= 0 && index < count ? index : kListError;
      return true;
    }
    case kCbGetLbText:
    case kCbGetLbTextLen:
      if (index < 0 || index >= count) return message.result = kListError, true;
      if (message.msg == kCbGetLbText && message.lParam) {
        *reinterpret_cast<std::string*>(message.lParam) = ToCodePage(combo.itemText(index));
      }
      message.result = combo.itemText(index).size();
      return true;
    case kCbSelectString: {
      const QString prefix = TextParam(message);
      message.result = kListError;
      for (int step = 1; step <= count; ++step) {
        const int row = (std::max(index, -1) + step) % count;
        if (!combo.itemText(row).startsWith(prefix, Qt::CaseInsensitive)) continue;
        const QSignalBlocker blocker(combo);
        combo.setCurrentIndex(row);
        message.result = row;
        break;
      }
      return true;
    }
    case kCbSetEditSel:
      if (edit) {
        const int start = SignedParam(message.wParam);
        const auto end = static_cast<int>(message.lParam);
        const int length = static_cast<int>(edit->text().size());
        const int last = end < 0 ? length : std::min(end, length);
        edit->setSelection(std::clamp(start, 0, length), last - std::clamp(start, 0, length));
      }
      message.result = 1;
      return true;
    case kCbGetEditSel:
      if (edit) {
        AnswerSelection(message, edit->selectionStart() < 0 ? edit->cursorPosition() : edit->selectionStart(),
                        edit->selectionEnd() < 0 ? edit->cursorPosition() : edit->selectionEnd());
      } else {
        AnswerSelection(message, 0, 0);
      }
      return true;
    case kCbLimitText:
      if (edit) edit->setMaxLength(TextLimit(message.wParam));
      message.result = 1;
      return true;
    default:
      return false;
  }
}

bool LineEditMessage(QLineEdit& edit, Message& message) {
  const int length = static_cast<int>(edit.text().size());
  switch (message.msg) {
    case kEmGetSel: {
      const bool selection = edit.hasSelectedText();
      const int start = selection ? edit.selectionStart() : edit.cursorPosition();
      const int end = selection ? edit.selectionEnd() : edit.cursorPosition();
      AnswerSelection(message, start, end);
      return true;
    }
    case kEmSetSel: {
      const int start = std::clamp(SignedParam(message.wParam), 0, length);
      const int end = message.lParam < 0 ? length : std::clamp(static_cast<int>(message.lParam), 0, length);
      edit.setSelection(start, end - start);
      return true;
    }
    case kEmLimitText:
      edit.setMaxLength(TextLimit(message.wParam));
      return true;
    case kEmGetLimitText:
      message.result = edit.maxLength();
      return true;
    case kEmLineIndex:
      message.result = SignedParam(message.wParam) <= 0 ? 0 : kListError;
      return true;
    case kEmLineLength:
      message.result = length;
      return true;
    default:
      return false;
  }
}

bool MemoMessage(QPlainTextEdit& memo, Message& message) {
  QTextDocument* document = memo.document();
  const int length = document->characterCount() - 1;
  switch (message.msg) {
    case kEmGetSel: {
      const QTextCursor cursor = memo.textCursor();
      AnswerSelection(message, cursor.selectionStart(), cursor.selectionEnd());
      return true;
    }
    case kEmSetSel: {
      QTextCursor cursor = memo.textCursor();
      const int start = std::clamp(SignedParam(message.wParam), 0, length);
      const int end = message.lParam < 0 ? length : std::clamp(static_cast<int>(message.lParam), 0, length);
      cursor.setPosition(start);
      cursor.setPosition(end, QTextCursor::KeepAnchor);
      memo.setTextCursor(cursor);
      return true;
    }
    case kEmLineIndex: {
      const int line = SignedParam(message.wParam);
      const QTextBlock block = line < 0 ? memo.textCursor().block() : document->findBlockByNumber(line);
      message.result = block.isValid() ? block.position() : kListError;
      return true;
    }
    case kEmLineLength: {
      const QTextBlock block = document->findBlock(std::clamp(SignedParam(message.wParam), 0, length));
      message.result = block.isValid() ? block.length() - 1 : 0;
      return true;
    }
    case kEmLimitText:
    case kEmGetLimitText:
      message.result = 0;
      return true;
    default:
      return false;
  }
}

bool ScrollBarMessage(QScrollBar& bar, Message& message) {
  const QSignalBlocker blocker(bar);
  switch (message.msg) {
    case kSbmSetPos:
      message.result = bar.value();
      bar.setValue(SignedParam(message.wParam));
      return true;
    case kSbmGetPos:
      message.result = bar.value();
      return true;
    case kSbmSetRange:
      bar.setRange(SignedParam(message.wParam),
                   std::max(SignedParam(message.wParam), static_cast<int>(message.lParam)));
      return true;
    case kSbmGetScrollInfo:
      if (auto* info = reinterpret_cast<ScrollInfo*>(message.lParam)) {
        *info = {bar.minimum(), bar.maximum(), bar.pageStep(), bar.value(), bar.sliderPosition()};
      }
      message.result = 1;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool HandleControlMessage(WindowRecord& record, Message& message) {
  QWidget* widget = record.widget.data();
  if (!widget) return false;
  if (message.msg == kBmSetState) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setDown(message.wParam != 0);
    return true;
  }
  if (auto* list = qobject_cast<QListWidget*>(widget)) return ListMessage(*list, message);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return ComboMessage(*combo, message);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return LineEditMessage(*edit, message);
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) return MemoMessage(*memo, message);
  if (auto* bar = qobject_cast<QScrollBar*>(widget)) return ScrollBarMessage(*bar, message);
  return false;
}

}  // namespace ventrolo::ui::detail

namespace ventrolo::ui {

TextSelection SelectionOf(WindowHandle window) {
  TextSelection selection;
  const MessageId ask = KindOf(window) == WindowKind::ComboBox ? kCbGetEditSel : kEmGetSel;
  SendMessage(window, ask, 0, reinterpret_cast<LParam>(&selection));
  return selection;
}

void SetComboEditSelection(WindowHandle window, int start, int end) {
  SendMessage(window, kCbSetEditSel, static_cast<WParam>(start), end);
}

}  // namespace ventrolo::ui
