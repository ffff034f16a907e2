#include "edmol/bridge/import_resize.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "base/exceptions.h"
#include "base/prompt.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "document/styles/font_style.h"
#include "document/styles/mol_styles.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/bridge/bridge_questions.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/bridge/picture_traversal.h"
#include "edmol/clean/fragment_cleaner.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

namespace {

constexpr std::string_view kResizeKey = "Ventrolo_ResizeOnImport";
constexpr float kFileBondLength = 1.33f;
constexpr float kShortestUsualBond = 0.3f;
constexpr float kLongestUsualBond = 2.0f;
constexpr float kTinyMean = 0.00001f;
constexpr float kTinyLength = 0.000001f;
constexpr std::uint8_t kAllInMolObjects = 0xFF;

float FileFactor() { return static_cast<float>(DefaultBondLength(0)) / kFileBondLength; }

void ConvertByFactor(TPicture& picture, float factor) {
  ForEachObjectDeep(picture.Objects(), [factor](TGraphObject& object) {
    if (auto* mol = dynamic_cast<TEdMol*>(&object)) {
      for (TEdAtom* atom : mol->Atoms()) {
        atom->X *= factor;
        atom->Y *= factor;
        atom->Z *= factor;
      }
      mol->RecalcSizes();
      mol->RefreshInMolObjects(kAllInMolObjects);
    } else if (IsKeyedBracket(&object)) {
      object.Scale({factor, factor}, {0, 0});
    }
  });
}

/// Pens and dimensions of the bond style that the resizing takes over from the default style.
constexpr std::size_t kWedgePen = 4;
constexpr std::size_t kWedgeWidth = 5;
constexpr std::size_t kHashStep = 6;

/// The atom and bond styles of the molecules take the sizes of the current default styles. Shared styles
/// are never changed in place: each atom and bond takes a rescaled copy, which the picture shares again.
void RescaleStylesToDefaults(TPicture& picture) {
  const TAtomStyle& atomDefault =
      EditorState().CurrentAtomStyle != nullptr ? *EditorState().CurrentAtomStyle : DefaultAtomStyle();
  const TBondStyle& bondDefault =
      EditorState().CurrentBondStyle != nullptr ? *EditorState().CurrentBondStyle : DefaultBondStyle();
  std::map<const TAtomStyle*, std::unique_ptr<TAtomStyle>> atomStyles;
  std::map<const TBondStyle*, std::unique_ptr<TBondStyle>> bondStyles;
  ForEachMoleculeDeep(picture, [&](TEdMol& mol) {
    for (TEdAtom* atom : mol.Atoms()) {
      std::unique_ptr<TAtomStyle>& scaled = atomStyles[&atom->Style()];
      if (!scaled) {
        scaled = std::make_unique<TAtomStyle>(atom->Style());
        scaled->ScaleSizes(atomDefault.SymbolFont->Info().Size, atomDefault.HCountFont->Info().Size,
                           atomDefault.NumberFont->Info().Size);
        scaled->RenewFonts();
      }
      atom->SetAtomStyle(*scaled);
    }
    for (TEdBond* bond : mol.Bonds()) {
      std::unique_ptr<TBondStyle>& scaled = bondStyles[&bond->Style()];
      if (!scaled) {
        scaled = std::make_unique<TBondStyle>(bond->Style());
        scaled->ScaleSizes(bondDefault.Pens[0]->Info.Width, bondDefault.Dims[0]);
        scaled->ScaleAllSizes(bondDefault.Pens[kWedgePen]->Info.Width, bondDefault.Dims[kWedgeWidth],
                              bondDefault.Dims[kHashStep]);
        scaled->RenewPens();
      }
      bond->SetBondStyle(scaled.get());
    }
  });
}

std::array<TFontStyle*, 7> LookFonts(const TAtomStyle& style) {
  return {style.SymbolFont.get(),  style.HydrogenFont.get(), style.HCountFont.get(), style.ChargeFont.get(),
          style.ValenceFont.get(), style.MassFont.get(),     style.NumberFont.get()};
}

TRPoint CentreOf(const TRRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

}  // namespace

float PictureMeanBondLength(const TPicture& picture) {
  double sum = 0;
  std::int64_t count = 0;
  ForEachObjectDeep(picture.Objects(), [&](TGraphObject& object) {
    if (const auto* mol = dynamic_cast<const TEdMol*>(&object)) {
      for (const TEdBond* bond : mol->Bonds()) sum += bond->GetLength3D();
      count += mol->Bonds().Count();
    }
  });
  return count == 0 ? 0.0f : static_cast<float>(sum / static_cast<double>(count));
}

bool NeedsResize(const TPicture& picture, bool inFileUnits) {
  float mean = PictureMeanBondLength(picture);
  if (mean == 0) return false;
  if (!inFileUnits) mean /= FileFactor();
  return mean < kShortestUsualBond || mean > kLongestUsualBond;
}

bool AskResizeOnImport(TPicture& picture, bool inFileUnits, bool interactive) {
  bool resize = false;
  if (NeedsResize(picture, inFileUnits)) {
    resize = !interactive || AskRemembered(kResizeKey, LoadResStr(bridge_text::kResizeQuestion),
                                           bridge_text::kQuestionCaption, mb::kYesNo | mb::kIconQuestion) == mb::kIdYes;
  }
  if (!resize && inFileUnits) ConvertByFactor(picture, FileFactor());
  return resize;
}

void ResizeOnImport(TPicture& picture, bool inFileUnits, bool interactive) {
  if (AskResizeOnImport(picture, inFileUnits, interactive)) {
    ScalePictureMolecules(picture, static_cast<float>(DefaultBondLength(0)));
    RescaleStylesToDefaults(picture);
  }
  ForEachMoleculeDeep(picture, [](TEdMol& mol) { mol.RecalcGeometry(); });
}

void ScalePictureMolecules(TPicture& picture, float targetLength) {
  const float mean = PictureMeanBondLength(picture);
  if (std::fabs(mean) <= kTinyMean) return;
  const float factor = targetLength / mean;
  const TRPoint centre = CentreOf(picture.GetBounds());
  const TRPoint factors{factor, factor};
  const TRPoint offset{centre.X * (1 - factor), centre.Y * (1 - factor)};
  for (TGraphObject* object : picture.Objects()) {
    if (auto* mol = dynamic_cast<TEdMol*>(object)) {
      mol->ScaleGeometry(factors, offset);
    } else if (IsKeyedBracket(object)) {
      object->Scale(factors, offset);
    }
  }
}

void ScaleEdMolToBondLength(TEdMol& mol, float targetLength) {
  const TEdBond* typical = mol.FindTypicalBond();
  const float length = typical != nullptr ? typical->GetLength3D() : MeanNearestAtomDistance(mol);
  if (length <= kTinyLength) return;
  const float factor = targetLength / length;
  const TRPoint centre = CentreOf(mol.GetDrawBounds());
  mol.ScaleGeometry({factor, factor}, {centre.X * (1 - factor), centre.Y * (1 - factor)});
}

namespace {

bool AtomsCollapsed(const TEdMol& mol) {
  if (mol.Atoms().Count() < 2) return false;
  const TEdAtom& first = *mol.Atoms().At(0);
  for (const TEdAtom* atom : mol.Atoms()) {
    if (atom->X != first.X || atom->Y != first.Y) return false;
  }
  return true;
}

}  // namespace

int LayOutCollapsedMolecules(TPicture& picture) {
  TFragmentCleaner* cleaner = GetFragmentCleaner();
  if (cleaner == nullptr) return 0;
  int laidOut = 0;
  for (TGraphObject* object : picture.Objects()) {
    auto* mol = dynamic_cast<TEdMol*>(object);
    if (mol == nullptr || !AtomsCollapsed(*mol)) continue;
    const TRPoint at = mol->Atoms().At(0)->Position();
    try {
      // Only the full layout: the others start from the drawing, which is one point.
      if (!cleaner->CleanFragment(*mol, {.FullLayout = true, .GentleLayout = false, .MirroringLayout = false}))
        continue;
    } catch (const EQORException&) {
      continue;
    }
    ScaleEdMolToBondLength(*mol, static_cast<float>(DefaultBondLength(0.0f)));
    const TRPoint centre = CentreOf(mol->GetDrawBounds());
    mol->Move(at.X - centre.X, at.Y - centre.Y);
    mol->RefreshInMolObjects(kAllInMolObjects);
    mol->RecalcGeometry();
    ++laidOut;
  }
  return laidOut;
}

void ScaleEdMolToDefault(TEdMol& mol, bool markRings) {
  ScaleEdMolToBondLength(mol, static_cast<float>(DefaultBondLength(0)));
  if (markRings) mol.MarkRingBonds();
  mol.RecalcGeometry();
}

float MeanNearestAtomDistance(const TEdMol& mol) {
  const TEdAtoms& atoms = mol.Atoms();
  if (atoms.IsEmpty()) return 0;
  double sum = 0;
  for (const TEdAtom* atom : atoms) {
    float nearest = std::numeric_limits<float>::max();
    for (const TEdAtom* other : atoms) {
      if (other == atom) continue;
      const float d = std::hypot(other->X - atom->X, other->Y - atom->Y);
      if (d > kTinyLength && d < nearest) nearest = d;
    }
    if (nearest != std::numeric_limits<float>::max()) sum += nearest;
  }
  return static_cast<float>(sum / atoms.Count());
}

TAtomFontLook GetAtomFontLook(const TEdAtom& atom) {
  TAtomFontLook look;
  const std::array<TFontStyle*, 7> fonts = LookFonts(atom.Style());
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    look.Colors[i] = fonts[i]->Info().Color;
    look.Styles[i] = fonts[i]->Info().Style;
  }
  return look;
}

