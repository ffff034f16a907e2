#include "document/shapes/geom_shape.h"

#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "base/stream_errors.h"
#include "document/objects/stored_fields.h"

namespace ventrolo {
namespace {

/// The flattening tolerance in page units: the greatest distance of a chord from its curve.
constexpr float kFlatTolerance = 4.0f;
constexpr std::int32_t kMaxCurveSteps = 100;
/// Curves of more steps are thinned: points in line with their neighbours are dropped.
constexpr std::int32_t kUnthinnedSteps = 8;
constexpr float kThinSlack = 0.001f;
/// False position stops this close to either end of its interval.
constexpr float kRayParameterEpsilon = 0.00001f;
/// JoinShape drops a vertex this close to the joint.
constexpr float kJoinDistance = 1.0f;
/// A stored vertex: its flags and its position.
constexpr std::int64_t kMinVertexBytes = 9;

/// The power form of one coordinate of a cubic segment: A t^3 + B t^2 + C t + D.
struct TCubic {
  TRPoint A, B, C, D;

  TCubic(const TVertex& v, const TVertex& n) {
    const TRPoint delta = n.Point() - v.Point();
    const TRPoint a = v.OutHandle * 3.0f;
    const TRPoint b = n.InHandle * 3.0f;
    A = a + b - delta * 2.0f;
    B = delta * 3.0f - a * 2.0f - b;
    C = a;
    D = v.Point();
  }
  TRPoint At(float t) const { return ((A * t + B) * t + C) * t + D; }
  TRPoint Derivative(float t) const { return (A * (3.0f * t) + B * 2.0f) * t + C; }
};

float Length(TRPoint p) { return std::hypot(p.X, p.Y); }

TRPoint WithLength(TRPoint direction, float length) {
  const float current = Length(direction);
  if (current == 0.0f) return {};
  return direction * (length / current);
}

TPoint Rounded(TRPoint p) { return {RoundSingleClamped(p.X), RoundSingleClamped(p.Y)}; }

float StepFor(float a, float b) {
  float step = 1.0f;
  if (a != 0.0f) {
    step = std::sqrt(std::fabs(kFlatTolerance / (6.0f * a)));
    if (b != 0.0f) step = std::min(step, std::fabs(kFlatTolerance / (2.0f * b)));
  } else if (b != 0.0f) {
    step = std::fabs(kFlatTolerance / (2.0f * b));
  }
  return step;
}

std::int32_t CurveSteps(const TCubic& cubic) {
  float step = std::min(StepFor(cubic.A.X, cubic.B.X), StepFor(cubic.A.Y, cubic.B.Y));
  if (step == 0.0f) step = 0.01f;
  const double steps = std::round(1.0 / step);
  if (!(steps >= 1.0)) return 1;  // also a curve of coordinates that are no numbers
  return static_cast<std::int32_t>(std::min(steps, static_cast<double>(kMaxCurveSteps)));
}

/// Adds the evaluated points, dropping those that lie on the straight run from the last one kept.
void AddThinned(std::vector<TPoint>& out, const std::vector<TPoint>& points) {
  out.push_back(points.front());
  TPoint kept = points.front();
  float run = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    run += PointDist(points[i - 1], points[i]);
    if (std::fabs(run - PointDist(kept, points[i])) > kThinSlack) {
      kept = points[i - 1];
      out.push_back(kept);
      run = PointDist(kept, points[i]);
    }
  }
  if (run != 0.0f) out.push_back(points.back());
}

/// Extends the range by the values of one coordinate at the roots of its derivative inside (0, 1).
void ExtendByExtremes(float a, float b, float c, float d, float& lo, float& hi) {
  auto take = [&](float t) {
    if (t <= 0.0f || t >= 1.0f) return;
    const float value = ((a * t + b) * t + c) * t + d;
    lo = std::min(lo, value);
    hi = std::max(hi, value);
  };
  if (a == 0.0f) {
    if (b != 0.0f) take(-c / (2.0f * b));
    return;
  }
  const float disc = 4.0f * b * b - 12.0f * a * c;
  if (disc < 0.0f) return;
  const float root = std::sqrt(disc);
  take((-2.0f * b + root) / (6.0f * a));
  take((-2.0f * b - root) / (6.0f * a));
}

}  // namespace

