// Structure from a linear formula such as an atom label: CH2CH2OH, COOH, C6H5 or (CH3)3C. The text is
// rewritten with the abbreviations first, cut into atom tokens, and the atoms are connected by a search
// that gives every atom one of its allowed valences; "&" and a digit after two atoms join them by a ring
// bond (C&1=CHCH=CHO&1, a furyl group). The fragment carries an "R " atom bonded to its first atom: the
// point where it attaches to the rest of a structure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "chem/molecule/molecule.h"

namespace ventrolo {

enum class FromTextError : std::int32_t {
  None = 0,
  TooManyTokens = 1,  ///< more than kMaxTextTokens atom tokens, or a repeat number too large
  Unreadable = 2,     ///< the text could not be cut into tokens
  NoStructure = 3,    ///< no structure fits the tokens, or the search ran out of steps
};

inline constexpr std::size_t kMaxTextTokens = 50;
/// The search gives up after this many steps (each an atom tried in a place, or a choice of valences): a
/// text that needs more costs no more than a fraction of a second.
inline constexpr std::int64_t kFromTextSearchSteps = 10000000;
/// Where reading stopped, marked in the caller's text.
inline constexpr std::string_view kErrorMarker = "<@@@";

/// What the last conversion of the calling thread reported; position -1 when none is known.
struct FromTextStatus {
  FromTextError Code = FromTextError::None;
  int Position = -1;
};
FromTextStatus LastFromTextStatus();

class TFromTextMolecule : public TMolecule {
 public:
  /// The structure of the text, whose capacity is maxLength characters. Raises EFail when none can be
  /// found; the text then holds the abbreviated text with kErrorMarker where reading stopped, cut to
  /// maxLength. singleStart keeps the first token as the attachment atom (every caller sets it).
  TFromTextMolecule(std::string& text, bool singleStart, std::size_t maxLength);
  std::unique_ptr<TMolecule> Clone() const override;

 private:
  TFromTextMolecule() = default;
};

}  // namespace ventrolo
