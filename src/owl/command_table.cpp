#include "owl/command_table.h"

#include <utility>

namespace ventrolo {

TCommandTable& TCommandTable::Add(CommandId id, Action action, Test enabled, Test checked) {
  return AddRange(id, id, std::move(action), std::move(enabled), std::move(checked));
}

TCommandTable& TCommandTable::AddRange(CommandId first, CommandId last, Action action, Test enabled, Test checked) {
  if (last < first) std::swap(first, last);
  // Every entry whose last id lies at or beyond `first` and whose first id lies at or before `last` overlaps.
  for (auto it = entries_.lower_bound(first); it != entries_.end() && it->second.first <= last;) {
    it = entries_.erase(it);
  }
  entries_[last] = Entry{first, last, std::move(action), std::move(enabled), std::move(checked)};
  return *this;
}

void TCommandTable::Remove(CommandId id) {
  const auto it = entries_.lower_bound(id);
  if (it != entries_.end() && it->second.first <= id) entries_.erase(it);
}

const TCommandTable::Entry* TCommandTable::Find(CommandId id) const {
  const auto it = entries_.lower_bound(id);
  return it != entries_.end() && it->second.first <= id ? &it->second : nullptr;
}

const TCommandInfo* TCommandTable::Info(CommandId id) const {
  const auto it = infos_.find(id);
  return it != infos_.end() ? &it->second : nullptr;
}

void TCommandTable::ForEach(const std::function<void(const Entry&)>& visit) const {
  for (const auto& [last, entry] : entries_) visit(entry);
}

const TChildHandlers::Handler* TChildHandlers::Find(std::int32_t id) const {
  const auto found = handlers_.find(id);
  return found != handlers_.end() && found->second ? &found->second : nullptr;
}

bool TChildHandlers::Run(std::int32_t id, std::uint16_t code) const {
  const Handler* handler = Find(id);
  if (!handler) return false;
  // The handler may replace itself: it runs from a copy.
  const Handler run = *handler;
  run(code);
  return true;
}

}  // namespace ventrolo
