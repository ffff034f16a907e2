#include "editor/molecule/fuse_atoms.h"

#include <utility>
#include <vector>

#include "document/pages/picture.h"
#include "editor/molecule/mol_selection.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/molecule/ring_systems.h"
#include "edmol/objects/in_mol_object.h"

namespace ventrolo {

namespace {

/// The exact hit square is the page resolution divided by this, on each side of the point.
constexpr std::int32_t kExactHitDivisor = 70;
/// Depths of partners at or above this count as unset.
constexpr float kUnsetDepth = 2147483547.0f;

bool TakesPartInFusing(const TEdAtom& atom) { return !atom.HasAttachmentTag() && !atom.ChargeHolder; }

bool IsCandidate(const TEdAtom& atom) { return !atom.IsSelected() && TakesPartInFusing(atom); }

bool PassesHit(const TEdAtom& atom, TPoint at, bool exact, std::int32_t half) {
  if (!exact) return atom.LabelHit(at);
  const TRect square{at.X - half, at.Y - half, at.X + half, at.Y + half};
  return square.Contains(RPointToPoint(atom.Position()));
}

}  // namespace

void ClearFusePartners(const TPicture& picture) {
  for (TEdMol* mol : PageMolecules(picture)) {
    for (TEdAtom* atom : mol->Atoms()) atom->FusePartner = nullptr;
  }
}

TEdAtom* FindFuseTarget(const TPicture& page, TPoint at, bool exact, const TEdMol* molecule,
                        TFuseCandidates candidates) {
  if (candidates == TFuseCandidates::None) return nullptr;
  const std::int32_t half = page.Resolution() / kExactHitDivisor;
  for (const TEdMol* mol : PageMolecules(page)) {
    if (candidates == TFuseCandidates::SameMolecule && mol != molecule) continue;
    for (TEdAtom* atom : mol->Atoms()) {
      if (IsCandidate(*atom) && PassesHit(*atom, at, exact, half)) return atom;
    }
  }
  return nullptr;
}

bool SnapSelectionToAtoms(const TPicture& moved, const TPicture& target, bool exact, const TEdAtom* targetAtom,
                          TFuseCandidates candidates, TRPoint* offset) {
  ClearFusePartners(moved);
  const TEdAtom* source = nullptr;
  const TEdAtom* onto = nullptr;
  for (const TEdMol* mol : PageMolecules(moved)) {
    for (const TEdAtom* atom : mol->Atoms()) {
      if (!atom->IsSelected() || !TakesPartInFusing(*atom)) continue;
      const TPoint at = RPointToPoint(atom->Position());
      if (targetAtom != nullptr) {
        if (targetAtom->LabelHit(at)) onto = targetAtom;
      } else {
        onto = FindFuseTarget(target, at, exact, mol, candidates);
      }
      if (onto != nullptr) {
        source = atom;
        break;
      }
    }
    if (source != nullptr) break;
  }
  if (source != nullptr) {
    const TRPoint shift{onto->X - source->X, onto->Y - source->Y};
    MoveMolSelection(moved, shift.X, shift.Y);
    if (offset != nullptr) *offset = shift;
  }
  for (TEdMol* mol : PageMolecules(moved)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (!atom->IsSelected() || !TakesPartInFusing(*atom)) continue;
      atom->FusePartner = FindFuseTarget(target, RPointToPoint(atom->Position()), true, mol, candidates);
    }
  }
  return source != nullptr;
}

namespace {

/// Lowers every selected atom to the depth of the nearest partner below the others.
void BringToFuseDepth(const TPicture& page) {
  float lowest = 2147483648.0f;
  float depth = 0.0f;
  for (const TEdMol* mol : PageMolecules(page)) {
    for (const TEdAtom* atom : mol->Atoms()) {
      if (atom->FusePartner != nullptr && atom->FusePartner->Z < lowest) {
        lowest = atom->FusePartner->Z;
        depth = atom->Z - lowest;
      }
    }
  }
  if (lowest > kUnsetDepth) return;
  for (const TEdMol* mol : PageMolecules(page)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (atom->IsSelected()) atom->Z -= depth;
    }
  }
}

struct TFusePair {
  TEdAtom* Source;
  TEdAtom* Target;
};

/// The pairs in page order, grouped by target as the fusing visits them: every source of the first target,
/// then of the next.
std::vector<TFusePair> CollectFusePairs(const TPicture& page) {
  std::vector<TFusePair> pairs;
  std::vector<TEdAtom*> targets;
  for (const TEdMol* mol : PageMolecules(page)) {
    for (TEdAtom* atom : mol->Atoms()) {
      TEdAtom* partner = std::exchange(atom->FusePartner, nullptr);
      // An atom never fuses with itself, nor with an atom that will itself be fused away.
      if (partner == nullptr || partner == atom || !TakesPartInFusing(*atom)) continue;
      pairs.push_back({atom, partner});
    }
  }
  std::vector<TFusePair> ordered;
  ordered.reserve(pairs.size());
  for (const TFusePair& pair : pairs) {
    bool seen = false;
    for (const TEdAtom* target : targets) seen = seen || target == pair.Target;
    if (seen) continue;
    targets.push_back(pair.Target);
    for (const TFusePair& same : pairs) {
      if (same.Target == pair.Target) ordered.push_back(same);
    }
  }
  return ordered;
}

