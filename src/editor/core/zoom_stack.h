// The zoom of an editor view and the earlier zooms it can go back to. Zoom 200 shows the page at true
// size: L page units are drawn as L x R / 300 x zoom / 200 pixels on a port of resolution R; x and y are
// the page position at the window's top-left corner.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ventrolo {

struct TZoomState {
  std::int32_t zoom = 200;
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const TZoomState&, const TZoomState&) = default;
};

inline constexpr std::int32_t kTrueSizeZoom = 200;
/// The smallest zoom an editor window shows.
inline constexpr std::int32_t kMinimumZoom = 20;

/// The zoom steps of the step commands, ascending (the searches rely on the order). They reach as far as a fit
/// zooms (500 %), so that Zoom In and Zoom Out walk on from any fit; the editor window caps a step that would give
/// more than 2 pixels a page unit.
inline constexpr std::array<std::int32_t, 10> kZoomSteps = {25, 50, 100, 150, 200, 300, 400, 600, 800, 1000};

/// The smallest step above the zoom; the largest step when none is above.
std::int32_t NextZoomStepAbove(std::int32_t zoom);
/// The largest step below the zoom; the smallest step when none is below.
std::int32_t NextZoomStepBelow(std::int32_t zoom);

class TZoomStack {
 public:
  void Push(const TZoomState& state) { states_.push_back(state); }
  /// The top state into state, which stays as it was on an empty stack; false then.
  bool Pop(TZoomState& state);
  /// The zoom of the state at the index; 0 outside the stack.
  std::int32_t ZoomAt(std::int32_t index) const;
  std::int32_t Count() const { return static_cast<std::int32_t>(states_.size()); }
  bool Empty() const { return states_.empty(); }

 private:
  std::vector<TZoomState> states_;
};

}  // namespace ventrolo
