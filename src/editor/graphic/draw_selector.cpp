#include "editor/graphic/draw_selector.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/numbers.h"
#include "document/objects/kinds.h"
#include "document/objects/style_record.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/draw_frame.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/geom_shape.h"
#include "document/shapes/poly_shapes.h"
#include "document/table/table_cell.h"
#include "document/table/table_object.h"
#include "document/table/table_row.h"
#include "document/text/draw_text.h"
#include "editor/core/base_handler.h"
#include "editor/core/handler_drawing.h"
#include "editor/graphic/draw_defaults.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/graphic_styles.h"
#include "editor/graphic/length_prompt.h"

namespace ventrolo {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
constexpr float kConstrainedTurnStep = 15.0f;
constexpr float kFreeTurnStep = 0.1f;
constexpr float kQuarterTurnDegrees = 90.0f;
/// Rows and columns are never made smaller than this many of ThreePixels.
constexpr std::int32_t kSmallestCellInTolerances = 4;
constexpr float kPageUnitsPerInch = 300.0f;

bool IsStructureKind(std::uint8_t kind) {
  switch (kind) {
    case 201:
    case 202:
    case 211:
    case 212:
    case 213:
    case 220:
    case 255:
      return true;
    default:
      return false;
  }
}

TTableObject* AsTable(TGraphObject* object) {
  return object != nullptr && object->Kind == kGraphTable ? dynamic_cast<TTableObject*>(object) : nullptr;
}

/// Whether the object is a part of the table, or holds one in a group or a cell. Such an object may not go
/// into a cell of that table: the table would then hold itself, and every copy of it would copy itself
/// without end.
bool HoldsPartOf(TGraphObject& object, const TTableObject& table) {
  if (TTableObject* nested = AsTable(&object)) {
    if (nested == &table || nested->TableId == table.TableId) return true;
    for (TTableRow* row : nested->Rows) {
      for (TTableCell* cell : row->Cells) {
        if (HoldsPartOf(*cell, table)) return true;
      }
    }
    return false;
  }
  if (auto* group = dynamic_cast<TDrawGroup*>(&object)) {
    for (TGraphObject* member : group->Members) {
      if (HoldsPartOf(*member, table)) return true;
    }
  }
  return false;
}

/// A table in a cell is a table of its own: it no longer takes part in the parts of a table on the page,
/// whose rows every copy of it would gather otherwise.
void DetachTableParts(TGraphObject& object) {
  if (TTableObject* table = AsTable(&object)) {
    table->TableId = sys::NewGUID();
    table->PartNumber = 0;
    for (TTableRow* row : table->Rows) {
      for (TTableCell* cell : row->Cells) DetachTableParts(*cell);
    }
  } else if (auto* group = dynamic_cast<TDrawGroup*>(&object)) {
    for (TGraphObject* member : group->Members) DetachTableParts(*member);
  }
}

/// The straight points of a line or polyline, in drawing order.
std::vector<TRPoint> LinePoints(const TGraphObject& object) {
  std::vector<TRPoint> points;
  const auto* shape = dynamic_cast<const TBaseDrawObject*>(&object);
  if (shape == nullptr) return points;
  for (const TVertex* vertex = shape->Outline().First(); vertex != nullptr; vertex = vertex->Next) {
    points.push_back(vertex->Point());
    if (vertex == shape->Outline().Last()) break;
  }
  return points;
}

/// The items of a collection as a plain list, for the standard algorithms.
template <typename C>
std::vector<TGraphObject*> ListOf(const C& collection) {
  std::vector<TGraphObject*> list;
  list.reserve(static_cast<std::size_t>(collection.Count()));
  for (TGraphObject* object : collection) list.push_back(object);
  return list;
}

template <typename F>
bool AnyOf(const std::vector<TGraphObject*>& list, F test) {
  return std::any_of(list.begin(), list.end(), test);
}
template <typename F>
bool NoneOf(const std::vector<TGraphObject*>& list, F test) {
  return std::none_of(list.begin(), list.end(), test);
}
template <typename F>
bool AllOf(const std::vector<TGraphObject*>& list, F test) {
  return std::all_of(list.begin(), list.end(), test);
}
template <typename F>
std::ptrdiff_t CountIf(const std::vector<TGraphObject*>& list, F test) {
  return std::count_if(list.begin(), list.end(), test);
}

float Distance(TRPoint a, TRPoint b) { return RPointDist(a, b); }

/// Rounds a direction in degrees to the nearest multiple of the step.
float RoundToStep(float degrees, float step) { return std::round(degrees / step) * step; }

}  // namespace

bool IsPlainObject(const TGraphObject* object) {
  if (object == nullptr || IsStructureKind(object->Kind)) return false;
  if (object->Kind == kGraphGroup) {
    const auto* group = dynamic_cast<const TDrawGroup*>(object);
    if (group == nullptr) return true;
    return AnyOf(ListOf(group->Members), [](const TGraphObject* member) { return IsPlainObject(member); });
  }
  return true;
}

/// One edit of the selected objects: records the step of the history that the code names, hides the
/// selection and takes its area before the change, and repaints the old and new area after it.
class TDrawSelector::TRepaint {
 public:
  TRepaint(TDrawSelector& selector, std::uint8_t code, std::uint8_t sub = kSubNone)
      : selector_(selector), before_(selector.BeginStep(code, sub)) {
    selector_.HideObjects();
  }
  ~TRepaint() {
    selector_.ShowObjects();
    selector_.EndChange(before_, extra_);
  }
  TRepaint(const TRepaint&) = delete;
  TRepaint& operator=(const TRepaint&) = delete;
  void Add(const TRect& rect) { extra_ = UnionRect(extra_, rect); }

 private:
  TDrawSelector& selector_;
  TRect before_;
  TRect extra_{0, 0, 0, 0};
};

void TDrawSelector::RecordStep(std::uint8_t code, std::uint8_t sub, const TTableObject* table) {
  owner_->TraceDraw(code, sub, table);
}

TRect TDrawSelector::BeginStep(std::uint8_t code, std::uint8_t sub) {
  RecordStep(code, sub);
  return BeginChange();
}

