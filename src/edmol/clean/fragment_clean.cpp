#include "edmol/clean/fragment_clean.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "edmol/clean/fragment_cleaner.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/ed_object.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/molecule/selection_coll.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/monomer.h"
#include "edmol/settings/editor_state.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

/// Mark 2 of every atom holds its index in its molecule while a clean-up runs, to match copies back.
constexpr int kMarkNumber = 2;
constexpr std::int32_t kSelectedFragment = 1;
constexpr std::int32_t kHalfTurnUnits = 100;
constexpr std::int32_t kFullTurnUnits = 200;
/// The fixed direction from which reference angles are measured.
constexpr float kReferenceDX = 100.0f;
constexpr float kReferenceDY = 20.0f;
constexpr double kThirtyDegrees = 0.5235987755982989;
/// A typical bond shorter than this in the plane gives no scale.
constexpr float kMinPlaneLength = 1e-6f;

std::unique_ptr<TFragmentCleaner>& CleanerSlot() {
  static std::unique_ptr<TFragmentCleaner> cleaner;
  return cleaner;
}

/// The centre of the bounds of the atom positions.
TRPoint AtomsCentre(const TEdMol& mol) {
  float left = std::numeric_limits<float>::max();
  float top = left;
  float right = -left;
  float bottom = -left;
  for (const TEdAtom* atom : mol.Atoms()) {
    left = std::min(left, atom->X);
    right = std::max(right, atom->X);
    top = std::min(top, atom->Y);
    bottom = std::max(bottom, atom->Y);
  }
  if (mol.Atoms().IsEmpty()) return {0.0f, 0.0f};
  return {(left + right) / 2.0f, (top + bottom) / 2.0f};
}

std::int32_t AngleUnits(TRPoint centre, const TEdAtom& atom) {
  const float angle = VertexAngle(centre.X + kReferenceDX, centre.Y + kReferenceDY, centre.X, centre.Y, atom.X, atom.Y);
  return TrueRound(static_cast<double>(angle) / kAngleUnit);
}

TEdAtom* AtomWithNumber(const TEdMol& mol, std::int32_t number) { return mol.FindAtomWithMark(kMarkNumber, number); }

/// The bonds of the molecule with exactly one selected atom.
std::vector<TEdBond*> BoundaryBonds(const TEdMol& mol) {
  std::vector<TEdBond*> bonds;
  for (TEdBond* bond : mol.Bonds()) {
    if (bond->Atom1->IsSelected() != bond->Atom2->IsSelected()) bonds.push_back(bond);
  }
  return bonds;
}

TCleanSwitches SwitchesFromPreferences() {
  const TCleanPref& clean = GetCleanPref();
  return {.KeepStereo = GetMolPref().CleanAssignsBondOrders,
          .Refine = clean.Refine,
          .FullLayout = clean.FullLayout,
          .GentleLayout = clean.GentleLayout,
          .MirroringLayout = clean.MirroringLayout};
}

float ScaleFactor(const TEdMol& fragment, float referenceLength) {
  const TEdBond* typical = fragment.FindTypicalBond();
  if (typical == nullptr) return 1.0f;
  const float length = typical->GetLength();
  // The typical bond is chosen by its 3D length and may stand upright in the plane.
  if (length < kMinPlaneLength) return 1.0f;
  if (GetMolPref().SizingByFactor) return referenceLength / length;
  return static_cast<float>(DefaultBondLength(0.0f)) / length;
}

void ScaleAbout(TEdMol& fragment, TRPoint source, TRPoint target, float factor) {
  TRPoint scale;
  TRPoint offset;
  CalcPointMapping(scale, offset, source, target, factor);
  fragment.ScalePositions(scale, offset);
}

/// A copy of the fragment to try other positions on; none when it cannot be copied, and the fragment
/// then stays as it is.
std::unique_ptr<TEdMol> TrialCopy(const TEdMol& fragment) {
  try {
    return TEdMol::CreateCopy(fragment, fragment.Owner, false);
  } catch (const EQORException&) {
    return nullptr;
  }
}

