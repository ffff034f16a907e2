// A linked list of objects walked through one cursor: First, then Next until it answers null. Insertions
// and deletions at the cursor cost constant time. The cursor may stand before the first item (the head) or
// behind the last (the tail); both answer null. The list owns its items and hands each one it deletes to
// FreeItem, which a descendant may replace to keep the objects alive (such a descendant clears the list in
// its own destructor, since the base one can only reach the base FreeItem).
#pragma once

#include <iterator>
#include <list>
#include <memory>

namespace ventrolo {

template <typename T>
class TBaseList {
 public:
  TBaseList() : current_(items_.end()) {}
  virtual ~TBaseList() { Clear(); }
  TBaseList(const TBaseList&) = delete;
  TBaseList& operator=(const TBaseList&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  T* First() {
    atHead_ = false;
    current_ = items_.begin();
    return CurrentItem();
  }
  /// Stops on the tail, which answers null.
  T* Next() {
    if (atHead_) return First();
    if (current_ != items_.end()) ++current_;
    return CurrentItem();
  }
  /// Below 0 the head, at Count or above the tail, both null.
  T* GoTo(int index) {
    if (index < 0) {
      atHead_ = true;
      current_ = items_.begin();
      return nullptr;
    }
    atHead_ = false;
    if (index >= Count()) {
      current_ = items_.end();
      return nullptr;
    }
    // From whichever end is nearer.
    if (index <= Count() / 2) {
      current_ = std::next(items_.begin(), index);
    } else {
      current_ = std::prev(items_.end(), Count() - index);
    }
    return CurrentItem();
  }
  T* Current() { return CurrentItem(); }
  /// Visits the items in order without moving the cursor.
  template <typename Visit>
  void ForEachItem(Visit&& visit) const {
    for (const auto& item : items_) visit(*item);
  }

  /// Appends (null adds nothing); the cursor goes to the tail in any case.
  virtual void Add(std::unique_ptr<T> item) {
    atHead_ = false;
    current_ = items_.end();
    if (item) items_.push_back(std::move(item));
  }
  /// Inserts in front of the cursor (in front of the first item when the cursor is on the head); the
  /// cursor stays on its item.
  virtual void InsertBeforeCurrent(std::unique_ptr<T> item) {
    if (!item) return;
    if (atHead_) {
      atHead_ = false;
      current_ = items_.begin();
    }
    items_.insert(current_, std::move(item));
  }
  virtual void InsertAt(int index, std::unique_ptr<T> item) {
    GoTo(index);
    InsertBeforeCurrent(std::move(item));
  }
  /// Nothing on the head or the tail; else the cursor moves to the next item.
  void DeleteCurrent() {
    if (atHead_ || current_ == items_.end()) return;
    std::unique_ptr<T> item = std::move(*current_);
    current_ = items_.erase(current_);
    FreeItem(std::move(item));
  }
  void Clear() {
    const int count = Count();
    if (count == 0) return;
    First();
    for (int i = 0; i < count; ++i) DeleteCurrent();
  }

 protected:
  virtual void FreeItem(std::unique_ptr<T> item) { item.reset(); }

 private:
  T* CurrentItem() const { return !atHead_ && current_ != items_.end() ? current_->get() : nullptr; }

  std::list<std::unique_ptr<T>> items_;
  typename std::list<std::unique_ptr<T>>::iterator current_;
  /// Whether the cursor stands on the head; a new list's cursor does.
  bool atHead_ = true;
};

}  // namespace ventrolo
