#include "document/shapes/brackets.h"

#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/objects/kinds.h"
#include "document/objects/stored_fields.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/poly_shapes.h"
#include "document/styles/font_style.h"
#include "document/styles/style_defaults.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

constexpr float kMMPerInch = 25.4f;
/// A bracket is two millimetres wide, or four pen widths when that is more.
constexpr float kBracketWidthMM = 2.0f;
constexpr float kBracketWidthPens = 4.0f;
/// The back of a bracket is three pen widths thick.
constexpr float kStrokePens = 3.0f;
/// Round brackets: the handle factor and the bulge as a share of the height.
constexpr float kRoundHandle = 1.886f;
constexpr float kRoundBulge = 0.205f;
/// Labels sit this far beyond the spine's end and this far beside it, in page units at scale 1.
constexpr float kLabelBeyond = 10.0f;
constexpr float kLabelBeside = 6.0f;
constexpr float kFarAway = 1000.0f;
constexpr float kPi = 3.14159265358979f;

/// A frame in which a local point (a, b) is Origin + a U + b V.
struct TLocalFrame {
  TRPoint Origin, U, V;
  TRPoint At(float a, float b) const { return Origin + U * a + V * b; }
};

/// Builds one closed outline in a local frame: straight steps and curves whose handles are local vectors.
class TOutlineBuilder {
 public:
  explicit TOutlineBuilder(const TLocalFrame& frame) : frame_(frame), shape_(std::make_unique<TGeomShape>()) {}

  void Start(float a, float b) { Line(a, b); }
  void Line(float a, float b) {
    const TRPoint p = frame_.At(a, b);
    shape_->AddPoint(p.X, p.Y);
  }
  /// t1 leaves the previous point, t2 arrives at the new one (the control point is the new point minus t2).
  void Curve(float a, float b, TRPoint t1, TRPoint t2) {
    const TRPoint p = frame_.At(a, b);
    const TRPoint out = World(t1);
    const TRPoint in = World(t2);
    shape_->AddBezierPoint(p.X, p.Y, out.X, out.Y, in.X, in.Y);
  }
  void CloseCurve(TRPoint t1, TRPoint t2) {
    const TRPoint out = World(t1);
    const TRPoint in = World(t2);
    shape_->CloseBezier(out.X, out.Y, in.X, in.Y);
  }
  void Close() { shape_->Close(); }
  std::unique_ptr<TGeomShape> Take() { return std::move(shape_); }

 private:
  TRPoint World(TRPoint local) const { return frame_.U * local.X + frame_.V * local.Y; }

  const TLocalFrame& frame_;
  std::unique_ptr<TGeomShape> shape_;
};

std::unique_ptr<TGeomShape> CurlyBrace(const TLocalFrame& f, float T, float w, float H) {
  const float K = kBezierCircle;
  const float r = std::min(w / 2.0f, H / 4.0f);
  const float back = w / 2.0f + T;
  TOutlineBuilder b(f);
  b.Start(T + w, 0);
  b.Curve(w / 2, r, {-back * K, 0}, {0, r * K});
  b.Line(w / 2, H / 2 - r);
  b.Curve(0, H / 2, {0, r * K}, {-T * K, 0});
  b.Curve(w / 2, H / 2 + r, {T * K, 0}, {0, r * K});
  b.Line(w / 2, H - r);
  b.Curve(T + w, H, {0, r * K}, {back * K, 0});
  b.Curve(back, H - r, {-T * K, 0}, {0, -r * K});
  b.Line(back, H / 2 + r);
  b.Curve(0, H / 2, {0, -r * K}, {-back * K, 0});
  b.Curve(back, H / 2 - r, {back * K, 0}, {0, -r * K});
  b.Line(back, r);
  b.CloseCurve({0, -r * K}, {T * K, 0});
  return b.Take();
}

