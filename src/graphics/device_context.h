// A device context: where drawing ends. The same calls reach a raster image (the screen's retained images,
// off-screen buffers, picture files), a printer or PDF file, and a recording for metafiles.
//
// Coordinates are logical units, mapped to device pixels by the context's mapping. Rectangles exclude their
// right and bottom edges. A thin pen (width 0) is one device pixel wide; a line leaves out its last pixel.
// XOR drawing is never antialiased, so that anything drawn twice restores every pixel.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "base/geometry.h"
#include "graphics/colors.h"
#include "graphics/device_font.h"
#include "graphics/raster_image.h"

namespace ventrolo {

enum class TDeviceTechnology : std::uint8_t { Raster, Printer, Metafile };

/// How lines, fills and blits combine with what is there. The values are the mix modes stored by callers.
enum class TMixMode : std::uint8_t { Xor = 7, Copy = 13 };

enum class TDevicePenStyle : std::uint8_t { Null, Solid, Dash, Dot, DashDot, DashDotDot, InsideFrame };

/// Width in logical units; 0 is the thinnest line the device draws. Wide pens have round ends and joins, and
/// inside-frame pens keep closed shapes inside their rectangle.
struct TDevicePen {
  TDevicePenStyle Style = TDevicePenStyle::Solid;
  int Width = 0;
  TColor Color = 0;
  friend bool operator==(const TDevicePen&, const TDevicePen&) = default;
};

enum class TDeviceBrushStyle : std::uint8_t { Null, Solid, Hatched, Pattern };
enum class THatchStyle : std::uint8_t { BDiagonal, Cross, DiagCross, FDiagonal, Horizontal, Vertical };

/// An 8 x 8 one-bit pattern, top row first, the high bit leftmost; set bits take the brush colour and clear
/// bits leave what is there, as the gaps of a hatch do.
using TBrushPattern = std::array<std::uint8_t, 8>;

struct TDeviceBrush {
  TDeviceBrushStyle Style = TDeviceBrushStyle::Solid;
  TColor Color = RGBColor(255, 255, 255);
  THatchStyle Hatch = THatchStyle::Horizontal;
  TBrushPattern Pattern{};
  friend bool operator==(const TDeviceBrush&, const TDeviceBrush&) = default;
};

/// Logical to device: device = (logical - WindowOrg) * ViewportExt / WindowExt + ViewportOrg, per axis. The
/// identity (device units) has equal extents and both origins at 0.
struct TMapping {
  TPoint WindowOrg{0, 0};
  TPoint WindowExt{1, 1};
  TPoint ViewportOrg{0, 0};
  TPoint ViewportExt{1, 1};
  bool IsIdentity() const;
  friend bool operator==(const TMapping&, const TMapping&) = default;
};

/// A picture in the packed form of bitmap files: rows bottom-up, each padded to 32 bits; 1, 4 and 8 bits per
/// pixel index the colour table (4 bytes each: blue, green, red, unused), 24 and 32 bits are blue, green, red.
struct TPackedImage {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 8;
  std::span<const std::uint8_t> ColorTable;
  std::span<const std::uint8_t> Pixels;
};

enum class TBlitMode : std::uint8_t { Copy, Invert };

/// What the state of every back end holds besides its clip: the attributes, the mapping and the current
/// position. A back end's saved states each keep one of these with its own fields.
struct TDeviceAttributes {
  TDevicePen pen;
  TDeviceBrush brush;
  std::shared_ptr<const TDeviceFont> font;
  TColor text_color = 0;
  TMixMode mix = TMixMode::Copy;
  bool antialiasing = false;
  TMapping mapping;
  TPoint position;
};

class TDeviceContext {
 public:
  virtual ~TDeviceContext() = default;

  virtual TDeviceTechnology Technology() const = 0;
  /// Device pixels per inch, horizontally.
  virtual int PixelsPerInch() const = 0;
  /// 32 for raster images, 24 for printers and recordings.
  virtual int BitsPerPixel() const = 0;
  /// The device's own size in pixels.
  virtual TRect DeviceBounds() const = 0;

  /// Every setting below (attributes, mapping, clipping) is saved and restored as one state, in a stack.
  virtual void SaveState() = 0;
  virtual void RestoreState() = 0;

