#include "editor/graphic/graphic_styles.h"

#include "document/objects/graph_object.h"
#include "document/objects/kinds.h"
#include "document/objects/style_record.h"
#include "document/styles/arrow_style.h"

namespace ventrolo {

namespace {

template <typename R>
void GatherKind(std::span<const TGraphObject* const> graphics, std::uint8_t kind, R& record, TSelectionPart part,
                TSelectionStyle& style) {
  bool first = true;
  for (const TGraphObject* object : graphics) object->GetStyle(first, kind, TStyleRecordRef(record));
  if (!first) style.Parts |= part;
}

void AddBounds(TRect& area, const TGraphObject& object) { UnionRectangles(area, object.GetBoundsRect()); }

}  // namespace

TArrowHeads ArrowChangeFor(const TGraphObject& object, const TArrowHeads& change) {
  const bool laysHeads = change.EndHead != MixedArrowHeads.EndHead || change.StartHead != MixedArrowHeads.StartHead ||
                         change.Double != MixedArrowHeads.Double;
  if (!laysHeads) return change;
  TArrowHeads heads = MixedArrowHeads;
  bool first = true;
  object.GetStyle(first, kStyleArrow, TStyleRecordRef(heads));
  if (first) return change;
  MergeArrowHeads(heads, change);
  // Arrows of a group that differ in their heads or body take the change as it is.
  const bool mixed = heads.EndHead == MixedArrowHeads.EndHead || heads.EndHead2 == MixedArrowHeads.EndHead2 ||
                     heads.StartHead == MixedArrowHeads.StartHead || heads.StartHead2 == MixedArrowHeads.StartHead2 ||
                     heads.Double == MixedArrowHeads.Double;
  if (mixed) return change;
  FitHeadsToBody(heads);
  return heads;
}

void GatherGraphicStyles(std::span<const TGraphObject* const> graphics, TSelectionStyle& style) {
  GatherKind(graphics, kStylePen, style.Pen, kPartPen, style);
  GatherKind(graphics, kStyleBrush, style.Brush, kPartBrush, style);
  GatherKind(graphics, kStyleFont, style.Font, kPartFont, style);
  GatherKind(graphics, kStyleArrow, style.Arrow, kPartArrow, style);
  GatherKind(graphics, kStyleCell, style.Cell, kPartCell, style);
}

void ApplyGraphicStyles(std::span<TGraphObject* const> graphics, const TSelectionStyle& change, TRect& area) {
  for (TGraphObject* object : graphics) {
    AddBounds(area, *object);
    TGrPenInfo pen = change.Pen;
    TGrBrushInfo brush = change.Brush;
    TGrFontInfo font = change.Font;
    TArrowHeads arrow = change.Has(kPartArrow) ? ArrowChangeFor(*object, change.Arrow) : change.Arrow;
    TCellStyleData cell = change.Cell;
    if (change.Has(kPartPen)) object->SetStyle(kStylePen, TStyleRecordRef(pen));
    if (change.Has(kPartBrush)) object->SetStyle(kStyleBrush, TStyleRecordRef(brush));
    if (change.Has(kPartFont)) object->SetStyle(kStyleFont, TStyleRecordRef(font));
    if (change.Has(kPartArrow)) object->SetStyle(kStyleArrow, TStyleRecordRef(arrow));
    if (change.Has(kPartCell)) object->SetStyle(kStyleCell, TStyleRecordRef(cell));
    object->Update();
    AddBounds(area, *object);
  }
}

}  // namespace ventrolo
