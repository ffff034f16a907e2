// What the bond and chain tools share: following the pointer during a gesture (the atom under it, the snapped
// end of the rubber line, no bond highlight while a line is drawn) and the rubber line itself, recorded so
// that drawing it again erases it.
#pragma once

#include "editor/molecule/mode_handler.h"

namespace ventrolo {

class TEdAtom;

class TBondDrawingMode : public TModeHandler {
 public:
  using TModeHandler::TModeHandler;

  void DrawDragFeedback(TGraphPort& port) override;

 protected:
  /// Tracks the atom under the pointer into hover and, while a line is drawn, moves its end there (or to
  /// the snapped pointer) and redraws it.
  void TrackDrawingPointer(const TPoint& p, TEdAtom*& hover);
};

}  // namespace ventrolo
