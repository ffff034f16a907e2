// The preparation of a molecule before comparison.
#include "chem/molecule/graph.h"
#include "chem/molecule/molecule.h"
#include "chem/switches.h"

namespace ventrolo {

void TMolecule::Normalize(NormalizeOptions options) {
  // The comparisons of polymer units hold for one search, which starts here.
  monoPairs_.reset();
  if (!options.force && Prepared) return;
  if (options.perceive) {
    EnsurePerceived();
    if (companions_) {
      for (TMolecule* companion : *companions_) companion->EnsurePerceived();
    }
    for (TMolecule* molecule : AuxMolecules2) molecule->EnsurePerceived();
  }
  SingleMonomerLink = false;
  ApplyAttachedTexts(options.perceive);
  if (!ChemSwitches().SkipDegreeCheck) {
    if (FragmentCount == 0) NumberFragments(*this, true);
    if (static_cast<int>(FragmentSizes.size()) != FragmentCount) {
      // One pass over the atoms rather than one per fragment: a salt mixture may hold thousands of ions.
      FragmentSizes.assign(static_cast<std::size_t>(std::max(FragmentCount, 0)), 0);
      for (const auto& atom : Slots()) {
        if (atom->FragmentNo >= 1 && atom->FragmentNo <= FragmentCount && atom->Symbol != atom_symbol::kHydrogen) {
          ++FragmentSizes[static_cast<std::size_t>(atom->FragmentNo - 1)];
        }
      }
    }
  }
  Prepared = true;
}

}  // namespace ventrolo
