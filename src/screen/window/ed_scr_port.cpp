#include "screen/window/ed_scr_port.h"

#include <algorithm>

#include "base/numbers.h"
#include "ports/port/view_prefs.h"

namespace ventrolo {

TEdScrPort::TEdScrPort(ui::Control* window) : TEdScrPort(window, {}) {}

TEdScrPort::TEdScrPort(ui::Control* window, ui::WindowHandle handle) : TWindowPort(window, handle) {
  AddFlags(kPortEditorScreen);
}

void TEdScrPort::SetLogicalExtent(std::int32_t x, std::int32_t y) {
  logical_extent_ = {std::max(x, 1), std::max(y, 1)};
}

void TEdScrPort::BeginDraw(TDeviceContext* dc) {
  TWindowPort::BeginDraw(dc);
  // Whatever mapping the device came with, the pass starts in pixels.
  logical_mapping_ = true;
  UseDeviceMapping();
}

TPoint TEdScrPort::ClientExtent() const {
  if (surface_extent_.X > 0 && surface_extent_.Y > 0) return surface_extent_;
  const TRect client = ui::ClientRect(WindowHandle());
  return {client.Right > 0 ? client.Right : 1, client.Bottom > 0 ? client.Bottom : 1};
}

TMapping TEdScrPort::PageMapping() const {
  const TMapping device = DeviceMapping();
  const TPoint client = ClientExtent();
  auto compose = [](std::int32_t page, std::int32_t pixels, std::int32_t window_ext, std::int32_t viewport_ext) {
    const std::int64_t window = std::int64_t{page} * window_ext;
    const std::int64_t viewport = std::int64_t{pixels} * viewport_ext;
    if (window <= kRoundLimit && viewport <= kRoundLimit)
      return TPoint{static_cast<std::int32_t>(window), static_cast<std::int32_t>(viewport)};
    // Beyond 32 bits the device's scale is folded into the pixels.
    return TPoint{page, std::max(1, static_cast<std::int32_t>(viewport / std::max(window_ext, 1)))};
  };
  const TPoint x = compose(logical_extent_.X, client.X, device.WindowExt.X, device.ViewportExt.X);
  const TPoint y = compose(logical_extent_.Y, client.Y, device.WindowExt.Y, device.ViewportExt.Y);
  TMapping mapping;
  mapping.WindowExt = {x.X, y.X};
  mapping.ViewportExt = {x.Y, y.Y};
  mapping.ViewportOrg = device.ViewportOrg;
  return mapping;
}

void TEdScrPort::UseDeviceMapping() {
  TDeviceContext* dc = DC();
  if (!dc || !logical_mapping_) return;
  dc->SetMapping(DeviceMapping());
  RereadClipRect();
  logical_mapping_ = false;
  QueryResolution();
  Font().SetChanged(true);
}

void TEdScrPort::UseLogicalMapping() {
  TDeviceContext* dc = DC();
  if (!dc || logical_mapping_) return;
  dc->SetMapping(PageMapping());
  RereadClipRect();
  logical_mapping_ = true;
  SetResolution(kLogicalPageResolution);
  Font().SetChanged(true);
}

void TEdScrPort::UseLogicalMappingAt(TDCPort& target) const {
  TDeviceContext* dc = target.DC();
  if (!dc) return;
  TMapping mapping = PageMapping();
  mapping.ViewportOrg = {0, 0};
  dc->SetMapping(mapping);
  target.RereadClipRect();
  target.SetResolution(kLogicalPageResolution);
  target.Font().SetChanged(true);
}

void TEdScrPort::LogicalToDevice(std::span<TPoint> points) {
  const TPoint client = ClientExtent();
  const float fx = static_cast<float>(client.X) / static_cast<float>(logical_extent_.X);
  const float fy = static_cast<float>(client.Y) / static_cast<float>(logical_extent_.Y);
  for (TPoint& point : points) {
    point = {RoundSingle(static_cast<float>(point.X) * fx), RoundSingle(static_cast<float>(point.Y) * fy)};
  }
}

void TEdScrPort::DeviceToLogical(std::span<TPoint> points) {
  const TRect client = ui::ClientRect(WindowHandle());
  const TPoint extent = ClientExtent();
  const float fx = static_cast<float>(logical_extent_.X) / static_cast<float>(extent.X);
  const float fy = static_cast<float>(logical_extent_.Y) / static_cast<float>(extent.Y);
  for (TPoint& point : points) {
    const std::int64_t x = std::int64_t{RoundSingleClamped(static_cast<float>(point.X) * fx)} + client.Left;
    const std::int64_t y = std::int64_t{RoundSingleClamped(static_cast<float>(point.Y) * fy)} + client.Top;
    point = {static_cast<std::int32_t>(std::clamp<std::int64_t>(x, -kRoundLimit, kRoundLimit)),
             static_cast<std::int32_t>(std::clamp<std::int64_t>(y, -kRoundLimit, kRoundLimit))};
  }
}

bool TGDIPEdScrPort::UseAntialiasing() const { return ViewPref().Antialiasing != 0 && Device().RopMode != kRopXor; }

void TGDIPEdScrPort::RealizePen() {
  if (!Pen().Changed()) return;
  Pen().SetChanged(false);
  const TGrPenInfo& pen = Pen().Info();
  const bool smooth = UseAntialiasing();
  TLineProc proc = PlainLineProc();
  if (pen.Style == kPenNone) {
    // The null pen draws nothing at any width; a thin one reaches the device as a null pen.
    proc = pen.Width == 0 && !smooth ? PlainLineProc() : NullLineProc;
  } else if (smooth) {
    proc = SmoothLineProc;
  } else if (pen.Width > 0) {
    switch (pen.Style) {
      case kPenDash:
        proc = DashLineProc;
        break;
      case kPenDot:
        proc = DotLineProc;
        break;
      case kPenDashDot:
        proc = DashDotLineProc;
        break;
      case kPenDashDotDot:
        proc = DashDotDotLineProc;
        break;
      default:
        break;
    }
  }
  SetLineProc(proc);
  UpdateFastPath();
  if (DC()) DC()->SetPen(Pen().DevicePen());
}

std::int32_t TGDIPEdScrPort::SetRop(std::int32_t mode) {
  const std::int32_t previous = TEdScrPort::SetRop(mode);
  if ((previous == kRopXor) != (Device().RopMode == kRopXor)) Pen().SetChanged(true);
  return previous;
}

void TGDIPEdScrPort::DeviceTextOut(TDeviceContext& dc, std::int32_t x, std::int32_t y, std::string_view text,
                                   std::span<const std::int32_t> advances) {
  // With advances, only as many characters as there are advances are drawn.
  if (!advances.empty() && text.size() > advances.size()) text = text.substr(0, advances.size());
  if (!UseAntialiasing()) {
    TEdScrPort::DeviceTextOut(dc, x, y, text, advances);
    return;
  }
  const bool was = dc.Antialiasing();
  dc.SetAntialiasing(true);
  TEdScrPort::DeviceTextOut(dc, x, y, text, advances);
  dc.SetAntialiasing(was);
}

void SmoothLineProc(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points) {
  if (!device.DC) return;
  TDeviceContext& dc = *device.DC;
  const bool was = dc.Antialiasing();
  dc.SetAntialiasing(true);
  if (pen.Width > 0) {
    switch (pen.Style) {
      case kPenDash:
        DashLineProc(device, pen, points);
        break;
      case kPenDot:
        DotLineProc(device, pen, points);
        break;
      case kPenDashDot:
        DashDotLineProc(device, pen, points);
        break;
      case kPenDashDotDot:
        DashDotDotLineProc(device, pen, points);
        break;
      default:
        PlainPolylineProc(device, pen, points);
        break;
    }
  } else {
    PlainPolylineProc(device, pen, points);
  }
  dc.SetAntialiasing(was);
}

}  // namespace ventrolo
