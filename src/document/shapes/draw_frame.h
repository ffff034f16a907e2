// The base of the objects whose visible outlines are computed from a small defining shape: brackets and
// callouts. The user moves and stretches the defining shape; a descendant turns it into outlines
// (RebuildOutline), which the frame flattens, measures, paints with its pen, fill and drop shadow, and
// hit-tests. Only the defining shape, the form byte and the styles are stored:
//
//   graphic object part (format byte 0)
//   pen, brush, shadow references [+ two 16-bit shadow offsets when set], form byte, defining shape
//
// Descendants append their own fields.
#pragma once

#include <memory>
#include <vector>

#include "document/objects/graph_object.h"
#include "document/shapes/geom_shape.h"
#include "document/shapes/shape_styles.h"

namespace ventrolo {

/// One flattened outline.
class TPolyInfo : public TBaseObject {
 public:
  explicit TPolyInfo(const TGeomShape& shape);
  TPolyInfo(const TPolyInfo& source) = default;

  void MoveBy(std::int32_t dx, std::int32_t dy) { OffsetPoints(Points, dx, dy); }
  /// An open list as a polyline (unless fill-only), a closed one as a polygon; a fill-only polygon only
  /// when the port has a fill, and without its edge.
  void Draw(TGraphPort& port) const;

  std::vector<TPoint> Points;
  bool Closed = false;
  bool FillOnly = false;
};

class TDrawFrame : public TGraphObject {
 public:
  ~TDrawFrame() override;

  void Store(TBaseStream& stream) const override;
  void Paint(TGraphPort& port) override;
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
  /// Kinds 1 (pen) and 2 (brush).
  void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) override;
  void GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const override;

  /// Rebuilds the outlines from the defining shape; the base flattens and measures them.
  virtual void RebuildOutline();
  /// The pen and fill on the port before the outlines are drawn.
  virtual void SetupPort(TGraphPort& port);
  /// Plain drawing objects that look like the frame, for the caller; null when there is nothing to show.
  virtual std::unique_ptr<TGraphObject> ConvertToShapes(TPicture& owner) const;

  void SetBracketType(std::uint8_t type);
  void GetShadow(bool& first, TShadowInfo& info) const { shadow_.Gather(first, info); }
  void SetShadow(const TShadowInfo& info) { shadow_.Apply(Owner, info); }
  void SetShadowStyle(const TBrushStyle* brush, TPoint offset);

  std::uint8_t BracketType = 0;
  TGeomShape DefiningShape;

  TPenStyle* Pen() const { return pen_; }
  TBrushStyle* Brush() const { return brush_; }
  const TDropShadow& Shadow() const { return shadow_; }
  const std::vector<std::unique_ptr<TGeomShape>>& Outlines() const { return outlines_; }
  const std::vector<TPolyInfo>& PointLists() const { return pointLists_; }

 protected:
  TDrawFrame(std::uint8_t kind, TPicture* owner, const TPenStyle* pen, const TBrushStyle* brush);
  TDrawFrame(const TDrawFrame& source, TPicture* owner);
  /// Raises EFail for a payload that cannot be read.
  TDrawFrame(TBaseStream& stream, TPicture* owner);

  /// Replaces the fill, for brackets whose fill follows the pen.
  void SetBrushStyle(const TBrushStyle& brush) { ReplaceStyle(Owner, brush_, &brush); }
  /// The stroke thickness of brackets: three pen widths at the object's scale.
  float PenWidth() const { return pen_ ? static_cast<float>(pen_->Info.Width) : 0.0f; }

  std::vector<std::unique_ptr<TGeomShape>> outlines_;
  std::vector<TPolyInfo> pointLists_;
  TRRect bounds_{0, 0, 0, 0};

 private:
  TPenStyle* pen_ = nullptr;
  TBrushStyle* brush_ = nullptr;
  TDropShadow shadow_;
};

}  // namespace ventrolo