// ---- Vertices ----------------------------------------------------------------------------------------------

TVertex::TVertex(const TVertex& source)
    : TBaseObject(),
      Kind(source.Kind),
      X(source.X),
      Y(source.Y),
      InHandle(source.InHandle),
      OutHandle(source.OutHandle) {}

TVertex::TVertex(TBaseStream& stream) {
  const std::uint8_t flags = stream.ReadByte();
  Kind = flags & ~kVertexStoredInHandle;
  X = stream.ReadSingle();
  Y = stream.ReadSingle();
  if (flags & kVertexStoredInHandle) InHandle = {stream.ReadSingle(), stream.ReadSingle()};
  if (flags & kVertexCurve) OutHandle = {stream.ReadSingle(), stream.ReadSingle()};
}

void TVertex::Store(TBaseStream& stream) const {
  const bool inStored = Prev && Prev->IsCurve();
  std::uint8_t flags = Kind & ~kVertexStoredInHandle;
  if (inStored) flags |= kVertexStoredInHandle;
  stream.WriteByte(flags);
  stream.WriteSingle(X);
  stream.WriteSingle(Y);
  if (inStored) {
    stream.WriteSingle(InHandle.X);
    stream.WriteSingle(InHandle.Y);
  }
  if (flags & kVertexCurve) {
    stream.WriteSingle(OutHandle.X);
    stream.WriteSingle(OutHandle.Y);
  }
}

bool TVertex::IsFinite() const {
  return std::isfinite(X) && std::isfinite(Y) && std::isfinite(InHandle.X) && std::isfinite(InHandle.Y) &&
         std::isfinite(OutHandle.X) && std::isfinite(OutHandle.Y);
}

void TVertex::SetLine() {
  Kind = kVertexLine;
  OutHandle = {};
  if (Next) Next->InHandle = {};
}

void TVertex::SetCurve(float outX, float outY, float nextInX, float nextInY) {
  Kind = kVertexCurve;
  OutHandle = {outX, outY};
  if (Next) Next->InHandle = {nextInX, nextInY};
}

void TVertex::SetInHandlePoint(TRPoint p) {
  InHandle = Point() - p;
  const bool aligned = Kind & kVertexAligned;
  const bool matched = Kind & kVertexMatched;
  if (!IsCurve() && Next) {
    // The own segment is straight: the handle follows that line's continuation behind the vertex.
    const TRPoint line = Next->Point() - Point();
    if (aligned) InHandle = WithLength(line, Length(InHandle));
    if (matched) InHandle = WithLength(InHandle, Length(line) / 3.0f);
    return;
  }
  if (aligned && matched) {
    OutHandle = InHandle;
  } else if (aligned) {
    if (Length(InHandle) != 0.0f) OutHandle = WithLength(InHandle, Length(OutHandle));
  } else if (matched) {
    OutHandle = WithLength(OutHandle, Length(InHandle));
  }
}

void TVertex::SetOutHandlePoint(TRPoint p) {
  OutHandle = p - Point();
  const bool aligned = Kind & kVertexAligned;
  const bool matched = Kind & kVertexMatched;
  if (Prev && !Prev->IsCurve()) {
    const TRPoint line = Point() - Prev->Point();
    if (aligned) OutHandle = WithLength(line, Length(OutHandle));
    if (matched) OutHandle = WithLength(OutHandle, Length(line) / 3.0f);
    return;
  }
  if (aligned && matched) {
    InHandle = OutHandle;
  } else if (aligned) {
    if (Length(OutHandle) != 0.0f) InHandle = WithLength(OutHandle, Length(InHandle));
  } else if (matched) {
    InHandle = WithLength(InHandle, Length(OutHandle));
  }
}

