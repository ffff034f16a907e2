// The process-wide switches of the chemistry core, in one place. Nothing in the core changes them except
// where a routine says so for its own duration; the initial values give what a chemist expects.
#pragma once

#include <cstdint>

namespace ventrolo {

/// The charge value that marks an atom whose bond to a removed atom was cut when cutting writes nothing.
inline constexpr std::int32_t kNoChargeMarkOff = 254;

struct TChemSwitches {
  /// A charge value marking an atom whose bond to a removed atom was cut: such an atom counts one extra
  /// valence and its charge is no charge. kNoChargeMarkOff: cutting writes nothing; 0: the rule is off.
  std::int32_t NoChargeValue = kNoChargeMarkOff;
  /// Cutting a bond to a removed atom adds the bond's plain order to the remaining atom's hydrogens.
  bool CutBondsAddHydrogens = false;
  /// Atoms with a non-zero tag get their tags written with the molecule.
  bool StoreAtomTags = false;
  /// Atom comparison ignores neighbour counts, and the preparation builds no fragment sizes.
  bool SkipDegreeCheck = false;
  /// Equivalent atoms must agree on being aromatic.
  bool CompareAromaticAtoms = false;
  /// Mapping two molecules first compares their formula keys.
  bool FormulaPrecheck = false;
  /// The substructure match accepts an atom pair already mapped to each other without testing it again.
  bool ReuseMappedPairs = false;
};

/// The one set of switches of the process.
TChemSwitches& ChemSwitches();

}  // namespace ventrolo
