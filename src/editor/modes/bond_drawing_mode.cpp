#include "editor/modes/bond_drawing_mode.h"

#include "base/numbers.h"
#include "editor/core/base_handler.h"
#include "editor/molecule/mol_handler.h"
#include "edmol/atom/ed_atom.h"
#include "ports/port/list_port.h"

namespace ventrolo {

void TBondDrawingMode::TrackDrawingPointer(const TPoint& p, TEdAtom*& hover) {
  TMolLocalHandler& mol = MolHandler();
  TPoint at = p;
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  mol.HitTest(at, atom, bond);
  const bool drawing = Owner().DragRunning();
  if (atom == nullptr && drawing) {
    if (!SnapToGridIfWanted(at)) SnapBondEnd({Anchor.Left, Anchor.Top}, at);
    mol.HitTest(at, atom, bond);
  }
  hover = atom;
  // No bond lights up while a line is drawn.
  if (drawing) bond = nullptr;
  mol.TrackHotObjectAt(hover, hover != nullptr ? nullptr : bond);
  if (!drawing) return;
  const TPoint end = hover != nullptr ? RPointToPoint(hover->Position()) : at;
  Anchor.Right = end.X;
  Anchor.Bottom = end.Y;
  if (TGraphPort* port = Owner().DragPort(); port != nullptr) {
    EraseDragFeedback(*port);
    DrawDragFeedback(*port);
  }
}

void TBondDrawingMode::DrawDragFeedback(TGraphPort& port) {
  if (!BeginDragRecord(&port)) return;
  ListPort.Line(Anchor.Left, Anchor.Top, Anchor.Right, Anchor.Bottom);
}

}  // namespace ventrolo
