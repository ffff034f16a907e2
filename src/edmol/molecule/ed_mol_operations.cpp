// What the editing layer, the file bridges and the molecule's own atoms and bonds ask of the drawn
// molecule: neighbours and work marks, fragments, state bits over all objects, and the recalculations
// that follow a change.
#include <algorithm>
#include <cmath>
#include <vector>

#include "chem/elements/element_table.h"
#include "document/pages/info_port.h"
#include "document/pages/picture.h"
#include "edmol/molecule/bond_grid.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/molecule/typical_bond.h"
#include "edmol/objects/aroma_ring.h"
#include "edmol/settings/editor_state.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

constexpr float kFlatTolerance = 0.001f;
/// Atoms nearer the page's edge than this are moved in.
constexpr std::int32_t kPageMargin = 20;

constexpr float kQuarterTurn = 1.570795f;
constexpr float kEighthTurn = 0.7853985f;
constexpr float kThreeEighthsTurn = 2.3561915f;
constexpr float kStraight = 3.14159f;
constexpr float kStraightTolerance = 0.1f;

bool IsWedgeKind(int drawKind) { return drawKind == kOrderWedge || drawKind == kOrderHash; }
bool IsMultipleKind(int drawKind) { return drawKind == kOrderDouble || drawKind == kOrderTriple; }

/// The direction from a bond to the side its second line is drawn on; zero when centred.
TRPoint SideNormal(const TEdBond& bond) {
  const float gx = -(bond.Atom1->Y - bond.Atom2->Y);
  const float gy = bond.Atom1->X - bond.Atom2->X;
  if (bond.Side == kSide2) return {-gx, -gy};
  if (bond.Side == kSide3) return {gx, gy};
  return {0, 0};
}

/// Both centred, or both drawn on the same side.
bool SidesAgree(const TEdBond& a, const TEdBond& b) {
  if (a.Side == kSideCentred || b.Side == kSideCentred) return a.Side == b.Side;
  const TRPoint na = SideNormal(a);
  const TRPoint nb = SideNormal(b);
  return na.X * nb.X + na.Y * nb.Y > 0;
}

/// The end records of the bond at one of its atoms: the neighbouring bonds at the smallest and the largest
/// angle, for a bare vertex only.
void ComputeEnd(TEdBond& bond, TEdAtom& atom, TBondEnd& first, TBondEnd& second) {
  first.Clear();
  second.Clear();
  if (!atom.IsBareVertex()) return;
  const int drawKind = bond.GetDrawKind();
  const bool wedge = IsWedgeKind(drawKind);
  const TEdAtom* other = bond.OtherAtom(&atom);
  TEdBond* smallest = nullptr;
  TEdBond* largest = nullptr;
  float smallAngle = 0;
  float largeAngle = 0;
  for (int i = 0; i < atom.Neighbours.Count(); ++i) {
    TEdBond* neighbour = atom.Neighbours.BondAt(i);
    if (neighbour == nullptr || neighbour == &bond) continue;
    const TEdAtom* far = neighbour->OtherAtom(&atom);
    if (far == nullptr || far == other) continue;
    if (wedge && (!IsWedgeKind(neighbour->GetDrawKind()) || neighbour->Position == kHashDashed ||
                  (neighbour->Position != kWedgeBand && neighbour->Atom1 == &atom))) {
      continue;
    }
    const float angle = VertexAngle(other->X, other->Y, atom.X, atom.Y, far->X, far->Y);
    if (smallest == nullptr || angle < smallAngle) {
      smallest = neighbour;
      smallAngle = angle;
    }
    if (largest == nullptr || angle > largeAngle) {
      largest = neighbour;
      largeAngle = angle;
    }
  }
  if (smallest == nullptr) return;
  first.Neighbour = smallest;
  second.Neighbour = largest;
  if (wedge) {
    first.Angle = smallAngle / 2.0f;
    if (first.Angle > kThreeEighthsTurn) first.Angle += kQuarterTurn;
    second.Angle = largeAngle / 2.0f;
    if (second.Angle < kEighthTurn) second.Angle -= kQuarterTurn;
    return;
  }
  if (EditorState().CumulatedBondDots && drawKind == kOrderDouble && atom.Neighbours.Count() == 2 &&
      largest->GetDrawKind() == kOrderDouble && std::fabs(largeAngle - kStraight) < kStraightTolerance &&
      SidesAgree(bond, *largest)) {
    first.Angle = kEndDotWanted;
  }
}

}  // namespace

