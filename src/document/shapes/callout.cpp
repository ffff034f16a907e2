#include "document/shapes/callout.h"

#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "base/stream.h"
#include "document/objects/kinds.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/poly_shapes.h"

namespace ventrolo {
namespace {

/// The anchor stays at least this far inside the ellipse inside the box.
constexpr float kAnchorInset = 10.0f;
/// The margin of SetCalloutRectWithMargin: a share of the size, larger for the oval's curve.
constexpr float kRectMargin = 1.0f / 20.0f;
constexpr float kOvalMargin = 0.207f;

/// The closed ellipse inscribed in the box at o with the axes u (length w) and v (length h), starting at
/// the middle of the first side.
std::unique_ptr<TGeomShape> BoxEllipse(TRPoint o, TRPoint u, TRPoint v, float w, float h) {
  const float K = kBezierCircle;
  auto shape = std::make_unique<TGeomShape>();
  auto curve = [&](TRPoint p, TRPoint t1, TRPoint t2) { shape->AddBezierPoint(p.X, p.Y, t1.X, t1.Y, t2.X, t2.Y); };
  const TRPoint start = o + u * (w / 2);
  shape->AddPoint(start.X, start.Y);
  curve(o + u * w + v * (h / 2), u * (w / 2 * K), v * (h / 2 * K));
  curve(o + u * (w / 2) + v * h, v * (h / 2 * K), u * (-w / 2 * K));
  curve(o + v * (h / 2), u * (-w / 2 * K), v * (-h / 2 * K));
  const TRPoint out = v * (-h / 2 * K);
  const TRPoint in = u * (w / 2 * K);
  shape->CloseBezier(out.X, out.Y, in.X, in.Y);
  return shape;
}

/// The first meeting of the ray with the flattened outline.
bool MeetFlat(const TGeomShape& shape, TRPoint from, TRPoint direction, TRPoint& hit) {
  return shape.FirstThat([&](TVertex& v) { return v.IntersectRayFlat(from, direction, hit); }) != nullptr;
}

struct TEdgeHit {
  TVertex* Edge = nullptr;
  float T = 0;
};

TEdgeHit MeetEdges(const TGeomShape& shape, TRPoint from, TRPoint direction) {
  TEdgeHit hit;
  hit.Edge = shape.FirstThat([&](TVertex& v) { return v.IntersectRay(from, direction, hit.T); });
  return hit;
}

}  // namespace

struct TDrawCallout::TTail {
  TRPoint Origin, U, V;
  float Width = 0;
  float Height = 0;
  TRPoint Anchor, Tip;
  TRPoint Base1, Base2;
};

TDrawCallout::TDrawCallout(std::uint8_t form, TPicture* owner, const TPenStyle* pen, const TBrushStyle* brush)
    : TDrawFrame(kGraphCallout, owner, pen, brush) {
  BracketType = form;
  const std::array<TRPoint, kCalloutShapeVertices> points{TRPoint{0, 0}, TRPoint{1, 0}, TRPoint{1, 1},
                                                          TRPoint{0.5f, 0.5f}, TRPoint{0, 1.5f}};
  DefiningShape.SetRPoints(points);
  RebuildOutline();
}

TDrawCallout::TDrawCallout(const TDrawCallout& source, TPicture* owner) : TDrawFrame(source, owner) {
  RebuildOutline();
}

TDrawCallout::TDrawCallout(TBaseStream& stream, TPicture* owner) : TDrawFrame(stream, owner) {
  if (DefiningShape.Count() < kCalloutShapeVertices) RaiseFail(*this);
  RebuildOutline();
}

std::unique_ptr<TGraphObject> TDrawCallout::Clone(TPicture& owner) const {
  return std::make_unique<TDrawCallout>(*this, &owner);
}

void TDrawCallout::SetCalloutRect(const TRRect& r) {
  const float q = std::min(std::fabs(r.Bottom - r.Top), std::fabs(r.Right - r.Left)) / 4.0f;
  const float s = r.Bottom > r.Top ? 1.0f : -1.0f;
  const float boxTop = r.Bottom + s * q;
  const float boxBottom = r.Top + s * q;
  const std::array<TRPoint, kCalloutShapeVertices> points{
      TRPoint{r.Left, boxTop}, TRPoint{r.Right, boxTop}, TRPoint{r.Right, boxBottom},
      TRPoint{(r.Left + r.Right) / 2.0f, (boxTop + boxBottom) / 2.0f}, TRPoint{r.Left, r.Top}};
  DefiningShape.SetRPoints(points);
  RebuildOutline();
}

void TDrawCallout::SetCalloutRectWithMargin(const TRRect& rect) {
  const float share = BracketType == kCalloutOval ? kOvalMargin : kRectMargin;
  TRRect r = rect;
  const float dx = (r.Right - r.Left) * share;
  const float dy = (r.Bottom - r.Top) * share;
  r.Left -= dx;
  r.Right += dx;
  r.Top -= dy;
  r.Bottom += dy;
  std::swap(r.Top, r.Bottom);
  // A quarter of the grown height towards the former bottom.
  const float shift = (r.Top - r.Bottom) / 4.0f;
  r.Top += shift;
  r.Bottom += shift;
  SetCalloutRect(r);
}

bool TDrawCallout::CalcTailBase(TTail& tail) {
  std::array<TVertex*, kCalloutShapeVertices> v{};
  for (std::int32_t i = 0; i < kCalloutShapeVertices; ++i) {
    v[static_cast<std::size_t>(i)] = DefiningShape.VertexAt(i);
    if (!v[static_cast<std::size_t>(i)]) return false;
  }
  tail.Origin = v[0]->Point();
  tail.U = RPointDirection(v[0]->Point(), v[1]->Point(), &tail.Width);
  tail.V = RPointDirection(v[1]->Point(), v[2]->Point(), &tail.Height);
  const float W = tail.Width;
  const float H = tail.Height;
  const TRPoint centre = RMidPoint(v[0]->Point(), v[2]->Point());
  const float h = std::min({(W + H) / 32.0f, H / 8.0f, W / 8.0f});
  TRPoint anchor = v[3]->Point();
  tail.Tip = v[4]->Point();

  // The anchor stays well inside the box: inside an ellipse 2h smaller than the box's own.
  const TRPoint inner = centre - tail.U * (W / 2 - 2 * h) - tail.V * (H / 2 - 2 * h);
  const auto ellipse = BoxEllipse(inner, tail.U, tail.V, W - 4 * h, H - 4 * h);
  TRPoint meet;
  const TRPoint towards = anchor - centre;
  if (towards == TRPoint{} || !MeetFlat(*ellipse, centre, towards, meet)) {
    if (towards != TRPoint{}) anchor = centre;
  } else if (RPointDist(centre, anchor) + kAnchorInset > RPointDist(centre, meet)) {
    PointAtDistance(anchor.X, anchor.Y, anchor.X, anchor.Y, centre.X, centre.Y,
                    std::max(0.0f, RPointDist(centre, meet) - kAnchorInset));
  }
  tail.Anchor = anchor;
  v[3]->X = anchor.X;
  v[3]->Y = anchor.Y;

  TRPoint t = RPointDirection(anchor, tail.Tip);
  const bool sameSign = (tail.U.X < 0.0f) == (tail.V.Y < 0.0f);
  if (sameSign) t = t * -1.0f;
  const TRPoint n{-t.Y, t.X};
  tail.Base1 = anchor - n * h;
  tail.Base2 = anchor + n * h;
  return true;
}

void TDrawCallout::BuildOval(const TTail& tail) {
  auto shape = BoxEllipse(tail.Origin, tail.U, tail.V, tail.Width, tail.Height);
  const TRPoint r = RPointDirection(tail.Anchor, tail.Tip);
  TRPoint hit1;
  TRPoint hit2;
  if (!MeetFlat(*shape, tail.Base1, r, hit1)) hit1 = shape->VertexAt(1)->Point();
  if (!MeetFlat(*shape, tail.Base2, r, hit2)) hit2 = shape->VertexAt(0)->Point();
  shape->CutArc(hit1.X, hit1.Y, hit2.X, hit2.Y);
  shape->AddPoint(tail.Tip.X, tail.Tip.Y);
  shape->Close();
  outlines_.push_back(std::move(shape));
}

void TDrawCallout::BuildRectangle(const TTail& tail) {
  auto shape = std::make_unique<TGeomShape>();
  const std::array<TRPoint, 4> corners{tail.Origin, tail.Origin + tail.U * tail.Width,
                                       tail.Origin + tail.U * tail.Width + tail.V * tail.Height,
                                       tail.Origin + tail.V * tail.Height};
  shape->SetRPolygon(corners);
  const TRPoint r = RPointDirection(tail.Anchor, tail.Tip);
  const TEdgeHit hit2 = MeetEdges(*shape, tail.Base2, r);
  const TEdgeHit hit1 = MeetEdges(*shape, tail.Base1, r);
  TVertex* v1 = nullptr;
  TVertex* v2 = nullptr;
  if (hit1.Edge && hit2.Edge) {
    if (hit1.Edge != hit2.Edge) {
      v1 = shape->SplitVertexAt(hit2.Edge, hit2.T);
      v2 = shape->SplitVertexAt(hit1.Edge, hit1.T);
    } else {
      const float first = std::min(hit1.T, hit2.T);
      const float second = std::max(hit1.T, hit2.T);
      v1 = shape->SplitVertexAt(hit1.Edge, first);
      // The second split lies on the rest of the edge, which now starts at v1.
      v2 = shape->SplitVertexAt(v1, first >= 1.0f ? 0.0f : (second - first) / (1.0f - first));
    }
  }
  TVertex* tip = nullptr;
  if (v1 && v2) {
    tip = v1->Next;
    if (tip == v2) {
      tip = new TVertex(tail.Tip.X, tail.Tip.Y);
      shape->InsertAfter(v1, tip);
    } else {
      tip->X = tail.Tip.X;
      tip->Y = tail.Tip.Y;
    }
  }
  outlines_.push_back(std::move(shape));
  if (BracketType != kCalloutRectTailSide || !tip) return;
  auto side = std::make_unique<TGeomShape>();
  for (const TVertex* v : {v1->Prev, v1, tip, v2, v2->Next}) side->AddPoint(v->X, v->Y);
  outlines_.push_back(std::move(side));
}

void TDrawCallout::RebuildOutline() {
  outlines_.clear();
  TTail tail;
  const bool drawn = BracketType == kCalloutOval || BracketType == kCalloutRect || BracketType == kCalloutRectTailSide;
  if (drawn && CalcTailBase(tail)) {
    if (BracketType == kCalloutOval) {
      BuildOval(tail);
    } else {
      BuildRectangle(tail);
    }
  }
  TDrawFrame::RebuildOutline();
  if (BracketType == kCalloutRectTailSide && pointLists_.size() >= 2) pointLists_.front().FillOnly = true;
}

std::unique_ptr<TGraphObject> TDrawCallout::ConvertToShapes(TPicture& owner) const {
  if (outlines_.empty()) return nullptr;
  if (BracketType == kCalloutOval || BracketType == kCalloutRect ||
      (BracketType == kCalloutRectTailSide && outlines_.size() < 2)) {
    auto polygon = std::make_unique<TDrawPolygon>(&owner, *outlines_.front(), Pen(), Brush());
    polygon->SetShadowStyle(Shadow().Brush, {Shadow().DX, Shadow().DY});
    return polygon;
  }
  if (BracketType != kCalloutRectTailSide) return nullptr;
  const TPenStyle noLine(TGrPenInfo{0, kPenNone, 0});
  auto group = std::make_unique<TDrawGroup>(&owner);
  auto polygon = std::make_unique<TDrawPolygon>(&owner, *outlines_[0], &noLine, Brush());
  polygon->SetShadowStyle(Shadow().Brush, {Shadow().DX, Shadow().DY});
  group->Members.Insert(std::move(polygon));
  group->Members.Insert(std::make_unique<TDrawPolyline>(&owner, *outlines_[1], Pen(), nullptr));
  group->UpdateBounds();
  return group;
}

}  // namespace ventrolo
