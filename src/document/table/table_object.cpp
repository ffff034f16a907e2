#include "document/table/table_object.h"

#include <array>
#include <limits>

#include "base/exceptions.h"
#include "base/stream.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/styles/style_defaults.h"
#include "ports/port/graph_port.h"
#include "ports/port/port_objects.h"

namespace ventrolo {
namespace {

/// Bits of the payload's header value.
enum TTablePayloadBits : std::uint8_t {
  kTableHasPartNumber = 0x01,
  kTableHasStyleRef = 0x02,
};
constexpr std::size_t kTableHeaderSize = 1;
constexpr std::int32_t kMaxStoredRows = std::numeric_limits<std::int16_t>::max();

/// Port kinds on which the dashed frame of a table is not drawn: printers, metafiles and export formats.
constexpr std::uint8_t kFramelessPorts = kPortPrinter | kPortMetafile | kPortExport;

constexpr TColor kFrameHatchColor = 0xFFFFFF;
constexpr std::uint8_t kFrameHatch = 0;

}  // namespace

TTableObject::TTableObject(TPicture* picture, const TCellStyle* cellStyle, const TPenStyle* penStyle,
                           const TBrushStyle* brushStyle, const TTableStyle* tableStyle, TTableSize size,
                           const TRRect& rect)
    : TRectGraphObject(kGraphTable, picture), TableId(sys::NewGUID()) {
  Rect = rect;
  if (size.Columns >= 1 && size.Rows >= 1) {
    const float h = (rect.Bottom - rect.Top) / static_cast<float>(size.Rows);
    float y = rect.Top;
    for (std::int32_t i = 0; i < size.Rows; ++i) {
      AddRow(std::make_unique<TTableRow>(picture, cellStyle, penStyle, brushStyle, size.Columns,
                                         TRRect{rect.Left, y, rect.Right, y + h}));
      y += h;
    }
  }
  if (picture && tableStyle) tableStyle_ = picture->AddStyleAs(*tableStyle);
}

TTableObject::TTableObject(TTableObject& source, bool newIdentifier, TPicture* picture)
    : TRectGraphObject(source, picture), PartNumber(source.PartNumber) {
  const TCopyMode mode = source.copyMode_;
  source.copyMode_ = TCopyMode::Ordinary;
  TableId = newIdentifier && mode != TCopyMode::NoRows ? sys::NewGUID() : source.TableId;
  if (picture && source.tableStyle_) tableStyle_ = picture->AddStyleAs(*source.tableStyle_);
  CopyRowsFrom(source, mode);
}

TTableObject::TTableObject(TBaseStream& stream, TPicture* picture) : TRectGraphObject(stream, picture) {
  Kind = kGraphTable;
  std::uint8_t header = 0;
  stream.BeginReadValueBlock(&header, kTableHeaderSize);
  std::array<std::uint8_t, sys::TGUID::kStoredSize> id{};
  stream.Read(id.data(), id.size());
  TableId = sys::TGUID::FromBytes(id);
  const std::int16_t count = stream.ReadSmallInt();
  if (count < 0 || !stream.IsOK()) RaiseFail(*this);
  for (std::int32_t i = 0; i < count; ++i) AddRow(std::make_unique<TTableRow>(stream, picture));
  TTableStyleData data = DefaultTableStyleData();
  ReadTableStyleData(stream, data);
  PartNumber = (header & kTableHasPartNumber) ? stream.ReadWord() : 0;
  if (!stream.IsOK()) RaiseFail(*this);
  if (header & kTableHasStyleRef) tableStyle_ = Owner->ReadStyleRefAs<TTableStyle>(stream, true);
  // A reference that gives no table style counts as none: the style comes from the record block.
  if (!tableStyle_) tableStyle_ = Owner->AddStyleAs(TTableStyle(data));
  stream.EndReadBlock();
  if (!stream.IsOK()) {
    Owner->ReleaseStyle(tableStyle_);
    tableStyle_ = nullptr;
    RaiseFail(*this);
  }
}

TTableObject::~TTableObject() {
  Selection.DeleteAll();
  Rows.FreeAll();
  if (Owner) Owner->ReleaseStyle(tableStyle_);
}

std::unique_ptr<TTableObject> TTableObject::CreatePartCopy(TTableObject& source, TPicture* picture) {
  source.copyMode_ = TCopyMode::NoRows;
  return std::make_unique<TTableObject>(source, false, picture);
}

std::unique_ptr<TTableObject> TTableObject::CloneOwnRows(TPicture* picture) {
  copyMode_ = TCopyMode::OwnRowsOnly;
  return std::make_unique<TTableObject>(*this, false, picture);
}

std::unique_ptr<TTableObject> TTableObject::CloneFollowingParts(TPicture* picture) {
  copyMode_ = TCopyMode::ThisAndFollowing;
  return std::make_unique<TTableObject>(*this, false, picture);
}

std::unique_ptr<TGraphObject> TTableObject::Clone(TPicture& owner) const {
  // The copy mode switch of the source is read and cleared by the copy.
  return std::make_unique<TTableObject>(const_cast<TTableObject&>(*this), false, &owner);
}

void TTableObject::CopyRowsFrom(TTableObject& source, TCopyMode mode) {
  TPicture* picture = Owner;
  switch (mode) {
    case TCopyMode::NoRows:
      return;
    case TCopyMode::OwnRowsOnly:
      for (const TTableRow* row : source.Rows) AddRow(row->Clone(picture));
      return;
    case TCopyMode::ThisAndFollowing: {
      std::vector<const TTableObject*> parts{&source};
      for (const TTableObject* part : source.FollowingParts()) parts.push_back(part);
      for (const TTableObject* part : parts) {
        for (const TTableRow* row : part->Rows) {
          AddRow(row->Clone(picture));
          TransferSelection(*Rows.Last(), *row, false);
        }
      }
      return;
    }
    case TCopyMode::Ordinary:
      for (const TRowOffset& entry : source.CollectAllRows()) {
        auto row = entry.Row->Clone(picture);
        if (entry.Offset.X != 0 || entry.Offset.Y != 0) row->Move(entry.Offset.X, entry.Offset.Y);
        AddRow(std::move(row));
        TransferSelection(*Rows.Last(), *entry.Row, false);
      }
      return;
  }
}

void TTableObject::Store(TBaseStream& stream) const {
  TRectGraphObject::Store(stream);
  stream.BeginWriteReserved(kTableHeaderSize);
  const auto id = TableId.ToBytes();
  stream.Write(id.data(), id.size());
  if (Rows.Count() > kMaxStoredRows) {
    stream.Error(kStreamBadData, Rows.Count());
    return;
  }
  stream.WriteSmallInt(static_cast<std::int16_t>(Rows.Count()));
  for (const TTableRow* row : Rows) row->Store(stream);
  WriteTableStyleData(stream, tableStyle_ ? tableStyle_->Data : DefaultTableStyleData());
  stream.WriteWord(PartNumber);
  std::uint8_t header = kTableHasPartNumber;
  if (Owner && tableStyle_) {
    Owner->WriteStyleRef(stream, tableStyle_);
    header |= kTableHasStyleRef;
  }
  stream.EndWriteReserved(&header, kTableHeaderSize);
}

void TTableObject::Paint(TGraphPort& port) {
  if ((port.Flags() & kFramelessPorts) == 0) {
    const TRect r = RRectToRect(Rect);
    port.Brush().SetHatch(kFrameHatch, kFrameHatchColor);
    port.Pen().SetAll(kPenDash, 1, 0);
    const std::array<TPoint, 5> frame{TPoint{r.Right, r.Bottom}, TPoint{r.Right, r.Top}, TPoint{r.Left, r.Top},
                                      TPoint{r.Left, r.Bottom}, TPoint{r.Right, r.Bottom}};
    port.Polygon(frame);
  }
  for (TTableRow* row : Rows) row->Paint(port);
}

void TTableObject::DrawShape(TGraphPort& port) {
  TRectGraphObject::DrawShape(port);
  for (TTableRow* row : Rows) row->DrawShape(port);
}

void TTableObject::Move(float dx, float dy) {
  TRectGraphObject::Move(dx, dy);
  if (dx != 0 || dy != 0) {
    for (TTableRow* row : Rows) row->Move(dx, dy);
  }
  moved_ = true;
}

void TTableObject::Scale(TRPoint factors, TRPoint offset) {
  TRectGraphObject::Scale(factors, offset);
  TTableObject* head = HeadPart();
  head->GatherParts();
  for (TTableRow* row : head->Rows) {
    if (!row->HeaderCopy) row->Scale(factors, offset);
  }
}

void TTableObject::ScaleFrame(TRPoint factors, TRPoint offset) {
  ClearCellSelection();
  TRectGraphObject::Scale(factors, offset);
}

void TTableObject::ReplaceTableStyle(const TTableStyle& style) {
  if (!Owner) return;
  const TTableStyle* shared = Owner->AddStyleAs(style);
  Owner->ReleaseStyle(tableStyle_);
  tableStyle_ = shared;
}

void TTableObject::SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) {
  if (HasSelectedCells()) {
    for (TTableCell* cell : Selection) cell->SetStyle(styleKind, record);
  } else {
    for (TTableRow* row : Rows) row->SetStyle(styleKind, record);
  }
  if (styleKind != kStyleTable || !tableStyle_) return;
  if (const TTableStyleData* changes = record.Get<TTableStyleData>()) {
    TTableStyleData data = tableStyle_->Data;
    ApplyTableStyleData(data, *changes);
    ReplaceTableStyle(TTableStyle(data));
  }
}

