// The outline of every drawing shape, frame, bracket and callout: an open chain or a closed ring of
// vertices, each starting a straight or a cubic Bezier segment towards its successor. Coordinates are
// singles in the picture's space. The shape flattens itself into integer points for the drawing port,
// measures its bounds, meets rays, splits segments, follows geometry changes and has a compact stored form.
//
// The segment from a curve vertex V to N = V.Next has the control points V, V + V.OutHandle,
// N - N.InHandle and N. A straight segment keeps both of those handles zero.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "base/affine.h"
#include "base/base_object.h"
#include "base/geometry.h"

namespace ventrolo {

class TBaseStream;

/// The bits of a vertex's kind byte. The values are stored in files.
enum TVertexKind : std::uint8_t {
  kVertexLine = 0x01,
  kVertexCurve = 0x02,
  kVertexSegmentMask = 0x03,
  /// Keep the two handles of the vertex in line.
  kVertexAligned = 0x10,
  /// Keep the two handle lengths equal.
  kVertexMatched = 0x20,
  /// Only in the stored form: the previous vertex starts a curve, so the in-handle follows.
  kVertexStoredInHandle = 0x80,
};

/// Control points of a Bezier handle: 4/3 (sqrt 2 - 1), a quarter of a circle.
inline constexpr float kBezierCircle = 0.552285f;
/// No outline flattens to more points than this; the rest is cut.
inline constexpr std::size_t kMaxOutlinePoints = 8190;

class TVertex : public TBaseObject {
 public:
  TVertex(float x, float y) : X(x), Y(y) {}
  /// Kind, position and handles; no links.
  TVertex(const TVertex& source);
  /// One stored vertex record; a handle that is not stored is zero.
  explicit TVertex(TBaseStream& stream);
  TVertex& operator=(const TVertex&) = delete;

  /// The record; looks at Prev to tell whether the in-handle is written.
  void Store(TBaseStream& stream) const;

  TRPoint Point() const { return {X, Y}; }
  bool IsCurve() const { return (Kind & kVertexSegmentMask) == kVertexCurve; }
  bool HasSegment() const { return Next != nullptr; }
  /// True when the position and both handles are numbers; a stored outline with another one is damaged.
  bool IsFinite() const;

  /// A straight segment towards Next: the tie bits go, both handles of the segment become zero.
  void SetLine();
  /// A curve towards Next with the out-handle and Next's in-handle.
  void SetCurve(float outX, float outY, float nextInX, float nextInY);
  /// Places a handle at an absolute point and keeps the tied handle in line.
  void SetInHandlePoint(TRPoint p);
  void SetOutHandlePoint(TRPoint p);
  /// Applies the tie bits again after the neighbours moved.
  void UpdateSmoothing();

  void MoveBy(float dx, float dy);
  void ScaleBy(TRPoint factors, TRPoint offset);
  void Rotate(float cx, float cy, float sine, float cosine);
  void Transform(const TAffineMatrix& matrix);

  bool IsNear(TPoint point, std::int32_t tolerance) const;
  /// The point at parameter t of the vertex's segment; (0, 0) without a segment.
  TRPoint PointAt(float t) const;
  /// A new vertex at t between this one and Next; null without a segment.
  TVertex* SplitAt(float t);
  /// True when the ray from p along d meets the segment; t is the parameter there.
  bool IntersectRay(TRPoint p, TRPoint d, float& t) const;
  /// The same on the flattened segment, giving the meeting point.
  bool IntersectRayFlat(TRPoint p, TRPoint d, TRPoint& hit) const;
  /// Appends the integer points of the segment (its end belongs to the next one); the number of steps.
  std::int32_t Flatten(std::vector<TPoint>& points, bool straightOnly) const;
  TRRect GetSegmentBounds() const;

  std::uint8_t Kind = kVertexLine;
  float X = 0;
  float Y = 0;
  TRPoint InHandle;
  TRPoint OutHandle;
  /// Links along the outline; the shape owns every vertex.
  TVertex* Prev = nullptr;
  TVertex* Next = nullptr;