std::unique_ptr<TGeomShape> SquareBracket(const TLocalFrame& f, float T, float w, float H) {
  TOutlineBuilder b(f);
  const float arm = T / 3.0f;
  b.Start(0, 0);
  b.Line(T + w, 0);
  b.Line(T + w, arm);
  b.Line(T, arm);
  b.Line(T, H - arm);
  b.Line(T + w, H - arm);
  b.Line(T + w, H);
  b.Line(0, H);
  b.Close();
  return b.Take();
}

std::unique_ptr<TGeomShape> RoundBracket(const TLocalFrame& f, float T, float w, float H) {
  const float d = std::min(kRoundBulge * H, T + w);
  const float d2 = std::max(d - T, 0.0f);
  const float s = 1.0f / std::sqrt(2.0f);
  const TRPoint e1{-s, s};  // unit (v - u)
  const TRPoint e2{s, s};   // unit (v + u)
  const float k = kRoundHandle;
  TOutlineBuilder b(f);
  b.Start(d, 0);
  b.Curve(d, H, e1 * (d * k), e2 * (d * k));
  b.CloseCurve(e2 * (-d2 * k), e1 * (-d2 * k));
  return b.Take();
}

/// Counts the single brackets with the identifier among the objects from the index on, groups searched
/// through.
std::int32_t CountBrackets(const TColl<TGraphObject>& list, std::int32_t from, std::int32_t to, const sys::TGUID& id) {
  std::int32_t count = 0;
  for (std::int32_t i = std::max(from, 0); i < std::min(to, list.Count()); ++i) {
    TGraphObject* object = list.At(i);
    auto countOne = [&](TGraphObject& o) {
      if (o.GetKind() == kGraphOneBracket && o.GetLinkID() == id) ++count;
    };
    if (auto* group = dynamic_cast<TDrawGroup*>(object)) {
      ForEachObjectDeep(group->Members, countOne);
    } else {
      countOne(*object);
    }
  }
  return count;
}

}  // namespace

// ---- Bracket pairs -------------------------------------------------------------------------------------------

TDrawBrackets::TDrawBrackets(std::uint8_t form, TPicture* owner, const TPenStyle* pen, const TBrushStyle* brush)
    : TDrawFrame(kGraphBrackets, owner, pen, brush) {
  BracketType = form;
  if (owner) {
    CalcBracketWidth(owner->Resolution());
    TGrBrushInfo fill = brush ? brush->Info : DefaultBrushInfo();
    fill.Kind = kBrushSolid;
    fill.Color = pen ? pen->Info.Color : DefaultPenInfo().Color;
    SetBrushStyle(TBrushStyle(fill));
  }
  DefiningShape.SetRect(0, 0, 2.0f * BracketWidth * ObjScale, 1.0f);
  RebuildOutline();
}

TDrawBrackets::TDrawBrackets(const TDrawBrackets& source, TPicture* owner)
    : TDrawFrame(source, owner), BracketWidth(source.BracketWidth), FirstSide(source.FirstSide) {
  RebuildOutline();
}

TDrawBrackets::TDrawBrackets(TBaseStream& stream, TPicture* owner) : TDrawFrame(stream, owner) {
  BracketWidth = stream.ReadSingle();
  FirstSide = stream.ReadBool();
  if (!stream.IsOK() || !std::isfinite(BracketWidth) || DefiningShape.Count() < kBracketShapeVertices) {
    RaiseFail(*this);
  }
  RebuildOutline();
}

void TDrawBrackets::Store(TBaseStream& stream) const {
  TDrawFrame::Store(stream);
  stream.WriteSingle(BracketWidth);
  stream.WriteBool(FirstSide);
}

std::unique_ptr<TGraphObject> TDrawBrackets::Clone(TPicture& owner) const {
  return std::make_unique<TDrawBrackets>(*this, &owner);
}

void TDrawBrackets::CalcBracketWidth(std::int32_t resolution) {
  BracketWidth = static_cast<float>(resolution) / kMMPerInch * kBracketWidthMM;
  BracketWidth = std::max(BracketWidth, kBracketWidthPens * PenWidth());
}