void TTableObject::GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const {
  if (HasSelectedCells()) {
    for (const TTableCell* cell : Selection) cell->GetStyle(first, styleKind, record);
  } else {
    for (const TTableRow* row : Rows) row->GetStyle(first, styleKind, record);
  }
  if (styleKind != kStyleTable || !tableStyle_) return;
  if (TTableStyleData* data = record.Get<TTableStyleData>()) {
    if (first)
      *data = tableStyle_->Data;
    else
      MergeTableStyleData(*data, tableStyle_->Data);
    first = false;
  }
}

void TTableObject::Update() {
  updating_ = true;
  for (TTableRow* row : Rows) row->Update();
  if (FitFromHead) {
    HeadPart()->FitToPage(true);
  } else if (moved_) {
    moved_ = false;
  } else {
    FitToPage(true);
  }
  updating_ = false;
}

bool TTableObject::IsEmpty() const { return Rows.IsEmpty() || Rows.First()->Cells.IsEmpty(); }

void TTableObject::AddRow(std::unique_ptr<TTableRow> row) {
  if (!row) return;
  row->Table = this;
  Rows.Insert(std::move(row));
}

void TTableObject::InsertRowAt(std::int32_t index, std::unique_ptr<TTableRow> row) {
  if (!row) return;
  row->Table = this;
  Rows.AtInsert(std::clamp(index, 0, Rows.Count()), std::move(row));
}

