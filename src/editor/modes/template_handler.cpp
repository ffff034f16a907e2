#include "editor/modes/template_handler.h"

#include "base/exceptions.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/core/handler_drawing.h"
#include "editor/molecule/fuse_atoms.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/mol_pref.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

namespace {

/// Work mark values that find the anchors again in copies.
constexpr std::int32_t kMarkAnchorAtom = 222;
constexpr std::int32_t kMarkAnchorBond = 224;
constexpr int kAnchorMark = 2;
/// The size of a template that is attached to nothing.
constexpr float kPlainSizeFactor = 1.0f;

THitKinds HitKindsFor(const TEdAtom* anchorAtom, const TEdBond* anchorBond) {
  if (anchorAtom == nullptr) return THitKinds::BondsOnly;
  return anchorBond == nullptr ? THitKinds::AtomsOnly : THitKinds::AtomsThenBonds;
}

}  // namespace

TDrawTemplateHandler::TDrawTemplateHandler(TMolLocalHandler& molHandler, bool templateTool,
                                           std::unique_ptr<TMolDragPicture> drag)
    : TModeHandler(&molHandler), templateTool_(templateTool), drag_(std::move(drag)) {}

std::unique_ptr<TDrawTemplateHandler> TDrawTemplateHandler::CreateFrom(TMolLocalHandler& molHandler, bool templateTool,
                                                                       const TEdMol& source, const TEdAtom* anchorAtom,
                                                                       const TEdBond* anchorBond) {
  if (anchorAtom == nullptr && anchorBond == nullptr) RaiseFailForClass("TDrawTemplateHandler");
  const std::int32_t atomIndex = anchorAtom != nullptr ? source.IndexOfAtom(anchorAtom) : -1;
  const std::int32_t bondIndex = anchorBond != nullptr ? source.IndexOfBond(anchorBond) : -1;
  if (atomIndex < 0 && bondIndex < 0) RaiseFailForClass("TDrawTemplateHandler");
  auto drag = std::make_unique<TMolDragPicture>(molHandler.Page().Resolution());
  TEdMol* copy = CopyEdMolToPicture(source, *drag);
  if (copy == nullptr) RaiseFailForClass("TDrawTemplateHandler");
  copy->IncludeStateInAll(kStateSelected);
  std::unique_ptr<TDrawTemplateHandler> mode(new TDrawTemplateHandler(molHandler, templateTool, std::move(drag)));
  TEdAtom* atom = atomIndex >= 0 ? copy->Atoms().At(atomIndex) : nullptr;
  TEdBond* bond = bondIndex >= 0 ? copy->Bonds().At(bondIndex) : nullptr;
  mode->placement_ = std::make_unique<TTemplatePlacement>(*mode->drag_, atom, bond);
  mode->HitKinds = HitKindsFor(atom, bond);
  mode->TakeUp();
  return mode;
}

std::unique_ptr<TDrawTemplateHandler> TDrawTemplateHandler::CreateFromSelection(TMolLocalHandler& molHandler,
                                                                                bool templateTool, TEdAtom* anchorAtom,
                                                                                TEdBond* anchorBond) {
  if (anchorAtom == nullptr && anchorBond == nullptr) RaiseFailForClass("TDrawTemplateHandler");
  TPicture& page = molHandler.Page();
  ClearPictureAtomMarks(page, kAnchorMark);
  for (TEdMol* mol : PageMolecules(page)) mol->ClearBondMark(kAnchorMark);
  if (anchorAtom != nullptr) anchorAtom->Mark(kAnchorMark) = kMarkAnchorAtom;
  if (anchorBond != nullptr) anchorBond->Mark(kAnchorMark) = kMarkAnchorBond;
  auto drag = std::make_unique<TMolDragPicture>(page.Resolution());
  molHandler.ForgetHotObject();
  for (TEdMol* mol : SelectedPageMolecules(page)) {
    if (CopyEdMolToPicture(*mol, *drag) != nullptr) page.FreeObject(mol);
  }
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  for (TEdMol* mol : PageMolecules(*drag)) {
    if (atom == nullptr && anchorAtom != nullptr) atom = mol->FindAtomWithMark(kAnchorMark, kMarkAnchorAtom);
    if (bond == nullptr && anchorBond != nullptr) bond = mol->FindBondWithMark(kAnchorMark, kMarkAnchorBond);
    mol->ClearAtomMark(kAnchorMark);
    mol->ClearBondMark(kAnchorMark);
    mol->IncludeStateInAll(kStateSelected);
  }
  if (atom == nullptr && bond == nullptr) RaiseFailForClass("TDrawTemplateHandler");
  std::unique_ptr<TDrawTemplateHandler> mode(new TDrawTemplateHandler(molHandler, templateTool, std::move(drag)));
  mode->placement_ = std::make_unique<TTemplatePlacement>(*mode->drag_, atom, bond);
  mode->HitKinds = HitKindsFor(atom, bond);
  mode->TakeUp();
  return mode;
}

