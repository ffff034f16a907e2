// Makes a new 1D spectrum object from curves in their own units: the ruler spans their range, each curve's
// nodes are its points mapped into the world frame, and the object gets its own pens, brushes and fonts.
// The object carries the second section of its record from the start.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "spectra/oned/graph_spectrum.h"

namespace ventrolo {

struct TSpectrumCurveSource {
  std::string Name;
  std::vector<double> X;
  std::vector<double> Y;
  /// Drawn as sticks from the base line (mass spectra, peak tables).
  bool Sticks = false;
};

struct TSpectrumSource {
  /// The caption across the top; none when empty.
  std::string Caption;
  std::string XTitle;
  std::string YTitle;
  /// Values grow to the left (ppm, wavenumbers).
  bool XFallsToTheRight = false;
  bool ShowYAxis = true;
  /// A legend lists the curves under the plot.
  bool Legend = false;
  std::vector<TSpectrumCurveSource> Curves;
  /// The lines of the parameter block, names in bold and values beside them, one list a block; none when
  /// every list is empty.
  std::vector<std::vector<std::pair<std::string, std::string>>> ParameterBlocks;
};

/// Raises EFail when no curve holds a finite point.
std::unique_ptr<TGraphSpectrum> CreateSpectrum1D(TPicture& owner, const TSpectrumSource& source, const TRRect& rect);

/// A curve's extent in the units of the spectrum's axes.
struct TCurveExtent {
  std::size_t Points = 0;
  double FirstX = 0, LastX = 0, MinY = 0, MaxY = 0;
};
TCurveExtent CurveExtentInUnits(const TGraphSpectrum& spectrum, const TBaseSpectrum& curve);

}  // namespace ventrolo
