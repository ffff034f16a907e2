// Aromatic bonds (code 4) to a Kekulé structure, system by system. A system that cannot alternate as it
// stands may have a few atoms made saturated (lone-pair donors such as the N of pyrrole), which then get
// a hydrogen when their valence asks for one. The work is done on a copy whose codes are copied back.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "chem/molecule/molecule.h"

namespace ventrolo {

struct KekuleConversion {
  bool addHydrogens = false;
  /// Systems are connected groups of aromatic bonds, and a system that fails does not end the conversion
  /// (else a system is every aromatic atom of one fragment, and a failure ends it).
  bool connectedSystems = false;
  /// A converted system is accepted only with at most maxSaturated saturated atoms (none without
  /// addHydrogens).
  bool limitSaturated = false;
  int maxSaturated = 0;
};

struct KekuleConversionResult {
  bool converted = false;
  int addedHydrogens = 0;
  /// The most saturated atoms met in a converted system.
  int maxSaturatedCount = 0;
};

/// The molecule keeps its bonds when nothing could be converted.
KekuleConversionResult ConvertAromaticToKekule(TMolecule& molecule, const KekuleConversion& options);
bool ConvertAromaticToKekuleSimple(TMolecule& molecule, const KekuleConversion& options);

/// The bonds of code 4 among the atoms made ring single and double bonds by the conversion's search, with
/// no atom made saturated; false, and the molecule unchanged, when they cannot alternate. Hydrogens count
/// towards an atom's valence where its tag 5 is nonzero.
bool AlternateAromaticBonds(TMolecule& molecule, const std::vector<int>& atoms);

/// What a file states about an atom's hydrogens: their count, or its valence (bond orders of the Kekulé
/// structure and hydrogens).
struct StatedHydrogens {
  std::optional<int> Count;
  std::optional<int> Valence;
};

/// An atom of an aromatic system in the Kekulé structure that the conversion finds.
struct KekuleValence {
  int Hydrogens = 0;
  /// The sum of its bond orders there, hydrogens not counted.
  int BondValence = 0;
};

/// The atoms in bonds of code 4 in the Kekulé structure that the conversion finds, with lone-pair donors
/// made saturated where a system cannot alternate otherwise: the N of pyrrole keeps its hydrogen, the S
/// of thiophene takes none. A count stated for an atom (indexed by atom number - 1; the list may be short)
/// holds and the structure is found around it; a stated valence gives the hydrogens its bonds there leave.
/// By atom number - 1; none for an atom outside aromatic bonds or in a system without a Kekulé structure.
/// The molecule does not change.
std::vector<std::optional<KekuleValence>> KekuleValences(const TMolecule& molecule,
                                                         const std::vector<StatedHydrogens>& stated);
/// The molecule's copy with its bonds of code 4 made the Kekulé structure that hydrogen fitting finds, the
/// hydrogens of each atom held as they stand; false when no system of them has one.
bool KekuleFormOf(const TMolecule& molecule, TMolecule& kekule);
/// The hydrogens of KekuleValences given to the atoms; the bonds stay as they are, and an atom of a system
/// without a Kekulé structure keeps its hydrogens unless a count is stated.
void FitKekuleHydrogens(TMolecule& molecule, const std::vector<StatedHydrogens>& stated);

/// The working copy: tag 4 of every atom holds the valence it may reach.
class TAromaConvMolecule : public TMolecule {
 public:
  explicit TAromaConvMolecule(const TMolecule& source);
};

}  // namespace ventrolo
