// The clean-up of a drawn molecule: it is handed to one of the two clean-up libraries as a molecule, and the
// new coordinates are written back into the drawn atoms. The method is chosen automatically: the first one
// enabled, or, when the same structure is cleaned again, the next one, so that repeated clean commands cycle
// through the enabled methods. Drawn stereo centres keep their configuration by turned wedges.
//
// Methods: 1 the full layout of the core clean-up library; 2 the fitted layout that keeps the drawing's
// orientation; 3 the fitted layout that may also mirror it.
#pragma once

#include <array>
#include <memory>

#include "chem/convert/clean_dll.h"

namespace ventrolo {

class T3DCoordMolecule;
class TEdMol;
struct TDrawnStructure;

inline constexpr int kCleanMethodAuto = 0;
inline constexpr int kCleanMethodFull = 1;
inline constexpr int kCleanMethodGentle = 2;
inline constexpr int kCleanMethodMirroring = 3;
inline constexpr int kCleanMethodCount = 3;

class TExtCleanDLL : public TCleanDLL {
 public:
  explicit TExtCleanDLL(const std::filesystem::path& folder = {});

  /// New coordinates for the drawn molecule's atoms (z 0); true when they were applied.
  bool Clean(TEdMol& mol, int method);
  /// New coordinates of the molecule, one point per atom, by the method (0: chosen automatically).
  bool CleanEdMolecule(T3DCoordMolecule& molecule, std::unique_ptr<TCleanCoord>& coords, int method);
  /// The method the automatic choice takes for the molecule, remembering it as the last one cleaned.
  int ChooseMethod(const T3DCoordMolecule& molecule);

  bool KeepStereo = true;
  bool UseLibrary = true;
  /// Whether methods 1 to 3 may be chosen.
  std::array<bool, kCleanMethodCount> MethodEnabled{};

 private:
  /// The first enabled method from `from` on, else from 1; 1 when none is enabled.
  int NextEnabledMethod(int from) const;
};

/// The drawn molecule as a molecule with its coordinates: elements, charges, implicit hydrogens, bond
/// orders and wedges, atom i for drawn atom i. Raises EFail for an atom of more than twelve bonds.
std::unique_ptr<T3DCoordMolecule> LayoutMoleculeOf(const TDrawnStructure& drawn);

/// Forgets the last structure cleaned, so that the next clean starts with the first method.
void ForgetLastCleanedStructure();

/// Installs the clean-up of drawn fragments; start-up calls it once.
void RegisterFragmentClean();

}  // namespace ventrolo
