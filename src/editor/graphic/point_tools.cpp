#include "editor/graphic/point_tools.h"

#include "document/shapes/geom_shape.h"
#include "document/shapes/poly_shapes.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/core/handler_drawing.h"
#include "editor/graphic/shape_tools.h"
#include "editor/graphic/tool_styles.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

namespace {

/// Enter ends the row of points.
constexpr std::uint16_t kVkReturn = 13;
/// The handles of a smooth curve: a sixth of the chord through the neighbours (a Catmull-Rom spline). Both
/// handles are tangents along the way: the next point's in-handle points the way the curve goes on.
constexpr float kCurveHandleShare = 1.0f / 6.0f;

const TPenStyle kFallbackPen{TGrPenInfo{}};
const TBrushStyle kFallbackBrush{TGrBrushInfo{kBrushSolid, 0xFFFFFF}};

}  // namespace

std::uint16_t TPointListTool::GetCursor() { return kCursorCross; }

void TPointListTool::LeftButtonDown(const TPoint& p, TPointerState) {
  TGraphPort* port = Owner().DragPort();
  if (points_.empty()) {
    // The rubber line is drawn without holding the pointer: between the clicks the pointer may go to a menu or
    // a toolbar, whose clicks are no points of the object.
    Owner().BeginDragDraw();
    port = Owner().DragPort();
  } else if (port != nullptr) {
    Owner().EraseDragFeedback(*port);
  }
  // A second click on the last point adds nothing.
  if (points_.empty() || PointDist(points_.back(), p) > static_cast<float>(ThreePixels(Owner()))) points_.push_back(p);
  pointer_ = p;
  if (port != nullptr) Owner().DrawDragFeedback(*port);
}

void TPointListTool::PointerMove(const TPoint& p, TPointerState) {
  if (points_.empty()) return;
  TGraphPort* port = Owner().DragPort();
  if (port != nullptr) Owner().EraseDragFeedback(*port);
  pointer_ = p;
  if (port != nullptr) Owner().DrawDragFeedback(*port);
}

void TPointListTool::LeftDoubleClick(const TPoint&, TPointerState) { Finish(); }

void TPointListTool::KeyDown(std::uint16_t key, bool) {
  if (key == kVkReturn) Finish();
  if (key == kVkEscape) Drop();
}

void TPointListTool::Deactivate() { Drop(); }

void TPointListTool::Drop() {
  if (points_.empty()) return;
  if (TGraphPort* port = Owner().DragPort()) Owner().EraseDragFeedback(*port);
  points_.clear();
  Owner().EndDragDraw();
}

void TPointListTool::Finish() {
  if (points_.empty()) return;
  const std::vector<TRPoint> points = PointsToRPoints(points_);
  Drop();
  TPicture* page = Owner().Page();
  if (page == nullptr || points.size() < LeastPoints()) return;
  Selector().PlaceNew(MakeObject(*page, points));
}

void TPointListTool::DrawDragFeedback(TGraphPort& port) {
  if (points_.empty()) return;
  std::vector<TPoint> line = points_;
  line.push_back(pointer_);
  port.Polyline(line);
}

std::unique_ptr<TGraphObject> TPolylineTool::MakeObject(TPicture& page, const std::vector<TRPoint>& points) {
  const TToolStyle pen(page, Handler().Defaults().pen.get(), kFallbackPen);
  return std::make_unique<TDrawPolyline>(&page, points, pen.Get(), nullptr);
}

std::unique_ptr<TGraphObject> TPolygonTool::MakeObject(TPicture& page, const std::vector<TRPoint>& points) {
  const TToolStyle pen(page, Handler().Defaults().pen.get(), kFallbackPen);
  const TToolStyle brush(page, Handler().Defaults().brush.get(), kFallbackBrush);
  return std::make_unique<TDrawPolygon>(&page, points, pen.Get(), brush.Get());
}

std::unique_ptr<TGraphObject> TCurveTool::MakeObject(TPicture& page, const std::vector<TRPoint>& points) {
  const TToolStyle pen(page, Handler().Defaults().pen.get(), kFallbackPen);
  auto curve = std::make_unique<TDrawPolyline>(&page, points, pen.Get(), nullptr);
  const std::size_t n = points.size();
  std::size_t i = 0;
  for (TVertex* vertex = curve->Outline().First(); vertex != nullptr && vertex->Next != nullptr && i + 1 < n;
       vertex = vertex->Next, ++i) {
    const TRPoint before = points[i > 0 ? i - 1 : i];
    const TRPoint after = points[i + 2 < n ? i + 2 : i + 1];
    const TRPoint out = (points[i + 1] - before) * kCurveHandleShare;
    const TRPoint in = (after - points[i]) * kCurveHandleShare;
    vertex->SetCurve(out.X, out.Y, in.X, in.Y);
  }
  curve->RecomputeOutline();
  return curve;
}

}  // namespace ventrolo
