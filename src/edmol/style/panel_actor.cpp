#include "edmol/style/panel_actor.h"

#include "base/numbers.h"
#include "chem/elements/element_table.h"
#include "document/objects/kinds.h"
#include "document/objects/style_record.h"
#include "document/styles/font_style.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/markush_shadow.h"
#include "edmol/style/style_records.h"

namespace ventrolo {

namespace {

constexpr std::string_view kCarbonSymbol = "C ";

std::array<const TFontStyle*, 7> FontsOf(const TAtomStyle& s) {
  return {s.SymbolFont.get(),  s.HydrogenFont.get(), s.MassFont.get(),  s.ChargeFont.get(),
          s.ValenceFont.get(), s.HCountFont.get(),   s.NumberFont.get()};
}

std::array<std::unique_ptr<TFontStyle>*, 7> FontSlots(TAtomStyle& s) {
  return {&s.SymbolFont, &s.HydrogenFont, &s.MassFont, &s.ChargeFont, &s.ValenceFont, &s.HCountFont, &s.NumberFont};
}

std::array<std::int32_t*, 6> OffsetSlots(TAtomStyle& s) {
  return {&s.HCountShift, &s.ValenceShift, &s.MassShift, &s.ChargeShift, &s.NumberOffsetX, &s.NumberOffsetY};
}

std::array<std::int32_t, 6> OffsetsOf(const TAtomStyle& s) {
  return {s.HCountShift, s.ValenceShift, s.MassShift, s.ChargeShift, s.NumberOffsetX, s.NumberOffsetY};
}

std::uint8_t Tri(bool value) { return value ? kTriOn : kTriOff; }

bool IsCarbonAtom(const TEdAtom& atom) { return atom.IsCarbon() && !atom.HasLabel(); }

/// The molecule's shadow of the atom's attachment tag.
TNewMarkushShadow* ShadowOf(const TEdAtom& atom) {
  if (!atom.HasAttachmentTag() || atom.Owner == nullptr || !atom.Owner->InMolObjects) return nullptr;
  for (TInMolObject* object : *atom.Owner->InMolObjects) {
    auto* shadow = dynamic_cast<TNewMarkushShadow*>(object);
    if (shadow != nullptr && atom.AttachmentTagIs(shadow->LinkID)) return shadow;
  }
  return nullptr;
}

}  // namespace

TPanelActor::TPanelActor(const TAtomStyle& atomStyle, const TBondStyle& bondStyle) : ShadowBrush(DefaultBrushInfo()) {
  TakeAtomStyle(atomStyle, 1.0f, true);
  TakeBondStyle(bondStyle, 1.0f, true);
  Bytes.ChargeAfterHydrogens = Tri(atomStyle.ChargeAfterHydrogens());
  Bytes.ValenceAfterHydrogens = Tri(atomStyle.ValenceAfterHydrogens());
  Bytes.AllCarbons = Tri(atomStyle.ShowCarbonLabels());
  Bytes.TerminalCarbons = Tri(atomStyle.ShowTerminalCarbons());
}

void TPanelActor::TakeAtomStyle(const TAtomStyle& style, float factor, bool first) {
  const auto fonts = FontsOf(style);
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    if (fonts[i] != nullptr) CollectFontRecord(first, Fonts[i], fonts[i]->Info(), factor);
  }
  const auto offsets = OffsetsOf(style);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    if (first) {
      Offsets[i] = TrueRound(static_cast<double>(offsets[i]) * factor);
    } else {
      MergeScaledInt(Offsets[i], offsets[i], factor);
    }
  }
}

void TPanelActor::TakeBondStyle(const TBondStyle& style, float factor, bool first) {
  for (std::size_t i = 0; i < Pens.size(); ++i) CollectPenRecord(first, Pens[i], style.Pens[i]->Info, factor);
  for (std::size_t i = 0; i < Dims.size(); ++i) {
    if (first) {
      Dims[i] = TrueRound(static_cast<double>(style.Dims[i]) * factor);
    } else {
      MergeScaledInt(Dims[i], style.Dims[i], factor);
    }
  }
}