  virtual void SetPen(const TDevicePen& pen) = 0;
  virtual void SetBrush(const TDeviceBrush& brush) = 0;
  /// The font of text output; null draws no text.
  virtual void SetFont(std::shared_ptr<const TDeviceFont> font) = 0;
  virtual void SetTextColor(TColor color) = 0;
  virtual void SetMixMode(TMixMode mode) = 0;
  /// Smooth edges for lines, fills and text; never in XOR mode, and a printer draws as it will.
  virtual void SetAntialiasing(bool on) = 0;
  const TDevicePen& Pen() const { return Attributes().pen; }
  const TDeviceBrush& Brush() const { return Attributes().brush; }
  const std::shared_ptr<const TDeviceFont>& Font() const { return Attributes().font; }
  TColor TextColor() const { return Attributes().text_color; }
  TMixMode MixMode() const { return Attributes().mix; }
  bool Antialiasing() const { return Attributes().antialiasing; }

  virtual void SetMapping(const TMapping& mapping) = 0;
  const TMapping& Mapping() const { return Attributes().mapping; }
  void ToDevice(std::span<TPoint> points) const;
  void ToLogical(std::span<TPoint> points) const;
  TPoint ToDevice(TPoint point) const;
  TPoint ToLogical(TPoint point) const;

  /// The smallest rectangle around what may be drawn, in logical units.
  virtual TRect ClipBox() const = 0;
  /// Limits drawing to a rectangle in device pixels, or lifts every limit.
  virtual void SetDeviceClip(const std::optional<TRect>& device_rect) = 0;
  /// Narrows the limit to a rectangle or to the inside of a polygon, both in logical units.
  virtual void IntersectClip(const TRect& rect) = 0;
  virtual void IntersectClipPolygon(std::span<const TPoint> points) = 0;

  /// The current position of MoveTo and LineTo.
  virtual void MoveTo(TPoint point) = 0;
  virtual void LineTo(TPoint point) = 0;
  TPoint CurrentPosition() const { return Attributes().position; }
  /// Lines from point to point with the pen.
  virtual void Polyline(std::span<const TPoint> points) = 0;
  /// The polyline through points between whole logical units, for curves that must stay smooth however
  /// far they are magnified. Devices that cannot place them finer draw the rounded points.
  virtual void PolylineFine(std::span<const TRPoint> points);
  /// The inside filled with the brush, then the closed outline drawn with the pen.
  virtual void Polygon(std::span<const TPoint> points) = 0;
  virtual void Rectangle(const TRect& rect) = 0;
  /// Corners rounded with ellipses of the given width and height.
  virtual void RoundRect(const TRect& rect, int corner_width, int corner_height) = 0;
  virtual void Ellipse(const TRect& rect) = 0;
  /// The part of the ellipse in rect from the ray towards start counter-clockwise to the ray towards end.
  virtual void Arc(const TRect& rect, TPoint start, TPoint end) = 0;
  /// The rectangle filled with the brush and no outline; with Invert the brush colour is XORed in.
  virtual void FillRect(const TRect& rect, TBlitMode mode = TBlitMode::Copy) = 0;
  virtual void SetPixel(TPoint point, TColor color) = 0;

  /// Text with its top-left corner at origin, turned by the font's escapement about that corner. The advances,
  /// one for each byte, place the characters; without them the font's own widths do. The background stays.
  virtual void DrawText(TPoint origin, std::string_view text, std::span<const int> advances = {}) = 0;

  /// Pixels of a raster image copied onto a device rectangle of the same size (Invert: XORed in).
  virtual void Blit(const TRect& device_rect, const TRasterImage& source, TPoint source_origin,
                    TBlitMode mode = TBlitMode::Copy) = 0;
  /// A packed picture stretched over a logical rectangle.
  virtual void DrawPackedImage(const TRect& rect, const TPackedImage& image) = 0;
  /// The rectangle (logical units) filled with colours running evenly from `from` at its left (top when
  /// vertical) to `to` at its right (bottom). By default in bands of one device pixel.
  virtual void GradientFill(const TRect& rect, TColor from, TColor to, bool vertical);
  /// A copy of the pixels under a device rectangle, cut to the device; nothing where pixels cannot be read
  /// back (printers, recordings) or the rectangle misses the device.
  virtual std::optional<TRasterImage> GrabPixels(const TRect& device_rect) const {
    (void)device_rect;
    return std::nullopt;
  }

 protected:
  /// The settings of the current state, which each back end keeps with its own.
  virtual const TDeviceAttributes& Attributes() const = 0;
};

/// Saves the state of a device context and restores it when it goes.
class TDeviceStateGuard {
 public:
  explicit TDeviceStateGuard(TDeviceContext& dc) : dc_(dc) { dc_.SaveState(); }
  ~TDeviceStateGuard() { dc_.RestoreState(); }
  TDeviceStateGuard(const TDeviceStateGuard&) = delete;
  TDeviceStateGuard& operator=(const TDeviceStateGuard&) = delete;

 private:
  TDeviceContext& dc_;
};

}  // namespace ventrolo