void TVertex::UpdateSmoothing() {
  if (Kind & kVertexAligned) AlignHandles();
  if (Kind & kVertexMatched) MatchHandleLengths();
}

void TVertex::AlignHandles() {
  Kind &= ~kVertexAligned;
  if (!Prev || !Next) return;
  const bool ownCurve = IsCurve();
  const bool inCurve = Prev->IsCurve();
  if (!ownCurve && inCurve) {
    InHandle = WithLength(Next->Point() - Point(), Length(InHandle));
  } else if (ownCurve && !inCurve) {
    OutHandle = WithLength(Point() - Prev->Point(), Length(OutHandle));
  } else if (ownCurve && inCurve) {
    const TRPoint sum = InHandle + OutHandle;
    InHandle = WithLength(sum, Length(InHandle));
    OutHandle = WithLength(sum, Length(OutHandle));
  } else {
    return;
  }
  Kind |= kVertexAligned;
}

void TVertex::MatchHandleLengths() {
  Kind &= ~kVertexMatched;
  if (!Prev || !Next) return;
  const bool ownCurve = IsCurve();
  const bool inCurve = Prev->IsCurve();
  if (!ownCurve && inCurve) {
    InHandle = WithLength(InHandle, Length(Next->Point() - Point()) / 3.0f);
  } else if (ownCurve && !inCurve) {
    OutHandle = WithLength(OutHandle, Length(Point() - Prev->Point()) / 3.0f);
  } else if (ownCurve && inCurve) {
    const float mean = (Length(InHandle) + Length(OutHandle)) / 2.0f;
    InHandle = WithLength(InHandle, mean);
    OutHandle = WithLength(OutHandle, mean);
  } else {
    return;
  }
  Kind |= kVertexMatched;
}

void TVertex::MoveBy(float dx, float dy) {
  X += dx;
  Y += dy;
}

void TVertex::ScaleBy(TRPoint factors, TRPoint offset) {
  X = X * factors.X + offset.X;
  Y = Y * factors.Y + offset.Y;
  InHandle = {InHandle.X * factors.X, InHandle.Y * factors.Y};
  OutHandle = {OutHandle.X * factors.X, OutHandle.Y * factors.Y};
}

void TVertex::Rotate(float cx, float cy, float sine, float cosine) {
  RotatePointSinCos(X, Y, cx, cy, cosine, sine);
  auto turn = [&](TRPoint& h) { h = {h.X * cosine + h.Y * sine, -h.X * sine + h.Y * cosine}; };
  turn(InHandle);
  turn(OutHandle);
}

void TVertex::Transform(const TAffineMatrix& m) {
  const TRPoint p = m.Map(Point());
  X = p.X;
  Y = p.Y;
  auto linear = [&](TRPoint& h) { h = {h.X * m.ScaleX + h.Y * m.ShearXY, h.Y * m.ScaleY + h.X * m.ShearYX}; };
  linear(InHandle);
  linear(OutHandle);
}

bool TVertex::IsNear(TPoint point, std::int32_t tolerance) const {
  return std::fabs(X - static_cast<float>(point.X)) <= static_cast<float>(tolerance) &&
         std::fabs(Y - static_cast<float>(point.Y)) <= static_cast<float>(tolerance);
}

TRPoint TVertex::PointAt(float t) const {
  if (!Next) return {};
  if (!IsCurve()) return Point() + (Next->Point() - Point()) * t;
  return TCubic(*this, *Next).At(t);
}

TVertex* TVertex::SplitAt(float t) {
  if (!Next) return nullptr;
  TVertex* next = Next;
  auto* split = new TVertex(0, 0);
  if (IsCurve()) {
    const TCubic cubic(*this, *next);
    const TRPoint p = cubic.At(t);
    const TRPoint slope = cubic.Derivative(t);
    split->X = p.X;
    split->Y = p.Y;
    split->Kind = kVertexCurve | kVertexAligned;
    split->InHandle = slope * (t / 3.0f);
    split->OutHandle = slope * ((1.0f - t) / 3.0f);
    OutHandle = OutHandle * t;
    next->InHandle = next->InHandle * (1.0f - t);
  } else {
    const TRPoint p = Point() + (next->Point() - Point()) * t;
    split->X = p.X;
    split->Y = p.Y;
  }
  split->Prev = this;
  split->Next = next;
  next->Prev = split;
  Next = split;
  return split;
}

