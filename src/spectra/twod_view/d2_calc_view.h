// A 2D spectrum seen as a calculated spectrum: the data set made from its shown matrix, the entry that
// shows it, whose peak processor holds the peaks picked from the data, and the slices through one point of
// the data that the strips beside the map draw in place of the projections.
//
// The data set keeps the shown matrix as it stands, column 0 at the left and row 0 at the top, so its
// first axis counts its points from the left (reversed) and its second from the top.
#pragma once

#include <cstdint>
#include <memory>

#include "base/geometry.h"
#include "spectra/twod/peak_processor.h"
#include "spectra/twod_view/d2_traces.h"

namespace ventrolo {

class TD2GraphSpectrum;
class TD2ShortIntMatrix;

/// What the data set needs to know of the axes: the units at the window's corners in the order of the
/// screen (across, then down) and the observe frequencies, 0 where the axis is not in ppm.
struct TD2CalcAxes {
  TRRect Units;
  float AcrossFrequency = 0, DownFrequency = 0;
  bool Transposed = false;
};

class TD2CalcView {
 public:
  /// The least share of the largest value that a picked peak reaches, and the most peaks picked.
  static constexpr float kPeakShare = 0.1f;
  static constexpr int kMostPeaks = 64;

  explicit TD2CalcView(std::shared_ptr<TD2CalcSpectrumData> data);
  TD2CalcView(const TD2CalcView&) = delete;
  TD2CalcView& operator=(const TD2CalcView&) = delete;

  /// The cells of the shown matrix in a data set whose axes have the units given.
  static std::shared_ptr<TD2CalcSpectrumData> DataOf(const TD2ShortIntMatrix& shown, const TD2CalcAxes& axes);

  /// Fills the processor's first peak list with the cells of the current matrix whose size stands above
  /// that of their eight neighbours of the same sign and above the share of the largest size, the strongest
  /// kMostPeaks of them, each
  /// named by its F2 and F1 ("3.70/52.1"). A transposed view keeps a peak's row as its first coordinate.
  void PickPeaks(bool transposed);
  /// The axis records hold the row and the column through the cell, as one trace or, where the data
  /// cross zero, as the part above and the part below zero. False for a cell outside the data.
  bool SliceThrough(int column, int row);
  /// A slice of the strip that takes its traces from this view, sized and ranged to them.
  std::unique_ptr<TD2SliceHandler> MakeSlice(D2TraceDirection direction) const;

  TD2CalcSpectrumEntry Entry;

 private:
  TD2EntrySliceSource source_{Entry};
};

/// The calculated view of the spectrum: the one it has, else one made from its first matrix and the
/// first label set's axes; none for a spectrum without a matrix or axes.
std::shared_ptr<TD2CalcView> CalcViewOf(const TD2GraphSpectrum& spectrum);
/// The strips show the slices through the position (in the units of the axes, F2 and F1) in place of
/// the projections. False, with nothing changed, when the position lies outside the data.
bool ShowSlices2D(TD2GraphSpectrum& spectrum, float f2, float f1);
/// The strips show the projections of the first matrix again, and the slices are dropped.
void ShowProjections2D(TD2GraphSpectrum& spectrum);

}  // namespace ventrolo