TRect TDrawSelector::BeginChange() {
  DrawMarks();
  return BoundsRect();
}

void TDrawSelector::EndChange(const TRect& before, const TRect& extra) {
  RecomputeBounds();
  const TRect area = UnionRect(UnionRect(before, BoundsRect()), extra);
  // The marks are off while the area is painted, so that the paint neither erases nor draws them.
  const bool marks = std::exchange(marksShown_, false);
  if (!area.IsEmpty()) Handler().Invalidate(area, true);
  marksShown_ = marks;
  DrawMarks();
  UpdateCommands();
}

TDrawSelector::TDrawSelector(TDrawLocalHandler& owner) : owner_(&owner) {}

TDrawSelector::~TDrawSelector() { selected_.DeleteAll(); }

TGrBaseHandler& TDrawSelector::Handler() const { return owner_->Owner(); }
TPicture* TDrawSelector::Page() const { return owner_->Owner().Page(); }
void TDrawSelector::UpdateCommands() { owner_->UpdateCommands(); }

// --- The set -------------------------------------------------------------------------------------------------

void TDrawSelector::RecomputeBounds() { bounds_ = SelectionBounds(); }

TRRect TDrawSelector::SelectionDrawBounds() {
  TRRect bounds = kEmptySelectionBounds;
  for (TGraphObject* object : selected_) {
    object->WorkWord |= kSelectedBit;
    bounds = bounds.IsInverted() ? object->GetDrawBounds() : UnionRRect(bounds, object->GetDrawBounds());
  }
  return bounds;
}

TRRect TDrawSelector::SelectionBounds() {
  TRRect bounds = kEmptySelectionBounds;
  for (TGraphObject* object : selected_) {
    object->WorkWord |= kSelectedBit;
    bounds = bounds.IsInverted() ? object->GetBounds() : UnionRRect(bounds, object->GetBounds());
  }
  return bounds;
}

TRect TDrawSelector::BoundsRect() const {
  TRect rect{0, 0, 0, 0};
  for (const TGraphObject* object : selected_) rect = UnionRect(rect, object->GetBoundsRect());
  return rect;
}

bool TDrawSelector::IsSelected(const TGraphObject* object) {
  return object != nullptr && (object->WorkWord & kSelectedBit) != 0;
}

void TDrawSelector::SelectQuiet(TGraphObject* object) {
  if (object == nullptr || IsSelected(object) || selected_.IndexOf(object) >= 0) return;
  selected_.Push(object);
  object->WorkWord |= kSelectedBit;
}

void TDrawSelector::DeselectQuiet(TGraphObject* object) {
  if (object == nullptr) return;
  object->WorkWord &= static_cast<std::uint16_t>(~kSelectedBit);
  selected_.Delete(object);
}

void TDrawSelector::Select(TGraphObject* object) {
  if (object != nullptr && !IsSelected(object)) {
    SelectQuiet(object);
    RecomputeBounds();
    if (marksShown_) DrawObjectHandles(Handler(), object);
  }
  UpdateCommands();
}

void TDrawSelector::Deselect(TGraphObject* object) {
  if (IsSelected(object) && selected_.IndexOf(object) >= 0) {
    if (marksShown_) DrawObjectHandles(Handler(), object);
    DeselectQuiet(object);
    RecomputeBounds();
  }
  UpdateCommands();
}

void TDrawSelector::ClearQuiet() {
  // The marks of the objects go; the marks stay switched on for what is selected next.
  DrawMarks();
  for (TGraphObject* object : selected_) object->WorkWord &= static_cast<std::uint16_t>(~kSelectedBit);
  selected_.DeleteAll();
  RecomputeBounds();
}

void TDrawSelector::Clear() {
  ClearQuiet();
  UpdateCommands();
}

void TDrawSelector::Forget() {
  // The page is repainted after its objects went, and that takes their marks along.
  selected_.DeleteAll();
  bounds_ = kEmptySelectionBounds;
}

bool TDrawSelector::HasPlainObjects() const {
  return AnyOf(ListOf(selected_), [](const TGraphObject* o) { return IsPlainObject(o); });
}

bool TDrawSelector::AllOfKind255() const {
  return NoneOf(ListOf(selected_), [](const TGraphObject* o) { return o->Kind < 255; });
}

void TDrawSelector::ShowMarks() {
  if (marksShown_) return;
  marksShown_ = true;
  DrawMarks();
}

void TDrawSelector::DrawMarks() {
  if (!marksShown_) return;
  const TXorScope xor_(Handler());
  for (const TGraphObject* object : selected_) DrawObjectHandles(Handler(), object);
}

void TDrawSelector::HideObjects() {
  for (TGraphObject* object : selected_) object->Hidden = true;
}

void TDrawSelector::ShowObjects() {
  for (TGraphObject* object : selected_) object->Hidden = false;
}

void TDrawSelector::DrawShapes(TGraphPort& port) {
  for (TGraphObject* object : selected_) object->DrawShape(port);
}

void TDrawSelector::UpdateAll() {
  for (TGraphObject* object : selected_) object->Update();
  RecomputeBounds();
}

std::uint8_t TDrawSelector::HandleAt(const TGraphObject* object, TPoint point) {
  if (object == nullptr || !IsSelected(object)) return kHandleNone;
  return HitTestHandles(*object, point, ThreePixels(Handler()));
}

void TDrawSelector::RedrawSelection(bool whole) {
  TPicture* page = Page();
  if (page == nullptr) return;
  TRect rect{0, 0, 0, 0};
  const TGraphObject* lowest = nullptr;
  std::int32_t lowestIndex = page->ObjectCount();
  for (TGraphObject* object : selected_) {
    rect = UnionRect(rect, object->GetBoundsRect());
    if (const TTableObject* table = AsTable(object)) rect = UnionRect(rect, TablePartsRect(*table));
    const std::int32_t index = page->IndexOfObject(object);
    if (index >= 0 && index < lowestIndex) {
      lowestIndex = index;
      lowest = object;
    }
  }
  // The marks are off while the area is painted, so that the paint neither erases nor draws them; they
  // come back for the selection as it is now.
  const bool marks = std::exchange(marksShown_, false);
  if (!rect.IsEmpty()) {
    if (!whole && lowest != nullptr) {
      InvalidateObject(Handler(), rect, lowest);
    } else {
      Handler().Invalidate(rect, true);
    }
  }
  marksShown_ = marks;
  DrawMarks();
}

