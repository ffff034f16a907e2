#include "controls/forms/history_combo_box.h"

#include <vector>

#include "controls/forms/input_history.h"
#include "system/code_page.h"

namespace ventrolo {

namespace {

QString FromCodePage(const std::string& text) { return QString::fromStdString(sys::Cp1252ToUtf8(text)); }

}  // namespace

TQORComboBox::TQORComboBox(QWidget* parent) : QComboBox(parent) {}

void TQORComboBox::showEvent(QShowEvent* event) {
  LoadHistory();
  QComboBox::showEvent(event);
}

void TQORComboBox::LoadHistory() {
  if (historyLoaded_) return;
  historyLoaded_ = true;
  if (isEditable()) {
    std::vector<std::string> items;
    for (int i = 0; i < count(); ++i) items.push_back(sys::Utf8ToCp1252(itemText(i).toStdString()));
    const std::size_t held = items.size();
    TQORInputHistory::LoadInto(historyId_, items);
    for (std::size_t i = held; i < items.size(); ++i) addItem(FromCodePage(items[i]));
  } else if (currentIndex() < 0) {
    SelectItemByText(TQORInputHistory::GetLast(historyId_));
  }
}

void TQORComboBox::SaveHistory() { TQORInputHistory::Add(historyId_, Text()); }

void TQORComboBox::SelectItemByText(const std::string& text) {
  if (isEditable() || text.empty()) return;
  const int found = findText(FromCodePage(text), Qt::MatchFixedString);
  if (found >= 0 && found != currentIndex()) setCurrentIndex(found);
}

void TQORComboBox::SetText(const std::string& text) {
  if (isEditable()) {
    setEditText(FromCodePage(text));
  } else {
    SelectItemByText(text);
  }
}

std::string TQORComboBox::Text() const { return sys::Utf8ToCp1252(currentText().toStdString()); }

}  // namespace ventrolo
