// The parts of a table and the layout pass that distributes its rows: stacked from the frame's top-left
// corner, then in further blocks to the right, then in further parts below the table or on later pages,
// each block and part starting with a copy of the header row when the table has one.
#include <algorithm>
#include <set>

#include "base/numbers.h"
#include "document/objects/kinds.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/styles/style_defaults.h"
#include "document/table/table_object.h"

namespace ventrolo {
namespace {

/// The gap between side-by-side blocks of rows: the cell margin.
constexpr float kBlockGap = kCellMargin;
/// Added to the bottom of a balanced block and to a frame that takes the size of its rows.
constexpr float kFrameSlack = 1.0f;
/// The inset by which the room on a page that holds objects is narrowed on every side.
constexpr std::int32_t kRoomInset = 33;
/// Row heights summed in single precision may pass by a hair the edge that they fill exactly.
constexpr float kFitSlack = 0.01f;
/// The first rows that a new part below the table must have room for.
constexpr std::int32_t kRoomRows = 3;

TTableObject* AsTable(TGraphObject* object) {
  return object && object->Kind == kGraphTable ? dynamic_cast<TTableObject*>(object) : nullptr;
}

TRect Inflated(const TRect& r, std::int32_t d) { return {r.Left - d, r.Top - d, r.Right + d, r.Bottom + d}; }

}  // namespace

TGraphDocument* TTableObject::Document() const { return Owner ? Owner->Owner() : nullptr; }

std::int32_t TTableObject::PageIndex() const {
  const TGraphDocument* document = Document();
  if (!document) return -1;
  const std::int32_t index = document->IndexOfPicture(Owner);
  return index >= 0 && index < document->PageCount() ? index : -1;
}

const TPicture* TTableObject::PagePicture(std::int32_t index) const {
  const TGraphDocument* document = Document();
  return document ? document->GetPagePicture(index) : nullptr;
}

TTableObject* TTableObject::FirstPartOnPage(const TPicture& picture) const {
  TTableObject* found = nullptr;
  for (TGraphObject* object : picture.Objects()) {
    TTableObject* part = AsTable(object);
    if (part && part->TableId == TableId && (!found || part->PartNumber < found->PartNumber)) found = part;
  }
  return found;
}

TTableObject* TTableObject::LastPartOnPage(const TPicture& picture) const {
  TTableObject* found = nullptr;
  for (TGraphObject* object : picture.Objects()) {
    TTableObject* part = AsTable(object);
    if (part && part->TableId == TableId && (!found || part->PartNumber >= found->PartNumber)) found = part;
  }
  return found;
}

TTableObject* TTableObject::HeadPart() {
  const TGraphDocument* document = Document();
  if (document && PageIndex() >= 0) {
    for (std::int32_t i = 0; i < document->PageCount(); ++i) {
      if (TTableObject* head = FirstPartOnPage(*document->GetPagePicture(i))) return head;
    }
  }
  return this;
}

TTableObject* TTableObject::HeadPartWithMarks() {
  TTableObject* head = HeadPart();
  if (head != this && FirstRow() && head->FirstRow()) {
    const TTableRow& mine = *FirstRow();
    TTableRow& theirs = *head->FirstRow();
    for (std::int32_t i = 0; i < std::min(mine.CellCount(), theirs.CellCount()); ++i) {
      theirs.CellAt(i)->ColumnMark = mine.CellAt(i)->ColumnMark;
    }
  }
  return head;
}

TTableObject* TTableObject::NextPart() const {
  if (Owner) {
    TTableObject* found = nullptr;
    for (TGraphObject* object : Owner->Objects()) {
      TTableObject* part = AsTable(object);
      if (part && part != this && part->TableId == TableId && part->PartNumber > PartNumber &&
          (!found || part->PartNumber < found->PartNumber)) {
        found = part;
      }
    }
    if (found) return found;
  }
  const TGraphDocument* document = Document();
  const std::int32_t page = PageIndex();
  if (!document || document->IsInternal() || page < 0) return nullptr;
  for (std::int32_t i = page + 1; i < document->PageCount(); ++i) {
    if (TTableObject* part = FirstPartOnPage(*document->GetPagePicture(i))) return part;
  }
  return nullptr;
}

TTableObject* TTableObject::PreviousPart() const {
  if (Owner) {
    TTableObject* found = nullptr;
    for (TGraphObject* object : Owner->Objects()) {
      TTableObject* part = AsTable(object);
      if (part && part != this && part->TableId == TableId && part->PartNumber < PartNumber &&
          (!found || part->PartNumber > found->PartNumber)) {
        found = part;
      }
    }
    if (found) return found;
  }
  const TGraphDocument* document = Document();
  const std::int32_t page = PageIndex();
  if (!document || document->IsInternal() || page < 0) return nullptr;
  for (std::int32_t i = page - 1; i >= 0; --i) {
    if (TTableObject* part = LastPartOnPage(*document->GetPagePicture(i))) return part;
  }
  return nullptr;
}

std::vector<TTableObject*> TTableObject::FollowingParts() const {
  std::vector<TTableObject*> parts;
  std::set<const TTableObject*> seen{this};
  for (TTableObject* part = NextPart(); part && seen.insert(part).second; part = part->NextPart()) {
    parts.push_back(part);
  }
  return parts;
}

TTableObject* TTableObject::NextPartOnLaterPage(bool create) {
  TGraphDocument* document = Document();
  const std::int32_t page = PageIndex();
  if (!document || page < 0) return nullptr;
  for (std::int32_t i = page + 1; i < document->PageCount(); ++i) {
    if (TTableObject* part = FirstPartOnPage(*document->GetPagePicture(i))) return part;
  }
  if (!create) return nullptr;
  TDocumentPage* target =
      page + 1 < document->PageCount() ? document->GetPage(document->PageCount() - 1) : document->AddPage();
  if (!target) return nullptr;
  const TRect printable = target->GetPrintableRect();
  TRect r = printable;
  FindFreeArea(&target->Picture(), r, 0);
  if (!RoomCheck(printable, r, target->Picture().ObjectCount() > 0)) {
    target = document->AddPage();
    if (!target) return nullptr;
    r = target->GetPrintableRect();
  }
  auto part = CreatePartCopy(*this, &target->Picture());
  part->Rect = {static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Right),
                static_cast<float>(r.Bottom)};
  return AsTable(target->Picture().Insert(std::move(part)));
}

