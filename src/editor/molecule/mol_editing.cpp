#include "editor/molecule/mol_editing.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "base/prompt.h"
#include "base/resources.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "editor/molecule/page_molecules.h"
#include "editor/molecule/tool_ids.h"
#include "edmol/bridge/bridge_questions.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/molecule/ring_systems.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

namespace {

/// Most bonds an atom holds.
constexpr int kMaxAtomBonds = 12;
constexpr float kStraightOn = 3.14159f;
constexpr float kChainAngle = 2.094393f;
constexpr float kChainAngleOtherSide = 4.188786f;
/// A grown bond whose end would land on or near an atom turns in steps of 15 degrees, either way, up to a
/// half turn, to find room.
constexpr float kFreeTurnStep = kStraightOn / 12.0f;
constexpr int kFreeTurnSteps = 12;
/// How near to an atom, in bond lengths, the end of a grown bond may come.
constexpr float kFreeEndClearance = 0.5f;
/// Where the trial atom of CanGrowFrom stands: far off every page.
constexpr float kTrialPosition = -1073741824.0f;

constexpr ResId kRemoveHydrogensCaption{8045};
constexpr ResId kRemoveStereoHydrogensText{64697};
constexpr std::string_view kRemoveStereoHydrogensKey = "Ventrolo_RemoveStereoLinkedHydrogens";

const TElement* CurrentElement() {
  const TElement* element = EditorState().CurrentElement;
  return element != nullptr ? element : CarbonElement();
}

/// Hides no undo record: the trial atom of CanGrowFrom leaves the molecule as it found it.
class TQuietUndo {
 public:
  TQuietUndo() : saved_(std::exchange(EditorState().StructureUndoTracer, nullptr)) {}
  ~TQuietUndo() { EditorState().StructureUndoTracer = saved_; }
  TQuietUndo(const TQuietUndo&) = delete;
  TQuietUndo& operator=(const TQuietUndo&) = delete;

 private:
  TStructureUndoTracer* saved_;
};

void RenewDelocalizations(TEdBond* bond) {
  if (bond == nullptr) return;
  bond->Atom1->UpdateDelocalizations();
  bond->Atom2->UpdateDelocalizations();
}

/// No atom of the page but the one grown from shows its label at the point or stands nearer to it than the
/// clearance.
bool EndIsClear(const TPicture& page, const TEdAtom& from, float x, float y, float clearance) {
  const TPoint point = RPointToPoint({x, y});
  for (const TEdMol* mol : PageMolecules(page)) {
    for (const TEdAtom* other : mol->Atoms()) {
      if (other == &from) continue;
      if (other->LabelHit(point) || PointDistance(x, y, other->X, other->Y) < clearance) return false;
    }
  }
  return true;
}

/// Keeps the end of a bond grown from the atom where it is when that is clear; otherwise turns it about the
/// atom to the nearest clear direction. With no clear direction the end stays, to join what is there.
void TurnToFreeDirection(const TPicture& page, const TEdAtom& atom, TAtomPosition& end) {
  const float clearance = kFreeEndClearance * static_cast<float>(DefaultBondLength(atom.EffectiveScale()));
  if (EndIsClear(page, atom, end.X, end.Y, clearance)) return;
  for (int step = 1; step <= kFreeTurnSteps; ++step) {
    for (const float way : {1.0f, -1.0f}) {
      const float angle = way * static_cast<float>(step) * kFreeTurnStep;
      float x = end.X;
      float y = end.Y;
      RotatePointSinCos(x, y, atom.X, atom.Y, std::cos(angle), std::sin(angle));
      if (EndIsClear(page, atom, x, y, clearance)) {
        end.X = x;
        end.Y = y;
        return;
      }
    }
  }
}

void MakeHiddenLabelAutomatic(TEdAtom& atom) {
  if (atom.LabelMode != kLabelHidden) return;
  atom.LabelMode = kLabelAuto;
  atom.IncludeState(kStateLayoutDue);
}

}  // namespace

