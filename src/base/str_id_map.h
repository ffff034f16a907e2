// Small numbers for texts: every distinct text gets the next number the first time it comes and the same
// number ever after, so that records can hold a number where they would repeat a text. Texts are told apart
// without regard to the case of "a" to "z"; no other character is folded, so "é" and "É" are two texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/collection.h"

namespace ventrolo {

class TStrIDMapItem : public TBaseObject {
 public:
  TStrIDMapItem(std::string_view name, std::int32_t id) : Name(name), ID(id) {}

  /// The text as it first came.
  std::string Name;
  std::int32_t ID;
};

class TStrIDMap : public TSortedColl<TStrIDMapItem, const char*> {
 public:
  /// The number of an empty text: it names nothing and is never kept.
  static constexpr std::int32_t kNoID = -1;

  TStrIDMap() : TSortedColl(10, 10) {}

  /// The text's number, given out now when the text is new; kNoID for an empty text.
  std::int32_t GetID(std::string_view text);
  /// The last number given out; 0 in a new map.
  std::int32_t NextID() const { return nextID_; }

  int Compare(const char* a, const char* b) const override;
  const char* KeyOf(const TStrIDMapItem& item) const override { return item.Name.c_str(); }

 private:
  std::int32_t nextID_ = 0;
};

}  // namespace ventrolo
