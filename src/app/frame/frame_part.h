// A child of the main window that the frame places in its client area below the menu bar: the tool windows,
// which fill what is left, and the main bar, which takes its strip off the bottom first.
#pragma once

#include "base/geometry.h"

namespace ventrolo {

class IFramePart {
 public:
  virtual ~IFramePart() = default;
  /// Takes the part's place in `free`, leaving there what the next parts share; `repaint` paints at once.
  virtual void LayOut(TRect& free, bool repaint) = 0;
};

}  // namespace ventrolo
