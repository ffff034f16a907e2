// The results of peak processing for one calculated 2D spectrum: three real peak lists, the integration
// area, assignments, annotations, grid lines and ranges, with the integration parameters that made them.
// A calculated-spectrum entry of a 2D view makes its processor on first demand and hands its parts on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "spectra/twod/annotations.h"
#include "spectra/twod/assignments.h"
#include "spectra/twod/calc_spectrum.h"
#include "spectra/twod/d2_settings.h"
#include "spectra/twod/grid.h"
#include "spectra/twod/real_peaks.h"

namespace ventrolo {

/// What an entry's link says about its processor.
struct TD2EntryLink {
  bool ProcessorMade = false;
};

class TD2PeakProcessor : public TBase2DCalcSpectrum {
 public:
  /// Copies the integration parameters, or reads the user's when none are given.
  TD2PeakProcessor(std::shared_ptr<TD2CalcSpectrumData> data, const TD2IntegrationParameters* integration,
                   TD2EntryLink* link);

  void SetIntegrationParams(const TD2IntegrationParameters* integration);
  /// Gives the first peak list the data rectangle of the data set, unless it has one or an axis counts
  /// its points the other way.
  void UpdateDataRect();
  /// The dark regions that the current matrix of the data set leaves out of its analysis.
  const TD2DarkRegionsColl* GetSourceDarkRegions() const;

  TD2Grid Grid;
  std::int32_t EntryValue = 0;
  std::unique_ptr<TD2PPArea> RangeArea;
  TD2EntryLink* EntryLink = nullptr;
  /// The list that the views label.
  TD2RealPeaksList PeaksA;
  TD2RealPeaksList PeaksB;
  TD2Area Area;
  std::unique_ptr<TD2IntegrationParameters> IntegrationParams;
  /// The list whose integrals the views outline.
  TD2RealPeaksList PeaksC;
  TD2AssignList AssignList;
  TD2Annotations Annotations;
};

/// An axis of an entry: its kind and values; a slice divides by the divisor and accumulates when asked.
/// A value that stands for a trace has the trace in the slot of the same number.
struct TD2AxisRecord {
  std::uint8_t Kind = 0;
  std::array<std::int32_t, 6> Values{};
  std::array<std::shared_ptr<const TD2MRealArray>, 4> Traces{};
  float Divisor = 0;
  bool Accumulate = false;
};

enum class D2AxisCode : std::uint8_t { First = 16, Second = 32 };

/// One calculated spectrum shown in a 2D view.
class TD2CalcSpectrumEntry {
 public:
  TD2CalcSpectrumEntry() = default;
  TD2CalcSpectrumEntry(const TD2CalcSpectrumEntry&) = delete;
  TD2CalcSpectrumEntry& operator=(const TD2CalcSpectrumEntry&) = delete;

  bool HasCalcData() const { return CalcData != nullptr; }
  /// Makes the processor when there is data and none yet, and refreshes what the entry keeps of it.
  TD2PeakProcessor* GetProcessor();
  /// The largest absolute value of the current matrix; 1 without data.
  float IntensityScale() const;
  bool IsTransposed() const { return CalcData && DimsSwapped(CalcData->Params); }
  bool FirstAxisReversed() const { return CalcData && ventrolo::FirstAxisReversed(CalcData->Params); }
  bool SecondAxisReversed() const { return CalcData && ventrolo::SecondAxisReversed(CalcData->Params); }
  /// The window in units; empty without data.
  TRRect MapWindow(std::uint8_t unitX, std::uint8_t unitY) const;
  bool AxisKindIs3(std::uint8_t code) const;
  /// The value that an axis record gives for its kind; the records are those of the axis asked for first.
  std::int32_t AxisRecords(std::uint8_t code, bool b, TD2AxisRecord& a, TD2AxisRecord& r) const;
  /// The trace in the slot that AxisRecords answers from; none for other kinds and codes.
  const TD2MRealArray* AxisTrace(std::uint8_t code, bool b) const;

  TD2RealPeaksList* ProcessorPeaks();
  TD2RealPeaksList* ProcessorPeaksC();
  TD2AssignList* ProcessorAssignments();
  TD2Annotations* ProcessorAnnotations();
  TD2Grid* ProcessorGrid();
  const TD2DarkRegionsColl* ProcessorDarkRegions();
  TD2PPArea* ProcessorRangeArea();

  std::unique_ptr<TD2PeakProcessor> Processor;
  float EntryMinor1 = 0, EntryMinor2 = 0;
  std::int32_t EntryValue = 0;
  std::shared_ptr<TD2CalcSpectrumData> CalcData;
  float UnitsParam = 0;
  /// The shown part of the data, in data points.
  TRRect Window;
  TD2AxisRecord AxisRecord1, AxisRecord2;
  TD2EntryLink Link;
  std::unique_ptr<TD2IntegrationParameters> EntryIntegrationParams;
  TD2Area* EntryArea = nullptr;
  TD2Area* EntryAreaList = nullptr;
  TD2Annotations* EntryAnnotations = nullptr;
};

}  // namespace ventrolo
