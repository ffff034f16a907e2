#include "document/table/table_row.h"

#include <algorithm>
#include <limits>

#include "base/exceptions.h"
#include "base/stream.h"
#include "document/table/table_object.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kMaxStoredCount = std::numeric_limits<std::int16_t>::max();

}  // namespace

TTableRow::TTableRow(TPicture* picture, const TCellStyle* cellStyle, const TPenStyle* penStyle,
                     const TBrushStyle* brushStyle, std::int32_t columnCount, const TRRect& rect) {
  if (columnCount < 1) return;
  const float w = (rect.Right - rect.Left) / static_cast<float>(columnCount);
  float x = rect.Left;
  for (std::int32_t k = 0; k < columnCount; ++k) {
    auto cell = std::make_unique<TTableCell>(this, cellStyle, penStyle, brushStyle, picture);
    cell->CellRect = {x, rect.Top, x + w, rect.Bottom};
    x += w;
    Cells.Insert(std::move(cell));
  }
}

TTableRow::TTableRow(const TTableRow& source, bool emptyCells, TPicture* picture)
    : TBaseObject(), HeaderCopy(source.HeaderCopy), Table(source.Table) {
  for (const TTableCell* cell : source.Cells) {
    auto copy = std::make_unique<TTableCell>(*cell, picture);
    copy->Row = this;
    if (emptyCells) copy->ClearContents();
    Cells.Insert(std::move(copy));
  }
}

TTableRow::TTableRow(TBaseStream& stream, TPicture* picture) : Cells(10, 10) {
  stream.BeginReadValueBlockEmpty();
  const std::int16_t count = stream.ReadSmallInt();
  if (count < 0 || !stream.IsOK()) RaiseFail(*this);
  for (std::int32_t i = 0; i < count; ++i) {
    auto cell = std::make_unique<TTableCell>(stream, picture);
    cell->Row = this;
    Cells.Insert(std::move(cell));
  }
  HeaderCopy = stream.ReadBool();
  stream.EndReadBlock();
  if (!stream.IsOK()) RaiseFail(*this);
}

void TTableRow::Store(TBaseStream& stream) const {
  stream.BeginWriteEmptyHeader();
  if (Cells.Count() > kMaxStoredCount) {
    stream.Error(kStreamBadData, Cells.Count());
  } else {
    stream.WriteSmallInt(static_cast<std::int16_t>(Cells.Count()));
    for (const TTableCell* cell : Cells) cell->Store(stream);
    stream.WriteBool(HeaderCopy);
  }
  stream.EndWriteValueBlock();
}

std::unique_ptr<TTableRow> TTableRow::Clone(TPicture* picture) const {
  return std::make_unique<TTableRow>(*this, false, picture);
}

std::unique_ptr<TTableRow> TTableRow::CloneEmpty(TPicture* picture) const {
  return std::make_unique<TTableRow>(*this, true, picture);
}

void TTableRow::Paint(TGraphPort& port) {
  for (TTableCell* cell : Cells) cell->Paint(port);
}

void TTableRow::DrawShape(TGraphPort& port) {
  for (TTableCell* cell : Cells) cell->DrawShape(port);
}

void TTableRow::Scale(TRPoint factors, TRPoint offset) {
  for (TTableCell* cell : Cells) cell->Scale(factors, offset);
}

void TTableRow::SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) {
  for (TTableCell* cell : Cells) cell->SetStyle(styleKind, record);
}

void TTableRow::GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const {
  for (const TTableCell* cell : Cells) cell->GetStyle(first, styleKind, record);
}

void TTableRow::Move(float dx, float dy) {
  for (TTableCell* cell : Cells) cell->Move(dx, dy);
}

void TTableRow::Update() {
  for (TTableCell* cell : Cells) cell->Update();
}

std::int32_t TTableRow::IndexInTable() const { return Table ? Table->Rows.IndexOf(this) : -1; }

void TTableRow::AddCell(std::unique_ptr<TTableCell> cell) {
  if (!cell) return;
  cell->Row = this;
  Cells.Insert(std::move(cell));
}

void TTableRow::InsertCell(std::int32_t index, std::unique_ptr<TTableCell> cell) {
  if (!cell) return;
  cell->Row = this;
  Cells.AtInsert(std::clamp(index, 0, Cells.Count()), std::move(cell));
}

TRRect TTableRow::Bounds() const {
  if (Cells.IsEmpty()) return {};
  TRRect bounds = Cells.First()->CellRect;
  for (const TTableCell* cell : Cells) bounds = UnionRRect(bounds, cell->CellRect);
  return bounds;
}

void TTableRow::WriteRowText(TBaseStream& stream) const {
  constexpr char kCellSeparator = '\t';
  constexpr std::string_view kRowEnd = "\r\n";
  for (std::int32_t i = 0; i < Cells.Count(); ++i) {
    if (i > 0) stream.WriteChar(kCellSeparator);
    Cells.At(i)->WriteCellText(stream);
  }
  stream.Write(kRowEnd.data(), kRowEnd.size());
}

void TTableRow::AdjustVertical(float dTop, float dBottom) {
  if (dTop == 0 && dBottom == 0) return;
  for (TTableCell* cell : Cells) cell->AdjustEdges({0, dTop, 0, dBottom});
}

void TTableRow::FindColumns(TPoint point, float band, std::int32_t& left, std::int32_t& right) const {
  left = -1;
  right = -1;
  for (std::int32_t i = 0; i < Cells.Count(); ++i) {
    const TRRect& r = Cells.At(i)->CellRect;
    if (static_cast<float>(point.X) >= r.Left + band) left = i;
    if (right < 0 && static_cast<float>(point.X) <= r.Right - band) right = i;
  }
}

}  // namespace ventrolo
