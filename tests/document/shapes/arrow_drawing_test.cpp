#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/mem_stream.h"
#include "base/stream_errors.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/poly_shapes.h"
#include "document/styles/arrow_style.h"
#include "ports/port/graph_port.h"
#include "shape_sheet.h"

namespace ventrolo::test {
namespace {

/// Notes every polyline and polygon drawn.
class TStrokePort : public TGraphPort {
 public:
  void GetClipRect(TRect& rect) const override { rect = {-10000, -10000, 10000, 10000}; }
  void Polyline(std::span<const TPoint> points) override { Lines.emplace_back(points.begin(), points.end()); }
  void Polygon(std::span<const TPoint> points) override { Fills.emplace_back(points.begin(), points.end()); }
  std::vector<std::vector<TPoint>> Lines;
  std::vector<std::vector<TPoint>> Fills;
};

TEST(ArrowDrawing, HeadsSitAtTheEndsAndShortStrokesDrawNothing) {
  const TArrowStyle style(TArrowHeads{kHeadFull | kHeadFilled, 0, kHeadHalf, 0, 0, 8, 2}, 300);
  TStrokePort port;
  const std::vector<TPoint> one{{5, 5}};
  style.DrawLine(port, one, 1.0f);
  EXPECT_TRUE(port.Lines.empty() && port.Fills.empty());

  const std::vector<TPoint> stroke{{0, 0}, {300, 0}};
  style.DrawLine(port, stroke, 1.0f);
  ASSERT_EQ(port.Lines.size(), 2u) << "the stroke and the open half head";
  ASSERT_EQ(port.Fills.size(), 1u);
  // The filled end head: 8 points long, 4 points wide at 300 dots per inch.
  const auto& head = port.Fills[0];
  EXPECT_EQ(head[1], (TPoint{300, 0}));
  EXPECT_EQ(head[0], (TPoint{300 - 33, -8}));
  EXPECT_EQ(head[2], (TPoint{300 - 33, 8}));
  EXPECT_EQ(port.Lines[1].size(), 2u);
  EXPECT_EQ(port.Lines[1][0], (TPoint{0, 0}));

  // Equal points: the heads have no direction and collapse to the tip.
  TStrokePort flat;
  const std::vector<TPoint> still{{7, 7}, {7, 7}};
  style.DrawLine(flat, still, 1.0f);
  ASSERT_EQ(flat.Fills.size(), 1u);
  for (TPoint p : flat.Fills[0]) EXPECT_EQ(p, (TPoint{7, 7}));
}

/// The distance from p to the segment a-b.
float SegmentDistance(TPoint p, TPoint a, TPoint b) {
  const float dx = static_cast<float>(b.X - a.X);
  const float dy = static_cast<float>(b.Y - a.Y);
  const float length = dx * dx + dy * dy;
  float t = length > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(a.X + t * dx - p.X, a.Y + t * dy - p.Y);
}

TEST(ArrowDrawing, HeadsChosenForAnEndAreLaidAsTheBodyDrawsThem) {
  constexpr std::uint8_t open = kHeadFull;
  constexpr std::uint8_t filled = kHeadFull | kHeadFilled;
  const struct {
    TArrowHeads chosen;
    TArrowHeads laid;
  } cases[] = {
      // On a double body a full head spans both lines, open or filled.
      {{open, 0, filled, 0, 4, 8, 2}, {kHeadSpanning, 0, kHeadSpanning | kHeadFilled, 0, 4, 8, 2}},
      // Half heads at both ends: the two lines of an equilibrium, each barb outwards.
      {{kHeadHalf, 0, kHeadHalf, 0, 4, 8, 2}, {kHeadHalf, 0, 0, kHeadHalfOther, 4, 8, 2}},
      // Heads already given for each line stay as they are.
      {{open, open, kHeadHalf, kHeadHalf, 4, 8, 2}, {open, open, kHeadHalf, kHeadHalf, 4, 8, 2}},
      // Back on a single body the heads are those of a single stroke.
      {{kHeadSpanning | kHeadFilled, 0, 0, kHeadHalfOther, 0, 8, 2}, {filled, 0, kHeadHalf, 0, 0, 8, 2}},
      {{filled, 0, kHeadHalf, 0, 0, 8, 2}, {filled, 0, kHeadHalf, 0, 0, 8, 2}},
  };
  for (const auto& c : cases) {
    TArrowHeads heads = c.chosen;
    FitHeadsToBody(heads);
    EXPECT_EQ(heads, c.laid) << int(c.chosen.EndHead) << " " << int(c.chosen.StartHead) << " " << c.chosen.Double;
    TArrowHeads back = heads;
    back.Double = heads.Double == 0 ? 4 : 0;
    FitHeadsToBody(back);
    back.Double = heads.Double;
    FitHeadsToBody(back);
    EXPECT_EQ(back, heads) << "a change of body and back restores the heads";
    // The panel shows on a double body the heads that were chosen for it.
    if (c.chosen.Double == 0) continue;
    EXPECT_EQ(ShownHead(heads.EndHead, heads.EndHead2, heads.Double),
              ShownHead(c.chosen.EndHead, c.chosen.EndHead2, c.chosen.Double));
    EXPECT_EQ(ShownHead(heads.StartHead, heads.StartHead2, heads.Double),
              ShownHead(c.chosen.StartHead, c.chosen.StartHead2, c.chosen.Double));
  }

  // Both lines of the double body end on the sides of the open head; the head points beyond them.
  TArrowHeads heads{open, 0, 0, 0, 6, 8, 2};
  FitHeadsToBody(heads);
  const TArrowStyle style(heads, 300);
  TStrokePort port;
  const std::vector<TPoint> stroke{{0, 0}, {600, 0}};
  style.DrawLine(port, stroke, 1.0f);
  ASSERT_EQ(port.Lines.size(), 3u) << "two lines and the head";
  const std::vector<TPoint>& head = port.Lines[2];
  ASSERT_EQ(head.size(), 3u);
  EXPECT_GT(head[1].X, 600) << "the tip lies beyond the stroke's end";
  for (const std::size_t line : {0u, 1u}) {
    const TPoint end = port.Lines[line].back();
    EXPECT_EQ(end.X, 600);
    EXPECT_LE(std::min(SegmentDistance(end, head[0], head[1]), SegmentDistance(end, head[1], head[2])), 1.0f)
        << "line " << line << " ends at " << end.Y;
  }
}

TEST(ArrowDrawing, DoubleStrokesAreBevelledAtSharpTurns) {
  const TArrowStyle style(TArrowHeads{0, 0, 0, 0, 6, 8, 2}, 300);
  TStrokePort port;
  // A hairpin: the second segment comes back along the first.
  const std::vector<TPoint> hairpin{{0, 0}, {300, 0}, {0, 10}};
  style.DrawLine(port, hairpin, 1.0f);
  ASSERT_EQ(port.Lines.size(), 2u);
  const std::size_t points = port.Lines[0].size() + port.Lines[1].size();
  // Two ends on each line and the two bevel points of the outer side; the inner point would overshoot the
  // shorter segment, so that side has none.
  EXPECT_EQ(points, 2u + 2u + 2u);
  // A straight run: offset lines half the gap (6 points, 25 units) to each side, rounded away from zero.
  TStrokePort straight;
  const std::vector<TPoint> line{{0, 0}, {100, 0}, {200, 0}};
  style.DrawLine(straight, line, 1.0f);
  ASSERT_EQ(straight.Lines.size(), 2u);
  EXPECT_EQ(straight.Lines[0][1].Y - straight.Lines[1][1].Y, 2 * 13);
}

TEST(ArrowDrawing, OpenOutlinesUseTheArrowAndAPolylineOfOnePointDrawsAsIs) {
  RegisterShapeTestKinds();
  TPicture picture(nullptr, 300);
  const TPenStyle pen(TGrPenInfo{3, kPenSolid, 0});
  const TArrowStyle arrow(TArrowHeads{kHeadFull, 0, 0, 0, 0, 8, 2}, 300);
  const std::vector<TRPoint> single{{50, 50}};
  TDrawPolyline withArrow(&picture, single, &pen, &arrow);
  TDrawPolyline plain(&picture, single, &pen, nullptr);
  TStrokePort port;
  withArrow.Paint(port);
  EXPECT_TRUE(port.Lines.empty());
  plain.Paint(port);
  ASSERT_EQ(port.Lines.size(), 1u);
  EXPECT_EQ(port.Lines[0], (std::vector<TPoint>{{50, 50}}));

  TGeomShape open;
  open.SetLine(0, 0, 100, 100);
  TDrawPolygon notClosed(&picture, open, &pen, nullptr);
  TStrokePort polygonPort;
  notClosed.Paint(polygonPort);
  EXPECT_EQ(polygonPort.Lines.size(), 1u) << "an open outline draws open whatever its kind";
  EXPECT_TRUE(polygonPort.Fills.empty());
}

TEST(ArrowDrawing, AGroupWithTooManyMembersFailsTheStream) {
  RegisterShapeTestKinds();
  TPicture picture(nullptr, 300);
  TDrawGroup group(&picture);
  for (int i = 0; i <= 32767; ++i)
    group.Members.Insert(std::make_unique<TDrawLine>(&picture, 0, 0, 1, 1, nullptr, nullptr));
  TMemStream stream;
  group.Store(stream);
  EXPECT_EQ(stream.Status(), kStreamBadData);
}

}  // namespace
}  // namespace ventrolo::test