bool TVertex::IntersectRay(TRPoint p, TRPoint d, float& t) const {
  if (!Next) return false;
  TRPoint hit;
  const TRPoint start = Point();
  const TRPoint end = Next->Point();
  if (!SegmentLineIntersect(start, end, p, d, hit)) return false;
  const float chord = RPointDist(start, end);
  if (!IsCurve()) {
    t = chord == 0.0f ? 0.0f : RPointDist(hit, start) / chord;
    return true;
  }
  // False position along the curve: narrow [t0, t1] to the sub-chord that the ray meets.
  const TCubic cubic(*this, *Next);
  float t0 = 0.0f;
  float t1 = 1.0f;
  TRPoint a = start;
  TRPoint b = end;
  for (;;) {
    const float length = RPointDist(a, b);
    if (length == 0.0f) {
      t = t0;
      break;
    }
    t = t0 + (t1 - t0) * RPointDist(hit, a) / length;
    if (t - t0 < kRayParameterEpsilon || t1 - t < kRayParameterEpsilon) break;
    const TRPoint c = cubic.At(t);
    if (SegmentLineIntersect(c, b, p, d, hit)) {
      t0 = t;
      a = c;
    } else if (SegmentLineIntersect(a, c, p, d, hit)) {
      t1 = t;
      b = c;
    } else {
      break;
    }
  }
  return true;
}

bool TVertex::IntersectRayFlat(TRPoint p, TRPoint d, TRPoint& hit) const {
  if (!Next) return false;
  std::vector<TPoint> points;
  Flatten(points, false);
  points.push_back(Rounded(Next->Point()));
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (SegmentLineIntersect(PointToRPoint(points[i - 1]), PointToRPoint(points[i]), p, d, hit)) return true;
  }
  return false;
}

std::int32_t TVertex::Flatten(std::vector<TPoint>& points, bool straightOnly) const {
  if (!Next || !IsCurve() || straightOnly) {
    points.push_back(Rounded(Point()));
    return 1;
  }
  const TCubic cubic(*this, *Next);
  const std::int32_t steps = CurveSteps(cubic);
  std::vector<TPoint> evaluated;
  evaluated.reserve(static_cast<std::size_t>(steps));
  for (std::int32_t i = 0; i < steps; ++i) {
    evaluated.push_back(Rounded(cubic.At(static_cast<float>(i) / static_cast<float>(steps))));
  }
  if (steps <= kUnthinnedSteps) {
    points.insert(points.end(), evaluated.begin(), evaluated.end());
  } else {
    AddThinned(points, evaluated);
  }
  return steps;
}

TRRect TVertex::GetSegmentBounds() const {
  TRRect r{X, Y, X, Y};
  if (!Next) return r;
  ExtendRBoundsPt(r, Next->X, Next->Y);
  if (IsCurve()) {
    const TCubic c(*this, *Next);
    ExtendByExtremes(c.A.X, c.B.X, c.C.X, c.D.X, r.Left, r.Right);
    ExtendByExtremes(c.A.Y, c.B.Y, c.C.Y, c.D.Y, r.Top, r.Bottom);
  }
  return r;
}

// ---- Shapes ------------------------------------------------------------------------------------------------

TGeomShape::TGeomShape(const TGeomShape& source) : TBaseObject() { Assign(source); }

TGeomShape::~TGeomShape() { Clear(); }

std::unique_ptr<TGeomShape> TGeomShape::Load(TBaseStream& stream) {
  auto shape = std::make_unique<TGeomShape>();
  shape->LoadFrom(stream);
  return shape;
}