void TPanelActor::InitFromAtom(const TEdAtom& atom) {
  const TAtomStyle& style = atom.Style();
  const bool carbon = IsCarbonAtom(atom);
  Bytes.ChargeAfterHydrogens = Tri(style.ChargeAfterHydrogens());
  Bytes.ValenceAfterHydrogens = Tri(style.ValenceAfterHydrogens());
  Bytes.AllCarbons = Tri(carbon && atom.BondCount() > 1 ? atom.LabelVisible : style.ShowCarbonLabels());
  Bytes.TerminalCarbons = Tri(carbon && atom.BondCount() < 2 ? atom.LabelVisible : style.ShowTerminalCarbons());
  Bytes.ShowZeroCharge = Tri(atom.Display.ShowZeroCharge);
  Bytes.MarkValenceErrors = Tri(atom.Display.MarkValenceErrors);
  Bytes.LabelVisible = Tri(atom.LabelVisible);
  Bytes.ShowHydrogens = Tri(atom.Display.ShowHydrogens);
  Bytes.ShowValence = Tri(atom.Display.ShowValence);
  Bytes.ChargeKept = Tri(atom.ChargeKept);
  Bytes.ShowMass = Tri(atom.Display.ShowMass);
  Bytes.ShowNumber = Tri(atom.Display.ShowNumber);
  Bytes.NumberAbove = Tri(atom.Display.NumberAbove);
  Bytes.SingleAtom = true;
}

void TPanelActor::MergeDisplay(const TEdAtom& atom) {
  MergeTriState(Bytes.ChargeAfterHydrogens, atom.Style().ChargeAfterHydrogens());
  MergeTriState(Bytes.ValenceAfterHydrogens, atom.Style().ValenceAfterHydrogens());
  if (IsCarbonAtom(atom)) {
    MergeTriState(atom.BondCount() > 1 ? Bytes.AllCarbons : Bytes.TerminalCarbons, atom.LabelVisible);
  }
  MergeTriState(Bytes.ShowZeroCharge, atom.Display.ShowZeroCharge);
  MergeTriState(Bytes.MarkValenceErrors, atom.Display.MarkValenceErrors);
  MergeTriState(Bytes.LabelVisible, atom.LabelVisible);
  MergeTriState(Bytes.ShowHydrogens, atom.Display.ShowHydrogens);
  MergeTriState(Bytes.ShowValence, atom.Display.ShowValence);
  MergeTriState(Bytes.ChargeKept, atom.ChargeKept);
  MergeTriState(Bytes.ShowMass, atom.Display.ShowMass);
  MergeTriState(Bytes.ShowNumber, atom.Display.ShowNumber);
  MergeTriState(Bytes.NumberAbove, atom.Display.NumberAbove);
  Bytes.SingleAtom = false;
}

void TPanelActor::CollectAtom(const TEdAtom& atom, bool& first) {
  if (first) {
    Sample = {.Element = atom.Element,
              .Label = atom.LabelText,
              .ExplicitValence = atom.ExplicitValence,
              .Charge = atom.Charge,
              .Radical = atom.Radical,
              .MassNumber = atom.MassNumber,
              .ForcedHydrogenSide = atom.ForcedHydrogenSide,
              .HydrogenCount = atom.Hydrogens,
              .NumberText = atom.NumberText};
    TakeAtomStyle(atom.Style(), atom.SizeFactor, true);
    InitFromAtom(atom);
    first = false;
    return;
  }
  if (atom.Element != Sample.Element || atom.HasLabel() || !Sample.Label.empty()) {
    Sample.Label.clear();
    Sample.Element = nullptr;
    Sample.ExplicitValence = kMixedByte;
    Sample.Charge = kMixedByte;
    Sample.Radical = 0;
    Sample.MassNumber = kMixedSize;
  } else {
    if (atom.ExplicitValence != Sample.ExplicitValence) Sample.ExplicitValence = kMixedByte;
    if (atom.Charge != Sample.Charge || atom.Radical != Sample.Radical) {
      Sample.Charge = kMixedByte;
      Sample.Radical = 0;
    }
    if (atom.MassNumber != Sample.MassNumber) Sample.MassNumber = kMixedSize;
  }
  if (!(Sample.NumberText && atom.NumberText && *Sample.NumberText == *atom.NumberText)) Sample.NumberText.reset();
  if (atom.ForcedHydrogenSide != Sample.ForcedHydrogenSide) Sample.ForcedHydrogenSide = kMixedHydrogenSide;
  if (atom.Hydrogens != Sample.HydrogenCount) Sample.HydrogenCount = kMixedByte;
  TakeAtomStyle(atom.Style(), atom.SizeFactor, false);
  MergeDisplay(atom);
}