void TDrawSelector::SelectInRect(std::int32_t startIndex, const TRect& rect, bool noInterruption) {
  TPicture* page = Page();
  if (page == nullptr) return;
  for (std::int32_t index = 0; index < page->ObjectCount(); ++index) {
    TGraphObject* object = page->GetObject(index);
    if (object->Kind == kGraphTable) DeselectQuiet(object);
    if (object->InRect(rect)) {
      SelectQuiet(object);
    } else if (IsSelected(object) && index >= startIndex) {
      DeselectQuiet(object);
    }
    if (!noInterruption && Handler().TraceHandlerAction(kTraceStopQuery, kTraceStopQueryValue, 0) != 0) break;
  }
  RecomputeBounds();
  UpdateCommands();
}

// --- Mouse transformations -----------------------------------------------------------------------------------

void TDrawSelector::MoveSelection(TRPoint& start, std::uint16_t flags, TRPoint target) {
  float dx = target.X - start.X;
  float dy = target.Y - start.Y;
  if ((flags & kTransformConstrain) != 0) {
    const float distance = std::hypot(dx, dy);
    const float direction = RoundToStep(std::atan2(dy, dx) * kDegreesPerRadian, kQuarterTurnDegrees);
    dx = std::round(std::cos(direction / kDegreesPerRadian)) * distance;
    dy = std::round(std::sin(direction / kDegreesPerRadian)) * distance;
  }
  if (bounds_.Left + dx < 0) dx = -bounds_.Left;
  if (bounds_.Right + dx > kPageExtent) dx = kPageExtent - bounds_.Right;
  if (bounds_.Top + dy < 0) dy = -bounds_.Top;
  if (bounds_.Bottom + dy > kPageExtent) dy = kPageExtent - bounds_.Bottom;
  if (dx == 0 && dy == 0) return;
  start.X += dx;
  start.Y += dy;
  OffsetRRect(bounds_, dx, dy);
  for (TGraphObject* object : selected_) object->Move(dx, dy);
  lastTransform_ = TranslationMatrix(dx, dy);
}

float TDrawSelector::RotateSelection(TRPoint centre, TRPoint& point, std::uint16_t flags, TRPoint previous,
                                     TRPoint pointer) {
  const float radius = Distance(centre, previous);
  const float from = std::atan2(previous.Y - centre.Y, previous.X - centre.X) * kDegreesPerRadian;
  float to = std::atan2(pointer.Y - centre.Y, pointer.X - centre.X) * kDegreesPerRadian;
  float turn = 0;
  if ((flags & kTransformConstrain) != 0) {
    to = RoundToStep(to, kConstrainedTurnStep);
    turn = to - from;
  } else {
    turn = to - from;
  }
  if (turn > 180.0f) turn -= 360.0f;
  if (turn < -180.0f) turn += 360.0f;
  if ((flags & kTransformConstrain) == 0) turn = RoundToStep(turn, kFreeTurnStep);
  if (turn == 0) return 0;
  const float radians = turn / kDegreesPerRadian;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  for (TGraphObject* object : selected_) object->Rotate(centre, sine, cosine);
  const float direction = from / kDegreesPerRadian + radians;
  point = {centre.X + radius * std::cos(direction), centre.Y + radius * std::sin(direction)};
  lastTransform_ = {cosine,
                    cosine,
                    -sine,
                    sine,
                    centre.X - cosine * centre.X + sine * centre.Y,
                    centre.Y - sine * centre.X - cosine * centre.Y};
  RecomputeBounds();
  return turn;
}

void TDrawSelector::MapSelection(TRRect& from, const TRRect& to, std::uint16_t flags) {
  TRPoint scale{1, 1};
  TRPoint offset{0, 0};
  CalcRRectMapping(from, to, scale, offset);
  if (scale.X == 0 || !std::isfinite(scale.X)) {
    scale.X = 1;
    offset.X = 0;
  }
  if (scale.Y == 0 || !std::isfinite(scale.Y)) {
    scale.Y = 1;
    offset.Y = 0;
  }
  from = to;
  if (scale == TRPoint{1, 1} && offset == TRPoint{0, 0}) return;
  for (TGraphObject* object : selected_) {
    TTableObject* table = AsTable(object);
    if ((flags & kTransformMoveTexts) != 0 && dynamic_cast<TDrawText*>(object) != nullptr) {
      const TRRect b = object->GetDrawBounds();
      const float left = std::min(b.Left * scale.X, b.Right * scale.X) + offset.X;
      const float top = std::min(b.Top * scale.Y, b.Bottom * scale.Y) + offset.Y;
      object->Move(left - std::min(b.Left, b.Right), top - std::min(b.Top, b.Bottom));
    } else if (table != nullptr && (flags & kTransformPlainTable) == 0) {
      table->ScaleFrame(scale, offset);
    } else {
      object->Scale(scale, offset);
    }
  }
  lastTransform_ = {scale.X, scale.Y, 0, 0, offset.X, offset.Y};
  RecomputeBounds();
}

void TDrawSelector::KeepOnPage() {
  RecomputeBounds();
  if (bounds_.IsInverted()) return;
  if (bounds_.Width() > kPageExtent) {
    TRRect from = bounds_;
    MapSelection(from, {bounds_.Left, bounds_.Top, bounds_.Left + kPageExtent, bounds_.Bottom}, 0);
  }
  if (bounds_.Height() > kPageExtent) {
    TRRect from = bounds_;
    MapSelection(from, {bounds_.Left, bounds_.Top, bounds_.Right, bounds_.Top + kPageExtent}, 0);
  }
  float dx = 0;
  float dy = 0;
  if (bounds_.Left < 0) {
    dx = -bounds_.Left;
  } else if (bounds_.Right > kPageExtent) {
    dx = kPageExtent - bounds_.Right;
  }
  if (bounds_.Top < 0) {
    dy = -bounds_.Top;
  } else if (bounds_.Bottom > kPageExtent) {
    dy = kPageExtent - bounds_.Bottom;
  }
  if (dx != 0 || dy != 0) {
    for (TGraphObject* object : selected_) object->Move(dx, dy);
  }
  RecomputeBounds();
}