void TGeomShape::LoadFrom(TBaseStream& stream) {
  Clear();
  const std::int16_t stored = stream.ReadSmallInt();
  const bool closed = stream.ReadBool();
  const std::int32_t count = ReadCount(stream, stored, kMinVertexBytes);
  if (!stream.IsOK()) RaiseFail(*this);
  for (std::int32_t i = 0; i < count && stream.IsOK(); ++i) {
    auto vertex = std::make_unique<TVertex>(stream);
    if (!vertex->IsFinite()) RaiseFail(*this);
    if (stream.IsOK()) AddVertex(vertex.release());
  }
  if (!stream.IsOK()) RaiseFail(*this);
  if (closed) Link();
}

void TGeomShape::Store(TBaseStream& stream) const {
  if (!WriteSmallCount(stream, static_cast<std::size_t>(Count()))) return;
  stream.WriteBool(IsClosed());
  ForEach([&](TVertex& v) { v.Store(stream); });
}

std::int32_t TGeomShape::Count() const {
  std::int32_t count = 0;
  for (const TVertex* v = first_; v; v = After(v)) ++count;
  return count;
}

TVertex* TGeomShape::VertexAt(std::int32_t index) const {
  if (index < 0) return nullptr;
  TVertex* v = first_;
  for (; v && index > 0; --index) v = After(v);
  return v;
}

TVertex* TGeomShape::FirstThat(const std::function<bool(TVertex&)>& test) const {
  for (TVertex* v = first_; v; v = After(v)) {
    if (test(*v)) return v;
  }
  return nullptr;
}

void TGeomShape::ForEach(const std::function<void(TVertex&)>& action) const {
  for (TVertex* v = first_; v;) {
    TVertex* next = After(v);
    action(*v);
    v = next;
  }
}

void TGeomShape::AddVertex(TVertex* vertex) {
  if (!first_) {
    first_ = last_ = vertex;
    vertex->Prev = vertex->Next = nullptr;
    return;
  }
  InsertAfter(last_, vertex);
}

void TGeomShape::InsertFirst(TVertex* vertex) {
  if (!first_) return AddVertex(vertex);
  const bool closed = IsClosed();
  vertex->Next = first_;
  vertex->Prev = closed ? last_ : nullptr;
  first_->Prev = vertex;
  if (closed) last_->Next = vertex;
  first_ = vertex;
}

void TGeomShape::InsertAfter(TVertex* at, TVertex* vertex) {
  TVertex* next = at->Next;
  vertex->Prev = at;
  vertex->Next = next;
  at->Next = vertex;
  if (next) next->Prev = vertex;
  if (at == last_) last_ = vertex;
}

void TGeomShape::UnlinkVertex(TVertex* vertex) {
  if (!vertex) return;
  if (vertex->Next == vertex || (vertex == first_ && vertex == last_)) {
    first_ = last_ = nullptr;
  } else {
    if (vertex->Prev) vertex->Prev->Next = vertex->Next;
    if (vertex->Next) vertex->Next->Prev = vertex->Prev;
    if (vertex == first_) first_ = vertex->Next;
    if (vertex == last_) last_ = vertex->Prev;
  }
  vertex->Prev = vertex->Next = nullptr;
}

void TGeomShape::DeleteVertex(TVertex* vertex) {
  UnlinkVertex(vertex);
  delete vertex;
}

void TGeomShape::Clear() {
  for (TVertex* v = first_; v;) {
    TVertex* next = After(v);
    delete v;
    v = next;
  }
  first_ = last_ = nullptr;
}

void TGeomShape::AddPoint(float x, float y) {
  TVertex* previous = last_;
  AddVertex(new TVertex(x, y));
  if (previous) previous->SetLine();
}

void TGeomShape::AddBezierPoint(float x, float y, float outX, float outY, float inX, float inY) {
  TVertex* previous = last_;
  AddVertex(new TVertex(x, y));
  if (previous) previous->SetCurve(outX, outY, inX, inY);
}

