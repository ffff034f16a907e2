#include "calc/optimize3d/drawn_shape.h"

#include <cmath>

#include "base/exceptions.h"
#include "calc/clean/drawn_structure.h"
#include "calc/clean/ext_clean_dll.h"
#include "chem/molecule/coord_molecule.h"

namespace ventrolo {
namespace {

struct Frame {
  float meanBond = 0;
  float cx = 0;
  float cy = 0;
  float cz = 0;
};

/// The mean bond length and the centre of the points, three floats per atom.
Frame FrameOf(const std::vector<float>& coords, const TDrawnStructure& drawn) {
  Frame frame;
  const std::size_t atoms = coords.size() / 3;
  if (atoms == 0) return frame;
  for (std::size_t i = 0; i < atoms; ++i) {
    frame.cx += coords[3 * i];
    frame.cy += coords[3 * i + 1];
    frame.cz += coords[3 * i + 2];
  }
  frame.cx /= static_cast<float>(atoms);
  frame.cy /= static_cast<float>(atoms);
  frame.cz /= static_cast<float>(atoms);
  float total = 0;
  int bonds = 0;
  for (const TDrawnStructure::Bond& bond : drawn.Bonds) {
    const auto a = static_cast<std::size_t>(bond.A);
    const auto b = static_cast<std::size_t>(bond.B);
    if (a >= atoms || b >= atoms) continue;
    total += std::hypot(coords[3 * a] - coords[3 * b], coords[3 * a + 1] - coords[3 * b + 1],
                        coords[3 * a + 2] - coords[3 * b + 2]);
    ++bonds;
  }
  frame.meanBond = bonds > 0 ? total / static_cast<float>(bonds) : 0;
  return frame;
}

}  // namespace

std::optional<T3DMolInfo4Ventrolo> ShapeDrawnMolecule(TEdMol& mol, T3DOptimizeDLL& library, std::string& why) {
  if (!library.Loaded()) {
    why = library.GetLastErrorText();
    return std::nullopt;
  }
  const TDrawnStructure drawn = ReadDrawnStructure(mol);
  std::unique_ptr<T3DCoordMolecule> molecule;
  try {
    molecule = LayoutMoleculeOf(drawn);
  } catch (const EQORException&) {
    why = "The structure cannot be handed to the optimiser: an atom has more than twelve bonds.";
    return std::nullopt;
  }
  const T3DFitness fitness = Check3DFitness(*molecule);
  if (fitness != T3DFitness::Fit) {
    why = FitnessMessage(fitness);
    return std::nullopt;
  }
  const Frame before = FrameOf(molecule->Coords, drawn);
  if (!library.Optimize(*molecule, 0)) {
    const std::string reason = library.GetLastErrorText();
    why = "No 3D shape was found for the structure" + (reason.empty() ? "." : ": " + reason);
    return std::nullopt;
  }
  const Frame after = FrameOf(molecule->Coords, drawn);
  const float scale = before.meanBond > 0 && after.meanBond > 0 ? before.meanBond / after.meanBond : 1.0f;
  T3DMolInfo4Ventrolo shape;
  for (int i = 0; i < molecule->CoordCount(); ++i) {
    const auto at = static_cast<std::size_t>(3 * i);
    shape.Atoms.push_back({before.cx + scale * (molecule->Coords[at] - after.cx),
                           before.cy + scale * (molecule->Coords[at + 1] - after.cy),
                           scale * (molecule->Coords[at + 2] - after.cz), 0});
  }
  return shape;
}

}  // namespace ventrolo