TDrawTemplateHandler::~TDrawTemplateHandler() = default;

void TDrawTemplateHandler::TakeUp() {
  Owner().EndDrag();
  ListPort.Clear();
  shown_ = false;
  MolHandler().DropHotObject();
}

void TDrawTemplateHandler::ObjectsDeleted() {
  targetAtom_ = nullptr;
  targetBond_ = nullptr;
  ClearFusePartners(*drag_);
  attachMode_ = TAttachMode::Free;
}

// --- Drawing ---------------------------------------------------------------------------------------------------

void TDrawTemplateHandler::ShowTemplate() {
  if (shown_ || (!GetMolPref().DrawTemplateWhileMoving && templateTool_)) return;
  if (LiesOnItsSource()) return;
  TGrBaseHandler& base = Owner();
  base.BeginDragDraw();
  if (TGraphPort* port = base.DragPort(); port != nullptr) {
    port->Pen().SetAll(kPenSolid, 0, kFeedbackWhite);
    ListPort.Clear();
    ListPort.AttachPort(port);
    for (TEdMol* mol : PageMolecules(*drag_)) mol->DrawShape(ListPort);
    ListPort.DetachPort();
    shown_ = true;
  }
  base.EndDragDraw();
}

bool TDrawTemplateHandler::LiesOnItsSource() {
  if (!hiddenAt_.has_value()) return false;
  if (attachMode_ == TAttachMode::Free && CurrentPoint == *hiddenAt_) return true;
  hiddenAt_.reset();
  return false;
}

void TDrawTemplateHandler::HideTemplate() {
  if (!shown_) return;
  TGrBaseHandler& base = Owner();
  base.BeginDragDraw();
  if (TGraphPort* port = base.DragPort(); port != nullptr) ListPort.DrawAll(*port);
  base.EndDragDraw();
  ListPort.Clear();
  shown_ = false;
}

// A paint erases the template before it draws the page and draws it again after, on its own port and only in
// its clip; the template stays shown or hidden as it was. Shown or hidden in a paint, it would go into the
// paint's clip only and, once it changed its state, leave the part outside as a stray figure.
void TDrawTemplateHandler::DrawDragFeedback(TGraphPort& port) { ReplayShownTemplate(port); }
void TDrawTemplateHandler::EraseDragFeedback(TGraphPort& port) { ReplayShownTemplate(port); }

void TDrawTemplateHandler::ReplayShownTemplate(TGraphPort& port) {
  if (!shown_) return;
  port.SetRop(kRopXor);
  port.Pen().SetAll(kPenSolid, 0, kFeedbackWhite);
  port.Brush().SetNone();
  ListPort.DrawAll(port);
  port.SetRop(kRopCopy);
}

void TDrawTemplateHandler::RedrawChanged() {
  HideTemplate();
  TModeHandler::RedrawChanged();
  ShowTemplate();
}

void TDrawTemplateHandler::Timer() { HideTemplate(); }

// --- Following the pointer ---------------------------------------------------------------------------------------

void TDrawTemplateHandler::PointerMove(const TPoint& p, TPointerState /*keys*/) {
  variant_ = 0;
  Follow();
  Anchor.Right = p.X;
  Anchor.Bottom = p.Y;
}

void TDrawTemplateHandler::FollowFreely() {
  // Away from the structure it was attached to, the template is drawn at its own size again.
  if (attachMode_ != TAttachMode::Free || firstMove_) placement_->SetSizeFactor(kPlainSizeFactor);
  firstMove_ = false;
  placement_->MoveFreely(CurrentPoint);
  if (WantsFlip())
    SnapSelectionToAtoms(*drag_, MolHandler().Page(), false, nullptr, MolHandler().FuseCandidates());
  else
    ClearFusePartners(*drag_);
  targetAtom_ = nullptr;
  targetBond_ = nullptr;
  placed_ = true;
  attachMode_ = TAttachMode::Free;
}

void TDrawTemplateHandler::AttachAtAtom(TEdAtom& atom) {
  const TAtomAttachOptions options{.Fuse = ShiftHeld(), .StandardLength = CtrlHeld()};
  if (placement_->PrepareAtomAttach(atom, options) == 0) return;
  const int chosen = placement_->AttachAtAtom(MolHandler().Page(), atom, options, variant_);
  if (chosen == 0) return;
  if (variant_ == 0) lastVariant_ = chosen;
  placement_->SetSizeFactor(atom.EffectiveScale());
  targetAtom_ = &atom;
  targetBond_ = nullptr;
  fusing_ = options.Fuse;
  placed_ = true;
  attachMode_ = TAttachMode::AtAtom;
}