void TEdMol::ComputeBondEnds(bool reset) {
  for (TEdBond* bond : Bonds()) {
    const int drawKind = bond->GetDrawKind();
    if (!IsWedgeKind(drawKind) && !IsMultipleKind(drawKind)) continue;
    if (reset) {
      for (TBondEnd& end : bond->Ends) end.Clear();
      continue;
    }
    ComputeEnd(*bond, *bond->Atom1, bond->Ends[0], bond->Ends[1]);
    ComputeEnd(*bond, *bond->Atom2, bond->Ends[2], bond->Ends[3]);
  }
}

void TEdMol::RebuildNeighbours() {
  for (TEdAtom* atom : Atoms()) atom->Neighbours.Clear();
  for (TEdBond* bond : Bonds()) {
    bond->Atom1->Neighbours.Add(bond);
    bond->Atom2->Neighbours.Add(bond);
  }
}

void TEdMol::MarkIsolatedAtoms() {
  for (TEdAtom* atom : Atoms()) atom->IsolationMark = 1;
  for (TEdBond* bond : Bonds()) {
    bond->Atom1->IsolationMark = 0;
    bond->Atom2->IsolationMark = 0;
  }
}

void TEdMol::NumberAtoms(int mark) {
  for (std::int32_t i = 0; i < Atoms().Count(); ++i) Atoms().At(i)->Mark(mark) = i;
}

void TEdMol::SetBondMark(int mark, std::int32_t value) {
  for (TEdBond* bond : Bonds()) bond->Mark(mark) = value;
}

void TEdMol::ClearAtomMark(int mark) {
  for (TEdAtom* atom : Atoms()) atom->Mark(mark) = 0;
}

void TEdMol::ClearBondMark(int mark) { SetBondMark(mark, 0); }

TEdAtom* TEdMol::FindAtomWithMark(int mark, std::int32_t value) const {
  return Atoms().FirstThat([&](const TEdAtom* atom) { return atom->Mark(mark) == value; });
}

TEdBond* TEdMol::FindBondWithMark(int mark, std::int32_t value) const {
  return Bonds().FirstThat([&](const TEdBond* bond) { return bond->Mark(mark) == value; });
}

std::int32_t TEdMol::MarkFragments() { return MarkFragmentsFrom(false, nullptr); }

std::int32_t TEdMol::MarkFragmentsFrom(bool selectedOnly, TEdAtom* start) {
  if (Atoms().IsEmpty()) return 0;
  ClearAtomMark(kMarkFragment);
  const auto accepted = [selectedOnly](const TEdAtom* atom, const TEdBond* through) {
    if (atom->Mark(kMarkFragment) != 0) return false;
    if (!selectedOnly) return true;
    return atom->IsSelected() && (through == nullptr || through->IsSelected());
  };
  std::int32_t counter = 1;
  std::vector<TEdAtom*> stack;
  stack.reserve(static_cast<std::size_t>(Atoms().Count()));
  const auto walkFrom = [&](TEdAtom* first) {
    if (!accepted(first, nullptr)) return false;
    first->Mark(kMarkFragment) = counter;
    stack.push_back(first);
    while (!stack.empty()) {
      TEdAtom* atom = stack.back();
      stack.pop_back();
      for (int i = 0; i < atom->Neighbours.Count(); ++i) {
        TEdBond* bond = atom->Neighbours.BondAt(i);
        TEdAtom* next = atom->Neighbours.NeighbourAt(i);
        if (next == nullptr || !accepted(next, bond)) continue;
        next->Mark(kMarkFragment) = counter;
        stack.push_back(next);
      }
    }
    ++counter;
    return true;
  };
  if (start != nullptr) {
    walkFrom(start);
  } else {
    for (TEdAtom* atom : Atoms()) walkFrom(atom);
  }
  return counter - 1;
}

bool TEdMol::IsConnected(TEdAtom* a, TEdAtom* b) {
  std::vector<TEdAtom*> stack{a};
  a->Mark(kMarkVisit) = 1;
  while (!stack.empty()) {
    TEdAtom* atom = stack.back();
    stack.pop_back();
    if (atom == b) return true;
    for (int i = 0; i < atom->Neighbours.Count(); ++i) {
      TEdAtom* next = atom->Neighbours.NeighbourAt(i);
      if (next == nullptr || next->Mark(kMarkVisit) != 0) continue;
      next->Mark(kMarkVisit) = 1;
      stack.push_back(next);
    }
  }
  return false;
}

