#include "editor/graphic/shape_tools.h"

#include <cmath>
#include <cstdlib>

#include "document/shapes/basic_shapes.h"
#include "document/shapes/brackets.h"
#include "document/shapes/callout.h"
#include "document/table/table_object.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/core/handler_drawing.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/tool_styles.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

namespace {

constexpr float kRoundness = 0.2f;
constexpr TTableSize kNewTableSize{3, 3};
/// The head of a reaction arrow when no default was saved: a full, filled head at the end.
constexpr std::uint8_t kReactionArrowHead = kHeadFilled | kHeadFull;
constexpr std::int32_t kReactionHeadLengthPt = 10;
constexpr std::int32_t kReactionHeadHalfWidthPt = 4;

TRRect Span(TRPoint a, TRPoint b) {
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

const TPenStyle kFallbackPen{TGrPenInfo{}};
const TBrushStyle kFallbackBrush{TGrBrushInfo{kBrushSolid, 0xFFFFFF}};

}  // namespace

// --- TTwoPointTool ---------------------------------------------------------------------------------------------

std::uint16_t TTwoPointTool::GetCursor() { return kCursorCross; }

TPoint TTwoPointTool::Constrained(TPoint p, TPointerState keys) const {
  if (!keys.shift) return p;
  const std::int32_t dx = p.X - start_.X;
  const std::int32_t dy = p.Y - start_.Y;
  if (IsLinear()) {
    // The nearest multiple of 45 degrees.
    const double angle = std::round(std::atan2(dy, dx) / (M_PI / 4)) * (M_PI / 4);
    const double length = std::hypot(dx, dy);
    return {start_.X + static_cast<std::int32_t>(std::lround(std::cos(angle) * length)),
            start_.Y + static_cast<std::int32_t>(std::lround(std::sin(angle) * length))};
  }
  const std::int32_t side = std::max(std::abs(dx), std::abs(dy));
  return {start_.X + (dx < 0 ? -side : side), start_.Y + (dy < 0 ? -side : side)};
}

void TTwoPointTool::LeftButtonDown(const TPoint& p, TPointerState) {
  start_ = end_ = p;
  dragging_ = true;
  Owner().BeginDrag();
  if (TGraphPort* port = Owner().DragPort()) Owner().DrawDragFeedback(*port);
}

void TTwoPointTool::PointerMove(const TPoint& p, TPointerState keys) {
  if (!dragging_) return;
  TGraphPort* port = Owner().DragPort();
  if (port != nullptr) Owner().EraseDragFeedback(*port);
  end_ = Constrained(p, keys);
  if (port != nullptr) Owner().DrawDragFeedback(*port);
}

void TTwoPointTool::LeftButtonUp(const TPoint& p, TPointerState keys) {
  if (!dragging_) return;
  if (TGraphPort* port = Owner().DragPort()) Owner().EraseDragFeedback(*port);
  end_ = Constrained(p, keys);
  dragging_ = false;
  Owner().EndDrag();
  const std::int32_t least = ThreePixels(Owner());
  if (std::abs(end_.X - start_.X) <= least && std::abs(end_.Y - start_.Y) <= least) return;
  TPicture* page = Owner().Page();
  if (page == nullptr) return;
  Selector().PlaceNew(MakeObject(*page, PointToRPoint(start_), PointToRPoint(end_)));
}

void TTwoPointTool::KeyDown(std::uint16_t key, bool) {
  if (key == kVkEscape && dragging_) Cancel();
}

void TTwoPointTool::Cancel() {
  if (TGraphPort* port = Owner().DragPort()) Owner().EraseDragFeedback(*port);
  dragging_ = false;
  Owner().EndDrag();
}

void TTwoPointTool::DrawDragFeedback(TGraphPort& port) {
  if (!dragging_) return;
  port.Brush().SetNone();
  DrawOutline(port, {start_.X, start_.Y, end_.X, end_.Y});
}

void TTwoPointTool::DrawOutline(TGraphPort& port, const TRect& rect) { port.RectangleR(OrderedRectCopy(rect)); }

// --- The shapes ------------------------------------------------------------------------------------------------

std::unique_ptr<TGraphObject> TLineTool::MakeObject(TPicture& page, TRPoint a, TRPoint b) {
  const TToolStyle pen(page, Handler().Defaults().pen.get(), kFallbackPen);
  return std::make_unique<TDrawLine>(&page, a.X, a.Y, b.X, b.Y, pen.Get(), nullptr);
}

void TLineTool::DrawOutline(TGraphPort& port, const TRect& rect) {
  const TPoint points[2] = {{rect.Left, rect.Top}, {rect.Right, rect.Bottom}};
  port.Polyline(points);
}

std::unique_ptr<TGraphObject> TArrowTool::MakeObject(TPicture& page, TRPoint a, TRPoint b) {
  const TToolStyle pen(page, Handler().Defaults().pen.get(), kFallbackPen);
  const TArrowStyle* saved = Handler().Defaults().savedArrow.get();
  TArrowStyle fallback(TArrowHeads{}, page.Resolution());
  fallback.Heads.EndHead = kReactionArrowHead;
  fallback.Heads.HeadLength = kReactionHeadLengthPt;
  fallback.Heads.HeadWidth = kReactionHeadHalfWidthPt;
  const TToolStyle arrow(page, saved != nullptr && saved->HasHeads() ? saved : nullptr, fallback);
  return std::make_unique<TDrawLine>(&page, a.X, a.Y, b.X, b.Y, pen.Get(), arrow.Get());
}

std::unique_ptr<TGraphObject> TRectTool::MakeObject(TPicture& page, TRPoint a, TRPoint b) {
  const TToolStyle pen(page, Handler().Defaults().pen.get(), kFallbackPen);
  const TToolStyle brush(page, Handler().Defaults().brush.get(), kFallbackBrush);
  const TRRect r = Span(a, b);
  return std::make_unique<TDrawRect>(&page, r.Left, r.Top, r.Right, r.Bottom, pen.Get(), brush.Get());
}

std::unique_ptr<TGraphObject> TRoundRectTool::MakeObject(TPicture& page, TRPoint a, TRPoint b) {
  const TToolStyle pen(page, Handler().Defaults().pen.get(), kFallbackPen);
  const TToolStyle brush(page, Handler().Defaults().brush.get(), kFallbackBrush);
  const TRRect r = Span(a, b);
  return std::make_unique<TDrawRoundRect>(&page, r.Left, r.Top, r.Right, r.Bottom, kRoundness, pen.Get(), brush.Get());
}

std::unique_ptr<TGraphObject> TEllipseTool::MakeObject(TPicture& page, TRPoint a, TRPoint b) {
  const TToolStyle pen(page, Handler().Defaults().pen.get(), kFallbackPen);
  const TToolStyle brush(page, Handler().Defaults().brush.get(), kFallbackBrush);
  const TRRect r = Span(a, b);
  return std::make_unique<TDrawEllipse>(&page, r.Left, r.Top, r.Right, r.Bottom, pen.Get(), brush.Get());
}

void TEllipseTool::DrawOutline(TGraphPort& port, const TRect& rect) {
  const TRect r = OrderedRectCopy(rect);
  port.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
}

std::unique_ptr<TGraphObject> TArcTool::MakeObject(TPicture& page, TRPoint a, TRPoint b) {
  const TToolStyle pen(page, Handler().Defaults().pen.get(), kFallbackPen);
  const TRRect r = Span(a, b);
  const TRPoint centre = RBoundsCenter(r);
  // Clockwise on the page from the right to the top is three quarters; from the top to the right is one.
  return std::make_unique<TDrawArc>(&page, r.Left, r.Top, r.Right, r.Bottom, centre.X, r.Top, r.Right, centre.Y,
                                    pen.Get(), nullptr);
}

std::unique_ptr<TGraphObject> TBracketsTool::MakeObject(TPicture& page, TRPoint a, TRPoint b) {
  const TToolStyle pen(page, Handler().Defaults().pen.get(), kFallbackPen);
  const TToolStyle brush(page, Handler().Defaults().brush.get(), kFallbackBrush);
  auto brackets = std::make_unique<TDrawBrackets>(kBracketSquare, &page, pen.Get(), brush.Get());
  brackets->SetEnclosedRect(Span(a, b));
  return brackets;
}

std::unique_ptr<TGraphObject> TCalloutTool::MakeObject(TPicture& page, TRPoint a, TRPoint b) {
  const TToolStyle pen(page, Handler().Defaults().pen.get(), kFallbackPen);
  const TToolStyle brush(page, Handler().Defaults().brush.get(), kFallbackBrush);
  auto callout = std::make_unique<TDrawCallout>(kCalloutRect, &page, pen.Get(), brush.Get());
  callout->SetCalloutRect({a.X, a.Y, b.X, b.Y});
  return callout;
}

std::unique_ptr<TGraphObject> TTableTool::MakeObject(TPicture& page, TRPoint a, TRPoint b) {
  TDrawDefaults& defaults = Handler().Defaults();
  const TToolStyle pen(page, defaults.pen.get(), kFallbackPen);
  const TToolStyle brush(page, defaults.brush.get(), kFallbackBrush);
  const TCellStyle fallbackCell{TCellStyleData{}};
  const TTableStyle fallbackTable{TTableStyleData{}};
  const TToolStyle cell(page, defaults.cell.get(), fallbackCell);
  const TToolStyle table(page, defaults.table.get(), fallbackTable);
  return std::make_unique<TTableObject>(&page, cell.Get(), pen.Get(), brush.Get(), table.Get(), kNewTableSize,
                                        Span(a, b));
}

}  // namespace ventrolo
