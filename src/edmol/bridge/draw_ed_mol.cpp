#include "edmol/bridge/draw_ed_mol.h"

#include <algorithm>
#include <cmath>

#include "chem/elements/element_table.h"
#include "chem/molecule/coord_molecule.h"
#include "document/pages/picture.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "document/styles/color_scheme.h"
#include "document/styles/mol_style_registry.h"
#include "document/styles/panel_styles.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/objects/monomer.h"
#include "edmol/settings/mol_pref.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

constexpr float kFlatExtent = 1e-6f;
constexpr float kFlatWidening = 0.5f;
constexpr std::int32_t kFrameWidening = 3;
constexpr std::int32_t kFrameHeightening = 1;

TRRect Widened(TRRect r) {
  if (r.Width() < kFlatExtent) {
    r.Left -= kFlatWidening;
    r.Right += kFlatWidening;
  }
  if (r.Height() < kFlatExtent) {
    r.Top -= kFlatWidening;
    r.Bottom += kFlatWidening;
  }
  return r;
}

TRRect ToRRect(const TRect& r) {
  return {static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Right),
          static_cast<float>(r.Bottom)};
}

/// The size factor at which the atom's labels have their natural size against the reference length.
float NaturalSizeFactor(const TEdAtom& atom, float reference) {
  const std::int32_t resolution = atom.Style().SymbolFont->Resolution();
  return resolution > 0 ? reference / static_cast<float>(resolution) : 1.0f;
}

}  // namespace

TPicture& DefaultDrawPicture() {
  static TPicture picture(nullptr, 300);
  return picture;
}

const TAtomStyle& DefaultDrawAtomStyle() {
  static const TAtomStyle style = [] {
    TAtomStyle s;
    for (TFontStyle* font : {s.SymbolFont.get(), s.HydrogenFont.get(), s.MassFont.get(), s.ChargeFont.get(),
                             s.ValenceFont.get(), s.HCountFont.get(), s.NumberFont.get()}) {
      TGrFontInfo info = font->Info();
      info.Name = "Times";
      font->SetInfo(info);
    }
    TGrFontInfo number = s.NumberFont->Info();
    number.Color = 0xFF0000;
    s.NumberFont->SetInfo(number);
    return s;
  }();
  return style;
}

std::int32_t& DrawStandardBondLength() {
  static std::int32_t length = kDrawStandardBondLength;
  return length;
}

const TBondStyle& DefaultDrawBondStyle() {
  static const TBondStyle style;
  return style;
}

std::unique_ptr<TDrawEdMol> TDrawEdMol::Create(const T2DCoordMolecule& molecule, TPicture* picture, bool normalise) {
  std::unique_ptr<TDrawEdMol> mol(new TDrawEdMol(picture != nullptr ? *picture : DefaultDrawPicture()));
  FillFrom2D(*mol, molecule, {.atom = &DefaultDrawAtomStyle(), .bond = &DefaultDrawBondStyle()});
  if (normalise) mol->NormaliseBondLength();
  return mol;
}

void TDrawEdMol::NormaliseBondLength() {
  ScaleEdMolToBondLength(*this, static_cast<float>(DrawStandardBondLength()));
  RefreshInMolObjects(kInMolAromaRings | kInMolDelocalizations);
  InvalidateLayout();
}

void TDrawEdMol::ReadStyleSettings() {
  if (applyStyle_ || applyColours_) {
    const std::string identifier = TMolStyleRegistry::GetIdentifier().value_or(std::string());
    if (identifier != styleIdentifier_) {
      InvalidateLayout();
      styleIdentifier_ = identifier;
    }
  }
  DefaultDrawing = TMolStyleRegistry::GetDefaultMolDrawing();
}

void TDrawEdMol::ApplyNamedStyle(const std::string& name) {
  if (Atoms().IsEmpty()) return;
  if (IsDefaultStyleName(name)) {
    DrawStandardBondLength() = kDrawStandardBondLength;
    ApplyStyles(DefaultDrawAtomStyle(), DefaultDrawBondStyle(), -1.0f);
    return;
  }
  // A name that the style files do not know leaves the present styles and bond length.
  TBasePnlStyler styler;
  styler.Init();
  const std::unique_ptr<TPnlStyleRec> record = styler.FindStyle(name);
  if (record == nullptr) return;
  DrawStandardBondLength() = record->StyleNumber;
  if (record->AtomStyle != nullptr && record->BondStyle != nullptr)
    ApplyStyles(*record->AtomStyle, *record->BondStyle, -1.0f);
}

void TDrawEdMol::ApplyStyleAndScheme() {
  if (applyStyle_) ApplyNamedStyle(DefaultDrawing ? std::string(kDefaultStyleName) : TMolStyleRegistry::GetStyleName());
  if (!applyColours_ || !TMolStyleRegistry::GetUseColorsForDrawing()) return;
  const std::string name = TMolStyleRegistry::GetColorSchemeName();
  std::unique_ptr<TCSScheme> scheme;
  if (IsDefaultColorSchemeName(name)) {
    scheme = TCSScheme::CreateDefault();
  } else if (const std::optional<std::string> text = TMolStyleRegistry::GetColorScheme(name); text && !text->empty()) {
    scheme = std::make_unique<TCSScheme>(name, *text);
  }
  // A scheme that the settings no longer hold, or hold empty, colours nothing: the labels go back to black.
  if (scheme == nullptr) {
    for (TEdAtom* atom : Atoms()) atom->SetFontColors(0, kFontMaskAll);
    return;
  }
  for (TEdAtom* atom : Atoms())
    if (atom->Element != nullptr) atom->SetFontColors(scheme->FindElementColor(atom->Element->Symbol), kFontMaskAll);
}

