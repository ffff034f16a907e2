#include "base/str_id_map.h"

#include "base/pchar.h"

namespace ventrolo {

int TStrIDMap::Compare(const char* a, const char* b) const {
  const int order = StrICompNil(a, b);
  return (order > 0) - (order < 0);
}

std::int32_t TStrIDMap::GetID(std::string_view text) {
  if (text.empty()) return kNoID;
  const std::string key(text);
  int index = 0;
  if (Search(key.c_str(), index)) return At(index)->ID;
  ++nextID_;
  AtInsert(index, std::make_unique<TStrIDMapItem>(text, nextID_));
  return nextID_;
}

}  // namespace ventrolo
