// The device context of every back end that Qt paints: raster images and printers.
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <functional>
#include <vector>

#include "graphics/device_context.h"

namespace ventrolo {

/// The Qt pattern that draws a hatch.
Qt::BrushStyle HatchPattern(THatchStyle hatch);
/// The dashes of a thin line of the style, in pixels at 96 dpi times the scale; none for a solid line.
QList<qreal> DashPattern(TDevicePenStyle style, double scale);

class TQtDeviceFont;

class TPainterDevice final : public TDeviceContext {
 public:
  TPainterDevice(QPaintDevice& device, TDeviceTechnology technology, int pixels_per_inch);
  ~TPainterDevice() override;

  /// After the paint device started a new page: the painter's state is set again from ours.
  void Refresh();
  /// False when the paint device could not be opened for painting.
  /// Drawing, or set aside while another context of the same device draws.
  bool IsActive() const { return painter_.isActive() || suspended_; }

  TDeviceTechnology Technology() const override { return technology_; }
  int PixelsPerInch() const override { return pixels_per_inch_; }
  int BitsPerPixel() const override { return technology_ == TDeviceTechnology::Raster ? 32 : 24; }
  TRect DeviceBounds() const override;

  void SaveState() override;
  void RestoreState() override;

  void SetPen(const TDevicePen& pen) override;
  void SetBrush(const TDeviceBrush& brush) override;
  void SetFont(std::shared_ptr<const TDeviceFont> font) override { state_.font = std::move(font); }
  void SetTextColor(TColor color) override { state_.text_color = color; }
  void SetMixMode(TMixMode mode) override;
  void SetAntialiasing(bool on) override;

  void SetMapping(const TMapping& mapping) override;

  TRect ClipBox() const override;
  void SetDeviceClip(const std::optional<TRect>& device_rect) override;
  void IntersectClip(const TRect& rect) override;
  void IntersectClipPolygon(std::span<const TPoint> points) override;

  void MoveTo(TPoint point) override { state_.position = point; }
  void LineTo(TPoint point) override;
  void Polyline(std::span<const TPoint> points) override;
  void PolylineFine(std::span<const TRPoint> points) override;
  void Polygon(std::span<const TPoint> points) override;
  void Rectangle(const TRect& rect) override;
  void RoundRect(const TRect& rect, int corner_width, int corner_height) override;
  void Ellipse(const TRect& rect) override;
  void Arc(const TRect& rect, TPoint start, TPoint end) override;
  void FillRect(const TRect& rect, TBlitMode mode) override;
  void SetPixel(TPoint point, TColor color) override;
  void DrawText(TPoint origin, std::string_view text, std::span<const int> advances) override;
  void Blit(const TRect& device_rect, const TRasterImage& source, TPoint source_origin, TBlitMode mode) override;
  void DrawPackedImage(const TRect& rect, const TPackedImage& image) override;
  std::optional<TRasterImage> GrabPixels(const TRect& device_rect) const override;
  void GradientFill(const TRect& rect, TColor from, TColor to, bool vertical) override;

 private:
  const TDeviceAttributes& Attributes() const override { return state_; }

  struct TState : TDeviceAttributes {
    std::optional<QRect> clip_rect;         // device pixels
    std::optional<QPainterPath> clip_path;  // device pixels
  };
  enum class TCombine : std::uint8_t { Copy, Xor };

  bool Smooth() const;
  bool CanXor() const { return technology_ == TDeviceTechnology::Raster; }
  TCombine Combine() const;
  double ScaleX() const;
  double ScaleY() const;
  QPointF Device(TPoint point) const;
  QPointF DeviceFine(TRPoint point) const;
  QRectF DeviceRect(const TRect& rect) const;
  double StrokeWidth() const;
  /// How far a stroke's points move: a crisp thin line runs along the pixel grid, any other through the
  /// centres of the pixels.
  QPointF StrokeOffset() const;
  bool PenDraws() const { return state_.pen.Style != TDevicePenStyle::Null; }
  bool BrushFills() const { return state_.brush.Style != TDeviceBrushStyle::Null; }

  void PrepareStroke(Qt::PenJoinStyle wide_join = Qt::RoundJoin);
  void PrepareFill(TCombine combine);
  void PrepareText();
  void ApplyClip();
  void ApplyComposition(TCombine combine);
  void ApplyRenderHints(bool smooth);
  void StrokePath(const QPainterPath& path, Qt::PenJoinStyle wide_join = Qt::RoundJoin);
  void FillPath(const QPainterPath& path, std::optional<TCombine> combine = std::nullopt);
  void HatchPath(const QPainterPath& path);
  /// Fills the shape with the brush and frames it with the pen, inside its rectangle for inside-frame pens;
  /// a ring frame is filled between two outlines rather than stroked, which keeps rectangle corners square.
  void DrawClosedShape(const QRectF& outer, const std::function<QPainterPath(const QRectF&)>& shape,
                       bool ring_frame = false);
  /// Underline and strikeout across the text's advance, in the text's own coordinates.
  void DrawDecorations(const TQtDeviceFont& font, double width);
  QBrush MakeBrush() const;
  QPen MakePen(Qt::PenJoinStyle wide_join = Qt::RoundJoin) const;

  /// Begins the painter when another context of the device had it; false when the device takes none.
  bool Ready();

  QPainter painter_;
  TDeviceTechnology technology_;
  int pixels_per_inch_;
  QPaintDevice* device_ = nullptr;
  bool suspended_ = false;
  TState state_;
  std::vector<TState> saved_;
};

}  // namespace ventrolo
