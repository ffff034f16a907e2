#include "controls/forms/history_combo_box.h"

#include <vector>

#include "base/strings.h"
#include "controls/forms/input_history.h"
#include "platform/ui/control_messages.h"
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

int TQORCustomComboBox::ItemCount() { return static_cast<int>(ui::SendMessage(Handle(), ui::kCbGetCount)); }

std::string TQORCustomComboBox::ItemText(int index) {
  std::string text;
  ui::SendMessage(Handle(), ui::kCbGetLbText, static_cast<ui::WParam>(index), reinterpret_cast<ui::LParam>(&text));
  return text;
}

int TQORCustomComboBox::AddItem(const std::string& text) {
  return static_cast<int>(ui::SendMessage(Handle(), ui::kCbAddString, 0, reinterpret_cast<ui::LParam>(text.c_str())));
}

int TQORCustomComboBox::ItemIndex() { return static_cast<int>(ui::SendMessage(Handle(), ui::kCbGetCurSel)); }

void TQORCustomComboBox::SetItemIndex(int index) {
  ui::SendMessage(Handle(), ui::kCbSetCurSel, static_cast<ui::WParam>(index));
}

void TQORCustomComboBox::LoadHistory() {
  if (historyLoaded_) return;
  historyLoaded_ = true;
  switch (DrawStyle()) {
    case ui::ComboStyle::DropDown:
    case ui::ComboStyle::Simple: {
      std::vector<std::string> items;
      const int count = ItemCount();
      for (int i = 0; i < count; ++i) items.push_back(ItemText(i));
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
    if (!SameText(ItemText(i), text)) continue;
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
