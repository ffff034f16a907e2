// The area of the page that an edit of drawn structures changes. The model reports each rectangle that it
// draws differently from now on (a label laid out anew, the gap of a crossing, a shadow built again) to the
// collector that the edit in progress holds open; while none is open a report goes nowhere. A collector
// hands what it gathered on to the one that was open before it, so the edit that opened the outermost one
// repaints the whole area once.
#pragma once

#include "base/geometry.h"

namespace ventrolo {

class TRepaintCollector {
 public:
  /// Collects into a rectangle of its own, empty (ResetBounds) at first.
  TRepaintCollector();
  /// Collects into the caller's rectangle, which keeps what it held.
  explicit TRepaintCollector(TRect& into);
  ~TRepaintCollector();
  TRepaintCollector(const TRepaintCollector&) = delete;
  TRepaintCollector& operator=(const TRepaintCollector&) = delete;

  const TRect& Area() const { return *into_; }

 private:
  friend void ReportRepaint(const TRect& rect);
  friend void ReportRepaintBounds(const TRect& rect);

  TRect own_{};
  TRect* into_;
  TRepaintCollector* outer_;
};

/// The rectangle changes on screen; an empty one adds nothing.
void ReportRepaint(const TRect& rect);
/// The same for the extreme coordinates of something drawn (a label, a bond's bounds), which count even
/// when they enclose no area.
void ReportRepaintBounds(const TRect& rect);

}  // namespace ventrolo
