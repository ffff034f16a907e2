// Small structures as SD file records and molfiles, for the tests that need a molecule and not a drawing.
#pragma once

#include <string_view>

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

/// The same ethanol as a molfile of its own, as a file or the clipboard holds it: a program line, no record end.
inline constexpr std::string_view kEthanolMolfile =
    "ethanol\n  test\n\n  3  2  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    2.5981    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n  2  3  1  0\nM  END\n";

}  // namespace ventrolo::test
