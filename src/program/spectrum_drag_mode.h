// The gesture that integrates a spectrum: a drag along the plot of a 1D spectrum on the page integrates its
// first curve between the two positions of the axis where the drag began and ended. The band between them is
// shown while the button is down.
#pragma once

#include <functional>

#include "editor/graphic/draw_local_handler.h"

namespace ventrolo {

class TGraphSpectrum;

class TSpectrumIntegrateMode : public TDrawModeHandler {
 public:
  /// Called once a drag over a spectrum's plot ends, with the two positions of its axis.
  using Integrate = std::function<void(TGraphSpectrum& spectrum, double from, double to)>;

  TSpectrumIntegrateMode(TDrawLocalHandler& owner, Integrate integrate);

  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  void PointerMove(const TPoint& p, TPointerState keys) override;
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;
  /// Drawn twice it is gone again: the owner erases by drawing once more.
  void DrawDragFeedback(TGraphPort& port) override;

 private:
  /// The spectrum whose plot holds the point, topmost first.
  TGraphSpectrum* SpectrumAt(const TPoint& p) const;

  Integrate integrate_;
  TGraphSpectrum* spectrum_ = nullptr;
  TPoint start_{0, 0};
  TPoint current_{0, 0};
};

}  // namespace ventrolo
