#include "editor/modes/click_tools.h"

#include <fmt/format.h>

#include <array>
#include <vector>

#include "base/prompt.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_dialogs.h"
#include "editor/core/editor_ids.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/bridge_questions.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {

constexpr std::string_view kLabelCaption = "Atom Label";
constexpr std::string_view kLabelPrompt = "Element symbol or group:";

constexpr std::string_view kExpandKey = "Ventrolo_ExpandLabel";
/// The longest label typed.
constexpr std::size_t kMostLabelChars = 4095;

bool AskLabelText(std::string& text) {
  std::optional<std::string> answer = EditorDialogs().AskLine(kLabelCaption, kLabelPrompt, text, kMostLabelChars);
  if (!answer) return false;
  text = std::move(*answer);
  return true;
}

bool AskExpandGroup(std::string_view label) {
  const std::string text = fmt::format("\"{}\" stands for a group. Draw it out in its atoms?", label);
  return AskRemembered(kExpandKey, text, kLabelCaption, mb::kIconQuestion | mb::kYesNo) == mb::kIdYes;
}

}  // namespace

// --- Clicking tools ----------------------------------------------------------------------------------------

TClickToolHandler::TClickToolHandler(TMolLocalHandler& molHandler, THitKinds kinds) : TModeHandler(&molHandler) {
  HitKinds = kinds;
}

void TClickToolHandler::PointerMove(const TPoint& p, TPointerState /*keys*/) {
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  MolHandler().HitTest(p, atom, bond);
  MolHandler().TrackHotObjectAt(atom, bond);
}

void TClickToolHandler::LeftButtonDown(const TPoint& p, TPointerState /*keys*/) { Anchor = {p.X, p.Y, p.X, p.Y}; }

void TClickToolHandler::LeftButtonUp(const TPoint& /*p*/, TPointerState /*keys*/) {
  if (!MovedPastTolerance()) ApplyAt({Anchor.Left, Anchor.Top});
  Anchor = {0, 0, 0, 0};
}

void TClickToolHandler::ApplyAt(TPoint p) {
  TMolLocalHandler& mol = MolHandler();
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  if (mol.HitTest(p, atom, bond) == THitResult::Nothing) {
    Owner().ShowHint(MissHint());
    return;
  }
  mol.DropHotObject();
  mol.EraseFeedback();
  if (atom != nullptr) {
    ApplyToAtom(*atom);
  } else {
    ApplyToBond(*bond);
  }
  mol.DrawFeedback();
  mol.TrackHotAtPointer();
  Owner().ShowHint({});
}

std::string_view TClickToolHandler::MissHint() const {
  switch (HitKinds) {
    case THitKinds::AtomsOnly:
      return "Click an atom to change it";
    case THitKinds::BondsOnly:
      return "Click a bond to change it";
    case THitKinds::AtomsThenBonds:
      break;
  }
  return "Click an atom or a bond to change it";
}

bool TChargeToolHandler::ApplyToAtom(TEdAtom& atom) { return MolHandler().Edits().StepCharge(atom, step_); }
bool TRadicalToolHandler::ApplyToAtom(TEdAtom& atom) { return MolHandler().Edits().NextRadical(atom); }
bool TNumberingToolHandler::ApplyToAtom(TEdAtom& atom) { return MolHandler().Edits().ToggleNumber(atom); }
bool TQueryAtomToolHandler::ApplyToAtom(TEdAtom& atom) { return MolHandler().Edits().NextQueryAtom(atom); }
bool TMarkushToolHandler::ApplyToAtom(TEdAtom& atom) { return MolHandler().Edits().ToggleMarkush(atom); }
bool TQueryBondToolHandler::ApplyToBond(TEdBond& bond) { return MolHandler().Edits().ToggleQueryBond(bond, shape_); }
bool TDelocalizationToolHandler::ApplyToBond(TEdBond& bond) { return MolHandler().Edits().ToggleDelocalization(bond); }

TLabelToolHandler::TLabelToolHandler(TMolLocalHandler& molHandler, TLabelQuestion question, TExpandQuestion expand)
    : TClickToolHandler(molHandler, THitKinds::AtomsOnly), question_(std::move(question)), expand_(std::move(expand)) {
  if (!question_) question_ = AskLabelText;
  if (!expand_) expand_ = AskExpandGroup;
}

bool TLabelToolHandler::ApplyToAtom(TEdAtom& atom) {
  std::string text = atom.HasLabel() ? atom.LabelText : atom.GetElementText();
  if (!question_(text)) return false;
  return MolHandler().Edits().SetAtomText(atom, text, expand_);
}

std::string_view TCleanUpToolHandler::MissHint() const {
  return "Click an atom or a bond of the structure whose drawing is to be cleaned up";
}

bool TCleanUpToolHandler::ApplyToAtom(TEdAtom& atom) { return MolHandler().Edits().Clean(*atom.Owner); }
bool TCleanUpToolHandler::ApplyToBond(TEdBond& bond) { return MolHandler().Edits().Clean(*bond.Owner); }

// --- Brackets ----------------------------------------------------------------------------------------------

TBracketToolHandler::TBracketToolHandler(TMolLocalHandler& molHandler, std::string_view label)
    : TModeHandler(&molHandler), label_(label) {}

void TBracketToolHandler::LeftButtonDown(const TPoint& p, TPointerState /*keys*/) {
  Anchor = {p.X, p.Y, p.X, p.Y};
  MolHandler().DropHotObject();
  Owner().BeginDrag();
}

void TBracketToolHandler::PointerMove(const TPoint& p, TPointerState /*keys*/) {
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

void TBracketToolHandler::LeftButtonUp(const TPoint& /*p*/, TPointerState /*keys*/) {
  TMolLocalHandler& mol = MolHandler();
  if (Owner().DragRunning() && Owner().DragPort() != nullptr) EraseDragFeedback(*Owner().DragPort());
  Owner().EndDrag();
  ListPort.Clear();
  TRect enclosed = Anchor;
  NormalizeRect(enclosed);
  Anchor = {0, 0, 0, 0};
  std::vector<TEdAtom*> atoms;
  for (TEdMol* edMol : PageMolecules(mol.Page())) {
    for (TEdAtom* atom : edMol->Atoms()) {
      if (enclosed.Contains(RPointToPoint(atom->Position()))) atoms.push_back(atom);
    }
  }
  MolHandler().Edits().Bracket(atoms, label_);
}

std::uint16_t TClickToolHandler::GetCursor() { return kCursorAtom; }
std::uint16_t TBracketToolHandler::GetCursor() { return kCursorCross; }

}  // namespace ventrolo