void TGeomShape::Close() {
  if (IsEmpty()) return;
  Link();
  last_->SetLine();
}

void TGeomShape::CloseBezier(float outX, float outY, float inX, float inY) {
  if (IsEmpty()) return;
  Link();
  last_->SetCurve(outX, outY, inX, inY);
}

void TGeomShape::Link() {
  if (IsEmpty()) return;
  last_->Next = first_;
  first_->Prev = last_;
}

void TGeomShape::Assign(const TGeomShape& source) {
  if (&source == this) return;
  Clear();
  source.ForEach([&](TVertex& v) { AddVertex(new TVertex(v)); });
  if (source.IsClosed()) Link();
}

void TGeomShape::SetLine(float x1, float y1, float x2, float y2) {
  Clear();
  AddPoint(x1, y1);
  AddPoint(x2, y2);
}

void TGeomShape::SetPoints(std::span<const TPoint> points, bool closed) {
  Clear();
  for (TPoint p : points) AddPoint(static_cast<float>(p.X), static_cast<float>(p.Y));
  if (closed) Close();
}

void TGeomShape::SetRPoints(std::span<const TRPoint> points) {
  Clear();
  for (TRPoint p : points) AddPoint(p.X, p.Y);
}

void TGeomShape::SetRPolygon(std::span<const TRPoint> points) {
  SetRPoints(points);
  Close();
}

void TGeomShape::SetRect(float left, float top, float right, float bottom) {
  Clear();
  AddPoint(left, top);
  AddPoint(right, top);
  AddPoint(right, bottom);
  AddPoint(left, bottom);
  Close();
}

void TGeomShape::SetRoundRect(float left, float top, float right, float bottom, float radius) {
  TRRect r{left, top, right, bottom};
  NormalizeRRect(r);
  const float rr = std::min({std::fabs(radius), r.Width() / 2.0f, r.Height() / 2.0f});
  const float h = rr * kBezierCircle;
  Clear();
  AddPoint(r.Left + rr, r.Top);
  AddPoint(r.Right - rr, r.Top);
  AddBezierPoint(r.Right, r.Top + rr, h, 0, 0, h);
  AddPoint(r.Right, r.Bottom - rr);
  AddBezierPoint(r.Right - rr, r.Bottom, 0, h, -h, 0);
  AddPoint(r.Left + rr, r.Bottom);
  AddBezierPoint(r.Left, r.Bottom - rr, -h, 0, 0, -h);
  AddPoint(r.Left, r.Top + rr);
  CloseBezier(0, -h, h, 0);
}

void TGeomShape::SetEllipse(float left, float top, float right, float bottom) {
  const float rx = std::fabs((right - left) / 2.0f);
  const float ry = std::fabs((bottom - top) / 2.0f);
  const float cx = left + (right - left) / 2.0f;
  const float cy = top + (bottom - top) / 2.0f;
  const float hx = rx * kBezierCircle;
  const float hy = ry * kBezierCircle;
  Clear();
  AddPoint(cx, cy - ry);
  AddBezierPoint(cx + rx, cy, hx, 0, 0, hy);
  AddBezierPoint(cx, cy + ry, 0, hy, -hx, 0);
  AddBezierPoint(cx - rx, cy, -hx, 0, 0, -hy);
  CloseBezier(0, -hy, hx, 0);
}

void TGeomShape::CutArc(float startX, float startY, float endX, float endY) {
  TVertex* v0 = VertexAt(0);
  TVertex* v2 = VertexAt(2);
  if (!v0 || !v2) return;
  const TRPoint centre = RMidPoint(v0->Point(), v2->Point());
  auto cutAt = [&](TRPoint target) -> TVertex* {
    const TRPoint direction = target - centre;
    for (TVertex* v = first_; v; v = After(v)) {
      float t = 0.0f;
      if (!v->IntersectRay(centre, direction, t)) continue;
      if (t <= 0.0f) return v;
      if (t >= 1.0f) return v->Next;
      return SplitVertexAt(v, t);
    }
    return nullptr;
  };
  TVertex* start = cutAt({startX, startY});
  TVertex* end = cutAt({endX, endY});
  if (!start || !end || start == end) return;
  for (TVertex* v = end->Next; v && v != start;) {
    TVertex* next = v->Next;
    delete v;
    v = next;
  }
  end->Next = start;
  start->Prev = end;
  first_ = start;
  last_ = end;
  first_->Prev = nullptr;
  last_->Next = nullptr;
}