void TEdMol::SetMarkForSelected(std::int32_t value) {
  for (TEdAtom* atom : Atoms()) atom->Mark(kMarkFragment) = atom->IsFlagged() ? value : 0;
  for (TEdBond* bond : Bonds()) bond->Mark(kMarkVisit) = bond->IsFlagged() ? value : 0;
}

bool TEdMol::HasNewObjects() const {
  return Bonds().FirstThat([](const TEdBond* bond) { return bond->IsNew; }) != nullptr ||
         Atoms().FirstThat([](const TEdAtom* atom) { return atom->IsNew; }) != nullptr;
}

void TEdMol::IncludeStateInAll(std::uint8_t bits) {
  for (TEdAtom* atom : Atoms()) atom->IncludeState(bits);
  for (TEdBond* bond : Bonds()) bond->IncludeState(bits);
}

void TEdMol::ExcludeStateInAll(std::uint8_t bits) {
  for (TEdAtom* atom : Atoms()) atom->ExcludeState(bits);
  for (TEdBond* bond : Bonds()) bond->ExcludeState(bits);
}

void TEdMol::ClearSelectionQuietly() {
  constexpr auto kKeep = static_cast<std::uint8_t>(~kQuietSelectionMask);
  for (TEdAtom* atom : Atoms()) atom->State &= kKeep;
  for (TEdBond* bond : Bonds()) bond->State &= kKeep;
}

bool TEdMol::HasSelection() const {
  return Atoms().FirstThat([](const TEdAtom* atom) { return atom->IsFlagged(); }) != nullptr ||
         Bonds().FirstThat([](const TEdBond* bond) { return bond->IsFlagged(); }) != nullptr;
}

std::int32_t TEdMol::CountFlaggedAtoms() const {
  std::int32_t count = 0;
  for (const TEdAtom* atom : Atoms()) count += atom->IsFlagged();
  return count;
}

bool TEdMol::HasFlaggedOrNew() const {
  return Atoms().FirstThat([](const TEdAtom* atom) { return atom->IsFlagged() || atom->IsNew; }) != nullptr ||
         Bonds().FirstThat([](const TEdBond* bond) { return bond->IsFlagged() || bond->IsNew; }) != nullptr;
}

void TEdMol::PlaceDoubleBonds() {
  RebuildNeighbours();
  std::vector<TEdAtom*> stack;
  stack.reserve(static_cast<std::size_t>(Atoms().Count()));
  for (TEdBond* bond : Bonds()) {
    if (bond->GetDrawKind() == kOrderDouble) bond->ChooseDoubleBondSide(stack);
  }
}

void TEdMol::MarkRingBonds() {
  RebuildNeighbours();
  // A bond lies in a ring exactly when it is no bridge; one depth-first walk finds every bridge, where a
  // ring test per bond would walk the molecule once for each bond. Atoms are known by their list index;
  // an order of 0 is an atom not reached yet.
  const auto count = static_cast<std::size_t>(Atoms().Count());
  std::vector<std::int32_t> order(count, 0);
  std::vector<std::int32_t> low(count, 0);
  for (TEdBond* bond : Bonds()) bond->RingBond = true;
  struct TFrame {
    TEdAtom* atom;
    std::size_t index;
    TEdBond* via;
    int next;
  };
  std::vector<TFrame> stack;
  std::int32_t counter = 0;
  for (std::size_t root = 0; root < count; ++root) {
    if (order[root] != 0) continue;
    order[root] = low[root] = ++counter;
    stack.push_back({Atoms().At(static_cast<int>(root)), root, nullptr, 0});
    while (!stack.empty()) {
      TFrame& frame = stack.back();
      if (frame.next < frame.atom->Neighbours.Count()) {
        const int i = frame.next++;
        TEdBond* bond = frame.atom->Neighbours.BondAt(i);
        if (bond == nullptr || bond == frame.via) continue;
        const std::int32_t next = IndexOfAtom(bond->OtherAtom(frame.atom));
        if (next < 0) continue;
        const auto n = static_cast<std::size_t>(next);
        if (order[n] != 0) {
          low[frame.index] = std::min(low[frame.index], order[n]);
        } else {
          order[n] = low[n] = ++counter;
          stack.push_back({Atoms().At(next), n, bond, 0});
        }
        continue;
      }
      const TFrame done = frame;
      stack.pop_back();
      if (stack.empty()) continue;
      const std::size_t parent = stack.back().index;
      low[parent] = std::min(low[parent], low[done.index]);
      if (low[done.index] > order[parent]) done.via->RingBond = false;
    }
  }
}

