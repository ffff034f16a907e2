// The old records of a chain of atoms, as older structure and report files hold them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ventrolo::test {

/// The element indexes of the old records.
inline constexpr std::int16_t kOldCarbonIndex = 5;
inline constexpr std::int16_t kOldOxygenIndex = 7;

struct TOldChainOptions {
  /// The x distance from one atom to the next; every second atom stands higher by the rise.
  double step = 1.3;
  double rise = 0.75;
  /// The type byte of every bond record.
  std::uint8_t bondType = 0;
};

/// The atom, bond and empty third collections of a chain, each atom bonded to the next by index.
std::string OldChainRecords(const std::vector<std::int16_t>& elements, const TOldChainOptions& options = {});

}  // namespace ventrolo::test
