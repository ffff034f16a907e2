#include "document/shapes/basic_shapes.h"

#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/polygons.h"
#include "base/stream.h"
#include "document/objects/kinds.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

constexpr float kAxisTolerance = 0.0001f;
constexpr float kDefaultRoundness = 0.2f;
constexpr std::int32_t kRoundRectVertices = 8;

/// Horizontal or vertical within the tolerance; a zero handle counts as either.
bool IsAxisParallel(TRPoint handle) {
  const TRPoint unit = RPointDirection({}, handle);
  return std::fabs(unit.X) < kAxisTolerance || std::fabs(unit.Y) < kAxisTolerance;
}

bool HandlesAxisParallel(const TVertex* a, const TVertex* b, bool inHandles) {
  if (!a || !b) return false;
  return IsAxisParallel(inHandles ? a->InHandle : a->OutHandle) &&
         IsAxisParallel(inHandles ? b->InHandle : b->OutHandle);
}

}  // namespace

// ---- Line ----------------------------------------------------------------------------------------------------

TDrawLine::TDrawLine(TPicture* owner, float x1, float y1, float x2, float y2, const TPenStyle* pen,
                     const TArrowStyle* arrow)
    : TDrawShape(kGraphLine, owner, pen, arrow, nullptr) {
  outline_.SetLine(x1, y1, x2, y2);
  RecomputeOutline();
}

TDrawLine::TDrawLine(const TDrawLine& source, TPicture* owner) : TDrawShape(source, owner) { RecomputeOutline(); }
TDrawLine::TDrawLine(TBaseStream& stream, TPicture* owner) : TDrawShape(stream, owner) { RecomputeOutline(); }

std::unique_ptr<TGraphObject> TDrawLine::Clone(TPicture& owner) const {
  return std::make_unique<TDrawLine>(*this, &owner);
}

TRect TDrawLine::GetLineRect() const {
  const TVertex* a = outline_.First();
  const TVertex* b = outline_.VertexAt(1);
  if (!a || !b) return {};
  return {RoundSingleClamped(a->X), RoundSingleClamped(a->Y), RoundSingleClamped(b->X), RoundSingleClamped(b->Y)};
}

// ---- Rectangle -----------------------------------------------------------------------------------------------

TDrawRect::TDrawRect(TPicture* owner, float left, float top, float right, float bottom, const TPenStyle* pen,
                     const TBrushStyle* brush)
    : TDrawShape(kGraphRect, owner, pen, nullptr, brush) {
  outline_.SetRect(left, top, right, bottom);
  RecomputeOutline();
}

TDrawRect::TDrawRect(const TDrawRect& source, TPicture* owner) : TDrawShape(source, owner) { RecomputeOutline(); }
TDrawRect::TDrawRect(TBaseStream& stream, TPicture* owner) : TDrawShape(stream, owner) { RecomputeOutline(); }

std::unique_ptr<TGraphObject> TDrawRect::Clone(TPicture& owner) const {
  return std::make_unique<TDrawRect>(*this, &owner);
}

// ---- Rounded rectangle ---------------------------------------------------------------------------------------

TDrawRoundRect::TDrawRoundRect(TPicture* owner, float left, float top, float right, float bottom, float roundness,
                               const TPenStyle* pen, const TBrushStyle* brush, std::optional<TPoint> radii)
    : TDrawShape(kGraphRoundRect, owner, pen, nullptr, brush), Roundness(roundness) {
  const float width = std::fabs(right - left);
  const float height = std::fabs(bottom - top);
  if (radii) {
    const float byX = width == 0.0f ? 0.0f : static_cast<float>(radii->X) / width;
    const float byY = height == 0.0f ? 0.0f : static_cast<float>(radii->Y) / height;
    Roundness = std::max(byX, byY);
    if (Roundness == 0.0f) Roundness = kDefaultRoundness;
  }
  outline_.SetRoundRect(left, top, right, bottom, Roundness * std::min(width, height));
  RecomputeOutline();
}

// A copied or loaded outline is already built in its own frame; rebuilding it again would only move its
// coordinates by rounding, so that a document would not store back to the same bytes.
TDrawRoundRect::TDrawRoundRect(const TDrawRoundRect& source, TPicture* owner)
    : TDrawShape(source, owner), Roundness(source.Roundness) {
  RefreshCaches();
}

TDrawRoundRect::TDrawRoundRect(TBaseStream& stream, TPicture* owner) : TDrawShape(stream, owner) {
  Roundness = stream.ReadSingle();
  if (!stream.IsOK() || !std::isfinite(Roundness) || outline_.Count() < kRoundRectVertices) RaiseFail(*this);
  RefreshCaches();
}