bool TDrawBrackets::IsOneSided() const {
  return BracketType == kBracketCurlyOne || BracketType == kBracketSquareOne || BracketType == kBracketRoundOne;
}

void TDrawBrackets::SetResolution(std::int32_t dpi) {
  TDrawFrame::SetResolution(dpi);
  CalcBracketWidth(dpi);
  RebuildOutline();
}

void TDrawBrackets::SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) {
  TDrawFrame::SetStyle(styleKind, record);
  if (styleKind == kStylePen) RebuildOutline();
}

void TDrawBrackets::SetEnclosedRect(const TRRect& rect) {
  const float pen = PenWidth();
  const float T = pen > 0.0f ? pen * ObjScale * kStrokePens : kStrokePens;
  const float w = BracketWidth * ObjScale;
  DefiningShape.SetRect(rect.Left - w - T, rect.Top - w / 2, rect.Right + w + T, rect.Bottom + w / 2);
  RebuildOutline();
}

void TDrawBrackets::SetFrameRect(const TRRect& rect) {
  DefiningShape.SetRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  RebuildOutline();
}

void TDrawBrackets::BuildBrackets() {
  outlines_.clear();
  const TVertex* v0 = DefiningShape.VertexAt(0);
  const TVertex* v1 = DefiningShape.VertexAt(1);
  const TVertex* v2 = DefiningShape.VertexAt(2);
  if (!v0 || !v1 || !v2) return;
  float W = 0;
  float H = 0;
  const TRPoint u = RPointDirection(v0->Point(), v1->Point(), &W);
  const TRPoint v = RPointDirection(v1->Point(), v2->Point(), &H);
  const float pen = PenWidth();
  const float T = (pen > 0.0f ? pen : 1.0f) * ObjScale * kStrokePens;
  const float w = BracketWidth * ObjScale;
  const TLocalFrame first{v0->Point(), u, v};
  const TLocalFrame second{v0->Point() + u * W, u * -1.0f, v};
  auto build = [&](const TLocalFrame& frame) {
    switch (BracketType) {
      case kBracketCurly:
      case kBracketCurlyOne:
        return CurlyBrace(frame, T, w, H);
      case kBracketSquare:
      case kBracketSquareOne:
        return SquareBracket(frame, T, w, H);
      default:
        return RoundBracket(frame, T, w, H);
    }
  };
  switch (BracketType) {
    case kBracketCurly:
    case kBracketSquare:
    case kBracketRound:
      outlines_.push_back(build(first));
      outlines_.push_back(build(second));
      break;
    case kBracketCurlyOne:
    case kBracketSquareOne:
    case kBracketRoundOne:
      outlines_.push_back(build(FirstSide ? first : second));
      break;
    default:
      break;
  }
}

void TDrawBrackets::RebuildOutline() {
  BuildBrackets();
  TDrawFrame::RebuildOutline();
}

void TDrawBrackets::SetupPort(TGraphPort& port) {
  TDrawFrame::SetupPort(port);
  port.Pen().SetWidth(0);
}

std::unique_ptr<TGraphObject> TDrawBrackets::ConvertToShapes(TPicture& owner) const {
  if (outlines_.empty()) return nullptr;
  TGrPenInfo thin = Pen() ? Pen()->Info : DefaultPenInfo();
  thin.Width = 0;
  const TPenStyle pen(thin);
  auto convert = [&](const TGeomShape& outline) -> std::unique_ptr<TGraphObject> {
    if (!outline.IsClosed()) return std::make_unique<TDrawPolyline>(&owner, outline, &pen, nullptr);
    auto polygon = std::make_unique<TDrawPolygon>(&owner, outline, &pen, Brush());
    polygon->SetShadowStyle(Shadow().Brush, {Shadow().DX, Shadow().DY});
    return polygon;
  };
  if (outlines_.size() == 1) return convert(*outlines_.front());
  auto group = std::make_unique<TDrawGroup>(&owner);
  for (const auto& outline : outlines_) group->Members.Insert(convert(*outline));
  group->UpdateBounds();
  return group;
}

