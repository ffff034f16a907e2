#include "chem/molecule/coord_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "chem/molecule/molecule.h"

namespace ventrolo {

namespace {

constexpr double kShortestLength = 1e-6;

/// Rounded to the nearest integer with halves to even, kept inside 32 bits.
std::int32_t ToCoordinate(double value) {
  constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::nearbyint(value), -kLimit, kLimit));
}

std::vector<double> BondLengths(const TMolecule& molecule) {
  std::vector<double> lengths;
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    const TAtom& a = *molecule.Atom(atom);
    for (const TNeighbourEntry& entry : a.Neighbours) {
      if (!entry.IsOccupied() || entry.Atom <= atom || !molecule.IsValidAtom(entry.Atom)) continue;
      const TAtom& b = *molecule.Atom(entry.Atom);
      lengths.push_back(std::hypot(double(a.X) - b.X, double(a.Y) - b.Y));
    }
  }
  return lengths;
}

}  // namespace

float MeanBondLength(const TMolecule* molecule) {
  if (!molecule) return 0;
  std::vector<double> lengths = BondLengths(*molecule);
  if (lengths.empty()) return 0;
  double sum = 0;
  for (double length : lengths) sum += length;
  return static_cast<float>(sum / static_cast<double>(lengths.size()));
}

float TypicalBondLength(const TMolecule& molecule) {
  std::vector<double> lengths = BondLengths(molecule);
  if (lengths.empty()) return 0;
  double mean = 0;
  for (double length : lengths) mean += length;
  mean /= static_cast<double>(lengths.size());
  double best = lengths.front();
  for (double length : lengths) {
    if (std::fabs(length - mean) < std::fabs(best - mean)) best = length;
  }
  return static_cast<float>(best);
}

void ShiftAtoms(TMolecule& molecule, std::int32_t dx, std::int32_t dy) {
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    TAtom& a = *molecule.Atom(atom);
    a.X = ToCoordinate(double(a.X) + dx);
    a.Y = ToCoordinate(double(a.Y) + dy);
  }
}

void RotateAtoms(TMolecule& molecule, float cx, float cy, float sine, float cosine) {
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    TAtom& a = *molecule.Atom(atom);
    double x = a.X - double(cx);
    double y = a.Y - double(cy);
    a.X = ToCoordinate(x * cosine + cx + y * sine);
    a.Y = ToCoordinate(cy - x * sine + y * cosine);
  }
}

void ScaleAtomsToBondLength(TMolecule& molecule, std::int32_t target) {
  const float typical = TypicalBondLength(molecule);
  if (typical <= kShortestLength) return;
  const float factor = static_cast<float>(target) / typical;
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    TAtom& a = *molecule.Atom(atom);
    a.X = ToCoordinate(double(a.X * factor));
    a.Y = ToCoordinate(double(a.Y * factor));
  }
}

}  // namespace ventrolo
