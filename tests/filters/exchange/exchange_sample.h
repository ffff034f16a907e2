// Documents for the exchange tests: structures read from molfile text onto pages, and reaction rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "support/sample_molecules.h"

namespace ventrolo {
class TEdMol;
class TGraphDocument;
class TPicture;
}  // namespace ventrolo

namespace ventrolo::test {

/// Methylammonium-like: a carbon-13, a charged nitrogen, a wedge and a double bond.
inline constexpr std::string_view kChargedMolfile =
    "ion\n  test\n\n"
    "  3  2  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2990    0.7500    0.0000 N   0  3  0  0  0  0  0  0  0  0  0  0\n"
    "    2.5981    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  1\n  2  3  2  0\n"
    "M  ISO  1   1  13\nM  END\n";

/// Registers the object kinds that documents hold.
void RegisterExchangeKinds();
/// Inserts the molecule of the molfile text, in page units, moved by (dx, dy).
void AddMolecule(TPicture& picture, std::string_view molfile, float dx = 0, float dy = 0);
/// A document whose first page holds the molecule.
std::unique_ptr<TGraphDocument> DocumentWith(std::string_view molfile);
/// The drawn molecules at the picture's top level, in order.
std::vector<TEdMol*> Molecules(TPicture& picture);
/// Atoms and bonds of every structure of the picture, in groups too: the measure of what an import kept.
std::pair<int, int> StructureSize(const TPicture& picture);
/// The little-endian word at the offset of the bytes, as CDX stores its tags and lengths.
std::uint16_t LittleWordAt(std::string_view bytes, std::size_t at);
/// Where the 16-bit length of each CDX property stands in the bytes, so that a copy can misalign what follows.
std::vector<std::size_t> CdxLengthPositions(std::string_view bytes);
/// Expects the picture to hold one molecule, that of kChargedMolfile with its isotope, charge and bonds.
void ExpectChargedMolecule(TPicture& picture);

}  // namespace ventrolo::test