// ---- Single brackets -----------------------------------------------------------------------------------------

TDrawOneBracket::TDrawOneBracket(std::uint8_t form, TPicture* owner, const TPenStyle* pen, const TBrushStyle* brush,
                                 bool side)
    : TDrawBrackets(form, owner, pen, brush) {
  Kind = kGraphOneBracket;
  FirstSide = side;
  RebuildOutline();
}

TDrawOneBracket::TDrawOneBracket(std::uint8_t form, TPicture* owner, const TPenStyle* pen, const TBrushStyle* brush,
                                 bool side, const sys::TGUID& id)
    : TDrawOneBracket(form, owner, pen, brush, side) {
  LinkID = id.IsNull() ? sys::NewGUID() : id;
}

TDrawOneBracket::TDrawOneBracket(const TDrawOneBracket& source, TPicture* owner)
    : TDrawBrackets(source, owner),
      LinkID(source.LinkID),
      UpperLabel(source.UpperLabel),
      LowerLabel(source.LowerLabel),
      UpperLabelRect(source.UpperLabelRect),
      LowerLabelRect(source.LowerLabelRect) {
  RebuildOutline();
}

TDrawOneBracket::TDrawOneBracket(TBaseStream& stream, TPicture* owner) : TDrawBrackets(stream, owner) {
  LinkID = ReadGUID(stream);
  UpperLabel = stream.ReadStr();
  LowerLabel = stream.ReadStr();
  if (!stream.IsOK()) RaiseFail(*this);
  RebuildOutline();
}

void TDrawOneBracket::Store(TBaseStream& stream) const {
  TDrawBrackets::Store(stream);
  WriteGUID(stream, LinkID);
  stream.WriteStr(UpperLabel);
  stream.WriteStr(LowerLabel);
}

std::unique_ptr<TGraphObject> TDrawOneBracket::Clone(TPicture& owner) const {
  return std::make_unique<TDrawOneBracket>(*this, &owner);
}

void TDrawOneBracket::SetFromTwoPoints(TRPoint a, TRPoint b) {
  const float length = 2.0f * RPointDist(a, b);
  TRPoint p1;
  TRPoint p2;
  PointAtDistanceQuarter(QuarterTurn::One, p1.X, p1.Y, a.X, a.Y, b.X, b.Y, length);
  PointAtDistanceQuarter(QuarterTurn::ThreeQuarters, p2.X, p2.Y, b.X, b.Y, a.X, a.Y, length);
  const std::array<TRPoint, kBracketShapeVertices> corners{b, p1, p2, a};
  DefiningShape.SetRPolygon(corners);
  RebuildOutline();
}

void TDrawOneBracket::SetUpperLabel(const std::string& text) {
  if (text == UpperLabel) return;
  UpperLabel = text;
  RebuildOutline();
}

void TDrawOneBracket::SetLowerLabel(const std::string& text) {
  if (text == LowerLabel) return;
  LowerLabel = text;
  RebuildOutline();
}

void TDrawOneBracket::RebuildOutline() {
  TDrawBrackets::RebuildOutline();
  TRect r;
  if (CalcLabelRect(r, true)) ExtendRBoundsByRect(bounds_, r);
  if (CalcLabelRect(r, false)) ExtendRBoundsByRect(bounds_, r);
}

