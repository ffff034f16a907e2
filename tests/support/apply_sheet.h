// A property page for the tests of tab sheets: it counts the clicks of its button with kApplyId.
#pragma once

#include <cstdint>

#include "owl/owl_messages.h"
#include "owl/tab_sheet_object.h"

namespace ventrolo::test {

inline constexpr std::int32_t kApplyId = 300;

class ApplySheet : public TOWLTabSheet {
 public:
  template <typename... Args>
  explicit ApplySheet(Args&&... args) : TOWLTabSheet(std::forward<Args>(args)...) {
    ChildHandlers().Set(kApplyId, [this](std::uint16_t) { ++applied; });
  }
  int applied = 0;
};

}  // namespace ventrolo::test
