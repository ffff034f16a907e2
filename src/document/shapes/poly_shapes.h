// The free-form drawing shapes: the polyline (kind 2), an open outline with a pen and arrow heads, and the
// polygon (kind 7), a closed outline with a pen, a fill and a shadow. Their segments may be straight or
// curved; an outline taken from another shape keeps its own closedness, and is drawn by it.
#pragma once

#include <span>

#include "document/shapes/draw_object.h"

namespace ventrolo {

class TDrawPolyline : public TDrawShape {
 public:
  /// Straight segments through the points.
  TDrawPolyline(TPicture* owner, std::span<const TRPoint> points, const TPenStyle* pen, const TArrowStyle* arrow);
  TDrawPolyline(TPicture* owner, const TGeomShape& outline, const TPenStyle* pen, const TArrowStyle* arrow);
  TDrawPolyline(const TDrawPolyline& source, TPicture* owner);
  TDrawPolyline(TBaseStream& stream, TPicture* owner);

  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
};

class TDrawPolygon : public TDrawShape {
 public:
  /// The closed ring through the points.
  TDrawPolygon(TPicture* owner, std::span<const TRPoint> points, const TPenStyle* pen, const TBrushStyle* brush);
  TDrawPolygon(TPicture* owner, const TGeomShape& outline, const TPenStyle* pen, const TBrushStyle* brush);
  TDrawPolygon(const TDrawPolygon& source, TPicture* owner);
  TDrawPolygon(TBaseStream& stream, TPicture* owner);

  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
};

}  // namespace ventrolo