void TPanelActor::CollectBond(const TEdBond& bond, bool& first) {
  if (first) {
    Placement = bond.Placement;
    TakeBondStyle(bond.Style(), bond.SizeFactor, true);
    first = false;
    return;
  }
  if (bond.Placement != Placement) Placement = kMixedPlacement;
  TakeBondStyle(bond.Style(), bond.SizeFactor, false);
}

void TPanelActor::CollectShadowBrush(const TEdAtom& atom, bool& first) {
  const TNewMarkushShadow* shadow = ShadowOf(atom);
  if (shadow == nullptr) return;
  const std::optional<TGrBrushInfo> brush = shadow->Brush();
  if (!brush) return;
  if (first) {
    ShadowBrush = *brush;
    Bytes.ShadowBrush = kTriOn;
  } else {
    MergeBrushInfo(ShadowBrush, *brush);
    MergeTriState(Bytes.ShadowBrush, true);
  }
  first = false;
}

void TPanelActor::ApplyToAtom(TEdAtom& atom, bool partial, bool renumber) {
  const bool labelled = !Sample.Label.empty();
  if (!(partial && labelled) && Sample.Element != nullptr && (Bytes.SingleAtom || !partial)) {
    if (atom.Element != Sample.Element) atom.ReplaceElement(Sample.Element);
    const bool setValence = Sample.ExplicitValence != kMixedByte && atom.ExplicitValence != Sample.ExplicitValence;
    const bool setCharge = Sample.Charge != kMixedByte && atom.Charge != Sample.Charge;
    if (Sample.ExplicitValence != kMixedByte) {
      atom.ExplicitValence = static_cast<std::int8_t>(Sample.ExplicitValence);
      atom.ValenceFixed = false;
    }
    if (Sample.Charge != kMixedByte) {
      atom.Charge = static_cast<std::int8_t>(Sample.Charge);
      atom.ChargeGiven = false;
      atom.ChargeKept = false;
      atom.SetRadical(Sample.Radical);
    }
    if (partial && (setValence || setCharge)) {
      // The valence check may answer other values; what the panel set is then fixed on the atom.
      atom.CheckValence();
      if (Sample.ExplicitValence != kMixedByte && atom.ExplicitValence != Sample.ExplicitValence) {
        atom.ExplicitValence = static_cast<std::int8_t>(Sample.ExplicitValence);
        atom.ValenceFixed = true;
      }
      if (Sample.Charge != kMixedByte && atom.Charge != Sample.Charge) {
        atom.Charge = static_cast<std::int8_t>(Sample.Charge);
        if (Bytes.ChargeKept != kTriMixed) atom.ChargeKept = Bytes.ChargeKept == kTriOn;
        atom.ChargeGiven = !atom.ChargeKept;
      }
    } else if (Sample.Charge != kMixedByte && Sample.Charge != 0) {
      // A charge the user set stays through later valence checks.
      atom.ChargeGiven = true;
    }
    if (Sample.MassNumber != kMixedSize) atom.MassNumber = Sample.MassNumber;
    if (Sample.ForcedHydrogenSide != kMixedHydrogenSide) atom.SetHydrogenSide(Sample.ForcedHydrogenSide);
  }
  if (!partial) {
    if (atom.HasLabel()) atom.ClearLabel();
    if (labelled) atom.SetLabel(Sample.Label, false);
  }
  atom.UpdateDelocalizations();
  ApplyTriState(atom.Display.ShowZeroCharge, Bytes.ShowZeroCharge);
  ApplyTriState(atom.Display.MarkValenceErrors, Bytes.MarkValenceErrors);
  ApplyTriState(atom.Display.ShowHydrogens, Bytes.ShowHydrogens);
  ApplyTriState(atom.Display.ShowValence, Bytes.ShowValence);
  ApplyTriState(atom.Display.ShowMass, Bytes.ShowMass);
  const bool shownByRule = atom.IsLabelShown();
  if (Bytes.LabelVisible == kTriOff) {
    atom.LabelMode = shownByRule ? kLabelHidden : kLabelAuto;
  } else if (Bytes.LabelVisible == kTriOn) {
    atom.LabelMode = shownByRule ? kLabelAuto : kLabelShown;
  } else if (atom.Element == nullptr || atom.Element->Symbol == kCarbonSymbol) {
    atom.LabelMode = kLabelAuto;
  }
  if (Bytes.SingleAtom && Sample.NumberText) atom.SetNumberText(Sample.NumberText);
  ApplyTriState(atom.Display.ShowNumber, Bytes.ShowNumber);
  ApplyTriState(atom.Display.NumberAbove, Bytes.NumberAbove);
  if (renumber && atom.Display.ShowNumber && !atom.NumberText && atom.Owner != nullptr) {
    atom.SetNumberText(std::to_string(atom.Owner->IndexOfAtom(&atom) + 1));
  }
  atom.CheckValence();
  ReportRepaintBounds(atom.LabelRect);
  atom.LayoutLabel();
  ReportRepaintBounds(atom.LabelRect);
}

