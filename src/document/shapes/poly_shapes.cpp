#include "document/shapes/poly_shapes.h"

#include "document/objects/kinds.h"

namespace ventrolo {

TDrawPolyline::TDrawPolyline(TPicture* owner, std::span<const TRPoint> points, const TPenStyle* pen,
                             const TArrowStyle* arrow)
    : TDrawShape(kGraphPolyline, owner, pen, arrow, nullptr) {
  outline_.SetRPoints(points);
  RecomputeOutline();
}

TDrawPolyline::TDrawPolyline(TPicture* owner, const TGeomShape& outline, const TPenStyle* pen, const TArrowStyle* arrow)
    : TDrawShape(kGraphPolyline, owner, pen, arrow, nullptr) {
  outline_.Assign(outline);
  RecomputeOutline();
}

TDrawPolyline::TDrawPolyline(const TDrawPolyline& source, TPicture* owner) : TDrawShape(source, owner) {
  RecomputeOutline();
}

TDrawPolyline::TDrawPolyline(TBaseStream& stream, TPicture* owner) : TDrawShape(stream, owner) { RecomputeOutline(); }

std::unique_ptr<TGraphObject> TDrawPolyline::Clone(TPicture& owner) const {
  return std::make_unique<TDrawPolyline>(*this, &owner);
}

TDrawPolygon::TDrawPolygon(TPicture* owner, std::span<const TRPoint> points, const TPenStyle* pen,
                           const TBrushStyle* brush)
    : TDrawShape(kGraphPolygon, owner, pen, nullptr, brush) {
  outline_.SetRPolygon(points);
  RecomputeOutline();
}

TDrawPolygon::TDrawPolygon(TPicture* owner, const TGeomShape& outline, const TPenStyle* pen, const TBrushStyle* brush)
    : TDrawShape(kGraphPolygon, owner, pen, nullptr, brush) {
  outline_.Assign(outline);
  RecomputeOutline();
}

TDrawPolygon::TDrawPolygon(const TDrawPolygon& source, TPicture* owner) : TDrawShape(source, owner) {
  RecomputeOutline();
}

TDrawPolygon::TDrawPolygon(TBaseStream& stream, TPicture* owner) : TDrawShape(stream, owner) { RecomputeOutline(); }

std::unique_ptr<TGraphObject> TDrawPolygon::Clone(TPicture& owner) const {
  return std::make_unique<TDrawPolygon>(*this, &owner);
}

}  // namespace ventrolo
