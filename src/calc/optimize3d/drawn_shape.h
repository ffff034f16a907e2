// The 3D shape of a drawn structure: the structure goes to the optimiser, and its answer comes back scaled
// to the drawing's mean bond length and centred where the structure is drawn, one point per drawn atom in
// atom order. The depth keeps the same scale, so that the projection on the page is the shape seen from
// the front.
#pragma once

#include <optional>
#include <string>

#include "calc/optimize3d/optimize3d_dll.h"

namespace ventrolo {

class TEdMol;

/// The shape, or nothing with why set: a structure the optimiser does not take, or its failure.
std::optional<T3DMolInfo4Ventrolo> ShapeDrawnMolecule(TEdMol& mol, T3DOptimizeDLL& library, std::string& why);

}  // namespace ventrolo
