// The arrow style: how open strokes (lines, polylines, arcs) end and how they are laid. A head sits at
// either end, and a stroke may be a double line of two parallel strokes with heads on each. The style also
// draws such a stroke on a port from a polyline in device points.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/geometry.h"
#include "document/styles/graph_style.h"

namespace ventrolo {

class TGraphPort;

/// A head code: the low four bits give the shape, bit 4 fills it. The values are stored in files.
enum TArrowHeadCode : std::uint8_t {
  kHeadNone = 0,
  /// Half a head, on the normal side of the stroke.
  kHeadHalf = 1,
  kHeadFull = 2,
  /// Half a head, on the other side.
  kHeadHalfOther = 3,
  /// A head that spans both lines of a double stroke.
  kHeadSpanning = 4,
  kHeadShapeMask = 0x0F,
  kHeadFilled = 0x10,
};

/// The heads and stroke of an arrow; lengths in points (1/72 inch).
struct TArrowHeads {
  std::uint8_t EndHead = kHeadNone;
  /// At the last point on the second line of a double stroke.
  std::uint8_t EndHead2 = kHeadNone;
  std::uint8_t StartHead = kHeadNone;
  std::uint8_t StartHead2 = kHeadNone;
  /// The gap between the lines of a double stroke; 0 is a single stroke.
  std::int32_t Double = 0;
  std::int32_t HeadLength = 0;
  /// Half the head's width, from the axis to a barb.
  std::int32_t HeadWidth = 0;
  friend bool operator==(const TArrowHeads&, const TArrowHeads&) = default;
};

/// The record that marks every field as mixed: no real head code or stored length takes these values.
extern const TArrowHeads MixedArrowHeads;

/// Marks each field of the accumulated record that differs from the other one as mixed.
void MarkArrowDifferences(TArrowHeads& accumulated, const TArrowHeads& other);
/// Copies every field of the source that is not mixed into the target.
void MergeArrowHeads(TArrowHeads& target, const TArrowHeads& source);
/// Exchanges the heads at the two ends.
void SwapArrowEnds(TArrowHeads& heads);
/// Lays the heads that a user chose for each end as the body draws them. On a double body a full head spans
/// both lines, so that both end at its sides, and a half head at the start stands on the second line (with
/// the one at the end on the first, the two lines of an equilibrium). On a single body a spanning head
/// becomes a full one and a head kept only for the second line moves to the stroke.
void FitHeadsToBody(TArrowHeads& heads);
/// The head that a list of head shapes shows for an end: the spanning head as a full one, a half head on
/// either side as a half head, whichever line carries it.
std::uint8_t ShownHead(std::uint8_t head, std::uint8_t head2, std::int32_t gap);

/// The unit direction between two points, from a to b or from b to a; (0, 0) for equal points.
TRPoint ArrowPointDirection(TPoint a, TPoint b, bool fromA);

class TArrowStyle : public TGraphStyle {
 public:
  static constexpr std::uint8_t kStyleKind = kStyleArrow;

  TArrowStyle(const TArrowHeads& heads, std::int32_t resolution);
  TArrowStyle(const TArrowStyle& source) = default;
  explicit TArrowStyle(TBaseStream& stream);
  /// "HEADS0" to "HEADS3", "Double" and "Size" under the key; a filled full head at the end by default.
  static std::unique_ptr<TArrowStyle> CreateFromRegistry(std::string_view key, std::int32_t resolution);
  void WriteToRegistry(std::string_view key) const;

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphStyle> Clone() const override { return std::make_unique<TArrowStyle>(*this); }
  bool IsEqual(const TGraphStyle& other) const override;
  int Compare(const TGraphStyle& other) const override;
  void SetResolution(std::int32_t dpi) override { Resolution = dpi; }

  /// True when the style draws anything beyond a plain single stroke.
  bool HasHeads() const;
  /// True when a head spans both lines; it then points a whole head length beyond the stroke's end.
  bool HasSpanningHead() const;
  /// Draws the stroke and its heads through the polyline of device points.
  void DrawLine(TGraphPort& port, std::span<const TPoint> points, float scale) const;
  /// Grows a rectangle by what heads and a double stroke add beyond the points.
  void InflateDrawRect(TRect& rect, float scale) const;
  /// Adds the half gap of a double stroke to a hit-test tolerance.
  void AddStrokeWidth(std::int32_t& width, float scale) const;
  /// The direction in which a head at one end points; (0, 0) for fewer than two points.
  TRPoint ArrowEndDirection(std::span<const TPoint> points, bool atEnd, float scale) const;

  TArrowHeads Heads;
  std::int32_t Resolution;

 private:
  struct THeadGeometry;
  void DrawEnd(TGraphPort& port, std::span<const TPoint> points, float scale, bool atEnd) const;
  void DrawHead(TGraphPort& port, std::uint8_t code, const THeadGeometry& geometry, TRPoint tip) const;
  void DrawDoubleLine(TGraphPort& port, std::span<const TPoint> points, float halfGap) const;
};

}  // namespace ventrolo
