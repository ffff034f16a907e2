#include "edmol/bridge/picture_molecules.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "chem/convert/ed_molecule.h"
#include "chem/perception/ring.h"
#include "document/pages/picture.h"
#include "edmol/bridge/conversion_options.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/bridge/molecule_queries.h"
#include "edmol/bridge/monomer_holdover.h"
#include "edmol/bridge/picture_keys.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/typical_bond.h"
#include "edmol/objects/aroma_ring.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/monomer.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

constexpr float kHalfPi = 1.570795f;
constexpr float kPi = 3.14159f;
constexpr float kTwoPi = 6.28318f;
constexpr float kTinyAngle = 1e-6f;
constexpr float kTinyLength = 1e-6f;
constexpr std::uint8_t kAllInMolObjects = 0xFF;
constexpr int kLastRealElement = 200;

template <typename Test>
bool AnyMolecule(const TPicture& picture, Test&& test) {
  for (TGraphObject* object : picture.Objects())
    if (auto* mol = dynamic_cast<TEdMol*>(object); mol != nullptr && test(*mol)) return true;
  return false;
}

bool IsValidBounds(const TRect& rect) { return rect.Left <= rect.Right && rect.Top <= rect.Bottom; }

bool Flagged(const TEdObject& object, bool selectedOnly) { return !selectedOnly || object.IsFlagged(); }

/// The point reflected through the line of a and b, in space: a half turn about that axis.
void HalfTurnAbout(TEdAtom& atom, const TEdAtom& a, const TEdAtom& b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, dz = b.Z - a.Z;
  const double length2 = dx * dx + dy * dy + dz * dz;
  if (length2 < kTinyLength) return;
  const double t = ((atom.X - a.X) * dx + (atom.Y - a.Y) * dy + (atom.Z - a.Z) * dz) / length2;
  const double px = a.X + t * dx, py = a.Y + t * dy, pz = a.Z + t * dz;
  atom.X = static_cast<float>(2 * px - atom.X);
  atom.Y = static_cast<float>(2 * py - atom.Y);
  atom.Z = static_cast<float>(2 * pz - atom.Z);
}

float TurnAngle(const TEdBond& bond, bool toXAxis, TRPoint& centre) {
  centre = {(bond.Atom1->X + bond.Atom2->X) / 2, (bond.Atom1->Y + bond.Atom2->Y) / 2};
  const float along = toXAxis ? bond.Atom1->X - centre.X : bond.Atom1->Y - centre.Y;
  if (std::fabs(along) < 1) return kHalfPi;
  const TRPoint axis = toXAxis ? TRPoint{centre.X + 1, centre.Y} : TRPoint{centre.X, centre.Y + 1};
  float angle = VertexAngle(bond.Atom1->X, bond.Atom1->Y, centre.X, centre.Y, axis.X, axis.Y);
  if (std::fabs(angle) < kTinyAngle || std::fabs(angle - kTwoPi) < kTinyAngle) angle = kPi;
  return angle;
}

bool SelectedAtomBounds(const TPicture& picture, TRPoint& centre) {
  bool any = false;
  float left = 0, top = 0, right = 0, bottom = 0;
  ForEachPictureMolecule(picture, [&](TEdMol& mol) {
    for (const TEdAtom* atom : mol.Atoms()) {
      if (!atom->IsFlagged()) continue;
      if (!any) {
        left = right = atom->X;
        top = bottom = atom->Y;
        any = true;
      }
      left = std::min(left, atom->X);
      right = std::max(right, atom->X);
      top = std::min(top, atom->Y);
      bottom = std::max(bottom, atom->Y);
    }
  });
  centre = {(left + right) / 2, (top + bottom) / 2};
  return any;
}

}  // namespace

void ForEachPictureMolecule(const TPicture& picture, const std::function<void(TEdMol&)>& action) {
  for (TGraphObject* object : picture.Objects())
    if (auto* mol = dynamic_cast<TEdMol*>(object)) action(*mol);
}