void TDrawRoundRect::RefreshCaches() {
  axisAligned_ = HandlesAxisParallel(outline_.VertexAt(0), outline_.VertexAt(2), true);
  TDrawShape::RecomputeOutline();
}

void TDrawRoundRect::Store(TBaseStream& stream) const {
  TDrawShape::Store(stream);
  stream.WriteSingle(Roundness);
}

std::unique_ptr<TGraphObject> TDrawRoundRect::Clone(TPicture& owner) const {
  return std::make_unique<TDrawRoundRect>(*this, &owner);
}

void TDrawRoundRect::RecomputeOutline() {
  std::array<TRPoint, kRoundRectVertices> v;
  for (std::int32_t i = 0; i < kRoundRectVertices; ++i) {
    const TVertex* vertex = outline_.VertexAt(i);
    if (!vertex) return TDrawShape::RecomputeOutline();
    v[static_cast<std::size_t>(i)] = vertex->Point();
  }
  axisAligned_ = HandlesAxisParallel(outline_.VertexAt(0), outline_.VertexAt(2), true);
  float width = 0;
  float height = 0;
  const TRPoint u = RPointDirection(v[7], v[2], &width);
  const TRPoint w = RPointDirection(v[0], v[5], &height);
  const TRPoint top = RMidPoint(v[0], v[1]);
  const TRPoint right = RMidPoint(v[2], v[3]);
  const TRPoint bottom = top + w * height;
  const TRPoint left = right - u * width;
  const float r = Roundness * std::min(width, height);
  const float h = kBezierCircle * r;
  const float a = width / 2.0f - r;
  const float b = height / 2.0f - r;
  const TRPoint uh = u * h;
  const TRPoint vh = w * h;
  outline_.Clear();
  auto point = [&](TRPoint p) { outline_.AddPoint(p.X, p.Y); };
  auto curve = [&](TRPoint p, TRPoint out, TRPoint in) { outline_.AddBezierPoint(p.X, p.Y, out.X, out.Y, in.X, in.Y); };
  point(top - u * a);
  point(top + u * a);
  curve(right - w * b, uh, vh);
  point(right + w * b);
  curve(bottom + u * a, vh, uh * -1.0f);
  point(bottom - u * a);
  curve(left + w * b, uh * -1.0f, vh * -1.0f);
  point(left - w * b);
  outline_.CloseBezier(-vh.X, -vh.Y, uh.X, uh.Y);
  TDrawShape::RecomputeOutline();
}

std::int32_t TDrawRoundRect::CornerSize() const {
  return std::min(RoundSingleClamped(std::fabs(bounds_.Bottom - bounds_.Top) * Roundness),
                  RoundSingleClamped(std::fabs(bounds_.Right - bounds_.Left) * Roundness));
}

void TDrawRoundRect::Paint(TGraphPort& port) {
  if (!axisAligned_) return TDrawShape::Paint(port);
  if (!port.IsRectVisible(GetBoundsRect())) return;
  const std::int32_t c = CornerSize();
  PaintWith(port, [&](TGraphPort& p, TPoint offset) {
    TRect r = boundsRect_;
    OffsetRectTo(r, offset.X, offset.Y);
    p.RoundRect(r.Left, r.Top, r.Right, r.Bottom, c, c);
  });
}

void TDrawRoundRect::DrawShape(TGraphPort& port) {
  if (!axisAligned_) return TDrawShape::DrawShape(port);
  const std::int32_t c = CornerSize();
  port.RoundRect(boundsRect_.Left, boundsRect_.Top, boundsRect_.Right, boundsRect_.Bottom, c, c);
}

// ---- Ellipse -------------------------------------------------------------------------------------------------

TDrawEllipse::TDrawEllipse(TPicture* owner, float left, float top, float right, float bottom, const TPenStyle* pen,
                           const TBrushStyle* brush)
    : TDrawShape(kGraphEllipse, owner, pen, nullptr, brush) {
  outline_.SetEllipse(left, top, right, bottom);
  RecomputeOutline();
}

TDrawEllipse::TDrawEllipse(const TDrawEllipse& source, TPicture* owner) : TDrawShape(source, owner) {
  RecomputeOutline();
}

TDrawEllipse::TDrawEllipse(TBaseStream& stream, TPicture* owner) : TDrawShape(stream, owner) { RecomputeOutline(); }

std::unique_ptr<TGraphObject> TDrawEllipse::Clone(TPicture& owner) const {
  return std::make_unique<TDrawEllipse>(*this, &owner);
}