void SetAtomFontLook(TEdAtom& atom, const TAtomFontLook& look) {
  TAtomStyle style(atom.Style());
  const std::array<TFontStyle*, 7> fonts = LookFonts(style);
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    TGrFontInfo info = fonts[i]->Info();
    info.Color = look.Colors[i];
    info.Style = look.Styles[i];
    fonts[i]->SetInfo(info);
  }
  style.RenewFonts();
  atom.SetAtomStyle(style);
}

void MoveAll(const TPicture& picture, float dx, float dy) {
  for (TGraphObject* object : picture.Objects()) object->Move(dx, dy);
}

void MoveToPageOrigin(const TPicture& picture) {
  if (picture.ObjectCount() == 0) return;
  TRect bounds = picture.GetObject(0)->GetBoundsRect();
  for (const TGraphObject* object : picture.Objects()) {
    const TRect each = object->GetBoundsRect();
    bounds = {std::min(bounds.Left, each.Left), std::min(bounds.Top, each.Top), std::max(bounds.Right, each.Right),
              std::max(bounds.Bottom, each.Bottom)};
  }
  MoveAll(picture, kImportOrigin - static_cast<float>(bounds.Left), kImportOrigin - static_cast<float>(bounds.Top));
}

void ShrinkOntoPage(TPicture& picture, const TPageStruct* page) {
  if (picture.ObjectCount() == 0) return;
  const std::unique_ptr<TPageStruct> fallback = page == nullptr ? TPageStruct::CreateDefault() : nullptr;
  const TPageStruct& format = page != nullptr ? *page : *fallback;
  const auto room = [](std::int32_t extent, std::int32_t margin) {
    return static_cast<float>(extent - margin) - kImportOrigin;
  };
  const float width = room(format.pageWidth, format.marginRight);
  const float height = room(format.pageHeight, format.marginBottom);
  // Labels and pens do not shrink in proportion to the geometry: a second pass makes what is drawn fit.
  for (int pass = 0; pass < 2; ++pass) {
    const TRRect bounds = picture.GetBounds();
    const float drawnWidth = bounds.Right - kImportOrigin;
    const float drawnHeight = bounds.Bottom - kImportOrigin;
    if (width <= 0 || height <= 0 || drawnWidth <= 0 || drawnHeight <= 0) return;
    const float factor = std::min(width / drawnWidth, height / drawnHeight);
    if (factor >= 1.0f) return;
    const TRPoint factors{factor, factor};
    const TRPoint offset{kImportOrigin * (1 - factor), kImportOrigin * (1 - factor)};
    for (TGraphObject* object : picture.Objects()) {
      if (auto* mol = dynamic_cast<TEdMol*>(object)) {
        mol->Zoom(factors, offset);
        mol->RecalcGeometry();
      } else {
        object->Scale(factors, offset);
      }
    }
    MoveToPageOrigin(picture);
  }
}

