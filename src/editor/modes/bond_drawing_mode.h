// What the bond and chain tools share: following the pointer during a gesture (the atom under it, the snapped
// end of the rubber line, no bond highlight while a line is drawn) and the rubber line itself, recorded so
// that drawing it again erases it.
#pragma once

#include "editor/molecule/mode_handler.h"
#include "editor/molecule/mol_handler.h"

namespace ventrolo {

class TEdAtom;
class TEdBond;
struct TBondTool;

class TBondDrawingMode : public TModeHandler {
 public:
  std::uint16_t GetCursor() override;
  using TModeHandler::TModeHandler;

  void DrawDragFeedback(TGraphPort& port) override;

 protected:
  /// Tracks the atom under the pointer into hover and, while a line is drawn, moves its end there (or to
  /// the snapped pointer) and redraws it. The gesture's start atom counts as under the pointer only while
  /// the pointer stays near the press, so that a line drawn out of the start atom's own label is a bond.
  void TrackDrawingPointer(const TPoint& p, const TEdAtom* start, TEdAtom*& hover);
  /// The press of a gesture: the rubber line starts, and what lies under the point (snapped to the grid
  /// when nothing does) is found; at is the point the line starts from.
  THitResult StartGesture(TPoint& at, TEdAtom*& atom, TEdBond*& bond);
  /// A press on a bond gives it the tool (Shift forces the tool past the valence rules).
  void PressOnBond(TEdBond& bond, const TBondTool& tool);
  /// The release of a gesture: the rubber line goes.
  void EndDragLine();
  /// After the edit of a release: the atom under the pointer highlighted and the feedback back on.
  void ShowHot(TEdAtom* hot);

 private:
  /// The pointer has gone so far from the press that the line is a bond, not a click on the start atom.
  bool LeftStartAtom(const TPoint& p, const TEdAtom& start) const;
  /// The atom under p, leaving out the start atom once the pointer has left it.
  TEdAtom* AtomUnder(const TPoint& p, const TEdAtom* start, TEdBond*& bond);

  TPoint pressPoint_{};
};

}  // namespace ventrolo
