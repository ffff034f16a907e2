#include "spectra/sync_group.h"

#include <algorithm>
#include <cstdlib>

namespace ventrolo {

// ---- TGraphSpecSyncItem ---------------------------------------------------------------------------------------

TGraphSpecSyncItem::TGraphSpecSyncItem(TGraphSpecSyncGroup* group, const TSyncWindow* window)
    : Window(window), Group(group) {
  if (Group) Group->Insert(this);
}

TGraphSpecSyncItem::~TGraphSpecSyncItem() {
  if (Group) Group->Delete(this);
}

TRect TGraphSpecSyncItem::Convert(const TRect& rect, const TSyncWindow* from, const TSyncWindow* to) const {
  if (!from || !to || from == to) return rect;
  const TPoint a = to->ScreenToClient(from->ClientToScreen({rect.Left, rect.Top}));
  const TPoint b = to->ScreenToClient(from->ClientToScreen({rect.Right, rect.Bottom}));
  return {a.X, a.Y, b.X, b.Y};
}

TRect TGraphSpecSyncItem::ToGroup(const TRect& rect) const {
  return Group ? Convert(rect, Window, Group->Window) : rect;
}

TRect TGraphSpecSyncItem::FromGroup(const TRect& rect) const {
  return Group ? Convert(rect, Group->Window, Window) : rect;
}

void TGraphSpecSyncItem::Adjust(TRect& rect) {
  if (!Group) return;
  TRect r = ToGroup(rect);
  if (Group->Vertical) {
    Group->ClampVertically(r);
  } else {
    Group->ClampHorizontally(r);
  }
  LastRect = r;
  rect = FromGroup(r);
}

// ---- TGraphSpecSyncGroup --------------------------------------------------------------------------------------

TGraphSpecSyncGroup::TGraphSpecSyncGroup(const TSyncWindow* window, TTimerSwitch timer)
    : Window(window), timer_(std::move(timer)) {}

TGraphSpecSyncGroup::~TGraphSpecSyncGroup() {
  for (TGraphSpecSyncItem* item : Items) item->Detach();
  Items.clear();
  Notify();
}

void TGraphSpecSyncGroup::Insert(TGraphSpecSyncItem* item) {
  Items.push_back(item);
  Notify();
}

void TGraphSpecSyncGroup::Delete(TGraphSpecSyncItem* item) {
  std::erase(Items, item);
  Notify();
}

void TGraphSpecSyncGroup::Notify() {
  Changed = true;
  if (!timer_) return;
  if (Items.empty() && TimerRunning) {
    timer_(false);
    TimerRunning = false;
  } else if (!Items.empty() && !TimerRunning) {
    timer_(true);
    TimerRunning = true;
  }
}

void TGraphSpecSyncGroup::Widen() {
  Left = Top = std::numeric_limits<std::int32_t>::min();
  Right = Bottom = std::numeric_limits<std::int32_t>::max();
  Changed = true;
}

void TGraphSpecSyncGroup::Tick() {
  if (!Changed) return;
  Changed = false;
  // A member laid out again may narrow the range once more; the next tick follows that up.
  const std::vector<TGraphSpecSyncItem*> members = Items;
  for (TGraphSpecSyncItem* item : members) item->GroupChanged();
}

namespace {

/// Clamps the low and high edges of one axis against the group's range.
void Clamp(std::int32_t& low, std::int32_t& high, std::int32_t& groupLow, std::int32_t& groupHigh, bool& changed) {
  if (std::abs(static_cast<std::int64_t>(high) - low) < TGraphSpecSyncGroup::kLeastExtent) return;
  if (low > groupLow) {
    groupLow = low;
    changed = true;
  } else if (low < groupLow) {
    low = groupLow;
    changed = true;
  }
  if (high < groupHigh) {
    groupHigh = high;
    changed = true;
  } else if (high > groupHigh) {
    high = groupHigh;
    changed = true;
  }
}

}  // namespace

void TGraphSpecSyncGroup::ClampHorizontally(TRect& rect) { Clamp(rect.Left, rect.Right, Left, Right, Changed); }

void TGraphSpecSyncGroup::ClampVertically(TRect& rect) { Clamp(rect.Top, rect.Bottom, Top, Bottom, Changed); }

}  // namespace ventrolo