void FitOntoPage(TPicture& picture, const TPageStruct* page) {
  if (picture.ObjectCount() == 0) return;
  const std::unique_ptr<TPageStruct> fallback = page == nullptr ? TPageStruct::CreateDefault() : nullptr;
  const TPageStruct& format = page != nullptr ? *page : *fallback;
  const TRRect bounds = picture.GetBounds();
  if (bounds.Left >= 0 && bounds.Top >= 0 && bounds.Right <= static_cast<float>(format.pageWidth) &&
      bounds.Bottom <= static_cast<float>(format.pageHeight)) {
    return;
  }
  MoveToPageOrigin(picture);
  ShrinkOntoPage(picture, &format);
}

void ArrangeInRows(TPicture& picture, const TPageStruct* page) {
  if (picture.ObjectCount() == 0) return;
  const std::unique_ptr<TPageStruct> fallback = page == nullptr ? TPageStruct::CreateDefault() : nullptr;
  const TPageStruct& format = page != nullptr ? *page : *fallback;
  const float roomWidth = static_cast<float>(format.pageWidth - format.marginRight) - kImportOrigin;
  const float roomHeight = static_cast<float>(format.pageHeight - format.marginBottom) - kImportOrigin;
  // A row is as wide as a block of the same area in the page's proportions, and never narrower than the
  // widest structure.
  double area = 0;
  float widest = 0;
  for (const TGraphObject* object : picture.Objects()) {
    const TRect bounds = object->GetBoundsRect();
    area += (static_cast<double>(bounds.Width()) + kImportGap) * (static_cast<double>(bounds.Height()) + kImportGap);
    widest = std::max(widest, static_cast<float>(bounds.Width()));
  }
  const float proportion = roomWidth > 0 && roomHeight > 0 ? roomWidth / roomHeight : 1.0f;
  const float rowWidth = std::max(widest, static_cast<float>(std::sqrt(area * proportion)));
  float left = 0;
  float top = 0;
  float rowBottom = 0;
  for (TGraphObject* object : picture.Objects()) {
    const TRect bounds = object->GetBoundsRect();
    if (left > 0 && left + static_cast<float>(bounds.Width()) > rowWidth) {
      left = 0;
      top = rowBottom + kImportGap;
    }
    object->Move(left - static_cast<float>(bounds.Left), top - static_cast<float>(bounds.Top));
    left += static_cast<float>(bounds.Width()) + kImportGap;
    rowBottom = std::max(rowBottom, top + static_cast<float>(bounds.Height()));
  }
  MoveToPageOrigin(picture);
}

}  // namespace ventrolo
