#include "document/shapes/draw_frame.h"

#include "base/exceptions.h"
#include "base/polygons.h"
#include "base/stream.h"
#include "document/styles/style_defaults.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

/// What a frame without outline covers: nothing, and one wider still nothing.
constexpr TRect kInvertedRect{0, 0, -1, -1};

}  // namespace

// ---- Flattened outlines --------------------------------------------------------------------------------------

TPolyInfo::TPolyInfo(const TGeomShape& shape) : Points(shape.GetPointArray()), Closed(shape.IsClosed()) {}

void TPolyInfo::Draw(TGraphPort& port) const {
  if (Points.empty()) return;
  if (!Closed) {
    if (!FillOnly) port.Polyline(Points);
    return;
  }
  if (!FillOnly) return port.Polygon(Points);
  if (port.Brush().Info().Kind == kBrushNone) return;
  const TGrPenInfo saved = port.Pen().Info();
  port.Pen().SetNone();
  port.Polygon(Points);
  port.Pen().SetInfo(saved);
}

// ---- The frame -----------------------------------------------------------------------------------------------

TDrawFrame::TDrawFrame(std::uint8_t kind, TPicture* owner, const TPenStyle* pen, const TBrushStyle* brush)
    : TGraphObject(kind, owner) {
  ReplaceStyle(owner, pen_, pen);
  ReplaceStyle(owner, brush_, brush);
  shadow_.DX = shadow_.DY = owner ? DefaultShadowOffset(owner->Resolution()) : 0;
}

TDrawFrame::TDrawFrame(const TDrawFrame& source, TPicture* owner)
    : TGraphObject(source.Kind, owner),
      BracketType(source.BracketType),
      DefiningShape(source.DefiningShape),
      pointLists_(source.pointLists_),
      bounds_(source.bounds_) {
  for (const auto& outline : source.outlines_) outlines_.push_back(std::make_unique<TGeomShape>(*outline));
  ReplaceStyle(owner, pen_, source.pen_);
  ReplaceStyle(owner, brush_, source.brush_);
  ReplaceStyle(owner, shadow_.Brush, source.shadow_.Brush);
  shadow_.DX = source.shadow_.DX;
  shadow_.DY = source.shadow_.DY;
}

TDrawFrame::TDrawFrame(TBaseStream& stream, TPicture* owner) : TGraphObject(stream, owner) {
  pen_ = owner->ReadStyleRefAs<TPenStyle>(stream);
  brush_ = owner->ReadStyleRefAs<TBrushStyle>(stream);
  shadow_.Brush = owner->ReadStyleRefAs<TBrushStyle>(stream);
  shadow_.DX = shadow_.DY = DefaultShadowOffset(owner->Resolution());
  if (shadow_.Brush) {
    shadow_.DX = stream.ReadSmallInt();
    shadow_.DY = stream.ReadSmallInt();
  }
  BracketType = stream.ReadByte();
  try {
    if (!stream.IsOK()) RaiseFail(*this);
    DefiningShape.LoadFrom(stream);
  } catch (...) {
    for (const TGraphStyle* style : {static_cast<const TGraphStyle*>(pen_), static_cast<const TGraphStyle*>(brush_),
                                     static_cast<const TGraphStyle*>(shadow_.Brush)}) {
      owner->ReleaseStyle(style);
    }
    throw;
  }
}

TDrawFrame::~TDrawFrame() {
  if (!Owner) return;
  Owner->ReleaseStyle(pen_);
  Owner->ReleaseStyle(brush_);
  Owner->ReleaseStyle(shadow_.Brush);
}

void TDrawFrame::Store(TBaseStream& stream) const {
  WriteFormatByte(stream, 0);
  if (!Owner) return;
  Owner->WriteStyleRef(stream, pen_);
  Owner->WriteStyleRef(stream, brush_);
  Owner->WriteStyleRef(stream, shadow_.Brush);
  if (shadow_.Brush) {
    stream.WriteSmallInt(static_cast<std::int16_t>(shadow_.DX));
    stream.WriteSmallInt(static_cast<std::int16_t>(shadow_.DY));
  }
  stream.WriteByte(BracketType);
  DefiningShape.Store(stream);
}

