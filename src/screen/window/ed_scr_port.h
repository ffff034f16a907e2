// The editors' port on the screen. It switches its window's device context between device pixels and a
// logical page of 14100 by 14100 units stretched over the client area (300 units an inch), so that page
// objects are drawn in page units and handles and rubber bands in pixels within one drawing pass. Mouse
// positions go from pixels to page units and back through the same port. The antialiasing kind draws its
// lines and text smoothly when the view preference asks for it; XOR feedback always stays aliased, so that
// drawing it twice restores every pixel.
#pragma once

#include "screen/window/window_port.h"

namespace ventrolo {

inline constexpr std::int32_t kLogicalPageExtent = 14100;
inline constexpr std::int32_t kLogicalPageResolution = 300;

class TEdScrPort : public TWindowPort {
 public:
  explicit TEdScrPort(ui::Control* window);

  bool LogicalMapping() const { return logical_mapping_; }
  TPoint LogicalExtent() const { return logical_extent_; }
  /// Values below 1 become 1. The editors give a second port the extent of their window's port.
  void SetLogicalExtent(std::int32_t x, std::int32_t y);
  /// The port of a surface that shows a part of a larger area: the page is stretched over this many
  /// pixels instead of the client area, and the device context's origin says which part is shown. An
  /// extent of 0 returns to the client area.
  void SetSurfaceExtent(TPoint pixels) { surface_extent_ = pixels; }
  TPoint SurfaceExtent() const { return surface_extent_; }

  /// Every drawing pass starts in device mapping.
  void BeginDraw(TDeviceContext* dc) override;
  void UseDeviceMapping() override;
  void UseLogicalMapping() override;
  /// Gives another port on the same window (a rubber-band port) this port's page mapping; its own mapping
  /// flag stays as it was.
  void UseLogicalMappingAt(TDCPort& target) const;

  void LogicalToDevice(std::span<TPoint> points) override;
  void DeviceToLogical(std::span<TPoint> points) override;

 protected:
  TEdScrPort(ui::Control* window, ui::WindowHandle handle);

 private:
  /// The client area's width and height, each at least 1.
  TPoint ClientExtent() const;
  /// The page over the client area, on top of the device's own mapping.
  TMapping PageMapping() const;

  bool logical_mapping_ = false;
  TPoint logical_extent_{kLogicalPageExtent, kLogicalPageExtent};
  TPoint surface_extent_{0, 0};
};

class TGDIPEdScrPort : public TEdScrPort {
 public:
  using TEdScrPort::TEdScrPort;

  /// The view preference asks for it and the port is not drawing XOR feedback.
  bool UseAntialiasing() const;

  void RealizePen() override;
  /// A change to or from XOR mode chooses the line procedure again.
  std::int32_t SetRop(std::int32_t mode) override;
  void DeviceTextOut(TDeviceContext& dc, std::int32_t x, std::int32_t y, std::string_view text,
                     std::span<const std::int32_t> advances) override;
};

/// The smooth line procedure of the antialiasing screen port: round ends, runs of at most 128 points that
/// share their joining points, dashes of wide pens walked as on every other device.
void SmoothLineProc(TDeviceRecord& device, const TGrPenInfo& pen, std::span<const TPoint> points);

}  // namespace ventrolo
