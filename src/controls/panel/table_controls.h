// The lists of a table cell's layout: the horizontal and the vertical alignment, each a nibble of the cell's
// alignment byte (coded as the drawing port's alignment), and the fit of the cell to its contents. Each may
// offer the mixed entry for cells that differ.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/styles/table_style.h"

namespace ventrolo {

enum class TTableAlignPart : std::uint8_t { Across, Down, Fit };

class TTableAlignCombo {
 public:
  TTableAlignCombo(TTableAlignPart part, bool allowMixed);

  /// The mixed entry when offered, then the entries of the part.
  std::vector<std::string> Entries() const;
  std::uint8_t Value() const { return value_; }
  /// The value stands for cells that differ.
  bool ValueMixed() const { return value_ == MixedPart(); }
  /// Whether the cells of the record differ in the part.
  static bool PartMixed(TTableAlignPart part, const TCellStyleData& cell);
  /// Takes this part of the cell's record and answers the text to show: the mixed text, an entry's text, or
  /// an empty text for a fit that no entry has. An alignment that no entry has shows the default entry.
  std::string SetAlign(const TCellStyleData& cell);
  /// A chosen or typed text: an entry's text takes its code; the mixed entry of the fit list the mixed fit;
  /// any other text, and the mixed entry of an alignment list, leave the value as it is. Always accepted.
  void CheckText(int selected, std::string_view text);
  /// Writes this part into the record; the other bits stay.
  void GetAlign(TCellStyleData& cell) const;

 private:
  std::uint8_t PartOf(const TCellStyleData& cell) const;
  std::uint8_t MixedPart() const;
  TTableAlignPart part_;
  bool allowMixed_;
  std::uint8_t value_;
};

}  // namespace ventrolo
