// How a point relates to the cells, rows, columns and boundaries of a table, and the cell selection.
#include <algorithm>

#include "base/numbers.h"
#include "document/table/table_object.h"

namespace ventrolo {
namespace {

/// The band around a boundary in which a point counts as on it, whatever tolerance a caller passes.
constexpr float kBoundaryBand = 8.0f;

float F(std::int32_t v) { return static_cast<float>(v); }

TRect Shrunk(const TRect& r, std::int32_t inset) {
  return {r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
}

}  // namespace

bool TTableObject::AnchorCellChanged(TPoint point) const {
  return LocateBoundaries(point) != LocateBoundaries(anchor_);
}

TTableBoundaries TTableObject::LocateBoundaries(TPoint point) const {
  TTableBoundaries where;
  const TTableRow* remembered = nullptr;
  for (std::int32_t i = 0; i < Rows.Count(); ++i) {
    const TTableRow* row = Rows.At(i);
    const TRRect b = row->Bounds();
    if (b.Top < Rect.Top || b.Bottom > Rect.Bottom) continue;
    if (F(point.X) < b.Left - kBoundaryBand || F(point.X) > b.Right + kBoundaryBand) continue;
    if (where.RowBelow == -1) {
      if (F(point.Y) >= b.Top + kBoundaryBand) where.RowAbove = i;
      if (F(point.Y) <= b.Bottom - kBoundaryBand) where.RowBelow = i;
    }
    remembered = row;
  }
  if (!remembered) return where;
  const std::int32_t last = Rows.IndexOf(remembered);
  if (where.RowAbove == last && F(point.Y) > remembered->Bounds().Bottom + kBoundaryBand) {
    where.RowAbove = -1;
    return where;
  }
  remembered->FindColumns(point, kBoundaryBand, where.ColumnLeft, where.ColumnRight);
  return where;
}

std::int32_t TTableObject::BlockNumber(const TTableBoundaries& where) const {
  const std::int32_t last = std::max(where.RowAbove, where.RowBelow);
  if (last <= 0) return 1;
  std::int32_t block = 1;
  std::int32_t left = RoundSingleClamped(Rect.Left);
  for (std::int32_t i = 0; i <= std::min(last, Rows.Count() - 1); ++i) {
    const std::int32_t rowLeft = RoundSingleClamped(Rows.At(i)->Bounds().Left);
    if (rowLeft > left) {
      ++block;
      left = rowLeft;
    }
  }
  return block;
}

TTableHit TTableObject::HitKind(TPoint point, std::int32_t tolerance) const {
  const TRect frame = RRectToRect(Rect);
  const TRect grown{frame.Left - tolerance, frame.Top - tolerance, frame.Right + tolerance + 1,
                    frame.Bottom + tolerance + 1};
  if (!grown.Contains(point)) return TTableHit::None;
  const TTableBoundaries w = LocateBoundaries(point);
  const bool sameColumn = w.ColumnLeft == w.ColumnRight;
  const bool sameRow = w.RowAbove == w.RowBelow;
  if (sameColumn && sameRow) return w.RowAbove >= 0 && w.ColumnLeft >= 0 ? TTableHit::Cell : TTableHit::None;
  if (sameColumn) {
    if (w.RowAbove == -1) return TTableHit::TopEdge;
    if (w.RowBelow == -1) return TTableHit::BottomEdge;
    return TTableHit::RowBoundary;
  }
  if (!sameRow) return w.ColumnRight >= 0 || BlockNumber(w) == 1 ? TTableHit::Crossing : TTableHit::None;
  if (w.ColumnLeft == -1) return TTableHit::LeftEdge;
  if (w.ColumnRight == -1) return TTableHit::RightEdge;
  return TTableHit::ColumnBoundary;
}

void TTableObject::SelectCell(TTableCell* cell, bool exclusive, bool toggle) {
  if (!cell || cell->CellRect.Right > Rect.Right) return;
  if (!IsCellSelected(cell)) {
    if (exclusive && !toggle) ClearCellSelection();
    Selection.Insert(cell);
  } else if (toggle) {
    DeselectCell(cell);
  }
}

void TTableObject::ClickSelect(TPoint point, std::int32_t /*tolerance*/, bool toggle) {
  if (IsProtected()) return;
  const TTableBoundaries w = LocateBoundaries(point);
  const bool inColumn = w.ColumnLeft == w.ColumnRight && w.ColumnLeft >= 0;
  const bool inRow = w.RowAbove == w.RowBelow && w.RowAbove >= 0;
  if (!inColumn && !inRow) {
    ClearCellSelection();
    return;
  }
  const std::int32_t col = std::min(w.ColumnLeft, w.ColumnRight);
  const std::int32_t rowIndex = std::min(w.RowAbove, w.RowBelow);
  auto selectInRow = [&](TTableRow& row, bool exclusive) {
    if (col >= 0) {
      SelectCell(row.CellAt(col), exclusive, toggle);
      return;
    }
    for (std::int32_t i = 0; i < row.CellCount(); ++i) SelectCell(row.CellAt(i), exclusive && i == 0, toggle);
  };
  if (rowIndex >= 0) {
    if (TTableRow* row = RowAt(rowIndex)) selectInRow(*row, true);
    return;
  }
  bool firstRow = true;
  for (TTableRow* row : Rows) {
    if (row->Bounds().Bottom > Rect.Bottom) continue;
    selectInRow(*row, firstRow);
    firstRow = false;
  }
}

bool TTableObject::InRect(const TRect& rect) const {
  auto* self = const_cast<TTableObject*>(this);
  self->ClearCellSelection();
  if (IsProtected() || IsEmpty()) return TRectGraphObject::InRect(rect);
  for (TTableRow* row : Rows) {
    if (row->Bounds().Bottom > Rect.Bottom) continue;
    for (TTableCell* cell : row->Cells) {
      const TRRect& c = cell->CellRect;
      if (c.Right > Rect.Right) continue;
      if (c.Left >= F(rect.Left) && c.Top >= F(rect.Top) && c.Right <= F(rect.Right) && c.Bottom <= F(rect.Bottom)) {
        self->SelectCell(cell, false, false);
      }
    }
  }
  return HasSelectedCells();
}

void TTableObject::ClearCellSelection() {
  Selection.DeleteAll();
  selectionCursor_ = 0;
}

void TTableObject::DeselectCell(const TTableCell* cell) {
  if (IsCellSelected(cell)) Selection.Delete(cell);
}

bool TTableObject::SelectionContains(TPoint point) const {
  for (const TTableCell* cell : Selection) {
    if (RRectToRect(cell->CellRect).Contains(point)) return true;
  }
  return false;
}

bool TTableObject::SelectionHasContents() const {
  for (const TTableCell* cell : Selection) {
    if (!cell->Members.IsEmpty()) return true;
  }
  return false;
}

void TTableObject::MarkRows() {
  for (TTableRow* row : Rows) row->Marked = false;
  for (TTableCell* cell : Selection) {
    if (cell->Row) cell->Row->Marked = true;
  }
}

void TTableObject::MarkColumns() {
  TTableRow* first = FirstRow();
  if (!first) return;
  for (TTableCell* cell : first->Cells) cell->ColumnMark = false;
  for (const TTableCell* selected : Selection) {
    const std::int32_t left = RoundSingleClamped(selected->CellRect.Left);
    for (TTableCell* cell : first->Cells) {
      if (RoundSingleClamped(cell->CellRect.Left) == left) cell->ColumnMark = true;
    }
  }
}

TRect TTableObject::SelectionFeedbackRect() const {
  const TRect bounds = GetBoundsRect();
  if (Rows.IsEmpty() || IsProtected()) return bounds;
  const TTableBoundaries w = LocateBoundaries(anchor_);
  const std::int32_t col = std::min(w.ColumnLeft, w.ColumnRight);
  const std::int32_t rowIndex = std::min(w.RowAbove, w.RowBelow);
  auto withinFrame = [&](const TTableCell* cell) { return cell && cell->CellRect.Right <= Rect.Right; };
  if (rowIndex >= 0 && col >= 0) {
    const TTableCell* cell = RowAt(rowIndex)->CellAt(col);
    return withinFrame(cell) ? RRectToRect(cell->CellRect) : bounds;
  }
  if (rowIndex >= 0) return RRectToRect(RowAt(rowIndex)->Bounds());
  if (col < 0) return bounds;
  if (w.RowAbove < 0 && w.RowBelow >= 0) {
    const TTableCell* cell = RowAt(w.RowBelow)->CellAt(col);
    if (!withinFrame(cell)) return bounds;
    TRRect r = cell->CellRect;
    for (std::int32_t i = w.RowBelow + 1; i < Rows.Count(); ++i) {
      const float bottom = Rows.At(i)->Bounds().Bottom;
      if (bottom <= r.Bottom || bottom > Rect.Bottom) break;
      r.Bottom = bottom;
    }
    return RRectToRect(r);
  }
  if (w.RowAbove >= 0 && w.RowBelow < 0) {
    const TTableCell* cell = RowAt(w.RowAbove)->CellAt(col);
    if (!withinFrame(cell)) return bounds;
    TRRect r = cell->CellRect;
    for (std::int32_t i = w.RowAbove - 1; i >= 0; --i) {
      const float top = Rows.At(i)->Bounds().Top;
      if (top >= r.Top) break;
      r.Top = top;
    }
    return RRectToRect(r);
  }
  return bounds;
}

bool TTableObject::FirstSelectionRect(TRect& r, std::int32_t inset) {
  selectionCursor_ = 0;
  return NextSelectionRect(r, inset);
}

bool TTableObject::NextSelectionRect(TRect& r, std::int32_t inset) {
  if (selectionCursor_ >= Selection.Count()) return false;
  r = Shrunk(RRectToRect(Selection.At(selectionCursor_++)->CellRect), inset);
  return true;
}

void TTableObject::TransferSelection(const TTableRow& newRow, const TTableRow& oldRow, bool move) {
  TTableObject* oldTable = oldRow.Table;
  TTableObject* newTable = newRow.Table;
  if (!oldTable || !newTable) return;
  for (std::int32_t i = 0; i < oldRow.CellCount(); ++i) {
    const TTableCell* oldCell = oldRow.CellAt(i);
    if (!oldTable->IsCellSelected(oldCell)) continue;
    newTable->SelectCell(newRow.CellAt(i), false, false);
    if (move) oldTable->DeselectCell(oldCell);
  }
}

}  // namespace ventrolo
