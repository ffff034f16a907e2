// How the copy of a molecule takes its repeating units along.
#pragma once

#include <cstdint>

namespace ventrolo {

/// How the copy of a molecule finds its monomers on the copy's picture.
enum class TMonomerCopy : std::uint8_t {
  /// A copy beside its source: a monomer whose number the picture holds already is renumbered.
  Renumber,
  /// A copy that the editor's history keeps or brings back: it takes no monomers along, because a monomer
  /// may span molecules that the history keeps apart; the history keeps the page's monomers on their own
  /// (TMonomerSnapshot).
  Leave,
};

}  // namespace ventrolo