bool TDrawOneBracket::CalcLabelRect(TRect& rect, bool upper) {
  const std::string& text = upper ? UpperLabel : LowerLabel;
  if (!IsOneSided() || !FirstSide || text.empty()) return false;
  const TVertex* v0 = DefiningShape.VertexAt(0);
  const TVertex* v1 = DefiningShape.VertexAt(1);
  const TVertex* v3 = DefiningShape.VertexAt(3);
  if (!v0 || !v1 || !v3) return false;
  const TRPoint p0 = v0->Point();
  const TRPoint p1 = v1->Point();
  const TRPoint p3 = v3->Point();
  const float phi = VertexAngle(p3.X, p3.Y, p0.X, p0.Y, p0.X + kFarAway, p0.Y);
  const bool halfUp = phi < kPi / 2 || phi > 3 * kPi / 2;
  bool p3First = true;
  bool flip = false;
  if (std::fabs(p0.Y - p3.Y) >= 1.0f) {
    p3First = p0.Y > p3.Y;
    flip = phi < kPi;
  }
  if (PointSideOfLine(p1.X, p1.Y, p3.X, p3.Y, p0.X, p0.Y) < 0) flip = !flip;

  TGrFontInfo font = DefaultFontInfo();
  font.Size = TrueRound(static_cast<double>(font.Size) * ObjScale);
  const TFontStyle measure(font, Owner ? Owner->Resolution() : kPageResolution);
  const float tw = static_cast<float>(measure.TextWidth(text));
  const float th = static_cast<float>(measure.GetHeight());

  const bool nearP3 = upper == p3First;
  const TRPoint a = nearP3 ? p3 : p0;
  const TRPoint b = nearP3 ? p0 : p3;
  TRPoint e;
  PointAtDistance(e.X, e.Y, a.X, a.Y, b.X, b.Y, RPointDist(a, b) + kLabelBeyond * ObjScale);
  TRPoint g;
  PointAtDistanceQuarter(flip != upper ? QuarterTurn::One : QuarterTurn::ThreeQuarters, g.X, g.Y, a.X, a.Y, e.X, e.Y,
                         kLabelBeside * ObjScale);
  TRPoint h;
  PointAtDistanceQuarter(QuarterTurn::One, h.X, h.Y, e.X, e.Y, g.X, g.Y, kFarAway);
  TRPoint c{flip ? g.X + tw / 2 : g.X - tw / 2, halfUp ? g.Y - th / 2 : g.Y + th / 2};
  const float s = SignedDistToLine(c.X, c.Y, g.X, g.Y, h.X, h.Y);
  PointAtDistance(c.X, c.Y, g.X, g.Y, e.X, e.Y, std::fabs(s) + RPointDist(e, g));

  rect.Left = RoundSingleClamped(c.X - tw / 2);
  rect.Right = SaturatedAdd(rect.Left, static_cast<std::int32_t>(tw));
  rect.Top = RoundSingleClamped(c.Y - th / 2);
  rect.Bottom = SaturatedAdd(rect.Top, static_cast<std::int32_t>(th));
  (upper ? UpperLabelRect : LowerLabelRect) = rect;
  return true;
}

void TDrawOneBracket::DrawLabel(TGraphPort& port, const TRect& rect, const std::string& text) const {
  TGrFontInfo font = DefaultFontInfo();
  const double resolution = Owner ? Owner->Resolution() : kPageResolution;
  font.Size = TrueRound(static_cast<double>(font.Size) * ObjScale * resolution / port.Resolution());
  port.Font().SetInfo(font);
  port.TextOut(rect.Left, rect.Top, text);
}

void TDrawOneBracket::Paint(TGraphPort& port) {
  if (!port.IsRectVisible(GetBoundsRect())) return;
  TDrawBrackets::Paint(port);
  const bool shown = IsOneSided() && FirstSide;
  if (shown && !UpperLabel.empty()) DrawLabel(port, UpperLabelRect, UpperLabel);
  if (shown && !LowerLabel.empty()) DrawLabel(port, LowerLabelRect, LowerLabel);
}

