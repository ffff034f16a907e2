#include "graphics/painter_device.h"

#include <map>

#include <QGlyphRun>
#include <QImage>
#include <QLinearGradient>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "graphics/qt_device_font.h"
#include "graphics/qt_raster_image.h"

namespace ventrolo {
namespace {

/// The rectangle between two corners, whichever way the mapping turned them.
QRectF BetweenCorners(QPointF a, QPointF b) {
  return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// Dash patterns of thin pens, in pixels of a 96 dpi screen.
constexpr std::array<qreal, 2> kDash = {18, 6};
constexpr std::array<qreal, 2> kDot = {3, 3};
constexpr std::array<qreal, 4> kDashDot = {9, 6, 3, 6};
constexpr std::array<qreal, 6> kDashDotDot = {9, 3, 3, 3, 3, 3};
constexpr int kScreenPixelsPerInch = 96;
// Hatch lines stand this many screen pixels apart.
constexpr double kHatchSpacing = 8.0;
constexpr double kTenthsPerDegree = 10.0;

QColor ToQColor(TColor color) {
  const TColor rgb = ResolveColor(color);
  return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

// The angle on the ellipse (as Qt's arcs count it) at which a ray from the centre towards a point meets it.
double EllipseAngle(const QRectF& rect, QPointF towards) {
  const double half_width = std::max(rect.width() / 2, 1e-9);
  const double half_height = std::max(rect.height() / 2, 1e-9);
  const QPointF centre = rect.center();
  const double angle = std::atan2(-(towards.y() - centre.y()) / half_height, (towards.x() - centre.x()) / half_width);
  return angle * 180.0 / std::numbers::pi;
}

std::optional<QImage> ToQImage(const TPackedImage& packed) {
  if (packed.Width < 1 || packed.Height < 1) return std::nullopt;
  const int bits = packed.BitsPerPixel;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
  const std::size_t row_bytes = (static_cast<std::size_t>(packed.Width) * bits + 31) / 32 * 4;
  if (packed.Pixels.size() < row_bytes * static_cast<std::size_t>(packed.Height)) return std::nullopt;
  const std::size_t colors = bits <= 8 ? std::size_t{1} << bits : 0;
  const std::size_t table_entries = std::min(colors, packed.ColorTable.size() / 4);

  QImage image(packed.Width, packed.Height, QImage::Format_RGB32);
  for (int y = 0; y < packed.Height; ++y) {
    const std::uint8_t* row = packed.Pixels.data() + row_bytes * static_cast<std::size_t>(packed.Height - 1 - y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < packed.Width; ++x) {
      if (bits > 8) {
        const std::uint8_t* pixel = row + static_cast<std::size_t>(x) * (bits / 8);
        out[x] = qRgb(pixel[2], pixel[1], pixel[0]);
        continue;
      }
      const std::size_t bit = static_cast<std::size_t>(x) * bits;
      const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      if (index >= table_entries) {
        out[x] = qRgb(0, 0, 0);
        continue;
      }
      const std::uint8_t* entry = packed.ColorTable.data() + index * 4;
      out[x] = qRgb(entry[2], entry[1], entry[0]);
    }
  }
  return image;
}

}  // namespace

QList<qreal> DashPattern(TDevicePenStyle style, double scale) {
  std::span<const qreal> pattern;
  switch (style) {
    case TDevicePenStyle::Dash:
      pattern = kDash;
      break;
    case TDevicePenStyle::Dot:
      pattern = kDot;
      break;
    case TDevicePenStyle::DashDot:
      pattern = kDashDot;
      break;
    case TDevicePenStyle::DashDotDot:
      pattern = kDashDotDot;
      break;
    default:
      return {};
  }
  QList<qreal> scaled;
  for (const qreal length : pattern) scaled.push_back(length * scale);
  return scaled;
}

Qt::BrushStyle HatchPattern(THatchStyle hatch) {
  switch (hatch) {
    case THatchStyle::BDiagonal:
      return Qt::BDiagPattern;
    case THatchStyle::Cross:
      return Qt::CrossPattern;
    case THatchStyle::DiagCross:
      return Qt::DiagCrossPattern;
    case THatchStyle::FDiagonal:
      return Qt::FDiagPattern;
    case THatchStyle::Horizontal:
      return Qt::HorPattern;
    case THatchStyle::Vertical:
      return Qt::VerPattern;
  }
  return Qt::HorPattern;
}

namespace {

/// Which context draws on a paint device now. A paint device takes one painter at a time, so a context that
/// wants to draw takes the device over from the one that drew last (a window's paint during a drag, whose
/// feedback context stays open).
std::map<const QPaintDevice*, TPainterDevice*>& DeviceHolders() {
  static std::map<const QPaintDevice*, TPainterDevice*> holders;
  return holders;
}

}  // namespace

TPainterDevice::TPainterDevice(QPaintDevice& device, TDeviceTechnology technology, int pixels_per_inch)
    : technology_(technology),
      pixels_per_inch_(pixels_per_inch > 0 ? pixels_per_inch : kScreenPixelsPerInch),
      device_(&device) {
  Ready();
}

TPainterDevice::~TPainterDevice() {
  if (painter_.isActive()) painter_.end();
  const auto holder = DeviceHolders().find(device_);
  if (holder != DeviceHolders().end() && holder->second == this) DeviceHolders().erase(holder);
}

bool TPainterDevice::Ready() {
  if (painter_.isActive()) return true;
  if (device_ == nullptr) return false;
  TPainterDevice*& holder = DeviceHolders()[device_];
  if (holder != nullptr && holder != this && holder->painter_.isActive()) {
    holder->painter_.end();
    holder->suspended_ = true;
  }
  holder = this;
  suspended_ = false;
  painter_.begin(device_);
  Refresh();
  return painter_.isActive();
}

void TPainterDevice::Refresh() {
  if (!painter_.isActive()) return;
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setBackgroundMode(Qt::TransparentMode);
  ApplyClip();
}

TRect TPainterDevice::DeviceBounds() const {
  const QPaintDevice* device = device_;
  return device ? TRect{0, 0, device->width(), device->height()} : TRect{};
}

void TPainterDevice::GradientFill(const TRect& rect, TColor from, TColor to, bool vertical) {
  if (!Ready()) return;
  const QRectF area = DeviceRect(rect);
  if (area.width() <= 0 || area.height() <= 0) return;
  QLinearGradient gradient(area.topLeft(), vertical ? area.bottomLeft() : area.topRight());
  gradient.setColorAt(0, ToQColor(from));
  gradient.setColorAt(1, ToQColor(to));
  ApplyComposition(TCombine::Copy);
  ApplyRenderHints(false);
  painter_.fillRect(area, QBrush(gradient));
}

std::optional<TRasterImage> TPainterDevice::GrabPixels(const TRect& device_rect) const {
  const QPaintDevice* device = device_;
  if (!device || device->devType() != QInternal::Image) return std::nullopt;
  const auto& image = static_cast<const QImage&>(*device);
  const QRect wanted =
      QRect(device_rect.Left, device_rect.Top, device_rect.Width(), device_rect.Height()).intersected(image.rect());
  if (wanted.isEmpty()) return std::nullopt;
  TRasterImage copy(wanted.width(), wanted.height());
  copy.Impl().image = image.copy(wanted).convertToFormat(QImage::Format_RGB32);
  return copy;
}

void TPainterDevice::SaveState() { saved_.push_back(state_); }

void TPainterDevice::RestoreState() {
  if (saved_.empty()) return;
  state_ = std::move(saved_.back());
  saved_.pop_back();
  ApplyClip();
}

void TPainterDevice::SetPen(const TDevicePen& pen) { state_.pen = pen; }
void TPainterDevice::SetBrush(const TDeviceBrush& brush) { state_.brush = brush; }
void TPainterDevice::SetMixMode(TMixMode mode) { state_.mix = mode; }
void TPainterDevice::SetAntialiasing(bool on) { state_.antialiasing = on; }
void TPainterDevice::SetMapping(const TMapping& mapping) { state_.mapping = mapping; }

bool TPainterDevice::Smooth() const { return state_.antialiasing && state_.mix != TMixMode::Xor; }

TPainterDevice::TCombine TPainterDevice::Combine() const {
  return state_.mix == TMixMode::Xor && CanXor() ? TCombine::Xor : TCombine::Copy;
}

double TPainterDevice::ScaleX() const {
  const TMapping& m = state_.mapping;
  return m.WindowExt.X == 0 ? 1.0 : static_cast<double>(m.ViewportExt.X) / m.WindowExt.X;
}

double TPainterDevice::ScaleY() const {
  const TMapping& m = state_.mapping;
  return m.WindowExt.Y == 0 ? 1.0 : static_cast<double>(m.ViewportExt.Y) / m.WindowExt.Y;
}

QPointF TPainterDevice::Device(TPoint point) const {
  const TMapping& m = state_.mapping;
  const double x = (static_cast<double>(point.X) - m.WindowOrg.X) * ScaleX() + m.ViewportOrg.X;
  const double y = (static_cast<double>(point.Y) - m.WindowOrg.Y) * ScaleY() + m.ViewportOrg.Y;
  if (Smooth()) return {x, y};
  return {std::round(x), std::round(y)};
}

QPointF TPainterDevice::DeviceFine(TRPoint point) const {
  const TMapping& m = state_.mapping;
  const double x = (static_cast<double>(point.X) - m.WindowOrg.X) * ScaleX() + m.ViewportOrg.X;
  const double y = (static_cast<double>(point.Y) - m.WindowOrg.Y) * ScaleY() + m.ViewportOrg.Y;
  if (Smooth()) return {x, y};
  return {std::round(x), std::round(y)};
}

QRectF TPainterDevice::DeviceRect(const TRect& rect) const {
  return BetweenCorners(Device({rect.Left, rect.Top}), Device({rect.Right, rect.Bottom}));
}

double TPainterDevice::StrokeWidth() const {
  if (state_.pen.Width <= 0) return 0;
  const double width = state_.pen.Width * std::abs(ScaleX());
  return Smooth() ? std::max(1.0, width) : std::max(1.0, std::round(width));
}

QPointF TPainterDevice::StrokeOffset() const {
  constexpr double kPixelCentre = 0.5;
  const double offset = (StrokeWidth() == 0 && !Smooth()) ? 0.0 : kPixelCentre;
  return {offset, offset};
}

QPen TPainterDevice::MakePen(Qt::PenJoinStyle wide_join) const {
  if (!PenDraws()) return QPen(Qt::NoPen);
  const double width = StrokeWidth();
  if (width == 0) {
    // A thin smooth line on a raster is one pixel exactly; a printer draws its thinnest line.
    const double thin = Smooth() && technology_ == TDeviceTechnology::Raster ? 1.0 : 0.0;
    QPen pen(ToQColor(state_.pen.Color), thin, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    const double scale = std::max(1.0, static_cast<double>(pixels_per_inch_) / kScreenPixelsPerInch);
    if (const QList<qreal> dashes = DashPattern(state_.pen.Style, scale); !dashes.empty()) pen.setDashPattern(dashes);
    return pen;
  }
  return QPen(ToQColor(state_.pen.Color), width, Qt::SolidLine, Qt::RoundCap, wide_join);
}

QBrush TPainterDevice::MakeBrush() const {
  const QColor color = ToQColor(state_.brush.Color);
  switch (state_.brush.Style) {
    case TDeviceBrushStyle::Null:
      return QBrush(Qt::NoBrush);
    case TDeviceBrushStyle::Solid:
      return QBrush(color);
    case TDeviceBrushStyle::Hatched:
    case TDeviceBrushStyle::Pattern: {
      QBrush brush;
      if (state_.brush.Style == TDeviceBrushStyle::Hatched) {
        brush = QBrush(color, HatchPattern(state_.brush.Hatch));
      } else if (technology_ != TDeviceTechnology::Raster) {
        // On paper a pattern of device pixels is a tint of half the colour.
        return QBrush(QColor((color.red() + 255) / 2, (color.green() + 255) / 2, (color.blue() + 255) / 2));
      } else {
        QImage bits(8, 8, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 8; ++x) {
            const bool set = (state_.brush.Pattern[y] >> (7 - x)) & 1;
            bits.setPixel(x, y, set ? color.rgba() : qRgba(0, 0, 0, 0));
          }
        }
        brush = QBrush(bits);
      }
      return brush;
    }
  }
  return QBrush(color);
}

void TPainterDevice::ApplyClip() {
  if (!Ready()) return;
  painter_.resetTransform();
  if (!state_.clip_rect && !state_.clip_path) {
    painter_.setClipping(false);
    return;
  }
  if (state_.clip_rect) {
    painter_.setClipRect(*state_.clip_rect, Qt::ReplaceClip);
    if (state_.clip_path) painter_.setClipPath(*state_.clip_path, Qt::IntersectClip);
  } else {
    painter_.setClipPath(*state_.clip_path, Qt::ReplaceClip);
  }
}

void TPainterDevice::ApplyComposition(TCombine combine) {
  painter_.setCompositionMode(combine == TCombine::Xor ? QPainter::RasterOp_SourceXorDestination
                                                       : QPainter::CompositionMode_SourceOver);
}

void TPainterDevice::ApplyRenderHints(bool smooth) { painter_.setRenderHint(QPainter::Antialiasing, smooth); }

void TPainterDevice::PrepareStroke(Qt::PenJoinStyle wide_join) {
  ApplyComposition(Combine());
  ApplyRenderHints(Smooth());
  painter_.setPen(MakePen(wide_join));
  painter_.setBrush(Qt::NoBrush);
}

void TPainterDevice::PrepareFill(TCombine combine) {
  ApplyComposition(combine);
  ApplyRenderHints(Smooth() && combine == TCombine::Copy);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(MakeBrush());
}

void TPainterDevice::PrepareText() {
  ApplyComposition(TCombine::Copy);
  ApplyRenderHints(true);
  painter_.setPen(ToQColor(state_.text_color));
  painter_.setBrush(Qt::NoBrush);
}

void TPainterDevice::StrokePath(const QPainterPath& path, Qt::PenJoinStyle wide_join) {
  PrepareStroke(wide_join);
  painter_.drawPath(path);
}

void TPainterDevice::FillPath(const QPainterPath& path, std::optional<TCombine> combine) {
  if (state_.brush.Style == TDeviceBrushStyle::Hatched && technology_ != TDeviceTechnology::Raster) {
    HatchPath(path);
    return;
  }
  PrepareFill(combine.value_or(Combine()));
  painter_.drawPath(path);
}

void TPainterDevice::HatchPath(const QPainterPath& path) {
  // Printers and files get the hatch as lines, spaced as on a screen, rather than as a pattern of pixels.
  const double scale = std::max(1.0, static_cast<double>(pixels_per_inch_) / kScreenPixelsPerInch);
  const double spacing = kHatchSpacing * scale;
  const QRectF bounds = path.boundingRect();
  const THatchStyle hatch = state_.brush.Hatch;
  QPainterPath lines;
  auto add_family = [&](double dx, double dy) {
    // Lines of direction (dx, dy) through the bounds, one every spacing along the normal.
    const double extent = bounds.width() + bounds.height();
    const QPointF normal(-dy, dx);
    const QPointF centre = bounds.center();
    for (double offset = -extent; offset <= extent; offset += spacing) {
      const QPointF through = centre + normal * offset;
      lines.moveTo(through - QPointF(dx, dy) * extent);
      lines.lineTo(through + QPointF(dx, dy) * extent);
    }
  };
  const double diagonal = std::sqrt(0.5);
  if (hatch == THatchStyle::Horizontal || hatch == THatchStyle::Cross) add_family(1, 0);
  if (hatch == THatchStyle::Vertical || hatch == THatchStyle::Cross) add_family(0, 1);
  if (hatch == THatchStyle::BDiagonal || hatch == THatchStyle::DiagCross) add_family(diagonal, -diagonal);
  if (hatch == THatchStyle::FDiagonal || hatch == THatchStyle::DiagCross) add_family(diagonal, diagonal);
  painter_.save();
  painter_.setClipPath(path, Qt::IntersectClip);
  ApplyComposition(TCombine::Copy);
  ApplyRenderHints(true);
  painter_.setPen(QPen(ToQColor(state_.brush.Color), scale, Qt::SolidLine, Qt::FlatCap));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawPath(lines);
  painter_.restore();
}

void TPainterDevice::LineTo(TPoint point) {
  const std::array<TPoint, 2> line = {state_.position, point};
  Polyline(line);
  state_.position = point;
}

void TPainterDevice::Polyline(std::span<const TPoint> points) {
  if (points.size() < 2 || !PenDraws() || !Ready()) return;
  const QPointF offset = StrokeOffset();
  PrepareStroke();
  if (points.size() == 2) {
    painter_.drawLine(Device(points[0]) + offset, Device(points[1]) + offset);
    return;
  }
  QPolygonF line;
  line.reserve(static_cast<qsizetype>(points.size()));
  for (const TPoint& point : points) line.append(Device(point) + offset);
  painter_.drawPolyline(line);
}

void TPainterDevice::PolylineFine(std::span<const TRPoint> points) {
  if (points.size() < 2 || !PenDraws() || !Ready()) return;
  const QPointF offset = StrokeOffset();
  PrepareStroke();
  QPolygonF line;
  line.reserve(static_cast<qsizetype>(points.size()));
  for (const TRPoint& point : points) line.append(DeviceFine(point) + offset);
  painter_.drawPolyline(line);
}

void TPainterDevice::Polygon(std::span<const TPoint> points) {
  if (points.size() < 2 || !Ready()) return;
  QPolygonF shape;
  shape.reserve(static_cast<qsizetype>(points.size()));
  for (const TPoint& point : points) shape.append(Device(point));
  if (BrushFills()) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(shape);
    path.closeSubpath();
    FillPath(path);
  }
  if (PenDraws()) {
    PrepareStroke();
    painter_.drawPolygon(shape.translated(StrokeOffset()));
  }
}

void TPainterDevice::DrawClosedShape(const QRectF& outer, const std::function<QPainterPath(const QRectF&)>& shape,
                                     bool ring_frame) {
  if (outer.width() <= 0 || outer.height() <= 0 || !Ready()) return;
  if (BrushFills()) FillPath(shape(outer));
  if (!PenDraws()) return;
  const double width = StrokeWidth();
  const double stroke = std::max(width, 1.0);
  const bool inside = state_.pen.Style == TDevicePenStyle::InsideFrame || width == 0;
  if (ring_frame) {
    const double out = inside ? 0 : 0.5 - stroke / 2;
    const QRectF ring_outer = outer.adjusted(out, out, -out, -out);
    const QRectF ring_inner = ring_outer.adjusted(stroke, stroke, -stroke, -stroke);
    QPainterPath ring = shape(ring_outer);
    if (ring_inner.width() > 0 && ring_inner.height() > 0) ring.addPath(shape(ring_inner));
    ring.setFillRule(Qt::OddEvenFill);
    PrepareFill(Combine());
    painter_.setBrush(ToQColor(state_.pen.Color));
    painter_.drawPath(ring);
    return;
  }
  if (width == 0 && !Smooth()) {
    // A thin aliased pen lies on the outermost pixels: Qt puts the pixel of a point below and right of it.
    StrokePath(shape(outer.adjusted(0, 0, -1, -1)), Qt::MiterJoin);
    return;
  }
  const double inset = inside ? stroke / 2 : 0.5;
  const QRectF inner = outer.adjusted(inset, inset, -inset, -inset);
  if (inner.width() < 0 || inner.height() < 0) {
    // Narrower than the pen: the pen covers all of it.
    PrepareFill(Combine());
    painter_.setBrush(ToQColor(state_.pen.Color));
    painter_.drawPath(shape(outer));
    return;
  }
  StrokePath(shape(inner), Qt::MiterJoin);
}

void TPainterDevice::Rectangle(const TRect& rect) {
  DrawClosedShape(
      DeviceRect(rect),
      [](const QRectF& r) {
        QPainterPath path;
        path.addRect(r);
        return path;
      },
      true);
}

void TPainterDevice::RoundRect(const TRect& rect, int corner_width, int corner_height) {
  const QRectF outer = DeviceRect(rect);
  const double radius_x = std::abs(corner_width * ScaleX()) / 2;
  const double radius_y = std::abs(corner_height * ScaleY()) / 2;
  DrawClosedShape(outer, [&](const QRectF& r) {
    const double shrink_x = (outer.width() - r.width()) / 2;
    const double shrink_y = (outer.height() - r.height()) / 2;
    QPainterPath path;
    path.addRoundedRect(r, std::max(0.0, radius_x - shrink_x), std::max(0.0, radius_y - shrink_y));
    return path;
  });
}

void TPainterDevice::Ellipse(const TRect& rect) {
  DrawClosedShape(DeviceRect(rect), [](const QRectF& r) {
    QPainterPath path;
    path.addEllipse(r);
    return path;
  });
}

void TPainterDevice::Arc(const TRect& rect, TPoint start, TPoint end) {
  const QRectF outer = DeviceRect(rect);
  if (outer.width() <= 0 || outer.height() <= 0 || !PenDraws() || !Ready()) return;
  const double width = StrokeWidth();
  QRectF inner = outer.adjusted(0, 0, -1, -1);
  if (width > 0 || Smooth()) {
    const double inset = state_.pen.Style == TDevicePenStyle::InsideFrame ? std::max(width, 1.0) / 2 : 0.5;
    inner = outer.adjusted(inset, inset, -inset, -inset);
  }
  const double from = EllipseAngle(outer, Device(start));
  double sweep = EllipseAngle(outer, Device(end)) - from;
  while (sweep <= 0) sweep += 360;
  QPainterPath path;
  path.arcMoveTo(inner, from);
  path.arcTo(inner, from, sweep);
  StrokePath(path);
}

void TPainterDevice::FillRect(const TRect& rect, TBlitMode mode) {
  if (!BrushFills() || !Ready()) return;
  const QRectF area = DeviceRect(rect);
  if (area.width() <= 0 || area.height() <= 0) return;
  const TCombine combine = mode == TBlitMode::Invert && CanXor() ? TCombine::Xor : TCombine::Copy;
  QPainterPath path;
  path.addRect(area);
  FillPath(path, combine);
}

void TPainterDevice::SetPixel(TPoint point, TColor color) {
  if (!Ready()) return;
  const TMapping& m = state_.mapping;
  const double x = (static_cast<double>(point.X) - m.WindowOrg.X) * ScaleX() + m.ViewportOrg.X;
  const double y = (static_cast<double>(point.Y) - m.WindowOrg.Y) * ScaleY() + m.ViewportOrg.Y;
  ApplyComposition(TCombine::Copy);
  ApplyRenderHints(false);
  painter_.fillRect(QRectF(std::floor(x), std::floor(y), 1, 1), ToQColor(color));
}

void TPainterDevice::DrawText(TPoint origin, std::string_view text, std::span<const int> advances) {
  const auto* font = dynamic_cast<const TQtDeviceFont*>(state_.font.get());
  if (!font || text.empty() || !font->Raw().isValid() || !Ready()) return;

  QList<quint32> glyphs;
  QList<QPointF> positions;
  glyphs.reserve(static_cast<qsizetype>(text.size()));
  positions.reserve(static_cast<qsizetype>(text.size()));
  const double stretch = font->Stretch();
  const double baseline = font->Metrics().Ascent;
  double x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (const std::uint32_t glyph = font->GlyphIndex(code); glyph != 0) {
      glyphs.push_back(glyph);
      positions.push_back(QPointF(x / stretch, baseline));
    }
    x += i < advances.size() ? advances[i] : font->CharWidths()[code];
  }
  if (glyphs.empty() && !font->Request().Underline && !font->Request().StrikeOut) return;

