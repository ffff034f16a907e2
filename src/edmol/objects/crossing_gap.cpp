#include "edmol/objects/crossing_gap.h"

#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/objects/markush_shadow.h"
#include "ports/port/graph_port.h"
#include "ports/port/shaded_fills.h"

namespace ventrolo {

namespace {

/// The brush of the first visible object below the molecule that is hit at the point.
bool BrushBelow(const TEdMol& mol, TPoint point, TGrBrushInfo& brush) {
  const TPicture* picture = mol.Owner;
  if (picture == nullptr) return false;
  std::int32_t below = picture->IndexOfObject(&mol);
  if (below < 0) below = picture->ObjectCount();
  for (std::int32_t i = below; i-- > 0;) {
    const TGraphObject* object = picture->GetObject(i);
    if (object == nullptr || object->Hidden || !object->HitTest(point, 0)) continue;
    bool first = true;
    TGrBrushInfo found;
    object->GetStyle(first, kStyleBrush, TStyleRecordRef(found));
    if (!first) {
      brush = found;
      return true;
    }
  }
  return false;
}

}  // namespace

void SetCrossingGapBrush(const TIntersection& crossing, TGraphPort& port) {
  const TRect gap = crossing.GapBounds();
  const TPoint centre{(gap.Left + gap.Right) / 2, (gap.Top + gap.Bottom) / 2};
  const TEdMol* mol = crossing.First != nullptr ? crossing.First->Owner : nullptr;
  const TEdMol* lower = crossing.Second != nullptr ? crossing.Second->Owner : nullptr;
  TGrBrushInfo brush;
  // A gap inside a shown Markush shadow of the upper or the lower bond's molecule is filled with its brush.
  const auto shadowBrush = [&](const TEdMol* owner) -> std::optional<TGrBrushInfo> {
    if (owner == nullptr || owner->Hidden || owner->HideSelected) return std::nullopt;
    return TNewMarkushShadow::BrushAt(*owner, centre);
  };
  std::optional<TGrBrushInfo> shadow = shadowBrush(mol);
  if (!shadow && lower != mol) shadow = shadowBrush(lower);
  if (shadow) brush = *shadow;
  if (shadow || (mol != nullptr && BrushBelow(*mol, centre, brush))) {
    if (brush.Kind == kBrushShaded) {
      brush.Kind = kBrushSolid;
      HalfShadeColor(brush.Color, brush.Level);
    }
    port.Brush().SetInfo(brush);
    return;
  }
  TColor colour = kDefaultPageColor;
  const TPicture* picture = mol != nullptr ? mol->Owner : nullptr;
  if (picture != nullptr && picture->Owner() != nullptr) {
    if (const TDocumentPage* page = picture->Owner()->FindPageByPicture(picture)) {
      const TPageStruct& format = page->PageFormat();
      colour = page->Color;
      if (!TRect{0, 0, format.pageWidth, format.pageHeight}.Contains(centre)) {
        colour = SystemColorRef(TSystemColor::AppWorkspace);
      }
    }
  }
  port.Brush().SetSolid(colour);
}

}  // namespace ventrolo
