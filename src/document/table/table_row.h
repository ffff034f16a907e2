// A row of a table: its cells from left to right. Rows live only in their table (or table part) and are
// stored inside its record:
//
//   value block { 16-bit cell count, the cells, header copy flag (byte) }
#pragma once

#include <cstdint>
#include <memory>

#include "base/base_object.h"
#include "base/collection.h"
#include "base/geometry.h"
#include "document/table/table_cell.h"

namespace ventrolo {

class TBaseStream;
class TGraphPort;
class TPicture;
class TTableObject;

class TTableRow : public TBaseObject {
 public:
  /// Column count cells of equal width over the rectangle, left to right.
  TTableRow(TPicture* picture, const TCellStyle* cellStyle, const TPenStyle* penStyle, const TBrushStyle* brushStyle,
            std::int32_t columnCount, const TRRect& rect);
  /// Every cell cloned into the picture; with emptyCells the clones hold no contents.
  TTableRow(const TTableRow& source, bool emptyCells, TPicture* picture);
  /// Raises EFail when a cell cannot be read.
  TTableRow(TBaseStream& stream, TPicture* picture);
  TTableRow& operator=(const TTableRow&) = delete;

  virtual void Store(TBaseStream& stream) const;
  virtual std::unique_ptr<TTableRow> Clone(TPicture* picture) const;
  virtual std::unique_ptr<TTableRow> CloneEmpty(TPicture* picture) const;
  virtual void Paint(TGraphPort& port);
  virtual void DrawShape(TGraphPort& port);
  virtual void Scale(TRPoint factors, TRPoint offset);
  virtual void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record);
  virtual void GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const;
  virtual void Move(float dx, float dy);
  virtual void Update();

  TTableCell* CellAt(std::int32_t index) const { return Cells.ValidIndex(index) ? Cells.At(index) : nullptr; }
  std::int32_t CellCount() const { return Cells.Count(); }
  std::int32_t IndexInTable() const;
  void AddCell(std::unique_ptr<TTableCell> cell);
  void InsertCell(std::int32_t index, std::unique_ptr<TTableCell> cell);

  /// The union of the cell rectangles; (0, 0, 0, 0) without cells.
  TRRect Bounds() const;
  float Height() const { return Bounds().Height(); }
  float Width() const { return Bounds().Width(); }
  /// Every cell's text, a TAB between cells, CR LF after the last.
  void WriteRowText(TBaseStream& stream) const;
  /// Moves the top and bottom edges of every cell.
  void AdjustVertical(float dTop, float dBottom);
  /// The column indexes left and right of the point: each cell whose left edge lies band or more left of
  /// x gives the left column, the first whose right edge lies band or more right of it the right column.
  void FindColumns(TPoint point, float band, std::int32_t& left, std::int32_t& right) const;

  /// The row holds selected cells; transient.
  bool Marked = false;
  /// The row is a copy of the header row at the top of a continuation part or further block.
  bool HeaderCopy = false;
  /// The table or table part that holds the row.
  TTableObject* Table = nullptr;
  TColl<TTableCell> Cells{20, 20};
};

}  // namespace ventrolo