  QGlyphRun run;
  run.setRawFont(font->Raw());
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);

  const TMapping& m = state_.mapping;
  PrepareText();
  QTransform transform(ScaleX(), 0, 0, ScaleY(), m.ViewportOrg.X - m.WindowOrg.X * ScaleX(),
                       m.ViewportOrg.Y - m.WindowOrg.Y * ScaleY());
  transform.translate(origin.X, origin.Y);
  if (const int escapement = font->Request().Escapement; escapement != 0) {
    transform.rotate(-escapement / kTenthsPerDegree);
  }
  if (stretch != 1.0) transform.scale(stretch, 1.0);
  painter_.setTransform(transform);
  if (!glyphs.empty()) painter_.drawGlyphRun(QPointF(0, 0), run);
  DrawDecorations(*font, x / stretch);
  painter_.resetTransform();
}

void TPainterDevice::DrawDecorations(const TQtDeviceFont& font, double width) {
  const QRawFont& raw = font.Raw();
  const double thickness = std::max(raw.lineThickness(), 0.5);
  const double baseline = font.Metrics().Ascent;
  const QColor color = ToQColor(state_.text_color);
  if (font.Request().Underline) {
    painter_.fillRect(QRectF(0, baseline + raw.underlinePosition() - thickness / 2, width, thickness), color);
  }
  if (font.Request().StrikeOut) {
    painter_.fillRect(QRectF(0, baseline - raw.xHeight() / 2 - thickness / 2, width, thickness), color);
  }
}

