#include "calc/optimize3d/drawn_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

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

/// The number of points in coords, three floats each.
std::size_t PointCount(const std::vector<float>& coords) { return coords.size() / 3; }

/// The mean bond length and the centre of the first `atoms` points, those of the drawn atoms.
Frame FrameOf(const std::vector<float>& coords, const TDrawnStructure& drawn, std::size_t atoms) {
  Frame frame;
  atoms = std::min(atoms, PointCount(coords));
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

using Matrix3 = std::array<std::array<double, 3>, 3>;

/// The eigenvectors of a symmetric matrix as the columns of the answer, by Jacobi rotations, ordered by
/// falling eigenvalue.
Matrix3 PrincipalAxes(Matrix3 a) {
  Matrix3 v{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  constexpr int kSweeps = 50;
  for (int sweep = 0; sweep < kSweeps; ++sweep) {
    const double off = std::abs(a[0][1]) + std::abs(a[0][2]) + std::abs(a[1][2]);
    if (off < 1e-12) break;
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        if (std::abs(a[p][q]) < 1e-15) continue;
        const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
        const double t = (theta >= 0 ? 1 : -1) / (std::abs(theta) + std::sqrt(theta * theta + 1));
        const double c = 1 / std::sqrt(t * t + 1);
        const double sn = t * c;
        for (int k = 0; k < 3; ++k) {
          const double akp = a[k][p];
          const double akq = a[k][q];
          a[k][p] = c * akp - sn * akq;
          a[k][q] = sn * akp + c * akq;
        }
        for (int k = 0; k < 3; ++k) {
          const double apk = a[p][k];
          const double aqk = a[q][k];
          a[p][k] = c * apk - sn * aqk;
          a[q][k] = sn * apk + c * aqk;
        }
        for (int k = 0; k < 3; ++k) {
          const double vkp = v[k][p];
          const double vkq = v[k][q];
          v[k][p] = c * vkp - sn * vkq;
          v[k][q] = sn * vkp + c * vkq;
        }
      }
    }
  }
  std::array<int, 3> order{0, 1, 2};
  std::sort(order.begin(), order.end(), [&a](int i, int j) { return a[i][i] > a[j][j]; });
  Matrix3 axes{};
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) axes[row][column] = v[row][order[static_cast<std::size_t>(column)]];
  }
  // A proper rotation: a mirrored frame would turn the structure into its enantiomer.
  const double det = axes[0][0] * (axes[1][1] * axes[2][2] - axes[1][2] * axes[2][1]) -
                     axes[0][1] * (axes[1][0] * axes[2][2] - axes[1][2] * axes[2][0]) +
                     axes[0][2] * (axes[1][0] * axes[2][1] - axes[1][1] * axes[2][0]);
  if (det < 0) {
    for (auto& row : axes) row[2] = -row[2];
  }
  return axes;
}

/// Turns the centred points so that the widest extent of the first `atoms` (the drawn ones) lies across the
/// page and their thinnest goes into the depth: the view in which the fewest atoms hide one another. The
/// points after them turn along.
void TurnToWidestView(std::vector<float>& coords, const Frame& centre, std::size_t atoms) {
  Matrix3 covariance{};
  atoms = std::min(atoms, PointCount(coords));
  for (std::size_t i = 0; i < atoms; ++i) {
    const std::array<double, 3> d{coords[3 * i] - centre.cx, coords[3 * i + 1] - centre.cy,
                                  coords[3 * i + 2] - centre.cz};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) covariance[r][c] += d[r] * d[c];
    }
  }
  const Matrix3 axes = PrincipalAxes(covariance);
  for (std::size_t i = 0; i < PointCount(coords); ++i) {
    const std::array<double, 3> d{coords[3 * i] - centre.cx, coords[3 * i + 1] - centre.cy,
                                  coords[3 * i + 2] - centre.cz};
    for (int c = 0; c < 3; ++c) {
      const double turned = d[0] * axes[0][c] + d[1] * axes[1][c] + d[2] * axes[2][c];
      coords[3 * i + c] = static_cast<float>(turned) + (c == 0 ? centre.cx : c == 1 ? centre.cy : centre.cz);
    }
  }
}

