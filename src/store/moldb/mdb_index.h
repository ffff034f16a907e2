// The indexes of a molecule database: sorted lists of 32-bit record values (entry IDs) kept in records
// of the container. An index orders its values by a key: an ID list by the value itself, other kinds by
// a key that a cache of loaded entries supplies (a molecule's weight, say), evicting the entry used
// longest ago when it is full.
//
// Stream form: chunks of at most 16380 values (65520 bytes, so that no read or write of an index passes
// 64 KB), each a SmallInt count, that many DWord values and a Boolean byte, 1 when another chunk follows.
// An empty index is one chunk of count 0. An index is either one list (the segmented layout, chunked only
// when written) or a chain of segments of at most 16380 values each (the flat layout).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "base/stream.h"
#include "store/holes.h"

namespace ventrolo {

class THoleStream;

/// A cached key of one record value, and when it was used last.
struct TIndexKeyEntry {
  std::int32_t Item = 0;
  std::int64_t Key = 0;
  std::uint64_t LastUse = 0;
};

/// At most Capacity loaded keys; the least recently used one goes first, the pinned one never.
class TIndexKeyCache {
 public:
  explicit TIndexKeyCache(int capacity) : Capacity(capacity) {}
  virtual ~TIndexKeyCache() = default;

  /// The entry of the item, loaded and added when it is not held; null when the item has none.
  TIndexKeyEntry* Get(std::int32_t item);
  /// Puts the entry in (replacing one of the same item) after making room.
  TIndexKeyEntry* Add(std::unique_ptr<TIndexKeyEntry> entry);
  void Evict();
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Holds(std::int32_t item) const { return entries_.contains(item); }

  int Capacity;
  /// The item whose entry is never evicted; -1 none.
  std::int32_t Pinned = -1;
  std::uint64_t UseCounter = 0;

 protected:
  virtual std::unique_ptr<TIndexKeyEntry> CreateEntry(std::int32_t item) = 0;

 private:
  void Touch(TIndexKeyEntry& entry);

  std::map<std::int32_t, std::unique_ptr<TIndexKeyEntry>> entries_;
  /// (last use, item) of every entry, oldest first.
  std::set<std::pair<std::uint64_t, std::int32_t>> byUse_;
};

class TMDBIndex {
 public:
  /// Values of one chunk, and of one flat segment.
  static constexpr int kChunkValues = 16380;
  /// The layout that loads take; a chained (flat) index keeps segments of kChunkValues.
  static bool DefaultSegmented;

  TMDBIndex(TIndexKeyCache* keySource, THoleStream* storage) : KeySource(keySource), Storage(storage) {}
  virtual ~TMDBIndex();
  TMDBIndex(const TMDBIndex&) = delete;
  TMDBIndex& operator=(const TMDBIndex&) = delete;

  /// Replaces the content by the stream form; a bad chunk count or a cut stream reports kStreamBadData.
  void Load(TBaseStream& stream);
  virtual void Store(TBaseStream& stream) const;

  /// Appends (segmented) or fills this segment and then the next ones (flat). Marks the index modified.
  void Add(std::int32_t value);
  void AddAll(const TMDBIndex& source);
  /// Inserts at the value's sorted place (after equal keys); marks the index modified.
  int Insert(std::int32_t value);

  int Count() const { return static_cast<int>(values_.size()); }
  int GlobalCount() const;
  std::int32_t ValueAt(int index) const { return values_[static_cast<std::size_t>(index)]; }
  int IndexOfValue(std::int32_t value) const;
  int GlobalIndexOf(std::int32_t value) const;
  /// -1 outside.
  std::int32_t GlobalAt(int index) const;
  void GlobalDelete(int index);
  bool RemoveValue(std::int32_t value);
  /// Every value of the chain in order.
  std::vector<std::int32_t> Values() const;
  /// The first index whose key is not below the key (binary search; the index must be sorted).
  int LowerBound(std::int64_t key) const;

  /// Writes the index as a new record of the container, then frees its old one; false, everything as it
  /// was, when nothing changed or the new record could not be written.
  virtual bool Save();

  virtual std::int64_t KeyOf(std::int32_t item) const;
  virtual int Compare(std::int64_t a, std::int64_t b) const { return CompareInts(a, b); }
  virtual bool NeedsBoundaryFix() const;

  bool Segmented = DefaultSegmented;
  std::unique_ptr<TMDBIndex> NextSegment;
  TIndexKeyCache* KeySource = nullptr;
  bool Modified = false;
  THole Record;
  THoleStream* Storage = nullptr;

 protected:
  virtual std::unique_ptr<TMDBIndex> NewSegment() = 0;
  /// Takes the values of this segment of source, and a copy of the segments behind it as ID lists; the key
  /// source and the storage stay this index's own. Kinds build their copies on it.
  void CopyFrom(const TMDBIndex& source);
  virtual std::int64_t KeyOfEntry(const TIndexKeyEntry& entry) const { return entry.Key; }
  bool ChunksAscending() const;
  std::vector<std::int32_t>& Items() { return values_; }

 private:
  void RepairBoundaries();

  std::vector<std::int32_t> values_;
};

/// The index of the entries by ID: every value is its own key.
class TCurrentIDList : public TMDBIndex {
 public:
  TCurrentIDList() : TMDBIndex(nullptr, nullptr) {}
  /// A copy of the values of any index, segment by segment.
  static std::unique_ptr<TCurrentIDList> CreateCopy(const TMDBIndex& source);
  std::int64_t KeyOf(std::int32_t item) const override { return item; }
  bool NeedsBoundaryFix() const override { return TMDBIndex::NeedsBoundaryFix() && ChunksAscending(); }

 protected:
  std::unique_ptr<TMDBIndex> NewSegment() override;
};

}  // namespace ventrolo
