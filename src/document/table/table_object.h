// The table (object kind 15): a frame on a page holding rows of cells and sharing one table style. A table
// that does not fit its page goes on in further table objects, its parts, on the same page or on later
// pages; all parts of one table carry the same identifier and a part number. The first part in page order
// is the head; it holds the header row as its first row.
//
// Payload: the rectangle object's, then a reserved block with a 1-byte header value (bit 0 part number,
// bit 1 style reference present):
//   16-byte identifier, 16-bit row count, the rows, the table style record block, 16-bit part number,
//   [style reference]
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/collection.h"
#include "document/objects/graph_object.h"
#include "document/styles/table_style.h"
#include "document/table/table_row.h"
#include "system/guid.h"

namespace ventrolo {

class TGraphDocument;

/// Where a point lies on a table: the column left and right of it and the row above and below it, each
/// -1 when absent. Inside a cell the two columns and the two rows are equal.
struct TTableBoundaries {
  std::int32_t ColumnLeft = -1;
  std::int32_t RowAbove = -1;
  std::int32_t ColumnRight = -1;
  std::int32_t RowBelow = -1;
  bool InOneCell() const {
    return ColumnLeft == ColumnRight && RowAbove == RowBelow && ColumnLeft >= 0 && RowAbove >= 0;
  }
  friend bool operator==(const TTableBoundaries&, const TTableBoundaries&) = default;
};

/// What a point hits on a table.
enum class TTableHit : std::uint8_t {
  None = 0,
  Cell = 1,
  ColumnBoundary = 2,
  RowBoundary = 3,
  Crossing = 4,
  TopEdge = 5,
  BottomEdge = 6,
  LeftEdge = 7,
  RightEdge = 8,
};

/// The size of a new table: columns and rows.
struct TTableSize {
  std::int32_t Columns = 0;
  std::int32_t Rows = 0;
};

class TTableObject : public TRectGraphObject {
 public:
  /// Rows of equal height over the rectangle, each of equal cells; no rows when either count is below 1.
  TTableObject(TPicture* picture, const TCellStyle* cellStyle, const TPenStyle* penStyle, const TBrushStyle* brushStyle,
               const TTableStyle* tableStyle, TTableSize size, const TRRect& rect);
  /// Rows by the source's copy mode (the switch is cleared in the source).
  TTableObject(TTableObject& source, bool newIdentifier, TPicture* picture);
  /// Raises EFail when the payload cannot be read.
  TTableObject(TBaseStream& stream, TPicture* picture);
  ~TTableObject() override;

  /// An empty part with the same identifier, part number, frame and style.
  static std::unique_ptr<TTableObject> CreatePartCopy(TTableObject& source, TPicture* picture);
  std::unique_ptr<TTableObject> CloneOwnRows(TPicture* picture);
  std::unique_ptr<TTableObject> CloneFollowingParts(TPicture* picture);

  // --- Graphic object ------------------------------------------------------------------------------------
  void Store(TBaseStream& stream) const override;
  /// The ordinary copy: the rows of all parts of the table.
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  void Paint(TGraphPort& port) override;
  void DrawShape(TGraphPort& port) override;
  bool InRect(const TRect& rect) const override;
  void Move(float dx, float dy) override;
  void Scale(TRPoint factors, TRPoint offset) override;
  void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) override;
  void GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const override;
  void Update() override;
  bool IsEmpty() const override;

  // --- Rows and state ------------------------------------------------------------------------------------
  void AddRow(std::unique_ptr<TTableRow> row);
  void InsertRowAt(std::int32_t index, std::unique_ptr<TTableRow> row);
  TTableRow* FirstRow() const { return Rows.First(); }
  TTableRow* RowAt(std::int32_t index) const { return Rows.ValidIndex(index) ? Rows.At(index) : nullptr; }
  std::int32_t RowCount() const { return Rows.Count(); }
  void FreeRows();
  /// Clones of the source's rows in place of this table's own, the selection carried over.
  void AssignRows(const TTableObject& source);
  bool IsProtected() const { return tableStyle_ && tableStyle_->IsProtected(); }
  const TTableStyle* TableStyle() const { return tableStyle_; }
  /// The source's frame, and its style data written into this table's shared style in place.
  void AssignFrameAndStyleData(const TTableObject& source);
  /// The plain text of the whole table, all parts: a line a row, cells separated by TAB.
  void WriteTableText(TBaseStream& stream);
  /// Scales the frame only, clearing the selection (while the frame is resized).
  void ScaleFrame(TRPoint factors, TRPoint offset);

  // --- Parts and layout ----------------------------------------------------------------------------------
  TTableObject* FirstPartOnPage(const TPicture& picture) const;
  TTableObject* LastPartOnPage(const TPicture& picture) const;
  TTableObject* HeadPart();
  TTableObject* HeadPartWithMarks();
  TTableObject* NextPart() const;
  TTableObject* PreviousPart() const;
  TTableObject* NextPartOnLaterPage(bool create);
  TTableObject* GetOrMakeNextPart(const TRect& area, bool create, bool allowSamePage);
  bool RoomCheck(const TRect& area, TRect r, bool inset) const;
  /// Moves the rows of every following part into this one; the parts stay, empty.
  void GatherParts();
  /// Exchanges rows and part numbers with the other part.
  void SwapParts(TTableObject& other);
  /// Lays the rows out over the frame, further blocks and parts; false when the table is not on a page
  /// of a document or rows found no part.
  bool FitToPage(bool allowSamePage);
  void Recalc();
  void RecalcRowHeight(std::int32_t index);
  void RecalcColumnWidth(std::int32_t index);
  void RecalcCell(std::int32_t column, std::int32_t row);