TTableObject* TTableObject::GetOrMakeNextPart(const TRect& area, bool create, bool allowSamePage) {
  if (TTableObject* next = NextPart()) return next;
  if (!create || !Owner) return nullptr;
  // A part on the same page continues the table below it, never above or beside it.
  TRect r = area;
  r.Top = std::max(area.Top, RoundSingleClamped(Rect.Bottom + kFrameSlack));
  if (r.Top >= r.Bottom || !FindFreeArea(Owner, r, 0)) r = {};
  TTableObject* part = nullptr;
  if (allowSamePage && RoomCheck(area, r, false)) {
    auto copy = CreatePartCopy(*this, Owner);
    copy->PartNumber = static_cast<std::uint16_t>(PartNumber + 1);
    copy->Rect = {static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Right),
                  static_cast<float>(r.Bottom)};
    part = AsTable(Owner->Insert(std::move(copy)));
  } else {
    part = NextPartOnLaterPage(true);
  }
  if (part && part->Rows.IsEmpty()) part->fresh_ = true;
  return part;
}

bool TTableObject::RoomCheck(const TRect& area, TRect r, bool inset) const {
  const std::int32_t m = inset ? kRoomInset : 0;
  if (inset) r = Inflated(r, -kRoomInset);
  const float w = static_cast<float>(r.Width());
  const float h = static_cast<float>(r.Height());
  const float firstWidth = FirstRow() ? FirstRow()->Width() : 0;
  if (!(w > firstWidth) && static_cast<float>(area.Width() - 2 * m) > w) return false;
  float firstRows = 0;
  for (std::int32_t i = 0; i < std::min(kRoomRows, Rows.Count()); ++i) firstRows += Rows.At(i)->Height();
  if (h > firstRows) return true;
  return static_cast<float>(area.Height() - 2 * m) <= h;
}

void TTableObject::GatherParts() {
  for (TTableObject* part : FollowingParts()) {
    while (!part->Rows.IsEmpty()) {
      std::unique_ptr<TTableRow> row = part->Rows.AtDelete(0);
      if (part->Owner != Owner) {
        auto copy = row->Clone(Owner);
        AddRow(std::move(copy));
        TransferSelection(*Rows.Last(), *row, true);
        continue;
      }
      // Within one picture the row itself moves, with its selected cells.
      std::vector<TTableCell*> selected;
      for (TTableCell* cell : row->Cells) {
        if (part->IsCellSelected(cell)) selected.push_back(cell);
      }
      for (TTableCell* cell : selected) part->DeselectCell(cell);
      AddRow(std::move(row));
      for (TTableCell* cell : selected) SelectCell(cell, false, false);
    }
    part->ClearCellSelection();
  }
}

