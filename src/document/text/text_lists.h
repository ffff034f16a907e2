// The two small lists that formatted text is built from, each with a built-in cursor: TList<T>, a list
// of owned objects, and TCharList, a list of 8-bit characters. The cursor stands on an item or on the
// end position after the last item; insertion goes before the cursor and deletion takes the item at it,
// the cursor moving on to the next one. Character 0 is never stored: every operation that answers a
// character answers 0 for "none" (at the end, or when no move is possible).
//
// Both keep their items in one contiguous array and the cursor as an index, so that indexes, lengths and
// the text of a run cost nothing; a line or block holds few items, so insertion in the middle is cheap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/base_object.h"
#include "base/exceptions.h"

namespace ventrolo {

/// The most items or characters one list holds.
inline constexpr std::int32_t kMaxListCount = 2147483647;

template <typename T>
class TList : public TBaseObject {
 public:
  TList() = default;
  ~TList() override = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;

  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  /// The cursor as an index: 0..Count, Count being the end position.
  std::int32_t CursorIndex() const { return cursor_; }
  /// Clamped to 0..Count.
  void SetCursorIndex(std::int32_t index) { cursor_ = index < 0 ? 0 : (index > Count() ? Count() : index); }
  bool AtEnd() const { return cursor_ >= Count(); }

  /// Inserts before the cursor, which stays on its item (so inserting at the end appends). False, and the
  /// item freed, when the list is full or the item is null.
  virtual bool Insert(std::unique_ptr<T> item) {
    if (!item || Count() >= kMaxListCount) return false;
    items_.insert(items_.begin() + cursor_, std::move(item));
    ++cursor_;
    return true;
  }
  /// Takes the item at the cursor out of the list and hands it back; the cursor moves to the next item.
  /// Null at the end position.
  virtual std::unique_ptr<T> Delete() {
    if (AtEnd()) return nullptr;
    std::unique_ptr<T> item = std::move(items_[static_cast<std::size_t>(cursor_)]);
    items_.erase(items_.begin() + cursor_);
    return item;
  }
  /// Deletes the item at the cursor and frees it; false at the end position.
  bool DeleteAndFree() { return Delete() != nullptr; }
  /// Frees every item; the cursor ends on the end position.
  void Clear() {
    First();
    while (DeleteAndFree()) {
    }
  }

  // Moves answer the item reached, null at the end position or when no move is possible.
  T* Next() {
    if (AtEnd()) return nullptr;
    ++cursor_;
    return Current();
  }
  T* Prev() {
    if (cursor_ == 0) return nullptr;
    --cursor_;
    return Current();
  }
  T* First() {
    cursor_ = 0;
    return Current();
  }
  /// To the end position; answers null.
  T* Last() {
    cursor_ = Count();
    return nullptr;
  }

  T* Current() const { return At(cursor_); }
  T* PeekPrev() const { return At(cursor_ - 1); }
  T* PeekNext() const { return At(cursor_ + 1); }
  T* FirstItem() const { return At(0); }
  T* LastItem() const { return At(Count() - 1); }
  bool IsFirstItem(const T* item) const { return item && item == FirstItem(); }
  bool IsLastItem(const T* item) const { return item && item == LastItem(); }

  /// Null outside 0..Count-1.
  T* At(std::int32_t index) const {
    return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
  }
  /// -1 when the list does not hold the item.
  std::int32_t IndexOf(const T* item) const {
    for (std::int32_t index = 0; index < Count(); ++index) {
      if (items_[static_cast<std::size_t>(index)].get() == item) return index;
    }
    return -1;
  }
  /// Moves the cursor onto the item; false (cursor unchanged) when the list does not hold it.
  bool SetCursorTo(const T* item) {
    const std::int32_t index = IndexOf(item);
    if (index < 0) return false;
    cursor_ = index;
    return true;
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::unique_ptr<T>> items_;
  std::int32_t cursor_ = 0;
};

class TCharList : public TBaseObject {
 public:
  TCharList() = default;
  TCharList(const TCharList&) = delete;
  TCharList& operator=(const TCharList&) = delete;

  std::int32_t Count() const { return static_cast<std::int32_t>(chars_.size()); }
  bool IsEmpty() const { return chars_.empty(); }
  /// The characters in order.
  std::string_view View() const { return chars_; }

  /// Inserts before the cursor, which stays on its character. False for 0 and for a full list.
  virtual bool Insert(char c);
  /// Deletes the character at the cursor, which moves on to the next one; false at the end position.
  virtual bool Delete();
  bool DeleteCurrent() { return Delete(); }
  /// Deletes every character through Delete; the cursor ends on the end position.
  void Clear();

  char MoveNext();
  char MovePrev();
  char First();
  /// To the end position; answers 0.
  char Last();
  char Current() const { return CharAt(cursor_); }
  char PeekNext() const { return CharAt(cursor_ + 1); }
  char PeekPrev() const { return CharAt(cursor_ - 1); }
  bool IsFirst() const { return cursor_ == 0; }
  /// The cursor is on the end position.
  bool IsLast() const { return cursor_ >= Count(); }
  /// Characters before the cursor.
  std::int32_t Index() const { return cursor_; }
  /// Clamped to 0..Count.
  void SetIndex(std::int32_t index) { cursor_ = index < 0 ? 0 : (index > Count() ? Count() : index); }
  /// 0 outside 0..Count-1.
  char CharAt(std::int32_t index) const {
    return index >= 0 && index < Count() ? chars_[static_cast<std::size_t>(index)] : '\0';
  }

 private:
  std::string chars_;
  std::int32_t cursor_ = 0;
};

/// Walks a list without moving its cursor; starts at the list's cursor.
template <typename T>
class TListIterator : public TBaseObject {
 public:
  /// Raises EFail for a null list.
  explicit TListIterator(const TList<T>* list) : list_(list) {
    if (!list_) RaiseFail(*this);
    Reset();
  }
  void Reset() { position_ = list_->CursorIndex(); }
  const TList<T>& List() const { return *list_; }
  std::int32_t Position() const { return position_; }
  void SetPosition(std::int32_t index) { position_ = index; }

  T* Next() {
    if (position_ >= list_->Count()) return nullptr;
    ++position_;
    return Current();
  }
  T* Prev() {
    if (position_ <= 0) return nullptr;
    --position_;
    return Current();
  }
  T* First() {
    position_ = 0;
    return Current();
  }
  T* Last() {
    position_ = list_->Count();
    return nullptr;
  }
  T* Current() const { return list_->At(position_); }
  bool IsFirst() const { return position_ == 0; }
  /// On the last item.
  bool IsLast() const { return position_ == list_->Count() - 1; }

 private:
  const TList<T>* list_;
  std::int32_t position_ = 0;
};

/// Walks a character list without moving its cursor; starts at the list's cursor.
class TCharListIterator : public TBaseObject {
 public:
  /// Raises EFail for a null list.
  explicit TCharListIterator(const TCharList* list);
  void Reset() { position_ = list_->Index(); }
  const TCharList& List() const { return *list_; }
  std::int32_t Position() const { return position_; }
  void SetPosition(std::int32_t index) { position_ = index; }

  char Next();
  char Prev();
  char First();
  char Last();
  char Current() const { return list_->CharAt(position_); }
  bool IsFirst() const { return position_ == 0; }
  bool IsLast() const { return position_ >= list_->Count(); }

 private:
  const TCharList* list_;
  std::int32_t position_ = 0;
};

}  // namespace ventrolo
