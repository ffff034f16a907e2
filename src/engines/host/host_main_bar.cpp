#include "engines/host/host_main_bar.h"

#include <algorithm>

#include "base/exceptions.h"

namespace ventrolo {

THostMainBar::THostMainBar(std::int32_t programId, CaptionSource captions)
    : programId_(programId), captions_(std::move(captions)) {}

THostMainBar::Item* THostMainBar::Find(std::int32_t id) {
  const auto at = std::find_if(items_.begin(), items_.end(), [id](const Item& item) { return item.Info.Id == id; });
  return at == items_.end() ? nullptr : &*at;
}

void THostMainBar::AddItem(std::int32_t id, const std::string& caption, const std::string& hint,
                           std::int32_t helpContext) {
  if (Item* item = Find(id)) {
    item->Info.Caption = caption;
    item->Info.Hint = hint;
    item->Info.HelpContext = helpContext;
    item->Info.Owner = programId_;
  } else {
    items_.push_back({{id, caption, hint, helpContext, programId_, true}, {}});
  }
  Changed();
}

void THostMainBar::SetItemVisible(std::int32_t id, bool visible) {
  Item* item = Find(id);
  if (!item || item->Info.Visible == visible) return;
  item->Info.Visible = visible;
  Changed();
}

void THostMainBar::RemoveItem(std::int32_t id) {
  if (std::erase_if(items_, [id](const Item& item) { return item.Info.Id == id; }) > 0) Changed();
}

bool THostMainBar::GetChanged() { return std::exchange(changed_, false); }

TMainBarItemInfo THostMainBar::GetItem(std::int32_t index) {
  if (index < 0 || index >= GetCount()) throw EFail("The main bar has no item {}", index);
  return items_[static_cast<std::size_t>(index)].Info;
}

void THostMainBar::SetCurrent(std::int32_t id) {
  if (current_ == id) return;
  current_ = id;
  Changed();
}

void THostMainBar::ChangeItem(std::int32_t id, const std::string& caption, const std::string& hint,
                              std::int32_t helpContext) {
  Item* item = Find(id);
  if (!item) return;
  if (!caption.empty()) item->Info.Caption = caption;
  if (!hint.empty()) item->Info.Hint = hint;
  item->Info.HelpContext = helpContext;
  Changed();
}

void THostMainBar::AddReference(std::int32_t owner, std::int32_t id) {
  if (Find(id)) return;
  std::string caption = captions_ ? captions_(owner, id) : std::string();
  items_.push_back({{id, caption, caption, 0, owner, true}, {}});
  Changed();
}

void THostMainBar::SetItemMenu(std::int32_t id, const std::string& menu) {
  if (Item* item = Find(id)) item->Menu = menu;
}

std::string THostMainBar::GetItemMenu(std::int32_t id) {
  const Item* item = Find(id);
  return item ? item->Menu : std::string();
}

void THostMainBar::ExecuteMenuItem(std::int32_t number) { throw EFail("The family host has no menu entry {}", number); }

void THostMainBar::KeepOwnerItems(std::int32_t owner, const std::vector<std::int32_t>& ids) {
  const std::size_t before = items_.size();
  std::erase_if(items_, [&](const Item& item) {
    return item.Info.Owner == owner && std::find(ids.begin(), ids.end(), item.Info.Id) == ids.end();
  });
  bool renamed = false;
  for (Item& item : items_) {
    if (item.Info.Owner != owner || !captions_) continue;
    std::string caption = captions_(owner, item.Info.Id);
    if (caption.empty() || caption == item.Info.Caption) continue;
    item.Info.Caption = caption;
    item.Info.Hint = std::move(caption);
    renamed = true;
  }
  if (renamed || items_.size() != before) Changed();
}

}  // namespace ventrolo
