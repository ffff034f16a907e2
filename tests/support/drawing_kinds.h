// The object kinds that pages hold, registered once for the tests and tools that build or read pages.
#pragma once

#include "chem/elements/element_table.h"
#include "document/register_document.h"
#include "edmol/register_edmol.h"

namespace ventrolo::test {

inline void RegisterDrawingKinds() {
  static const bool registered = [] {
    RegisterDocument();
    RegisterEdMol();
    return true;
  }();
  (void)registered;
}

/// The element table as well, for the tests that draw structures atom by atom.
inline void RegisterElementsAndDrawingKinds() {
  RegisterChemElements();
  RegisterDrawingKinds();
}

}  // namespace ventrolo::test
