// Maps in key order over std::map: integer or text keys to integers, texts or owned objects. Each
// has a stream form (a block of the count and the pairs, docs/formats.md) and an iterator object for
// walks that must keep their place between calls.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "base/base_object.h"
#include "base/exceptions.h"
#include "base/stream.h"
#include "base/value_coll.h"

namespace ventrolo {

/// The block tag of every map's stream form.
inline constexpr std::uint8_t kMapBlockTag = 0;

/// Walks a map in key order, one pair a call; the map must not change meanwhile.
template <typename Map>
class TMapIterator {
 public:
  explicit TMapIterator(const Map& map) : at_(map.begin()), end_(map.end()) {}
  /// The next pair; false at the end.
  template <typename K, typename V>
  bool Next(K& key, V& value) {
    if (at_ == end_) return false;
    key = at_->first;
    value = Map::ValueOf(at_->second);
    ++at_;
    return true;
  }

 private:
  typename Map::Entries::const_iterator at_;
  typename Map::Entries::const_iterator end_;
};

/// Keys to plain values.
template <typename K, typename V>
class TRBMap : public TBaseObject {
 public:
  using Entries = std::map<K, V>;
  using Key = KeyArg<K>;
  using ValueArg = KeyArg<V>;

  int Count() const { return static_cast<int>(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  TMapIterator<TRBMap> Iterate() const { return TMapIterator<TRBMap>(*this); }

  bool Has(Key key) const { return entries_.contains(key); }
  /// True and the value when the key is present; the variable stays as it was otherwise.
  bool Find(Key key, V& value) const {
    const auto at = entries_.find(key);
    if (at == entries_.end()) return false;
    value = at->second;
    return true;
  }
  /// The value, V{} (0 or empty) when absent.
  V Get(Key key) const {
    const auto at = entries_.find(key);
    return at == entries_.end() ? V{} : at->second;
  }
  /// Adds or replaces; true when the key was new.
  bool Put(Key key, ValueArg value) { return entries_.insert_or_assign(key, value).second; }
  /// Replaces the value of a present key only; false when absent.
  bool SetValue(Key key, ValueArg value) {
    const auto at = entries_.find(key);
    if (at == entries_.end()) return false;
    at->second = value;
    return true;
  }
  bool Remove(Key key) { return entries_.erase(key) > 0; }

  template <typename Action>
  void ForEach(Action&& action) const {
    for (const auto& [key, value] : entries_) action(key, value);
  }
  /// The first pair for which the test answers true, null when none.
  template <typename Test>
  const std::pair<const K, V>* FirstThat(Test&& test) const {
    for (const auto& entry : entries_) {
      if (test(entry.first, entry.second)) return &entry;
    }
    return nullptr;
  }

  void Store(TBaseStream& stream) const {
    stream.BeginWriteBlock(kMapBlockTag);
    stream.WriteLong(Count());
    for (const auto& [key, value] : entries_) {
      ValueStreamForm<K>::Put(stream, key);
      ValueStreamForm<V>::Put(stream, value);
    }
    stream.EndWriteBlock();
  }
  /// Replaces the content by what Store wrote; a damaged form leaves the map empty.
  void Load(TBaseStream& stream) {
    entries_.clear();
    stream.BeginReadAnyBlock();
    const std::int32_t count = stream.ReadLong();
    const std::int64_t left = stream.Remaining();
    constexpr std::int64_t kMinPair = ValueStreamForm<K>::kMinBytes + ValueStreamForm<V>::kMinBytes;
    if (!stream.IsOK()) return;
    if (count < 0 || (left >= 0 && count * kMinPair > left)) return stream.Error(kStreamBadData, count);
    for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
      K key = ValueStreamForm<K>::Get(stream);
      V value = ValueStreamForm<V>::Get(stream);
      if (stream.IsOK()) entries_.insert_or_assign(std::move(key), std::move(value));
    }
    stream.EndReadBlock();
    if (!stream.IsOK()) entries_.clear();
  }

  static const V& ValueOf(const V& value) { return value; }

 private:
  Entries entries_;
};

/// Keys to objects that the map owns: a replaced or removed object is freed, and so are all of them
/// with the map.
template <typename K, typename T>
class TObjectMap : public TBaseObject {
 public:
  using Entries = std::map<K, std::unique_ptr<T>>;
  using Key = KeyArg<K>;

