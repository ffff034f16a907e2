#include "controls/forms/name_combo.h"

#include <string>

#include "base/named_records.h"
#include "platform/ui/control_messages.h"

namespace ventrolo {
namespace {

/// The most of the box's text that survives a refill.
constexpr std::size_t kKeptTextLength = 49;

void AddNames(const TNamedRecordsDB* list, ui::WindowHandle combo) {
  if (list == nullptr) return;
  for (const TNamedRecHead* head : *list) {
    const std::string name = head->TrimmedName();
    ui::SendMessage(combo, ui::kCbAddString, 0, reinterpret_cast<ui::LParam>(name.c_str()));
  }
}

}  // namespace

void FillNameCombo(const TNamedRecordsDB* first, const TNamedRecordsDB* second, ui::WindowHandle combo,
                   ComboText text) {
  if (!ui::IsWindow(combo)) return;
  const std::string kept = ui::TextOf(combo).substr(0, kKeptTextLength);
  ui::SendMessage(combo, ui::kCbResetContent);
  AddNames(first, combo);
  AddNames(second, combo);
  if (text != ComboText::Keep) return;
  ui::SetText(combo, kept);
  ui::SetComboEditSelection(combo, 0, -1);
}

}  // namespace ventrolo
