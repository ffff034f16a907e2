#include "owl/child_ring.h"

#include "owl/window_styles.h"

namespace ventrolo {
namespace {

/// The link record of a child; every child in a ring is a window object.
TOwlLink* LinkOf(Control* child) {
  IWindowObject* object = WindowObjectOf(child);
  return object ? &object->Link() : nullptr;
}

Control* NextOf(Control* child) {
  const TOwlLink* link = LinkOf(child);
  return link ? link->nextSibling : nullptr;
}

std::int32_t IdOf(const Control* child) {
  const IWindowObject* object = WindowObjectOf(child);
  return object ? object->GetControlId() : 0;
}

}  // namespace

bool TChildRing::Contains(const Control* child) const {
  if (!link_.lastChild || !child) return false;
  Control* current = link_.lastChild;
  do {
    if (current == child) return true;
    current = NextOf(current);
  } while (current && current != link_.lastChild);
  return false;
}

std::vector<Control*> TChildRing::InOrder() const {
  std::vector<Control*> children;
  if (!link_.lastChild) return children;
  Control* current = NextOf(link_.lastChild);
  while (current) {
    children.push_back(current);
    if (current == link_.lastChild) break;
    current = NextOf(current);
  }
  return children;
}

void TChildRing::Add(Control* child) {
  if (!child) return;
  TOwlLink* link = LinkOf(child);
  if (!link || Contains(child)) return;
  if (!link_.lastChild) {
    link->nextSibling = child;
  } else {
    TOwlLink* lastLink = LinkOf(link_.lastChild);
    link->nextSibling = lastLink->nextSibling;
    lastLink->nextSibling = child;
  }
  link_.lastChild = child;
  if (child->Owner() != &owner_) owner_.InsertComponent(child);
  const ui::WindowFrame style = WindowObjectOf(child)->GetStyle();
  if (style.IsChild()) FillProperty(child, style);
}

void TChildRing::Remove(Control* child) {
  if (link_.lastChild && child) {
    Control* previous = link_.lastChild;
    bool found = false;
    do {
      Control* current = NextOf(previous);
      if (current == child) {
        found = true;
        break;
      }
      previous = current;
    } while (previous && previous != link_.lastChild);
    if (found) {
      TOwlLink* childLink = LinkOf(child);
      if (previous == child) {
        link_.lastChild = nullptr;
      } else {
        LinkOf(previous)->nextSibling = childLink->nextSibling;
        if (child == link_.lastChild) link_.lastChild = previous;
      }
      childLink->nextSibling = nullptr;
    }
  }
  auto* windowed = dynamic_cast<ui::WinControl*>(&owner_);
  if (child && windowed && child->Parent() == windowed) windowed->RemoveControl(child);
}

Control* TChildRing::At(std::int32_t n) const {
  Control* current = link_.lastChild;
  for (std::int32_t step = 0; step < n && current; ++step) current = NextOf(current);
  return current;
}

std::int32_t TChildRing::IndexOf(Control* child) const {
  std::int32_t index = 0;
  for (Control* current : InOrder()) {
    ++index;
    if (current == child) return index;
  }
  return 0;
}

Control* TChildRing::WithId(std::int32_t id) const {
  for (Control* child : InOrder()) {
    if (IdOf(child) == id) return child;
  }
  if (auto* windowed = dynamic_cast<ui::WinControl*>(&owner_)) {
    for (Control* control : windowed->Controls()) {
      if ((WindowObjectOf(control) ? IdOf(control) : control->Id()) == id) return control;
    }
  }
  return nullptr;
}

void TChildRing::ForEach(const ChildAction& action) const {
  FirstThat([&action](Control* child) {
    action(child);
    return false;
  });
}

Control* TChildRing::FirstThat(const ChildTest& test) const {
  if (!link_.lastChild) return nullptr;
  Control* const lastAtStart = link_.lastChild;
  Control* current = NextOf(lastAtStart);
  while (current) {
    Control* next = NextOf(current);
    const bool last = current == lastAtStart || current == link_.lastChild;
    if (IsFormObject(current) && test(current)) return current;
    if (last || !link_.lastChild) return nullptr;
    current = next;
  }
  return nullptr;
}

Control* PreviousInRing(Control* self) {
  Control* current = self;
  do {
    Control* next = NextOf(current);
    if (!next) return nullptr;
    if (next == self) return current;
    current = next;
  } while (current != self);
  return nullptr;
}

}  // namespace ventrolo
