// Small questions and refreshes on drawn molecules and the objects that hold them, for the editing
// commands, the filters and the document code.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"

namespace ventrolo {

class TEdAtom;
class TEdMol;
class TGraphObject;

/// Ring bonds and double-bond sides again, for a molecule or every molecule inside a group.
void RefreshMoleculeBonds(TGraphObject& object);
/// A molecule, or a one-sided bracket or a group that carries a key.
bool IsChemicalObject(const TGraphObject& object);
/// With selectedOnly only selected atoms and bonds count.
bool HasPointAtom(const TEdMol& mol, bool selectedOnly);
int CountCoordinateBonds(const TEdMol& mol, bool selectedOnly);
/// A monomer of the molecule's picture has an atom of this molecule (selected, with selectedOnly).
bool MoleculeInPictureHasMonomerOf(const TEdMol& mol, bool selectedOnly);
/// Mapping numbers from 1000 on stand for mass numbers: 1000 the element's own, 1019 + d its mass + d.
/// Every mapping number is cleared afterwards.
void ConvertMappingToMassNumbers(TEdMol& mol);
/// The largest whole number among the number texts; 0 without one.
int MaxAtomNumberText(const TEdMol& mol);
/// The mean position of the atoms; false (and the origin) without atoms.
bool GetAtomCentre(const TEdMol* mol, TRPoint& point);

struct TCopyChemistryOptions {
  bool withNumberText = false;
  /// Derive the display flags from the values, else copy them.
  bool setDisplayFlags = false;
};
void CopyAtomChemistry(const TEdAtom& source, TEdAtom& target, TCopyChemistryOptions options);

struct TAtomFormulaText {
  std::string text;
  bool hydrogenBefore = false;
};
/// The element, its hydrogens and charge as a formula text, for atoms that show their symbol.
TAtomFormulaText BuildAtomFormulaText(const TEdAtom& atom, bool hydrogenFirst, bool signsAsText);

}  // namespace ventrolo