void TDrawEdMol::UpdateNumberDisplay() {
  for (TEdAtom* atom : Atoms()) {
    const bool hasText = atom->NumberText.has_value() && !atom->NumberText->empty();
    const bool numbered = GetMolPref().QueryLabelsOn && hasText && *atom->NumberText != " ";
    if ((!ForceNumbers && !numbered) || !hasText) {
      if (atom->Display.ShowNumber) {
        atom->Display.ShowNumber = false;
        atom->LayoutLabel();
      }
      continue;
    }
    atom->Display.ShowNumber = true;
    if (numbered || !KeepNumberColour) atom->SetFontColors(NumberColour, kFontMaskNumber);
    atom->LayoutLabel();
  }
}

void TDrawEdMol::Relayout(float reference) {
  ApplyStyleAndScheme();
  SetSizeFactorAll(Atoms().IsEmpty() ? 1.0f : NaturalSizeFactor(*Atoms().At(0), reference));
  RefreshInMolObjects(kInMolAromaRings | kInMolDelocalizations);
  presentBounds_ = GetBounds();
  for (TEdAtom* atom : Atoms()) atom->LayoutLabel();
  naturalBounds_ = Widened(GetDrawBounds());
  fittedBounds_ = naturalBounds_;
  cachedRect_ = GetBoundsRect();
}

void TDrawEdMol::MapOnto(const TRRect& source, const TRRect& destination) {
  float scale = 1.0f;
  TRPoint offset;
  CalcFitMapping(source, destination, scale, offset);
  Zoom({scale, scale}, offset);
  const TRPoint factors{scale, scale};
  MapRRect(*presentBounds_, factors, offset);
  MapRRect(fittedBounds_, factors, offset);
  for (TEdAtom* atom : Atoms()) atom->LayoutLabel();
}

bool TDrawEdMol::FitInto(const TRect& rect, float reference, bool applyStyle, bool applyColours) {
  if (Atoms().IsEmpty()) return false;
  applyStyle_ = applyStyle;
  applyColours_ = applyColours;
  targetRect_ = rect;
  const TRect usable{rect.Left + kDrawFitMargin, rect.Top + kDrawFitMargin, rect.Right - kDrawFitMargin,
                     rect.Bottom - kDrawFitMargin};
  empty_ = usable.IsEmpty();
  if (empty_) return false;
  ReadStyleSettings();
  if (!presentBounds_) {
    UpdateNumberDisplay();
    Relayout(reference);
  }
  // Once laid out, a structure that fits returns to its natural size instead of growing to the rectangle.
  const bool scaleToFit = DefaultDrawing || (!applyStyle_ && !KeepNaturalSize) ||
                          usable.Width() < cachedRect_.Width() || usable.Height() < cachedRect_.Height();
  TRRect target = ToRRect(usable);
  if (scaleToFit) {
    MapOnto(Widened(*presentBounds_), target);
  } else {
    MapOnto(fittedBounds_, naturalBounds_);
  }

  const TEdAtom& first = *Atoms().At(0);
  const bool grown = first.SizeFactor > NaturalSizeFactor(first, reference);
  float scale = 1.0f;
  if (LimitLabelSize && grown && reference > 0) {
    const float labelRatio = static_cast<float>(first.LabelRect.Height()) / reference;
    if (labelRatio > kDrawLabelLimit) scale = kDrawLabelLimit / labelRatio;
  }
  if (const TEdBond* typical = FindTypicalBond(); LimitBondLength && grown && typical != nullptr && reference > 0) {
    const float bondRatio = typical->GetLength() / reference;
    if (bondRatio > kDrawBondLimit) scale = std::min(scale, kDrawBondLimit / bondRatio);
  }
  if (scale < 1.0f) {
    const float dx = (target.Width() - target.Width() * scale) / 2.0f;
    const float dy = (target.Height() - target.Height() * scale) / 2.0f;
    target = {target.Left + dx, target.Top + dy, target.Right - dx, target.Bottom - dy};
    MapOnto(Widened(*presentBounds_), target);
  }

  const TRect bounds = GetBoundsRect();
  const auto dx = static_cast<float>((usable.Left + usable.Right) / 2 - (bounds.Left + bounds.Right) / 2);
  const auto dy = static_cast<float>((usable.Top + usable.Bottom) / 2 - (bounds.Top + bounds.Bottom) / 2);
  Move(dx, dy);
  for (TRRect* r : {&*presentBounds_, &fittedBounds_}) *r = {r->Left + dx, r->Top + dy, r->Right + dx, r->Bottom + dy};
  return true;
}

void TDrawEdMol::Draw(TGraphPort& port, bool fitFirst, const TRect& rect, float reference, bool applyStyle,
                      bool applyColours) {
  if (fitFirst && !FitInto(rect, reference, applyStyle, applyColours)) return;
  if (empty_) return;
  Paint(port);
  PaintMonomersOf(*this, port);
}

void TDrawEdMol::DrawAtomFrame(TGraphPort& port, const TEdAtom& atom, TColor colour) const {
  port.Pen().SetSolid(1, colour);
  port.Brush().SetNone();
  const TRect& r = atom.LabelRect;
  port.Rectangle(r.Left - kFrameWidening, r.Top - kFrameHeightening, r.Right + kFrameWidening,
                 r.Bottom + kFrameHeightening);
}

bool TDrawEdMol::HitTest(TPoint point, std::int32_t tolerance) const {
  return !empty_ && TEdMol::HitTest(point, tolerance);
}

bool TDrawEdMol::InRect(const TRect& rect) const { return !empty_ && TEdMol::InRect(rect); }

}  // namespace ventrolo
