// The drawing port of a window. It draws on a device context of the window, kept inside the client area,
// and can draw off screen: between BeginBuffered and EndBuffered every primitive goes to a buffer that
// covers the device's clip box, the port records the area it drew, and FlushBuffer copies just that area to
// the window. The editor surface and controls that must not flicker draw this way.
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/window.h"
#include "ports/port/dc_port.h"

namespace ventrolo {

namespace ui {
class Control;
}

/// The buffer's first pixel lies on a multiple of this many device pixels.
inline constexpr std::int32_t kBufferAlignment = 8;

/// A port that draws on the window contexts it is given, such as a paint's, and measures in their client
/// pixels whatever the pixel ratio at which the window's image is kept: texts then have the size that the
/// window's layout gave them room for.
class TClientPort : public TDCPort {
 public:
  void QueryResolution() override;
};

/// How a window port draws off screen.
struct TBufferOptions {
  /// The window's pixels under the clip go into the buffer first.
  bool CopyBackground = false;
  /// The buffer spans the whole device, the clip still limiting what is drawn and shown. The edge of a
  /// buffer cuts every thin antialiased line that crosses it and moves some of the line's pixels by a grey
  /// level; over the whole device the lines crossing the clip get the pixels a paint of the whole window
  /// gives them.
  bool WholeDevice = false;
};

class TWindowPort : public TClientPort {
 public:
  /// The port of a window object, whose window may come and go.
  explicit TWindowPort(ui::Control* window);
  /// The port of a window given by its handle.
  static std::unique_ptr<TWindowPort> CreateForHandle(ui::WindowHandle handle);
  ~TWindowPort() override;

  void SetClipToClient(bool value) { clip_to_client_ = value; }
  bool ClipToClient() const { return clip_to_client_; }
  ui::WindowHandle WindowHandle() const;
  /// Adds the rectangle to the recorded area while recording; an empty one adds nothing.
  void AddRecordedRect(const TRect& rect);

  void BeginDraw(TDeviceContext* dc) override;
  void EndDraw() override;

  /// From here on the port draws into a buffer over the device's clip box (or the whole device, as the
  /// options say), with the window's pixels in it when they are copied. True also when already buffered or when no
  /// device is attached; false, leaving the port drawing on the window, when no buffer can be made.
  bool BeginBuffered(bool copy_background) { return BeginBuffered(TBufferOptions{.CopyBackground = copy_background}); }
  bool BeginBuffered(const TBufferOptions& options);
  /// Shows on the window what was drawn into the buffer since the last flush.
  void FlushBuffer();
  /// Back to drawing on the window; what was drawn since the last flush is not shown.
  void EndBuffered();
  bool Buffered() const { return buffered_; }
  /// The mapping of device units that the device came with, moved by the buffer's offset while buffered:
  /// client pixels on a window's own context, whatever its pixel ratio.
  TMapping DeviceMapping() const;
  /// The buffer's extent in device pixels of the window; empty while not buffered.
  TRect BufferDeviceRect() const;

 protected:
  TWindowPort(ui::Control* window, ui::WindowHandle handle);

 private:
  struct TBuffer;
  /// Moves the device state that the port set (pen, brush, font, colours, mix) from one context to another.
  static void CarryDeviceState(const TDeviceContext& from, TDeviceContext& to);

  ui::Control* window_ = nullptr;
  ui::WindowHandle handle_;
  bool clip_to_client_ = true;
  bool buffered_ = false;
  TDeviceContext* window_dc_ = nullptr;
  TMapping device_mapping_;
  std::unique_ptr<TBuffer> buffer_;
};

}  // namespace ventrolo