/// The orientation of the fragment, in steps of 30 degrees, that matches the old drawing best; ties keep the
/// first one met.
void ChooseOrientation(TEdMol& fragment, const std::vector<std::int32_t>& reference) {
  const TRPoint c = AtomsCentre(fragment);
  const std::unique_ptr<TEdMol> trial = TrialCopy(fragment);
  if (!trial) return;
  std::int32_t best = FragmentAngleScore(*trial, reference);
  enum class Step { Quarter, Thirty };
  constexpr std::array<Step, 11> kSteps{Step::Quarter, Step::Quarter, Step::Quarter, Step::Thirty,
                                        Step::Quarter, Step::Quarter, Step::Quarter, Step::Thirty,
                                        Step::Quarter, Step::Quarter, Step::Quarter};
  const float sine = static_cast<float>(std::sin(kThirtyDegrees));
  const float cosine = static_cast<float>(std::cos(kThirtyDegrees));
  for (const Step step : kSteps) {
    if (best == 0) break;
    for (TEdAtom* atom : trial->Atoms()) {
      if (step == Step::Quarter) {
        RotatePointQuarters(QuarterTurn::One, atom->X, atom->Y, c.X, c.Y);
      } else {
        RotatePointSinCos(atom->X, atom->Y, c.X, c.Y, cosine, sine);
      }
    }
    const std::int32_t score = FragmentAngleScore(*trial, reference);
    if (score < best) {
      fragment.SetAtomPositionsFrom(*trial);
      best = score;
    }
  }
}

struct TAttachment {
  TEdBond* Bond = nullptr;  ///< R, the old bond from the fragment to the rest
  TEdAtom* Outside = nullptr;
  TEdAtom* Inside = nullptr;
  TEdAtom* Stand = nullptr;  ///< H, the fragment's stand-in for the outside atom
  TEdBond* StandBond = nullptr;
};

/// Turns and scales the fragment so that its stand-in bond lies on the old attachment bond, and mirrors it
/// across that bond when that matches the old drawing better. The stand-in leaves the fragment.
void FitOnAttachment(TEdMol& fragment, TAttachment& at, float referenceLength,
                     const std::vector<std::int32_t>& reference) {
  TEdAtom* a2 = at.StandBond->OtherAtom(at.Stand);
  const TRPoint r1 = at.Outside->Position();
  const TRPoint r2 = at.Inside->Position();
  const float theta = VertexAngle(a2->X + r1.X - r2.X, a2->Y + r1.Y - r2.Y, a2->X, a2->Y, at.Stand->X, at.Stand->Y);
  const TRPoint pivot = a2->Position();
  for (TEdAtom* atom : fragment.Atoms())
    RotatePointSinCos(atom->X, atom->Y, pivot.X, pivot.Y, std::cos(-theta), std::sin(-theta));
  const float f = ScaleFactor(fragment, referenceLength);
  ScaleAbout(fragment, a2->Position(), r2, f);
  const TRPoint lineA = a2->Position();
  const TRPoint lineB = at.Stand->Position();
  // The stand-in goes before the fit is scored: it is no atom of the fragment.
  const std::int32_t standIndex = fragment.IndexOfAtom(at.Stand);
  fragment.Bonds().AtDelete(fragment.IndexOfBond(at.StandBond)).reset();
  std::unique_ptr<TEdAtom> stand = fragment.Atoms().AtDelete(standIndex);
  at.StandBond = nullptr;
  const std::unique_ptr<TEdMol> trial = TrialCopy(fragment);
  if (!trial) return;
  std::int32_t best = FragmentAngleScore(*trial, reference);
  if (best == 0) return;
  for (TEdAtom* atom : trial->Atoms()) MirrorPointAcrossLine(atom->X, atom->Y, lineA.X, lineA.Y, lineB.X, lineB.Y);
  if (FragmentAngleScore(*trial, reference) < best) {
    fragment.SetAtomPositionsFrom(*trial);
    fragment.SwapWedges();
  }
}

