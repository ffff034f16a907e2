// The molecule that a calculation or an export of the application works on: the page's single structure,
// the selected part of one, or several structures taken together, as the request allows; converted to the
// molecule object. A request that the page cannot meet is reported, when asked, with what the user must
// select.
#pragma once

#include <cstdint>
#include <memory>

namespace ventrolo {

class TEdMol;
class TEdMolecule;
class TPicture;

/// The switches of a request.
enum TMoleculeRequest : std::uint32_t {
  /// A selected part of a structure is enough.
  kRequestParts = 1,
  /// Several structures may be taken together.
  kRequestSeveral = 2,
  /// Failures are reported to the user.
  kRequestReport = 4,
  /// The conversion perceives rings and aromaticity.
  kRequestPerceive = 8,
  /// The conversion admits query features.
  kRequestQueries = 16,
  /// A selected part is taken bare: its atoms keep their hydrogens, and no R groups stand where the
  /// selection cuts bonds (for the formula of the selected atoms).
  kRequestBare = 32,
};

/// Why CollectMolecules found nothing.
enum class TCollectOutcome : std::uint8_t {
  Collected = 0,
  NoMolecule = 1,
  PartOfAStructure = 2,
  SeveralFragments = 3,
};

/// The selected structures (all when nothing is selected) gathered into one molecule for the page, not
/// inserted; null with the reason when the request does not allow what is there.
std::unique_ptr<TEdMol> CollectMolecules(TPicture& page, bool partsAllowed, bool severalAllowed, bool withBorder,
                                         TCollectOutcome& outcome);
/// A copy of the one molecule meant: the page's only structure, or the only one with a selected part when
/// all of its atoms are selected; null otherwise.
std::unique_ptr<TEdMol> SingleMolecule(TPicture& page);
/// The molecule object of what the request takes from the page; null when there is none or the conversion
/// fails (reported when the request asks for it).
std::unique_ptr<TEdMolecule> ExtractMolecule(TPicture& page, std::uint32_t request);

}  // namespace ventrolo
