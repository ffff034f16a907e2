// The drawing port: the one interface through which everything is drawn. Graphic objects, structures,
// spectra, the editors' screen, printing, off-screen bitmaps, recordings and the export filters all receive
// the same calls and differ only in what they do with them. The port itself draws nothing; its kinds do.
//
// Coordinates are the port's logical units; Resolution() says how many make an inch. Texts are
// Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "graphics/device_context.h"
#include "ports/port/port_font.h"
#include "ports/port/port_objects.h"

namespace ventrolo {

/// Mix modes as callers pass them to SetRop.
inline constexpr std::int32_t kRopXor = 7;
inline constexpr std::int32_t kRopCopy = 13;

/// The kind bits of a port.
enum TPortFlags : std::uint8_t {
  kPortDevice = 1,
  kPortWindow = 2,
  kPortPrinter = 4,
  kPortEditorScreen = 8,
  /// A port that records a metafile.
  kPortMetafile = 16,
  // 32 is the measuring port's (kPortMeasuring).
  /// The ports of export formats.
  kPortExport = 64,
  /// The PDF page port.
  kPortPdf = 128,
};

/// Text placement in a rectangle: horizontal in the low nibble, vertical in the high one.
enum TTextAlign : std::uint8_t {
  kAlignLeft = 0x01,
  kAlignRight = 0x02,
  kAlignCentre = 0x03,
  kAlignTop = 0x10,
  kAlignBottom = 0x20,
  kAlignMiddle = 0x30,
};
/// Centred both ways.
inline constexpr std::uint8_t kAlignCentred = kAlignCentre | kAlignMiddle;
inline constexpr std::uint8_t kAlignHorizontalMask = 0x0F;
inline constexpr std::uint8_t kAlignVerticalMask = 0xF0;

/// Paragraph alignment of laid-out text.
enum TParagraphAlign : std::uint8_t {
  kParagraphLeft = 1,
  kParagraphRight = 2,
  kParagraphCentre = 3,
  kParagraphJustified = 4,
};

inline constexpr std::int32_t kAbstractResolution = 300;

/// The points rounded to whole units, half away from zero.
std::vector<TPoint> RoundedPoints(std::span<const TRPoint> points);

class TGraphPort : public TBaseObject {
 public:
  TGraphPort();
  ~TGraphPort() override;
  TGraphPort(const TGraphPort&) = delete;
  TGraphPort& operator=(const TGraphPort&) = delete;

  TPortPen& Pen() { return *pen_; }
  TPortBrush& Brush() { return *brush_; }
  TPortFont& Font() { return *font_; }
  const TPortPen& Pen() const { return *pen_; }
  const TPortBrush& Brush() const { return *brush_; }
  const TPortFont& Font() const { return *font_; }
  std::uint8_t Flags() const { return flags_; }

  virtual std::int32_t Resolution() const { return kAbstractResolution; }
  virtual void GetClipRect(TRect& rect) const;
  virtual void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  virtual void Polyline(std::span<const TPoint> points);
  /// A polyline through points between whole units: curves drawn so stay smooth on fine devices. Ports that
  /// cannot place them finer draw the rounded points.
  virtual void PolylineFine(std::span<const TRPoint> points);
  virtual void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  /// Corners rounded with radii rx and ry.
  virtual void RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t rx,
                         std::int32_t ry);
  virtual void Polygon(std::span<const TPoint> points);
  virtual void Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  /// The part of the ellipse from the ray towards (x3, y3) counter-clockwise to the ray towards (x4, y4).
  virtual void Arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x3,
                   std::int32_t y3, std::int32_t x4, std::int32_t y4);
  virtual void TextOut(std::int32_t x, std::int32_t y, std::string_view text);
  /// The characters of text placed by their own advances, one for each byte.
  virtual void TextOutDx(std::int32_t x, std::int32_t y, std::string_view text, std::span<const std::int32_t> advances);
  virtual void TextInRect(const TRect& rect, std::string_view text, std::uint8_t align);

  // Formatted text: collected between BeginFormText and EndFormText through WriteText and NewLine, laid out
  // by LayoutText, drawn or measured afterwards.
  virtual void BeginFormText() {}
  virtual void EndFormText() {}
  virtual void ClearFormText() {}
  virtual void DrawFormText(std::int32_t dx, std::int32_t dy);
  virtual void GetFormTextExtent(TRect& rect);
  virtual void DrawFormTextClipped(const TRect& rect, std::uint8_t align);
  virtual void WriteText(std::string_view text);
  /// Breaks the collected text into lines of at most width; a line may also break after any of break_chars.
  virtual void LayoutText(std::uint8_t align, std::int32_t width, std::string_view break_chars);
  virtual void NewLine() {}
  virtual void MoveTextCursor(std::int32_t x, std::int32_t y);
  virtual void GetTextCursor(std::int32_t& x, std::int32_t& y);

  virtual void RealizePalette() {}
  virtual bool DirectColors() { return false; }
  /// A packed picture stretched over the rectangle, its right and bottom edges included.
  virtual void StretchDib(const TRect& rect, const TPackedImage& image);
  /// Answers the previous mode; the abstract port and a port without a device answer 0.
  virtual std::int32_t SetRop(std::int32_t mode);
  virtual std::int32_t TextWidth(std::string_view text);
  virtual void RealizePen() {}
  virtual void RealizeBrush() {}
  virtual void RealizeFont() {}
  virtual void ApplyTextColor() {}
  virtual void LogicalToDevice(std::span<TPoint> points);
  virtual void DeviceToLogical(std::span<TPoint> points);
  virtual void UseDeviceMapping() {}
  virtual void UseLogicalMapping() {}

  void LinePts(TPoint p1, TPoint p2) { Line(p1.X, p1.Y, p2.X, p2.Y); }
  void RectangleR(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  /// The outline of a rectangle as four lines, clockwise from the top-left corner.
  void FrameRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  bool IsDevicePort() const { return (flags_ & kPortDevice) != 0; }
  /// True when the rectangle overlaps the clip rectangle; an empty rectangle never does.
  bool IsRectVisible(const TRect& rect) const;
  const TTextMetrics& FontMetrics() { return font_->Metrics(); }

  float UnitsToInches(float value) const;
  float UnitsToMM(float value) const;
  float UnitsToPoints(float value) const;
  float PointsToUnits(float value) const;
  float InchesToUnits(float value) const;
  float MMToUnits(float value) const;

 protected:
  void AddFlags(std::uint8_t flags) { flags_ |= flags; }

 private:
  std::unique_ptr<TPortPen> pen_;
  std::unique_ptr<TPortBrush> brush_;
  std::unique_ptr<TPortFont> font_;
  std::uint8_t flags_ = 0;
};

}  // namespace ventrolo
