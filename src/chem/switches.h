// The process-wide switches of the chemistry core, in one place. Nothing in the core changes them except
// where a routine says so for its own duration; the initial values give what a chemist expects.
#pragma once

#include <cstdint>
#include <set>
#include <string>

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

  /// Structure from text rewrites the text with the abbreviations of "EXPAND.TXT" first.
  bool AbbreviationsEnabled = true;
  /// The symbol "Y " has default valence 1 (a univalent substituent rather than yttrium).
  bool YUnivalent = false;
  /// Comparing formula texts parses them afresh instead of through the cache of parsed formulas.
  bool BypassFormulaCache = false;
  /// Decimals of a displayed mass, by mass kind (average, monoisotopic, nominal). The mass of a
  /// structure as a number is rounded alike.
  int MassDecimals[3] = {3, 4, 0};

  /// Rings that share only one atom form one ring system.
  bool SpiroRingSystems = false;
  /// A 5- and a 7-membered all-carbon ring with alternating double bonds over both are aromatic together.
  bool AzuleneAromatic = true;
  /// After the ring rule, alternating conjugated carbon systems are looked for as a whole.
  bool DetectConjugatedCarbons = false;
  /// Such a conjugated system also enters the ring list as an aromatic ring.
  bool AddDetectedRings = false;
  /// Symbols (two characters, padded) whose atoms make a ring aromatic whatever its electron count, and
  /// admit atoms that no electron rule covers. Empty when there are none.
  std::set<std::string> GenericAromaticSymbols;

  /// A hydrogen-count query n of a search pattern asks for exactly n hydrogens, not at least n.
  bool ExactHCountMatch = false;
  /// An ordinary pattern atom matches only target atoms that agree on being aromatic.
  bool AromaticAtomMatch = false;
  /// A charged query atom asks for the same charge.
  bool ChargeMatch = true;
  /// Single-or-double query bonds and plain pattern bonds may match aromatic target bonds (with the
  /// pattern's aromatic-bond option).
  bool SDBondAromaticMatch = false;

  /// Kekulé assignment: flagged bonds that are not single are set aside and restored, and flagged bonds
  /// outside aromatic rings do not make the assignment fail.
  bool KekuleTolerant = false;
  /// Bonds set aside by the tolerant mode come back with the aromatic order.
  bool KekuleRestoreAromaticCodes = true;
  /// A flagged bond of a ring that is only partly flagged, and lies in no fully flagged ring, gets the
  /// aromatic order when its flag is cleared.
  bool KekulePartialRingsAromatic = false;
};

/// The one set of switches of the process.
TChemSwitches& ChemSwitches();

}  // namespace ventrolo