/// Cleans and fits one connected fragment G of the selection of mol; answers whether G was changed.
void CleanFragment(TEdMol& mol, TEdMol& g, const std::vector<TEdBond*>& boundary, bool useAttachmentLength) {
  ReportRepaintBounds(g.GetBoundsRect());
  const TRPoint c0 = AtomsCentre(g);
  const std::vector<std::int32_t> reference = ReferenceAngles(g);

  TAttachment at;
  for (TEdBond* bond : boundary) {
    TEdAtom* inside = bond->Atom1->IsSelected() ? bond->Atom1 : bond->Atom2;
    TEdAtom* counterpart = AtomWithNumber(g, inside->Mark(kMarkNumber));
    if (counterpart == nullptr) continue;
    at.Bond = bond;
    at.Inside = inside;
    at.Outside = bond->OtherAtom(inside);
    const TElement* element = EditorState().CurrentElement != nullptr ? EditorState().CurrentElement : CarbonElement();
    at.Stand = AddEdAtom(*g.Owner, element, &g, at.Outside->X, at.Outside->Y, at.Outside->Z, at.Outside->SizeFactor);
    if (at.Stand != nullptr) {
      at.Stand->Mark(kMarkNumber) = -1;
      at.StandBond = AddEdSingleBond(counterpart, at.Stand, at.Outside->SizeFactor);
    }
    break;
  }
  const bool attached = at.Stand != nullptr && at.StandBond != nullptr;

  float referenceLength = static_cast<float>(DefaultBondLength(0.0f));
  if (useAttachmentLength && attached) {
    referenceLength = at.Bond->GetLength();
  } else if (const TEdBond* typical = g.FindTypicalBond()) {
    referenceLength = typical->GetLength();
  }

  if (TFragmentCleaner* cleaner = GetFragmentCleaner()) {
    try {
      cleaner->CleanFragment(g, SwitchesFromPreferences());
    } catch (const EQORException&) {
      // The fragment stays as it was drawn and is fitted all the same.
    }
  }

  if (attached) {
    FitOnAttachment(g, at, referenceLength, reference);
  } else {
    ChooseOrientation(g, reference);
    ScaleAbout(g, AtomsCentre(g), c0, ScaleFactor(g, referenceLength));
  }

  for (const TEdAtom* atom : g.Atoms()) {
    if (atom->Mark(kMarkNumber) < 0) continue;
    TEdAtom* original = AtomWithNumber(mol, atom->Mark(kMarkNumber));
    if (original == nullptr) continue;
    original->BeginMove();
    original->X = atom->X;
    original->Y = atom->Y;
    original->Z = atom->Z;
    original->EndMove();
  }
  if (GetMolPref().CleanAssignsBondOrders) {
    for (const TEdBond* bond : g.Bonds()) {
      TEdBond* original = FindBondBetween(AtomWithNumber(mol, bond->Atom1->Mark(kMarkNumber)),
                                          AtomWithNumber(mol, bond->Atom2->Mark(kMarkNumber)));
      if (original == nullptr || original->Order == bond->Order) continue;
      original->SetOrder(bond->Order);
      original->UpdateWidth();
    }
  }
}

void CleanMoleculeSelection(TEdMol& mol, bool useAttachmentLength) {
  mol.NumberAtoms(kMarkNumber);
  const std::vector<TEdBond*> boundary = BoundaryBonds(mol);
  mol.SetMarkForSelected(kSelectedFragment);
  std::unique_ptr<TEdMol> f;
  try {
    f = TEdMol::CreateFragment(mol, kSelectedFragment, mol.Owner, true, false);
  } catch (const EQORException&) {
    f.reset();
  }
  if (f) {
    f->RebuildNeighbours();
    const std::int32_t n = f->MarkFragments();
    for (std::int32_t k = 1; k <= n; ++k) {
      std::unique_ptr<TEdMol> g;
      try {
        g = TEdMol::CreateFragment(*f, k, f->Owner, false, false);
      } catch (const EQORException&) {
        continue;
      }
      CleanFragment(mol, *g, boundary, useAttachmentLength);
    }
  }
  f.reset();
  mol.ClearAtomMark(kMarkNumber);
  mol.ClearAtomMark(kMarkFragment);
  mol.ClearBondMark(kMarkVisit);
  // The aromatic circles, delocalisations and Markush shadows are drawn from the atoms' places.
  mol.RefreshInMolObjects(kInMolAromaRings | kInMolDelocalizations | kInMolMarkushShadows);
  mol.RecalcGeometry();
  mol.ShiftToPositive();
}

std::vector<TEdMol*> MoleculesOf(const TPicture& picture) {
  std::vector<TEdMol*> found;
  for (TGraphObject* object : picture.Objects()) {
    if (auto* mol = dynamic_cast<TEdMol*>(object)) found.push_back(mol);
  }
  return found;
}

