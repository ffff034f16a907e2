// The drawing settings of one toolbar: coloured or classic frames, padding around the pictures, and the
// elements of the application look that fill its buttons in their states. A descendant that sets
// CustomDraw draws background, highlight and edge through the hooks instead.
#pragma once

#include <cstdint>

#include "base/base_object.h"
#include "base/geometry.h"
#include "graphics/colors.h"

namespace ventrolo {

class TDeviceContext;

/// Padding between a button's picture and its rectangle.
inline constexpr std::int32_t kColorFramePadding = 3;
inline constexpr std::int32_t kClassicPadding = 2;

class TToolbarStyler : public TBaseObject {
 public:
  TToolbarStyler();

  bool ColorFrames = true;
  std::int32_t FrameWidth = 1;
  TColor HotFrameColor;
  TColor FrameColor;
  bool BorderLine = true;
  std::int32_t Padding = kColorFramePadding;
  bool CustomDraw = false;
  std::uint8_t HotElement = 3;
  std::uint8_t DownHotElement = 4;
  std::uint8_t DownElement = 2;
  std::uint8_t PressedElement = 5;
  std::uint8_t BackgroundElement = 0;

  virtual TColor FrameColorFor(bool hot) const { return hot ? HotFrameColor : FrameColor; }
  virtual std::uint8_t StateElement(bool hot, bool pressed, bool down) const;
  virtual void DrawBackground(TDeviceContext& dc, const TRect& rect);
  virtual void DrawEdge(TDeviceContext& dc, const TRect& rect, bool hot, bool linked, bool down, std::int32_t command);
  virtual void DrawHighlight(TDeviceContext& dc, const TRect& client, const TRect& rect, bool enabled,
                             bool hotOrPressed, bool downOrPressed, std::uint8_t direction, std::uint8_t element,
                             std::int32_t command);
};

/// What the edge of a button shows.
struct TButtonEdgeState {
  bool Enabled = true;
  bool Down = false;
  bool HotOrPressed = false;
  bool Hot = false;
  bool Linked = false;
};

/// The edge of a tool or line button in the look of the styler (classic 3-D or a coloured frame).
void DrawButtonEdge(TDeviceContext& dc, const TRect& rect, const TButtonEdgeState& state, TToolbarStyler& styler,
                    std::int32_t command);

}  // namespace ventrolo
