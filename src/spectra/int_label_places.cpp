#include "spectra/int_label_places.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace ventrolo {
namespace {

// Labels closer side by side than the gap read as one number ("0.581.54"), so they meet as overlapping ones do.
bool RectsMeet(const TRect& a, const TRect& b, std::int32_t gap) {
  return std::max(a.Left, b.Left) < std::min(a.Right, b.Right) + gap &&
         std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom);
}

bool Within(std::int32_t value, std::int32_t lo, std::int32_t hi) { return value >= lo && value <= hi; }

std::int32_t MiddleOf(std::int32_t a, std::int32_t b) {
  return RoundHalfEven((static_cast<double>(a) + static_cast<double>(b)) / 2.0);
}

}  // namespace

// ---- TIntLabelsList ------------------------------------------------------------------------------------------

TIntLabelPlace* TIntLabelsList::FindPlace(const TBaseObject* integral) const {
  return FirstThat([integral](const TIntLabelPlace* place) { return place->Integral == integral; });
}

void TIntLabelsList::ResetPlaces() {
  for (TIntLabelPlace* place : *this) {
    place->Visible = false;
    place->SaveNatural();
  }
}

void TIntLabelsList::KeepNatural() {
  for (TIntLabelPlace* place : *this) place->SaveNatural();
}

void TIntLabelsList::DropSmallestBeyond(std::int64_t room) {
  while (Count() > room) {
    int smallest = 0;
    for (int i = 1; i < Count(); ++i) {
      if (std::fabs(At(i)->Value) < std::fabs(At(smallest)->Value)) smallest = i;
    }
    AtFree(smallest);
  }
}

void TIntLabelsList::Arrange(const TRect& bounds, std::int32_t gap) {
  if (IsEmpty()) return;
  double slots = 0;
  for (const TIntLabelPlace* place : *this) slots += std::abs(place->NaturalRect.Right - place->NaturalRect.Left) + gap;
  const double average = slots / Count();
  // Inverted bounds give no room at all rather than a negative one.
  const double width = static_cast<double>(bounds.Right) - bounds.Left;
  const double room = average > 0 ? std::trunc(width / average) : Count();
  DropSmallestBeyond(static_cast<std::int64_t>(std::clamp(room, 0.0, static_cast<double>(Count()))));
  if (IsEmpty()) return;

  const std::unique_ptr<TIntLabelIntersectGroups> groups = TIntLabelIntersectGroups::Build(*this, gap);
  for (TIntLabelIntersectGroup* group : *groups) group->Arrange(*this, bounds, gap);
  while (groups->Count() > 1 && groups->AnyOverlap()) {
    // Merging that makes no progress leaves every label where the groups put it.
    if (!groups->MergeOverlapping()) return;
    for (TIntLabelIntersectGroup* group : *groups) group->Arrange(*this, bounds, gap);
  }

  for (TIntLabelPlace* place : *this) {
    bool free = true;
    for (const TIntLabelPlace* other : *this)
      free = free && (other == place || !RectsMeet(place->NaturalRect, other->ArrangedRect, gap));
    if (free && bounds.Left <= place->NaturalRect.Left && bounds.Right >= place->NaturalRect.Right) {
      place->SaveNatural();
    }
  }
}

// ---- TIntLabelIntersectGroup ---------------------------------------------------------------------------------

void TIntLabelIntersectGroup::SortMembers() { std::sort(Members.begin(), Members.end()); }

bool TIntLabelIntersectGroup::Overlaps(const TIntLabelIntersectGroup& other) const {
  return Within(MaxX, other.MinX, other.MaxX) || Within(MinX, other.MinX, other.MaxX) ||
         Within(other.MaxX, MinX, MaxX) || Within(other.MinX, MinX, MaxX);
}

void TIntLabelIntersectGroup::Shift(TIntLabelsList& list, std::int32_t amount) {
  for (const std::int32_t index : Members) {
    if (!list.ValidIndex(index)) continue;
    TRect& rect = list.At(index)->ArrangedRect;
    rect.Left += amount;
    rect.Right += amount;
  }
  MinX += amount;
  MaxX += amount;
}

