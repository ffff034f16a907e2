// The look of a whole drawn molecule at once: the font applied to a molecule rescales every font of its
// atoms' styles, the pen applied to it rescales every pen of its bonds' styles, each by the ratio of the new
// size to the present one of the first font, or of the pen of the bond's order. Gathering gives the font or
// pen that all atoms or bonds share, mixed where they differ.
#pragma once

#include "ports/port/attribute_records.h"

namespace ventrolo {

class TEdAtom;
class TEdBond;
class TEdMol;

/// The atom takes the font: its style's fonts and sizes are scaled, and a changed style is shared in its
/// picture with the size factor 1.
void ApplyFontToAtom(TEdAtom& atom, const TGrFontInfo& font);
/// The bond takes the pen in the same way.
void ApplyPenToBond(TEdBond& bond, const TGrPenInfo& pen);
/// The pen with which the bond's order draws it, before its size factor.
const TGrPenInfo& DrawnBondPen(const TEdBond& bond);
/// The first font of every atom, merged; first tells whether no atom was met yet.
void GatherMolFont(const TEdMol& mol, bool& first, TGrFontInfo& font);
/// The pen of every bond's order, merged.
void GatherMolPen(const TEdMol& mol, bool& first, TGrPenInfo& pen);

}  // namespace ventrolo