TEdMol* NextEdMol(const TPicture& picture, std::int32_t& index, bool selectedOnly) {
  for (; index < picture.ObjectCount(); ++index) {
    auto* mol = dynamic_cast<TEdMol*>(picture.GetObject(index));
    if (mol != nullptr && (!selectedOnly || mol->HasSelection())) {
      ++index;
      return mol;
    }
  }
  return nullptr;
}

int CountPictureMolecules(const TPicture& picture, bool selectedOnly) {
  int count = 0;
  ForEachPictureMolecule(picture, [&](const TEdMol& mol) { count += !selectedOnly || mol.HasSelection(); });
  return count;
}

void RemovePictureMolecules(TPicture& picture) {
  for (std::int32_t i = picture.ObjectCount() - 1; i >= 0; --i)
    if (dynamic_cast<TEdMol*>(picture.GetObject(i)) != nullptr) picture.FreeObjectAt(i);
}

bool PictureHasMolecule(const TPicture& picture) {
  return AnyMolecule(picture, [](const TEdMol&) { return true; });
}

bool PictureHasNonMolecule(const TPicture& picture) {
  return picture.Objects().FirstThat([](const TGraphObject* o) { return dynamic_cast<const TEdMol*>(o) == nullptr; }) !=
         nullptr;
}

bool PictureHasSelectedAtom(const TPicture& picture) {
  return AnyMolecule(picture, [](const TEdMol& mol) {
    return mol.Atoms().FirstThat([](const TEdAtom* atom) { return atom->IsFlagged(); }) != nullptr;
  });
}

bool PictureHasSelectedBond(const TPicture& picture) {
  return AnyMolecule(picture, [](const TEdMol& mol) {
    return mol.Bonds().FirstThat([](const TEdBond* bond) { return bond->IsFlagged(); }) != nullptr;
  });
}

void IncludeStateInPicture(TPicture& picture, std::uint8_t bits) {
  ForEachPictureMolecule(picture, [bits](TEdMol& mol) { mol.IncludeStateInAll(bits); });
}

void ExcludeStateInPicture(TPicture& picture, std::uint8_t bits, const TEdMol* except) {
  ForEachPictureMolecule(picture, [&](TEdMol& mol) {
    if (&mol != except) mol.ExcludeStateInAll(bits);
  });
}

TFoundAtom FindAtomWithMarkInPicture(const TPicture& picture, int mark, std::int32_t value, bool selectedOnly) {
  TFoundAtom found;
  AnyMolecule(picture, [&](TEdMol& mol) {
    for (TEdAtom* atom : mol.Atoms()) {
      if (atom->Mark(mark) == value && Flagged(*atom, selectedOnly)) {
        found = {atom, &mol};
        return true;
      }
    }
    return false;
  });
  return found;
}

TFoundBond FindBondWithMarkInPicture(const TPicture& picture, int mark, std::int32_t value, bool selectedOnly) {
  TFoundBond found;
  AnyMolecule(picture, [&](TEdMol& mol) {
    for (TEdBond* bond : mol.Bonds()) {
      if (bond->Mark(mark) == value && Flagged(*bond, selectedOnly)) {
        found = {bond, &mol};
        return true;
      }
    }
    return false;
  });
  return found;
}

void ClearPictureAtomMarks(TPicture& picture, int mark) {
  ForEachPictureMolecule(picture, [mark](TEdMol& mol) { mol.ClearAtomMark(mark); });
}

void ClearPictureBondMarks(TPicture& picture, int mark) {
  ForEachPictureMolecule(picture, [mark](TEdMol& mol) { mol.ClearBondMark(mark); });
}

void NumberPictureAtoms(TPicture& picture, int mark) {
  std::int32_t number = 0;
  ForEachPictureMolecule(picture, [&](TEdMol& mol) {
    for (TEdAtom* atom : mol.Atoms()) atom->Mark(mark) = ++number;
  });
}

