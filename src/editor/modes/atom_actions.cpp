#include "editor/modes/atom_actions.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/styles/selection_style.h"
#include "editor/molecule/atom_properties.h"
#include "editor/molecule/manual_numbering.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/label_elements.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/delocalization.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/monomer.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kLastRadicalKind = 3;
constexpr std::string_view kAnyAtomLabel = "A";
constexpr std::string_view kHeteroAtomLabel = "Q";

/// The old label area, then the atom laid out again with its neighbours' bonds marked, then the new one.
void Relayout(TEdAtom& atom) {
  ReportRepaint(atom.LabelRect);
  atom.CheckValence();
  atom.LayoutDue = true;
  atom.IncludeStateWithBonds(kStateLayoutDue);
  atom.IsNew = true;
  atom.UpdateLayout();
  ReportRepaint(atom.LabelRect);
}

}  // namespace

bool SetAtomLook(TEdAtom& atom, const TAtomLook& properties) {
  bool changed = false;
  if (!properties.Element.empty()) {
    const TElement* element = FindElement(properties.Element);
    if (element != nullptr && (element != atom.Element || atom.HasLabel())) {
      atom.ReplaceElement(element);
      changed = true;
    }
  }
  if (properties.Charge != kMixedAtomCharge || properties.Radical != kMixedRadical) {
    const std::int8_t charge = properties.Charge != kMixedAtomCharge
                                   ? static_cast<std::int8_t>(std::clamp(properties.Charge, -127, 127))
                                   : atom.Charge;
    const std::uint8_t radical = properties.Radical != kMixedRadical ? properties.Radical : atom.Radical;
    if (charge != atom.Charge || radical != atom.Radical) {
      atom.Charge = charge;
      atom.SetRadical(radical);
      // What the user set stays through later valence checks.
      atom.ChargeGiven = atom.Charge != 0 || atom.Radical != 0;
      atom.ChargeKept = false;
      changed = true;
    }
  }
  if (properties.MassNumber != kMixedAtomNumber) {
    const std::int32_t mass = properties.MassNumber == 0 ? kNaturalMass : properties.MassNumber;
    if (mass != atom.MassNumber) {
      atom.MassNumber = mass;
      atom.Display.ShowMass = mass != kNaturalMass;
      changed = true;
    }
  }
  if (properties.Valence != kMixedAtomNumber && properties.Valence != atom.ExplicitValence) {
    atom.ExplicitValence = static_cast<std::int8_t>(std::clamp(properties.Valence, 0, 8));
    atom.ValenceFixed = properties.Valence != 0;
    changed = true;
  }
  if (properties.HydrogenSide != kMixedAtomByte && properties.HydrogenSide <= kSideAbove &&
      properties.HydrogenSide != atom.ForcedHydrogenSide) {
    atom.SetHydrogenSide(properties.HydrogenSide);
    changed = true;
  }
  if (properties.ShowHydrogens != kMixedAtomByte && (properties.ShowHydrogens != 0) != atom.Display.ShowHydrogens) {
    atom.Display.ShowHydrogens = properties.ShowHydrogens != 0;
    changed = true;
  }
  if (changed) Relayout(atom);
  return changed;
}

bool StepAtomCharge(TEdAtom& atom, int step) {
  const int charge = std::clamp(atom.Charge + step, -kMaxAtomCharge, kMaxAtomCharge);
  if (charge == atom.Charge) return false;
  // A doublet radical takes at most one charge; the other radicals none.
  if (atom.Radical == 1 && std::abs(charge) > 1) return false;
  if (atom.Radical > 1) atom.Radical = 0;
  atom.Charge = static_cast<std::int8_t>(charge);
  atom.ChargeGiven = charge != 0 || atom.Radical != 0;
  atom.ChargeKept = false;
  Relayout(atom);
  return true;
}

bool NextAtomRadical(TEdAtom& atom) {
  const auto next = static_cast<std::uint8_t>(atom.Radical >= kLastRadicalKind ? 0 : atom.Radical + 1);
  atom.SetRadical(next);
  if (next == 0) atom.ChargeGiven = atom.Charge != 0;
  Relayout(atom);
  return true;
}

bool SetAtomProperties(TEdAtom& atom, const TAtomProperties& properties, bool keepDisplay) {
  ApplyAtomProperties(atom, properties, keepDisplay);
  Relayout(atom);
  return true;
}

