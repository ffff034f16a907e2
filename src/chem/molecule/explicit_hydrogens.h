// Folding explicit hydrogen atoms into the implicit counts of their neighbours, and the charge-separated
// form of pentavalent nitrogen.
#pragma once

namespace ventrolo {

class TMolecule;

struct HydrogenRemoval {
  bool includeD = false;      ///< deuterium too ("D ", or "H " of mass 2)
  bool includeT = false;      ///< tritium too ("T ", or "H " of mass 3)
  bool allowStereoH = false;  ///< also hydrogens whose bond carries a mark
  bool protectHeavy = false;  ///< keep hydrogens on boron and on metals
};

/// Removes the terminal hydrogen atoms that the options allow, adding one implicit hydrogen to each
/// neighbour, and renumbers the rest. True when atoms were removed.
bool RemoveExplicitHydrogens(TMolecule& molecule, HydrogenRemoval options);
bool RemoveHydrogens(TMolecule& molecule, bool includeD);
bool RemoveAllHydrogens(TMolecule& molecule);

/// Writes a neutral nitrogen of valence 5 with a chain N=O bond as N+ - O-, one oxygen per nitrogen. True
/// when a group was rewritten.
bool NormalizeNitroGroups(TMolecule& molecule);

}  // namespace ventrolo
