#include "controls/panel/check_mark_list.h"

#include <algorithm>

namespace ventrolo {

TCheckMarkList::TCheckMarkList(ui::WindowHandle host, bool contextMenu) {
  ui::CheckListEvents events;
  events.toggleAsked = [this](int index) { ToggleItem(static_cast<std::size_t>(index)); };
  events.allAsked = [this](bool checked) { SetAll(checked); };
  events.currentChanged = [this](int) {
    if (OnSelectionChanged) OnSelectionChanged();
  };
  view_ = std::make_unique<ui::CheckListView>(host, std::move(events), contextMenu);
}

TCheckMarkList::~TCheckMarkList() = default;

void TCheckMarkList::AddItem(std::unique_ptr<TCheckMarkItem> item) { items_.push_back(std::move(item)); }

void TCheckMarkList::Refill() {
  std::vector<ui::CheckListEntry> entries;
  for (const auto& item : items_) entries.push_back({item->ItemText(), item->IsChecked()});
  view_->SetEntries(entries);
}

std::size_t TCheckMarkList::CheckedCount() const {
  return static_cast<std::size_t>(
      std::count_if(items_.begin(), items_.end(), [](const auto& item) { return item->IsChecked(); }));
}

TCheckMarkItem* TCheckMarkList::SelectedItem() const {
  const int current = view_->Current();
  return current >= 0 && static_cast<std::size_t>(current) < items_.size() ? items_[current].get() : nullptr;
}

void TCheckMarkList::SelectItem(const TCheckMarkItem* item) {
  const auto found =
      std::find_if(items_.begin(), items_.end(), [item](const auto& each) { return each.get() == item; });
  if (found != items_.end()) {
    view_->SetCurrent(static_cast<int>(found - items_.begin()));
  } else if (!items_.empty()) {
    view_->SetCurrent(0);
  }
  if (OnSelectionChanged) OnSelectionChanged();
}

bool TCheckMarkList::ToggleItem(std::size_t index) {
  if (index >= items_.size() || !items_[index]->ToggleCheck()) return false;
  TCheckMarkItem& item = *items_[index];
  view_->SetEntry(static_cast<int>(index), {item.ItemText(), item.IsChecked()});
  if (OnToggled) OnToggled(index);
  return true;
}

void TCheckMarkList::SetAll(bool checked) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->IsChecked() != checked) ToggleItem(i);
  }
}

}  // namespace ventrolo