void TEdMol::RefreshInMolObjects(std::uint8_t mask) {
  if (!InMolObjects) return;
  for (TInMolObject* object : *InMolObjects) {
    if ((object->ClassMask() & mask) != 0) object->Recalculate();
  }
}

void TEdMol::RecomputeBondOutlines() {
  TGraphInfoPort port(Owner != nullptr ? Owner->Resolution() : kAbstractResolution);
  RebuildNeighbours();
  ComputeBondEnds(false);
  for (TEdBond* bond : Bonds()) {
    bond->ComputeBondLines(port, false, false);
    bond->AddPenToOutline();
  }
  if (Owner == nullptr) return;
  // The outlines stand still while the crossings are settled, so one grid serves every bond.
  const TBondGrid grid(*Owner, GetMolPref().CrossingGap);
  for (TEdBond* bond : Bonds()) bond->UpdateCrossings(&grid);
}

void TEdMol::UpdateAtomBounds() {
  for (TEdAtom* atom : Atoms()) atom->UpdateLayout();
}

void TEdMol::RefreshAtoms() {
  for (TEdAtom* atom : Atoms()) atom->Refresh();
}

void TEdMol::RecalcSizes() {
  for (TEdAtom* atom : Atoms()) atom->LayoutLabel();
  for (TEdBond* bond : Bonds()) bond->CalcWidth();
}

void TEdMol::RecalcGeometry() {
  UpdateAtomBounds();
  PlaceDoubleBonds();
  const TSizingByFactorScope sizing(true);
  RecalcSizes();
}

bool TEdMol::ShiftToPositive() {
  const TRect bounds = GetBoundsRect();
  if (bounds.Left > bounds.Right) return false;
  const std::int32_t dx = bounds.Left < 0 ? kPageMargin - bounds.Left : 0;
  const std::int32_t dy = bounds.Top < 0 ? kPageMargin - bounds.Top : 0;
  if (dx == 0 && dy == 0) return false;
  Move(static_cast<float>(dx), static_cast<float>(dy));
  ReportRepaintBounds(GetBoundsRect());
  if (CrossingStyle != nullptr) CrossingStyle->UpdateCrossings(this);
  EditorState().CrossingsChanged = true;
  return true;
}

float TEdMol::AverageBondLength() const {
  if (Bonds().IsEmpty()) return 0.0f;
  double sum = 0.0;
  for (const TEdBond* bond : Bonds()) sum += bond->GetLength3D();
  return static_cast<float>(sum / Bonds().Count());
}

TEdBond* TEdMol::FindTypicalBond() const {
  std::vector<TEdBond*> bonds;
  bonds.reserve(static_cast<std::size_t>(Bonds().Count()));
  for (TEdBond* bond : Bonds()) bonds.push_back(bond);
  return TypicalBondAmong(bonds);
}

bool TEdMol::IsFlat() const {
  if (Atoms().IsEmpty()) return true;
  const float z = Atoms().At(0)->Z;
  return Atoms().FirstThat([z](const TEdAtom* atom) { return std::fabs(atom->Z - z) > kFlatTolerance; }) == nullptr;
}

bool TEdMol::HasDelocalizations() const {
  if (!InMolObjects) return false;
  return InMolObjects->FirstThat(
             [](const TInMolObject* object) { return (object->ClassMask() & kInMolDelocalizations) != 0; }) != nullptr;
}

bool TEdMol::IsBondInAromaticRing(const TEdBond* bond) const {
  if (!InMolObjects) return false;
  return InMolObjects->FirstThat([bond](const TInMolObject* object) {
    return (object->ClassMask() & kInMolAromaRings) != 0 && object->ContainsBond(bond);
  }) != nullptr;
}

bool TEdMol::IsBondInInMolObject(const TEdBond* bond) const {
  if (!InMolObjects) return false;
  return InMolObjects->FirstThat([bond](const TInMolObject* object) { return object->ContainsBond(bond); }) != nullptr;
}

bool TEdMol::IsAtomInInMolObject(const TEdAtom* atom) const {
  if (!InMolObjects) return false;
  return InMolObjects->FirstThat([atom](const TInMolObject* object) { return object->ContainsAtom(atom); }) != nullptr;
}

}  // namespace ventrolo
