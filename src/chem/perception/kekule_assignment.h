// Kekulé assignment: aromatic bonds (code 4, or bonds with the aromatic flag) become alternating single
// and double bonds, ring system by ring system, by a search that backtracks and accepts an assignment only
// when the rings come out aromatic again and no charged nitrogen would need a hydrogen. Nitro and carboxyl
// groups drawn with aromatic bonds are written out. The work is done on a copy; the molecule changes only
// when every ring system succeeded.
#pragma once

#include "chem/molecule/molecule.h"

namespace ventrolo {

class TRingMembers;

/// The largest molecule the assignment takes.
inline constexpr int kKekuleMaxAtoms = 255;

/// True when there was nothing to do or the assignment succeeded (bond codes, and the charges it set for
/// nitro and carboxylate groups, are written back and the hydrogens fitted again); false when it failed
/// or the molecule has more than kKekuleMaxAtoms atoms, and then the molecule is unchanged.
/// With OnlyAromaticCodes, bonds that are merely flagged do not count as work.
bool KekulizeAromaticBonds(TMolecule& molecule, bool onlyAromaticCodes);

/// The working copy of the assignment.
class TCpssAromaMolecule : public TMolecule {
 public:
  bool KekulizeCopy();
  void FixAromaticOxygenGroups();
  bool PrepareAromaticRings();
  bool AssignRingSystems();
  bool AssignRingSystem(TRingMembers& system);
  bool AssignFromAtom(int atom, int depth);
  bool ContinueAssignment(bool intermediate);
  void UndoAssignment(int level);
  bool CanBeDouble(int a, int b) const;

  /// The ring system being assigned; not owned.
  TRingMembers* CurrentSystem = nullptr;
};

}  // namespace ventrolo
