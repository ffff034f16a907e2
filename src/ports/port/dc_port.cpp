#include "ports/port/dc_port.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/exceptions.h"
#include "ports/port/port_geometry.h"
#include "ports/port/shaded_fills.h"
#include "ports/port/view_prefs.h"
#include "ports/text/form_text.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kScreenFallbackResolution = 96;

TMixMode MixModeOf(std::int32_t rop) { return rop == kRopXor ? TMixMode::Xor : TMixMode::Copy; }

}  // namespace

TRect DeviceRectOf(const TDeviceContext& dc, const TRect& rect) {
  return RectFromPoints(dc.ToDevice(TPoint{rect.Left, rect.Top}), dc.ToDevice(TPoint{rect.Right, rect.Bottom}));
}

TRect LogicalRectOf(const TDeviceContext& dc, const TRect& rect) {
  return RectFromPoints(dc.ToLogical(TPoint{rect.Left, rect.Top}), dc.ToLogical(TPoint{rect.Right, rect.Bottom}));
}

TDCFontStyle::TDCFontStyle(TPortFont& font)
    : Name(font.Info().Name),
      Style(font.Info().Style),
      PixelHeight(font.PixelHeight()),
      Width(font.Width()),
      Escapement(font.Escapement()),
      TrueTypeOnly(font.TrueTypeOnly()) {}

bool TDCFontStyle::SameAs(const TDCFontStyle& other) const {
  return (Style & ~kFontScriptMixed) == (other.Style & ~kFontScriptMixed) && Name == other.Name &&
         PixelHeight == other.PixelHeight && Width == other.Width && Escapement == other.Escapement &&
         TrueTypeOnly == other.TrueTypeOnly;
}

TDCPort::TDCPort() : line_proc_(NullLineProc), fill_proc_(NullFillProc) {
  AddFlags(kPortDevice);
  try {
    form_text_ = std::make_unique<TFormText>();
  } catch (const EFail&) {
    // The port draws without formatted text.
  }
  QueryResolution();
}

TDCPort::~TDCPort() { FreeFontCache(); }

void TDCPort::QueryResolution() {
  if (device_.DC && device_.DC->Technology() != TDeviceTechnology::Metafile) {
    device_.ResolutionValue = device_.DC->PixelsPerInch();
  } else {
    device_.ResolutionValue = ScreenPixelsPerInch() > 0 ? ScreenPixelsPerInch() : kScreenFallbackResolution;
  }
}

void TDCPort::BeginDraw(TDeviceContext* dc) {
  device_.DC = dc;
  if (!dc) return;
  dc->SaveState();
  dc->SetPen(Pen().DevicePen());
  dc->SetBrush(Brush().DeviceBrush());
  cur_font_.reset();
  dc->SetFont(nullptr);
  device_.TextColor = Font().Info().Color;
  dc->SetTextColor(device_.TextColor);
  device_.RopMode = kRopCopy;
  dc->SetMixMode(TMixMode::Copy);
  dc->SetAntialiasing(ViewPref().Antialiasing != 0);
  device_.ClipRect = dc->Technology() == TDeviceTechnology::Metafile ? TRect{} : dc->ClipBox();
  FreeFontCache();
  QueryResolution();
  CachedFont();
  MoveTextCursor(0, 0);
  recording_ = false;
  recorded_rect_ = {};
}

void TDCPort::EndDraw() {
  if (!device_.DC) return;
  if (collecting_) EndFormText();
  FreeFontCache();
  cur_font_style_ = nullptr;
  device_.DC->RestoreState();
  device_.DC = nullptr;
  MoveTextCursor(0, 0);
}

void TDCPort::SetClipRect(const TRect* rect) {
  TDeviceContext* dc = device_.DC;
  if (!dc) return;
  if (!rect) {
    dc->SetDeviceClip(std::nullopt);
  } else {
    const TRect device = DeviceRectOf(*dc, {rect->Left, rect->Top, rect->Right + 1, rect->Bottom + 1});
    dc->SetDeviceClip(TRect{device.Left, device.Top, device.Right + 1, device.Bottom + 1});
  }
  device_.ClipRect = dc->ClipBox();
}