bool NewAtomPosition(const TEdAtom& atom, bool force, const TGrowContext& context, TAtomPosition& position) {
  const float length = static_cast<float>(DefaultBondLength(atom.EffectiveScale()));
  const int bonds = atom.BondCount();
  position = {atom.X, atom.Y, atom.Z};
  if (bonds >= kMaxAtomBonds) return false;
  if (bonds == 0) {
    position.X = atom.X + length;
    return true;
  }
  if (bonds >= 2) {
    atom.FreeDirectionPoint(position.X, position.Y, length);
    return true;
  }
  const TEdBond* bond = atom.Neighbours.BondAt(0);
  const TEdAtom* neighbour = atom.Neighbours.NeighbourAt(0);
  if (neighbour == nullptr) {
    position.X = atom.X + length;
    return true;
  }
  const auto placeAt = [&](float angle) {
    PointAtDistanceAngle(position.X, position.Y, neighbour->X, neighbour->Y, atom.X, atom.Y, angle, length);
  };
  if (force || context.Straight || (bond != nullptr && bond->Order == kOrderTriple)) {
    placeAt(kStraightOn);
    return true;
  }
  placeAt(kChainAngle);
  if (context.Tool.GrowsChains || neighbour->BondCount() != 2) return true;
  // Along a chain the new atom goes to the side away from the atom before the neighbour, so chains zigzag.
  const TEdAtom* before = nullptr;
  for (int i = 0; i < neighbour->Neighbours.Count() && before == nullptr; ++i) {
    const TEdAtom* other = neighbour->Neighbours.NeighbourAt(i);
    if (other != &atom) before = other;
  }
  if (before != nullptr && !PointsOnOppositeSides(position.X, position.Y, before->X, before->Y, neighbour->X,
                                                  neighbour->Y, atom.X, atom.Y)) {
    placeAt(kChainAngleOtherSide);
  }
  return true;
}

bool CanGrowFrom(TEdAtom& atom) {
  TEdMol* mol = atom.Owner;
  if (mol == nullptr || mol->Owner == nullptr) return false;
  const TQuietUndo quiet;
  TEdAtom* trial = AddEdAtom(*mol->Owner, CurrentElement(), mol, kTrialPosition, kTrialPosition, 0, 1.0f);
  if (trial == nullptr) return false;
  TEdBond* bond = AddEdSingleBond(&atom, trial, 1.0f);
  atom.CheckValence();
  const bool fits = bond != nullptr && atom.ValenceCorrect;
  if (bond != nullptr) mol->Bonds().Free(bond);
  mol->Atoms().Free(trial);
  atom.CheckValence();
  return fits;
}

TEdAtom* FindAtomLabelAt(const TPicture& page, TPoint point) {
  for (const TEdMol* mol : PageMolecules(page)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (atom->LabelHit(point)) return atom;
    }
  }
  return nullptr;
}

TAtomClickResult ClickOnAtom(TEdAtom& atom, const TGrowContext& context, TRect& area) {
  const TRepaintCollector repaint(area);
  TAtomClickResult result;
  const TElement* element = CurrentElement();
  if (atom.Element == element && atom.LabelMode == kLabelHidden) {
    MakeHiddenLabelAutomatic(atom);
    return result;
  }
  if (atom.Element != element && context.Tool.ReplacesElement) {
    atom.ReplaceElement(element);
    MakeHiddenLabelAutomatic(atom);
    result.ElementReplaced = true;
    return result;
  }
  TAtomPosition at;
  TEdMol* mol = atom.Owner;
  if (mol == nullptr || mol->Owner == nullptr || !CanGrowFrom(atom) || !NewAtomPosition(atom, false, context, at)) {
    return result;
  }
  // A click asks for a substituent: the new bond closes no ring by landing on an atom that happens to lie in
  // its way, as long as some direction is free.
  TurnToFreeDirection(*mol->Owner, atom, at);
  TEdAtom* there = FindAtomLabelAt(*mol->Owner, RPointToPoint({at.X, at.Y}));
  if (there != nullptr && there != &atom) {
    MergeAtomMolecules(&atom, there);
    result.Bond = FindBondBetween(&atom, there);
    RenewDelocalizations(result.Bond);
    return result;
  }
  TEdAtom* grown = AddEdAtom(*mol->Owner, element, mol, at.X, at.Y, at.Z, atom.EffectiveScale());
  if (grown == nullptr) return result;
  grown->CopyLinks(atom);
  result.Bond = AddEdSingleBond(&atom, grown, atom.EffectiveScale());
  RenewDelocalizations(result.Bond);
  return result;
}

void ReinterpretAllLabels(const TPicture& page, TRect& area) {
  const TRepaintCollector repaint(area);
  for (TEdMol* mol : PageMolecules(page)) {
    for (TEdAtom* atom : mol->Atoms()) atom->InterpretLabel(false);
  }
}

