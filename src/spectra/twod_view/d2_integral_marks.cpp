#include "spectra/twod_view/d2_integral_marks.h"

#include <cmath>
#include <vector>

#include "document/text/label/label_pieces.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

void TD2GrPeakIntegralList::Update(const TRect& clip, const TRect& source, const TD2RealPeaksList* peaks) {
  peaks_.FreeAll();
  clip_ = clip;
  if (!peaks) return;
  peaks_.AssignPeaks(*peaks);
  TRPoint scale, offset;
  CalcRectMapping(source, clip, scale, offset);
  for (TD2ExtRealPeakInfo* peak : peaks_) {
    if (!peak->Integral) continue;
    TD2RPointCollection& region = peak->Integral->Region;
    if (region.IsEmpty()) continue;
    region.MapPoints(scale, offset);
    // Closed, unless it already ends where it starts.
    const TRPoint first = region.At(0), last = region.At(region.Count() - 1);
    if (first.X != last.X || first.Y != last.Y) region.AddXY(first.X, first.Y);
    region.RecalcBounds();
  }
}

void TD2GrPeakIntegralList::Paint(TGraphPort& port) const {
  // A window repaints only its invalid part; a printer, a metafile or an export draws everything in the plot.
  TRect visible = clip_;
  if (port.Flags() & kPortWindow) port.GetClipRect(visible);
  for (const TD2ExtRealPeakInfo* peak : peaks_) {
    if (!peak->Integral || peak->Integral->Region.Count() < 2) continue;
    const TD2RPointCollection& region = peak->Integral->Region;
    const TRect box = RRectToRect(region.Bounds);
    if (box.Right < visible.Left || box.Left > visible.Right || box.Bottom < visible.Top || box.Top > visible.Bottom)
      continue;
    std::vector<TPoint> points;
    for (const TRPoint p : region)
      points.push_back({static_cast<std::int32_t>(std::lround(p.X)), static_cast<std::int32_t>(std::lround(p.Y))});
    DrawClippedPolyline(port, points, clip_);
  }
}

}  // namespace ventrolo
