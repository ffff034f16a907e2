#include "document/shapes/draw_object.h"

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/polygons.h"
#include "base/stream.h"
#include "document/shapes/poly_shapes.h"
#include "document/styles/style_defaults.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

TBaseDrawObject::TBaseDrawObject(std::uint8_t kind, TPicture* owner, const TPenStyle* pen, const TArrowStyle* arrow,
                                 const TBrushStyle* brush)
    : TGraphObject(kind, owner), DrawMode(kDefaultDrawMode) {
  FormatByte = kDrawShadowStored | kDrawModeStored;
  ReplaceStyle(owner, pen_, pen);
  ReplaceStyle(owner, brush_, brush);
  ReplaceStyle(owner, arrow_, arrow);
  shadow_.DX = shadow_.DY = owner ? DefaultShadowOffset(owner->Resolution()) : 0;
}

TBaseDrawObject::TBaseDrawObject(const TBaseDrawObject& source, TPicture* owner)
    : TGraphObject(source, owner), DrawMode(source.DrawMode), outline_(source.outline_), extra_(source.extra_) {
  ReplaceStyle(owner, pen_, source.pen_);
  ReplaceStyle(owner, brush_, source.brush_);
  ReplaceStyle(owner, arrow_, source.arrow_);
  ReplaceStyle(owner, shadow_.Brush, source.shadow_.Brush);
  shadow_.DX = source.shadow_.DX;
  shadow_.DY = source.shadow_.DY;
}

TBaseDrawObject::TBaseDrawObject(TBaseStream& stream, TPicture* owner)
    : TGraphObject(stream, owner), DrawMode(kDefaultDrawMode) {
  // The styles are held from here on, so that a failure further down still gives them back.
  struct TReleaseOnFailure {
    TBaseDrawObject& object;
    bool done = false;
    ~TReleaseOnFailure() {
      if (done) return;
      for (const TGraphStyle* style :
           {static_cast<const TGraphStyle*>(object.pen_), static_cast<const TGraphStyle*>(object.brush_),
            static_cast<const TGraphStyle*>(object.arrow_), static_cast<const TGraphStyle*>(object.shadow_.Brush)}) {
        object.Owner->ReleaseStyle(style);
      }
    }
  } guard{*this};
  pen_ = owner->ReadStyleRefAs<TPenStyle>(stream);
  brush_ = owner->ReadStyleRefAs<TBrushStyle>(stream);
  arrow_ = owner->ReadStyleRefAs<TArrowStyle>(stream);
  outline_.LoadFrom(stream);
  shadow_.DX = shadow_.DY = DefaultShadowOffset(owner->Resolution());
  if (FormatByte & kDrawShadowStored) {
    shadow_.Brush = owner->ReadStyleRefAs<TBrushStyle>(stream);
    if (shadow_.Brush) {
      shadow_.DX = stream.ReadSmallInt();
      shadow_.DY = stream.ReadSmallInt();
    }
  }
  if (FormatByte & kDrawModeStored) DrawMode = stream.ReadLong();
  if (!stream.IsOK()) RaiseFail(*this);
  guard.done = true;
}

TBaseDrawObject::~TBaseDrawObject() {
  if (!Owner) return;
  Owner->ReleaseStyle(pen_);
  Owner->ReleaseStyle(brush_);
  Owner->ReleaseStyle(arrow_);
  Owner->ReleaseStyle(shadow_.Brush);
}

void TBaseDrawObject::Store(TBaseStream& stream) const {
  WriteFormatByte(stream, kDrawShadowStored | kDrawModeStored);
  Owner->WriteStyleRef(stream, pen_);
  Owner->WriteStyleRef(stream, brush_);
  Owner->WriteStyleRef(stream, arrow_);
  outline_.Store(stream);
  Owner->WriteStyleRef(stream, shadow_.Brush);
  if (shadow_.Brush) {
    stream.WriteSmallInt(static_cast<std::int16_t>(shadow_.DX));
    stream.WriteSmallInt(static_cast<std::int16_t>(shadow_.DY));
  }
  stream.WriteLong(DrawMode);
}

// ---- Drawing -------------------------------------------------------------------------------------------------

void TBaseDrawObject::SelectStyles(TGraphPort& port) const {
  if (pen_) SelectPen(port, *pen_, ObjScale);
  if (brush_) port.Brush().SetInfo(brush_->Info);
}

void TBaseDrawObject::PaintWith(TGraphPort& port, const std::function<void(TGraphPort&, TPoint)>& primitive) {
  TRopGuard rop(port, DrawMode);
  if (outline_.IsClosed() && SelectShadowStyles(port, pen_, brush_, shadow_, ObjScale)) {
    primitive(port, {shadow_.DX, shadow_.DY});
  }
  SelectStyles(port);
  primitive(port, {0, 0});
}