void TDrawTemplateHandler::AttachAtBond(TEdBond& bond) {
  const int chosen = placement_->AttachAtBond(MolHandler().Page(), bond, variant_);
  if (chosen == 0) return;
  if (variant_ == 0) lastVariant_ = chosen;
  placement_->SetSizeFactor(bond.EffectiveScale());
  targetAtom_ = nullptr;
  targetBond_ = &bond;
  placed_ = true;
  attachMode_ = TAttachMode::AtBond;
}

void TDrawTemplateHandler::Follow() {
  TMolLocalHandler& mol = MolHandler();
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  mol.HitTest(CurrentPoint, atom, bond);
  if (!GetMolPref().DrawTemplateWhileMoving && templateTool_) mol.TrackHotObjectAt(atom, bond);
  const bool shift = ShiftHeld();
  if (atom != nullptr && templateTool_ && HitKinds != THitKinds::BondsOnly) {
    if (atom == targetAtom_ && shift == fusing_) return;
    HideTemplate();
    AttachAtAtom(*atom);
  } else if (bond != nullptr && templateTool_ && HitKinds != THitKinds::AtomsOnly && !shift) {
    if (bond == targetBond_) return;
    HideTemplate();
    AttachAtBond(*bond);
  } else {
    HideTemplate();
    FollowFreely();
  }
  ShowTemplate();
}

// --- Keys --------------------------------------------------------------------------------------------------------

void TDrawTemplateHandler::KeyDown(std::uint16_t key, bool autoRepeat) {
  const bool repeat = autoRepeat;
  if (key == kVkTab) {
    switch (attachMode_) {
      case TAttachMode::Free:
        placement_->NextMirror();
        break;
      case TAttachMode::AtAtom:
        // An atom that offers no direction has no variants to step through.
        if (VariantCount() == 0) return;
        variant_ = lastVariant_ % (2 * VariantCount()) + 1;
        break;
      case TAttachMode::AtBond:
        variant_ = (lastVariant_ & 3) + 1;
        KeyState.shift = false;
        break;
    }
    lastVariant_ = std::max(variant_, 1);
    targetAtom_ = nullptr;
    targetBond_ = nullptr;
    Follow();
    return;
  }
  if (key == kVkShift && attachMode_ != TAttachMode::Free) {
    variant_ = 0;
    KeyState.shift = true;
    if (!repeat) Follow();
  } else if (key == kVkControl && !repeat && attachMode_ == TAttachMode::AtAtom) {
    KeyState.control = true;
    targetAtom_ = nullptr;
    Follow();
  }
}

void TDrawTemplateHandler::KeyUp(std::uint16_t key, bool /*autoRepeat*/) {
  if (key == kVkShift) {
    variant_ = 0;
    KeyState.shift = false;
    Follow();
  } else if (key == kVkControl && attachMode_ == TAttachMode::AtAtom) {
    KeyState.control = false;
    targetAtom_ = nullptr;
    Follow();
  }
}

// --- Placing -----------------------------------------------------------------------------------------------------

void TDrawTemplateHandler::LeftButtonDown(const TPoint& /*p*/, TPointerState /*keys*/) {}

void TDrawTemplateHandler::LeftButtonUp(const TPoint& p, TPointerState /*keys*/) {
  // A copy still lying, unseen, on the structure it came from is not put down there.
  if (!placed_ || LiesOnItsSource()) return;
  Anchor = {p.X, p.Y, p.X, p.Y};
  PutDown();
}

void TDrawTemplateHandler::PutDown() {
  TMolLocalHandler& mol = MolHandler();
  HideTemplate();
  mol.DropHotObject();
  mol.Edits().PlaceTemplate(*drag_);
  ClearFusePartners(*drag_);
  targetAtom_ = nullptr;
  targetBond_ = nullptr;
  attachMode_ = TAttachMode::Free;
  if (!templateTool_) {
    finished_ = true;
    placed_ = false;
    return;
  }
  Follow();
}

// --- Hooks ---------------------------------------------------------------------------------------------------

void TDrawTemplateHandler::Activate() {
  TModeHandler::Activate();
  if (!firstMove_) TGrBaseHandler::MoveTool(MolHandler(), CurrentPoint, {});
}

void TDrawTemplateHandler::Deactivate() {
  HideTemplate();
  TModeHandler::Deactivate();
}

void TDrawTemplateHandler::RefreshHotObject() { Owner().UpdateCursor(); }

void TDrawTemplateHandler::TrackHotObject() {
  Owner().RefreshPointer();
  Owner().UpdateCursor();
}

void TDrawTemplateHandler::ClearHotObject(bool erase) {
  if (erase) {
    HideTemplate();
  } else {
    ListPort.Clear();
    shown_ = false;
  }
  placement_->RemoveLinkAtom();
  attachMode_ = TAttachMode::Free;
  targetAtom_ = nullptr;
  targetBond_ = nullptr;
  TModeHandler::ClearHotObject(erase);
}

bool TDrawTemplateHandler::HidesHotObject() { return false; }

std::uint16_t TDrawTemplateHandler::GetCursor() { return kCursorTemplate; }

}  // namespace ventrolo
