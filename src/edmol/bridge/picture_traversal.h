// Visits of every molecule, atom and bond of a picture at any depth: groups hold their members in a list of
// their own, visited where the group stands (depth first, in list order).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ventrolo {

class TEdMol;
class TGraphObject;
class TPicture;

/// Calls action with every molecule at any depth, in visiting order.
void ForEachMoleculeDeep(TPicture& picture, const std::function<void(TEdMol&)>& action);
/// Work mark markNo of every atom at any depth := 0, 1, 2, … in visiting order.
void NumberAtomsInPicture(TPicture& picture, int markNo);
void ClearAtomMarksInPicture(TPicture& picture, int markNo);
/// Answers the first molecule met; null without molecules.
TEdMol* ClearBondMarksInPicture(TPicture& picture, int markNo);
/// The first object of the kind at any depth; groups are searched when their own kind does not match.
TGraphObject* FindObjectOfKindDeep(const TPicture& picture, std::uint8_t kind);
/// The molecules one by one in nesting order: path holds the position at each level and starts empty.
/// Null when no molecule is left.
TEdMol* NextMoleculeInNesting(const TPicture& picture, std::vector<std::int32_t>& path);
/// True when a molecule at any depth passes the test.
bool AnyMoleculeDeep(const TPicture& picture, const std::function<bool(const TEdMol&)>& test);
/// True when a molecule at any depth has atom lists, generic atoms, query bonds or other query features.
bool PictureHasQueryFeatures(const TPicture& picture);
/// Every top-level molecule, last first, puts its pending objects into the picture behind it.
void FlushPendingObjects(TPicture& picture);
/// Every top-level molecule, last first, is replaced by a fresh copy of itself; a copy that fails leaves it.
void RenewMolecules(TPicture& picture);
/// Dissolves groups (with all, every group; else those that carry no key) until none is left to dissolve.
void UngroupAll(TPicture& picture, bool all);

}  // namespace ventrolo