std::int32_t NumberPictureFragments(TPicture& picture) {
  std::int32_t before = 0;
  ForEachPictureMolecule(picture, [&](TEdMol& mol) {
    mol.RebuildNeighbours();
    const std::int32_t count = mol.MarkFragments();
    for (TEdAtom* atom : mol.Atoms()) atom->Mark(kMarkFragment) += before;
    before += count;
  });
  return before;
}

THit FindAtomOrBondAt(const TPicture& picture, TPoint point, THitMode mode, float tolerance) {
  THit hit;
  AnyMolecule(picture, [&](TEdMol& mol) {
    if (mode != THitMode::Bonds) {
      for (TEdAtom* atom : mol.Atoms()) {
        if (atom->LabelHit(point)) {
          hit = {THitKind::Atom, atom, nullptr};
          return true;
        }
      }
    }
    if (mode != THitMode::Atoms) {
      for (TEdBond* bond : mol.Bonds()) {
        if (bond->HitTest(static_cast<float>(point.X), static_cast<float>(point.Y), tolerance)) {
          hit = {THitKind::Bond, nullptr, bond};
          return true;
        }
      }
    }
    return false;
  });
  return hit;
}

THit FindRealAtomAt(const TPicture& picture, TPoint point, float tolerance) {
  THit hit = FindAtomOrBondAt(picture, point, THitMode::Atoms, tolerance);
  if (hit.atom != nullptr && !hit.atom->IsAttachmentElement() && !hit.atom->IsLabelElement() &&
      hit.atom->AtomicNumber() <= kLastRealElement)
    return hit;
  if (hit.atom != nullptr && hit.atom->ChargeHolder) return hit;
  return {};
}

THit FindNonPointAtomAt(const TPicture& picture, TPoint point, float tolerance) {
  THit hit = FindAtomOrBondAt(picture, point, THitMode::Atoms, tolerance);
  return hit.atom != nullptr && !hit.atom->IsAttachmentElement() ? hit : THit{};
}

bool IsGenericSymbolText(std::string_view text, char letter) {
  if (text.empty() || text[0] != letter) return false;
  return text.size() == 1 || (text.size() == 2 && (text[1] == '+' || text[1] == '~'));
}

int SplitMoleculesIntoFragments(TPicture& picture) {
  TMonomerHoldover monomers(picture);
  int split = 0;
  for (std::int32_t i = picture.ObjectCount() - 1; i >= 0; --i) {
    auto* mol = dynamic_cast<TEdMol*>(picture.GetObject(i));
    if (mol == nullptr || mol->HasPendingObjects() || mol->Atoms().IsEmpty()) continue;
    mol->RebuildNeighbours();
    const std::int32_t fragments = mol->MarkFragments();
    if (fragments < 2) {
      mol->ClearAtomMark(kMarkFragment);
      continue;
    }
    for (std::int32_t fragment = 1; fragment <= fragments; ++fragment) {
      std::unique_ptr<TEdMol> part = TEdMol::CreateFragment(*mol, fragment, &picture, false, true);
      if (!part) continue;
      if (!part->Atoms().IsEmpty()) part->Atoms().At(0)->IsNew = true;
      picture.Insert(std::move(part));
    }
    picture.FreeObject(mol);
    ++split;
  }
  MergeMoleculesSharingKeys(picture);
  monomers.Reattach();
  return split;
}

int MarkAndSplitFragments(TPicture& picture) {
  ForEachPictureMolecule(picture, [](TEdMol& mol) {
    if (!mol.Atoms().IsEmpty()) mol.Atoms().At(0)->IsNew = true;
  });
  return SplitMoleculesIntoFragments(picture);
}

