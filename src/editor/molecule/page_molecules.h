// The drawn molecules of a page as the structure editing handlers walk them: in the order of the page's
// object list, and the tidy-up after atoms and bonds were removed, which frees molecules left empty and
// splits those that fell apart, moving atoms and bonds rather than copying them so that every other
// reference to them (monomers, the hot object, links) stays valid.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "edmol/bridge/picture_molecules.h"

namespace ventrolo {

class TEdAtom;
class TEdBond;
class TEdMol;
class TGraphObject;
class TPicture;

/// The molecules of the picture's top-level object list, in list order.
std::vector<TEdMol*> PageMolecules(const TPicture& picture);
/// As PageMolecules, only those with a selected atom or bond.
std::vector<TEdMol*> SelectedPageMolecules(const TPicture& picture);
/// The object as a drawn molecule; null for any other object.
TEdMol* AsEdMol(TGraphObject* object);

/// Splits the molecule into its connected fragments: the first stays in the molecule, each further one
/// moves with its atoms, bonds and in-molecule objects into a new molecule placed right after it in the
/// picture. A molecule that holds pending objects stays whole. Answers the number of fragments.
std::int32_t SplitMoleculeInPlace(TEdMol& mol);

/// What the tidy-up after a removal did.
struct TPageTidyResult {
  std::int32_t FreedMolecules = 0;
  std::int32_t NewMolecules = 0;
};

/// Frees every molecule that has neither atoms nor pending objects left, and splits every molecule whose
/// atoms no longer hang together. The freed molecules' areas are reported for repaint.
TPageTidyResult TidyPageMolecules(TPicture& picture);

}  // namespace ventrolo
