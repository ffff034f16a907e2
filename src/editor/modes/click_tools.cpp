#include "editor/modes/click_tools.h"

#include <fmt/format.h>

#include <array>
#include <set>
#include <vector>

#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/core/structure_undo.h"
#include "editor/modes/atom_actions.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/clean/fragment_clean.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "owl/input_dialog.h"
#include "owl/message_box.h"

namespace ventrolo {

namespace {

constexpr std::string_view kLabelCaption = "Atom Label";
constexpr std::string_view kLabelPrompt = "Element symbol or group:";

constexpr std::string_view kExpandKey = "Ventrolo_ExpandLabel";
constexpr std::array<std::int32_t, 2> kExpandButtons{mbc::kYesNo, mbc::kQuestion};

bool AskLabelText(std::string& text) { return InputQueryDialog(nullptr, kLabelCaption, kLabelPrompt, text); }

bool AskExpandGroup(std::string_view label) {
  const std::string text = fmt::format("\"{}\" stands for a group. Draw it out in its atoms?", label);
  return MsgBoxKeyed(text, kLabelCaption, kExpandButtons, 0, kExpandKey) == mbc::kYes;
}

}  // namespace

// --- Clicking tools ----------------------------------------------------------------------------------------

TClickToolHandler::TClickToolHandler(TMolLocalHandler& molHandler, THitKinds kinds) : TModeHandler(&molHandler) {
  HitKinds = kinds;
}

void TClickToolHandler::PointerMove(const TPoint& p, std::uint16_t /*keys*/) {
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  MolHandler().HitTest(p, atom, bond);
  MolHandler().TrackHotObjectAt(atom, bond);
}

void TClickToolHandler::LeftButtonDown(const TPoint& p, std::uint16_t /*keys*/) { Anchor = {p.X, p.Y, p.X, p.Y}; }

void TClickToolHandler::LeftButtonUp(const TPoint& /*p*/, std::uint16_t /*keys*/) {
  if (!MovedPastTolerance()) ApplyAt({Anchor.Left, Anchor.Top});
  Anchor = {0, 0, 0, 0};
}

void TClickToolHandler::ApplyAt(TPoint p) {
  TMolLocalHandler& mol = MolHandler();
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  const THitResult hit = mol.HitTest(p, atom, bond);
  if (hit == THitResult::Nothing) return;
  TEdMol* owner = atom != nullptr ? atom->Owner : bond->Owner;
  mol.UndoRecorder().RecordMoleculeBeforeChange(mol.Page().IndexOfObject(owner), kUndoMolecule);
  mol.DropHotObject();
  mol.EraseFeedback();
  TRect area;
  ResetBounds(area);
  const TRepaintCollector repaint(area);
  const bool changed = atom != nullptr ? ApplyToAtom(*atom) : ApplyToBond(*bond);
  if (changed) {
    RefreshAfterEdit(&area);
    mol.StructuresChanged();
    mol.UndoRecorder().CloseAction();
    Owner().NotifyContentChanged();
  } else {
    mol.UndoRecorder().WithdrawRecord();
  }
  mol.DrawFeedback();
  mol.TrackHotAtPointer();
}

bool TChargeToolHandler::ApplyToAtom(TEdAtom& atom) { return StepAtomCharge(atom, step_); }
bool TRadicalToolHandler::ApplyToAtom(TEdAtom& atom) { return NextAtomRadical(atom); }
bool TNumberingToolHandler::ApplyToAtom(TEdAtom& atom) { return ToggleAtomNumber(atom); }
bool TQueryAtomToolHandler::ApplyToAtom(TEdAtom& atom) { return NextQueryAtom(atom); }
bool TMarkushToolHandler::ApplyToAtom(TEdAtom& atom) { return ToggleMarkushAttachment(atom); }

bool TQueryBondToolHandler::ApplyToBond(TEdBond& bond) { return ToggleQueryBond(bond, shape_); }

bool TDelocalizationToolHandler::ApplyToBond(TEdBond& bond) {
  const bool changed = ToggleDelocalization(bond);
  if (changed) MolHandler().RingCheckNewBonds = true;
  return changed;
}

TLabelToolHandler::TLabelToolHandler(TMolLocalHandler& molHandler, TLabelQuestion question, TExpandQuestion expand)
    : TClickToolHandler(molHandler, THitKinds::AtomsOnly), question_(std::move(question)), expand_(std::move(expand)) {
  if (!question_) question_ = AskLabelText;
  if (!expand_) expand_ = AskExpandGroup;
}

bool TLabelToolHandler::ApplyToAtom(TEdAtom& atom) {
  std::string text = atom.HasLabel() ? atom.LabelText : atom.GetElementText();
  if (!question_(text)) return false;
  const bool changed = SetAtomText(atom, text);
  if (!changed) return false;
  MolHandler().RingCheckNewBonds = true;
  MolHandler().RingCheckRemovedBonds = true;
  if (atom.Group != nullptr && expand_(atom.LabelText)) ExpandGroup(atom);
  return true;
}

void TLabelToolHandler::ExpandGroup(TEdAtom& atom) {
  // The group comes onto the page as a molecule of its own and the atom's molecule absorbs it; the merge
  // reports both to the undo recorder, which kept the atom's molecule before its label changed.
  atom.InterpretLabel(true);
  MolHandler().RingCheckNewBonds = true;
}

bool TCleanUpToolHandler::Clean(TEdMol& mol) {
  ReportRepaint(mol.GetBoundsRect());
  CleanMolecule(mol);
  ReportRepaint(mol.GetBoundsRect());
  return true;
}

bool TCleanUpToolHandler::ApplyToAtom(TEdAtom& atom) { return Clean(*atom.Owner); }
bool TCleanUpToolHandler::ApplyToBond(TEdBond& bond) { return Clean(*bond.Owner); }

// --- Brackets ----------------------------------------------------------------------------------------------

TBracketToolHandler::TBracketToolHandler(TMolLocalHandler& molHandler, std::string_view label)
    : TModeHandler(&molHandler), label_(label) {}

void TBracketToolHandler::LeftButtonDown(const TPoint& p, std::uint16_t /*keys*/) {
  Anchor = {p.X, p.Y, p.X, p.Y};
  MolHandler().DropHotObject();
  Owner().BeginDrag();
}

void TBracketToolHandler::PointerMove(const TPoint& p, std::uint16_t /*keys*/) {
  if (!Owner().DragRunning()) return;
  Anchor.Right = p.X;
  Anchor.Bottom = p.Y;
  if (TGraphPort* port = Owner().DragPort(); port != nullptr) {
    EraseDragFeedback(*port);
    DrawDragFeedback(*port);
  }
}

void TBracketToolHandler::DrawDragFeedback(TGraphPort& port) {
  if (!BeginDragRecord(&port)) return;
  TGraphPort* dragPort = Owner().DragPort();
  Owner().SetDragPort(&ListPort);
  DrawSelectionOutline();
  Owner().SetDragPort(dragPort);
}

void TBracketToolHandler::LeftButtonUp(const TPoint& /*p*/, std::uint16_t /*keys*/) {
  TMolLocalHandler& mol = MolHandler();
  if (Owner().DragRunning() && Owner().DragPort() != nullptr) EraseDragFeedback(*Owner().DragPort());
  Owner().EndDrag();
  ListPort.Clear();
  TRect enclosed = Anchor;
  NormalizeRect(enclosed);
  Anchor = {0, 0, 0, 0};
  std::vector<TEdAtom*> atoms;
  std::set<TEdMol*> molecules;
  for (TEdMol* edMol : PageMolecules(mol.Page())) {
    for (TEdAtom* atom : edMol->Atoms()) {
      if (!enclosed.Contains(RPointToPoint(atom->Position()))) continue;
      atoms.push_back(atom);
      molecules.insert(edMol);
    }
  }
  if (atoms.empty()) return;
  // The monomer is stored with the molecules of its atoms: each of them is recorded.
  for (TEdMol* edMol : PageMolecules(mol.Page()))
    if (molecules.count(edMol) != 0)
      mol.UndoRecorder().RecordMoleculeBeforeChange(mol.Page().IndexOfObject(edMol), kUndoMolecule);
  TRect area;
  ResetBounds(area);
  const TRepaintCollector repaint(area);
  if (BracketAtoms(mol.Page(), atoms, label_) == nullptr) {
    mol.UndoRecorder().WithdrawRecord();
    return;
  }
  mol.InvalidateInflated(area);
  mol.StructuresChanged();
  mol.UndoRecorder().CloseAction();
  Owner().NotifyContentChanged();
}

std::uint16_t TClickToolHandler::GetCursor() { return kCursorAtom; }
std::uint16_t TBracketToolHandler::GetCursor() { return kCursorCross; }

}  // namespace ventrolo
