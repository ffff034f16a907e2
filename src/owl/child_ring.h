// The circular child list of a window object or a wrapped control, kept in the owner's link record: the
// owner holds the last child, each child its next sibling, and the last child's next sibling is the first.
// Children are reached through their window-object interface, so a window object or a wrapped control can be one.
#pragma once

#include <cstdint>
#include <vector>

#include "owl/owl_dispatch.h"

namespace ventrolo {

class TChildRing {
 public:
  TChildRing(TOwlLink& link, ui::Control& owner) : link_(link), owner_(owner) {}

  bool Contains(const Control* child) const;
  /// From the first child to the last.
  std::vector<Control*> InOrder() const;
  /// Appends the child and makes the owner its owner; nothing for one that is no window object.
  void Add(Control* child);
  void Remove(Control* child);
  Control* At(std::int32_t n) const;
  /// 1-based from the first child; 0 when absent.
  std::int32_t IndexOf(Control* child) const;
  /// The child list first, then the owner's plain controls.
  Control* WithId(std::int32_t id) const;
  /// The walk tolerates an action that removes the child it is given.
  void ForEach(const ChildAction& action) const;
  Control* FirstThat(const ChildTest& test) const;

 private:
  TOwlLink& link_;
  ui::Control& owner_;
};

/// The element before `self` in its parent's circle; nullptr when it is in none.
Control* PreviousInRing(Control* self);

}  // namespace ventrolo