/// The smallest distance on the page (x and y) between two of the first `atoms` points.
double ClosestOnPage(const std::vector<float>& coords, std::size_t atoms) {
  atoms = std::min(atoms, PointCount(coords));
  double closest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < atoms; ++i) {
    for (std::size_t j = i + 1; j < atoms; ++j) {
      closest = std::min(closest, std::hypot(static_cast<double>(coords[3 * i] - coords[3 * j]),
                                             static_cast<double>(coords[3 * i + 1] - coords[3 * j + 1])));
    }
  }
  return closest;
}

/// The points turned about the centre by the angles about the page's x axis, then its y axis.
std::vector<float> Tilted(const std::vector<float>& coords, const Frame& centre, double aboutX, double aboutY) {
  std::vector<float> turned(coords.size());
  const double cx = std::cos(aboutX), sx = std::sin(aboutX), cy = std::cos(aboutY), sy = std::sin(aboutY);
  for (std::size_t i = 0; i + 2 < coords.size(); i += 3) {
    const double x = coords[i] - centre.cx, y = coords[i + 1] - centre.cy, z = coords[i + 2] - centre.cz;
    const double y1 = cx * y - sx * z, z1 = sx * y + cx * z;
    const double x2 = cy * x + sy * z1, z2 = -sy * x + cy * z1;
    turned[i] = static_cast<float>(x2) + centre.cx;
    turned[i + 1] = static_cast<float>(y1) + centre.cy;
    turned[i + 2] = static_cast<float>(z2) + centre.cz;
  }
  return turned;
}

/// From the widest view, tilts the structure by up to 60 degrees either way about the page's axes to the view
/// in which the two nearest atoms on the page stand farthest apart: a group that stands out of the main plane
/// would otherwise fall onto its own atoms.
void TiltApartHiddenAtoms(std::vector<float>& coords, const Frame& centre, std::size_t atoms) {
  constexpr int kSteps = 6;
  constexpr double kStep = 10.0 * 3.14159265358979 / 180.0;
  // A tilt must gain clearly over the view already found to be taken.
  constexpr double kGain = 1.05;
  std::vector<float> best = coords;
  double bestClosest = ClosestOnPage(coords, atoms);
  for (int i = -kSteps; i <= kSteps; ++i) {
    for (int j = -kSteps; j <= kSteps; ++j) {
      if (i == 0 && j == 0) continue;
      std::vector<float> trial = Tilted(coords, centre, i * kStep, j * kStep);
      if (const double closest = ClosestOnPage(trial, atoms); closest > bestClosest * kGain) {
        bestClosest = closest;
        best = std::move(trial);
      }
    }
  }
  coords = std::move(best);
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
  const std::size_t drawnCount = static_cast<std::size_t>(molecule->Count());
  const Frame before = FrameOf(molecule->Coords, drawn, drawnCount);
  std::unique_ptr<T3DCoordMolecule> result;
  if (!library.Optimize(*molecule, 0, &result)) {
    const std::string reason = library.GetLastErrorText();
    why = "No 3D shape was found for the structure" + (reason.empty() ? "." : ": " + reason);
    return std::nullopt;
  }
  // The optimiser's own atoms, the hydrogens it added after the drawn ones, turn and scale with them.
  T3DMolInfo4Ventrolo shape = T3DMolInfo4Ventrolo::FromResult(*result, molecule->Count());
  std::vector<float> coords(3 * shape.Atoms.size());
  std::copy_n(result->Coords.begin(), coords.size(), coords.begin());
  TurnToWidestView(coords, FrameOf(coords, drawn, drawnCount), drawnCount);
  TiltApartHiddenAtoms(coords, FrameOf(coords, drawn, drawnCount), PointCount(coords));
  const Frame after = FrameOf(coords, drawn, drawnCount);
  const float scale = before.meanBond > 0 && after.meanBond > 0 ? before.meanBond / after.meanBond : 1.0f;
  for (std::size_t i = 0; i < shape.Atoms.size(); ++i) {
    T3DAtomInfo4Ventrolo& atom = shape.Atoms[i];
    atom.X = before.cx + scale * (coords[3 * i] - after.cx);
    atom.Y = before.cy + scale * (coords[3 * i + 1] - after.cy);
    atom.Z = scale * (coords[3 * i + 2] - after.cz);
  }
  return shape;
}

}  // namespace ventrolo