void TDrawSelector::MoveBy(TRPoint start, TRPoint offset, bool copy) {
  if (IsEmpty()) return;
  const TRect before = BeginStep(copy ? kActDuplicate : kActMove, kSubSelection);
  if (copy) Duplicate(nullptr);
  RecomputeBounds();
  MoveSelection(start, 0, start + offset);
  UpdateAll();
  EndChange(before);
}

void TDrawSelector::Stretch(TRRect from, const TRRect& to) {
  if (IsEmpty()) return;
  const TRect before = BeginStep(kActScale, kSubSelection);
  MapSelection(from, to, 0);
  KeepOnPage();
  UpdateAll();
  EndChange(before);
}

float TDrawSelector::Turn(TRPoint centre, TRPoint& point, std::uint16_t flags, TRPoint previous, TRPoint pointer,
                          bool newStep) {
  if (IsEmpty()) return 0;
  const TRect before = newStep ? BeginStep(kActRotate, kSubSelection) : BeginChange();
  const float turn = RotateSelection(centre, point, flags, previous, pointer);
  if (turn == 0) {
    DrawMarks();
    return 0;
  }
  UpdateAll();
  EndChange(before);
  return turn;
}

// --- Commands --------------------------------------------------------------------------------------------------

void TDrawSelector::Order(TOrderDirection direction) {
  TPicture* page = Page();
  if (page == nullptr || IsEmpty()) return;
  BeginStep(kActOrder, kSubSelection);
  std::vector<std::unique_ptr<TGraphObject>> taken;
  for (std::int32_t index = 0; index < page->ObjectCount();) {
    if (IsSelected(page->GetObject(index))) {
      taken.push_back(page->RemoveObjectAt(index));
    } else {
      ++index;
    }
  }
  std::int32_t at = direction == TOrderDirection::ToBack ? 0 : page->ObjectCount();
  for (auto& object : taken) {
    TGraphObject* placed = page->InsertAt(at++, std::move(object));
    if (placed != nullptr) placed->Update();
  }
  RedrawSelection(false);
}

TRect TDrawSelector::PrintableArea() const {
  const TPageStruct* format = Handler().PageFormat();
  if (format == nullptr) return {0, 0, static_cast<std::int32_t>(kPageExtent), static_cast<std::int32_t>(kPageExtent)};
  return {format->marginLeft, format->marginTop, format->pageWidth - format->marginRight,
          format->pageHeight - format->marginBottom};
}

void TDrawSelector::Align(std::uint8_t mode) {
  if (IsEmpty()) return;
  const TRRect reference = IsSingle() ? RectToRRect(PrintableArea()) : SelectionBounds();
  const TRepaint repaint(*this, kActAlign, kSubAlign);
  for (TGraphObject* object : selected_) {
    const TRRect r = object->GetBounds();
    float dx = 0;
    float dy = 0;
    switch (mode) {
      case kAlignSelLeft:
        dx = reference.Left - r.Left;
        break;
      case kAlignSelRight:
        dx = reference.Right - r.Right;
        break;
      case kAlignSelCentreX:
        dx = (reference.Left + reference.Right) / 2 - (r.Left + r.Right) / 2;
        break;
      case kAlignSelTop:
        dy = reference.Top - r.Top;
        break;
      case kAlignSelBottom:
        dy = reference.Bottom - r.Bottom;
        break;
      case kAlignSelCentreY:
        dy = (reference.Top + reference.Bottom) / 2 - (r.Top + r.Bottom) / 2;
        break;
      default:
        break;
    }
    if (dx != 0 || dy != 0) object->Move(dx, dy);
    object->Update();
  }
}

void TDrawSelector::Flip(TFlipAxis axis) {
  if (IsEmpty()) return;
  const TRepaint repaint(*this, kActFlip);
  TRRect from = SelectionDrawBounds();
  TRRect to = from;
  if (axis == TFlipAxis::LeftToRight) {
    std::swap(to.Left, to.Right);
  } else {
    std::swap(to.Top, to.Bottom);
  }
  MapSelection(from, to, kTransformPlainTable | kTransformMoveTexts);
  UpdateAll();
}

void TDrawSelector::QuarterTurn() {
  if (IsEmpty()) return;
  const TRepaint repaint(*this, kActQuarterTurn);
  const TRPoint centre = RBoundsCenter(SelectionDrawBounds());
  for (TGraphObject* object : selected_) object->Rotate(centre, 1.0f, 0.0f);
  UpdateAll();
}

void TDrawSelector::FitToPrintable(bool horizontal) {
  if (IsEmpty()) return;
  const TRepaint repaint(*this, horizontal ? kActFitWidth : kActFitHeight);
  const TRRect area = RectToRRect(PrintableArea());
  const auto fitted = [&area, horizontal](TRRect r) {
    if (horizontal) {
      r.Left = area.Left;
      r.Right = area.Right;
    } else {
      r.Top = area.Top;
      r.Bottom = area.Bottom;
    }
    return r;
  };
  // Pens and arrowheads do not scale with the geometry: a second pass makes the drawn extent fit.
  for (int pass = 0; pass < 2; ++pass) {
    TRRect from = SelectionDrawBounds();
    MapSelection(from, fitted(from), 0);
    UpdateAll();
  }
}

void TDrawSelector::FitToPrintableWidth() { FitToPrintable(true); }
void TDrawSelector::FitToPrintableHeight() { FitToPrintable(false); }

void TDrawSelector::Group() {
  TPicture* page = Page();
  if (page == nullptr || Count() < 2) return;
  RecordStep(kActGroup, kSubGroup);
  std::vector<TGraphObject*> members = ListOf(selected_);
  ClearQuiet();
  bool scattered = false;
  TDrawGroup* group = TDrawGroup::GroupObjects(*page, members, scattered);
  if (group != nullptr) {
    SelectQuiet(group);
  } else {
    for (TGraphObject* object : members) SelectQuiet(object);
  }
  RecomputeBounds();
  RedrawSelection(false);
  UpdateCommands();
}

