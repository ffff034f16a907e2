#include "chem/convert/charge_separation.h"

#include "chem/molecule/molecule.h"

namespace ventrolo {

void ChargeSeparateNitrogenOxides(TMolecule& molecule) {
  constexpr int kFiveValent = 5;
  for (int n = 1; n <= molecule.Count(); ++n) {
    const TAtom& nitrogen = *molecule.Atom(n);
    if (nitrogen.Symbol != "N " || nitrogen.Charge != 0 || AtomValence(nitrogen) != kFiveValent) continue;
    for (const TNeighbourEntry entry : nitrogen.Neighbours) {
      if (!entry.IsOccupied() || entry.Code != bond_code::kChainDouble || molecule.GetAtomSymbol(entry.Atom) != "O ") {
        continue;
      }
      molecule.SetBondCode(n, entry.Atom, BondWrite::Replace, bond_code::kChainSingle);
      molecule.SetAtomCharge(n, 1);
      molecule.SetAtomCharge(entry.Atom, -1);
      break;
    }
  }
}

}  // namespace ventrolo
