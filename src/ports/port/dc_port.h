// The drawing port on a device context. It is created without a device; an owner attaches one with
// BeginDraw, draws, and detaches it with EndDraw. While attached, the port keeps its pen and brush on the
// device, caches up to four fonts, tests every primitive against its clip rectangle before drawing, can
// record the area it drew, and draws lines and fills through two exchangeable procedures chosen from the pen
// and the brush, so that wide dashed lines and shaded fills look the same on every device.
#pragma once

#include <memory>
#include <vector>

#include "graphics/raster_image.h"
#include "ports/port/graph_port.h"
#include "ports/port/line_procs.h"

namespace ventrolo {

class TFormText;

/// One font of the port's cache.
class TDCFontStyle : public TBaseObject {
 public:
  explicit TDCFontStyle(TPortFont& font);

  /// Equal apart from superscript and subscript, which share a font of one pixel height.
  bool SameAs(const TDCFontStyle& other) const;

  std::shared_ptr<const TDeviceFont> Handle;
  std::string Name;
  std::uint16_t Style = 0;
  std::int32_t PixelHeight = 0;
  std::int32_t Width = 0;
  std::int32_t Escapement = 0;
  bool TrueTypeOnly = true;
};

inline constexpr std::size_t kFontCacheLimit = 4;

/// A rectangle's corners in the device's pixels, ordered; and back to its logical units.
TRect DeviceRectOf(const TDeviceContext& dc, const TRect& rect);
TRect LogicalRectOf(const TDeviceContext& dc, const TRect& rect);

class TDCPort : public TGraphPort {
 public:
  TDCPort();
  ~TDCPort() override;

  TDeviceContext* DC() const { return device_.DC; }
  const TDeviceRecord& Device() const { return device_; }

  std::int32_t Resolution() const override { return device_.ResolutionValue; }
  void SetResolution(std::int32_t resolution) { device_.ResolutionValue = resolution; }
  virtual void QueryResolution();
  virtual void BeginDraw(TDeviceContext* dc);
  virtual void EndDraw();
  /// Limits drawing to a rectangle whose right and bottom edges are drawn; null lifts the limit.
  virtual void SetClipRect(const TRect* rect);
  void GetClipRect(TRect& rect) const override { rect = device_.ClipRect; }
  /// After the device's mapping changed: the clip rectangle read again, in the new units.
  void RereadClipRect();
  /// The rectangle filled with the brush's pattern (XORed in XOR mode), right and bottom edges included.
  virtual void PatternFill(const TRect& rect);
  virtual void SetPixel(std::int32_t x, std::int32_t y);
  virtual std::int32_t DeviceTextWidth(std::string_view text);
  virtual void DeviceTextOut(TDeviceContext& dc, std::int32_t x, std::int32_t y, std::string_view text,
                             std::span<const std::int32_t> advances);

