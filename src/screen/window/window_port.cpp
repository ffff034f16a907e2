#include "screen/window/window_port.h"

#include <cmath>

#include "graphics/raster_context.h"
#include "owl/window_handles.h"
#include "platform/ui/paint.h"
#include "ports/port/port_geometry.h"

namespace ventrolo {

struct TWindowPort::TBuffer {
  TRasterImage image;
  std::unique_ptr<TDeviceContext> context;
  /// Where the buffer's first pixel lies on the window's device.
  TPoint offset;
};

namespace {

TRect Shifted(const TRect& rect, std::int32_t dx, std::int32_t dy) {
  return {rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy};
}

/// Truncated toward zero, so that the buffer starts on the multiple at or before a positive corner.
std::int32_t AlignedDown(std::int32_t value) { return value / kBufferAlignment * kBufferAlignment; }

/// Device units an inch as units of the mapping's window side.
std::int32_t InMappedUnits(std::int32_t perInch, const TMapping& mapping) {
  if (mapping.ViewportExt.X <= 0 || mapping.WindowExt.X <= 0) return perInch;
  return static_cast<std::int32_t>(std::int64_t{perInch} * mapping.WindowExt.X / mapping.ViewportExt.X);
}

}  // namespace

TWindowPort::TWindowPort(ui::Control* window) : TWindowPort(window, {}) {}

TWindowPort::TWindowPort(ui::Control* window, ui::WindowHandle handle) : window_(window), handle_(handle) {
  AddFlags(kPortWindow);
}

std::unique_ptr<TWindowPort> TWindowPort::CreateForHandle(ui::WindowHandle handle) {
  return std::unique_ptr<TWindowPort>(new TWindowPort(nullptr, handle));
}

TWindowPort::~TWindowPort() = default;

ui::WindowHandle TWindowPort::WindowHandle() const { return handle_ ? handle_ : GetWindowHandle(window_); }

void TWindowPort::AddRecordedRect(const TRect& rect) {
  if (Recording() && !rect.IsEmpty()) AddRecordedBounds(rect);
}

void TWindowPort::BeginDraw(TDeviceContext* dc) {
  TDCPort::BeginDraw(dc);
  buffer_.reset();
  buffered_ = false;
  window_dc_ = nullptr;
  if (!dc) return;
  device_mapping_ = dc->Mapping();
  const ui::WindowHandle handle = WindowHandle();
  if (!clip_to_client_ || !handle) return;
  // The device may reach beyond the client area (a frame, a parent's context); the port never does. The
  // client rectangle is in the units the device came with.
  dc->IntersectClip(ui::ClientRect(handle));
  RereadClipRect();
}

void TClientPort::QueryResolution() {
  TDCPort::QueryResolution();
  if (const TDeviceContext* dc = DC()) SetResolution(InMappedUnits(Resolution(), dc->Mapping()));
}

void TWindowPort::EndDraw() {
  if (buffered_) EndBuffered();
  TDCPort::EndDraw();
}

void TWindowPort::CarryDeviceState(const TDeviceContext& from, TDeviceContext& to) {
  to.SetPen(from.Pen());
  to.SetBrush(from.Brush());
  to.SetFont(from.Font());
  to.SetTextColor(from.TextColor());
  to.SetMixMode(from.MixMode());
  to.SetAntialiasing(from.Antialiasing());
}

bool TWindowPort::BeginBuffered(const TBufferOptions& options) {
  TDeviceContext* dc = DC();
  if (!dc || buffered_) return true;
  const TRect clip = DeviceRectOf(*dc, dc->ClipBox());
  const TRect area = options.WholeDevice ? dc->DeviceBounds() : clip;
  const TPoint offset{AlignedDown(area.Left), AlignedDown(area.Top)};
  const std::int32_t width = area.Width() + (area.Left < 0 ? -area.Left : area.Left) % kBufferAlignment;
  const std::int32_t height = area.Height() + (area.Top < 0 ? -area.Top : area.Top) % kBufferAlignment;
  auto buffer = std::make_unique<TBuffer>(TBuffer{TRasterImage(width, height), {}, offset});
  if (buffer->image.IsEmpty()) return false;
  buffer->context = CreateRasterContext(buffer->image, dc->PixelsPerInch());
  if (!buffer->context) return false;

  TDeviceContext& memory = *buffer->context;
  TMapping mapping = dc->Mapping();
  mapping.ViewportOrg.X -= offset.X;
  mapping.ViewportOrg.Y -= offset.Y;
  memory.SetMapping(mapping);
  memory.SetDeviceClip(Shifted(clip, -offset.X, -offset.Y));
  CarryDeviceState(*dc, memory);
  if (options.CopyBackground) {
    const std::optional<TRect> shown = IntersectRects(clip, dc->DeviceBounds());
    if (shown) {
      if (const std::optional<TRasterImage> pixels = dc->GrabPixels(*shown)) {
        memory.Blit(Shifted(*shown, -offset.X, -offset.Y), *pixels, {0, 0});
      }
    }
  }

  ClearRecordedRect();
  SetRecording(true);
  window_dc_ = dc;
  buffer_ = std::move(buffer);
  MutableDevice().DC = &memory;
  buffered_ = true;
  return true;
}

TRect TWindowPort::BufferDeviceRect() const {
  if (!buffer_) return {};
  return {buffer_->offset.X, buffer_->offset.Y, buffer_->offset.X + buffer_->image.Width(),
          buffer_->offset.Y + buffer_->image.Height()};
}

TMapping TWindowPort::DeviceMapping() const {
  TMapping mapping = device_mapping_;
  if (buffer_) {
    mapping.ViewportOrg.X -= buffer_->offset.X;
    mapping.ViewportOrg.Y -= buffer_->offset.Y;
  }
  return mapping;
}

void TWindowPort::FlushBuffer() {
  if (!buffered_ || !window_dc_) return;
  const TRect recorded = RecordedDeviceRect();
  ClearRecordedRect();
  const TRect on_window = Shifted(recorded, buffer_->offset.X, buffer_->offset.Y);
  const std::optional<TRect> shown = IntersectRects(on_window, DeviceRectOf(*window_dc_, window_dc_->ClipBox()));
  if (!shown) return;
  window_dc_->Blit(*shown, buffer_->image, {shown->Left - buffer_->offset.X, shown->Top - buffer_->offset.Y});
  if (const ui::WindowHandle handle = WindowHandle()) {
    // The screen takes client pixels; the device may have more of them.
    const double ratio = ui::PixelRatioOf(handle);
    ui::FlushRetainedImage(handle, {static_cast<std::int32_t>(std::floor(shown->Left / ratio)),
                                    static_cast<std::int32_t>(std::floor(shown->Top / ratio)),
                                    static_cast<std::int32_t>(std::ceil(shown->Right / ratio)),
                                    static_cast<std::int32_t>(std::ceil(shown->Bottom / ratio))});
  }
}

void TWindowPort::EndBuffered() {
  if (!buffered_) return;
  TDeviceContext& memory = *buffer_->context;
  // Mapping changes made while buffered carry over to the window.
  TMapping mapping = memory.Mapping();
  mapping.ViewportOrg.X += buffer_->offset.X;
  mapping.ViewportOrg.Y += buffer_->offset.Y;
  window_dc_->SetMapping(mapping);
  CarryDeviceState(memory, *window_dc_);
  MutableDevice().DC = window_dc_;
  SetRecording(false);
  ClearRecordedRect();
  buffer_.reset();
  window_dc_ = nullptr;
  buffered_ = false;
}

}  // namespace ventrolo
