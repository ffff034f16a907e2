// The selection of every molecule of a picture at once, in list order, so that an operation that rebuilds
// or replaces the molecules can put it back afterwards.
#pragma once

#include "base/collection.h"
#include "edmol/molecule/selection_coll.h"

namespace ventrolo {

class TPicture;

class TTotalSelectionColl : public TColl<TSelectionColl> {
 public:
  explicit TTotalSelectionColl(TPicture& picture);

  /// Forgets what was recorded and records the selection of every molecule of the picture.
  void Save();
  /// Selects the recorded atoms and bonds again in the molecules standing at the recorded places; with
  /// clearFirst each molecule's present selection goes first.
  void Restore(bool clearFirst);
  /// Forgets what was recorded and takes a copy of what source recorded, and its picture when it is a
  /// snapshot too.
  void Assign(const TColl<TSelectionColl>& source) override;

  TPicture& Picture() const { return *picture_; }

 private:
  TPicture* picture_;
};

}  // namespace ventrolo
