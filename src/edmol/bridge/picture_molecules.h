// Operations on all molecules of a page at once, as the editing commands, the filters and the document code
// use them: walking the molecules of a picture's top-level list, finding atoms and bonds by work mark or
// under the pointer, splitting molecules into their fragments, flipping and turning the selection, finding
// aromatic rings and numbering atoms. Nested groups are walked by picture_traversal.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

class TEdAtom;
class TEdBond;
class TEdMol;
class TPicture;

/// Calls action with every molecule of the picture's top-level list, in list order.
void ForEachPictureMolecule(const TPicture& picture, const std::function<void(TEdMol&)>& action);
/// The next molecule at or after index (with selectedOnly one that has a selection); index moves past it.
TEdMol* NextEdMol(const TPicture& picture, std::int32_t& index, bool selectedOnly);
int CountPictureMolecules(const TPicture& picture, bool selectedOnly);
/// Frees every molecule of the list, last first.
void RemovePictureMolecules(TPicture& picture);
bool PictureHasMolecule(const TPicture& picture);
bool PictureHasNonMolecule(const TPicture& picture);
bool PictureHasSelectedAtom(const TPicture& picture);
bool PictureHasSelectedBond(const TPicture& picture);
void IncludeStateInPicture(TPicture& picture, std::uint8_t bits);
/// Clears the bits on every atom and bond of every molecule but except.
void ExcludeStateInPicture(TPicture& picture, std::uint8_t bits, const TEdMol* except);

struct TFoundAtom {
  TEdAtom* atom = nullptr;
  TEdMol* mol = nullptr;
};
struct TFoundBond {
  TEdBond* bond = nullptr;
  TEdMol* mol = nullptr;
};
TFoundAtom FindAtomWithMarkInPicture(const TPicture& picture, int mark, std::int32_t value, bool selectedOnly);
TFoundBond FindBondWithMarkInPicture(const TPicture& picture, int mark, std::int32_t value, bool selectedOnly);
void ClearPictureAtomMarks(TPicture& picture, int mark);
void ClearPictureBondMarks(TPicture& picture, int mark);
/// Mark n of every atom of every molecule := a running number from 1.
void NumberPictureAtoms(TPicture& picture, int mark);
/// The fragments of every molecule in mark 4, numbered over the picture; answers how many there are.
std::int32_t NumberPictureFragments(TPicture& picture);

/// What the point hits.
enum class THitMode : std::uint8_t { AtomsAndBonds = 1, Atoms = 2, Bonds = 3 };
enum class THitKind : std::uint8_t { Nothing = 0, Atom = 1, Bond = 2 };
struct THit {
  THitKind kind = THitKind::Nothing;
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
};
/// The first atom whose label holds the point, or bond within the tolerance, in molecule order; an atom
/// wins over a bond of the same molecule.
THit FindAtomOrBondAt(const TPicture& picture, TPoint point, THitMode mode, float tolerance);
/// An atom hit counts only when it is of a real element or a charge centre.
THit FindRealAtomAt(const TPicture& picture, TPoint point, float tolerance);
/// An atom hit counts only when it is no point atom.
THit FindNonPointAtomAt(const TPicture& picture, TPoint point, float tolerance);
/// The text is the letter, or the letter with "+" or "~".
bool IsGenericSymbolText(std::string_view text, char letter);

/// One molecule per connected fragment in place of each molecule that has several; the new molecules go
/// to the end of the list. Molecules that share an own key are merged again afterwards, and the monomers
/// keep their atoms in the new molecules. Answers how many molecules were split.
int SplitMoleculesIntoFragments(TPicture& picture);
/// As SplitMoleculesIntoFragments, with the first atom of every molecule marked new first.
int MarkAndSplitFragments(TPicture& picture);

/// The two rectangles each fragment of each molecule reports, in molecule and fragment order: the bounds
/// of its labels, bonds and objects, and those of its atom positions. Fragments without valid ones are left
/// out.
struct TFragmentBounds {
  std::vector<TRect> bounds;
  std::vector<TRect> pointBounds;
};
TFragmentBounds CollectFragmentBounds(TPicture& picture);

/// The transform commands of the selection.
enum TTransformCommand : std::int32_t {
  kTurnBondToXAxis = 3030,
  kTurnBondToYAxis = 3031,
  kMirrorTopBottom = 3032,
  kMirrorLeftRight = 3033,
  kFlipAboutBond = 3034,
};
struct TTransformOptions {
  /// Mirroring turns wedges of the selection into hashes and back.
  bool swapStereo = false;
};
/// The selected atoms (and the bond's two atoms) turned, mirrored or flipped; false when the command does
/// nothing (a turn or flip without a bond, a mirror without a selection).
bool TransformSelection(TPicture& picture, std::int32_t command, TEdBond* bond, TTransformOptions options = {});

/// The aromatic-ring circles of every molecule found anew; true when there were some before or are now.
bool DetectAromaticRings(TPicture& picture);
/// Every selected atom takes the next number after the largest shown one.
void NumberSelectedAtoms(TPicture& picture);
/// The selected atoms scaled about their centre so that a typical selected bond has the standard length;
/// false without a selected bond.
bool ScaleSelectionToStandardBond(TPicture& picture);
/// Every label of the molecule that stands for a group is expanded into it.
void ExpandPictureLabels(TEdMol& mol);

}  // namespace ventrolo
