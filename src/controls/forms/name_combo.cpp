#include "controls/forms/name_combo.h"

#include <QComboBox>
#include <QLineEdit>

#include "base/named_records.h"
#include "system/code_page.h"

namespace ventrolo {
namespace {

/// The most of the box's text that survives a refill.
constexpr qsizetype kKeptTextLength = 49;

void AddNames(const TNamedRecordsDB* list, QComboBox& combo) {
  if (list == nullptr) return;
  for (const TNamedRecHead* head : *list) combo.addItem(QString::fromStdString(sys::Cp1252ToUtf8(head->TrimmedName())));
}

}  // namespace

void FillNameCombo(const TNamedRecordsDB* first, const TNamedRecordsDB* second, QComboBox& combo, ComboText text) {
  const QString kept = combo.currentText().left(kKeptTextLength);
  combo.clear();
  AddNames(first, combo);
  AddNames(second, combo);
  if (text != ComboText::Keep || !combo.isEditable()) return;
  combo.setEditText(kept);
  combo.lineEdit()->selectAll();
}

}  // namespace ventrolo
