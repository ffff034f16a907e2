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

/// The implicit hydrogens of the atoms in bonds of code 4 become those of the Kekulé structure that the
/// conversion finds, with lone-pair donors made saturated where the system cannot alternate otherwise (the N
/// of pyrrole keeps its hydrogen, the S of thiophene takes none). An atom with a stated count (indexed by
/// atom number - 1; the list may be short) keeps it, and the structure is found around it. The bonds stay
/// as they are; a system with no Kekulé structure keeps the hydrogens it had.
void FitKekuleHydrogens(TMolecule& molecule, const std::vector<std::optional<int>>& statedHydrogens);

/// The working copy: tag 4 of every atom holds the valence it may reach.
class TAromaConvMolecule : public TMolecule {
 public:
  explicit TAromaConvMolecule(const TMolecule& source);
};

}  // namespace ventrolo
