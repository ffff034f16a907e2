#include "engines/layout/fitted_layout.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "chem/convert/fitted_clean_blocks.h"
#include "chem/molecule/molecule.h"
#include "engines/layout/coordgen_layout.h"
#include "system/modules.h"

namespace ventrolo {
namespace {

/// The symbol of each atom code; other atoms are laid out as carbons.
std::string SymbolOfCode(std::uint8_t code) {
  switch (code) {
    case kFitCodeN:
      return "N";
    case kFitCodeO:
      return "O";
    case kFitCodeCl:
      return "Cl";
    case kFitCodeF:
      return "F";
    case kFitCodeBr:
      return "Br";
    case kFitCodeI:
      return "I";
    case kFitCodeB:
      return "B";
    case kFitCodeSi:
      return "Si";
    case kFitCodeS:
    case kFitCodeS4:
    case kFitCodeS6:
      return "S";
    case kFitCodeP:
    case kFitCodeP5:
      return "P";
    default:
      return "C";
  }
}

struct TBlockMolecule {
  TMolecule Molecule;
  std::vector<std::pair<int, int>> Bonds;  ///< 0-based atom pairs
  TLayoutPoints Old;
};

/// The molecule of the blocks; false when a neighbour number names no atom.
bool ReadBlocks(std::int32_t count, const std::uint8_t* atoms, const std::uint8_t* neighbours,
                const std::int32_t* coords, TBlockMolecule& out) {
  for (std::int32_t i = 0; i < count; ++i) {
    TAtom& atom = out.Molecule.AddAtom(SymbolOfCode(atoms[i * kFitAtomRecord]));
    atom.HCount = atoms[i * kFitAtomRecord + 1];
    // The layout keeps each double bond in the arrangement that these coordinates draw.
    atom.X = coords[2 * i];
    atom.Y = coords[2 * i + 1];
    out.Old.emplace_back(static_cast<float>(coords[2 * i]), static_cast<float>(coords[2 * i + 1]));
  }
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint8_t* record = neighbours + i * kFitNeighbourRecord;
    for (std::int32_t k = 0; k < kFitNeighbourSlots; ++k) {
      const std::int32_t other = record[k];
      if (other == 0) continue;
      if (other > count) return false;
      if (other - 1 <= i) continue;
      const std::int32_t type = record[kFitNeighbourSlots + k];
      out.Molecule.SetBondCode(i + 1, other, BondWrite::Replace, type == 0 ? 1 : type);
      out.Bonds.emplace_back(i, other - 1);
    }
  }
  return true;
}

enum class TFit { None, Turn, TurnOrMirror };

TLayoutPoints PlaceLayout(const TLayoutPoints& layout, const TLayoutPoints& old,
                          const std::vector<std::pair<int, int>>& bonds);

std::int32_t Calculate(std::int32_t count, const std::uint8_t* atoms, const std::uint8_t* neighbours,
                       std::int32_t* coords, TFit fit, float lengthFactor) {
  if (count <= 0 || count > kFitMaxAtoms || atoms == nullptr || neighbours == nullptr || coords == nullptr) return -1;
  try {
    TBlockMolecule block;
    if (!ReadBlocks(count, atoms, neighbours, coords, block)) return -1;
    const TLayoutPoints layout = LayOutMolecule(block.Molecule, true);
    if (layout.size() != static_cast<std::size_t>(count)) return -1;
    // A new layout keeps only the drawing's place and size; the fits keep its orientation too.
    TLayoutPoints placed = FitLayoutOnto(layout, block.Old, block.Bonds, fit == TFit::TurnOrMirror, lengthFactor);
    if (fit == TFit::None) placed = PlaceLayout(layout, block.Old, block.Bonds);
    for (std::int32_t i = 0; i < count; ++i) {
      const auto& [x, y] = placed[static_cast<std::size_t>(i)];
      coords[2 * i] = static_cast<std::int32_t>(std::lround(x));
      coords[2 * i + 1] = static_cast<std::int32_t>(std::lround(y));
    }
    return 0;
  } catch (const std::exception&) {
    return -1;
  }
}

std::int32_t LayOutAnew(std::int32_t n, const std::uint8_t* a, const std::uint8_t* b, std::int32_t* c) {
  return Calculate(n, a, b, c, TFit::None, 1.0f);
}
std::int32_t FitMirroring(std::int32_t n, const std::uint8_t* a, const std::uint8_t* b, std::int32_t* c) {
  return Calculate(n, a, b, c, TFit::TurnOrMirror, 1.0f);
}
std::int32_t FitTurning(std::int32_t n, const std::uint8_t* a, const std::uint8_t* b, std::int32_t* c) {
  return Calculate(n, a, b, c, TFit::Turn, 1.0f);
}
std::int32_t FitScaled(std::int32_t n, const std::uint8_t* a, const std::uint8_t* b, std::int32_t* c, float param) {
  return Calculate(n, a, b, c, TFit::Turn, param > 0.0f && std::isfinite(param) ? param : 1.0f);
}

double MeanBondLength(const TLayoutPoints& points, const std::vector<std::pair<int, int>>& bonds) {
  double sum = 0.0;
  int counted = 0;
  for (const auto& [a, b] : bonds) {
    const double length =
        std::hypot(points[static_cast<std::size_t>(a)].first - points[static_cast<std::size_t>(b)].first,
                   points[static_cast<std::size_t>(a)].second - points[static_cast<std::size_t>(b)].second);
    if (length > 1e-6) {
      sum += length;
      ++counted;
    }
  }
  return counted > 0 ? sum / counted : 0.0;
}

std::vector<TRPoint> AsPoints(const TLayoutPoints& points) {
  std::vector<TRPoint> out;
  out.reserve(points.size());
  for (const auto& [x, y] : points) out.push_back({x, y});
  return out;
}

/// The layout turned by the best angle onto the old points, both about their centroids; the residual goes
/// to residual.
TLayoutPoints TurnOnto(const TLayoutPoints& layout, const TLayoutPoints& old, double scale, double& residual) {
  const std::vector<TRPoint> from = AsPoints(layout);
  const std::vector<TRPoint> to = AsPoints(old);
  const TRPoint l = PointsCentroid(from);
  const TRPoint o = PointsCentroid(to);
  const double lx = l.X;
  const double ly = l.Y;
  const double ox = o.X;
  const double oy = o.Y;
  const double angle = BestTurnAngle(from, to);
  const double c = std::cos(angle) * scale;
  const double s = std::sin(angle) * scale;
  TLayoutPoints placed;
  residual = 0.0;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const double ax = layout[i].first - lx;
    const double ay = layout[i].second - ly;
    const double x = ox + ax * c - ay * s;
    const double y = oy + ax * s + ay * c;
    residual += (x - old[i].first) * (x - old[i].first) + (y - old[i].second) * (y - old[i].second);
    placed.emplace_back(static_cast<float>(x), static_cast<float>(y));
  }
  return placed;
}