void RemoveRingSystemsOf(TEdAtom& atom) {
  if (atom.Owner != nullptr) RemoveRingSystemsWithAtom(*atom.Owner, atom, false, nullptr);
}

}  // namespace

std::int32_t FuseMarkedAtoms(TPicture& page, TRect& area) {
  const TRepaintCollector repaint(area);
  BringToFuseDepth(page);
  std::vector<TFusePair> pairs = CollectFusePairs(page);
  std::vector<const TEdAtom*> fused;
  std::int32_t count = 0;
  for (const TFusePair& pair : pairs) {
    TEdAtom* source = pair.Source;
    TEdAtom* target = pair.Target;
    // A target that was itself fused away earlier is gone; its source stays where it is.
    bool gone = false;
    for (const TEdAtom* away : fused) gone = gone || away == target || away == source;
    if (gone) continue;
    area = UnionRect(area, source->LabelRect);
    area = UnionRect(area, target->LabelRect);
    const bool bonded = source->Owner == target->Owner && FindBondBetween(source, target) != nullptr;
    if (source->Element != target->Element || bonded) {
      RemoveRingSystemsOf(*source);
      RemoveRingSystemsOf(*target);
    }
    source->UpdateDelocalizations();
    target->UpdateDelocalizations();
    fused.push_back(source);
    FuseAtoms(target, source);
    target->FusePartner = nullptr;
    ++count;
  }
  for (TEdMol* mol : PageMolecules(page)) RemoveDuplicateBonds(*mol);
  return count;
}

namespace {

constexpr int kMarkFusedAtom = kMarkVisit;

/// The bond that stays of those between bond's two atoms: a later selected bond that is no single bond, or
/// any later selected one when bond is single.
TEdBond* KeptBondOf(TEdMol& mol, std::int32_t index) {
  TEdBond* bond = mol.Bonds().At(index);
  for (std::int32_t j = index + 1; j < mol.Bonds().Count(); ++j) {
    TEdBond* later = mol.Bonds().At(j);
    const bool samePair = (later->Atom1 == bond->Atom1 && later->Atom2 == bond->Atom2) ||
                          (later->Atom1 == bond->Atom2 && later->Atom2 == bond->Atom1);
    if (samePair && later->IsSelected() && (later->Order != kOrderSingle || bond->Order == kOrderSingle)) return later;
  }
  return bond;
}

void RefreshFusedEnd(TEdAtom& atom) {
  atom.Refresh();
  atom.LayoutDue = true;
  atom.IncludeState(kStateLayoutDue);
}

void LowerOrderUntilValencesFit(TEdBond& bond) {
  while (bond.Order == kOrderDouble || bond.Order == kOrderTriple) {
    bond.Atom1->CheckValence();
    bond.Atom2->CheckValence();
    if (bond.Atom1->ValenceCorrect && bond.Atom2->ValenceCorrect) break;
    bond.SetOrder(static_cast<std::uint8_t>(bond.Order - 1));
    bond.UpdateWidth();
    RefreshFusedEnd(*bond.Atom1);
    RefreshFusedEnd(*bond.Atom2);
  }
}

}  // namespace

void RemoveDuplicateBonds(TEdMol& mol) {
  mol.ClearAtomMark(kMarkFusedAtom);
  std::unique_ptr<TEdRingSystems> systems = NewEdRingSystems(mol);
  for (std::int32_t i = 0; i < mol.Bonds().Count(); ++i) {
    TEdBond* bond = mol.Bonds().At(i);
    TEdBond* kept = KeptBondOf(mol, i);
    TEdAtom* a = bond->Atom1;
    TEdAtom* b = bond->Atom2;
    bool removed = false;
    for (std::int32_t j = mol.Bonds().Count(); j-- > i;) {
      TEdBond* other = mol.Bonds().At(j);
      if (other == kept) continue;
      const bool samePair = (other->Atom1 == a && other->Atom2 == b) || (other->Atom1 == b && other->Atom2 == a);
      if (!samePair) continue;
      RemoveRingSystemsWithBond(mol, *other, systems.get());
      if (mol.CrossingStyle != nullptr) mol.CrossingStyle->RemoveCrossingsOfBond(*other);
      mol.Bonds().AtFree(j);
      removed = true;
    }
    // When the first of the pair went, the bond behind it now stands at i and is visited next.
    if (kept != bond) --i;
    if (removed) {
      RemoveRingSystemsWithBond(mol, *kept, systems.get());
      for (TEdAtom* atom : {kept->Atom1, kept->Atom2}) {
        RefreshFusedEnd(*atom);
        atom->Mark(kMarkFusedAtom) = 1;
      }
      kept->IsNew = true;
      kept->IncludeState(kStateLayoutDue);
    }
    if (kept->IsSelected() && (kept->Atom1->Mark(kMarkFusedAtom) != 0 || kept->Atom2->Mark(kMarkFusedAtom) != 0)) {
      LowerOrderUntilValencesFit(*kept);
    }
  }
  systems.reset();
  for (TEdAtom* atom : mol.Atoms()) {
    if (atom->IsSelected()) atom->InterpretLabel(false);
  }
  mol.ClearAtomMark(kMarkFusedAtom);
}

}  // namespace ventrolo
