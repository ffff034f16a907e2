// Small molfile texts and helpers for the tests of the molfile family.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {
class TTextFile;
class TSDFMolecule;
}  // namespace ventrolo

namespace ventrolo::test {

/// What the writer puts into a text file, as one string with LF line ends.
std::string Written(const std::function<void(TTextFile&)>& write);
/// The lines of a text, without their ends.
std::vector<std::string> LinesOf(std::string_view text);
/// A text file that gets its text from its device `piece` bytes at a time (the last piece may be
/// shorter), so that lines and marks are pieced together across reads and no view outlives the next read.
std::unique_ptr<TTextFile> InPieces(std::string text, std::size_t piece);
/// The molecule of the first record of an SD text; EFail when it does not read.
std::unique_ptr<TSDFMolecule> MoleculeOf(std::string_view text);

/// Ethanol with a charged oxygen and a 13C, as a V2000 molfile.
extern const std::string_view kEthoxideMolfile;
/// The same structure as a V3000 molfile whose atom indexes are 3, 5, 9.
extern const std::string_view kEthoxideV3000;

}  // namespace ventrolo::test
