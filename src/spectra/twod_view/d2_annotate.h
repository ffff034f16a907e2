// Annotating a 2D spectrum on the page: a note or an assignment on the peak nearest a position, a grid line
// and a dark band. Positions are in the units of the axes as the rulers show them, F2 and F1, whichever way
// the map is turned; everything goes into the spectrum's first label set, and the labels or lines that it
// adds are switched on.
#pragma once

#include <optional>
#include <string_view>

#include "base/geometry.h"
#include "spectra/twod/assignments.h"

namespace ventrolo {

class TD2GraphSpectrum;

enum class D2Axis { F2, F1 };

/// An atom given by its numbered label, as C5, whose number is the first run of digits; what follows the
/// number qualifies it, so H12a and H12b are two atoms shown as H12<a> and H12<b>. "?" leaves the dimension
/// open. None for a label without a number or with one beyond 32767, which the stored forms cannot keep.
std::optional<TD2DimAssignment> NumberedAtom(std::string_view label);

/// Where (f2, f1) lies in the first label set's data window, across and then down; none for a spectrum whose
/// first set does not know its axes.
std::optional<TRPoint> WindowPoint2D(const TD2GraphSpectrum& spectrum, float f2, float f1);
/// The index of the first label set's peak nearest (f2, f1), measured on the map; none when no peak lies
/// within a twentieth of the shown window of it along either axis.
std::optional<int> NearestPeak2D(const TD2GraphSpectrum& spectrum, float f2, float f1);
/// Gives the nearest peak the note, or takes its note away when the note is empty. False without a peak
/// near the position.
bool AnnotateNearestPeak2D(TD2GraphSpectrum& spectrum, float f2, float f1, std::string_view note);
/// Assigns the nearest peak to the atoms of the two dimensions (dimension 1 is F1): to the pair when both
/// are given, else to the one given in its dimension. False without a peak near the position or without an
/// atom.
bool AssignNearestPeak2D(TD2GraphSpectrum& spectrum, float f2, float f1, const TD2DimAssignment& inF1,
                         const TD2DimAssignment& inF2);
/// A grid line at a position of one axis, across the plot. False outside the shown range of that axis.
bool AddGridLine2D(TD2GraphSpectrum& spectrum, D2Axis axis, float position);
/// A dark band over a range of one axis and the whole shown range of the other. False when the range does
/// not meet the shown range or has no width.
bool AddDarkBand2D(TD2GraphSpectrum& spectrum, D2Axis axis, float from, float to);

}  // namespace ventrolo
