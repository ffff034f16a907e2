#include "program/spectrum_drag_mode.h"

#include <algorithm>

#include "base/numbers.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "ports/port/graph_port.h"
#include "spectra/oned/graph_spectrum.h"

namespace ventrolo {

TSpectrumIntegrateMode::TSpectrumIntegrateMode(TDrawLocalHandler& owner, Integrate integrate)
    : TDrawModeHandler(owner), integrate_(std::move(integrate)) {}

TGraphSpectrum* TSpectrumIntegrateMode::SpectrumAt(const TPoint& p) const {
  const TPicture* page = Owner().Page();
  if (!page) return nullptr;
  for (int index = page->ObjectCount() - 1; index >= 0; --index) {
    auto* spectrum = dynamic_cast<TGraphSpectrum*>(page->Objects().At(index));
    if (spectrum && spectrum->AxisXAt(PointToRPoint(p))) return spectrum;
  }
  return nullptr;
}

void TSpectrumIntegrateMode::LeftButtonDown(const TPoint& p, TPointerState) {
  spectrum_ = SpectrumAt(p);
  if (!spectrum_) return;
  start_ = current_ = p;
  Owner().BeginDrag();
  if (TGraphPort* port = Owner().DragPort()) Owner().DrawDragFeedback(*port);
}

void TSpectrumIntegrateMode::PointerMove(const TPoint& p, TPointerState) {
  if (!spectrum_) return;
  TGraphPort* port = Owner().DragPort();
  if (port) Owner().EraseDragFeedback(*port);
  // The band stays on the plot it began on.
  const TRRect plot = OrderedRRectCopy(spectrum_->PlotRect);
  current_ = {std::clamp(p.X, RoundSingleClamped(plot.Left), RoundSingleClamped(plot.Right)), start_.Y};
  if (port) Owner().DrawDragFeedback(*port);
}

void TSpectrumIntegrateMode::LeftButtonUp(const TPoint& p, TPointerState keys) {
  if (!spectrum_) return;
  PointerMove(p, keys);
  if (TGraphPort* port = Owner().DragPort()) Owner().EraseDragFeedback(*port);
  Owner().EndDrag();
  TGraphSpectrum* spectrum = std::exchange(spectrum_, nullptr);
  const auto from = spectrum->AxisXAt(PointToRPoint(start_));
  const auto to = spectrum->AxisXAt(PointToRPoint(current_));
  // A click without a drag integrates nothing.
  if (from && to && current_.X != start_.X) integrate_(*spectrum, *from, *to);
}

void TSpectrumIntegrateMode::DrawDragFeedback(TGraphPort& port) {
  if (!spectrum_) return;
  const TRect plot = RRectToRect(OrderedRRectCopy(spectrum_->PlotRect));
  port.Brush().SetNone();
  port.Rectangle(std::min(start_.X, current_.X), plot.Top, std::max(start_.X, current_.X) + 1, plot.Bottom);
}

}  // namespace ventrolo
