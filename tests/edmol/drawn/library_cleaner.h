// The fragment clean-up for tests of the drawn molecule: the structure clean-up library (the built-in layout
// engine) called on the fragment as the molecule object, as the program's wrapper does one layer up.
#pragma once

#include "edmol/clean/fragment_cleaner.h"

namespace ventrolo::test {

class TLibraryCleaner : public TFragmentCleaner {
 public:
  bool CleanFragment(TEdMol& fragment, const TCleanSwitches& switches) override;
};

/// Installs a cleaner for the life of the scope and removes it afterwards.
class TCleanerScope {
 public:
  explicit TCleanerScope(std::unique_ptr<TFragmentCleaner> cleaner);
  ~TCleanerScope();
  TCleanerScope(const TCleanerScope&) = delete;
  TCleanerScope& operator=(const TCleanerScope&) = delete;
};

}  // namespace ventrolo::test