void TBaseDrawObject::Paint(TGraphPort& port) {
  if (!port.IsRectVisible(GetBoundsRect()) || points_.empty()) return;
  PaintWith(port, [this](TGraphPort& p, TPoint offset) {
    if (offset != TPoint{}) {
      std::vector<TPoint> moved = points_;
      OffsetPoints(moved, offset.X, offset.Y);
      p.Polygon(moved);
    } else if (!outline_.IsClosed()) {
      if (arrow_) {
        arrow_->DrawLine(p, points_, ObjScale);
      } else {
        p.Polyline(points_);
      }
    } else {
      p.Polygon(points_);
    }
  });
}

void TBaseDrawObject::DrawShape(TGraphPort& port) {
  if (!points_.empty()) port.Polyline(points_);
}

// ---- Bounds and hit tests ------------------------------------------------------------------------------------

TRRect TBaseDrawObject::GetBounds() const { return OrderedRRectCopy(bounds_); }

TRRect TBaseDrawObject::GetDrawBounds() const { return DrawBoundsOf(bounds_); }

TRect TBaseDrawObject::GetBoundsRect() const {
  TRect r = StyledBoundsRect(GetBounds(), pen_, shadow_);
  if (arrow_) arrow_->InflateDrawRect(r, ObjScale);
  return r;
}

bool TBaseDrawObject::HitTest(TPoint point, std::int32_t tolerance) const {
  TRect r = GetBoundsRect();
  InflateRectSigned(r, tolerance, tolerance);
  if (!r.Contains(point)) return false;
  std::int32_t reach = PenReach(tolerance, pen_);
  if (arrow_) arrow_->AddStrokeWidth(reach, ObjScale);
  if (PtNearPolyline(point, points_, static_cast<float>(reach))) return true;
  return outline_.IsClosed() && IsVisible(brush_) && PtInPolygon(point, points_);
}

bool TBaseDrawObject::InRect(const TRect& rect) const { return BoundsInRect(GetBounds(), rect); }

// ---- Geometry ------------------------------------------------------------------------------------------------

void TBaseDrawObject::Move(float dx, float dy) {
  outline_.MoveBy(dx, dy);
  RecomputeOutline();
}

void TBaseDrawObject::Scale(TRPoint factors, TRPoint offset) {
  outline_.ScaleBy(factors, offset);
  RecomputeOutline();
}

void TBaseDrawObject::Rotate(TRPoint centre, float sine, float cosine) {
  outline_.Rotate(centre.X, centre.Y, sine, cosine);
  RecomputeOutline();
}

void TBaseDrawObject::Transform(const TAffineMatrix& matrix) {
  outline_.Transform(matrix);
  RecomputeOutline();
}

void TBaseDrawObject::RecomputeOutline() {
  bounds_ = outline_.GetBounds();
  points_ = outline_.GetPointArray();
  boundsRect_ = RRectToRect(bounds_);
}

// ---- Styles --------------------------------------------------------------------------------------------------

void TBaseDrawObject::SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) {
  if (styleKind != kStyleArrow) return ApplyPenBrush(Owner, styleKind, record, pen_, brush_);
  const TArrowHeads* heads = record.Get<TArrowHeads>();
  if (!heads || !arrow_) return;
  TArrowHeads changed = arrow_->Heads;
  MergeArrowHeads(changed, *heads);
  const TArrowStyle style(changed, Owner ? Owner->Resolution() : arrow_->Resolution);
  ReplaceStyle(Owner, arrow_, &style);
}

void TBaseDrawObject::GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const {
  if (styleKind != kStyleArrow) return GatherPenBrush(first, styleKind, record, pen_, brush_);
  TArrowHeads* heads = record.Get<TArrowHeads>();
  if (!heads || !arrow_) return;
  if (first) {
    *heads = arrow_->Heads;
  } else {
    MarkArrowDifferences(*heads, arrow_->Heads);
  }
  first = false;
}

void TBaseDrawObject::GetShadow(bool& first, TShadowInfo& info) const {
  if (outline_.IsClosed()) shadow_.Gather(first, info);
}

void TBaseDrawObject::SetShadow(const TShadowInfo& info) {
  if (outline_.IsClosed()) shadow_.Apply(Owner, info);
}

void TBaseDrawObject::SetShadowStyle(const TBrushStyle* brush, TPoint offset) {
  ReplaceStyle(Owner, shadow_.Brush, brush);
  shadow_.DX = offset.X;
  shadow_.DY = offset.Y;
}

std::unique_ptr<TBaseDrawObject> TBaseDrawObject::ToPolyShape(TPicture& owner) const {
  if (outline_.IsClosed()) {
    auto polygon = std::make_unique<TDrawPolygon>(&owner, outline_, pen_, brush_);
    polygon->SetShadowStyle(shadow_.Brush, {shadow_.DX, shadow_.DY});
    return polygon;
  }
  return std::make_unique<TDrawPolyline>(&owner, outline_, pen_, arrow_);
}

}  // namespace ventrolo