  // --- Hit testing and the cell selection ----------------------------------------------------------------
  void SetAnchor(TPoint point) { anchor_ = point; }
  TPoint Anchor() const { return anchor_; }
  bool AnchorCellChanged(TPoint point) const;
  TTableBoundaries LocateBoundaries(TPoint point) const;
  TTableHit HitKind(TPoint point, std::int32_t tolerance) const;
  std::int32_t BlockNumber(const TTableBoundaries& where) const;
  void SelectCell(TTableCell* cell, bool exclusive, bool toggle);
  void ClickSelect(TPoint point, std::int32_t tolerance, bool toggle);
  void ClearCellSelection();
  bool HasSelectedCells() const { return !Selection.IsEmpty(); }
  bool IsCellSelected(const TTableCell* cell) const { return Selection.IndexOf(cell) >= 0; }
  void DeselectCell(const TTableCell* cell);
  bool SelectionContains(TPoint point) const;
  bool SelectionHasContents() const;
  void MarkRows();
  void MarkColumns();
  TRect SelectionFeedbackRect() const;
  bool FirstSelectionRect(TRect& r, std::int32_t inset);
  bool NextSelectionRect(TRect& r, std::int32_t inset);
  /// Selects in the new row's table the cells whose index is selected in the old row's; with move the old
  /// cells are deselected.
  static void TransferSelection(const TTableRow& newRow, const TTableRow& oldRow, bool move);

  // --- Editing -------------------------------------------------------------------------------------------
  bool InsertRow(std::int32_t after);
  bool DeleteMarkedRows();
  float MaxMarkedRowHeight();
  void SetMarkedRowHeights(float height);
  bool SplitRowAt(TPoint point, std::int32_t tolerance);
  bool DragRowBoundary(TPoint& from, TPoint to, std::int32_t tolerance);
  bool MoveRowBoundary(std::int32_t above, std::int32_t below, std::int32_t tolerance, float& delta);
  bool InsertColumn();
  bool DeleteMarkedColumns();
  float MaxMarkedColumnWidth();
  void SetMarkedColumnWidths(float width);
  bool SplitColumnAt(TPoint point, std::int32_t tolerance);
  bool DragColumnBoundary(TPoint& from, TPoint to, std::int32_t tolerance);
  bool MoveColumnBoundary(std::int32_t left, std::int32_t right, std::int32_t tolerance, float& delta);
  bool DragCrossing(TPoint& from, TPoint to, std::int32_t tolerance);
  bool AddObjectToCell(std::int32_t column, std::int32_t row, bool checkFit, std::unique_ptr<TGraphObject>& object);
  bool PutObjectIntoCell(std::unique_ptr<TGraphObject>& object, bool recalcAfter);
  bool AddObjectToSelectedCell(std::unique_ptr<TGraphObject>& object, std::int32_t index);
  std::unique_ptr<TGraphObject> TakeObjectInCellAt(TPoint point);
  TGraphObject* ObjectInCellAt(TPoint point) const;
  std::unique_ptr<TGraphObject> TakeObjectFromSelection();
  void ClearSelectedContents();
  std::unique_ptr<TGraphObject> FirstSelectedContent(TPicture& picture);
  std::unique_ptr<TGraphObject> NextSelectedContent(TPicture& picture);

  sys::TGUID TableId;
  std::uint16_t PartNumber = 0;
  TColl<TTableRow> Rows{10, 10};
  /// The selected cells in the order selected; they belong to the rows.
  TColl<TTableCell, Borrowing> Selection{10, 10};
  /// Set when a cell's cell style changed; cleared by Recalc.
  bool NeedsRecalc = false;
  /// Set by the editing parts on selected tables: Update fits the whole table from its head.
  bool FitFromHead = false;

 private:
  enum class TCopyMode : std::uint8_t { Ordinary, OwnRowsOnly, NoRows, ThisAndFollowing };
  struct TRowOffset {
    const TTableRow* Row;
    TRPoint Offset;
  };

  TGraphDocument* Document() const;
  std::int32_t PageIndex() const;
  const TPicture* PagePicture(std::int32_t index) const;
  void CopyRowsFrom(TTableObject& source, TCopyMode mode);
  std::vector<TTableObject*> FollowingParts() const;
  std::vector<TRowOffset> CollectAllRows() const;
  float LayoutLimit();
  bool LayoutPass(const TRect& area, bool allowSamePage);
  /// Sends the rows from the index on to the next part, stretching that part into the free space below it
  /// first when it is the last one; header copies among them are dropped.
  void SendRowsToNextPart(std::int32_t first, TTableObject& next, const TRect& area);
  /// Rows that came from a part in another picture become copies for this one.
  void AdoptForeignRows();
  std::unique_ptr<TTableRow> HeaderCopyFor(TPicture* picture);
  void ShiftRowsFrom(std::int32_t first, float dy);
  void ReplaceTableStyle(const TTableStyle& style);

  TPoint anchor_{-1, -1};
  std::int32_t selectionCursor_ = 0;
  TCopyMode copyMode_ = TCopyMode::Ordinary;
  bool fresh_ = false;
  bool moved_ = false;
  bool extended_ = false;
  bool updating_ = false;
  TRRect savedFrame_{};
  /// The part to which the last layout pass sent rows.
  TTableObject* nextLaidOut_ = nullptr;
  const TTableStyle* tableStyle_ = nullptr;
};

/// Lays out every table of the picture anew over its page's printable area, each one even when an earlier
/// one found no room; false when any of them did not fit.
bool FitTablesOfPicture(TPicture& picture);

}  // namespace ventrolo
