// The grey desk with a white page inset by 20 pixels that the window tests draw around their bars.
#pragma once

#include "base/geometry.h"
#include "graphics/colors.h"
#include "graphics/device_context.h"

namespace ventrolo::test {

inline constexpr TColor kDeskColor = RGBColor(128, 128, 128);
inline constexpr TColor kPageColor = RGBColor(255, 255, 255);
inline constexpr std::int32_t kPageInset = 20;

inline void PaintDesk(TDeviceContext& dc, const TRect& client, const TRect& page) {
  dc.SetPen({TDevicePenStyle::Null, 0, 0});
  dc.SetBrush({TDeviceBrushStyle::Solid, kDeskColor});
  dc.FillRect(client);
  TRect sheet = page;
  InflateRectSigned(sheet, -kPageInset, -kPageInset);
  dc.SetBrush({TDeviceBrushStyle::Solid, kPageColor});
  if (!sheet.IsEmpty()) dc.FillRect(sheet);
}

}  // namespace ventrolo::test