void TGeomShape::JoinShape(const TGeomShape& source, bool atEnd, bool atSourceFirst) {
  // A copy in the direction in which it is joined.
  TGeomShape copy;
  if (atEnd == atSourceFirst) {
    copy.Assign(source);
  } else {
    source.ForEach([&](TVertex& v) {
      auto* w = new TVertex(v);
      w->InHandle = v.OutHandle * -1.0f;
      w->OutHandle = v.InHandle * -1.0f;
      w->Kind = v.Prev ? v.Prev->Kind : std::uint8_t{kVertexLine};
      copy.InsertFirst(w);
    });
  }
  auto take = [&](TVertex* w) {
    TVertex* joint = atEnd ? last_ : first_;
    copy.UnlinkVertex(w);
    if (joint && PointDistance(joint->X, joint->Y, w->X, w->Y) <= kJoinDistance) {
      if (w->IsCurve()) {
        joint->Kind = kVertexCurve;
        if (atEnd) {
          joint->OutHandle = w->OutHandle;
        } else {
          joint->InHandle = w->InHandle;
        }
      }
      delete w;
      return;
    }
    if (atEnd) {
      AddVertex(w);
    } else {
      InsertFirst(w);
    }
  };
  // The copy starts at its joint end when it is appended and ends there when it is put in front.
  if (atEnd) {
    while (TVertex* w = copy.First()) take(w);
  } else {
    while (TVertex* w = copy.Last()) take(w);
  }
}

TVertex* TGeomShape::SplitVertexAt(TVertex* vertex, float t) {
  const bool wasLast = vertex == last_;
  TVertex* split = vertex->SplitAt(t);
  if (split && wasLast) last_ = split;
  return split;
}

std::vector<TPoint> TGeomShape::GetPointArray(bool* truncated) const {
  std::vector<TPoint> points;
  for (const TVertex* v = first_; v; v = After(v)) v->Flatten(points, false);
  if (IsClosed()) points.push_back(Rounded(first_->Point()));
  const bool cut = points.size() > kMaxOutlinePoints;
  if (cut) points.resize(kMaxOutlinePoints);
  if (truncated) *truncated = cut;
  return points;
}

std::vector<TPoint> TGeomShape::GetPartialPointArray(TVertex* start, std::int32_t lastIndex) const {
  std::vector<TPoint> points;
  TVertex* v = start;
  for (std::int32_t i = 0; v && i <= lastIndex; ++i, v = v->Next) v->Flatten(points, i == lastIndex);
  if (points.size() > kMaxOutlinePoints) points.resize(kMaxOutlinePoints);
  return points;
}

TRRect TGeomShape::GetBounds() const {
  TRRect bounds{0, 0, -1, -1};
  for (const TVertex* v = first_; v; v = After(v)) bounds = UnionRRect(bounds, v->GetSegmentBounds());
  return bounds;
}

void TGeomShape::MoveBy(float dx, float dy) {
  ForEach([&](TVertex& v) { v.MoveBy(dx, dy); });
}

void TGeomShape::ScaleBy(TRPoint factors, TRPoint offset) {
  ForEach([&](TVertex& v) { v.ScaleBy(factors, offset); });
}

void TGeomShape::Rotate(float cx, float cy, float sine, float cosine) {
  ForEach([&](TVertex& v) { v.Rotate(cx, cy, sine, cosine); });
}

void TGeomShape::Transform(const TAffineMatrix& matrix) {
  ForEach([&](TVertex& v) { v.Transform(matrix); });
}

}  // namespace ventrolo
