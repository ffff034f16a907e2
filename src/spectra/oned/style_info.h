// The pens, brushes, fonts and display switches of one or more 1D spectra, gathered so that one dialog shows
// and edits them together and then written back into each. A value on which the spectra disagree is mixed,
// and a mixed value leaves each spectrum's own setting as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ports/port/attribute_records.h"

namespace ventrolo {

class TGraphSpectrum;

class TGraphSpectrumStyleInfo {
 public:
  /// A switch not gathered yet, and one on which the spectra disagree.
  static constexpr std::uint8_t kNotGathered = 254;
  static constexpr std::uint8_t kMixed = 255;

  /// Merges one spectrum into the info; each further spectrum can only make values mixed.
  void Gather(const TGraphSpectrum& spectrum);
  /// Writes the determined values back into the spectrum and lays it out again.
  void Apply(TGraphSpectrum& spectrum) const;

  std::uint8_t RullerSwitch1 = kNotGathered;
  std::uint8_t RullerSwitch2 = kNotGathered;
  std::uint8_t RullerSwitch3 = kNotGathered;
  std::uint8_t LabelSwitch = kNotGathered;
  /// 0, 1 or 2 for the labels' anchor codes 0x100, 0x200 and 0x300.
  std::uint8_t LabelPlacement = kNotGathered;
  /// 1 for the labels' mode code 0x10, 0 for 0x20.
  std::uint8_t LabelMode = kNotGathered;
  std::uint8_t IntegralSwitch = kNotGathered;
  std::uint8_t FWHHSwitch = kNotGathered;

  std::optional<TGrPenInfo> CurvePen, LabelPen, RullerPen, IntegralPen, AuxPen1, AuxPen2, GridPen, FWHHPen;
  std::optional<TGrFontInfo> LabelFont, IntegralFont, RullerFont;
  /// Entry i for curve i; an entry is empty where no style was found. Empty until gathered.
  std::optional<std::vector<std::optional<TGrPenInfo>>> CurvePens;
  std::optional<std::vector<std::optional<TGrBrushInfo>>> CurveBrushes;
};

}  // namespace ventrolo
