// Which atoms and bonds of one drawn molecule are selected, by index, and where the molecule stands in
// its picture, so that the selection can be put back after an operation rebuilds or replaces it.
#pragma once

#include <cstdint>
#include <vector>

#include "base/base_object.h"

namespace ventrolo {

class TEdMol;
class TPicture;

class TSelectionColl : public TBaseObject {
 public:
  TSelectionColl() = default;
  TSelectionColl(const TSelectionColl&) = default;
  TSelectionColl& operator=(const TSelectionColl&) = default;

  /// Appends the indexes of the molecule's selected atoms and bonds and remembers its place in the picture.
  void Capture(const TEdMol& mol);
  /// Selects the remembered atoms and bonds again; without a molecule the one at the remembered place, when
  /// it is still a molecule. With clearFirst the present selection goes first. Indexes beyond the lists are
  /// skipped.
  void Restore(TEdMol* mol, bool clearFirst);

  std::vector<std::int32_t> AtomIndexes;
  std::vector<std::int32_t> BondIndexes;
  std::int32_t MolIndex = -1;
  /// Not owned.
  TPicture* Picture = nullptr;
};

}  // namespace ventrolo
