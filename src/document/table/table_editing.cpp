// The operations through which the editing parts change a table: rows and columns inserted, deleted,
// split and resized, boundaries dragged, objects put into cells and taken out, and copies of the selected
// cells' contents handed out. Operations that change geometry end by laying the table out again.
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "document/table/table_object.h"

namespace ventrolo {
namespace {

float F(std::int32_t v) { return static_cast<float>(v); }

}  // namespace

// ---- Rows --------------------------------------------------------------------------------------------------

bool TTableObject::InsertRow(std::int32_t after) {
  if (Rows.IsEmpty()) return false;
  const std::int32_t floor = PreviousPart() && tableStyle_ ? tableStyle_->Data.UseHeader : 0;
  std::int32_t index = Rows.Count() - 1;
  for (const TTableCell* cell : Selection) {
    if (index <= floor) break;
    index = std::min(index, std::max(cell->RowIndex(), floor));
  }
  const TTableRow& model = *Rows.At(index);
  auto copy = model.CloneEmpty(Owner);
  copy->HeaderCopy = false;
  const float height = copy->Height();
  const std::int32_t at = std::clamp(index + (after != 0 ? 1 : 0), 0, Rows.Count());
  InsertRowAt(at, std::move(copy));
  ShiftRowsFrom(at + 1, height);
  FitToPage(true);
  return true;
}

bool TTableObject::DeleteMarkedRows() {
  if (!HasSelectedCells()) return false;
  MarkRows();
  ClearCellSelection();
  bool deleted = false;
  for (std::int32_t i = Rows.Count() - 1; i >= 0; --i) {
    if (!Rows.At(i)->Marked) continue;
    Rows.AtFree(i);
    deleted = true;
  }
  if (deleted) FitToPage(true);
  return deleted;
}

float TTableObject::MaxMarkedRowHeight() {
  if (!HasSelectedCells()) return 0;
  MarkRows();
  float height = 0;
  for (const TTableRow* row : Rows) {
    if (row->Marked) height = std::max(height, row->Height());
  }
  return height;
}

void TTableObject::SetMarkedRowHeights(float height) {
  MarkRows();
  for (TTableRow* row : Rows) {
    if (row->Marked) row->AdjustVertical(0, height - row->Height());
  }
  FitToPage(true);
}

bool TTableObject::SplitRowAt(TPoint point, std::int32_t tolerance) {
  const TTableBoundaries w = LocateBoundaries(point);
  if (w.RowAbove != w.RowBelow || w.RowAbove < 0) return false;
  TTableRow& row = *Rows.At(w.RowAbove);
  const TRRect b = row.Bounds();
  const float d1 = F(point.Y) - b.Top;
  const float d2 = b.Bottom - F(point.Y);
  if (!(d1 > 2.0f * F(tolerance) && d2 > 2.0f * F(tolerance))) return false;
  auto copy = row.CloneEmpty(Owner);
  copy->HeaderCopy = false;
  row.AdjustVertical(0, -(b.Height() - d1));
  copy->AdjustVertical(d1, 0);
  InsertRowAt(w.RowAbove + 1, std::move(copy));
  HeadPart()->FitToPage(true);
  return true;
}

bool TTableObject::MoveRowBoundary(std::int32_t above, std::int32_t below, std::int32_t tolerance, float& delta) {
  if (above == below || (above == -1 && below == -1) || delta == 0) return false;
  const float least = 2.0f * F(tolerance);
  TTableRow* upper = RowAt(above);
  TTableRow* lower = RowAt(below);
  if (upper && least > upper->Height() + delta) delta = least - upper->Height();
  if (lower && least > lower->Height() - delta) delta = lower->Height() - least;
  if (delta == 0) return false;
  if (upper) upper->AdjustVertical(0, delta);
  if (lower) lower->AdjustVertical(delta, 0);
  return true;
}

bool TTableObject::DragRowBoundary(TPoint& from, TPoint to, std::int32_t tolerance) {
  float delta = F(to.Y - from.Y);
  const TTableBoundaries w = LocateBoundaries(from);
  if (!MoveRowBoundary(w.RowAbove, w.RowBelow, tolerance, delta)) return false;
  from.Y += RoundSingleClamped(delta);
  return true;
}

// ---- Columns -----------------------------------------------------------------------------------------------

bool TTableObject::InsertColumn() {
  if (!HasSelectedCells() || !FirstRow()) return false;
  std::int32_t col = FirstRow()->CellCount() - 1;
  for (const TTableCell* cell : Selection) col = std::min(col, cell->ColumnIndex());
  if (col < 0) return false;
  const float w = FirstRow()->CellAt(col)->Width();
  TTableObject* head = HeadPart();
  head->GatherParts();
  for (TTableRow* row : head->Rows) {
    TTableCell* model = row->CellAt(col);
    if (!model) continue;
    auto copy = std::make_unique<TTableCell>(*model, head->Owner);
    copy->ClearContents();
    for (std::int32_t j = col; j < row->CellCount(); ++j) row->CellAt(j)->Move(w, 0);
    row->InsertCell(col, std::move(copy));
  }
  head->FitToPage(true);
  return true;
}

bool TTableObject::DeleteMarkedColumns() {
  if (!HasSelectedCells() || Rows.IsEmpty()) return false;
  MarkColumns();
  ClearCellSelection();
  TTableObject* head = HeadPartWithMarks();
  head->GatherParts();
  TTableRow* first = head->FirstRow();
  bool deleted = false;
  for (std::int32_t i = 0; first && i < first->CellCount();) {
    if (!first->CellAt(i)->ColumnMark) {
      ++i;
      continue;
    }
    const float w = first->CellAt(i)->Width();
    for (TTableRow* row : head->Rows) {
      if (i >= row->CellCount()) continue;
      head->DeselectCell(row->CellAt(i));
      row->Cells.AtFree(i);
      for (std::int32_t j = i; j < row->CellCount(); ++j) row->CellAt(j)->Move(-w, 0);
    }
    deleted = true;
  }
  if (deleted) head->FitToPage(true);
  return deleted;
}

float TTableObject::MaxMarkedColumnWidth() {
  if (!HasSelectedCells() || !FirstRow()) return 0;
  MarkColumns();
  float width = 0;
  for (const TTableCell* cell : FirstRow()->Cells) {
    if (cell->ColumnMark) width = std::max(width, cell->Width());
  }
  return width;
}

void TTableObject::SetMarkedColumnWidths(float width) {
  MarkColumns();
  TTableObject* head = HeadPartWithMarks();
  head->GatherParts();
  const TTableRow* first = head->FirstRow();
  if (!first) return;
  float shift = 0;
  for (std::int32_t i = 0; i < first->CellCount(); ++i) {
    const TTableCell* model = first->CellAt(i);
    const float d = model->ColumnMark ? width - model->Width() : 0;
    for (TTableRow* row : head->Rows) {
      if (TTableCell* cell = row->CellAt(i)) cell->AdjustHorizontal(shift, shift + d);
    }
    shift += d;
  }
  head->FitToPage(true);
}

bool TTableObject::SplitColumnAt(TPoint point, std::int32_t tolerance) {
  const TTableBoundaries w = LocateBoundaries(point);
  if (w.ColumnLeft != w.ColumnRight || w.ColumnLeft < 0) return false;
  const std::int32_t col = w.ColumnLeft;
  const TTableRow* row = RowAt(std::max(w.RowAbove, w.RowBelow));
  const TTableCell* cell = row ? row->CellAt(col) : nullptr;
  if (!cell) return false;
  const float d1 = F(point.X) - cell->CellRect.Left;
  const float d2 = cell->CellRect.Right - F(point.X);
  if (!(d1 > 2.0f * F(tolerance) && d2 > 2.0f * F(tolerance))) return false;
  TTableObject* head = HeadPartWithMarks();
  head->GatherParts();
  const TTableCell* firstCell = head->FirstRow() ? head->FirstRow()->CellAt(col) : nullptr;
  if (!firstCell) return false;
  const float w2 = firstCell->Width() - d1;
  for (TTableRow* r : head->Rows) {
    TTableCell* model = r->CellAt(col);
    if (!model) continue;
    model->AdjustHorizontal(0, -w2);
    auto copy = std::make_unique<TTableCell>(*model, head->Owner);
    copy->ClearContents();
    copy->CellRect.Left = model->CellRect.Right;
    copy->CellRect.Right = model->CellRect.Right + w2;
    r->InsertCell(col + 1, std::move(copy));
  }
  head->FitToPage(true);
  return true;
}

bool TTableObject::MoveColumnBoundary(std::int32_t left, std::int32_t right, std::int32_t tolerance, float& delta) {
  if (left == right || (left == -1 && right == -1) || delta == 0) return false;
  const float least = 2.0f * F(tolerance);
  bool changed = false;
  for (TTableRow* row : Rows) {
    if (delta == 0) break;
    TTableCell* leftCell = left >= 0 ? row->CellAt(left) : nullptr;
    TTableCell* rightCell = right >= 0 ? row->CellAt(right) : nullptr;
    if (leftCell && least > leftCell->Width() + delta) delta = least - leftCell->Width();
    if (rightCell && least > rightCell->Width() - delta) delta = rightCell->Width() - least;
    if (delta == 0) break;
    if (leftCell) leftCell->AdjustHorizontal(0, delta);
    if (rightCell) rightCell->AdjustHorizontal(delta, 0);
    changed = true;
  }
  return changed;
}

bool TTableObject::DragColumnBoundary(TPoint& from, TPoint to, std::int32_t tolerance) {
  float delta = F(to.X - from.X);
  const TTableBoundaries w = LocateBoundaries(from);
  bool changed = false;
  std::vector<TTableObject*> parts{HeadPart()};
  for (TTableObject* part : parts.front()->FollowingParts()) parts.push_back(part);
  for (TTableObject* part : parts) {
    if (part->MoveColumnBoundary(w.ColumnLeft, w.ColumnRight, tolerance, delta)) changed = true;
  }
  if (changed) from.X += RoundSingleClamped(delta);
  return changed;
}

bool TTableObject::DragCrossing(TPoint& from, TPoint to, std::int32_t tolerance) {
  bool columns = false;
  bool rows = false;
  if (F(to.X) < Rect.Right) columns = DragColumnBoundary(from, to, tolerance);
  if (Rect.Top < F(to.Y) && F(to.Y) < Rect.Bottom) rows = DragRowBoundary(from, to, tolerance);
  return columns && rows;
}

// ---- Contents ----------------------------------------------------------------------------------------------

bool TTableObject::AddObjectToCell(std::int32_t column, std::int32_t row, bool checkFit,
                                   std::unique_ptr<TGraphObject>& object) {
  if (!object) return false;
  TTableRow* r = RowAt(row);
  TTableCell* cell = r ? r->CellAt(column) : nullptr;
  if (!cell) return false;
  if (checkFit) {
    const TRect b = object->GetBoundsRect();
    const TRRect& c = cell->CellRect;
    if (!(F(b.Left) > c.Left && F(b.Top) > c.Top && F(b.Right) < c.Right && F(b.Bottom) < c.Bottom)) return false;
  }
  cell->AddObject(std::move(object));
  return true;
}

bool TTableObject::PutObjectIntoCell(std::unique_ptr<TGraphObject>& object, bool recalcAfter) {
  if (!object) return false;
  const TRect b = object->GetBoundsRect();
  const TPoint centre{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
  const TTableBoundaries w = LocateBoundaries(centre);
  if (!w.InOneCell()) return false;
  if (!AddObjectToCell(w.ColumnLeft, w.RowAbove, false, object)) return false;
  if (recalcAfter) RecalcCell(w.ColumnLeft, w.RowAbove);
  return true;
}

bool TTableObject::AddObjectToSelectedCell(std::unique_ptr<TGraphObject>& object, std::int32_t index) {
  if (!object || index < 0 || index >= Selection.Count()) return false;
  Selection.At(index)->AddObject(std::move(object));
  return true;
}

TGraphObject* TTableObject::ObjectInCellAt(TPoint point) const {
  const TTableBoundaries w = LocateBoundaries(point);
  if (!w.InOneCell()) return nullptr;
  const TTableCell* cell = Rows.At(w.RowAbove)->CellAt(w.ColumnLeft);
  return cell ? cell->ObjectAt(point) : nullptr;
}

std::unique_ptr<TGraphObject> TTableObject::TakeObjectInCellAt(TPoint point) {
  const TTableBoundaries w = LocateBoundaries(point);
  if (!w.InOneCell()) return nullptr;
  TTableCell* cell = Rows.At(w.RowAbove)->CellAt(w.ColumnLeft);
  return cell ? cell->TakeObjectAt(point) : nullptr;
}

std::unique_ptr<TGraphObject> TTableObject::TakeObjectFromSelection() {
  for (TTableCell* cell : Selection) {
    if (auto object = cell->TakeFirstObject()) return object;
  }
  return nullptr;
}

void TTableObject::ClearSelectedContents() {
  for (TTableCell* cell : Selection) cell->ClearContents();
  Recalc();
}

std::unique_ptr<TGraphObject> TTableObject::FirstSelectedContent(TPicture& picture) {
  if (!HasSelectedCells()) return nullptr;
  selectionCursor_ = 0;
  for (TTableCell* cell : Selection) cell->ContentCursor = 0;
  return NextSelectedContent(picture);
}

std::unique_ptr<TGraphObject> TTableObject::NextSelectedContent(TPicture& picture) {
  while (selectionCursor_ < Selection.Count()) {
    TTableCell* cell = Selection.At(selectionCursor_);
    if (cell->ContentCursor >= cell->Members.Count()) {
      ++selectionCursor_;
      continue;
    }
    if (auto copy = cell->Members.At(cell->ContentCursor++)->Clone(picture)) return copy;
  }
  return nullptr;
}

}  // namespace ventrolo
