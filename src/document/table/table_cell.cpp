#include "document/table/table_cell.h"

#include <algorithm>
#include <array>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/report/page_template.h"
#include "document/styles/pen_brush_styles.h"
#include "document/styles/table_style.h"
#include "document/table/table_object.h"
#include "document/table/table_row.h"
#include "document/text/draw_text.h"
#include "ports/port/dc_port.h"
#include "ports/port/graph_port.h"
#include "ports/port/port_objects.h"

namespace ventrolo {
namespace {

/// The indents of a big cell text, in layout units.
constexpr std::int32_t kBigTextIndent = 12;

template <typename S>
const S* ShareStyle(TPicture* picture, const S* style) {
  return picture && style ? picture->AddStyleAs(*style) : nullptr;
}

}  // namespace

TTableCell::TTableCell(TTableRow* row, const TCellStyle* cellStyle, const TPenStyle* penStyle,
                       const TBrushStyle* brushStyle, TPicture* picture)
    : TDrawGroup(picture),
      Row(row),
      cellStyle_(ShareStyle(picture, cellStyle)),
      penStyle_(ShareStyle(picture, penStyle)),
      brushStyle_(ShareStyle(picture, brushStyle)) {}

TTableCell::TTableCell(const TTableCell& source, TPicture* picture)
    : TDrawGroup(source, picture),
      Row(source.Row),
      CellRect(source.CellRect),
      cellStyle_(ShareStyle(picture, source.cellStyle_)),
      penStyle_(ShareStyle(picture, source.penStyle_)),
      brushStyle_(ShareStyle(picture, source.brushStyle_)) {}

TTableCell::TTableCell(TBaseStream& stream, TPicture* picture) : TDrawGroup(stream, picture) {
  Kind = kGraphGroup;
  ReadCellBlock(stream);
  if (!stream.IsOK()) RaiseFail(*this);
  UpdateBounds();
}

TTableCell::~TTableCell() {
  if (Owner) {
    Owner->ReleaseStyle(cellStyle_);
    Owner->ReleaseStyle(penStyle_);
    Owner->ReleaseStyle(brushStyle_);
  }
}

void TTableCell::ReadCellBlock(TBaseStream& stream) {
  stream.BeginReadValueBlockEmpty();
  CellRect.Left = stream.ReadSingle();
  CellRect.Top = stream.ReadSingle();
  CellRect.Right = stream.ReadSingle();
  CellRect.Bottom = stream.ReadSingle();
  if (stream.IsOK()) {
    cellStyle_ = Owner->ReadStyleRefAs<TCellStyle>(stream, true);
    penStyle_ = Owner->ReadStyleRefAs<TPenStyle>(stream);
    brushStyle_ = Owner->ReadStyleRefAs<TBrushStyle>(stream);
  }
  stream.EndReadBlock();
}

void TTableCell::Store(TBaseStream& stream) const {
  TDrawGroup::Store(stream);
  stream.BeginWriteEmptyHeader();
  stream.WriteSingle(CellRect.Left);
  stream.WriteSingle(CellRect.Top);
  stream.WriteSingle(CellRect.Right);
  stream.WriteSingle(CellRect.Bottom);
  if (Owner) {
    Owner->WriteStyleRef(stream, cellStyle_);
    Owner->WriteStyleRef(stream, penStyle_);
    Owner->WriteStyleRef(stream, brushStyle_);
  }
  stream.EndWriteValueBlock();
}

std::unique_ptr<TGraphObject> TTableCell::Clone(TPicture& owner) const {
  return std::make_unique<TTableCell>(*this, &owner);
}

void TTableCell::Paint(TGraphPort& port) {
  const TTableObject* table = Table();
  TRect r = RRectToRect(CellRect);
  const TRect t = table ? RRectToRect(table->Rect) : r;
  const bool metafile = (port.Flags() & kPortMetafile) != 0;
  if (metafile && (r.Left < t.Left || r.Right > t.Right || r.Top < t.Top || r.Bottom > t.Bottom)) return;
  if (r.Right > t.Right) r.Right = t.Right - 1;
  if (r.Bottom > t.Bottom) r.Bottom = t.Bottom - 1;
  if (r.Left >= r.Right || r.Top >= r.Bottom) return;

  TDCPort* clipPort = metafile ? nullptr : dynamic_cast<TDCPort*>(&port);
  TRect savedClip{};
  if (clipPort) {
    clipPort->GetClipRect(savedClip);
    const TRect clip = IntersectRect(savedClip, r);
    clipPort->SetClipRect(&clip);
  }

  port.Pen().SetNone();
  if (brushStyle_) port.Brush().SetInfo(brushStyle_->Info);
  port.RectangleR(r);

  TRect clip{};
  port.GetClipRect(clip);
  for (TGraphObject* member : Members) {
    if (!member->Hidden && !IntersectRect(member->GetBoundsRect(), clip).IsEmpty()) member->Paint(port);
  }

  if (penStyle_) port.Pen().SetInfo(penStyle_->Info);
  port.Brush().SetNone();
  const std::array<TPoint, 5> outline{TPoint{r.Right, r.Bottom}, TPoint{r.Right, r.Top}, TPoint{r.Left, r.Top},
                                      TPoint{r.Left, r.Bottom}, TPoint{r.Right, r.Bottom}};
  port.Polygon(outline);

  if (clipPort) clipPort->SetClipRect(&savedClip);
}

void TTableCell::Move(float dx, float dy) {
  TDrawGroup::Move(dx, dy);
  CellRect.Left += dx;
  CellRect.Right += dx;
  CellRect.Top += dy;
  CellRect.Bottom += dy;
  DeselectWhenOutside();
}

void TTableCell::Scale(TRPoint factors, TRPoint offset) {
  TDrawGroup::Scale(factors, offset);
  CellRect = {CellRect.Left * factors.X + offset.X, CellRect.Top * factors.Y + offset.Y,
              CellRect.Right * factors.X + offset.X, CellRect.Bottom * factors.Y + offset.Y};
  NormalizeRRect(CellRect);
  for (TGraphObject* member : Members) member->Update();
  UpdateBounds();
  ArrangeContents();
}

void TTableCell::AdjustEdges(const TRRect& deltas) {
  CellRect.Left += deltas.Left;
  CellRect.Top += deltas.Top;
  CellRect.Right += deltas.Right;
  CellRect.Bottom += deltas.Bottom;
  ArrangeContents();
  TDrawGroup::Move(0, 0);
  DeselectWhenOutside();
}

void TTableCell::AdjustHorizontal(float dLeft, float dRight) {
  if (dLeft == 0 && dRight == 0) return;
  AdjustEdges({dLeft, 0, dRight, 0});
}

void TTableCell::DeselectWhenOutside() {
  if (TTableObject* table = Table(); table && !LiesInTable()) table->DeselectCell(this);
}

void TTableCell::ArrangeContents() {
  // A cell without a cell style neither fits nor places its contents.
  if (!cellStyle_ || Members.IsEmpty()) return;
  if (cellStyle_->Data.Fit == kCellFitContents) FitContents();
  for (TGraphObject* member : Members) PlaceMember(*member, cellStyle_->Data.Align);
  UpdateBounds();
}

void TTableCell::FitContents() {
  UpdateBounds();
  const TRRect b = GetBounds();
  if (b.IsInverted()) return;
  const float w = b.Width();
  const float h = b.Height();
  // A side of size 0 takes no part in the scale factor; contents without either are left as they are.
  float s = 0;
  if (w > 0 && h > 0) {
    s = std::min((Width() - kCellMargin) / w, (Height() - kCellMargin) / h);
  } else if (w > 0) {
    s = (Width() - kCellMargin) / w;
  } else if (h > 0) {
    s = (Height() - kCellMargin) / h;
  } else {
    return;
  }
  if (s == 1.0f || s <= 0) return;
  TRRect target{b.Left, b.Top, b.Right + w * (s - 1), b.Bottom + h * (s - 1)};
  NormalizeRRect(target);
  TRPoint scale;
  TRPoint offset;
  CalcRRectMapping(b, target, scale, offset);
  // A side of size 0 keeps its place: the mapping's factor for it is 1.
  for (TGraphObject* member : Members) {
    member->Scale(scale, offset);
    member->Update();
  }
  UpdateBounds();
}

void TTableCell::PlaceMember(TGraphObject& member, std::uint8_t align) const {
  const TRRect b = member.GetBounds();
  float dx = 0;
  switch (align & kAlignHorizontalMask) {
    case kAlignLeft:
      dx = CellRect.Left + kCellMargin - b.Left;
      break;
    case kAlignRight:
      dx = CellRect.Right - kCellMargin - b.Right;
      break;
    case kAlignCentre:
      dx = ((CellRect.Right - b.Right) + (CellRect.Left - b.Left)) / 2;
      break;
    default:
      break;
  }
  float dy = 0;
  switch (align & kAlignVerticalMask) {
    case kAlignTop:
      dy = CellRect.Top + kCellMargin - b.Top;
      break;
    case kAlignBottom:
      dy = CellRect.Bottom - kCellMargin - b.Bottom;
      break;
    case kAlignMiddle:
      dy = ((CellRect.Bottom - b.Bottom) + (CellRect.Top - b.Top)) / 2;
      break;
    default:
      break;
  }
  if (dx != 0 || dy != 0) member.Move(dx, dy);
}

void TTableCell::AddObject(std::unique_ptr<TGraphObject> object) {
  if (!object) return;
  TGraphObject& added = *object;
  Members.Insert(std::move(object));
  added.Update();
  const TRRect b = added.GetBounds();
  added.Move(CellRect.Left + kCellMargin - b.Left, CellRect.Top + kCellMargin - b.Top);
  UpdateBounds();
  ArrangeContents();
}

TGraphObject* TTableCell::ObjectAt(TPoint point) const {
  for (std::int32_t i = Members.Count() - 1; i >= 0; --i) {
    if (Members.At(i)->HitTest(point, 0)) return Members.At(i);
  }
  return nullptr;
}

std::unique_ptr<TGraphObject> TTableCell::TakeObjectAt(TPoint point) {
  TGraphObject* hit = ObjectAt(point);
  if (!hit) return nullptr;
  std::unique_ptr<TGraphObject> taken = Members.Delete(hit);
  UpdateBounds();
  ArrangeContents();
  return taken;
}

std::unique_ptr<TGraphObject> TTableCell::TakeFirstObject() {
  if (Members.IsEmpty()) return nullptr;
  std::unique_ptr<TGraphObject> taken = Members.AtDelete(0);
  UpdateBounds();
  ArrangeContents();
  return taken;
}

void TTableCell::ClearContents() {
  Members.FreeAll();
  UpdateBounds();
}

void TTableCell::AddText(std::string_view text, const TGrFontInfo& font, bool big, std::uint8_t align) {
  if (text.empty() || !Owner) return;
  TParFormat format = DefaultParRecord();
  if (big) {
    format.LeftIndent = kBigTextIndent;
    format.RightIndent = kBigTextIndent;
  }
  if (const std::uint8_t justification = align & kAlignHorizontalMask; justification != 0) {
    format.Justification = justification;
  }
  TRpPageTemplate maker;
  TDrawText* made = MakeTemplateText(maker, Owner, font, false, text, format);
  if (!made) return;
  if (font.Style != 0) {
    TGrFontInfo info;
    bool first = true;
    made->GetStyle(first, kStyleFont, TStyleRecordRef(info));
    if (!first) {
      info.Style |= font.Style;
      made->SetStyle(kStyleFont, TStyleRecordRef(info));
    }
  }
  std::unique_ptr<TGraphObject> taken = Owner->RemoveObjectAt(Owner->IndexOfObject(made));
  TTextFrameInfo frame;
  made->GetFrameInfo(frame);
  frame.ScaleText = 1;
  made->SetFrameInfo(frame);
  AddObject(std::move(taken));
}

std::string TTableCell::CellText() const {
  std::string text;
  for (const TGraphObject* member : Members) {
    const auto* drawText = member->Kind == kGraphText ? dynamic_cast<const TDrawText*>(member) : nullptr;
    if (drawText && drawText->Text) text += drawText->Text->PlainText();
  }
  return text;
}

void TTableCell::WriteCellText(TBaseStream& stream) const {
  const std::string text = CellText();
  stream.Write(text.data(), text.size());
}

template <typename S>
void TTableCell::ReplaceStyle(const S*& slot, const S& style) {
  if (!Owner) return;
  const S* shared = Owner->AddStyleAs(style);
  Owner->ReleaseStyle(slot);
  slot = shared;
}

void TTableCell::SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) {
  switch (styleKind) {
    case kStylePen:
      if (const TGrPenInfo* info = record.Get<TGrPenInfo>(); info && penStyle_) {
        TGrPenInfo pen = penStyle_->Info;
        ApplyPenInfo(pen, *info);
        ReplaceStyle(penStyle_, TPenStyle(pen));
      }
      break;
    case kStyleBrush:
      if (const TGrBrushInfo* info = record.Get<TGrBrushInfo>(); info && brushStyle_) {
        TGrBrushInfo brush = brushStyle_->Info;
        ApplyBrushInfo(brush, *info);
        ReplaceStyle(brushStyle_, TBrushStyle(brush));
      }
      break;
    case kStyleCell:
      if (const TCellStyleData* data = record.Get<TCellStyleData>(); data && cellStyle_) {
        TCellStyleData cell = cellStyle_->Data;
        ApplyCellStyleData(cell, *data);
        ReplaceStyle(cellStyle_, TCellStyle(cell));
        ArrangeContents();
        if (TTableObject* table = Table()) table->NeedsRecalc = true;
      }
      break;
    default:
      break;
  }
}