void TDrawSelector::Ungroup() {
  if (!IsSingle() || At(0)->Kind != kGraphGroup) return;
  auto* group = dynamic_cast<TDrawGroup*>(At(0));
  if (group == nullptr) return;
  RecordStep(kActUngroup, kSubUngroup);
  ClearQuiet();
  std::vector<TGraphObject*> members;
  std::unique_ptr<TGraphObject> empty = group->Ungroup(&members);
  if (!empty) {
    SelectQuiet(group);
  } else {
    for (TGraphObject* member : members) SelectQuiet(member);
  }
  RecomputeBounds();
  RedrawSelection(false);
  UpdateCommands();
}

bool TDrawSelector::CanConvert() const {
  return AnyOf(ListOf(selected_), [](const TGraphObject* object) {
    const std::uint8_t kind = object->Kind;
    return (kind >= kGraphRect && kind <= kGraphArc) || kind == kGraphBrackets || kind == kGraphCallout ||
           kind == kGraphOneBracket;
  });
}

void TDrawSelector::ConvertToPolygons() {
  TPicture* page = Page();
  if (page == nullptr || !CanConvert()) return;
  const TRepaint repaint(*this, kActToPolygons);
  for (std::int32_t at = 0; at < Count(); ++at) {
    TGraphObject* object = At(at);
    std::unique_ptr<TGraphObject> converted;
    if (const auto* frame = dynamic_cast<const TDrawFrame*>(object)) {
      converted = frame->ConvertToShapes(*page);
    } else if (const auto* shape = dynamic_cast<const TBaseDrawObject*>(object);
               shape != nullptr && object->Kind >= kGraphRect && object->Kind <= kGraphArc) {
      converted = shape->ToPolyShape(*page);
    }
    if (!converted) continue;
    const std::int32_t index = page->IndexOfObject(object);
    TGraphObject* placed = page->InsertAt(index, std::move(converted));
    if (placed == nullptr) continue;
    object->WorkWord &= static_cast<std::uint16_t>(~kSelectedBit);
    selected_.AtPut(at, placed);
    placed->WorkWord |= kSelectedBit;
    page->FreeObject(object);
  }
}

bool TDrawSelector::CanJoinLines() const {
  return CountIf(ListOf(selected_), [](const TGraphObject* object) {
           return object->Kind == kGraphLine || object->Kind == kGraphPolyline;
         }) >= 2;
}

void TDrawSelector::JoinLines() {
  TPicture* page = Page();
  if (page == nullptr || !CanJoinLines()) return;
  const TRepaint repaint(*this, kActJoinLines, kSubSelection);
  std::vector<TGraphObject*> pieces;
  for (TGraphObject* object : selected_) {
    if (object->Kind == kGraphLine || object->Kind == kGraphPolyline) pieces.push_back(object);
  }
  for (TGraphObject* piece : pieces) DeselectQuiet(piece);
  std::vector<TRPoint> chain = LinePoints(*pieces.front());
  std::vector<std::vector<TRPoint>> rest;
  for (std::size_t i = 1; i < pieces.size(); ++i) rest.push_back(LinePoints(*pieces[i]));
  while (!rest.empty() && !chain.empty()) {
    std::size_t best = 0;
    int pairing = 0;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < rest.size(); ++i) {
      if (rest[i].empty()) continue;
      const float distances[4] = {Distance(chain.back(), rest[i].front()), Distance(chain.back(), rest[i].back()),
                                  Distance(chain.front(), rest[i].back()), Distance(chain.front(), rest[i].front())};
      for (int p = 0; p < 4; ++p) {
        if (distances[p] < nearest) {
          nearest = distances[p];
          best = i;
          pairing = p;
        }
      }
    }
    std::vector<TRPoint> piece = std::move(rest[best]);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(best));
    if (piece.empty()) continue;
    if (pairing == 1 || pairing == 3) std::reverse(piece.begin(), piece.end());
    const bool touching = nearest < 0.5f;
    if (pairing <= 1) {
      chain.insert(chain.end(), piece.begin() + (touching ? 1 : 0), piece.end());
    } else {
      chain.insert(chain.begin(), piece.begin(), piece.end() - (touching ? 1 : 0));
    }
  }
  const auto* first = dynamic_cast<const TBaseDrawObject*>(pieces.front());
  std::int32_t lowest = page->ObjectCount();
  for (const TGraphObject* piece : pieces) lowest = std::min(lowest, page->IndexOfObject(piece));
  auto joined = std::make_unique<TDrawPolyline>(page, chain, first != nullptr ? first->Pen() : nullptr,
                                                first != nullptr ? first->Arrow() : nullptr);
  TGraphObject* placed = page->InsertAt(lowest, std::move(joined));
  for (const TGraphObject* piece : pieces) page->FreeObject(piece);
  if (placed != nullptr) SelectQuiet(placed);
}

void TDrawSelector::ApplyStyleRecord(std::uint8_t kind, const TStyleRecordRef& record) {
  if (IsEmpty()) return;
  TRepaint repaint(*this, kActStyle);
  const TArrowHeads* arrow = kind == kStyleArrow ? record.Get<TArrowHeads>() : nullptr;
  for (TGraphObject* object : selected_) {
    if (arrow != nullptr) {
      TArrowHeads laid = ArrowChangeFor(*object, *arrow);
      object->SetStyle(kind, TStyleRecordRef(laid));
    } else {
      object->SetStyle(kind, record);
    }
    object->Update();
  }
  for (TGraphObject* object : selected_) {
    if (const TTableObject* table = AsTable(object)) repaint.Add(TablePartsRect(*table));
  }
}

void TDrawSelector::ChangeObjects(const std::function<void(TGraphObject&)>& change) {
  if (IsEmpty()) return;
  TRepaint repaint(*this, kActStyle);
  for (TGraphObject* object : selected_) {
    change(*object);
    object->Update();
  }
}

