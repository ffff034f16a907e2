#include "document/text/text_lists.h"

namespace ventrolo {

bool TCharList::Insert(char c) {
  if (c == '\0' || Count() >= kMaxListCount) return false;
  chars_.insert(chars_.begin() + cursor_, c);
  ++cursor_;
  return true;
}

bool TCharList::Delete() {
  if (IsLast()) return false;
  chars_.erase(chars_.begin() + cursor_);
  return true;
}

void TCharList::Clear() {
  First();
  while (DeleteCurrent()) {
  }
}

char TCharList::MoveNext() {
  if (IsLast()) return '\0';
  ++cursor_;
  return Current();
}

char TCharList::MovePrev() {
  if (cursor_ == 0) return '\0';
  --cursor_;
  return Current();
}

char TCharList::First() {
  cursor_ = 0;
  return Current();
}

char TCharList::Last() {
  cursor_ = Count();
  return '\0';
}

TCharListIterator::TCharListIterator(const TCharList* list) : list_(list) {
  if (!list_) RaiseFail(*this);
  Reset();
}

char TCharListIterator::Next() {
  if (IsLast()) return '\0';
  ++position_;
  return Current();
}

char TCharListIterator::Prev() {
  if (position_ <= 0) return '\0';
  --position_;
  return Current();
}

char TCharListIterator::First() {
  position_ = 0;
  return Current();
}

char TCharListIterator::Last() {
  position_ = list_->Count();
  return '\0';
}

}  // namespace ventrolo