  void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Polyline(std::span<const TPoint> points) override;
  /// Solid pens go to the device as they are; patterned ones walk the rounded points.
  void PolylineFine(std::span<const TRPoint> points) override;
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  void RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t rx,
                 std::int32_t ry) override;
  void Polygon(std::span<const TPoint> points) override;
  void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
  void Arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x3,
           std::int32_t y3, std::int32_t x4, std::int32_t y4) override;
  /// The rectangle filled with the brush, no outline.
  void FillRect(const TRect& rect);
  /// A raster image placed in the rectangle by align (as TextInRect places text), in device pixels.
  void DrawBitmap(const TRect& rect, const TRasterImage& bitmap, std::uint8_t align);

  void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
  void TextOutDx(std::int32_t x, std::int32_t y, std::string_view text,
                 std::span<const std::int32_t> advances) override;
  void TextInRect(const TRect& rect, std::string_view text, std::uint8_t align) override;
  void BeginFormText() override;
  void EndFormText() override;
  void ClearFormText() override;
  void DrawFormText(std::int32_t dx, std::int32_t dy) override;
  void GetFormTextExtent(TRect& rect) override;
  void DrawFormTextClipped(const TRect& rect, std::uint8_t align) override;
  void WriteText(std::string_view text) override;
  void LayoutText(std::uint8_t align, std::int32_t width, std::string_view break_chars) override;
  void NewLine() override;
  void MoveTextCursor(std::int32_t x, std::int32_t y) override;
  void GetTextCursor(std::int32_t& x, std::int32_t& y) override;

  void RealizePalette() override;
  bool DirectColors() override { return screen_bits_ != 0; }
  void StretchDib(const TRect& rect, const TPackedImage& image) override;
  /// Through the device's mapping, as the device places what the port draws; nothing without a device.
  void LogicalToDevice(std::span<TPoint> points) override;
  void DeviceToLogical(std::span<TPoint> points) override;
  std::int32_t SetRop(std::int32_t mode) override;
  void RealizePen() override;
  void RealizeBrush() override;
  void RealizeFont() override;
  void ApplyTextColor() override;

  // Recording: while on, every primitive adds the area it drew.
  void SetRecording(bool on) { recording_ = on; }
  bool Recording() const { return recording_; }
  void AddRecordedBounds(const TRect& rect);
  /// The recorded area in logical units; empty unless recording on an attached device.
  void GetRecordedRect(TRect& rect) const;
  void ClearRecordedRect() { recorded_rect_ = {}; }
  /// The recorded area in the device's pixels, right and bottom exclusive.
  const TRect& RecordedDeviceRect() const { return recorded_rect_; }

  bool FastPath() const { return fast_path_; }
  TLineProc LineProc() const { return line_proc_; }
  TFillProc FillProc() const { return fill_proc_; }
  TFormText* FormText() const { return form_text_.get(); }
  bool Collecting() const { return collecting_; }
  std::size_t FontCacheSize() const { return font_cache_.size(); }
  const TDCFontStyle* CurFontStyle() const { return cur_font_style_; }

  /// The bounding rectangle of a text box turned by the escapement about its top-left corner.
  static void RotateRectPoints(TRect& rect, float cos_angle, float sin_angle);

 protected:
  /// The plain line procedure of the port kind.
  virtual TLineProc PlainLineProc() const;
  void SetLineProc(TLineProc proc) { line_proc_ = proc; }
  void SetFillProc(TFillProc proc) { fill_proc_ = proc; }
  void UpdateFastPath();
  TDeviceRecord& MutableDevice() { return device_; }

 private:
  void RealizePenIfChanged();
  void RealizeBrushIfChanged();
  void RealizeFontIfChanged();
  /// Pen-inflated bounds cut by the clip rectangle; none when nothing would show or no device is attached.
  std::optional<TRect> VisibleBounds(const TRect& bounds);
  /// The rectangle grown to include its right and bottom device pixels, for the device's closed shapes.
  TRect WidenedForDevice(const TRect& ordered) const;
  void DrawByProcedures(std::span<const TPoint> points);
  void CachedFont();
  void FreeFontCache();
  void XorTextOut(const TRect& box, const TDeviceFont& font, std::string_view text, TColor color);
  TRect TextBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) const;
  void DrawFormTextLine(std::size_t line, std::int32_t x, std::int32_t y);

  TDeviceRecord device_;
  std::int32_t text_x_ = 0;
  std::int32_t text_y_ = 0;
  std::unique_ptr<TFormText> form_text_;
  bool collecting_ = false;
  std::vector<std::unique_ptr<TDCFontStyle>> font_cache_;
  TGrFontInfo saved_font_;
  TDCFontStyle* cur_font_style_ = nullptr;
  TRect recorded_rect_;
  TLineProc line_proc_;
  TFillProc fill_proc_;
  bool fast_path_ = true;
  std::shared_ptr<const TDeviceFont> cur_font_;
  float sin_angle_ = 0;
  float cos_angle_ = 1.0f;
  bool recording_ = false;
  std::int32_t screen_bits_ = 0;
};

/// The port of a printer: its resolution is given, never measured, and its thin lines are drawn segment by
/// segment.
class TPrnPort : public TDCPort {
 public:
  explicit TPrnPort(std::int32_t resolution);
  void QueryResolution() override {}

 protected:
  TLineProc PlainLineProc() const override;
};

}  // namespace ventrolo
