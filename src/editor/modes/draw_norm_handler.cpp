#include "editor/modes/draw_norm_handler.h"

#include "base/numbers.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/modes/mode_factory.h"
#include "editor/molecule/mol_handler.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

TDrawNormHandler::TDrawNormHandler(TMolLocalHandler& molHandler, std::uint8_t order, std::uint8_t kind)
    : TBondDrawingMode(&molHandler), bondOrder_(order), bondKind_(kind) {}

void TDrawNormHandler::ObjectsDeleted() {
  startAtom_ = nullptr;
  hoverAtom_ = nullptr;
  startedOnAtom_ = false;
}

void TDrawNormHandler::PointerMove(const TPoint& p, TPointerState keys) {
  (void)keys;
  TrackDrawingPointer(p, startAtom_, hoverAtom_);
}

void TDrawNormHandler::LeftButtonDown(const TPoint& p, TPointerState keys) {
  (void)keys;
  TMolLocalHandler& mol = MolHandler();
  startedOnAtom_ = false;
  TPoint at = p;
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  const THitResult hit = StartGesture(at, atom, bond);
  if (hit == THitResult::Nothing) {
    mol.EraseFeedback();
    atom = mol.Edits().PlaceAtom(PointToRPoint(at));
    mol.DrawFeedback();
  } else if (hit == THitResult::Atom) {
    startedOnAtom_ = true;
    const TPoint centre = RPointToPoint(atom->Position());
    Anchor = {centre.X, centre.Y, centre.X, centre.Y};
  } else {
    PressOnBond(*bond, Tool());
  }
  startAtom_ = atom;
  hoverAtom_ = startAtom_;
}

void TDrawNormHandler::LeftButtonUp(const TPoint& p, TPointerState keys) {
  (void)keys;
  TMolLocalHandler& mol = MolHandler();
  EndDragLine();
  if (startAtom_ != nullptr) {
    mol.DropHotObject();
    mol.EraseFeedback();
    TEdAtom* target = hoverAtom_;
    if (target == startAtom_ && startedOnAtom_) {
      // A click on an atom: the handler's click rule (a new bond, an element, a label shown).
      mol.Edits().ClickOnAtom(*startAtom_, Tool(), TStructureEdits::TNewBond::WithTool);
    } else {
      // A bond to the atom under the pointer, or to a new atom at the snapped point.
      TPoint end = p;
      if (target == nullptr && !SnapToGridIfWanted(end)) SnapBondEnd({Anchor.Left, Anchor.Top}, end);
      if (TEdBond* bond = mol.Edits().DrawBond(*startAtom_, target, PointToRPoint(end), Tool(),
                                               TStructureEdits::TNewBond::WithTool);
          bond != nullptr && target == nullptr) {
        hoverAtom_ = bond->OtherAtom(startAtom_);
      }
    }
    ShowHot(hoverAtom_);
  }
  Anchor = {0, 0, 0, 0};
  startAtom_ = nullptr;
  hoverAtom_ = nullptr;
  startedOnAtom_ = false;
}

}  // namespace ventrolo
