// Deleting the selected atoms and bonds of a page's molecules. Bonds go before atoms; an atom that lost its
// last bond goes too when the preferences ask for it; molecules left empty are freed and those that fell
// apart are split, so that deleting a bridge leaves two molecules.
#pragma once

#include <functional>

#include "base/geometry.h"

namespace ventrolo {

class TEdObject;
class TPicture;

struct TDeleteOptions {
  /// Atoms that lost their last bond here go with it (while the preference DeleteIsolatedAtoms is on).
  bool DropIsolated = true;
  /// Told about every atom and bond just before it is freed, so that the caller can let go of it.
  std::function<void(const TEdObject&)> BeforeFree;
};

/// Removes the selected atoms and bonds; area receives everything that must be redrawn. Answers whether
/// anything was removed.
bool DeleteMolSelection(TPicture& page, TRect& area, const TDeleteOptions& options);

}  // namespace ventrolo