void TIntLabelIntersectGroup::Arrange(TIntLabelsList& list, const TRect& bounds, std::int32_t gap) {
  if (Members.empty()) return;
  const bool odd = Members.size() % 2 == 1;
  const std::int32_t middle = Members[Members.size() / 2];
  if (odd && !list.ValidIndex(middle)) return;
  if (!std::all_of(Members.begin(), Members.end(), [&list](std::int32_t index) { return list.ValidIndex(index); })) {
    return;
  }
  const std::int32_t target = odd ? list.At(middle)->Centre : MiddleOf(MinX, MaxX);

  TIntLabelPlace* previous = list.At(Members.front());
  previous->ArrangedRect = previous->NaturalRect;
  MinX = previous->ArrangedRect.Left;
  MaxX = previous->ArrangedRect.Right;
  for (std::size_t i = 1; i < Members.size(); ++i) {
    TIntLabelPlace* place = list.At(Members[i]);
    const std::int32_t shift = previous->ArrangedRect.Right - place->NaturalRect.Left + gap;
    place->ArrangedRect = place->NaturalRect;
    place->ArrangedRect.Left += shift;
    place->ArrangedRect.Right += shift;
    MaxX = std::max(MaxX, place->ArrangedRect.Right);
    MinX = std::min(MinX, place->ArrangedRect.Left);
    previous = place;
  }
  Shift(list, target - MiddleOf(MinX, MaxX));
  if (bounds.Left > MinX) Shift(list, bounds.Left - MinX);
  if (bounds.Right < MaxX) Shift(list, bounds.Right - MaxX);
}

// ---- TIntLabelIntersectGroups --------------------------------------------------------------------------------

TIntLabelIntersectGroup& TIntLabelIntersectGroups::AddGroup() {
  Push(std::make_unique<TIntLabelIntersectGroup>());
  return *At(Count() - 1);
}

void TIntLabelIntersectGroups::AddPlace(const TIntLabelPlace& place, std::int32_t index) {
  TIntLabelIntersectGroup& group = IsEmpty() ? AddGroup() : *At(Count() - 1);
  group.MinX = std::min(group.MinX, place.NaturalRect.Left);
  group.MaxX = std::max(group.MaxX, place.NaturalRect.Right);
  group.AddMember(index);
}

// Depth first with a stack of its own: a long row of touching labels would otherwise recurse once per label.
std::unique_ptr<TIntLabelIntersectGroups> TIntLabelIntersectGroups::Build(const TIntLabelsList& list,
                                                                          std::int32_t gap) {
  auto groups = std::make_unique<TIntLabelIntersectGroups>();
  std::vector<bool> taken(static_cast<std::size_t>(list.Count()), false);
  struct TFrame {
    std::int32_t from;
    std::int32_t next;
  };
  std::vector<TFrame> stack;
  for (std::int32_t first = 0; first < list.Count(); ++first) {
    if (taken[static_cast<std::size_t>(first)]) continue;
    taken[static_cast<std::size_t>(first)] = true;
    groups->AddGroup();
    groups->AddPlace(*list.At(first), first);
    stack.push_back({first, 0});
    while (!stack.empty()) {
      TFrame& frame = stack.back();
      const TRect& from = list.At(frame.from)->NaturalRect;
      std::int32_t found = -1;
      for (; frame.next < list.Count(); ++frame.next) {
        const std::int32_t j = frame.next;
        if (!taken[static_cast<std::size_t>(j)] && RectsMeet(list.At(j)->NaturalRect, from, gap)) {
          found = j;
          ++frame.next;
          break;
        }
      }
      if (found < 0) {
        stack.pop_back();
        continue;
      }
      taken[static_cast<std::size_t>(found)] = true;
      groups->AddPlace(*list.At(found), found);
      stack.push_back({found, 0});
    }
  }
  return groups;
}

bool TIntLabelIntersectGroups::MergeOverlapping() {
  bool merged = false;
  for (int i = 0; i + 1 < Count(); ++i) {
    TIntLabelIntersectGroup* group = At(i);
    TIntLabelIntersectGroup* next = At(i + 1);
    if (!group || !next || !group->Overlaps(*next)) continue;
    next->Members.insert(next->Members.end(), group->Members.begin(), group->Members.end());
    next->MaxX = std::max(next->MaxX, group->MaxX);
    next->MinX = std::min(next->MinX, group->MinX);
    next->SortMembers();
    AtPut(i, nullptr);
    merged = true;
  }
  Pack();
  return merged;
}

bool TIntLabelIntersectGroups::AnyOverlap() const {
  for (int i = 0; i + 1 < Count(); ++i) {
    if (At(i)->Overlaps(*At(i + 1))) return true;
  }
  return false;
}

}  // namespace ventrolo
