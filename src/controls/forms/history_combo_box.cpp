#include "controls/forms/history_combo_box.h"

#include <vector>

#include "base/strings.h"
#include "controls/forms/input_history.h"
#include "platform/ui/window.h"

namespace ventrolo {

namespace {

/// Setting a text selects its item, which may set the text again: one guard for the whole program.
bool selectingByText = false;

class SelectingGuard {
 public:
  SelectingGuard() { selectingByText = true; }
  ~SelectingGuard() { selectingByText = false; }
  SelectingGuard(const SelectingGuard&) = delete;
  SelectingGuard& operator=(const SelectingGuard&) = delete;
};

}  // namespace

void TQORCustomComboBox::LoadHistory() {
  if (historyLoaded_) return;
  historyLoaded_ = true;
  switch (DrawStyle()) {
    case ui::ComboStyle::DropDown:
    case ui::ComboStyle::Simple: {
      std::vector<std::string> items;
      const int count = ItemCount();
      for (int i = 0; i < count; ++i) items.push_back(ItemText(i).value_or(std::string()));
      const std::size_t held = items.size();
      TQORInputHistory::LoadInto(historyId_, items);
      for (std::size_t i = held; i < items.size(); ++i) AddItem(items[i]);
      break;
    }
    case ui::ComboStyle::DropDownList:
      if (ItemIndex() < 0) SelectItemByText(TQORInputHistory::GetLast(historyId_));
      break;
    case ui::ComboStyle::OwnerDrawFixed:
    case ui::ComboStyle::OwnerDrawVariable:
      break;
  }
}

void TQORCustomComboBox::SaveHistory() { TQORInputHistory::Add(historyId_, Text()); }

void TQORCustomComboBox::SelectItemByText(const std::string& text) {
  if (DrawStyle() != ui::ComboStyle::DropDownList || text.empty() || !HandleAllocated()) return;
  const int count = ItemCount();
  for (int i = 0; i < count; ++i) {
    if (!SameText(ItemText(i).value_or(std::string()), text)) continue;
    if (i != ItemIndex()) SetItemIndex(i);
    return;
  }
}

void TQORCustomComboBox::TextEvent(const ui::TTextEvent& event) {
  ui::ComboBox::TextEvent(event);
  if (selectingByText) return;
  SelectingGuard guard;
  SelectItemByText(std::string(event.text));
}

}  // namespace ventrolo
