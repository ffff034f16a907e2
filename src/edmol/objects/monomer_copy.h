// How the copy of a molecule takes its repeating units along.
#pragma once

#include <cstdint>

namespace ventrolo {

/// How the copy of a molecule finds its monomers on the copy's picture.
enum class TMonomerCopy : std::uint8_t {
  /// A copy beside its source: a monomer whose number the picture holds already is renumbered.
  Renumber,
  /// A copy that the editor's history keeps: monomers of its own, each remembering the number it stands
  /// for on the page, so that copies kept of one molecule at different times never share one.
  Keep,
  /// A kept copy brought back to the page: its monomers take the remembered numbers again, unless the page
  /// gave one of them to another monomer meanwhile.
  Restore,
};

}  // namespace ventrolo
