#include "edmol/molecule/typical_bond.h"

#include <cmath>

namespace ventrolo {

namespace {

constexpr float kSameLengthRange = 1e-5f;
/// The density kernel falls to 1/e over a tenth of the range.
constexpr double kKernelSpread = 10.0;
/// Above this many lengths a one-sided sum stops at small terms.
constexpr std::size_t kFullSumLimit = 30;
constexpr double kNegligibleTerm = 0.001;
/// What each length left out of a cut sum is taken to add.
constexpr double kCutTermEstimate = 0.0005;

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

}  // namespace ventrolo
