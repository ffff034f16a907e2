#include "controls/toolbar/toolbar_styler.h"

#include "platform/ui/system_colours.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/look_colors.h"

namespace ventrolo {
namespace {

constexpr TColor kDefaultFrameColor = RGBColor(127, 157, 185);
constexpr TColor kFallbackHighlight = RGBColor(0, 120, 215);

}  // namespace

TToolbarStyler::TToolbarStyler()
    : HotFrameColor(ui::SystemColour(ui::kColourHighlight).value_or(kFallbackHighlight)),
      FrameColor(kDefaultFrameColor) {
  Padding = ColorFrames ? kColorFramePadding : kClassicPadding;
}

std::uint8_t TToolbarStyler::StateElement(bool hot, bool pressed, bool down) const {
  if (pressed) return PressedElement;
  if (down) return hot ? DownHotElement : DownElement;
  return hot ? HotElement : BackgroundElement;
}

void TToolbarStyler::DrawBackground(TDeviceContext&, const TRect&) {}
void TToolbarStyler::DrawEdge(TDeviceContext&, const TRect&, bool, bool, bool, std::int32_t) {}
void TToolbarStyler::DrawHighlight(TDeviceContext&, const TRect&, const TRect&, bool, bool, bool, std::uint8_t,
                                   std::uint8_t, std::int32_t) {}

void DrawButtonEdge(TDeviceContext& dc, const TRect& rect, const TButtonEdgeState& state, TToolbarStyler& styler,
                    std::int32_t command) {
  if (!state.Enabled) return;
  if (!TConcreteStyler::GetToolbarOptions().ColoredHilight && !styler.ColorFrames) {
    if (state.Down) {
      Draw3DRectSunken(dc, rect);
    } else if (state.HotOrPressed) {
      Draw3DRectRaised(dc, rect);
    }
    return;
  }
  if (!state.Down && !state.HotOrPressed && !state.Hot && !state.Linked) return;
  if (!styler.ColorFrames) {
    DrawHighlightFrame(dc, rect);
    return;
  }
  const bool hot = state.Hot || state.HotOrPressed;
  if (styler.CustomDraw) {
    styler.DrawEdge(dc, rect, hot, state.Linked, state.Down, command);
    return;
  }
  const TColor color = styler.FrameColorFor(hot);
  Draw3DRect(dc, rect, color, styler.FrameWidth, color);
}

}  // namespace ventrolo
