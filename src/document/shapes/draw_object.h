// The drawing shapes of kinds 1 to 7 (line, polyline, rectangle, rounded rectangle, ellipse, arc, polygon)
// share this base: an outline, up to four shared styles (pen, fill, arrow, and a fill used as drop
// shadow), caches of the bounds and of the flattened outline, painting, hit tests, geometry, style editing
// and the stored payload:
//
//   graphic object part (format byte: 1 shadow stored, 2 draw mode stored)
//   pen, brush, arrow references; outline; shadow reference [+ two 16-bit offsets when set]; draw mode
//
// Concrete shapes derive from TDrawShape and call RecomputeOutline at the end of their constructors, so
// that the caches always belong to the class that was built.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "document/objects/graph_object.h"
#include "document/shapes/geom_shape.h"
#include "document/shapes/shape_styles.h"
#include "document/styles/arrow_style.h"

namespace ventrolo {

/// The bits of the format byte of a drawing shape.
enum TDrawFormatBits : std::uint8_t {
  kDrawShadowStored = 0x01,
  kDrawModeStored = 0x02,
};

class TBaseDrawObject : public TGraphObject {
 public:
  ~TBaseDrawObject() override;

  void Store(TBaseStream& stream) const override;
  void Paint(TGraphPort& port) override;
  /// The outline's points as the port's polyline with the pen and brush already selected.
  void DrawShape(TGraphPort& port) override;
  TRect GetBoundsRect() const override;
  TRRect GetBounds() const override;
  TRRect GetDrawBounds() const override;
  bool HitTest(TPoint point, std::int32_t tolerance) const override;
  bool InRect(const TRect& rect) const override;
  void Move(float dx, float dy) override;
  void Scale(TRPoint factors, TRPoint offset) override;
  void Rotate(TRPoint centre, float sine, float cosine) override;
  void Transform(const TAffineMatrix& matrix) override;
  /// Kinds 1 (pen, TGrPenInfo), 2 (brush, TGrBrushInfo) and 4 (arrow, TArrowHeads).
  void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) override;
  void GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const override;
  TShapeExtra* ShapeExtra() override { return &extra_; }

  /// Rebuilds the cached bounds and points from the outline.
  virtual void RecomputeOutline();
  /// A polygon for a closed outline, a polyline for an open one, with this object's styles.
  virtual std::unique_ptr<TBaseDrawObject> ToPolyShape(TPicture& owner) const;

  /// Shadows belong to closed outlines only; on an open one these change nothing.
  void GetShadow(bool& first, TShadowInfo& info) const;
  void SetShadow(const TShadowInfo& info);
  void SetShadowStyle(const TBrushStyle* brush, TPoint offset);

  const TGeomShape& Outline() const { return outline_; }
  TGeomShape& Outline() { return outline_; }
  TPenStyle* Pen() const { return pen_; }
  TBrushStyle* Brush() const { return brush_; }
  TArrowStyle* Arrow() const { return arrow_; }
  const TDropShadow& Shadow() const { return shadow_; }
  const std::vector<TPoint>& Points() const { return points_; }
  TRRect CachedBounds() const { return bounds_; }

  /// The raster operation used on device ports.
  std::int32_t DrawMode;

 protected:
  TBaseDrawObject(std::uint8_t kind, TPicture* owner, const TPenStyle* pen, const TArrowStyle* arrow,
                  const TBrushStyle* brush);
  TBaseDrawObject(const TBaseDrawObject& source, TPicture* owner);
  /// Raises EFail for a payload that cannot be read.
  TBaseDrawObject(TBaseStream& stream, TPicture* owner);

  /// The shadow's polygon and the object itself, each through the primitive that the kind draws with.
  void PaintWith(TGraphPort& port, const std::function<void(TGraphPort&, TPoint offset)>& primitive);
  void SelectStyles(TGraphPort& port) const;

  TGeomShape outline_;
  TRRect bounds_{0, 0, -1, -1};
  TRect boundsRect_{};
  std::vector<TPoint> points_;

 private:
  TPenStyle* pen_ = nullptr;
  TBrushStyle* brush_ = nullptr;
  TArrowStyle* arrow_ = nullptr;
  TDropShadow shadow_;
  TShapeExtra extra_{};
};

/// The base of every concrete drawing shape.
class TDrawShape : public TBaseDrawObject {
 public:
  using TBaseDrawObject::TBaseDrawObject;
};

}  // namespace ventrolo
