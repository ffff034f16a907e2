// The typical bond length of a drawing: the length most other bonds share, so that a few long or short
// bonds (a drawn ring closure, a stretched substituent) do not decide it the way a mean would.
#pragma once

#include <cstddef>
#include <span>

namespace ventrolo {

class TEdBond;

/// The index, in the given list, of the length with the largest density of nearby lengths (the first on
/// ties); 0 when all lengths lie within 1e-5; -1 for an empty list. The lengths must be sorted ascending.
std::ptrdiff_t FindTypicalLength(std::span<const float> sortedLengths);

/// Of the given bonds, the one of the typical length among those not at a hydrogen atom (any isotope), else
/// among all; null when none has a length.
TEdBond* TypicalBondAmong(std::span<TEdBond* const> bonds);

}  // namespace ventrolo
