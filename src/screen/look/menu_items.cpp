#include "screen/look/menu_items.h"

#include <algorithm>
#include <map>

#include "base/strings.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kNoCommand = 0xFFFF;

struct TMenuState {
  std::uint16_t counter = kAutoIdStart;
  std::vector<std::uint16_t> pool;
  std::multimap<std::uint16_t, TQORMenuItem*> live;
};

TMenuState& MenuState() {
  static TMenuState state;
  return state;
}

}  // namespace

void TQORAction::Execute() {
  if (Toggle) Checked = !Checked;
}

TQORAction* TActionList::FindActionById(std::uint16_t command) const {
  for (const auto& action : actions_) {
    if (action->CommandId == command) return action.get();
  }
  return nullptr;
}

TQORAction& TActionList::FindOrCreateAction(std::uint16_t command, std::string_view caption) {
  if (command != 0) {
    if (TQORAction* found = FindActionById(command)) return *found;
  }
  actions_.push_back(std::make_unique<TQORAction>(std::string(caption), command));
  return *actions_.back();
}

std::uint16_t NextAutoId() {
  TMenuState& state = MenuState();
  for (;;) {
    if (state.pool.size() <= kAutoIdRest) return state.counter--;
    const std::uint16_t id = state.pool.front();
    state.pool.erase(state.pool.begin());
    if (!state.live.contains(id)) return id;
  }
}

std::uint16_t AutoIdCounter() { return MenuState().counter; }
const std::vector<std::uint16_t>& FreeIdPool() { return MenuState().pool; }

std::vector<TQORMenuItem*> LiveMenuItems(std::uint16_t command) {
  std::vector<TQORMenuItem*> items;
  const auto [first, last] = MenuState().live.equal_range(command);
  for (auto it = first; it != last; ++it) items.push_back(it->second);
  return items;
}

TQORMenuItem::TQORMenuItem() = default;

std::unique_ptr<TQORMenuItem> TQORMenuItem::CreateEx(std::string_view caption, TActionList* actions,
                                                     std::uint32_t flags, std::int32_t command) {
  std::unique_ptr<TQORMenuItem> item(new TQORMenuItem);
  const bool automatic = (command == -1 || command == kNoCommand || command == 0) && (flags & kMfPopup) != 0;
  item->command_ = automatic ? NextAutoId() : static_cast<std::uint16_t>(command & 0xFFFF);
  item->Caption = caption;
  ApplyMenuFlags(*item, flags);
  if (!item->IsSeparator() && actions) item->Action = &actions->FindOrCreateAction(item->command_, caption);
  MenuState().live.emplace(item->command_, item.get());
  return item;
}

std::unique_ptr<TQORMenuItem> TQORMenuItem::CreateAutoId() {
  std::unique_ptr<TQORMenuItem> item(new TQORMenuItem);
  item->command_ = NextAutoId();
  MenuState().live.emplace(item->command_, item.get());
  return item;
}

std::unique_ptr<TQORMenuItem> TQORMenuItem::CreateCopy(const TQORMenuItem& source) {
  std::unique_ptr<TQORMenuItem> item(new TQORMenuItem);
  item->command_ = source.command_;
  item->Caption = source.Caption;
  item->Action = source.Action;
  item->Enabled = source.Enabled;
  item->Visible = source.Visible;
  item->Checked = source.Checked;
  item->Break = source.Break;
  item->Default = source.Default;
  item->Icon = source.Icon;
  for (const auto& sub : source.items_) item->Add(CreateCopy(*sub));
  MenuState().live.emplace(item->command_, item.get());
  return item;
}

TQORMenuItem::~TQORMenuItem() {
  items_.clear();
  TMenuState& state = MenuState();
  const auto [first, last] = state.live.equal_range(command_);
  for (auto it = first; it != last; ++it) {
    if (it->second == this) {
      state.live.erase(it);
      break;
    }
  }
  if (command_ > state.counter && std::find(state.pool.begin(), state.pool.end(), command_) == state.pool.end()) {
    state.pool.push_back(command_);
  }
}

bool TQORMenuItem::HasAutoId() const { return command_ > AutoIdCounter(); }

TQORMenuItem* TQORMenuItem::Item(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

int TQORMenuItem::IndexOf(const TQORMenuItem* item) const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[static_cast<std::size_t>(i)].get() == item) return i;
  }
  return -1;
}

void TQORMenuItem::Insert(int index, std::unique_ptr<TQORMenuItem> item) {
  if (!item) return;
  index = std::clamp(index, 0, Count());
  item->parent_ = this;
  items_.insert(items_.begin() + index, std::move(item));
}

std::unique_ptr<TQORMenuItem> TQORMenuItem::Take(TQORMenuItem* item) {
  const int index = IndexOf(item);
  if (index < 0) return nullptr;
  std::unique_ptr<TQORMenuItem> taken = std::move(items_[static_cast<std::size_t>(index)]);
  items_.erase(items_.begin() + index);
  taken->parent_ = nullptr;
  return taken;
}

void TQORMenuItem::Delete(int index) {
  if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

void TQORMenuItem::Clear() { items_.clear(); }

ui::MenuEntry TQORMenuItem::ToEntry() const {
  ui::MenuEntry entry;
  entry.command = command_;
  entry.caption = Caption;
  entry.enabled = Action ? Action->Enabled && Enabled : Enabled;
  entry.checked = Action && Action->Toggle ? Action->Checked : Checked;
  entry.checkable = Action && Action->Toggle;
  entry.isDefault = Default;
  entry.popup = !items_.empty() || HasAutoId();
  entry.brk = static_cast<ui::MenuBreak>(Break);
  entry.icon = Icon;
  for (const auto& item : items_) {
    if (item->Visible) entry.items.push_back(item->ToEntry());
  }
  return entry;
}

void ApplyMenuFlags(TQORMenuItem& item, std::uint32_t flags) {
  item.Enabled = (flags & (kMfGrayed | kMfDisabled)) == 0;
  item.Checked = (flags & kMfChecked) != 0;
  item.Break = (flags & kMfMenuBreak)      ? TMenuBreak::Column
               : (flags & kMfMenuBarBreak) ? TMenuBreak::BarColumn
                                           : TMenuBreak::None;
  if ((flags & kMfPopup) == 0 && (flags & kMfSeparator) != 0) item.Caption = "-";
}

}  // namespace ventrolo
