// 2D NMR spectra in JCAMP-DX: an NTUPLES block whose pages are the rows of the matrix, one page per value of
// F1 (##PAGE= F1=…), each a (F2++(Y..Y)) table in the forms of the 1D tables. The axes come from FIRST and
// LAST of each variable (F1 also from the pages), the values are scaled by the FACTOR of the dependent
// variable; frequencies given in Hz with an observe frequency for their dimension come out in ppm. The
// observe frequency before the block is that of the detected dimension, F2; one inside the block is a
// tuple with a frequency for each variable.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

struct TJcamp2DSpectrum {
  std::string Title;
  std::string F1Units, F2Units;
  /// The axis values of the first and the last row (F1) and column (F2).
  double F1First = 0, F1Last = 0;
  double F2First = 0, F2Last = 0;
  /// The observe frequencies in MHz; 0 when the file gives none.
  double F1Frequency = 0, F2Frequency = 0;
  int Rows = 0, Columns = 0;
  /// Row by row, each row one page.
  std::vector<double> Values;
  double At(int row, int column) const { return Values[static_cast<std::size_t>(row) * Columns + column]; }
};

/// The largest number of values a 2D spectrum may hold.
inline constexpr std::size_t kMaxJcamp2DValues = 1u << 24;

/// Whether the text holds its data as NTUPLES with pages, which ReadJcamp2D takes.
bool HoldsJcamp2D(std::string_view text);
/// The first 2D spectrum of the text. Raises EFail saying what is wrong for a file without one, pages of
/// differing lengths, a damaged table or more values than kMaxJcamp2DValues.
TJcamp2DSpectrum ReadJcamp2D(std::string_view text);

}  // namespace ventrolo
