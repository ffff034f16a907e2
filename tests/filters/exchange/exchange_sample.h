// Documents for the exchange tests: structures read from molfile text onto pages, and reaction rows.
#pragma once

#include <memory>
#include <string_view>

namespace ventrolo {
class TGraphDocument;
class TPicture;
}  // namespace ventrolo

namespace ventrolo::test {

inline constexpr std::string_view kEthanolMolfile =
    "ethanol\n  test\n\n"
    "  3  2  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    2.5981    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n  2  3  1  0\nM  END\n";

/// Registers the object kinds that documents hold.
void RegisterExchangeKinds();
/// Inserts the molecule of the molfile text, in page units, moved by (dx, dy).
void AddMolecule(TPicture& picture, std::string_view molfile, float dx = 0, float dy = 0);
/// A document whose first page holds the molecule.
std::unique_ptr<TGraphDocument> DocumentWith(std::string_view molfile);

}  // namespace ventrolo::test
