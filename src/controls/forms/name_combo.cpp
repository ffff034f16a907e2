#include "controls/forms/name_combo.h"

#include <string>

#include "base/named_records.h"
#include "platform/ui/control_content.h"
#include "platform/ui/window.h"

namespace ventrolo {
namespace {

/// The most of the box's text that survives a refill.
constexpr std::size_t kKeptTextLength = 49;

void AddNames(const TNamedRecordsDB* list, ui::WindowHandle combo) {
  if (list == nullptr) return;
  for (const TNamedRecHead* head : *list) {
    ui::AddItem(combo, head->TrimmedName());
  }
}

}  // namespace

void FillNameCombo(const TNamedRecordsDB* first, const TNamedRecordsDB* second, ui::WindowHandle combo,
                   ComboText text) {
  if (!ui::IsWindow(combo)) return;
  const std::string kept = ui::TextOf(combo).substr(0, kKeptTextLength);
  ui::ClearItems(combo);
  AddNames(first, combo);
  AddNames(second, combo);
  if (text != ComboText::Keep) return;
  ui::SetText(combo, kept);
  ui::SetSelection(combo, 0, -1);
}

}  // namespace ventrolo