TFragmentBounds CollectFragmentBounds(TPicture& picture) {
  TFragmentBounds result;
  ForEachPictureMolecule(picture, [&](TEdMol& mol) {
    mol.RebuildNeighbours();
    const std::int32_t fragments = mol.MarkFragments();
    for (std::int32_t fragment = 1; fragment <= fragments; ++fragment) {
      TRect bounds{}, pointBounds{};
      mol.GetFragmentBounds(fragment, bounds, pointBounds);
      if (!IsValidBounds(bounds) || !IsValidBounds(pointBounds)) continue;
      result.bounds.push_back(bounds);
      result.pointBounds.push_back(pointBounds);
    }
    mol.ClearAtomMark(kMarkFragment);
  });
  return result;
}

bool TransformSelection(TPicture& picture, std::int32_t command, TEdBond* bond, TTransformOptions options) {
  TRPoint centre{};
  float angle = 0;
  switch (command) {
    case kTurnBondToXAxis:
    case kTurnBondToYAxis:
      if (bond == nullptr) return false;
      angle = TurnAngle(*bond, command == kTurnBondToXAxis, centre);
      break;
    case kMirrorTopBottom:
    case kMirrorLeftRight:
      if (!SelectedAtomBounds(picture, centre)) return false;
      break;
    case kFlipAboutBond:
      if (bond == nullptr) return false;
      break;
    default:
      return false;
  }
  const float cosine = std::cos(angle);
  const float sine = std::sin(angle);
  ForEachPictureMolecule(picture, [&](TEdMol& mol) {
    for (TEdAtom* atom : mol.Atoms()) {
      const bool bondAtom = bond != nullptr && (atom == bond->Atom1 || atom == bond->Atom2);
      if (!atom->IsFlagged() && !bondAtom) continue;
      atom->BeginMove();
      switch (command) {
        case kTurnBondToXAxis:
        case kTurnBondToYAxis:
          RotatePointSinCos(atom->X, atom->Y, centre.X, centre.Y, cosine, sine);
          break;
        case kMirrorTopBottom:
          atom->Y = 2 * centre.Y - atom->Y;
          break;
        case kMirrorLeftRight:
          atom->X = 2 * centre.X - atom->X;
          break;
        default:
          if (!bondAtom) HalfTurnAbout(*atom, *bond->Atom1, *bond->Atom2);
          break;
      }
      atom->EndMove();
    }
    mol.RefreshInMolObjects(kAllInMolObjects);
    const bool mirrors = command == kMirrorTopBottom || command == kMirrorLeftRight || command == kFlipAboutBond;
    if (!options.swapStereo || !mirrors) return;
    for (TEdBond* other : mol.Bonds()) {
      if (other == bond || !other->IsFlagged()) continue;
      if (other->Order == kOrderWedge) {
        other->Order = kOrderHash;
      } else if (other->Order == kOrderHash) {
        other->Order = kOrderWedge;
      } else {
        continue;
      }
      other->UpdateWidth();
    }
  });
  // Monomers whose atoms all moved take the same turn; a mirror turns them the other way. The others, and
  // every monomer after a turn in space, are built anew around their atoms.
  MonomersFollowSelection(picture, [&](TMonomer& monomer) {
    switch (command) {
      case kTurnBondToXAxis:
      case kTurnBondToYAxis:
        monomer.Rotate(centre, sine, cosine);
        break;
      case kMirrorTopBottom:
      case kMirrorLeftRight:
        monomer.Angle = -monomer.Angle;
        monomer.RebuildBrackets();
        break;
      default:
        monomer.RebuildBrackets();
        break;
    }
  });
  return true;
}

