// From the molecule object to a drawn molecule: how a structure from outside the drawing (a file record, a
// calculation, structure from text, an expanded abbreviation) comes onto a page. The bond codes map back
// onto orders and kinds (the inverse of EdBondToBondCode), special bonds onto attachment points, polymer
// units onto one-sided brackets, and the hydrogen counts, charges, valences and isotopes of the records
// are reconciled with what the drawn atoms work out for themselves.
#pragma once

#include <memory>

#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

class T2DCoordMolecule;
class TAtomStyle;
class TBondStyle;
class TMolecule;
class TPicture;

/// The styles of the new atoms and bonds; null ones are the editor's current styles.
struct TExternStyles {
  const TAtomStyle* atom = nullptr;
  const TBondStyle* bond = nullptr;
};

class TExternEdMol : public TEdMol {
 public:
  /// The drawn molecule of the molecule, on the picture (not inserted); EFail for a molecule without atoms.
  static std::unique_ptr<TExternEdMol> Create(const TMolecule& molecule, TPicture& picture, TExternStyles styles = {});
  /// As Create; from an editor molecule also its coordinate triples, number texts, element lists, labels and
  /// radicals.
  static std::unique_ptr<TExternEdMol> CreateWithExtras(const TMolecule& molecule, TPicture& picture,
                                                        TExternStyles styles = {});
  /// As Create, the atoms then placed at the molecule's 2D coordinates.
  static std::unique_ptr<TExternEdMol> CreateFrom2D(const T2DCoordMolecule& molecule, TPicture& picture,
                                                    TExternStyles styles = {});

  /// Set only when no attachment atom "R " was met: the only bond, else the second one.
  TEdBond* AnchorBond = nullptr;

 protected:
  explicit TExternEdMol(TPicture& picture) : TEdMol(&picture) {}
  /// Fills an empty molecule from the chemical one, then places the atoms at its 2D coordinates.
  static void FillFrom2D(TExternEdMol& mol, const T2DCoordMolecule& molecule, TExternStyles styles);

 private:
  static std::unique_ptr<TExternEdMol> Build(const TMolecule& molecule, TPicture& picture, TExternStyles styles,
                                             bool withExtras);
  static void Fill(TExternEdMol& mol, const TMolecule& molecule, TExternStyles styles, bool withExtras);
  class TBuilder;
};

/// While set, the next conversion leaves out the atoms "R " (the attachment of an abbreviation being
/// expanded) and anchors the molecule at the atom bonded to it. Every conversion clears it.
void SetBuildingGroupFlag();
bool BuildingGroupFlag();

}  // namespace ventrolo
