// Single structures exchanged as SD file text held in memory: a molecule written as one SD file record
// and read back, reaction files alike, the checks that a molecule must pass before it is handed out (an
// option word chooses them) and new 2D coordinates for a structure that lacks usable ones. A failure
// leaves its text in a last-error slot that the caller collects.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ventrolo {

class TMolecule;
class TRXNFile;
class TSDFMolecule;
class T3DCoordMolecule;

/// Bits of the option word of the checks and of the reader.
namespace sd_text_option {
inline constexpr std::uint32_t kSkipRXAtoms = 1u << 0;      ///< per-atom checks pass over R and X atoms
inline constexpr std::uint32_t kNoSizeAndKekule = 1u << 1;  ///< no size check, no Kekulé conversion
inline constexpr std::uint32_t kNoValenceCheck = 1u << 2;
inline constexpr std::uint32_t kNoMonomers = 1u << 3;
inline constexpr std::uint32_t kNoBadExplicitValence = 1u << 4;
inline constexpr std::uint32_t kNoIsotopes = 1u << 5;
inline constexpr std::uint32_t kNoMultiAtomSpecialBonds = 1u << 6;
inline constexpr std::uint32_t kNoRadicals = 1u << 7;
inline constexpr std::uint32_t kNoSolidSpreadCharges = 1u << 8;
inline constexpr std::uint32_t kNoLabelChecks = 1u << 9;
inline constexpr std::uint32_t kAllowQueries = 1u << 10;
inline constexpr std::uint32_t kNoLabels = 1u << 11;
inline constexpr std::uint32_t kNoRAtomCleanUp = 1u << 12;
inline constexpr std::uint32_t kNoBlankAtomCleanUp = 1u << 13;
inline constexpr std::uint32_t kNoDelocalisation = 1u << 14;
inline constexpr std::uint32_t kNoOrder4Marks = 1u << 15;
inline constexpr std::uint32_t kNoZeroOrderMarks = 1u << 16;
inline constexpr std::uint32_t kNoSecondWedges = 1u << 17;
inline constexpr std::uint32_t kNoAromaticBonds = 1u << 18;
inline constexpr std::uint32_t kKnownElementsOnly = 1u << 19;
inline constexpr std::uint32_t kAllowEmpty = 1u << 20;
inline constexpr std::uint32_t kLayOutWhenNeeded = 1u << 21;
inline constexpr std::uint32_t kOneFragment = 1u << 22;
inline constexpr std::uint32_t kCommonElementsOnly = 1u << 23;
inline constexpr std::uint32_t kNoZeroOrderBonds = 1u << 24;
}  // namespace sd_text_option

/// The most atoms a molecule may have unless the size check is off.
inline constexpr int kMaxExportAtoms = 255;

/// Gives a 2D layout to the coordinates of the copy (mean bond length free); false when it cannot. The
/// structure clean-up wrapper installs it at start-up; without one no coordinates are made.
using CoordinateCleaner = bool (*)(T3DCoordMolecule& molecule);
void SetCoordinateCleaner(CoordinateCleaner cleaner);

void SetLastErrorText(std::string_view text);
/// The text of the last failure; the slot is empty afterwards.
std::string TakeLastErrorText();

/// One SD file record ending with "$$$$"; nothing for no molecule or a failed check.
std::optional<std::string> MoleculeToSDText(const TMolecule* molecule, std::uint32_t options);
std::optional<std::string> SDFMoleculeToText(TSDFMolecule* molecule, std::uint32_t options);
/// The molecule of the first record of the text, cleaned up and checked; null with the last error set.
std::unique_ptr<TSDFMolecule> MoleculeFromSDText(std::string_view text, std::uint32_t options);
/// False with the last error set when the molecule fails a check; may convert aromatic bonds to Kekulé form.
bool CheckMoleculeForExport(TMolecule* molecule, std::uint32_t options);
bool CheckSDFMoleculeForExport(TSDFMolecule* molecule, std::uint32_t options);
std::optional<std::string> RxnFileToText(TRXNFile* reaction);
std::unique_ptr<TRXNFile> RxnFileFromText(std::string_view text);
/// New 2D coordinates through the installed cleaner, fragments placed side by side; nothing changes
/// when there is no cleaner or it fails.
void CleanSDFMoleculeCoordinates(TSDFMolecule& molecule);

}  // namespace ventrolo
