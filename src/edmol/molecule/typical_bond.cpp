#include "edmol/molecule/typical_bond.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "chem/elements/element_table.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"

namespace ventrolo {

namespace {

constexpr float kSameLengthRange = 1e-5f;
/// Bonds at or below this length take no part in the typical bond.
constexpr float kZeroLength = 0.0f;
/// The density kernel falls to 1/e over a tenth of the range.
constexpr double kKernelSpread = 10.0;
/// Above this many lengths a one-sided sum stops at small terms.
constexpr std::size_t kFullSumLimit = 30;
constexpr double kNegligibleTerm = 0.001;
/// What each length left out of a cut sum is taken to add.
constexpr double kCutTermEstimate = 0.0005;

bool IsAnyHydrogen(const TEdAtom& atom) { return atom.Element != nullptr && atom.Element->AtomicNumber == 1; }

/// The sum over the lengths on one side of i, walking outward by step.
double SideDensity(std::span<const float> lengths, std::size_t i, int step, double k) {
  const bool mayCut = lengths.size() > kFullSumLimit;
  double sum = 0.0;
  for (std::ptrdiff_t j = static_cast<std::ptrdiff_t>(i) + step;
       j >= 0 && j < static_cast<std::ptrdiff_t>(lengths.size()); j += step) {
    const double term =
        std::exp(-std::fabs(static_cast<double>(lengths[i]) - lengths[static_cast<std::size_t>(j)]) * k);
    sum += term;
    if (mayCut && term <= kNegligibleTerm) {
      const std::ptrdiff_t left = step > 0 ? static_cast<std::ptrdiff_t>(lengths.size()) - 1 - j : j;
      sum += kCutTermEstimate * static_cast<double>(left);
      break;
    }
  }
  return sum;
}

}  // namespace

std::ptrdiff_t FindTypicalLength(std::span<const float> sortedLengths) {
  if (sortedLengths.empty()) return -1;
  const float range = sortedLengths.back() - sortedLengths.front();
  if (range <= kSameLengthRange) return 0;
  const double k = kKernelSpread / range;
  std::ptrdiff_t best = 0;
  double bestDensity = -1.0;
  for (std::size_t i = 0; i < sortedLengths.size(); ++i) {
    const double density = SideDensity(sortedLengths, i, 1, k) + SideDensity(sortedLengths, i, -1, k);
    if (density > bestDensity) {
      bestDensity = density;
      best = static_cast<std::ptrdiff_t>(i);
    }
  }
  return best;
}

TEdBond* TypicalBondAmong(std::span<TEdBond* const> bonds) {
  std::vector<std::pair<float, TEdBond*>> lengths;
  const auto collect = [&](bool withHydrogens) {
    for (TEdBond* bond : bonds) {
      const float length = bond->GetLength3D();
      if (length <= kZeroLength) continue;
      if (!withHydrogens && (IsAnyHydrogen(*bond->Atom1) || IsAnyHydrogen(*bond->Atom2))) continue;
      lengths.emplace_back(length, bond);
    }
  };
  collect(false);
  if (lengths.empty()) collect(true);
  if (lengths.empty()) return nullptr;
  std::stable_sort(lengths.begin(), lengths.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<float> sorted;
  sorted.reserve(lengths.size());
  for (const auto& [length, bond] : lengths) sorted.push_back(length);
  return lengths[static_cast<std::size_t>(FindTypicalLength(sorted))].second;
}

}  // namespace ventrolo
