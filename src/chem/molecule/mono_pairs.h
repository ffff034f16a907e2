// The cache of polymer-unit comparisons that a target molecule keeps for one search.
#pragma once

#include <cstdint>
#include <vector>

namespace ventrolo {

/// One compared pair: the pattern it was asked for, the pattern atom, the target atom and the answer.
struct TMolQueryMonoPair {
  std::uint64_t Pattern = 0;  ///< the pattern molecule's serial number
  std::int32_t PatternAtom = 0;
  std::int32_t TargetAtom = 0;
  bool Result = false;
};

/// Sorted by pattern and pattern atom; two patterns never share an answer, even when one is freed and the
/// other takes its place in memory, since each molecule has a serial number of its own.
class TMolQueryMonoPairs {
 public:
  /// The item for the pair (p, t) of the pattern, or null.
  const TMolQueryMonoPair* FindPair(std::uint64_t pattern, std::int32_t p, std::int32_t t) const;
  void Insert(const TMolQueryMonoPair& pair);

 private:
  std::vector<TMolQueryMonoPair> items_;
};

}  // namespace ventrolo
