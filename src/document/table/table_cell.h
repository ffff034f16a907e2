// A cell of a table: a group of the graphic objects it holds (texts, drawings, structures) inside a
// rectangle of its own, painted over a background brush with an outline pen and placed by its cell style.
// Cells exist only in their table's rows and are stored inside the table's record: the group's payload,
// then
//
//   value block { left, top, right, bottom (singles), cell, pen and brush style references }
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "document/shapes/draw_group.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TBrushStyle;
class TCellStyle;
class TPenStyle;
class TTableObject;
class TTableRow;

/// The room left between a cell's edges and its contents.
inline constexpr float kCellMargin = 50.0f / 3.0f;
/// What a cell that follows its contents adds to their size.
inline constexpr float kCellFitAllowance = 25.0f / 3.0f;

class TTableCell : public TDrawGroup {
 public:
  /// An empty cell of the row; each style given is shared in the picture.
  TTableCell(TTableRow* row, const TCellStyle* cellStyle, const TPenStyle* penStyle, const TBrushStyle* brushStyle,
             TPicture* picture);
  /// Members cloned into the picture, the same row, rectangle and styles (shared anew).
  TTableCell(const TTableCell& source, TPicture* picture);
  /// Raises EFail when the group part or the cell block cannot be read.
  TTableCell(TBaseStream& stream, TPicture* picture);
  ~TTableCell() override;

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  void Paint(TGraphPort& port) override;
  void Move(float dx, float dy) override;
  void Scale(TRPoint factors, TRPoint offset) override;
  void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) override;
  void GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const override;
  bool IsEmpty() const override { return Members.IsEmpty(); }

  /// Adds the four deltas to left, top, right and bottom, then places the contents again.
  virtual void AdjustEdges(const TRRect& deltas);
  void AdjustHorizontal(float dLeft, float dRight);

  /// Fitting (cell style Fit 2), then placing every member by the cell style's Align.
  void ArrangeContents();
  /// Appends the object just inside the cell's top-left corner, then arranges the contents.
  void AddObject(std::unique_ptr<TGraphObject> object);
  /// The topmost member hit by the point; unless peek it is taken out of the cell.
  std::unique_ptr<TGraphObject> TakeObjectAt(TPoint point);
  TGraphObject* ObjectAt(TPoint point) const;
  std::unique_ptr<TGraphObject> TakeFirstObject();
  TGraphObject* FirstObject() const { return Members.First(); }
  void ClearContents();
  /// A text object made from the string (RTF when it begins "{\rtf") in the font and paragraph alignment
  /// (the low nibble of align), in scale mode, added as contents; big widens the indents. Nothing for "".
  void AddText(std::string_view text, const TGrFontInfo& font, bool big, std::uint8_t align);
  /// The characters of every text member, paragraphs ended by CR LF.
  std::string CellText() const;
  void WriteCellText(TBaseStream& stream) const;

  float Width() const { return CellRect.Width(); }
  float Height() const { return CellRect.Height(); }
  std::int32_t ColumnIndex() const;
  std::int32_t RowIndex() const;
  TTableObject* Table() const;
  /// True when the right edge is not beyond the table's right edge nor the bottom below its bottom.
  bool LiesInTable() const;

  const TCellStyle* CellStyle() const { return cellStyle_; }
  const TPenStyle* PenStyle() const { return penStyle_; }
  const TBrushStyle* BrushStyle() const { return brushStyle_; }

  /// The next member handed out by the table's content iteration; transient.
  std::int32_t ContentCursor = 0;
  /// Set on the cells of the first row to mark a column that holds selected cells; transient.
  bool ColumnMark = false;
  TTableRow* Row = nullptr;
  TRRect CellRect{};

 private:
  void ReadCellBlock(TBaseStream& stream);
  void DeselectWhenOutside();
  void PlaceMember(TGraphObject& member, std::uint8_t align) const;
  void FitContents();
  template <typename S>
  void ReplaceStyle(const S*& slot, const S& style);

  const TCellStyle* cellStyle_ = nullptr;
  const TPenStyle* penStyle_ = nullptr;
  const TBrushStyle* brushStyle_ = nullptr;
};

}  // namespace ventrolo
