// The simple drawing shapes: line (kind 1), rectangle (3), rounded rectangle (4), ellipse (5) and arc (6),
// and the rubber-band shapes that only show feedback while the user drags and are never stored. An
// axis-parallel rounded rectangle or ellipse is drawn with the port's own primitive; once rotated or
// skewed it is drawn from its flattened outline.
#pragma once

#include <optional>

#include "document/shapes/draw_object.h"

namespace ventrolo {

class TDrawLine : public TDrawShape {
 public:
  TDrawLine(TPicture* owner, float x1, float y1, float x2, float y2, const TPenStyle* pen, const TArrowStyle* arrow);
  TDrawLine(const TDrawLine& source, TPicture* owner);
  TDrawLine(TBaseStream& stream, TPicture* owner);

  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  /// The first and the second point, rounded, not ordered.
  TRect GetLineRect() const;
};

class TDrawRect : public TDrawShape {
 public:
  TDrawRect(TPicture* owner, float left, float top, float right, float bottom, const TPenStyle* pen,
            const TBrushStyle* brush);
  TDrawRect(const TDrawRect& source, TPicture* owner);
  TDrawRect(TBaseStream& stream, TPicture* owner);

  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
};

/// The outline always has eight vertices: two on each edge, the corners curves between them.
class TDrawRoundRect : public TDrawShape {
 public:
  /// With radii (corner radii along x and y), the roundness follows from them, 0.2 when they give 0.
  TDrawRoundRect(TPicture* owner, float left, float top, float right, float bottom, float roundness,
                 const TPenStyle* pen, const TBrushStyle* brush, std::optional<TPoint> radii = std::nullopt);
  TDrawRoundRect(const TDrawRoundRect& source, TPicture* owner);
  /// A stored outline without its eight vertices raises EFail.
  TDrawRoundRect(TBaseStream& stream, TPicture* owner);

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  void Paint(TGraphPort& port) override;
  void DrawShape(TGraphPort& port) override;
  /// Rebuilds the ring in its own frame, so that rotated and skewed corners stay round.
  void RecomputeOutline() override;

  /// The corner radius as a share of the shorter side.
  float Roundness = 0;
  bool AxisAligned() const { return axisAligned_; }

 private:
  std::int32_t CornerSize() const;
  /// The flag and the caches from the outline as it stands.
  void RefreshCaches();
  bool axisAligned_ = true;
};

class TDrawEllipse : public TDrawShape {
 public:
  TDrawEllipse(TPicture* owner, float left, float top, float right, float bottom, const TPenStyle* pen,
               const TBrushStyle* brush);
  TDrawEllipse(const TDrawEllipse& source, TPicture* owner);
  TDrawEllipse(TBaseStream& stream, TPicture* owner);

  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  void Paint(TGraphPort& port) override;
  void DrawShape(TGraphPort& port) override;
  bool HitTest(TPoint point, std::int32_t tolerance) const override;
  /// An axis-parallel ellipse keeps no points: it is drawn and hit-tested from its rectangle.
  void RecomputeOutline() override;

  bool AxisAligned() const { return axisAligned_; }

 private:
  bool axisAligned_ = true;
};

/// An open arc cut from a full ellipse, which the arc keeps so that it can be cut again.
class TDrawArc : public TDrawShape {
 public:
  /// The arc runs clockwise on the page from the direction of the start point to that of the end point,
  /// both seen from the centre.
  TDrawArc(TPicture* owner, float left, float top, float right, float bottom, float startX, float startY, float endX,
           float endY, const TPenStyle* pen, const TArrowStyle* arrow);
  TDrawArc(const TDrawArc& source, TPicture* owner);
  TDrawArc(TBaseStream& stream, TPicture* owner);

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  void Move(float dx, float dy) override;
  void Scale(TRPoint factors, TRPoint offset) override;
  void Rotate(TRPoint centre, float sine, float cosine) override;
  void Transform(const TAffineMatrix& matrix) override;

  /// Cuts the ellipse again between the directions of the outline's two ends.
  void RebuildArc();
  const TGeomShape& Ellipse() const { return ellipse_; }

 private:
  TGeomShape ellipse_;
};

/// Rubber-band shapes: no owner, no styles; drawn with whatever the port holds.
class TTempDrawRect : public TDrawShape {
 public:
  TTempDrawRect(float left, float top, float right, float bottom);
};

/// A dotted frame of the thinnest line in the port's pen colour.
class TTempBoundRect : public TTempDrawRect {
 public:
  using TTempDrawRect::TTempDrawRect;
  void DrawShape(TGraphPort& port) override;
};

class TTempDrawLine : public TDrawShape {
 public:
  TTempDrawLine(float x1, float y1, float x2, float y2);
};

}  // namespace ventrolo