void TDrawSelector::ApplyStyleList(const std::vector<std::unique_ptr<TDrStyleInfo>>& list) {
  if (IsEmpty()) return;
  TRepaint repaint(*this, kActStyle);
  for (TGraphObject* object : selected_) {
    for (const auto& info : list) info->ApplyTo(*object);
    object->Update();
  }
  for (TGraphObject* object : selected_) {
    if (const TTableObject* table = AsTable(object)) repaint.Add(TablePartsRect(*table));
  }
}

TGraphObject* TDrawSelector::PlaceNew(std::unique_ptr<TGraphObject> object) {
  TPicture* page = Page();
  if (page == nullptr || !object) return nullptr;
  RecordStep(kActCreate, kSubNone);
  object->Update();
  TGraphObject* placed = page->Insert(std::move(object));
  if (placed == nullptr) return nullptr;
  Clear();
  Handler().Invalidate(placed->GetBoundsRect(), true);
  Select(placed);
  Handler().NotifyContentChanged();
  return placed;
}

bool TDrawSelector::TypingRunOpen() const { return typingRun_ == Handler().History().Revision(); }

TGraphObject* TDrawSelector::PlaceNewText(std::unique_ptr<TGraphObject> text) {
  TGraphObject* placed = PlaceNew(std::move(text));
  if (placed != nullptr) typingRun_ = Handler().History().Revision();
  return placed;
}

void TDrawSelector::Type(TTableObject* table, const std::function<void()>& change) {
  if (!TypingRunOpen()) {
    RecordStep(kActText, kSubNone, table);
    typingRun_ = Handler().History().Revision();
  }
  const TRect before = BeginChange();
  const TRect tableBefore = table != nullptr ? table->GetBoundsRect() : TRect{0, 0, 0, 0};
  change();
  EndChange(before, table != nullptr ? UnionRect(tableBefore, table->GetBoundsRect()) : TRect{0, 0, 0, 0});
  Handler().NotifyContentChanged();
}

bool TDrawSelector::Paste(TPicture& picture) {
  TPicture* page = Page();
  if (page == nullptr || picture.ObjectCount() == 0) return false;
  RecordStep(kActCreate, kSubNone);
  const std::int32_t first = page->ObjectCount();
  page->AddPicture(picture);
  if (page->ObjectCount() == first) return false;
  Clear();
  for (std::int32_t index = first; index < page->ObjectCount(); ++index) SelectQuiet(page->GetObject(index));
  const TRect before = BeginChange();
  KeepOnPage();
  EndChange(before);
  Handler().NotifyContentChanged();
  return true;
}

