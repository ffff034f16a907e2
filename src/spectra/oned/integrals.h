// The integral ranges of a 1D spectrum: each range's own integral curve drawn over the spectrum, a bar and
// ticks marking the range in a band at the bottom of the plot, and the range's value above the bar, the
// labels moved apart where ranges lie close together.
//
// Stored form: main record { extension flag: byte; options: uint16; last plot rect: 4 Singles; label area:
// 4 Singles; count: int16 and the integral curves; the extension when the flag is 1 }; extension: a value
// block with a 1-byte header (0x01 arrange labels) { decimals: byte; arrange labels: bool }.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/collection.h"
#include "base/geometry.h"
#include "spectra/oned/sp_curve.h"

namespace ventrolo {

class TBaseStream;
class TFontStyle;
class TGraphPort;

/// The integrals' option word.
enum TIntegralOptions : std::uint16_t {
  kIntegralsShown = 0x0001,
  kIntegralsNoValueBand = 0x0002,
  kIntegralCurvesHidden = 0x0004,
  kIntegralValuesVertical = 0x0008,
};

/// Integral curves in the order of their range indices; equal indices are allowed.
class TGrSpIntegral : public TSortedColl<TGrIntCurve, std::int32_t> {
 public:
  /// The most integrals that the record's 16-bit count holds.
  static constexpr int kMaxStored = 32767;

  TGrSpIntegral() : TSortedColl(10, 10) { SetDuplicates(true); }
  /// Curves without nodes cannot be copied and are left out.
  TGrSpIntegral(const TGrSpIntegral& source);
  std::int32_t KeyOf(const TGrIntCurve& item) const override { return item.RangeIndex; }

  /// The main record; raises EFail for a damaged one. An integral curve that cannot be read ends the list.
  static std::unique_ptr<TGrSpIntegral> LoadRecord(TBaseStream& stream);
  /// Raises EFail for more integrals than the record can count.
  void StoreRecord(TBaseStream& stream, bool withExtension) const;
  void LoadExt(TBaseStream& stream);
  void StoreExt(TBaseStream& stream) const;

  /// The first layout step: takes the bands for the marks and values from the bottom of the plot rectangle.
  void TakeBands(TRRect& plot, const TFontStyle* font);
  /// The second layout step: every curve keeps its place relative to the plot rectangle.
  void Relayout(const TRRect& plot);
  void Paint(TGraphPort& port);

  /// The value as a label shows it, with exactly the decimals given.
  static std::string FormatValue(double value, int decimals);

  bool ArrangeLabels = false;
  std::uint16_t Options = 0;
  bool MarkBand = true;
  bool ValueBand = true;
  TRRect LastPlotRect{0, 0, 0, 0};
  TRRect LabelArea{0, 0, 0, 0};
  std::uint8_t Decimals = 2;
};

}  // namespace ventrolo
