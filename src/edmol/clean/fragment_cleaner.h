// The 2D clean-up of one drawn fragment: new, tidy coordinates from a layout library. The library's wrapper
// lies in a higher layer; start-up plugs it in here, and the structure editor's clean-up reaches it through
// this interface only.
#pragma once

#include <memory>

namespace ventrolo {

class TEdMol;

/// The five switches that the fitting hands to the library, in the order the preferences give them.
struct TCleanSwitches {
  /// Wedges are turned over where the new coordinates would invert a centre; with it, the clean-up may
  /// also assign bond orders.
  bool KeepStereo = true;
  /// The library refines its layout (the final force-field pass).
  bool Refine = true;
  /// Which methods the automatic choice may take, and cycle through when the same structure is cleaned
  /// again: the full layout, the gentle layout that keeps the drawing's orientation, and the gentle layout
  /// that may also mirror it.
  bool FullLayout = true;
  bool GentleLayout = true;
  bool MirroringLayout = false;
};

class TFragmentCleaner {
 public:
  virtual ~TFragmentCleaner() = default;
  /// Gives the fragment's atoms new coordinates (z 0); false when it was left as it was.
  virtual bool CleanFragment(TEdMol& fragment, const TCleanSwitches& switches) = 0;
};

/// Installs the clean-up; start-up calls it once. Null removes it.
void SetFragmentCleaner(std::unique_ptr<TFragmentCleaner> cleaner);
/// Null while none is installed: fragments are then fitted but not cleaned.
TFragmentCleaner* GetFragmentCleaner();

}  // namespace ventrolo