void TTableCell::GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const {
  switch (styleKind) {
    case kStylePen:
      if (TGrPenInfo* info = record.Get<TGrPenInfo>(); info && penStyle_) {
        if (first)
          *info = penStyle_->Info;
        else
          MergePenInfo(*info, penStyle_->Info);
        first = false;
      }
      break;
    case kStyleBrush:
      if (TGrBrushInfo* info = record.Get<TGrBrushInfo>(); info && brushStyle_) {
        if (first)
          *info = brushStyle_->Info;
        else
          MergeBrushInfo(*info, brushStyle_->Info);
        first = false;
      }
      break;
    case kStyleCell:
      if (TCellStyleData* data = record.Get<TCellStyleData>(); data && cellStyle_) {
        if (first)
          *data = cellStyle_->Data;
        else
          MergeCellStyleData(*data, cellStyle_->Data);
        first = false;
      }
      break;
    default:
      break;
  }
}

std::int32_t TTableCell::ColumnIndex() const { return Row ? Row->Cells.IndexOf(this) : -1; }

std::int32_t TTableCell::RowIndex() const { return Row ? Row->IndexInTable() : -1; }

TTableObject* TTableCell::Table() const { return Row ? Row->Table : nullptr; }

bool TTableCell::LiesInTable() const {
  const TTableObject* table = Table();
  return table && CellRect.Right <= table->Rect.Right && CellRect.Bottom <= table->Rect.Bottom;
}

}  // namespace ventrolo
