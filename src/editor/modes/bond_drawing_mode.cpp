#include "editor/modes/bond_drawing_mode.h"

#include "base/numbers.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/modes/bond_tool_check.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_mol.h"
#include "ports/port/list_port.h"

namespace ventrolo {

namespace {

/// How far, as a share of the standard bond, the pointer leaves the press before the line is a bond: the
/// label of a lone atom (CH4) or a group reaches farther than one bond from its centre.
constexpr float kLeaveStartShare = 0.5f;

}  // namespace

bool TBondDrawingMode::LeftStartAtom(const TPoint& p, const TEdAtom& start) const {
  const float reach = kLeaveStartShare * static_cast<float>(DefaultBondLength(start.EffectiveScale()));
  return RPointDist(PointToRPoint(p), PointToRPoint(pressPoint_)) > reach;
}

TEdAtom* TBondDrawingMode::AtomUnder(const TPoint& p, const TEdAtom* start, TEdBond*& bond) {
  TEdAtom* atom = nullptr;
  MolHandler().HitTest(p, atom, bond);
  if (atom != nullptr && atom == start && LeftStartAtom(p, *start)) return nullptr;
  return atom;
}

void TBondDrawingMode::TrackDrawingPointer(const TPoint& p, const TEdAtom* start, TEdAtom*& hover) {
  TMolLocalHandler& mol = MolHandler();
  TPoint at = p;
  TEdBond* bond = nullptr;
  const bool drawing = Owner().DragRunning();
  if (!drawing) start = nullptr;
  TEdAtom* atom = AtomUnder(at, start, bond);
  if (atom == nullptr && drawing) {
    if (!SnapToGridIfWanted(at)) SnapBondEnd({Anchor.Left, Anchor.Top}, at);
    atom = AtomUnder(at, start, bond);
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

THitResult TBondDrawingMode::StartGesture(TPoint& at, TEdAtom*& atom, TEdBond*& bond) {
  TMolLocalHandler& mol = MolHandler();
  Anchor = {at.X, at.Y, at.X, at.Y};
  pressPoint_ = at;
  Owner().BeginDrag();
  THitResult hit = mol.HitTest(at, atom, bond);
  if (hit == THitResult::Nothing) {
    SnapToGridIfWanted(at);
    Anchor = {at.X, at.Y, at.X, at.Y};
    hit = mol.HitTest(at, atom, bond);
  }
  return hit;
}

void TBondDrawingMode::PressOnBond(TEdBond& bond, const TBondTool& tool) {
  TMolLocalHandler& mol = MolHandler();
  // A press on a bond starts no rubber line.
  Owner().EndDrag();
  const bool force = ShiftHeld();
  if (!force && !ToolChangesBond(bond, tool)) return;
  mol.DropHotObject();
  mol.Edits().ApplyBondTool(bond, tool, force);
  mol.TrackHotObjectAt(nullptr, &bond);
}

void TBondDrawingMode::EndDragLine() {
  if (Owner().DragRunning() && Owner().DragPort() != nullptr) EraseDragFeedback(*Owner().DragPort());
  Owner().EndDrag();
  ListPort.Clear();
}

void TBondDrawingMode::ShowHot(TEdAtom* hot) {
  TMolLocalHandler& mol = MolHandler();
  mol.SetHotObject(hot, nullptr, true);
  mol.DrawFeedback();
}

void TBondDrawingMode::DrawDragFeedback(TGraphPort& port) {
  if (!BeginDragRecord(&port)) return;
  ListPort.Line(Anchor.Left, Anchor.Top, Anchor.Right, Anchor.Bottom);
}

std::uint16_t TBondDrawingMode::GetCursor() { return kCursorBond; }

}  // namespace ventrolo