void ReinterpretBondAtomLabels(const TPicture& page, TRect& area) {
  const TRepaintCollector repaint(area);
  for (TEdMol* mol : PageMolecules(page)) {
    for (TEdBond* bond : mol->Bonds()) {
      if (!bond->IsNew) continue;
      bond->Atom1->InterpretLabel(false);
      bond->Atom2->InterpretLabel(false);
    }
  }
}

void DropRingsAtValenceErrors(const TPicture& page, TRect& area) {
  const TRepaintCollector repaint(area);
  for (TEdMol* mol : PageMolecules(page)) {
    if (!mol->InMolObjects || mol->InMolObjects->IsEmpty()) continue;
    std::unique_ptr<TEdRingSystems> systems = NewEdRingSystems(*mol);
    for (TEdAtom* atom : mol->Atoms()) {
      if (!atom->ValenceCorrect) RemoveRingSystemsWithAtom(*mol, *atom, true, systems.get());
    }
  }
}

void RenewCrossingsOfChanged(const TPicture& page, TRect& area) {
  const TRepaintCollector repaint(area);
  const auto changed = [](const TEdObject& object) { return object.IsNew || object.IsFlagged(); };
  for (TEdMol* mol : PageMolecules(page)) {
    if (mol->CrossingStyle == nullptr) continue;
    for (TEdBond* bond : mol->Bonds()) {
      if (changed(*bond) || changed(*bond->Atom1) || changed(*bond->Atom2)) {
        mol->CrossingStyle->RemoveCrossingsOfBond(*bond);
      }
    }
  }
}

void UpdateAllCrossings(const TPicture& page) {
  const auto visit = [](const auto& self, const TColl<TGraphObject>& objects) -> void {
    for (TGraphObject* object : objects) {
      if (TEdMol* mol = AsEdMol(object)) {
        if (mol->CrossingStyle != nullptr) mol->CrossingStyle->UpdateCrossings(mol);
      } else if (auto* group = dynamic_cast<TDrawGroup*>(object)) {
        self(self, group->Members);
      }
    }
  };
  visit(visit, page.Objects());
}

void RefreshSelectedAtoms(const TPicture& page) {
  for (TEdMol* mol : PageMolecules(page)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (atom->IsSelected()) atom->Refresh();
    }
    std::vector<TEdAtom*> stack;
    for (TEdBond* bond : mol->Bonds()) {
      if (bond->IsSelected() && bond->GetDrawKind() == kOrderDouble) bond->ChooseDoubleBondSide(stack);
    }
  }
}

void RelayoutSelectedLabels(const TPicture& page) {
  for (TEdMol* mol : PageMolecules(page)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (atom->IsSelected()) atom->LayoutLabel();
    }
  }
}

void RelayoutSelection(const TPicture& page) {
  for (TEdMol* mol : PageMolecules(page)) {
    for (TEdAtom* atom : mol->Atoms()) {
      if (atom->IsSelected()) atom->LayoutLabel();
    }
    for (TEdBond* bond : mol->Bonds()) {
      if (bond->IsSelected()) bond->UpdateWidth();
    }
  }
}

bool AddHydrogensOnPage(const TPicture& page, bool selectedOnly, TRect& area) {
  bool changed = false;
  for (TEdMol* mol : PageMolecules(page)) {
    if (!mol->AddExplicitHydrogens(selectedOnly)) continue;
    changed = true;
    area = UnionRect(area, mol->GetBoundsRect());
  }
  return changed;
}

bool RemoveHydrogensOnPage(const TPicture& page, bool selectedOnly, TRect& area) {
  const TRepaintCollector repaint(area);
  const std::vector<TEdMol*> molecules = PageMolecules(page);
  for (TEdMol* mol : molecules) {
    if (mol->HasBridgingHydrogen(selectedOnly)) return false;
  }
  bool withWedges = true;
  for (const TEdMol* mol : molecules) {
    if (!mol->HasWedgeToHydrogen(selectedOnly)) continue;
    withWedges = AskRemembered(kRemoveStereoHydrogensKey, LoadResStr(kRemoveStereoHydrogensText),
                               LoadResStr(kRemoveHydrogensCaption), mb::kIconQuestion | mb::kYesNo) == mb::kIdYes;
    break;
  }
  for (auto mol = molecules.rbegin(); mol != molecules.rend(); ++mol) {
    (*mol)->RemoveExplicitHydrogens(selectedOnly, withWedges);
  }
  return true;
}

}  // namespace ventrolo