TGraphObject* TDrawSelector::Duplicate(const TGraphObject* object) {
  TPicture* page = Page();
  if (page == nullptr || IsEmpty()) return nullptr;
  const std::int32_t sourceCount = page->ObjectCount();
  for (TGraphObject* each : page->Objects()) each->BeginTransfer(*page);
  std::vector<std::pair<const TGraphObject*, TGraphObject*>> copies;
  for (TGraphObject* source : selected_) {
    std::unique_ptr<TGraphObject> copy;
    if (TTableObject* table = AsTable(source)) {
      copy = std::make_unique<TTableObject>(*table, true, page);
    } else {
      copy = source->Clone(*page);
    }
    if (!copy) continue;
    TGraphObject* placed = page->Insert(std::move(copy));
    if (placed != nullptr) copies.emplace_back(source, placed);
  }
  for (std::size_t i = copies.size(); i-- > 0;) {
    if (copies[i].second->ResolveTransfer(*page, sourceCount, sourceCount)) {
      page->FreeObject(copies[i].second);
      copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (std::int32_t index = 0; index < sourceCount; ++index) page->GetObject(index)->EndTransfer(sourceCount);
  if (copies.empty()) return nullptr;
  ClearQuiet();
  TGraphObject* result = nullptr;
  for (const auto& [source, copy] : copies) {
    SelectQuiet(copy);
    if (source == object) result = copy;
  }
  RecomputeBounds();
  UpdateCommands();
  return result;
}

void TDrawSelector::CopyTo(TPicture& picture) {
  const bool whole = std::exchange(tablesWhole_, false);
  if (IsEmpty()) return;
  const std::int32_t sourceCount = Count();
  const std::int32_t firstNew = picture.ObjectCount();
  for (TGraphObject* object : selected_) object->BeginTransfer(picture);
  for (TGraphObject* object : selected_) {
    std::vector<std::unique_ptr<TGraphObject>> copies;
    TTableObject* table = AsTable(object);
    if (table != nullptr && table->HasSelectedCells() && !whole) {
      for (auto content = table->FirstSelectedContent(picture); content; content = table->NextSelectedContent(picture))
        copies.push_back(std::move(content));
    } else {
      copies.push_back(object->Clone(picture));
    }
    bool refused = false;
    for (auto& copy : copies) {
      if (copy && picture.Insert(std::move(copy)) == nullptr) refused = true;
    }
    if (refused) break;
  }
  for (std::int32_t index = picture.ObjectCount() - 1; index >= firstNew; --index) {
    if (picture.GetObject(index)->ResolveTransfer(*Page(), sourceCount, firstNew)) picture.FreeObjectAt(index);
  }
  for (TGraphObject* object : selected_) object->EndTransfer(sourceCount);
}

void TDrawSelector::DeleteSelection() {
  TPicture* page = Page();
  if (page == nullptr || IsEmpty()) return;
  RecordStep(kActDelete, kSubSelection);
  for (std::int32_t i = Count(); i-- > 0;) {
    const TGraphObject* object = At(i);
    if (object->Kind != kGraphOneBracket || object->GetLinkID().IsNull()) continue;
    const sys::TGUID id = object->GetLinkID();
    for (TGraphObject* other : page->Objects()) {
      if (other != object && other->Kind == kGraphOneBracket && other->GetLinkID() == id) SelectQuiet(other);
      if (other->Kind == kGraphEdMol) other->RemoveLinkKey(id);
    }
  }
  const TRect before = BoundsRect();
  if (marksShown_) DrawMarks();
  bool tableChanged = false;
  std::vector<TGraphObject*> doomed = ListOf(selected_);
  for (TGraphObject* object : doomed) object->WorkWord &= static_cast<std::uint16_t>(~kSelectedBit);
  selected_.DeleteAll();
  TRect tableArea{0, 0, 0, 0};
  for (TGraphObject* object : doomed) {
    if (TTableObject* table = AsTable(object); table != nullptr && table->HasSelectedCells()) {
      if (!table->IsProtected()) table->ClearSelectedContents();
      table->ClearCellSelection();
      table->Update();
      tableArea = UnionRect(tableArea, TablePartsRect(*table));
      tableChanged = true;
      continue;
    }
    page->FreeObject(object);
  }
  Handler().BroadcastObjectsDeleted();
  RecomputeBounds();
  UpdateCommands();
  if (tableChanged && !tableArea.IsEmpty()) Handler().Invalidate(tableArea, true);
  const bool marks = std::exchange(marksShown_, false);
  if (!before.IsEmpty()) Handler().Invalidate(before, true);
  marksShown_ = marks;
}

// --- Tables ------------------------------------------------------------------------------------------------------

TTableObject* TDrawSelector::SingleTable() const { return IsSingle() ? AsTable(At(0)) : nullptr; }

bool TDrawSelector::SelectCells(TTableObject& table, TPoint point, bool toggle) {
  const bool marks = marksShown_;
  if (marks) DrawMarks();
  table.ClickSelect(point, ThreePixels(Handler()), toggle);
  if (marks) DrawMarks();
  RepaintTableParts(table);
  UpdateCommands();
  return table.HasSelectedCells();
}

bool TDrawSelector::AnyTableWithSelectedCells() const {
  return AnyOf(ListOf(selected_), [](TGraphObject* object) {
    const TTableObject* table = AsTable(object);
    return table != nullptr && table->HasSelectedCells();
  });
}

bool TDrawSelector::AllSameTable() const {
  if (IsEmpty()) return false;
  const TTableObject* first = AsTable(At(0));
  if (first == nullptr) return false;
  return AllOf(ListOf(selected_), [first](TGraphObject* object) {
    const TTableObject* table = AsTable(object);
    return table != nullptr && table->TableId == first->TableId;
  });
}

TRect TDrawSelector::TablePartsRect(const TTableObject& table) const {
  TRect rect = table.GetBoundsRect();
  const TPicture* page = Page();
  if (page == nullptr) return rect;
  for (TGraphObject* object : page->Objects()) {
    if (const TTableObject* part = AsTable(object); part != nullptr && part->TableId == table.TableId)
      rect = UnionRect(rect, part->GetBoundsRect());
  }
  return rect;
}

void TDrawSelector::RepaintTableParts(const TTableObject& table) {
  const TRect rect = TablePartsRect(table);
  if (!rect.IsEmpty()) Handler().Invalidate(rect, true);
}

void TDrawSelector::EditTable(TTableEdit edit) {
  TTableObject* table = SingleTable();
  if (table == nullptr || table->IsProtected() || !table->HasSelectedCells()) return;
  static constexpr TDrawAction kTraces[] = {kActInsertColumn, kActInsertRow, kActDeleteColumns, kActDeleteRows};
  RecordStep(kTraces[static_cast<int>(edit)], kSubTable);
  const TRect before = TablePartsRect(*table);
  switch (edit) {
    case TTableEdit::InsertColumn:
      table->InsertColumn();
      break;
    case TTableEdit::InsertRow:
      // The table inserts before the first row of its selected cells.
      table->InsertRow(0);
      break;
    case TTableEdit::DeleteColumns:
      table->MarkColumns();
      table->DeleteMarkedColumns();
      break;
    case TTableEdit::DeleteRows:
      table->MarkRows();
      table->DeleteMarkedRows();
      break;
  }
  table->FitToPage(true);
  FinishTableEdit(*table, before);
}

void TDrawSelector::FinishTableEdit(TTableObject& table, const TRect& before) {
  table.Update();
  RecomputeBounds();
  Handler().Invalidate(UnionRect(before, TablePartsRect(table)), true);
  Handler().TraceHandlerAction(kTraceTablesChanged, 0, 0);
  UpdateCommands();
}

void TDrawSelector::SetCellExtent(bool rows) {
  TTableObject* table = SingleTable();
  if (table == nullptr || table->IsProtected() || !table->HasSelectedCells()) return;
  if (rows) {
    table->MarkRows();
  } else {
    table->MarkColumns();
  }
  const float resolution = static_cast<float>(Page()->Resolution() > 0 ? Page()->Resolution() : kPageUnitsPerInch);
  float inches = (rows ? table->MaxMarkedRowHeight() : table->MaxMarkedColumnWidth()) / resolution;
  if (!(rows ? AskLength(inches) : AskLength2(inches))) return;
  RecordStep(rows ? kActRowHeight : kActColumnWidth, kSubTable);
  const TRect before = TablePartsRect(*table);
  const float extent =
      std::max(inches * resolution, static_cast<float>(kSmallestCellInTolerances * ThreePixels(Handler())));
  if (rows) {
    table->SetMarkedRowHeights(extent);
  } else {
    table->SetMarkedColumnWidths(extent);
  }
  FinishTableEdit(*table, before);
}

void TDrawSelector::RowHeight() { SetCellExtent(true); }
void TDrawSelector::ColumnWidth() { SetCellExtent(false); }

void TDrawSelector::SplitTablePart() {
  TTableObject* table = SingleTable();
  TPicture* page = Page();
  if (table == nullptr || page == nullptr || table->IsProtected()) return;
  RecordStep(kActSplitPart, kSubSelection);
  std::unique_ptr<TTableObject> part = table->CloneFollowingParts(page);
  if (!part) return;
  part->PartNumber = static_cast<std::uint16_t>(table->PartNumber + 1);
  for (TGraphObject* object : page->Objects()) {
    if (TTableObject* other = AsTable(object);
        other != nullptr && other != table && other->TableId == table->TableId && other->PartNumber > table->PartNumber)
      ++other->PartNumber;
  }
  part->Move(static_cast<float>(table->GetBoundsRect().Width()), 0);
  TGraphObject* placed = page->Insert(std::move(part));
  if (auto* placedTable = AsTable(placed)) placedTable->FitToPage(true);
  RepaintTableParts(*table);
  Handler().TraceHandlerAction(kTraceTablesChanged, 0, 0);
  UpdateCommands();
}

void TDrawSelector::JoinTableParts() {
  TPicture* page = Page();
  if (page == nullptr || Count() < 2 || !AllSameTable()) return;
  TTableObject* head = AsTable(At(0));
  for (TGraphObject* object : selected_) {
    if (TTableObject* part = AsTable(object); part->PartNumber < head->PartNumber) head = part;
  }
  RecordStep(kActJoinParts, kSubTable, head);
  const TRect before = BoundsRect();
  std::vector<TTableObject*> parts;
  for (TGraphObject* object : selected_) parts.push_back(AsTable(object));
  std::sort(parts.begin(), parts.end(), [](auto* a, auto* b) { return a->PartNumber < b->PartNumber; });
  for (TTableObject* part : parts) {
    if (part == head) continue;
    while (part->RowCount() > 0) {
      std::unique_ptr<TTableRow> row = part->Rows.AtDelete(0);
      head->AddRow(std::move(row));
    }
  }
  ClearQuiet();
  for (TTableObject* part : parts) {
    if (part != head) page->FreeObject(part);
  }
  head->Recalc();
  head->Update();
  SelectQuiet(head);
  RecomputeBounds();
  Handler().Invalidate(UnionRect(before, BoundsRect()), true);
  Handler().TraceHandlerAction(kTraceTablesChanged, 0, 0);
  UpdateCommands();
}

void TDrawSelector::SplitTable() {
  TTableObject* table = SingleTable();
  TPicture* page = Page();
  if (table == nullptr || page == nullptr || table->IsProtected()) return;
  std::vector<TTableObject*> parts;
  for (TGraphObject* object : page->Objects()) {
    if (TTableObject* part = AsTable(object); part != nullptr && part->TableId == table->TableId) parts.push_back(part);
  }
  if (parts.size() < 2) return;
  RecordStep(kActSplitTable, kSubTable, table);
  ClearQuiet();
  // Each part becomes a table of its own.
  for (TTableObject* part : parts) {
    part->TableId = sys::NewGUID();
    part->PartNumber = 0;
    part->Update();
    SelectQuiet(part);
  }
  RecomputeBounds();
  RedrawSelection(true);
  UpdateCommands();
}

void TDrawSelector::TablePartsFromCells() {
  TTableObject* table = SingleTable();
  TPicture* page = Page();
  if (table == nullptr || page == nullptr || AnyTableWithSelectedCells()) return;
  RecordStep(kActDelete, kSubTable, table);
  const TRect before = TablePartsRect(*table);
  table->GatherParts();
  TGraphDocument* document = Handler().Document();
  const std::int32_t pages = document != nullptr ? document->PageCount() : 0;
  for (std::int32_t index = 0; index < pages; ++index) {
    TPicture* picture = document->GetPagePicture(index);
    if (picture == nullptr) continue;
    for (std::int32_t at = picture->ObjectCount(); at-- > 0;) {
      const TTableObject* part = AsTable(picture->GetObject(at));
      if (part != nullptr && part != table && part->TableId == table->TableId && part->RowCount() == 0)
        picture->FreeObjectAt(at);
    }
  }
  table->FitToPage(true);
  FinishTableEdit(*table, before);
}

void TDrawSelector::KeepCellTable() {
  TTableObject* table = nullptr;
  for (TGraphObject* object : selected_) {
    if (TTableObject* candidate = AsTable(object);
        candidate != nullptr && !candidate->IsProtected() && candidate->HasSelectedCells()) {
      table = candidate;
      break;
    }
  }
  if (table == nullptr) return;
  RecordStep(kActKeepCells, kSubTable, table);
  std::vector<TGraphObject*> others;
  for (TGraphObject* object : selected_) {
    if (object != table) others.push_back(object);
  }
  bool anyLeft = false;
  for (TGraphObject* object : others) {
    std::unique_ptr<TGraphObject> owned;
    const std::int32_t index = Page()->IndexOfObject(object);
    if (index < 0) continue;
    DeselectQuiet(object);
    owned = Page()->RemoveObjectAt(index);
    if (table->AddObjectToSelectedCell(owned, 0)) {
      anyLeft = true;
    } else if (owned) {
      TGraphObject* back = Page()->InsertAt(index, std::move(owned));
      SelectQuiet(back);
    }
  }
  if (anyLeft) {
    table->ClearCellSelection();
    table->Recalc();
  }
  RecomputeBounds();
  RepaintTableParts(*table);
  UpdateCommands();
}

bool TDrawSelector::DropIntoTable() {
  TPicture* page = Page();
  if (page == nullptr || IsEmpty()) return false;
  TTableObject* target = nullptr;
  for (TGraphObject* object : page->Objects()) {
    TTableObject* table = AsTable(object);
    if (table == nullptr || IsSelected(table) || table->IsProtected()) continue;
    const TRect area = table->GetBoundsRect();
    for (TGraphObject* selected : selected_) {
      const TRRect b = selected->GetBounds();
      if (area.Contains(RPointToPoint(RBoundsCenter(b)))) target = table;
    }
    if (target != nullptr) break;
  }
  if (target == nullptr) return false;
  RecordStep(kActKeepCells, kSubTable, target);
  const TRect before = BoundsRect();
  std::vector<TGraphObject*> moving = ListOf(selected_);
  for (TGraphObject* object : moving) {
    const std::int32_t index = page->IndexOfObject(object);
    if (index < 0 || HoldsPartOf(*object, *target)) continue;
    DeselectQuiet(object);
    std::unique_ptr<TGraphObject> owned = page->RemoveObjectAt(index);
    if (target->PutObjectIntoCell(owned, false)) {
      DetachTableParts(*object);
    } else if (owned) {
      SelectQuiet(page->InsertAt(index, std::move(owned)));
    }
  }
  target->ClearCellSelection();
  target->Recalc();
  RecomputeBounds();
  Handler().Invalidate(UnionRect(before, TablePartsRect(*target)), true);
  UpdateCommands();
  return true;
}

}  // namespace ventrolo