void TTableObject::SwapParts(TTableObject& other) {
  ClearCellSelection();
  other.ClearCellSelection();
  std::vector<std::unique_ptr<TTableRow>> mine;
  std::vector<std::unique_ptr<TTableRow>> theirs;
  while (!Rows.IsEmpty()) mine.push_back(Rows.AtDelete(0));
  while (!other.Rows.IsEmpty()) theirs.push_back(other.Rows.AtDelete(0));
  for (const auto& row : theirs) AddRow(row->Clone(Owner));
  for (const auto& row : mine) other.AddRow(row->Clone(other.Owner));
  std::swap(PartNumber, other.PartNumber);
}

std::vector<TTableObject::TRowOffset> TTableObject::CollectAllRows() const {
  std::vector<TRowOffset> rows;
  for (const TTableRow* row : Rows) rows.push_back({row, {0, 0}});
  float y = Rect.Bottom;
  for (const TTableObject* part : FollowingParts()) {
    const TRPoint offset{Rect.Left - part->Rect.Left, y - part->Rect.Top};
    for (const TTableRow* row : part->Rows) rows.push_back({row, offset});
    y += part->Rect.Height();
  }
  float top = Rect.Top;
  std::set<const TTableObject*> seen{this};
  for (const TTableObject* part = PreviousPart(); part && seen.insert(part).second; part = part->PreviousPart()) {
    const TRPoint offset{Rect.Left - part->Rect.Left, top - part->Rect.Bottom};
    std::vector<TRowOffset> earlier;
    for (const TTableRow* row : part->Rows) earlier.push_back({row, offset});
    rows.insert(rows.begin(), earlier.begin(), earlier.end());
    top -= part->Rect.Height();
  }
  return rows;
}

// ---- Recomputation -----------------------------------------------------------------------------------------

namespace {

/// What a cell asks of its row's height or its column's width; 0 for nothing.
float NeededSize(const TTableCell& cell, bool height) {
  if (cell.Members.IsEmpty() || !cell.CellStyle()) return 0;
  const TRRect b = cell.GetBounds();
  switch (cell.CellStyle()->Data.Fit) {
    case kCellFitCell:
      return (height ? b.Height() : b.Width()) + kCellFitAllowance;
    case kCellFitContents:
      return height ? cell.Height() : cell.Width();
    default:
      return 0;
  }
}

}  // namespace

void TTableObject::ShiftRowsFrom(std::int32_t first, float dy) {
  for (std::int32_t i = first; i < Rows.Count(); ++i) Rows.At(i)->Move(0, dy);
}

void TTableObject::RecalcRowHeight(std::int32_t index) {
  TTableRow* row = RowAt(index);
  if (!row) return;
  float needed = 0;
  for (const TTableCell* cell : row->Cells) needed = std::max(needed, NeededSize(*cell, true));
  if (needed <= 0) return;
  const float d = needed - row->Height();
  row->AdjustVertical(0, d);
  ShiftRowsFrom(index + 1, d);
}

void TTableObject::RecalcColumnWidth(std::int32_t index) {
  if (!FirstRow() || index < 0 || index >= FirstRow()->CellCount()) return;
  float needed = 0;
  for (const TTableRow* row : Rows) {
    if (const TTableCell* cell = row->CellAt(index)) needed = std::max(needed, NeededSize(*cell, false));
  }
  if (needed <= 0) return;
  for (TTableRow* row : Rows) {
    TTableCell* cell = row->CellAt(index);
    if (!cell) continue;
    const float d = needed - cell->Width();
    cell->AdjustHorizontal(0, d);
    for (std::int32_t j = index + 1; j < row->CellCount(); ++j) row->CellAt(j)->Move(d, 0);
  }
}

void TTableObject::Recalc() {
  NeedsRecalc = false;
  TTableObject* head = HeadPart();
  head->GatherParts();
  for (std::int32_t i = 0; i < head->RowCount(); ++i) head->RecalcRowHeight(i);
  if (const TTableRow* first = head->FirstRow()) {
    for (std::int32_t j = 0; j < first->CellCount(); ++j) head->RecalcColumnWidth(j);
  }
  head->FitToPage(true);
}

