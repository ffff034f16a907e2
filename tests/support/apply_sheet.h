// A property page for the tests of tab sheets: it counts the clicks of its button with kApplyId.
#pragma once

#include <cstdint>

#include "owl/owl_messages.h"
#include "owl/tab_sheet_object.h"

namespace ventrolo::test {

inline constexpr std::int32_t kApplyId = 300;

class ApplySheet : public TOWLTabSheet {
 public:
  using TOWLTabSheet::TOWLTabSheet;
  static const MessageClass& StaticClass() {
    static const MessageClass kClass("ApplySheet", &TOWLTabSheet::StaticClass(),
                                     {On<&ApplySheet::OnApply>(kChildNotifyBase + kApplyId)});
    return kClass;
  }
  const MessageClass& Class() const override { return StaticClass(); }
  void OnApply(Message&) { ++applied; }
  int applied = 0;
};

}  // namespace ventrolo::test
