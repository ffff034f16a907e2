// The peaks of a 2D view with real-valued positions in data points, a label anchor, positions in axis
// units, an intensity, an optional integral over a polygon, a name and a 16-byte identifier. The stored
// forms are listed in peaks.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "spectra/twod/peaks.h"

namespace ventrolo {

struct TD2RealPeakInfo {
  TD2RealPeakInfo() = default;
  explicit TD2RealPeakInfo(const TD2PeakInfo& peak);
  float X = 0, Y = 0;
  float AnchorX = 0, AnchorY = 0;
  float XValue = 0, YValue = 0, Intensity = 0;
  void Store(TBaseStream& stream) const;
  void Load(TBaseStream& stream);
};

struct TD2RealIntInfo {
  TD2RealIntInfo() = default;
  TD2RealIntInfo(const TD2RealIntInfo& source) = default;
  explicit TD2RealIntInfo(const TD2IntInfo& integral);
  float ValueA = 0, ValueA2 = 0, ValueB = 0, ValueB2 = 0;
  TD2RPointCollection Region;
  std::int32_t Work = 0;
  bool StoredFlag = false;
  void Store(TBaseStream& stream) const;
  void Load(TBaseStream& stream);
};

/// Which parts a peak label shows, and the factors of its numbers.
struct TPeakTextOptions {
  std::uint8_t UnitA = 0, UnitB = 0;
  bool ShowIntegralB2 = false, ShowIntegralB = false, ShowIntensity = false, ShowFirst = false, ShowSecond = false;
  bool Swapped = false;
  float IntensityFactor = 1, FactorB = 1, FactorA = 1;
};

struct TD2ExtRealPeakInfo : TD2RealPeakInfo {
  TD2ExtRealPeakInfo() = default;
  TD2ExtRealPeakInfo(const TD2ExtRealPeakInfo& source);
  explicit TD2ExtRealPeakInfo(const TD2ExtPeakInfo& peak);
  sys::TGUID PeakId;
  std::string Name;
  std::unique_ptr<TD2RealIntInfo> Integral;
  std::int32_t Tag = 0;

  /// "Name(first, second, intensity, integrals)" with the parts that the options show.
  std::string FormatPeakText(const TPeakTextOptions& options) const;
  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2ExtRealPeakInfo> Load(TBaseStream& stream);
};

/// By X, then Y, both descending.
class TD2RealPeaksList : public TD2SortedCollection<TD2ExtRealPeakInfo> {
 public:
  TD2RealPeaksList() = default;
  TD2RealPeaksList(const TD2RealPeaksList& source) : TD2SortedCollection() { AssignPeaks(source); }

  int Compare(const TD2ExtRealPeakInfo& a, const TD2ExtRealPeakInfo& b) const override;
  std::unique_ptr<TD2SortedCollection> NewEmpty() const override { return std::make_unique<TD2RealPeaksList>(); }
  std::unique_ptr<TD2ExtRealPeakInfo> CloneItem(const TD2ExtRealPeakInfo& item) const override {
    return std::make_unique<TD2ExtRealPeakInfo>(item);
  }
  /// Exchanges only the coordinates of the integral's polygon.
  void TransposeItem(TD2ExtRealPeakInfo& item) const override;
  /// Clones of the source's peaks, its cached maximum when it has one and its data rectangle.
  void AssignPeaks(const TD2RealPeaksList& source);

  /// The cached maximum, else the largest absolute intensity (not cached).
  float GetMaxIntensity() const;
  void SetMaxIntensity(float value) { maxIntensity_ = value; }
  bool HasMaxIntensity() const { return maxIntensity_.has_value(); }
  void SetDataRect(const TRect& rect) { DataRect = OrderedRectCopy(rect); }

  void Store(TBaseStream& stream) const override;
  /// Peaks stored in the older integer list are converted.
  void Load(TBaseStream& stream) override;

  TRect DataRect;
  TD2PeaksList IntPeaks;

 private:
  std::optional<float> maxIntensity_;
};

}  // namespace ventrolo