  TObjectMap() = default;
  TObjectMap(const TObjectMap&) = delete;
  TObjectMap& operator=(const TObjectMap&) = delete;

  int Count() const { return static_cast<int>(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  TMapIterator<TObjectMap> Iterate() const { return TMapIterator<TObjectMap>(*this); }

  /// Answers whether the key is held; changes nothing.
  bool Has(Key key) const { return entries_.contains(key); }
  bool Find(Key key, T*& object) const {
    const auto at = entries_.find(key);
    if (at == entries_.end()) return false;
    object = at->second.get();
    return true;
  }
  /// The object, null when absent.
  T* Get(Key key) const {
    const auto at = entries_.find(key);
    return at == entries_.end() ? nullptr : at->second.get();
  }
  /// Stores the object under the key, freeing one that it replaces; true when the key was new.
  bool Put(Key key, std::unique_ptr<T> object) { return entries_.insert_or_assign(key, std::move(object)).second; }
  /// Removes the entry and frees its object.
  bool Remove(Key key) { return entries_.erase(key) > 0; }
  /// Removes the entry and hands its object back.
  std::unique_ptr<T> Take(Key key) {
    auto node = entries_.extract(key);
    return node ? std::move(node.mapped()) : nullptr;
  }

  template <typename Action>
  void ForEach(Action&& action) const {
    for (const auto& [key, object] : entries_) action(key, object.get());
  }

  /// A block with byte tag 0, the count and, in key order, each key and its object.
  virtual void Store(TBaseStream& stream) const {
    stream.BeginWriteBlock(kMapBlockTag);
    stream.WriteLong(Count());
    for (const auto& [key, object] : entries_) {
      if (!stream.IsOK()) break;
      ValueStreamForm<K>::Put(stream, key);
      PutObject(stream, object.get());
    }
    stream.EndWriteBlock();
  }
  /// Replaces the content by what Store wrote (the tag is not checked); a damaged form leaves it empty.
  virtual void Load(TBaseStream& stream) {
    entries_.clear();
    stream.BeginReadAnyBlock();
    const std::int32_t count = stream.ReadLong();
    const std::int64_t left = stream.Remaining();
    // Each pair takes at least its key and an object's 16-bit type id.
    constexpr std::int64_t kMinPair = ValueStreamForm<K>::kMinBytes + 2;
    if (!stream.IsOK()) return;
    if (count < 0 || (left >= 0 && count * kMinPair > left)) return stream.Error(kStreamBadData, count);
    for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
      K key = ValueStreamForm<K>::Get(stream);
      std::unique_ptr<T> object = GetObject(stream);
      if (stream.IsOK()) entries_.insert_or_assign(std::move(key), std::move(object));
    }
    stream.EndReadBlock();
    if (!stream.IsOK()) entries_.clear();
  }

  static T* ValueOf(const std::unique_ptr<T>& object) { return object.get(); }

 protected:
  /// Reads one object; by default by its registered type id.
  virtual std::unique_ptr<T> GetObject(TBaseStream& stream) {
    if constexpr (std::is_base_of_v<TBaseObject, T>) {
      return stream.GetAs<T>();
    } else {
      RaiseAbstract(*this, "GetObject");
    }
  }
  /// Writes one object; by default by its registered type id (kStreamPutError for an unregistered one).
  virtual void PutObject(TBaseStream& stream, const T* object) const {
    if constexpr (std::is_base_of_v<TBaseObject, T>) {
      stream.Put(object);
    } else {
      RaiseAbstract(*this, "PutObject");
    }
  }

 private:
  Entries entries_;
};

using TI2IRBMap = TRBMap<std::int32_t, std::int32_t>;
using TI2SRBMap = TRBMap<std::int32_t, std::string>;
using TS2IRBMap = TRBMap<std::string, std::int32_t>;
using TS2SRBMap = TRBMap<std::string, std::string>;
template <typename T = TBaseObject>
using TI2ORBMap = TObjectMap<std::int32_t, T>;
template <typename T = TBaseObject>
using TS2ORBMap = TObjectMap<std::string, T>;

}  // namespace ventrolo