void TPanelActor::ApplyAtomStyle(TEdAtom& atom) {
  const TAtomStyle& present = atom.Style();
  TAtomStyle copy(present);
  const auto slots = FontSlots(copy);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (*slots[i] == nullptr) continue;
    TGrFontInfo info = (*slots[i])->Info();
    ApplyFontRecord(info, Fonts[i], atom.SizeFactor);
    (*slots[i])->SetInfo(info);
  }
  const auto offsets = OffsetSlots(copy);
  for (std::size_t i = 0; i < offsets.size(); ++i) ApplyScaledInt(*offsets[i], Offsets[i], atom.SizeFactor);
  ApplyTriState(copy.Switches[0], Bytes.ValenceAfterHydrogens);
  ApplyTriState(copy.Switches[1], Bytes.ChargeAfterHydrogens);
  ApplyTriState(copy.Switches[2], Bytes.AllCarbons);
  ApplyTriState(copy.Switches[3], Bytes.TerminalCarbons);
  if (copy.IsEqual(present)) return;
  atom.SetAtomStyle(copy);
  atom.SizeFactor = 1.0f;
  atom.LayoutLabel();
}

void TPanelActor::ApplyToBond(TEdBond& bond) {
  if (Placement != kMixedPlacement) bond.SetDoubleBondPlacement(Placement);
}

void TPanelActor::ApplyBondStyle(TEdBond& bond) {
  const TBondStyle& present = bond.Style();
  TBondStyle copy(present);
  for (std::size_t i = 0; i < Pens.size(); ++i) ApplyPenRecord(copy.Pens[i]->Info, Pens[i], bond.SizeFactor);
  for (std::size_t i = 0; i < Dims.size(); ++i) ApplyScaledInt(copy.Dims[i], Dims[i], bond.SizeFactor);
  if (copy.IsEqual(present)) return;
  bond.SetBondStyle(&copy);
  bond.SizeFactor = 1.0f;
  bond.UpdateWidth();
}

void TPanelActor::ApplyShadowBrush(TEdAtom& atom) {
  TNewMarkushShadow* shadow = ShadowOf(atom);
  if (shadow == nullptr) return;
  std::optional<TGrBrushInfo> brush = shadow->Brush();
  if (!brush) return;
  if (Bytes.ShadowBrush != kTriOff) ApplyBrushInfo(*brush, ShadowBrush);
  ReportRepaintBounds(shadow->GetBoundsRect());
  shadow->SetBrush(*brush);
  ReportRepaintBounds(shadow->GetBoundsRect());
}

}  // namespace ventrolo