void TPainterDevice::Blit(const TRect& device_rect, const TRasterImage& source, TPoint source_origin, TBlitMode mode) {
  if (source.IsEmpty() || !Ready()) return;
  const int width = device_rect.Right - device_rect.Left;
  const int height = device_rect.Bottom - device_rect.Top;
  if (width <= 0 || height <= 0) return;
  ApplyComposition(mode == TBlitMode::Invert && CanXor() ? TCombine::Xor : TCombine::Copy);
  ApplyRenderHints(false);
  painter_.drawImage(QRect(device_rect.Left, device_rect.Top, width, height), source.Impl().image,
                     QRect(source_origin.X, source_origin.Y, width, height));
}

void TPainterDevice::DrawPackedImage(const TRect& rect, const TPackedImage& image) {
  if (!Ready()) return;
  const std::optional<QImage> picture = ToQImage(image);
  // Unsmoothed, the picture lands on whole pixels, so one made at the target's pixel size is copied one to
  // one and a line of one pixel stays whole.
  const TPoint a = ToDevice(TPoint{rect.Left, rect.Top});
  const TPoint b = ToDevice(TPoint{rect.Right, rect.Bottom});
  const QRectF target = BetweenCorners(QPointF(a.X, a.Y), QPointF(b.X, b.Y));
  if (!picture || target.width() <= 0 || target.height() <= 0) return;
  ApplyComposition(TCombine::Copy);
  ApplyRenderHints(false);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Shrunk, the picture's rows and columns are averaged rather than dropped, so that a thin line comes out
  // fainter but whole; enlarged, each pixel stays a sharp block.
  // The sizes are compared as they are: a target far larger than the picture may span more pixels than an int.
  if (target.width() < picture->width() || target.height() < picture->height()) {
    const auto width = static_cast<int>(std::min<double>(target.width(), picture->width()));
    const auto height = static_cast<int>(std::min<double>(target.height(), picture->height()));
    painter_.drawImage(target, picture->scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return;
  }
  painter_.drawImage(target, *picture);
}

TRect TPainterDevice::ClipBox() const {
  QRectF box = QRectF(0, 0, device_ ? device_->width() : 0, device_ ? device_->height() : 0);
  if (state_.clip_rect) box = box.intersected(QRectF(*state_.clip_rect));
  if (state_.clip_path) box = box.intersected(state_.clip_path->boundingRect());
  if (box.isEmpty()) return {};
  const QRect pixels = box.toAlignedRect();
  TPoint corners[2] = {{pixels.left(), pixels.top()}, {pixels.left() + pixels.width(), pixels.top() + pixels.height()}};
  ToLogical(corners);
  return {std::min(corners[0].X, corners[1].X), std::min(corners[0].Y, corners[1].Y),
          std::max(corners[0].X, corners[1].X), std::max(corners[0].Y, corners[1].Y)};
}

void TPainterDevice::SetDeviceClip(const std::optional<TRect>& device_rect) {
  state_.clip_path.reset();
  if (device_rect) {
    state_.clip_rect =
        QRect(QPoint(device_rect->Left, device_rect->Top), QPoint(device_rect->Right - 1, device_rect->Bottom - 1));
  } else {
    state_.clip_rect.reset();
  }
  ApplyClip();
}

void TPainterDevice::IntersectClip(const TRect& rect) {
  TPoint corners[2] = {{rect.Left, rect.Top}, {rect.Right, rect.Bottom}};
  ToDevice(corners);
  const QRect area(QPoint(std::min(corners[0].X, corners[1].X), std::min(corners[0].Y, corners[1].Y)),
                   QPoint(std::max(corners[0].X, corners[1].X) - 1, std::max(corners[0].Y, corners[1].Y) - 1));
  const QRect bounds =
      state_.clip_rect.value_or(QRect(0, 0, device_ ? device_->width() : 0, device_ ? device_->height() : 0));
  state_.clip_rect = bounds.intersected(area);
  ApplyClip();
}

void TPainterDevice::IntersectClipPolygon(std::span<const TPoint> points) {
  QPolygonF shape;
  for (const TPoint& point : points) shape.append(Device(point));
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addPolygon(shape);
  path.closeSubpath();
  state_.clip_path = state_.clip_path ? state_.clip_path->intersected(path) : path;
  ApplyClip();
}

}  // namespace ventrolo