void TTableObject::RecalcCell(std::int32_t column, std::int32_t row) {
  RecalcRowHeight(row);
  TTableObject* head = HeadPart();
  head->GatherParts();
  head->RecalcColumnWidth(column);
  head->FitToPage(true);
}

// ---- Layout ------------------------------------------------------------------------------------------------

std::unique_ptr<TTableRow> TTableObject::HeaderCopyFor(TPicture* picture) {
  const TTableRow* header = HeadPart()->FirstRow();
  if (!header) return nullptr;
  auto copy = header->Clone(picture);
  copy->HeaderCopy = true;
  return copy;
}

float TTableObject::LayoutLimit() {
  const float frameLimit = Rect.Bottom;
  if (Rows.IsEmpty() || !tableStyle_ || tableStyle_->Data.RowsAlign != 1) return frameLimit;
  const TTableStyleData& style = tableStyle_->Data;
  const float w0 = static_cast<float>(RoundSingleClamped(FirstRow()->Width()));
  const float frameWidth = static_cast<float>(RoundSingleClamped(Rect.Width()));
  const std::int32_t k = std::max(1, static_cast<std::int32_t>((frameWidth + kBlockGap) / (w0 + kBlockGap)));
  std::vector<float> heights;
  for (std::int32_t i = 0; i < Rows.Count();) {
    if (i > 0 && Rows.At(i)->HeaderCopy) {
      for (TTableCell* cell : Rows.At(i)->Cells) DeselectCell(cell);
      Rows.AtFree(i);
      continue;
    }
    heights.push_back(Rows.At(i)->Height());
    ++i;
  }
  const std::int32_t n = static_cast<std::int32_t>(heights.size()) + (style.UseHeader ? k - 1 : 0);
  const std::int32_t per = n / k + (n % k > 0 ? 1 : 0);
  const float h0 = heights.front();
  float maxHeight = 0;
  std::size_t j = 0;
  for (std::int32_t block = 0; block < k; ++block) {
    float s = 0;
    for (std::int32_t r = 0; r < per - 1; ++r, ++j) s += j < heights.size() ? heights[j] : 0;
    maxHeight = std::max(maxHeight, s + h0 + kFrameSlack);
  }
  return std::min(Rect.Top + maxHeight, frameLimit);
}

void TTableObject::SendRowsToNextPart(std::int32_t first, TTableObject& next, const TRect& area) {
  const bool useHeader = tableStyle_ && tableStyle_->Data.UseHeader != 0;
  if (!next.updating_ && !next.fresh_ && !next.extended_ && !next.NextPart()) {
    TRect r = area;
    r.Left = RoundSingleClamped(next.Rect.Left);
    r.Top = RoundSingleClamped(next.Rect.Bottom + kFrameSlack);
    const std::int32_t minWidth =
        RoundSingleClamped(std::min(static_cast<float>(area.Right), next.Rect.Right) - next.Rect.Left);
    if (FindFreeArea(next.Owner, r, minWidth)) {
      next.savedFrame_ = next.Rect;
      next.Rect.Bottom = static_cast<float>(r.Bottom);
      next.Rect.Right = static_cast<float>(r.Right);
      next.extended_ = true;
    }
  }
  if (next.Rows.IsEmpty() && useHeader) next.AddRow(HeaderCopyFor(next.Owner));
  // Taken from the end, so that the rows are not shifted one at a time; then handed on in order. A row
  // keeps its cells, also on the way to a part in another picture: the part that keeps it at the end of
  // its own pass makes it its own (AdoptForeignRows), so that a row is copied once, not once a page.
  std::vector<std::unique_ptr<TTableRow>> sent;
  while (Rows.Count() > first) sent.push_back(Rows.Pop());
  for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
    std::unique_ptr<TTableRow>& row = *it;
    std::vector<TTableCell*> selected;
    for (TTableCell* cell : row->Cells) {
      if (IsCellSelected(cell)) selected.push_back(cell);
    }
    for (TTableCell* cell : selected) DeselectCell(cell);
    if (row->HeaderCopy) continue;
    next.AddRow(std::move(row));
    for (TTableCell* cell : selected) next.SelectCell(cell, false, false);
  }
}