bool DetectAromaticRings(TPicture& picture) {
  bool had = false;
  bool has = false;
  ForEachPictureMolecule(picture, [&](TEdMol& mol) {
    if (mol.InMolObjects) {
      for (std::int32_t i = mol.InMolObjects->Count() - 1; i >= 0; --i) {
        if ((mol.InMolObjects->At(i)->ClassMask() & kInMolAromaRings) == 0) continue;
        mol.InMolObjects->AtFree(i);
        had = true;
      }
    }
    std::unique_ptr<TEdMolecule> molecule;
    {
      const TConversionOptionsScope scope(conversion_option::kAromaticDetection);
      try {
        molecule = CreateEdMoleculeFromEdMolLoose(mol, true);
      } catch (const EFail&) {
        return;
      }
    }
    if (!molecule->Rings) return;
    const TRings& rings = *molecule->Rings;
    for (int r = 0; r < rings.Count(); ++r) {
      const TRing& ring = *rings.At(r);
      if (!molecule->IsAromaticRing(ring)) continue;
      auto circle = std::make_unique<TAromaRing>(ring.Count, 1);
      bool complete = true;
      for (int k = 0; k < ring.Count && complete; ++k) {
        int first = 0;
        int second = 0;
        complete = ring.GetBond(k + 1, first, second) && first >= 1 && second >= 1 && first <= mol.Atoms().Count() &&
                   second <= mol.Atoms().Count();
        if (!complete) break;
        TEdBond* joining = FindBondBetween(mol.Atoms().At(first - 1), mol.Atoms().At(second - 1));
        complete = joining != nullptr;
        if (complete) circle->Insert(joining);
      }
      if (!complete) continue;
      circle->MakeCircle();
      mol.AddInMolObject(std::move(circle));
      has = true;
    }
  });
  return had || has;
}

void NumberSelectedAtoms(TPicture& picture) {
  // One running number over the page, so that no two atoms of its molecules share a number.
  int next = 1;
  ForEachPictureMolecule(picture, [&](const TEdMol& mol) { next = std::max(next, MaxAtomNumberText(mol) + 1); });
  ForEachPictureMolecule(picture, [&](TEdMol& mol) {
    for (TEdAtom* atom : mol.Atoms()) {
      if (!atom->IsSelected()) continue;
      atom->SetNumberText(std::to_string(next++));
      atom->Display.ShowNumber = true;
    }
  });
}

namespace {

/// The selected bond of the typical length among those not at a hydrogen atom, else among all; null
/// without a selected bond of some length.
const TEdBond* TypicalSelectedBond(const TPicture& picture) {
  std::vector<TEdBond*> selected;
  ForEachPictureMolecule(picture, [&](const TEdMol& mol) {
    for (TEdBond* bond : mol.Bonds())
      if (bond->IsSelected()) selected.push_back(bond);
  });
  return TypicalBondAmong(selected);
}

}  // namespace

bool ScaleSelectionToStandardBond(TPicture& picture) {
  const TEdBond* chosen = TypicalSelectedBond(picture);
  TRPoint centre{};
  if (chosen == nullptr || !SelectedAtomBounds(picture, centre)) return false;
  const float factor = static_cast<float>(GetMolPref().StandardBondLength) / chosen->GetLength3D();
  ForEachPictureMolecule(picture, [&](TEdMol& mol) {
    for (TEdAtom* atom : mol.Atoms()) {
      if (!atom->IsSelected()) continue;
      atom->BeginMove();
      atom->X = centre.X + (atom->X - centre.X) * factor;
      atom->Y = centre.Y + (atom->Y - centre.Y) * factor;
      atom->Z *= factor;
      atom->EndMove();
    }
    mol.RefreshInMolObjects(kAllInMolObjects);
  });
  return true;
}

void ExpandPictureLabels(TEdMol& mol) {
  // Each expansion adds the atoms of its group to the list, so the labelled atoms are gathered first.
  std::vector<TEdAtom*> labelled;
  for (TEdAtom* atom : mol.Atoms())
    if (atom->HasAbbreviationLabel(true, true, true)) labelled.push_back(atom);
  for (TEdAtom* atom : labelled)
    if (mol.IndexOfAtom(atom) >= 0) atom->InterpretLabel(true);
}

}  // namespace ventrolo