void TTableObject::FreeRows() {
  Selection.DeleteAll();
  Rows.FreeAll();
}

void TTableObject::AssignRows(const TTableObject& source) {
  FreeRows();
  for (const TTableRow* row : source.Rows) {
    AddRow(row->Clone(Owner));
    TransferSelection(*Rows.Last(), *row, false);
  }
}

void TTableObject::WriteTableText(TBaseStream& stream) {
  if (!Owner) return;
  auto copy = std::make_unique<TTableObject>(*HeadPart(), false, Owner);
  if (copy->IsEmpty()) return;
  copy->FirstRow()->WriteRowText(stream);
  for (std::int32_t i = 1; i < copy->RowCount(); ++i) {
    if (!copy->RowAt(i)->HeaderCopy) copy->RowAt(i)->WriteRowText(stream);
  }
}

void TTableObject::AssignFrameAndStyleData(const TTableObject& source) {
  Rect = source.Rect;
  if (!tableStyle_ || !source.tableStyle_ || !Owner) return;
  // The shared style changes for every table of the picture that holds it. Each holder is moved to the
  // style of the new data, rather than the data being changed in place, so that the picture's styles stay
  // sorted and equal styles stay one.
  const TTableStyle* old = tableStyle_;
  const TTableStyle changed(source.tableStyle_->Data);
  for (TGraphObject* object : Owner->Objects()) {
    auto* table = object->Kind == kGraphTable ? dynamic_cast<TTableObject*>(object) : nullptr;
    if (table && table != this && table->tableStyle_ == old) table->ReplaceTableStyle(changed);
  }
  ReplaceTableStyle(changed);
}

}  // namespace ventrolo
