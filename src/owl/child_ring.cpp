#include "owl/child_ring.h"

#include "owl/window_styles.h"

namespace ventrolo {

bool TChildRing::Contains(const Control* child) const {
  if (!link_.lastChild || !child) return false;
  Control* current = link_.lastChild;
  do {
    if (current == child) return true;
    current = OWLNextSibling(current);
  } while (current && current != link_.lastChild);
  return false;
}

std::vector<Control*> TChildRing::InOrder() const {
  std::vector<Control*> children;
  if (!link_.lastChild) return children;
  Control* current = OWLNextSibling(link_.lastChild);
  while (current) {
    children.push_back(current);
    if (current == link_.lastChild) break;
    current = OWLNextSibling(current);
  }
  return children;
}

void TChildRing::Add(Control* child) {
  if (!child) return;
  TOwlLink* link = OWLLinkRecord(child);
  if (!link || Contains(child)) return;
  if (!link_.lastChild) {
    link->nextSibling = child;
  } else {
    TOwlLink* lastLink = OWLLinkRecord(link_.lastChild);
    link->nextSibling = lastLink->nextSibling;
    lastLink->nextSibling = child;
  }
  link_.lastChild = child;
  if (child->Owner() != &owner_) owner_.InsertComponent(child);
  const ui::Style style = OWLGetStyle(child);
  if (style & ui::kWsChild) FillProperty(child, style, style);
}

void TChildRing::Remove(Control* child) {
  if (link_.lastChild && child) {
    Control* previous = link_.lastChild;
    bool found = false;
    do {
      Control* current = OWLNextSibling(previous);
      if (current == child) {
        found = true;
        break;
      }
      previous = current;
    } while (previous && previous != link_.lastChild);
    if (found) {
      TOwlLink* childLink = OWLLinkRecord(child);
      if (previous == child) {
        link_.lastChild = nullptr;
      } else {
        OWLLinkRecord(previous)->nextSibling = childLink->nextSibling;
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
  for (std::int32_t step = 0; step < n && current; ++step) current = OWLNextSibling(current);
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
    if (OWLGetId(child) == id) return child;
  }
  if (auto* windowed = dynamic_cast<ui::WinControl*>(&owner_)) {
    for (Control* control : windowed->Controls()) {
      if ((IsOWLObject(control) ? OWLGetId(control) : control->Id()) == id) return control;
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
  Control* current = OWLNextSibling(lastAtStart);
  while (current) {
    Control* next = OWLNextSibling(current);
    const bool last = current == lastAtStart || current == link_.lastChild;
    if (OWLIsFromForm(current) && test(current)) return current;
    if (last || !link_.lastChild) return nullptr;
    current = next;
  }
  return nullptr;
}

std::size_t TChildRing::Transfer(std::uint8_t* buffer, std::uint16_t direction) const {
  std::size_t offset = 0;
  ForEach([buffer, direction, &offset](Control* child) {
    TTransferRecord record{buffer ? buffer + offset : nullptr, direction, 0};
    if (SendOWLRequest(child, record, OwlRequest::Transfer)) offset += record.count;
  });
  return offset;
}

Control* PreviousInRing(Control* self) {
  Control* current = self;
  do {
    Control* next = OWLNextSibling(current);
    if (!next) return nullptr;
    if (next == self) return current;
    current = next;
  } while (current != self);
  return nullptr;
}

}  // namespace ventrolo