void TDrawFrame::SetBracketType(std::uint8_t type) {
  if (type == BracketType) return;
  BracketType = type;
  RebuildOutline();
}

void TDrawFrame::RebuildOutline() {
  bounds_ = {0, 0, -1, -1};
  pointLists_.clear();
  for (const auto& outline : outlines_) {
    bounds_ = UnionRRect(bounds_, outline->GetBounds());
    pointLists_.emplace_back(*outline);
  }
}

void TDrawFrame::SetupPort(TGraphPort& port) {
  if (pen_) SelectPen(port, *pen_, ObjScale);
  if (brush_) port.Brush().SetInfo(brush_->Info);
}

void TDrawFrame::SetShadowStyle(const TBrushStyle* brush, TPoint offset) {
  ReplaceStyle(Owner, shadow_.Brush, brush);
  shadow_.DX = offset.X;
  shadow_.DY = offset.Y;
}

std::unique_ptr<TGraphObject> TDrawFrame::ConvertToShapes(TPicture& /*owner*/) const { return nullptr; }

// ---- Drawing -------------------------------------------------------------------------------------------------

void TDrawFrame::Paint(TGraphPort& port) {
  if (!port.IsRectVisible(GetBoundsRect())) return;
  if (SelectShadowStyles(port, pen_, brush_, shadow_, ObjScale)) {
    for (const TPolyInfo& list : pointLists_) {
      TPolyInfo moved = list;
      moved.MoveBy(shadow_.DX, shadow_.DY);
      moved.Draw(port);
    }
  }
  SetupPort(port);
  for (const TPolyInfo& list : pointLists_) list.Draw(port);
}

void TDrawFrame::DrawShape(TGraphPort& port) {
  for (const TPolyInfo& list : pointLists_) list.Draw(port);
}

// ---- Bounds and hit tests ------------------------------------------------------------------------------------

// Without an outline the bounds stay inverted, so that unions (a group's, a selection's) pass over them.
TRRect TDrawFrame::GetBounds() const { return pointLists_.empty() ? bounds_ : OrderedRRectCopy(bounds_); }

TRRect TDrawFrame::GetDrawBounds() const { return DrawBoundsOf(bounds_); }

TRect TDrawFrame::GetBoundsRect() const {
  if (pointLists_.empty()) return kInvertedRect;
  return StyledBoundsRect(GetBounds(), pen_, shadow_);
}

bool TDrawFrame::HitTest(TPoint point, std::int32_t tolerance) const {
  if (!GetBoundsRect().Contains(point)) return false;
  const std::int32_t reach = PenReach(tolerance, pen_);
  const bool filled = IsVisible(brush_);
  for (const TPolyInfo& list : pointLists_) {
    if (PtNearPolyline(point, list.Points, static_cast<float>(reach))) return true;
    if (list.Closed && filled && PtInPolygon(point, list.Points)) return true;
  }
  return false;
}

bool TDrawFrame::InRect(const TRect& rect) const { return BoundsInRect(GetBounds(), rect); }

// ---- Geometry and styles -------------------------------------------------------------------------------------

void TDrawFrame::Move(float dx, float dy) {
  DefiningShape.MoveBy(dx, dy);
  RebuildOutline();
}

void TDrawFrame::Scale(TRPoint factors, TRPoint offset) {
  DefiningShape.ScaleBy(factors, offset);
  RebuildOutline();
}

void TDrawFrame::Rotate(TRPoint centre, float sine, float cosine) {
  DefiningShape.Rotate(centre.X, centre.Y, sine, cosine);
  RebuildOutline();
}

void TDrawFrame::Transform(const TAffineMatrix& matrix) {
  DefiningShape.Transform(matrix);
  RebuildOutline();
}

void TDrawFrame::SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) {
  ApplyPenBrush(Owner, styleKind, record, pen_, brush_);
}

void TDrawFrame::GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const {
  GatherPenBrush(first, styleKind, record, pen_, brush_);
}

}  // namespace ventrolo