void TTableObject::AdoptForeignRows() {
  for (std::int32_t i = 0; i < Rows.Count(); ++i) {
    const TTableRow& row = *Rows.At(i);
    if (row.Cells.IsEmpty() || row.Cells.First()->Owner == Owner) continue;
    auto copy = row.Clone(Owner);
    copy->Table = this;
    for (std::int32_t j = 0; j < row.CellCount(); ++j) {
      if (!IsCellSelected(row.CellAt(j))) continue;
      DeselectCell(row.CellAt(j));
      SelectCell(copy->CellAt(j), false, false);
    }
    Rows.AtPut(i, std::move(copy));
  }
}

bool TTableObject::LayoutPass(const TRect& area, bool allowSamePage) {
  float x = Rect.Left;
  float y = Rect.Top;
  float xRight = Rect.Left;
  TRRect used{Rect.Left, Rect.Top, Rect.Left, Rect.Top};
  bool result = true;
  TTableObject* next = nullptr;

  GatherParts();
  if (IsEmpty()) return true;
  const TTableStyleData style = tableStyle_ ? tableStyle_->Data : DefaultTableStyleData();
  const bool dropFirstHeader = style.UseHeader == 0 && HeadPart() != this;
  // Nothing below the printable area is printed: where rows may go on to another part, they go on there
  // rather than past the page's edge.
  const float limit = style.Move2Next != 0 ? std::min(LayoutLimit(), static_cast<float>(area.Bottom)) : LayoutLimit();
  std::int32_t inBlock = 0;

  for (std::int32_t i = 0; i < Rows.Count();) {
    TTableRow* row = Rows.At(i);
    if (row->HeaderCopy && (i > 0 || dropFirstHeader)) {
      for (TTableCell* cell : row->Cells) DeselectCell(cell);
      Rows.AtFree(i);
      continue;
    }
    TRRect b = row->Bounds();
    float dx = 0;
    float dy = 0;
    if (y + b.Height() <= limit + kFitSlack || inBlock <= style.UseHeader) {
      dx = x - b.Left;
      dy = y - b.Top;
      ++inBlock;
    } else if (style.Move2Right != 0 && xRight + b.Width() < Rect.Right) {
      if (style.UseHeader != 0) {
        InsertRowAt(i, HeaderCopyFor(Owner));
        row = Rows.At(i);
        b = row->Bounds();
      }
      dx = x + b.Width() + kBlockGap - b.Left;
      dy = Rect.Top - b.Top;
      inBlock = 1;
    } else if (style.Move2Next != 0) {
      next = GetOrMakeNextPart(area, true, allowSamePage);
      if (!next) {
        // No further part can be had: the rows that are left stay here, below the frame.
        result = false;
        break;
      }
      // Once a row went on, every later one follows it.
      SendRowsToNextPart(i, *next, area);
      break;
    } else {
      dx = x - b.Left;
      dy = y - b.Top;
      ++inBlock;
    }
    if (dx != 0 || dy != 0) row->Move(dx, dy);
    b = row->Bounds();
    used = UnionRRect(used, b);
    y = b.Bottom;
    x = b.Left;
    xRight = b.Right;
    ++i;
  }

  AdoptForeignRows();
  if (fresh_) {
    Rect = {used.Left, used.Top, used.Right + kFrameSlack, used.Bottom + kFrameSlack};
    fresh_ = false;
  }
  if (extended_) {
    Rect = {used.Left, used.Top, std::max(used.Right + kFrameSlack, savedFrame_.Right),
            std::max(used.Bottom + kFrameSlack, savedFrame_.Bottom)};
    extended_ = false;
  }
  nextLaidOut_ = next;
  return result;
}

bool FitTablesOfPicture(TPicture& picture) {
  // Taken first: a layout may add continuation parts to the picture, and those are laid out by their table.
  std::vector<TTableObject*> tables;
  for (TGraphObject* object : picture.Objects()) {
    if (TTableObject* table = AsTable(object)) tables.push_back(table);
  }
  bool allFit = true;
  for (TTableObject* table : tables) allFit = table->FitToPage(false) && allFit;
  return allFit;
}

bool TTableObject::FitToPage(bool allowSamePage) {
  bool result = true;
  // The parts are laid out one after the other, each sending its overflow on to the next.
  for (TTableObject* part = this; part;) {
    const std::int32_t page = part->PageIndex();
    if (page < 0) return false;
    const TRect area = part->Document()->GetPage(page)->GetPrintableRect();
    if (!part->LayoutPass(area, part == this ? allowSamePage : true)) result = false;
    TTableObject* next = part->nextLaidOut_;
    part->nextLaidOut_ = nullptr;
    if (!result) break;
    part = next;
  }
  return result;
}

}  // namespace ventrolo