/// The layout as it comes, scaled to the old bond length and moved onto the old centroid.
TLayoutPoints PlaceLayout(const TLayoutPoints& layout, const TLayoutPoints& old,
                          const std::vector<std::pair<int, int>>& bonds) {
  const double oldLength = MeanBondLength(old, bonds);
  const double newLength = MeanBondLength(layout, bonds);
  const double scale = oldLength > 0.0 && newLength > 0.0 ? oldLength / newLength : 1.0;
  const TRPoint l = PointsCentroid(AsPoints(layout));
  const TRPoint o = PointsCentroid(AsPoints(old));
  const double lx = l.X;
  const double ly = l.Y;
  const double ox = o.X;
  const double oy = o.Y;
  TLayoutPoints placed;
  for (const auto& [x, y] : layout) {
    placed.emplace_back(static_cast<float>(ox + (x - lx) * scale), static_cast<float>(oy + (y - ly) * scale));
  }
  return placed;
}

}  // namespace

TLayoutPoints FitLayoutOnto(const TLayoutPoints& layout, const TLayoutPoints& old,
                            const std::vector<std::pair<int, int>>& bonds, bool mayMirror, float lengthFactor) {
  if (layout.size() != old.size() || layout.empty()) return layout;
  const double oldLength = MeanBondLength(old, bonds);
  const double newLength = MeanBondLength(layout, bonds);
  const double scale = (oldLength > 0.0 && newLength > 0.0 ? oldLength / newLength : 1.0) * lengthFactor;
  double residual = 0.0;
  TLayoutPoints placed = TurnOnto(layout, old, scale, residual);
  if (mayMirror) {
    TLayoutPoints mirrored = layout;
    for (auto& point : mirrored) point.second = -point.second;
    double mirroredResidual = 0.0;
    TLayoutPoints other = TurnOnto(mirrored, old, scale, mirroredResidual);
    if (mirroredResidual < residual) placed = std::move(other);
  }
  return placed;
}

void RegisterFittedLayoutEngine() {
  sys::RegisterBuiltinModule(kFittedCleanLibrary,
                             {{kFitEntryNames[0], 0, reinterpret_cast<sys::EntryPoint>(&LayOutAnew)},
                              {kFitEntryNames[1], 0, reinterpret_cast<sys::EntryPoint>(&FitMirroring)},
                              {kFitEntryNames[2], 0, reinterpret_cast<sys::EntryPoint>(&FitTurning)},
                              {kFitEntryNames[3], 0, reinterpret_cast<sys::EntryPoint>(&FitTurning)},
                              {kFitEntryNames[4], 0, reinterpret_cast<sys::EntryPoint>(&FitScaled)}});
}

}  // namespace ventrolo
