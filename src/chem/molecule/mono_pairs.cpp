#include "chem/molecule/mono_pairs.h"

#include <algorithm>
#include <tuple>

namespace ventrolo {

namespace {

bool KeyLess(const TMolQueryMonoPair& a, const TMolQueryMonoPair& b) {
  return std::tie(a.Pattern, a.PatternAtom) < std::tie(b.Pattern, b.PatternAtom);
}

}  // namespace

const TMolQueryMonoPair* TMolQueryMonoPairs::FindPair(std::uint64_t pattern, std::int32_t p, std::int32_t t) const {
  const TMolQueryMonoPair key{pattern, p, 0, false};
  for (auto it = std::lower_bound(items_.begin(), items_.end(), key, KeyLess); it != items_.end() && !KeyLess(key, *it);
       ++it) {
    if (it->TargetAtom == t) return &*it;
  }
  return nullptr;
}

void TMolQueryMonoPairs::Insert(const TMolQueryMonoPair& pair) {
  // After the items of the same key, as a sorted collection that allows duplicates places them.
  items_.insert(std::upper_bound(items_.begin(), items_.end(), pair, KeyLess), pair);
}

}  // namespace ventrolo