void TDrawEllipse::RecomputeOutline() {
  axisAligned_ = HandlesAxisParallel(outline_.VertexAt(0), outline_.VertexAt(1), false);
  if (!axisAligned_) return TDrawShape::RecomputeOutline();
  bounds_ = outline_.GetBounds();
  boundsRect_ = RRectToRect(bounds_);
  points_.clear();
}

void TDrawEllipse::Paint(TGraphPort& port) {
  if (!axisAligned_) return TDrawShape::Paint(port);
  if (!port.IsRectVisible(GetBoundsRect())) return;
  PaintWith(port, [&](TGraphPort& p, TPoint offset) {
    TRect r = boundsRect_;
    OffsetRectTo(r, offset.X, offset.Y);
    p.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
  });
}

void TDrawEllipse::DrawShape(TGraphPort& port) {
  if (!axisAligned_) return TDrawShape::DrawShape(port);
  port.Ellipse(boundsRect_.Left, boundsRect_.Top, boundsRect_.Right, boundsRect_.Bottom);
}

bool TDrawEllipse::HitTest(TPoint point, std::int32_t tolerance) const {
  if (!axisAligned_) return TDrawShape::HitTest(point, tolerance);
  TRect r = GetBoundsRect();
  InflateRectSigned(r, tolerance, tolerance);
  if (!r.Contains(point)) return false;
  const std::int32_t reach = PenReach(tolerance, Pen());
  if (PtNearEllipse(boundsRect_, point, {reach, reach})) return true;
  return IsVisible(Brush()) && PtInEllipse(point, boundsRect_);
}

// ---- Arc -----------------------------------------------------------------------------------------------------

TDrawArc::TDrawArc(TPicture* owner, float left, float top, float right, float bottom, float startX, float startY,
                   float endX, float endY, const TPenStyle* pen, const TArrowStyle* arrow)
    : TDrawShape(kGraphArc, owner, pen, arrow, nullptr) {
  ellipse_.SetEllipse(left, top, right, bottom);
  outline_.SetLine(startX, startY, endX, endY);
  RebuildArc();
}

TDrawArc::TDrawArc(const TDrawArc& source, TPicture* owner) : TDrawShape(source, owner), ellipse_(source.ellipse_) {
  RecomputeOutline();
}

TDrawArc::TDrawArc(TBaseStream& stream, TPicture* owner) : TDrawShape(stream, owner) {
  ellipse_.LoadFrom(stream);
  RecomputeOutline();
}

void TDrawArc::Store(TBaseStream& stream) const {
  TDrawShape::Store(stream);
  ellipse_.Store(stream);
}

std::unique_ptr<TGraphObject> TDrawArc::Clone(TPicture& owner) const {
  return std::make_unique<TDrawArc>(*this, &owner);
}

void TDrawArc::RebuildArc() {
  const TVertex* first = outline_.First();
  const TVertex* last = outline_.Last();
  if (first && last && first != last) {
    const TRPoint start = first->Point();
    const TRPoint end = last->Point();
    outline_.Assign(ellipse_);
    outline_.CutArc(start.X, start.Y, end.X, end.Y);
  }
  RecomputeOutline();
}

void TDrawArc::Move(float dx, float dy) {
  ellipse_.MoveBy(dx, dy);
  TDrawShape::Move(dx, dy);
}

void TDrawArc::Scale(TRPoint factors, TRPoint offset) {
  ellipse_.ScaleBy(factors, offset);
  TDrawShape::Scale(factors, offset);
}

void TDrawArc::Rotate(TRPoint centre, float sine, float cosine) {
  ellipse_.Rotate(centre.X, centre.Y, sine, cosine);
  TDrawShape::Rotate(centre, sine, cosine);
}

void TDrawArc::Transform(const TAffineMatrix& matrix) {
  ellipse_.Transform(matrix);
  TDrawShape::Transform(matrix);
}

// ---- Rubber bands --------------------------------------------------------------------------------------------

TTempDrawRect::TTempDrawRect(float left, float top, float right, float bottom)
    : TDrawShape(0, nullptr, nullptr, nullptr, nullptr) {
  outline_.SetRect(left, top, right, bottom);
  RecomputeOutline();
}

void TTempBoundRect::DrawShape(TGraphPort& port) {
  const TGrPenInfo saved = port.Pen().Info();
  port.Pen().SetAll(kPenDot, 0, saved.Color);
  TTempDrawRect::DrawShape(port);
  port.Pen().SetInfo(saved);
}

TTempDrawLine::TTempDrawLine(float x1, float y1, float x2, float y2)
    : TDrawShape(0, nullptr, nullptr, nullptr, nullptr) {
  outline_.SetLine(x1, y1, x2, y2);
  RecomputeOutline();
}

}  // namespace ventrolo