void TDCPort::RereadClipRect() {
  if (device_.DC && device_.DC->Technology() != TDeviceTechnology::Metafile) device_.ClipRect = device_.DC->ClipBox();
}

void TDCPort::AddRecordedBounds(const TRect& rect) {
  if (!device_.DC) return;
  TRect device = DeviceRectOf(*device_.DC, rect);
  device.Right += 1;
  device.Bottom += 1;
  recorded_rect_ = UnionRect(recorded_rect_, device);
}

void TDCPort::GetRecordedRect(TRect& rect) const {
  rect = {};
  if (!recording_ || !device_.DC) return;
  rect = LogicalRectOf(*device_.DC, recorded_rect_);
}

std::int32_t TDCPort::SetRop(std::int32_t mode) {
  if (!device_.DC) return 0;
  if (mode == device_.RopMode) return device_.RopMode;
  const std::int32_t previous = device_.RopMode;
  device_.RopMode = mode;
  device_.DC->SetMixMode(MixModeOf(mode));
  return previous;
}

void TDCPort::ApplyTextColor() {
  if (!device_.DC) return;
  if (Font().Info().Color != device_.TextColor) device_.DC->SetTextColor(Font().Info().Color);
  device_.TextColor = Font().Info().Color;
}

TLineProc TDCPort::PlainLineProc() const { return PlainPolylineProc; }

void TDCPort::UpdateFastPath() {
  fast_path_ = (fill_proc_ == NullFillProc || fill_proc_ == PolygonFillProc) &&
               (line_proc_ == NullLineProc || line_proc_ == PlainLineProc());
}

void TDCPort::RealizePen() {
  if (!Pen().Changed()) return;
  Pen().SetChanged(false);
  const TGrPenInfo& pen = Pen().Info();
  if (pen.Width == 0) {
    line_proc_ = PlainLineProc();
  } else {
    switch (pen.Style) {
      case kPenNone:
        line_proc_ = NullLineProc;
        break;
      case kPenSolid:
        line_proc_ = PlainLineProc();
        break;
      case kPenDash:
        line_proc_ = DashLineProc;
        break;
      case kPenDot:
        line_proc_ = DotLineProc;
        break;
      case kPenDashDot:
        line_proc_ = DashDotLineProc;
        break;
      case kPenDashDotDot:
        line_proc_ = DashDotDotLineProc;
        break;
      default:
        break;
    }
  }
  UpdateFastPath();
  if (device_.DC) device_.DC->SetPen(Pen().DevicePen());
}

void TDCPort::RealizeBrush() {
  if (!Brush().Changed()) return;
  Brush().SetChanged(false);
  const TGrBrushInfo& brush = Brush().Info();
  switch (brush.Kind) {
    case kBrushNone:
      fill_proc_ = NullFillProc;
      break;
    case kBrushSolid:
    case kBrushHatched:
      fill_proc_ = PolygonFillProc;
      break;
    case kBrushShaded:
      fill_proc_ = brush.Shade < kShadeCount ? DeviceShadedFill(brush.Shade) : PolygonFillProc;
      break;
    default:
      break;
  }
  UpdateFastPath();
  if (device_.DC) device_.DC->SetBrush(Brush().DeviceBrush());
}

void TDCPort::RealizePenIfChanged() {
  if (Pen().Changed()) RealizePen();
}

void TDCPort::RealizeBrushIfChanged() {
  if (Brush().Changed()) RealizeBrush();
}

std::optional<TRect> TDCPort::VisibleBounds(const TRect& bounds) {
  const TRect grown = InflatedRect(bounds, Pen().Info().Width / 2 + 1);
  const std::optional<TRect> visible = IntersectRects(grown, device_.ClipRect);
  if (!visible || !device_.DC) return std::nullopt;
  if (recording_) AddRecordedBounds(*visible);
  return visible;
}

