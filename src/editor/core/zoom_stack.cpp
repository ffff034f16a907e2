#include "editor/core/zoom_stack.h"

#include <algorithm>

namespace ventrolo {

std::int32_t NextZoomStepAbove(std::int32_t zoom) {
  const auto* step = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom);
  return step == kZoomSteps.end() ? kZoomSteps.back() : *step;
}

std::int32_t NextZoomStepBelow(std::int32_t zoom) {
  const auto* step = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom);
  return step == kZoomSteps.begin() ? kZoomSteps.front() : *(step - 1);
}

bool TZoomStack::Pop(TZoomState& state) {
  if (states_.empty()) return false;
  state = states_.back();
  states_.pop_back();
  return true;
}

std::int32_t TZoomStack::ZoomAt(std::int32_t index) const {
  if (index < 0 || index >= Count()) return 0;
  return states_[static_cast<std::size_t>(index)].zoom;
}

}  // namespace ventrolo