void TDrawOneBracket::DrawShape(TGraphPort& port) {
  TDrawBrackets::DrawShape(port);
  const bool shown = IsOneSided() && FirstSide;
  if (shown && !UpperLabel.empty()) port.RectangleR(UpperLabelRect);
  if (shown && !LowerLabel.empty()) port.RectangleR(LowerLabelRect);
}

bool TDrawOneBracket::HitTest(TPoint point, std::int32_t tolerance) const {
  if (TDrawBrackets::HitTest(point, tolerance)) return true;
  const bool shown = IsOneSided() && FirstSide;
  for (auto [text, rect] : {std::pair{&UpperLabel, UpperLabelRect}, std::pair{&LowerLabel, LowerLabelRect}}) {
    if (!shown || text->empty()) continue;
    InflateRectSigned(rect, tolerance, tolerance);
    if (rect.Contains(point)) return true;
  }
  return false;
}

// ---- Links and transfers -------------------------------------------------------------------------------------

bool TDrawOneBracket::IsReferenced(const TColl<TGraphObject>& list) const {
  bool found = false;
  ForEachObjectDeep(list, [&](TGraphObject& object) {
    if (found || &object == this) return;
    found = (object.GetKind() == kGraphOneBracket && object.GetLinkID() == LinkID) || object.HoldsLinkKey(LinkID);
  });
  return found;
}

void TDrawOneBracket::BeginTransfer(TPicture& target) {
  if (TransferPending || !HasLinkID()) return;
  SavedLinkID = LinkID;
  if (!IsReferenced(target.Objects())) return;
  // The target uses the identifier already: this bracket, its partners and the atoms that name them take a
  // new one until the copy is done, so that the copies stay linked among themselves.
  const sys::TGUID fresh = sys::NewGUID();
  LinkID = fresh;
  TransferPending = true;
  if (!Owner) return;
  ForEachObjectDeep(Owner->Objects(), [&](TGraphObject& object) {
    auto* partner = dynamic_cast<TDrawOneBracket*>(&object);
    if (partner && partner != this && !partner->TransferPending && partner->LinkID == SavedLinkID) {
      partner->SavedLinkID = partner->LinkID;
      partner->LinkID = fresh;
      partner->TransferPending = true;
    }
  });
  for (TGraphObject* object : Owner->Objects()) object->ReplaceLinkKey(SavedLinkID, fresh);
}

void TDrawOneBracket::EndTransfer(std::int32_t count) {
  if (!TransferPending) return;
  if (Owner) {
    for (std::int32_t i = 0; i < std::min(count, Owner->ObjectCount()); ++i) {
      Owner->GetObject(i)->ReplaceLinkKey(LinkID, SavedLinkID);
    }
  }
  LinkID = SavedLinkID;
  TransferPending = false;
}

bool TDrawOneBracket::ResolveTransfer(const TPicture& source, std::int32_t sourceCount, std::int32_t firstNewIndex) {
  bool drop = TDrawBrackets::ResolveTransfer(source, sourceCount, firstNewIndex);
  if (!drop && HasLinkID() && Owner) {
    const std::int32_t copied = CountBrackets(Owner->Objects(), firstNewIndex, Owner->ObjectCount(), LinkID);
    const std::int32_t original = CountBrackets(source.Objects(), 0, sourceCount, LinkID);
    drop = copied != original;
  }
  if (drop && HasLinkID() && Owner) {
    for (std::int32_t i = std::max(firstNewIndex, 0); i < Owner->ObjectCount(); ++i) {
      Owner->GetObject(i)->RemoveLinkKey(LinkID);
    }
  }
  return drop;
}

void TDrawOneBracket::BeforeDelete() {
  TDrawBrackets::BeforeDelete();
  if (!HasLinkID() || !Owner) return;
  for (const TGraphObject* object : Owner->Objects()) {
    if (object != this && object->GetKind() == kGraphOneBracket && object->GetLinkID() == LinkID) return;
  }
  for (TGraphObject* object : Owner->Objects()) object->RemoveLinkKey(LinkID);
}

}  // namespace ventrolo