bool SetAtomText(TEdAtom& atom, std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return false;
  ReportRepaint(atom.LabelRect);
  if (const TElement* element = FindElement(text, true); element != nullptr && !NamesGroupAtAtom(atom, text)) {
    if (element == atom.Element && !atom.HasLabel()) return false;
    atom.ReplaceElement(element);
  } else {
    if (atom.LabelText == text) return false;
    // Typed text reads from left to right, as a label to the right of its bonds is stored; laid out to
    // the left of them it turns (MeO, HO2C). A text that only spells an element with its hydrogens
    // (OH, NH2, NH3+) makes the atom that element.
    atom.HydrogenSide = kSideRight;
    atom.SetLabel(text, false);
    if (ParseAtomLabel(atom)) {
      // What was typed stays in sight, a CH3 at the end of a chain too.
      atom.LabelMode = kLabelShown;
    } else {
      atom.InterpretLabel(false);
    }
  }
  Relayout(atom);
  return true;
}

std::uint16_t HighestAtomNumber(const TPicture& picture) {
  std::uint16_t highest = 0;
  for (const TGraphObject* object : picture.Objects())
    if (const auto* mol = dynamic_cast<const TEdMol*>(object))
      for (const TEdAtom* atom : mol->Atoms()) highest = std::max(highest, atom->AtomNumber);
  return highest;
}

bool ToggleAtomNumber(TEdAtom& atom) {
  TPicture* picture = atom.Owner != nullptr ? atom.Owner->Owner : nullptr;
  if (picture == nullptr) return false;
  ReportRepaint(atom.LabelRect);
  if (atom.AtomNumber != 0) {
    atom.SetAtomNumber(0, false);
    atom.SetNumberText(std::nullopt);
    atom.Display.ShowNumber = false;
  } else {
    const std::uint16_t highest = HighestAtomNumber(*picture);
    if (highest == UINT16_MAX) return false;
    const TManualNumOptions& options = ManualNumOptions();
    // The count goes on from the highest number of the page, the first atom taking the start number.
    const auto number =
        static_cast<std::uint16_t>(highest == 0 ? std::max<std::int32_t>(options.StartNumber, 1) : highest + 1);
    atom.Display.ShowNumber = true;
    // The shown number is the atom's number text: without one the label would show the placeholder.
    atom.SetNumberText(AtomNumberText(options, number));
    atom.SetAtomNumber(number, false);
  }
  Relayout(atom);
  return true;
}

bool NextQueryAtom(TEdAtom& atom) {
  ReportRepaint(atom.LabelRect);
  if (atom.LabelText == kAnyAtomLabel) {
    atom.SetLabel(kHeteroAtomLabel, false);
  } else if (atom.LabelText == kHeteroAtomLabel) {
    atom.ReplaceElement(CarbonElement());
  } else {
    atom.SetLabel(kAnyAtomLabel, false);
  }
  Relayout(atom);
  return true;
}

bool ToggleQueryBond(TEdBond& bond, std::string_view shape) {
  ReportRepaint(bond.GetBoundsWithAtoms());
  if (bond.CustomShape == shape) {
    // Off again: the plain single bond.
    bond.CustomShape.clear();
    bond.ApplyBondTool(TBondTool{{}, kOrderDouble, kKindNone}, true);
    bond.SetOrder(kOrderSingle);
  } else {
    bond.ApplyBondTool(TBondTool{shape, kOrderSingle, kKindNone}, true);
  }
  bond.UpdateWidth();
  bond.IncludeStateWithAtoms(kStateLayoutDue);
  for (TEdAtom* atom : {bond.Atom1, bond.Atom2}) Relayout(*atom);
  ReportRepaint(bond.GetBoundsWithAtoms());
  return true;
}

bool ToggleMarkushAttachment(TEdAtom& atom) {
  ReportRepaint(atom.LabelRect);
  if (atom.IsAttachmentElement()) {
    atom.ClearAttachmentTag();
    atom.ReplaceElement(CarbonElement());
  } else {
    atom.ReplaceElement(AttachmentElement());
    atom.NewAttachmentTag(true);
  }
  Relayout(atom);
  return true;
}