 private:
  void AlignHandles();
  void MatchHandleLengths();
};

class TGeomShape : public TBaseObject {
 public:
  TGeomShape() = default;
  /// Copies of every vertex; closed when the source is.
  TGeomShape(const TGeomShape& source);
  TGeomShape& operator=(const TGeomShape&) = delete;
  /// The stored form; a stream error or a coordinate that is no number raises EFail.
  static std::unique_ptr<TGeomShape> Load(TBaseStream& stream);
  ~TGeomShape() override;

  /// A 16-bit count, the closed flag, the vertices. A count beyond the field reports kStreamBadData.
  void Store(TBaseStream& stream) const;
  /// Replaces the vertices by those of a stored form; a stream error raises EFail.
  void LoadFrom(TBaseStream& stream);

  TVertex* First() const { return first_; }
  TVertex* Last() const { return last_; }
  std::int32_t Count() const;
  /// No vertex or only one.
  bool IsEmpty() const { return first_ == last_; }
  bool IsClosed() const { return first_ && first_ != last_ && last_->Next == first_; }
  /// Null past the end.
  TVertex* VertexAt(std::int32_t index) const;
  TVertex* FirstThat(const std::function<bool(TVertex&)>& test) const;
  void ForEach(const std::function<void(TVertex&)>& action) const;

  /// After Last; in a ring between Last and First, so that the ring stays closed. Takes the vertex over.
  void AddVertex(TVertex* vertex);
  void InsertFirst(TVertex* vertex);
  /// Inserts a vertex after another one of the shape; after Last it becomes Last.
  void InsertAfter(TVertex* at, TVertex* vertex);
  /// Takes the vertex out (the caller owns it again) and repairs the links.
  void UnlinkVertex(TVertex* vertex);
  void DeleteVertex(TVertex* vertex);
  void Clear();

  void AddPoint(float x, float y);
  void AddBezierPoint(float x, float y, float outX, float outY, float inX, float inY);
  /// Link Last to First: with a straight closing segment, with a curve, or leaving kinds as they are.
  void Close();
  void CloseBezier(float outX, float outY, float inX, float inY);
  void Link();

  void Assign(const TGeomShape& source);
  void SetLine(float x1, float y1, float x2, float y2);
  void SetPoints(std::span<const TPoint> points, bool closed);
  void SetRPoints(std::span<const TRPoint> points);
  void SetRPolygon(std::span<const TRPoint> points);
  void SetRect(float left, float top, float right, float bottom);
  void SetRoundRect(float left, float top, float right, float bottom, float radius);
  void SetEllipse(float left, float top, float right, float bottom);

  /// Turns a closed outline into the open arc between the directions of two points seen from its centre.
  void CutArc(float startX, float startY, float endX, float endY);
  /// Adds a copy of another outline at one end of this one.
  void JoinShape(const TGeomShape& source, bool atEnd, bool atSourceFirst);
  /// SplitAt on a vertex of this shape; a new vertex after Last becomes Last.
  TVertex* SplitVertexAt(TVertex* vertex, float t);

  /// The flattened outline, a ring ending with its first point again; at most kMaxOutlinePoints points,
  /// truncated tells whether any were cut.
  std::vector<TPoint> GetPointArray(bool* truncated = nullptr) const;
  std::vector<TPoint> GetPartialPointArray(TVertex* start, std::int32_t lastIndex) const;
  /// (0, 0, -1, -1) for an empty shape.
  TRRect GetBounds() const;

  void MoveBy(float dx, float dy);
  void ScaleBy(TRPoint factors, TRPoint offset);
  void Rotate(float cx, float cy, float sine, float cosine);
  void Transform(const TAffineMatrix& matrix);

 private:
  /// The vertex after v in traversal order, null after Last.
  TVertex* After(const TVertex* v) const { return v == last_ ? nullptr : v->Next; }

  TVertex* first_ = nullptr;
  TVertex* last_ = nullptr;
};

}  // namespace ventrolo
