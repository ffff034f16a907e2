// The outlines of the integrated regions of a 2D view's peaks: copies of the first label set's two peak
// lists whose integral polygons are mapped from the set's window onto the plot, closed, and drawn edge by
// edge clipped to the plot.
#pragma once

#include <memory>

#include "base/geometry.h"
#include "spectra/twod/real_peaks.h"

namespace ventrolo {

class TGraphPort;

class TD2GrPeakIntegralList {
 public:
  /// Copies of the peaks with their polygons mapped from the source rectangle onto the clip rectangle.
  void Update(const TRect& clip, const TRect& source, const TD2RealPeaksList* peaks);
  /// Polygons wholly outside the visible part (a window's clip, else the clip rectangle) are skipped.
  void Paint(TGraphPort& port) const;
  const TD2RealPeaksList& Peaks() const { return peaks_; }

 private:
  TD2RealPeaksList peaks_;
  TRect clip_;
};

struct TD2GraphIntegralList {
  void Update(const TRect& clip, const TRect& source, const TD2RealPeaksList* second, const TD2RealPeaksList* first) {
    List1.Update(clip, source, first);
    List2.Update(clip, source, second);
  }
  /// Nothing unless visible.
  void Paint(TGraphPort& port) const {
    if (!Visible) return;
    List1.Paint(port);
    List2.Paint(port);
  }

  TD2GrPeakIntegralList List1, List2;
  bool Visible = false;
};

}  // namespace ventrolo
