#include "editor/core/handler_drawing.h"

#include <cmath>
#include <memory>
#include <vector>

#include "base/numbers.h"
#include "base/units.h"
#include "document/objects/kinds.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/info_port.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/geom_shape.h"
#include "document/styles/pen_brush_styles.h"
#include "document/table/table_object.h"
#include "document/text/draw_text.h"
#include "editor/core/base_handler.h"
#include "ports/port/graph_port.h"
#include "ports/port/view_prefs.h"
#include "system/clock.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kMarkerHalf = 3;
constexpr std::int32_t kFrameGap = 3;

/// The rectangle meets the other; right and bottom edges are outside.
bool Meets(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TPoint ToDevice(TGrBaseHandler& handler, std::int32_t x, std::int32_t y) {
  TPoint p{x, y};
  handler.LogicalToDevice({&p, 1});
  return p;
}

TRect RectToDevice(TGrBaseHandler& handler, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  TRect r{x1, y1, x2, y2};
  NormalizeRect(r);
  TPoint corners[2] = {{r.Left, r.Top}, {r.Right, r.Bottom}};
  handler.LogicalToDevice(corners);
  return {corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
}

/// The device length of a length of page units along x.
std::int32_t DeviceLength(TGrBaseHandler& handler, std::int32_t length) {
  TPoint points[2] = {{0, 0}, {length, 0}};
  handler.LogicalToDevice(points);
  return points[1].X - points[0].X;
}

void FrameOn(TGraphPort& port, const TRect& r, TColor colour) {
  port.Pen().SetColor(colour);
  port.Brush().SetNone();
  port.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

void SetFeedbackLook(TGraphPort& port) {
  port.SetRop(kRopXor);
  port.Pen().SetSolid(0, kFeedbackWhite);
  port.Brush().SetNone();
}

TColor HighlightColour() { return ViewPref().MarkColor; }

/// Paints the objects that meet the clip rectangle, descending into groups, with progress shown at most
/// every kPaintProgressMs.
class TPagePainter {
 public:
  TPagePainter(TGrBaseHandler& handler, TGraphPort& port) : handler_(handler), port_(port) {
    port.GetClipRect(clip_);
    start_ = sys::TickCountMs();
  }

  bool ClipEmpty() const { return clip_.IsEmpty(); }

  void PaintWithGroups(TGraphObject& object) {
    if (!InClip(object)) return;
    if (object.GetKind() == kGraphGroup) {
      if (auto* group = dynamic_cast<TDrawGroup*>(&object)) {
        for (TGraphObject* member : group->Members) PaintWithGroups(*member);
        return;
      }
    }
    PaintOne(object);
  }

  void PaintOne(TGraphObject& object) {
    if (!InClip(object)) return;
    object.Paint(port_);
    const std::uint64_t now = sys::TickCountMs();
    if (now - start_ > static_cast<std::uint64_t>(kPaintProgressMs)) {
      handler_.PaintProgress();
      start_ = now;
    }
  }

 private:
  bool InClip(const TGraphObject& object) const {
    if (object.Hidden) return false;
    TRect bounds = object.GetBoundsRect();
    bounds.Right = SaturatedAdd(bounds.Right, 1);
    bounds.Bottom = SaturatedAdd(bounds.Bottom, 1);
    return Meets(bounds, clip_);
  }

  TGrBaseHandler& handler_;
  TGraphPort& port_;
  TRect clip_;
  std::uint64_t start_ = 0;
};

/// Page units per user unit, through the info port's resolution; 0 for an unknown unit.
float PageUnitsPerUserUnit(TGrBaseHandler& handler) {
  const auto resolution = static_cast<float>(handler.InfoPort().Resolution());
  switch (static_cast<TMeasureUnit>(ViewPref().Units)) {
    case TMeasureUnit::Inch:
      return resolution;
    case TMeasureUnit::Millimetre:
      return resolution / static_cast<float>(kMmPerInch);
    case TMeasureUnit::Centimetre:
      return resolution / static_cast<float>(kMmPerInch) * 10.0f;
    case TMeasureUnit::Point:
      return resolution / static_cast<float>(kPointsPerInch);
  }
  return 0.0f;
}

/// Rounded to the nearest multiple of step, in the user's unit.
float SnapValue(float value, float step) { return static_cast<float>(RoundSingle(value / step)) * step; }

void SnapHexagonal(float& across, float& along, float step) {
  const float column = step * std::sqrt(0.75f);
  const std::int32_t k = RoundSingle(across / column);
  across = static_cast<float>(k) * column;
  if (k % 2 == 0) {
    along = SnapValue(along, step);
  } else {
    along = static_cast<float>(RoundSingle((along - step / 2.0f) / step)) * step + step / 2.0f;
  }
}

}  // namespace

std::uint8_t PageFrameFlags() { return ViewPref().PageFrame; }
bool GridShown() { return ViewPref().ShowGrid != 0; }
bool TextMarkerShown() { return ViewPref().ShowTextMarker != 0; }

TXorDrawing BeginXorDraw(TGrBaseHandler& handler) {
  TXorDrawing opened;
  opened.wasOpen = handler.FeedbackPort() != nullptr;
  if (!opened.wasOpen) {
    opened.onDrag = handler.DragPort() != nullptr;
    if (opened.onDrag) {
      handler.BeginFeedbackOnDrag();
    } else {
      handler.BeginFeedback();
    }
  }
  return opened;
}

void EndXorDraw(TGrBaseHandler& handler, const TXorDrawing& opened) {
  if (opened.wasOpen) return;
  if (opened.onDrag) {
    handler.EndFeedbackOnDrag();
  } else {
    handler.EndFeedback();
  }
}

namespace {

void RunLocalFeedback(TGrBaseHandler& handler, TGraphPort& port, bool draw) {
  SetFeedbackLook(port);
  TGraphPort* saved = handler.FeedbackPort();
  handler.SetFeedbackPort(&port);
  if (TLocalHandler* local = handler.Current()) {
    if (draw) {
      local->DrawFeedback();
    } else {
      local->EraseFeedback();
    }
  }
  handler.SetFeedbackPort(saved);
  port.SetRop(kRopCopy);
}

}  // namespace

void DrawLocalFeedback(TGrBaseHandler& handler, TGraphPort& port) { RunLocalFeedback(handler, port, true); }
void EraseLocalFeedback(TGrBaseHandler& handler, TGraphPort& port) { RunLocalFeedback(handler, port, false); }

void DrawHandleMarker(TGrBaseHandler& handler, std::int32_t x, std::int32_t y, bool filled) {
  TGraphPort* port = handler.FeedbackPort();
  if (port == nullptr) return;
  const TPoint p = ToDevice(handler, x, y);
  port->Pen().SetColor(kFeedbackWhite);
  TRect r{p.X - kMarkerHalf, p.Y - kMarkerHalf, p.X + kMarkerHalf, p.Y + kMarkerHalf};
  if (filled) {
    InflateRectSigned(r, -1, -1);
    port->Brush().SetSolid(kFeedbackWhite);
    port->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    port->Brush().SetNone();
  } else {
    FrameOn(*port, r, kFeedbackWhite);
  }
}

void DrawRectFeedback(TGrBaseHandler& handler, std::int32_t x1, std::int32_t y1, bool filled, std::int32_t x2,
                      std::int32_t y2) {
  TGraphPort* port = handler.FeedbackPort();
  if (port == nullptr) return;
  const TRect r = RectToDevice(handler, x1, y1, x2, y2);
  port->Pen().SetColor(kFeedbackWhite);
  if (filled) {
    port->Brush().SetSolid(kFeedbackWhite);
    port->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    port->Brush().SetNone();
  } else {
    FrameOn(*port, r, kFeedbackWhite);
  }
}

void DrawLineFeedback(TGrBaseHandler& handler, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  TGraphPort* port = handler.FeedbackPort();
  if (port == nullptr) return;
  const TPoint a = ToDevice(handler, x1, y1);
  const TPoint b = ToDevice(handler, x2, y2);
  port->Pen().SetColor(kLineFeedbackColour);
  port->Line(a.X, a.Y, b.X, b.Y);
}

void DrawSegmentBand(TGrBaseHandler& handler, std::int32_t x1, std::int32_t y1, std::int32_t width, std::int32_t x2,
                     std::int32_t y2) {
  TGraphPort* port = handler.FeedbackPort();
  if (port == nullptr) return;
  const TPoint a = ToDevice(handler, x1, y1);
  const TPoint b = ToDevice(handler, x2, y2);
  const auto extension = static_cast<float>(DeviceLength(handler, width / 2 + 1) + kFrameGap);
  const float dx = static_cast<float>(b.X - a.X);
  const float dy = static_cast<float>(b.Y - a.Y);
  const float length = std::hypot(dx, dy);
  const float c = length > 0.0f ? dx / length : 1.0f;
  const float s = length > 0.0f ? dy / length : 0.0f;
  const float ax = static_cast<float>(a.X) - c * extension;
  const float ay = static_cast<float>(a.Y) - s * extension;
  const float bx = static_cast<float>(b.X) + c * extension;
  const float by = static_cast<float>(b.Y) + s * extension;
  // The normal: the direction turned by a quarter.
  const float nx = -s * extension;
  const float ny = c * extension;
  const TPoint corners[4] = {{RoundSingle(ax + nx), RoundSingle(ay + ny)},
                             {RoundSingle(bx + nx), RoundSingle(by + ny)},
                             {RoundSingle(bx - nx), RoundSingle(by - ny)},
                             {RoundSingle(ax - nx), RoundSingle(ay - ny)}};
  port->Pen().SetColor(HighlightColour());
  for (int i = 0; i < 4; ++i) {
    const TPoint& from = corners[i];
    const TPoint& to = corners[(i + 1) % 4];
    port->Line(from.X, from.Y, to.X, to.Y);
  }
}

void DrawFrameAround(TGrBaseHandler& handler, std::int32_t left, std::int32_t top, std::int32_t width,
                     std::int32_t right, std::int32_t bottom) {
  TGraphPort* port = handler.FeedbackPort();
  if (port == nullptr) return;
  TRect r = RectToDevice(handler, left, top, right, bottom);
  const std::int32_t d = DeviceLength(handler, width / 2 + 1);
  InflateRectSigned(r, kFrameGap + d, kFrameGap + d);
  FrameOn(*port, r, HighlightColour());
}

void DrawPolygonFeedback(TGrBaseHandler& handler, std::span<const TPoint> points) {
  TGraphPort* port = handler.FeedbackPort();
  if (port == nullptr || points.empty()) return;
  std::vector<TPoint> device(points.begin(), points.end());
  handler.LogicalToDevice(device);
  port->Pen().SetColor(HighlightColour());
  port->Brush().SetNone();
  port->Polygon(device);
}

void FillPolygonFeedback(TGrBaseHandler& handler, std::span<const TPoint> points) {
  TGraphPort* port = handler.FeedbackPort();
  if (port == nullptr || points.empty()) return;
  std::vector<TPoint> device(points.begin(), points.end());
  handler.LogicalToDevice(device);
  port->Pen().SetColor(kFeedbackWhite);
  port->Brush().SetSolid(kFeedbackWhite);
  port->Polygon(device);
  port->Brush().SetNone();
}

std::int32_t ThreePixels(TGrBaseHandler& handler) {
  TPoint points[2] = {{0, 0}, {kFrameGap, 0}};
  handler.DeviceToLogical(points);
  return points[1].X - points[0].X;
}

void DrawRectHandles(TGrBaseHandler& handler, TRect rect, bool enlarge) {
  NormalizeRect(rect);
  if (enlarge) {
    const std::int32_t grow = 2 * ThreePixels(handler);
    InflateRectSigned(rect, grow, grow);
  }
  const std::int32_t midX = static_cast<std::int32_t>((std::int64_t{rect.Left} + rect.Right) / 2);
  const std::int32_t midY = static_cast<std::int32_t>((std::int64_t{rect.Top} + rect.Bottom) / 2);
  const TPoint markers[8] = {{rect.Left, rect.Top},    {midX, rect.Top},          {rect.Right, rect.Top},
                             {rect.Right, midY},       {rect.Right, rect.Bottom}, {midX, rect.Bottom},
                             {rect.Left, rect.Bottom}, {rect.Left, midY}};
  for (const TPoint& p : markers) DrawHandleMarker(handler, p.X, p.Y, true);
}

void DrawObjectHandles(TGrBaseHandler& handler, const TGraphObject* object) {
  if (object == nullptr) return;
  const TXorScope xor_drawing(handler);
  if (object->GetKind() != kGraphTable) {
    DrawRectHandles(handler, object->GetBoundsRect(), true);
    return;
  }
  auto* table = const_cast<TTableObject*>(dynamic_cast<const TTableObject*>(object));
  if (table == nullptr) return;
  TRect cell;
  if (!table->FirstSelectionRect(cell, 0)) {
    DrawRectHandles(handler, table->GetBoundsRect(), true);
    return;
  }
  DrawRectHandles(handler, cell, false);
  while (table->NextSelectionRect(cell, 0)) DrawRectHandles(handler, cell, false);
}

void DrawObjectHighlight(TGrBaseHandler& handler, const TGraphObject* object) {
  if (object == nullptr) return;
  const TXorScope xor_drawing(handler);
  switch (object->GetKind()) {
    case kGraphLine:
      if (const auto* line = dynamic_cast<const TDrawLine*>(object)) {
        const TRect ends = line->GetLineRect();
        const std::int32_t width = line->Pen() != nullptr ? line->Pen()->Info.Width : 0;
        DrawSegmentBand(handler, ends.Left, ends.Top, width, ends.Right, ends.Bottom);
        return;
      }
      break;
    case kGraphText:
      if (const auto* text = dynamic_cast<const TDrawText*>(object)) {
        if (const std::unique_ptr<TGeomShape> frame = text->MakeFrameShape()) {
          const std::vector<TPoint> outline = frame->GetPointArray();
          DrawPolygonFeedback(handler, outline);
        }
        return;
      }
      break;
    case kGraphTable:
      if (const auto* table = dynamic_cast<const TTableObject*>(object)) {
        const TRect r = table->SelectionFeedbackRect();
        DrawFrameAround(handler, r.Left, r.Top, 0, r.Right, r.Bottom);
        return;
      }
      break;
    default:
      break;
  }
  const TRect r = object->GetBoundsRect();
  DrawFrameAround(handler, r.Left, r.Top, 0, r.Right, r.Bottom);
}

THandleCode HitTestHandles(const TGraphObject& object, const TPoint& p, std::int32_t tolerance) {
  TRect r = object.GetBoundsRect();
  NormalizeRect(r);
  InflateRectSigned(r, 2 * tolerance, 2 * tolerance);
  THandleCode code = object.HitTest(p, tolerance) ? kHandleOnObject : kHandleNone;
  const auto near = [tolerance](std::int64_t a, std::int64_t b) { return std::llabs(a - b) <= tolerance; };
  const auto nearStrict = [tolerance](std::int64_t a, std::int64_t b) { return std::llabs(a - b) < tolerance; };
  const std::int64_t midX = (std::int64_t{r.Left} + r.Right) / 2;
  const std::int64_t midY = (std::int64_t{r.Top} + r.Bottom) / 2;
  if (near(r.Left, p.X)) {
    if (near(r.Top, p.Y)) return kHandleLeftTop;
    if (near(r.Bottom, p.Y)) return kHandleLeftBottom;
    if (nearStrict(midY, p.Y)) return kHandleLeft;
  } else if (near(r.Right, p.X)) {
    if (near(r.Top, p.Y)) return kHandleRightTop;
    if (near(r.Bottom, p.Y)) return kHandleRightBottom;
    if (nearStrict(midY, p.Y)) return kHandleRight;
  } else if (near(midX, p.X)) {
    if (near(r.Top, p.Y)) return kHandleTop;
    if (near(r.Bottom, p.Y)) return kHandleBottom;
  }
  return code;
}

void SuspendInvalidation(TGrBaseHandler& handler) {
  handler.PendingInvalidRect() = {};
  handler.SetInvalidationEnabled(false);
}

void ResumeInvalidation(TGrBaseHandler& handler) {
  handler.SetInvalidationEnabled(true);
  const TRect pending = handler.PendingInvalidRect();
  handler.PendingInvalidRect() = {};
  if (!pending.IsEmpty()) handler.Invalidate(pending, true);
}

void InvalidateObject(TGrBaseHandler& handler, const TRect& rect, const TGraphObject* /*object*/) {
  // Painting only the object and those above it, over the pixels that are there, would draw antialiased
  // edges twice, darker, and leave out what lies below it in the area: the area is painted afresh instead.
  handler.Invalidate(rect, true);
}

void PaintPage(TGrBaseHandler& handler, TGraphPort& port) {
  port.RealizePalette();
  TGraphDocument* document = handler.Document();
  TPicture* page = handler.Page();
  if (page == nullptr) return;
  if (document != nullptr && (document->DocFlags() & kDocHasExtraPage) != 0) {
    TPicture& extra = document->ExtraPage().Picture();
    if (&extra != page) {
      const std::unique_ptr<TPicture> copy = extra.CopyWithFields(document->IndexOfPicture(page));
      (copy ? *copy : extra).Paint(port);
    }
  }
  TPagePainter painter(handler, port);
  if (painter.ClipEmpty()) return;
  const std::int32_t first = handler.FirstPaintedObject();
  if (first == 0) {
    for (TGraphObject* object : page->Objects()) painter.PaintWithGroups(*object);
  } else {
    for (std::int32_t i = first; i < page->ObjectCount(); ++i) painter.PaintOne(*page->GetObject(i));
  }
  for (TLinkedObject* object : page->LinkedObjects()) painter.PaintOne(*object);
}

void RealizePalettes(TGrBaseHandler& handler) {
  {
    const TXorScope xor_drawing(handler);
    if (TGraphPort* port = handler.FeedbackPort()) port->RealizePalette();
  }
  const bool opened = handler.DragPort() == nullptr;
  if (opened) handler.BeginDragDraw();
  if (TGraphPort* port = handler.DragPort()) port->RealizePalette();
  if (opened) handler.EndDragDraw();
}

void UserUnitsToPage(TGrBaseHandler& handler, TRPoint& point) {
  const float factor = PageUnitsPerUserUnit(handler);
  if (factor <= 0.0f) return;
  point.X *= factor;
  point.Y *= factor;
}

void PageToUserUnits(TGrBaseHandler& handler, TRPoint& point) {
  const float factor = PageUnitsPerUserUnit(handler);
  if (factor <= 0.0f) return;
  point.X /= factor;
  point.Y /= factor;
}

void SnapToGrid(TGrBaseHandler& handler, TRPoint& point) {
  const TViewPref& pref = ViewPref();
  if (pref.SnapToGrid == 0) return;
  const float stepX = pref.GridStepX;
  const float stepY = pref.GridStepY;
  TRPoint user = point;
  PageToUserUnits(handler, user);
  switch (static_cast<TGridKind>(pref.GridKind)) {
    case TGridKind::HexColumns:
      if (!(stepY > 0.0f)) return;
      SnapHexagonal(user.X, user.Y, stepY);
      break;
    case TGridKind::HexRows:
      if (!(stepX > 0.0f)) return;
      SnapHexagonal(user.Y, user.X, stepX);
      break;
    case TGridKind::Rectangular:
      if (!(stepX > 0.0f) || !(stepY > 0.0f)) return;
      user.X = SnapValue(user.X, stepX);
      user.Y = SnapValue(user.Y, stepY);
      break;
    default:
      return;
  }
  UserUnitsToPage(handler, user);
  point = user;
}

bool GridGeometry(TGrBaseHandler& handler, TGridGeometry& grid) {
  const TViewPref& pref = ViewPref();
  const float factor = PageUnitsPerUserUnit(handler);
  if (factor <= 0.0f) return false;
  grid.kind = pref.GridKind;
  switch (static_cast<TGridKind>(pref.GridKind)) {
    case TGridKind::HexColumns:
      if (!(pref.GridStepY > 0.0f)) return false;
      grid.stepX = pref.GridStepY * std::sqrt(0.75f) * factor;
      grid.stepY = pref.GridStepY * factor;
      return true;
    case TGridKind::HexRows:
      if (!(pref.GridStepX > 0.0f)) return false;
      grid.stepX = pref.GridStepX * factor;
      grid.stepY = pref.GridStepX * std::sqrt(0.75f) * factor;
      return true;
    case TGridKind::Rectangular:
      if (!(pref.GridStepX > 0.0f) || !(pref.GridStepY > 0.0f)) return false;
      grid.stepX = pref.GridStepX * factor;
      grid.stepY = pref.GridStepY * factor;
      return true;
  }
  return false;
}

}  // namespace ventrolo
