// The style of several selected 2D spectra gathered into one record, and applied back to each of them: a
// switch the spectra agree on carries their value, one they differ on is mixed and leaves every
// spectrum's own value alone, as does one that was never gathered.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "ports/port/attribute_records.h"
#include "spectra/twod_view/d2_levels.h"

namespace ventrolo {

class TD2GraphSpectrum;

/// Not gathered yet, the value the spectra share, or mixed.
class TTriState {
 public:
  void Take(bool value);
  /// The value that the user chose for every spectrum.
  void Choose(bool value) { state_ = value ? 1 : 0; }
  bool IsSet() const { return state_ == 0 || state_ == 1; }
  bool IsMixed() const { return state_ == kMixed; }
  /// The gathered value over the current one, which stays when nothing was gathered or the values differ.
  bool Over(bool current) const { return IsSet() ? state_ == 1 : current; }
  std::uint8_t Raw() const { return state_; }

 private:
  static constexpr std::uint8_t kNotGathered = 254, kMixed = 255;
  std::uint8_t state_ = kNotGathered;
};

/// A count gathered the same way: none until gathered, mixed when the spectra differ.
class TGatheredCount {
 public:
  void Take(std::int32_t value);
  std::int32_t Over(std::int32_t current) const { return value_ && !mixed_ ? *value_ : current; }
  bool IsMixed() const { return mixed_; }
  bool IsSet() const { return value_ && !mixed_; }
  void Choose(std::int32_t value) {
    value_ = value;
    mixed_ = false;
  }

 private:
  std::optional<std::int32_t> value_;
  bool mixed_ = false;
};

class TD2GraphSpectrumStyleInfo {
 public:
  void Gather(const TD2GraphSpectrum& spectrum);
  void ApplyTo(TD2GraphSpectrum& spectrum) const;

  /// The first spectrum's schemes, an entry none where another spectrum's differs.
  std::optional<std::vector<std::optional<TD2ScaledIntColl>>> ColorSchemes;
  std::optional<TGrPenInfo> BackgroundPen, ScalePen, TracePen;
  std::optional<TGrFontInfo> ScaleFont;
  /// Per label set its line pen and font, merged over the spectra; as long as the last spectrum's list.
  struct TLabelSetStyle {
    std::optional<TGrPenInfo> Pen;
    std::optional<TGrFontInfo> Font;
  };
  std::vector<TLabelSetStyle> LabelSetStyles;
  TGatheredCount PlotStyle, Contours, NegativeContours;
  TTriState ShowFlag02, ShowFlag04, GridShown, LowResolution;
  TTriState ShowF1Trace, ShowF2Trace;
  /// Bits of the shared display mask: those of the axis titles, and those of the labels, in the order of
  /// kTitleBits and kLabelBits.
  static constexpr std::array<int, 4> kTitleBits{19, 20, 21, 22};
  static constexpr std::array<int, 10> kLabelBits{4, 9, 10, 5, 6, 11, 13, 14, 24, 23};
  std::array<TTriState, kTitleBits.size()> TitleBits;
  std::array<TTriState, kLabelBits.size()> LabelBits;
  /// The second flag byte of the individual display settings.
  TGatheredCount IndividualExtra;
  /// The label units of the frequency axes of dimension 1 and 2.
  TGatheredCount F1LabelUnits, F2LabelUnits;

 private:
  /// The gathered pens and fonts onto the spectrum's label set styles and the settings' label sets.
  void ApplyLabelSetStyles(TD2GraphSpectrum& spectrum) const;
};

}  // namespace ventrolo
