// Cleaning the drawing of the selected parts of the structures on a page: each connected fragment of the
// selection is given new coordinates by the installed clean-up (fragment_cleaner.h) and then fitted back so
// that the drawing changes as little as possible. A fragment that hangs on the rest of its molecule by a
// bond is turned, scaled and, when that matches the old drawing better, mirrored onto the old attachment
// bond; a free fragment keeps its place, its size and the orientation, in steps of 30 degrees, closest to
// the old one. Attachment points and charge holders never move.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

class TEdMol;
class TPicture;

/// Angles are compared in whole units of pi / 100 (1.8 degrees).
inline constexpr double kAngleUnit = 0.031415926535897934;

/// For each atom, the angle at the centre of the atoms' bounds from the fixed direction (100, 20) to the
/// atom, in angle units.
std::vector<std::int32_t> ReferenceAngles(const TEdMol& fragment);
/// The sum over the atoms of the difference of the present angle from the reference one (a difference
/// above 100 counts as 200 minus it). 0 is a perfect match.
std::int32_t FragmentAngleScore(const TEdMol& fragment, const std::vector<std::int32_t>& reference);

/// Cleans every selected fragment of the picture's molecules; the areas to redraw are reported for repaint. With
/// useAttachmentLength a substituent keeps the length of its old attachment bond.
void CleanSelection(TPicture& picture, bool useAttachmentLength);
/// The same with the preference that lets the clean-up assign bond orders set for the call.
void CleanSelectionWithBondOrders(TPicture& picture, bool useAttachmentLength, bool bondOrders);
/// Cleans the whole molecule, on a picture of its own for the call; its selection is kept.
void CleanMolecule(TEdMol& mol);

}  // namespace ventrolo
