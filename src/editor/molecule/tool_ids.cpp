#include "editor/molecule/tool_ids.h"

#include <array>
#include <utility>

namespace ventrolo::tool {

bool IsStructureTool(std::int32_t id) {
  static constexpr std::array<std::pair<std::int32_t, std::int32_t>, 11> kRanges{{
      {3020, 3021},
      {3047, 3048},
      {3090, 3090},
      {3100, 3111},
      {3122, 3142},
      {3261, 3278},
      {3280, 3280},
      {3287, 3287},
      {3291, 3294},
      {3296, 3300},
      {3302, 3314},
  }};
  for (const auto& [first, last] : kRanges) {
    if (id >= first && id <= last) return true;
  }
  return false;
}

}  // namespace ventrolo::tool