TRect TDCPort::WidenedForDevice(const TRect& ordered) const {
  std::array<TPoint, 2> corners = {TPoint{ordered.Left, ordered.Top}, TPoint{ordered.Right, ordered.Bottom}};
  device_.DC->ToDevice(corners);
  corners[1].X += 1;
  corners[1].Y += 1;
  device_.DC->ToLogical(corners);
  return {corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
}

void TDCPort::DrawByProcedures(std::span<const TPoint> points) {
  fill_proc_(device_, Brush().Info(), points);
  line_proc_(device_, Pen().Info(), points);
}

void TDCPort::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  RealizePenIfChanged();
  if (!VisibleBounds(OrderedRectCopy({x1, y1, x2, y2}))) return;
  const std::array<TPoint, 2> points = {TPoint{x1, y1}, TPoint{x2, y2}};
  line_proc_(device_, Pen().Info(), points);
}

void TDCPort::Polyline(std::span<const TPoint> points) {
  RealizePenIfChanged();
  TRect bounds;
  PointsBounds(points, bounds);
  if (points.empty() || !VisibleBounds(bounds)) return;
  line_proc_(device_, Pen().Info(), points);
}

void TDCPort::PolylineFine(std::span<const TRPoint> points) {
  std::vector<TPoint> rounded = RoundedPoints(points);
  const std::uint8_t style = Pen().Info().Style;
  if (device_.DC == nullptr || style != kPenSolid) {
    Polyline(rounded);
    return;
  }
  RealizePenIfChanged();
  TRect bounds;
  PointsBounds(rounded, bounds);
  if (rounded.empty() || !VisibleBounds(bounds)) return;
  device_.DC->PolylineFine(points);
}

void TDCPort::Polygon(std::span<const TPoint> points) {
  RealizePenIfChanged();
  RealizeBrushIfChanged();
  TRect bounds;
  PointsBounds(points, bounds);
  if (points.empty() || !VisibleBounds(bounds)) return;
  fill_proc_(device_, Brush().Info(), points);
  if (Pen().Info().Style == kPenNone) return;
  // The outline is closed whether or not the caller repeats the first point, so that an unfilled
  // polygon shows all its sides.
  if (points.size() > 2 && points.front() != points.back()) {
    std::vector<TPoint> ring(points.begin(), points.end());
    ring.push_back(points.front());
    line_proc_(device_, Pen().Info(), ring);
  } else {
    line_proc_(device_, Pen().Info(), points);
  }
}

void TDCPort::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  RealizePenIfChanged();
  RealizeBrushIfChanged();
  const TRect ordered = OrderedRectCopy({left, top, right, bottom});
  if (!VisibleBounds(ordered)) return;
  if (fast_path_) {
    device_.DC->Rectangle(WidenedForDevice(ordered));
    return;
  }
  DrawByProcedures(RectToPolygon({left, top, right, bottom}));
}

void TDCPort::FillRect(const TRect& rect) {
  RealizeBrushIfChanged();
  const TRect ordered = OrderedRectCopy(rect);
  const std::optional<TRect> visible = IntersectRects(ordered, device_.ClipRect);
  if (!visible || !device_.DC) return;
  if (recording_) AddRecordedBounds(*visible);
  if (fast_path_) {
    device_.DC->FillRect(*visible);
    return;
  }
  fill_proc_(device_, Brush().Info(), RectToPolygon(rect));
}

void TDCPort::RoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t rx,
                        std::int32_t ry) {
  RealizePenIfChanged();
  RealizeBrushIfChanged();
  const TRect ordered = OrderedRectCopy({left, top, right, bottom});
  if (!VisibleBounds(ordered)) return;
  if (fast_path_) {
    device_.DC->RoundRect(WidenedForDevice(ordered), 2 * rx, 2 * ry);
    return;
  }
  DrawByProcedures(RoundRectToPolyPoints(left, top, right, bottom, rx, ry));
}