/// Selected attachment points and charge holders lose the selection for the call, so that they keep their
/// places; answers them.
std::vector<TEdAtom*> WithholdFixedAtoms(const std::vector<TEdMol*>& molecules) {
  std::vector<TEdAtom*> withheld;
  for (TEdMol* mol : molecules) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (atom->IsSelected() && (atom->HasAttachmentTag() || atom->ChargeHolder)) {
        atom->ExcludeState(kStateSelected);
        withheld.push_back(atom);
      }
    }
  }
  return withheld;
}

bool HoldsSelectedAtom(const TMonomer& monomer) {
  return monomer.Atoms.FirstThat([](const TEdAtom* atom) { return atom->IsSelected(); }) != nullptr;
}

/// The monomers that hold a selected atom, their bounds reported for repaint; every monomer starts unchanged.
void ReportSelectedMonomers(TPicture& picture) {
  for (TLinkedObject* object : picture.LinkedObjects()) {
    auto* monomer = dynamic_cast<TMonomer*>(object);
    if (monomer == nullptr) continue;
    monomer->Changed = false;
    if (HoldsSelectedAtom(*monomer)) ReportRepaintBounds(monomer->GetBoundsRect());
  }
}

/// The brackets of the monomers that hold a selected atom, drawn again around their atoms with their turn.
void RebuildSelectedMonomers(TPicture& picture) {
  for (TLinkedObject* object : picture.LinkedObjects()) {
    auto* monomer = dynamic_cast<TMonomer*>(object);
    if (monomer != nullptr && HoldsSelectedAtom(*monomer)) monomer->RebuildBrackets();
  }
}

}  // namespace

void SetFragmentCleaner(std::unique_ptr<TFragmentCleaner> cleaner) { CleanerSlot() = std::move(cleaner); }

TFragmentCleaner* GetFragmentCleaner() { return CleanerSlot().get(); }

std::vector<std::int32_t> ReferenceAngles(const TEdMol& fragment) {
  const TRPoint c = AtomsCentre(fragment);
  std::vector<std::int32_t> angles;
  angles.reserve(static_cast<std::size_t>(fragment.Atoms().Count()));
  for (const TEdAtom* atom : fragment.Atoms()) angles.push_back(AngleUnits(c, *atom));
  return angles;
}

std::int32_t FragmentAngleScore(const TEdMol& fragment, const std::vector<std::int32_t>& reference) {
  const TRPoint c = AtomsCentre(fragment);
  std::int32_t score = 0;
  const std::size_t n = std::min(reference.size(), static_cast<std::size_t>(fragment.Atoms().Count()));
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t d = std::abs(AngleUnits(c, *fragment.Atoms().At(static_cast<std::int32_t>(i))) - reference[i]);
    score += d > kHalfTurnUnits ? kFullTurnUnits - d : d;
  }
  return score;
}

void CleanSelection(TPicture& picture, bool useAttachmentLength) {
  const std::vector<TEdMol*> molecules = MoleculesOf(picture);
  const std::vector<TEdAtom*> withheld = WithholdFixedAtoms(molecules);
  ReportSelectedMonomers(picture);
  for (TEdMol* mol : molecules) {
    if (mol->HasSelection()) CleanMoleculeSelection(*mol, useAttachmentLength);
  }
  for (TEdAtom* atom : withheld) atom->IncludeState(kStateSelected);
  RebuildSelectedMonomers(picture);
}

void CleanSelectionWithBondOrders(TPicture& picture, bool useAttachmentLength, bool bondOrders) {
  bool& preference = GetMolPref().CleanAssignsBondOrders;
  const bool old = preference;
  preference = bondOrders;
  try {
    CleanSelection(picture, useAttachmentLength);
  } catch (...) {
    preference = old;
    throw;
  }
  preference = old;
}

void CleanMolecule(TEdMol& mol) {
  TSelectionColl selection;
  selection.Capture(mol);
  mol.IncludeStateInAll(kStateSelected);
  const std::vector<TEdAtom*> withheld = WithholdFixedAtoms({&mol});
  try {
    CleanMoleculeSelection(mol, false);
  } catch (...) {
    selection.Restore(&mol, true);
    throw;
  }
  for (TEdAtom* atom : withheld) atom->IncludeState(kStateSelected);
  selection.Restore(&mol, true);
}

}  // namespace ventrolo
