// Damaged copies of good input: one to four bytes changed, to random values or to the extremes that make
// lengths and counts huge or zero. The reader-fuzz aid and the fuzz driver share it.
#pragma once

#include <random>
#include <string>
#include <string_view>

namespace ventrolo::test {

/// A copy of the bytes with one to four of them changed; the empty input comes back unchanged.
std::string MutateBytes(std::string_view good, std::mt19937& random);

}  // namespace ventrolo::test
