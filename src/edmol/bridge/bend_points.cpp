#include "edmol/bridge/bend_points.h"

#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {

constexpr int kNitrogen = 7;
constexpr int kOxygen = 8;
constexpr int kNitroBondValence = 5;

bool IsBendPoint(const TEdAtom& atom) {
  return atom.IsAttachmentElement() && atom.Neighbours.Count() == 2 && !atom.HasAttachmentTag() && !atom.ChargeHolder;
}

}  // namespace

void RemoveBendPoints(TEdMol& mol) {
  mol.RebuildNeighbours();
  for (int i = mol.Atoms().Count() - 1; i >= 0; --i) {
    TEdAtom* atom = mol.Atoms().At(i);
    if (!IsBendPoint(*atom)) continue;
    TEdAtom* first = atom->Neighbours.NeighbourAt(0);
    TEdAtom* second = atom->Neighbours.NeighbourAt(1);
    TEdBond* firstBond = atom->Neighbours.BondAt(0);
    TEdBond* secondBond = atom->Neighbours.BondAt(1);
    if (firstBond != nullptr) mol.Bonds().Free(firstBond);
    if (secondBond != nullptr && secondBond != firstBond) mol.Bonds().Free(secondBond);
    mol.Atoms().Free(atom);
    if (first != nullptr && second != nullptr && first != second) AddEdSingleBond(first, second, first->SizeFactor);
    mol.RebuildNeighbours();
  }
}

void NormalizeNitroGroups(TEdMol& mol) {
  for (TEdAtom* atom : mol.Atoms()) {
    if (atom->AtomicNumber() != kNitrogen || atom->Charge != 0) continue;
    if (atom->GetBondValence(false, false) != kNitroBondValence) continue;
    // The neighbour list holds the atom's bonds in the order of the bond list.
    for (int i = 0; i < atom->Neighbours.Count(); ++i) {
      TEdBond* bond = atom->Neighbours.BondAt(i);
      if (bond == nullptr || bond->Order != kOrderDouble) continue;
      TEdAtom* oxygen = bond->Atom1 == atom ? bond->Atom2 : (bond->Atom2 == atom ? bond->Atom1 : nullptr);
      if (oxygen == nullptr || oxygen->AtomicNumber() != kOxygen) continue;
      bond->SetOrder(kOrderSingle);
      bond->UpdateWidth();
      oxygen->Charge = static_cast<std::int8_t>(oxygen->Charge - 1);
      if (!oxygen->ChargeGiven) oxygen->ChargeKept = true;
      break;
    }
  }
}

}  // namespace ventrolo