void TDCPort::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  RealizePenIfChanged();
  RealizeBrushIfChanged();
  const TRect ordered = OrderedRectCopy({left, top, right, bottom});
  if (!VisibleBounds(ordered)) return;
  if (fast_path_ || device_.RopMode == kRopXor) {
    device_.DC->Ellipse(WidenedForDevice(ordered));
    return;
  }
  DrawByProcedures(EllipseToPolyPoints(left, top, right, bottom));
}

void TDCPort::Arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x3,
                  std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  RealizePenIfChanged();
  RealizeBrushIfChanged();
  const TRect ordered = OrderedRectCopy({left, top, right, bottom});
  if (!VisibleBounds(ordered)) return;
  if (fast_path_ || device_.RopMode == kRopXor) {
    device_.DC->Arc(WidenedForDevice(ordered), {x3, y3}, {x4, y4});
    return;
  }
  // A wide patterned pen, or a port whose lines are its own, draws the arc as a polyline that follows it.
  line_proc_(device_, Pen().Info(), ArcToPolyPoints(ordered, {x3, y3}, {x4, y4}));
}

void TDCPort::PatternFill(const TRect& rect) {
  RealizeBrushIfChanged();
  const TRect ordered = OrderedRectCopy(rect);
  const std::optional<TRect> visible =
      IntersectRects({ordered.Left, ordered.Top, ordered.Right + 1, ordered.Bottom + 1}, device_.ClipRect);
  if (!visible || !device_.DC) return;
  if (recording_) AddRecordedBounds(*visible);
  device_.DC->FillRect(*visible, device_.RopMode == kRopXor ? TBlitMode::Invert : TBlitMode::Copy);
}

void TDCPort::SetPixel(std::int32_t x, std::int32_t y) {
  if (!device_.DC) return;
  if (recording_) AddRecordedBounds({x, y, x + 1, y + 1});
  device_.DC->SetPixel({x, y}, Pen().Info().Color);
}

void TDCPort::RealizePalette() {
  if (!device_.DC) return;
  const std::int32_t bits = device_.DC->BitsPerPixel();
  // Every device here shows true colour, so no palette is ever made.
  if (bits != screen_bits_) screen_bits_ = bits;
}

void TDCPort::StretchDib(const TRect& rect, const TPackedImage& image) {
  if (!device_.DC || image.Pixels.empty()) return;
  const std::optional<TRect> visible = IntersectRects(OrderedRectCopy(rect), device_.ClipRect);
  if (!visible) return;
  if (recording_) AddRecordedBounds(*visible);
  device_.DC->DrawPackedImage({rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1}, image);
}

void TDCPort::LogicalToDevice(std::span<TPoint> points) {
  if (device_.DC) device_.DC->ToDevice(points);
}

void TDCPort::DeviceToLogical(std::span<TPoint> points) {
  if (device_.DC) device_.DC->ToLogical(points);
}

void TDCPort::DrawBitmap(const TRect& rect, const TRasterImage& bitmap, std::uint8_t align) {
  if (!device_.DC || bitmap.IsEmpty()) return;
  const TPoint at = AlignedOrigin(rect, bitmap.Width(), bitmap.Height(), align);
  const TRect drawn{at.X, at.Y, at.X + bitmap.Width(), at.Y + bitmap.Height()};
  const std::optional<TRect> visible = IntersectRects(drawn, device_.ClipRect);
  if (!visible) return;
  if (recording_) AddRecordedBounds(*visible);
  device_.DC->Blit(*visible, bitmap, {visible->Left - drawn.Left, visible->Top - drawn.Top});
}

TPrnPort::TPrnPort(std::int32_t resolution) {
  AddFlags(kPortPrinter);
  SetResolution(resolution);
  SetLineProc(NullLineProc);
}

TLineProc TPrnPort::PlainLineProc() const { return PrinterPolylineProc; }

}  // namespace ventrolo