std::vector<TEdBond*> SmallestRingThrough(const TEdBond& bond) {
  // Breadth first from the first atom to the second without the bond itself: the shortest path closes the
  // smallest ring.
  std::map<const TEdAtom*, TEdBond*> reachedBy{{bond.Atom1, nullptr}};
  std::deque<const TEdAtom*> queue{bond.Atom1};
  while (!queue.empty() && reachedBy.count(bond.Atom2) == 0) {
    const TEdAtom* atom = queue.front();
    queue.pop_front();
    for (int i = 0; i < atom->Neighbours.Count(); ++i) {
      TEdBond* next = atom->Neighbours.BondAt(i);
      if (next == nullptr || next == &bond) continue;
      const TEdAtom* other = next->OtherAtom(atom);
      if (reachedBy.emplace(other, next).second) queue.push_back(other);
    }
  }
  if (reachedBy.count(bond.Atom2) == 0) return {};
  std::vector<TEdBond*> ring{const_cast<TEdBond*>(&bond)};
  for (const TEdAtom* atom = bond.Atom2; atom != bond.Atom1;) {
    TEdBond* step = reachedBy[atom];
    ring.push_back(step);
    atom = step->OtherAtom(atom);
  }
  return ring;
}

namespace {

/// The bond at end, other than the given one, that continues a delocalised chain: the first to an atom of
/// the element at the far end of the given bond, else the first at all.
TEdBond* ContinuingBond(const TEdAtom& end, const TEdBond& bond) {
  const TEdAtom* far = bond.OtherAtom(&end);
  TEdBond* first = nullptr;
  for (int i = 0; i < end.Neighbours.Count(); ++i) {
    TEdBond* next = end.Neighbours.BondAt(i);
    if (next == nullptr || next == &bond) continue;
    if (next->OtherAtom(&end)->Element == far->Element) return next;
    if (first == nullptr) first = next;
  }
  return first;
}

}  // namespace

bool ToggleDelocalization(TEdBond& bond) {
  TEdMol* mol = bond.Owner;
  if (mol == nullptr) return false;
  if (mol->InMolObjects != nullptr) {
    for (TInMolObject* object : *mol->InMolObjects) {
      auto* present = dynamic_cast<TDelocalization*>(object);
      if (present != nullptr && present->IndexOf(&bond) >= 0) {
        TDelocalization::RemoveSystem(present, true);
        return true;
      }
    }
  }
  std::vector<TEdBond*> bonds = SmallestRingThrough(bond);
  const bool closed = !bonds.empty();
  if (!closed) {
    if (TEdBond* before = ContinuingBond(*bond.Atom1, bond); before != nullptr) bonds.push_back(before);
    bonds.push_back(&bond);
    if (TEdBond* after = ContinuingBond(*bond.Atom2, bond); after != nullptr && after != bonds.front())
      bonds.push_back(after);
  }
  if (bonds.size() < 2) return false;
  auto system = std::make_unique<TDelocalization>(static_cast<int>(bonds.size()), 2, closed, false);
  for (TEdBond* member : bonds) system->Insert(member);
  TDelocalization* held = system.get();
  mol->AddInMolObject(std::move(system));
  held->Recalculate();
  held->UpdateCharges(true);
  ReportRepaint(held->GetBoundsRect());
  for (TEdBond* member : bonds) member->IncludeStateWithAtoms(kStateLayoutDue);
  return true;
}

TMonomer* BracketAtoms(TPicture& picture, std::span<TEdAtom* const> atoms, std::string_view label) {
  if (atoms.empty()) return nullptr;
  for (const TEdAtom* atom : atoms)
    if (atom == nullptr || atom->Owner == nullptr || atom->Owner->Owner != &picture) return nullptr;
  const std::uint16_t highest = HighestMonomerNumber(picture);
  if (highest == UINT16_MAX) return nullptr;
  auto monomer = std::make_unique<TMonomer>(static_cast<std::uint16_t>(highest + 1), &picture);
  for (TEdAtom* atom : atoms) monomer->Atoms.Insert(atom);
  monomer->Label = std::string(label.substr(0, kMaxMonomerLabel));
  TMonomer* held = monomer.get();
  picture.LinkedObjects().Insert(std::move(monomer));
  held->RebuildBrackets();
  ReportRepaint(held->GetBoundsRect());
  return held;
}

}  // namespace ventrolo
