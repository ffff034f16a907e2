// Small structures as SD file records, for the tests that need a molecule and not a drawing.
#pragma once

namespace ventrolo::test {

/// Ethanol as drawn, its three heavy atoms in the plane.
inline constexpr const char* kEthanolRecord = R"(ethanol

  3  2  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.5981    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0
  2  3  1  0
M  END
$$$$
)";

}  // namespace ventrolo::test
