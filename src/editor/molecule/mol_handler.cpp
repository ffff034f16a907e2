#include "editor/molecule/mol_handler.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "base/exceptions.h"
#include "base/prompt.h"
#include "base/resources.h"
#include "chem/convert/ed_molecule.h"
#include "chem/elements/element_table.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "document/styles/font_style.h"
#include "document/styles/par_format.h"
#include "document/styles/par_style.h"
#include "document/styles/style_defaults.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "document/text/macro_editor.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_dialogs.h"
#include "editor/core/editor_ids.h"
#include "editor/core/handler_drawing.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/modes/tool_ids.h"
#include "editor/modes/tool_table.h"
#include "editor/molecule/delete_selection.h"
#include "editor/molecule/extract_molecule.h"
#include "editor/molecule/mode_handler.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/bridge/bridge_questions.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/delocalization.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/monomer.h"
#include "edmol/settings/editor_state.h"
#include "edmol/settings/mol_pref.h"
#include "ports/port/attribute_records.h"
#include "ports/port/graph_port.h"
#include "ports/port/port_objects.h"
#include "ports/port/view_prefs.h"

namespace ventrolo {

namespace {

/// The cursor while the handler is busy.
constexpr std::uint16_t kBusyCursor = 2001;
/// The mask of the selection marks and of the change marks.
constexpr std::uint8_t kSelectionMarkMask = kStateParked | kStateSelected | kStateHighlight;
constexpr std::uint8_t kChangeMarkMask = 176;
constexpr std::uint8_t kChangeMark32 = 32;
constexpr std::uint8_t kKeepAfterMarks = 0x4F;
/// The selection and parked bits with their change marks: what a copy with deselection clears.
constexpr std::uint8_t kSelectionWithMarks = 51;

constexpr ResId kReplacePageText{8135};
/// The sample whose width sets the tab step of text lines, and what the lines stand beside.
constexpr ResId kTextLinesSample{8395};
constexpr std::int32_t kTextLinesTabMargin = 40;
constexpr std::int32_t kTextLinesGap = 20;
constexpr float kTextLinesBox = 100.0f;

/// Moves a new object down until no object of the page lies under it.
void StepBelowObjectsInTheWay(const TPicture& page, TGraphObject& object) {
  const auto overlaps = [](const TRRect& a, const TRRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
  };
  // Each step clears one more object, so the search ends after as many steps as there are objects.
  for (std::int32_t step = 0; step < page.ObjectCount(); ++step) {
    const TRRect box = object.GetBounds();
    float below = box.Top;
    for (const TGraphObject* other : page.Objects()) {
      const TRRect taken = other->GetBounds();
      if (overlaps(box, taken)) below = std::max(below, taken.Bottom + static_cast<float>(kTextLinesGap));
    }
    if (below == box.Top) return;
    object.Move(0.0f, below - box.Top);
  }
}

/// Text lines are laid out without wrapping.
constexpr std::int32_t kUnwrappedTextWidth = 0x7FFF;
constexpr ResId kStructureCaption{8025};
constexpr ResId kNoStructureText{8117};
/// The selection with change mark 32, which taking over another handler's selection clears.
constexpr std::uint8_t kSelectionAndMark32 = 34;
constexpr ResId kLoadCaption{8043};
constexpr ResId kTooManyPagesText{8180};
constexpr std::string_view kProgramCaption = "Ventrolo";
constexpr std::string_view kVisibilityConflictText =
    "Structure could be shown the different way it looks in the source. To correct this check Show Terminal "
    "Carbons option in default molecular style.";
constexpr std::string_view kVisibilityConflictCaption = "Visibility conflict";
constexpr std::string_view kVisibilityConflictKey = "Ventrolo_PutMolVis";
/// The first page of a new structure hangs below this top when the document has no page format.
constexpr std::int32_t kFallbackPageWidth = 2480;

bool IsMolecule(const TGraphObject* object) { return object != nullptr && object->Kind == kGraphEdMol; }

/// The white ground under a filled atom highlight.
constexpr TColor kHighlightGround = 0xFFFFFF;
/// Taking a filled highlight off repaints its frame grown by this many pixels.
constexpr std::int32_t kFilledHighlightMargin = 10;

/// A carbon whose label is hidden is laid out shown while its filled highlight is drawn, so that the
/// highlight names the element the pointer rests on.
class TLabelShownScope {
 public:
  explicit TLabelShownScope(TEdAtom* atom) {
    if (atom == nullptr || atom->IsLabelShown()) return;
    atom_ = atom;
    mode_ = std::exchange(atom->LabelMode, kLabelShown);
    atom->LayoutLabel();
  }
  ~TLabelShownScope() {
    if (atom_ == nullptr) return;
    atom_->LabelMode = mode_;
    atom_->LayoutLabel();
  }
  TLabelShownScope(const TLabelShownScope&) = delete;
  TLabelShownScope& operator=(const TLabelShownScope&) = delete;

 private:
  TEdAtom* atom_ = nullptr;
  std::uint8_t mode_ = kLabelAuto;
};

}  // namespace

TMolLocalHandler::TMolLocalHandler(TGrBaseHandler& owner) : TLocalHandler(owner) {
  ResetBounds(ChangedArea);
  undo_ = std::make_unique<TStructureUndoRecorder>(owner);
  edits_ = std::make_unique<TStructureEdits>(*this);
  try {
    selector_ = std::make_unique<TGraphObjSelector>(*this);
  } catch (const EFail&) {
    selector_.reset();
  }
}

TMolLocalHandler::~TMolLocalHandler() {
  mode_.reset();
  lasso_.reset();
  selector_.reset();
}

TPicture& TMolLocalHandler::Page() const { return *Owner().Page(); }

void TMolLocalHandler::SetTool(std::int32_t tool, std::unique_ptr<TModeHandler> mode) {
  edits_->CloseStep();
  DropHotObject();
  // The old mode takes what it drew off the window (a chain's end marker, a template at the pointer) and
  // hands its anchor back as it goes; the new one starts from it.
  if (mode_) mode_->Deactivate();
  mode_.reset();
  mode_ = std::move(mode);
  if (mode_) mode_->Anchor = AnchorRect;
  tool_ = tool;
  traits_ = ToolTraitsOf(tool);
  CursorMustBeRenewed = true;
}

std::int32_t TMolLocalHandler::Tolerance() const { return ThreePixels(Owner()); }

// --- Events ---------------------------------------------------------------------------------------------------

void TMolLocalHandler::StoreEvent(const TPoint& p, TPointerState keys) {
  mode_->CurrentPoint = p;
  mode_->KeyState = keys;
}

void TMolLocalHandler::AfterChange(bool structures) {
  Owner().NotifyContentChanged();
  TraceLocalAction(kTraceSelectionOrStructureChanged, 0, 0);
  if (structures) TraceLocalAction(kTraceStructureChanged, 0, 0);
  CursorMustBeRenewed = true;
}

TEditTool* TMolLocalHandler::CurrentTool() const { return mode_.get(); }

TEditTool* TMolLocalHandler::BeginMove(const TPoint& p, TPointerState keys) {
  if (!mode_) return nullptr;
  StoreEvent(p, keys);
  if (lasso_ && lasso_->Active()) lasso_->AddPoint(p);
  draggedBeforeMove_ = mode_->Dragging;
  return mode_.get();
}

void TMolLocalHandler::EndMove(const TPoint& p, TPointerState) {
  if (!draggedBeforeMove_ && mode_ && mode_->Dragging && lasso_) {
    lasso_->StartLasso();
    lasso_->AddPoint(p);
  }
}

TEditTool* TMolLocalHandler::BeginPress(const TPoint& p, TPointerState keys) {
  if (!mode_) return nullptr;
  StoreEvent(p, keys);
  if (mode_->ButtonDown) return nullptr;
  mode_->ButtonDown = true;
  // What the gesture changes, until the button comes up, is one step of the history.
  edits_->BeginGesture();
  return mode_.get();
}

TEditTool* TMolLocalHandler::BeginRelease(const TPoint& p, TPointerState keys) {
  if (!mode_) return nullptr;
  if (lasso_) lasso_->StopLasso();
  StoreEvent(p, keys);
  releaseOpen_ = true;
  gestureEnds_ = mode_->ButtonDown;
  if (!gestureEnds_) return nullptr;
  mode_->ButtonDown = false;
  return mode_.get();
}

void TMolLocalHandler::EndRelease(const TPoint&, TPointerState) {
  if (!std::exchange(releaseOpen_, false)) return;
  if (std::exchange(gestureEnds_, false)) edits_->EndGesture();
  if (RingCheckNewBonds || RingCheckRemovedBonds) StartChangeRecalculation();
  CursorMustBeRenewed = true;
  Owner().UpdateCursor();
  AfterChange(true);
}

TEditTool* TMolLocalHandler::BeginDoubleClick(const TPoint& p, TPointerState keys) {
  if (!mode_) return nullptr;
  StoreEvent(p, keys);
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  if (HitTest(p, atom, bond) == THitResult::Atom && atom != nullptr) {
    EditAtomProperties(*atom);
    return nullptr;
  }
  return mode_.get();
}

bool TMolLocalHandler::EditAtomProperties(TEdAtom& atom) {
  const std::optional<TAtomPropsAnswer> answer = EditorDialogs().AskAtomProperties(atom);
  if (!answer) return false;
  return edits_->SetAtomProperties(atom, answer->Properties, answer->KeepDisplay);
}

TEditTool* TMolLocalHandler::BeginRightPress(const TPoint& p, TPointerState keys) {
  if (!mode_) return nullptr;
  StoreEvent(p, keys);
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  if (HitTest(p, atom, bond) == THitResult::Atom && atom != nullptr) {
    if (EditorDialogs().ChooseAtomProperties()) EditAtomProperties(*atom);
    return nullptr;
  }
  return mode_.get();
}

TEditTool* TMolLocalHandler::BeginAuxPress(const TPoint& p, TPointerState keys) {
  if (!mode_) return nullptr;
  StoreEvent(p, keys);
  return mode_.get();
}

TEditTool* TMolLocalHandler::BeginKeyDown(std::uint16_t key, bool) {
  if ((key == kVkDelete || key == kVkBack) && mode_ && !Owner().DragRunning() && !IsSelectionEmpty()) {
    DeleteSelection();
    return nullptr;
  }
  return mode_.get();
}

TEditTool* TMolLocalHandler::BeginKeyChar(std::uint16_t key, bool autoRepeat) {
  TypeElement(key, autoRepeat);
  return nullptr;
}

void TMolLocalHandler::TypeElement(std::uint16_t key, bool autoRepeat) {
  const bool capital = key >= 'A' && key <= 'Z';
  const bool small = key >= 'a' && key <= 'z';
  if (autoRepeat || (!capital && !small) || hotAtom_ == nullptr || !mode_ || Owner().DragRunning()) return;
  TEdAtom& atom = *hotAtom_;
  std::string symbol;
  if (capital) {
    symbol = std::string(1, static_cast<char>(key));
  } else if (typedOnto_ == &atom && typedSymbol_.size() == 1) {
    symbol = typedSymbol_ + static_cast<char>(key);
  }
  const TElement* element = symbol.empty() ? nullptr : FindElement(symbol, true);
  if (element == nullptr) {
    typedSymbol_.clear();
    return;
  }
  typedSymbol_ = symbol;
  typedOnto_ = &atom;
  if (atom.GetElementText() == symbol && !atom.HasLabel()) return;
  EraseFeedback();
  {
    const TEditGesture step(*edits_);
    edits_->SetAtomText(atom, symbol, nullptr);
  }
  DrawFeedback();
}

void TMolLocalHandler::StartChangeRecalculation() {
  if (RingCheckRemovedBonds) {
    recalc_.StructuresChanged();
  } else {
    recalc_.BondsAdded();
  }
  RingCheckNewBonds = false;
  RingCheckRemovedBonds = false;
}

// --- Feedback ---------------------------------------------------------------------------------------------------

void TMolLocalHandler::DrawFeedback() {
  if (PaintGuard) return;
  if (mode_) mode_->DrawFeedback();
  if (FeedbackSuppressed) return;
  DrawSelectionMarks();
  DrawHotHighlight();
}

void TMolLocalHandler::EraseFeedback() {
  if (PaintGuard) return;
  if (!FeedbackSuppressed) {
    EraseHotHighlight();
    DrawSelectionMarks();
  }
  if (mode_) mode_->DrawFeedback();
}

void TMolLocalHandler::DrawDragFeedback(TGraphPort& port) {
  if (mode_) mode_->DrawDragFeedback(port);
}

void TMolLocalHandler::EraseDragFeedback(TGraphPort& port) {
  if (mode_) mode_->EraseDragFeedback(port);
}

std::uint16_t TMolLocalHandler::GetCursor() {
  if (cursorOverride_ != kNoCursorOverride) return cursorOverride_;
  return mode_ ? mode_->GetCursor() : static_cast<std::uint16_t>(kCursorArrow);
}

void TMolLocalHandler::HideAllFeedback() {
  EraseFeedback();
  if (TGraphPort* port = Owner().DragPort()) EraseDragFeedback(*port);
}

void TMolLocalHandler::ShowAllFeedback() {
  if (mode_) OverSelection = PointerOverSelection(mode_->CurrentPoint);
  if (TGraphPort* port = Owner().DragPort()) DrawDragFeedback(*port);
  DrawFeedback();
  if (mode_) mode_->TrackHotObject();
}

void TMolLocalHandler::InvalidateArea(const TRect& rect, bool erase) {
  if (rect.IsEmpty()) return;
  PaintGuard = true;
  Owner().Invalidate(rect, erase);
  PaintGuard = false;
}

void TMolLocalHandler::InvalidateInflated(const TRect& rect) {
  if (rect.Right <= -2147483547) return;
  TRect grown = rect;
  const std::int32_t margin = 2 * Tolerance();
  InflateRectSigned(grown, margin, margin);
  InvalidateArea(grown, true);
}

void TMolLocalHandler::NotifyStructureChange() { Owner().TraceHandlerAction(kTraceStructureNotice, 0, 1); }

void TMolLocalHandler::NotifyStructureChangeGuarded() {
  PaintGuard = true;
  NotifyStructureChange();
  PaintGuard = false;
}

void TMolLocalHandler::ShowArrowCursor() {
  cursorOverride_ = kCursorArrow;
  Owner().UpdateCursor();
}

void TMolLocalHandler::SetGraphicSelection(bool on) {
  TMolPref& pref = GetMolPref();
  if (pref.GraphicSelectionOn == on) return;
  if (on) {
    pref.GraphicSelectionOn = true;
  } else {
    EraseFeedback();
    if (selector_) selector_->Clear();
    pref.GraphicSelectionOn = false;
    DrawFeedback();
  }
  TraceLocalAction(kTraceStructureChanged, 0, 0);
}

void TMolLocalHandler::StructureNotice(std::int32_t /*code*/) {}

void TMolLocalHandler::NoticePlacement() {
  bool& recalculate = EditorState().RecalculateOnPlacement;
  const bool before = std::exchange(recalculate, false);
  StructureNotice(kStructureNoticePlaced);
  recalculate = before;
}

void TMolLocalHandler::BeginBusy() {
  cursorOverride_ = kBusyCursor;
  Owner().UpdateCursor();
}

void TMolLocalHandler::EndBusy() {
  cursorOverride_ = kNoCursorOverride;
  Owner().UpdateCursor();
}

void TMolLocalHandler::BeginGuardedBufferedDrag(const TRect* clip) {
  PaintGuard = true;
  Owner().BeginBufferedDrag(clip);
  PaintGuard = false;
}

// --- Tools -----------------------------------------------------------------------------------------------------

bool TMolLocalHandler::IsStructureTool() const { return tool::IsStructureTool(tool_); }
bool TMolLocalHandler::HighlightAllowed() const { return traits_.HighlightsHotObject; }
bool TMolLocalHandler::IsDrawingTool() const { return IsStructureTool() && tool_ != tool::kCleanUp; }
TFuseCandidates TMolLocalHandler::FuseCandidates() const {
  switch (traits_.Fusing) {
    case TToolFusing::Never:
      return TFuseCandidates::None;
    case TToolFusing::OwnMolecule:
      return TFuseCandidates::SameMolecule;
    case TToolFusing::AnyMolecule:
      break;
  }
  return TFuseCandidates::AllMolecules;
}

// --- Hot object -------------------------------------------------------------------------------------------------

THitResult TMolLocalHandler::HitTest(TPoint p, TEdAtom*& atom, TEdBond*& bond) const {
  const THitKinds kinds = mode_ ? mode_->HitKinds : THitKinds::AtomsThenBonds;
  const THitMode mode = kinds == THitKinds::AtomsOnly   ? THitMode::Atoms
                        : kinds == THitKinds::BondsOnly ? THitMode::Bonds
                                                        : THitMode::AtomsAndBonds;
  const THit hit = FindAtomOrBondAt(Page(), p, mode, static_cast<float>(Tolerance()));
  atom = hit.atom;
  bond = hit.bond;
  static_assert(static_cast<int>(THitKind::Atom) == static_cast<int>(THitResult::Atom) &&
                static_cast<int>(THitKind::Bond) == static_cast<int>(THitResult::Bond));
  return static_cast<THitResult>(hit.kind);
}

TGraphObject* TMolLocalHandler::GraphicObjectAt(TPoint p) const {
  if (!GetMolPref().GraphicSelectionOn) return nullptr;
  const TColl<TGraphObject>& objects = Page().Objects();
  for (std::int32_t i = objects.Count(); i-- > 0;) {
    TGraphObject* object = objects.At(i);
    if (!IsMolecule(object) && object->HitTest(p, Tolerance())) return object;
  }
  return nullptr;
}

bool TMolLocalHandler::PointerOverSelection(TPoint p) const {
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  switch (HitTest(p, atom, bond)) {
    case THitResult::Atom:
      return atom->IsSelected();
    case THitResult::Bond:
      return bond->IsSelected();
    case THitResult::Nothing:
      break;
  }
  return GraphicObjectAt(p) != nullptr;
}

void TMolLocalHandler::SetHotObject(TEdAtom* atom, TEdBond* bond, bool update) {
  if (mode_ && mode_->HidesHotObject()) {
    hotAtom_ = nullptr;
    hotBond_ = nullptr;
    RebuildHotList();
    return;
  }
  hotAtom_ = nullptr;
  hotBond_ = nullptr;
  if (atom != nullptr) {
    if (!atom->IsFlagged()) hotAtom_ = atom;
  } else if (bond != nullptr && !bond->IsFlagged()) {
    hotBond_ = bond;
  }
  if (update) RebuildHotList();
}

void TMolLocalHandler::TrackHotObjectAt(TEdAtom* atom, TEdBond* bond) {
  const TEdAtom* oldAtom = hotAtom_;
  const TEdBond* oldBond = hotBond_;
  SetHotObject(atom, bond, false);
  if (hotAtom_ == oldAtom && hotBond_ == oldBond) return;
  // The figure drawn for the old object is kept, so it is erased whatever became of that object.
  EraseHotHighlight();
  RebuildHotList();
  DrawHotHighlight();
}

void TMolLocalHandler::RefreshHotAtPointer() {
  if (!mode_) return;
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  HitTest(mode_->CurrentPoint, atom, bond);
  SetHotObject(atom, bond, true);
}

void TMolLocalHandler::TrackHotAtPointer() {
  if (!mode_) return;
  TEdAtom* atom = nullptr;
  TEdBond* bond = nullptr;
  HitTest(mode_->CurrentPoint, atom, bond);
  TrackHotObjectAt(atom, bond);
}

void TMolLocalHandler::RefreshOrTrackHot(bool track) {
  if (!mode_) return;
  if (track) {
    mode_->TrackHotObject();
  } else {
    mode_->RefreshHotObject();
  }
}

void TMolLocalHandler::ClearModeHotObject(bool erase) {
  if (mode_) mode_->ClearHotObject(erase);
}

void TMolLocalHandler::DropHotObject() {
  EraseHotHighlight();
  // The bracket's marks come off while the selector still knows what it drew.
  if (selector_) selector_->ClearCurrentBracket(true);
  ForgetHotObject();
}

void TMolLocalHandler::ForgetHotObject() {
  hotAtom_ = nullptr;
  hotBond_ = nullptr;
  hotList_.clear();
  hotFigure_ = {};
  if (selector_) selector_->ClearCurrentBracket(false);
}

void TMolLocalHandler::RebuildHotList() {
  hotList_.clear();
  if (hotAtom_ == nullptr) return;
  // A charge holder shows the charge of a delocalisation: the atoms of its system light up with it.
  if (hotAtom_->ChargeHolder && hotAtom_->Owner != nullptr && hotAtom_->Owner->InMolObjects) {
    for (TInMolObject* object : *hotAtom_->Owner->InMolObjects) {
      auto* system = dynamic_cast<TDelocalization*>(object);
      if (system == nullptr || system->CentreAtom != hotAtom_) continue;
      for (TEdAtom* atom : system->GetAtomChain()) hotList_.push_back(atom);
      break;
    }
  }
  if (hotAtom_->AttachmentTag.has_value()) {
    // The atoms that may bind to an attachment point may stand in molecules inside groups too.
    const sys::TGUID& tag = hotAtom_->AttachmentTag->Own;
    ForEachObjectDeep(Page().Objects(), [&](TGraphObject& object) {
      TEdMol* mol = AsEdMol(&object);
      if (mol == nullptr) return;
      for (TEdAtom* atom : mol->Atoms()) {
        if (atom != hotAtom_ && atom->HasLink(tag)) hotList_.push_back(atom);
      }
    });
  }
}

void TMolLocalHandler::DrawHotHighlight() {
  if (PaintGuard) return;
  if (painting_) {
    ReplayHotFigure();
    return;
  }
  if (hotFigure_.Drawn || (hotAtom_ == nullptr && hotBond_ == nullptr)) return;
  THotFigure figure;
  if (hotBond_ != nullptr) {
    figure.IsBond = true;
    figure.From = RPointToPoint(hotBond_->Atom1->Position());
    figure.To = RPointToPoint(hotBond_->Atom2->Position());
    figure.Width = hotBond_->Width;
  } else {
    figure.Filled = GetMolPref().HighlightFilled;
    if (figure.Filled) figure.Labelled = hotAtom_;
    const TLabelShownScope shown(figure.Labelled);
    figure.Frame = hotAtom_->LabelRect;
    for (const TEdAtom* atom : hotList_) figure.Linked.push_back(atom->LabelRect);
  }
  figure.Drawn = true;
  hotFigure_ = figure;
  DrawHotFigure(hotFigure_);
}

void TMolLocalHandler::EraseHotHighlight() {
  if (painting_) {
    ReplayHotFigure();
    return;
  }
  if (!hotFigure_.Drawn) return;
  if (!hotFigure_.Filled) {
    DrawHotFigure(hotFigure_);
    hotFigure_ = {};
    return;
  }
  // The white ground hid what lay under it: the linked frames go as they came, the rest is repainted, and
  // the repaint draws the other feedback again as it stands.
  THotFigure linked;
  linked.Linked = std::move(hotFigure_.Linked);
  DrawHotFigure(linked);
  TRect area = hotFigure_.Frame;
  hotFigure_ = {};
  const std::int32_t margin = Tolerance() + (Tolerance() * kFilledHighlightMargin + 2) / 3;
  InflateRectSigned(area, margin, margin);
  Owner().Invalidate(area, true);
}

void TMolLocalHandler::ReplayHotFigure() {
  if (hotFigure_.Drawn) DrawHotFigure(hotFigure_);
}

void TMolLocalHandler::DrawFilledGround(const THotFigure& figure) {
  TGraphPort* port = Owner().FeedbackPort();
  if (port == nullptr) return;
  const std::int32_t grow = Tolerance();
  TPoint corners[2] = {{figure.Frame.Left - grow, figure.Frame.Top - grow},
                       {figure.Frame.Right + grow, figure.Frame.Bottom + grow}};
  Owner().LogicalToDevice(corners);
  const std::int32_t rop = port->SetRop(kRopCopy);
  port->Pen().SetNone();
  port->Brush().SetSolid(kHighlightGround);
  port->Rectangle(corners[0].X, corners[0].Y, corners[1].X, corners[1].Y);
  // The label is only drawn for the atom that is still the hot one: a figure kept for erasing may have
  // outlived its atom.
  if (figure.Labelled != nullptr && figure.Labelled == hotAtom_) {
    const TLabelShownScope shown(figure.Labelled);
    port->UseLogicalMapping();
    figure.Labelled->DrawLabel(*port);
    port->UseDeviceMapping();
  }
  port->SetRop(rop);
  port->Pen().SetSolid(0, kFeedbackWhite);
  port->Brush().SetNone();
}

void TMolLocalHandler::DrawHotFigure(const THotFigure& figure) {
  const TXorScope xor_(Owner());
  if (figure.Filled) DrawFilledGround(figure);
  if (figure.IsBond) {
    DrawSegmentBand(Owner(), figure.From.X, figure.From.Y, figure.Width, figure.To.X, figure.To.Y);
    return;
  }
  const std::int32_t grow = Tolerance();
  const TRect& r = figure.Frame;
  if (figure.Drawn) DrawFrameAround(Owner(), r.Left - grow, r.Top - grow, 0, r.Right + grow, r.Bottom + grow);
  for (const TRect& linked : figure.Linked) {
    DrawFrameAround(Owner(), linked.Left, linked.Top, 0, linked.Right, linked.Bottom);
  }
}

// A paint takes the feedback off in its clip before it draws the page and puts it back after, on its own
// port. The highlight is drawn again there as it stands, drawn or not: a highlight taken off the window
// whole and drawn into the paint's clip alone would lose what lies outside the clip.
void TMolLocalHandler::BeforePaint() { painting_ = true; }

void TMolLocalHandler::AfterPaint() { painting_ = false; }

void TMolLocalHandler::ObjectsDeleted() {
  // The page's objects may be gone: no pointer into the page is kept, nothing is drawn from it.
  hotAtom_ = nullptr;
  hotBond_ = nullptr;
  hotList_.clear();
  hotFigure_ = {};
  typedOnto_ = nullptr;
  typedSymbol_.clear();
  FirstNewAtom = nullptr;
  recalc_.RestartWalk();
  if (selector_) {
    selector_->ClearCurrentBracket(false);
    selector_->Clear();
  }
  // The mode may keep atoms between gestures (the chain atom, a template's target) as well.
  if (mode_) mode_->ObjectsDeleted();
}

void TMolLocalHandler::Timer() {
  DropHotObject();
  if (mode_) mode_->Timer();
}

// --- Selection hooks --------------------------------------------------------------------------------------------

void TMolLocalHandler::ClearStates(std::uint8_t bits) {
  ClearMolStates(Page(), bits);
  if ((bits & kStateSelected) != 0 && selector_) selector_->Clear();
}

bool TMolLocalHandler::GetSelectionBounds(TRect& rect) {
  rect = GetMolSelectionBounds(Page());
  if (selector_ && !selector_->IsEmpty()) selector_->UnionBoundsRect(rect);
  return !rect.IsEmpty();
}

bool TMolLocalHandler::IsSelectionEmpty() {
  if (IsStructureTool()) return true;
  return (!selector_ || selector_->IsEmpty()) && !HasSelectedStructure(Page());
}

void TMolLocalHandler::CopySelectionTo(TPicture& picture) {
  if (mode_) mode_->CopySelectionToPicture(picture, false);
}

bool TMolLocalHandler::InsertPicture(TPicture& picture) {
  if (!mode_ || picture.ObjectCount() == 0) return false;
  // A picture's pending objects stand before their molecule: only a molecule counts as having atoms.
  const TEdMol* first = AsEdMol(picture.GetObject(0));
  const bool result = first != nullptr && !first->Atoms().IsEmpty();
  ResumeMode();
  TPicture& page = Page();
  const std::int32_t before = page.ObjectCount();
  page.AddPicture(picture);
  edits_->Added(before);
  SetSelection();
  SelectObjects(before, page.ObjectCount() - before);
  FirstNewAtom = FirstSelectedAtom(page, kAnyElement);
  StartChangeRecalculation();
  NoticePlacement();
  AfterChange(true);
  TraceLocalAction(kTraceCommandChecked, kModeSelect, 1);
  Pasted = true;
  return result;
}

void TMolLocalHandler::Deactivate() {
  if (!selector_) return;
  selector_->ClearCurrentBracket(false);
  selector_->Clear();
}

void TMolLocalHandler::SetSelection() {
  EraseFeedback();
  ClearStates(kStateSelectedOrParked);
  if (mode_) mode_->RefreshHotObject();
  DrawFeedback();
  Owner().NotifyContentChanged();
  TraceLocalAction(kTraceSelectionOrStructureChanged, 0, 0);
  CursorMustBeRenewed = true;
}

void TMolLocalHandler::SelectWholeMolecule(TEdMol& mol) { mol.IncludeStateInAll(kStateSelected); }

void TMolLocalHandler::SelectObjects(std::int32_t first, std::int32_t count) {
  TObjectList list;
  TPicture& page = Page();
  for (std::int32_t i = std::max(0, first); i < first + count && i < page.ObjectCount(); ++i) {
    list.push_back(page.GetObject(i));
  }
  TakeSelection(list);
}

void TMolLocalHandler::DeleteSelection() {
  if (!IsSelectionEmpty() && mode_) {
    EraseFeedback();
    ForgetHotObject();
    edits_->DeleteSelection(true);
    DrawFeedback();
  }
  AfterChange(true);
  StartChangeRecalculation();
}

void TMolLocalHandler::ResumeMode() { Owner().Command(tool::kResumeSelection); }

void TMolLocalHandler::GetSelection(TObjectList& list) {
  for (TEdMol* mol : SelectedPageMolecules(Page())) list.push_back(mol);
  if (selector_) selector_->AddTo(list);
}

void TMolLocalHandler::TakeSelection(const TObjectList& list) {
  if (IsStructureTool()) return;
  EraseFeedback();
  for (TGraphObject* object : list) {
    if (TEdMol* mol = AsEdMol(object)) {
      SelectWholeMolecule(*mol);
    } else if (selector_) {
      selector_->Select(object);
    }
  }
  if (mode_) mode_->RefreshHotObject();
  DrawFeedback();
  AfterChange(true);
}

bool TMolLocalHandler::GiveUndoNotice() {
  edits_->CloseStep();
  return true;
}

// --- Idle work ----------------------------------------------------------------------------------------------------

bool TMolLocalHandler::HasIdleWork() {
  if (Owner().DragRunning()) return false;
  return NotifyPending || recalc_.WorkPending(GetMolPref().IdleBondCrossings);
}

void TMolLocalHandler::DoIdleWork() {
  if (Owner().DragRunning()) return;
  const bool current = Owner().Current() == this;
  if (current) {
    if (std::exchange(NotifyPending, false)) StructureNotice(kStructureNoticePending);
    if (CursorMustBeRenewed || recalc_.ChangedByEdit()) Owner().TraceHandlerAction(kTraceIdleChangeCommitted, 0, 0);
    CursorMustBeRenewed = false;
  }
  const TIdleStepResult step = recalc_.Step(Page(), GetMolPref().IdleBondCrossings);
  if (step.Started) Owner().TraceHandlerAction(kTraceRecalculation, 1, 0);
  if (step.Repaint) {
    ChangedArea = step.Changed;
    if (!ChangedArea.IsEmpty()) {
      if (current && mode_) {
        mode_->RedrawChanged();
      } else {
        Owner().Invalidate(ChangedArea, true);
      }
    }
    ResetBounds(ChangedArea);
  }
  if (step.Finished) Owner().TraceHandlerAction(kTraceRecalculation, 0, 0);
}

// --- Graphic selection --------------------------------------------------------------------------------------------

void TMolLocalHandler::SetSelectionVisible(bool visible) {
  for (TEdMol* mol : PageMolecules(Page())) {
    const bool selectedAtom = mol->Atoms().FirstThat([](const TEdAtom* atom) { return atom->IsSelected(); }) != nullptr;
    if (selectedAtom) mol->HideSelected = !visible;
  }
  if (selector_) {
    for (TGraphObject* object : selector_->Items()) object->Hidden = !visible;
  }
}

void TMolLocalHandler::UseLasso(bool use) {
  if (use && !lasso_) lasso_ = std::make_unique<TLasso>();
  if (!use) lasso_.reset();
}

// --- Selection and transforms ---------------------------------------------------------------------------------

TRect TMolLocalHandler::GetSelectionRect(bool selected, bool changed) {
  TRect rect = GetMolSelectionRect(Page(), selected, changed);
  if (selected && selector_ && !selector_->IsEmpty()) selector_->UnionBoundsRect(rect);
  if (!rect.IsEmpty()) {
    const std::int32_t margin = 2 * Tolerance();
    InflateRectSigned(rect, margin, margin);
  }
  return rect;
}

void TMolLocalHandler::SelectInRect(const TRect& rect) {
  const bool withLasso = lasso_ && !lasso_->Points().empty();
  const TOutlineTest outline = [this](TPoint p) { return lasso_->ContainsPoint(p); };
  const std::function<bool(const TRect&)> lassoRect = [this](const TRect& r) { return lasso_->ContainsRect(r); };
  if (selector_) {
    selector_->BeginRubberBand();
    for (TGraphObject* object : Page().Objects()) {
      if (!IsMolecule(object)) selector_->RubberBandTest(*object, rect, withLasso ? &lassoRect : nullptr);
    }
  }
  SelectMolInRect(Page(), rect, withLasso ? &outline : nullptr);
  if (selector_) selector_->EndRubberBand();
}

void TMolLocalHandler::SetAsideSelection(int direction) {
  if (selector_ && direction == 1) selector_->BeginSetAside();
  if (selector_) {
    const TSetAsideDirection way = direction == 1 ? TSetAsideDirection::Park : TSetAsideDirection::Restore;
    for (TGraphObject* object : Page().Objects()) {
      if (!IsMolecule(object)) selector_->SetAside(object, way);
    }
  }
  SetAsideMolSelection(Page(), direction);
  if (selector_ && direction == 2) selector_->BeginSetAside();
}

void TMolLocalHandler::MarkHighlighted() {
  for (TEdMol* mol : PageMolecules(Page())) {
    for (TEdAtom* atom : mol->Atoms()) {
      const bool wanted = atom->Mark(kMarkFragment) != 0;
      if (wanted == atom->HasState(kStateHighlight)) continue;
      DrawAtomMarks(*atom, TMarkKind::Selection);
      if (wanted) {
        atom->IncludeState(kStateHighlight);
      } else {
        atom->ExcludeState(kStateHighlight);
      }
      DrawAtomMarks(*atom, TMarkKind::Selection);
    }
    for (TEdBond* bond : mol->Bonds()) {
      const bool wanted =
          bond->Atom1->Mark(kMarkFragment) != 0 && bond->Atom2->Mark(kMarkFragment) != 0 && bond->IsSelected();
      if (wanted == bond->HasState(kStateHighlight)) continue;
      DrawBondMarks(*bond, TMarkKind::Selection);
      if (wanted) {
        bond->IncludeState(kStateHighlight);
      } else {
        bond->ExcludeState(kStateHighlight);
      }
      DrawBondMarks(*bond, TMarkKind::Selection);
    }
  }
}

void TMolLocalHandler::SelectLinked(TEdMol& mol, bool select) {
  std::set<sys::TGUID> ids;
  for (const TEdAtom* atom : mol.Atoms()) {
    ids.insert(atom->Links.begin(), atom->Links.end());
    if (atom->AttachmentTag) ids.insert(atom->AttachmentTag->Own);
  }
  const auto linked = [&ids](const TEdMol& other) {
    for (const TEdAtom* atom : other.Atoms()) {
      for (const sys::TGUID& id : atom->Links) {
        if (ids.contains(id)) return true;
      }
      if (atom->AttachmentTag && ids.contains(atom->AttachmentTag->Own)) return true;
    }
    return false;
  };
  for (TEdMol* other : PageMolecules(Page())) {
    if (other != &mol && !linked(*other)) continue;
    if (select) {
      other->IncludeStateInAll(kStateSelected);
    } else {
      other->ExcludeStateInAll(kStateSelectedOrParked);
    }
  }
  if (!selector_ || ids.empty()) return;
  for (TGraphObject* object : Page().Objects()) {
    if (IsMolecule(object) || object->Kind == kGraphGroup || !ids.contains(object->GetLinkID())) continue;
    if (select) {
      selector_->Select(object);
    } else {
      selector_->Deselect(object);
    }
  }
}

THitResult TMolLocalHandler::PressOnSelection(TPoint p, TEdAtom*& atom, TEdBond*& bond) {
  OverSelection = false;
  ClearPictureAtomMarks(Page(), kMarkFragment);
  const THitResult hit = HitTest(p, atom, bond);
  TEdAtom* from =
      hit == THitResult::Atom ? atom : (hit == THitResult::Bond && bond->IsSelected() ? bond->Atom1 : nullptr);
  if (from != nullptr && from->Owner != nullptr && from->IsSelected()) {
    OverSelection = from->Owner->MarkFragmentsFrom(true, from) > 0;
  }
  {
    const TXorScope xor_(Owner());
    MarkHighlighted();
  }
  ClearPictureAtomMarks(Page(), kMarkFragment);
  return hit;
}

void TMolLocalHandler::MoveMolSelection(float dx, float dy) {
  ::ventrolo::MoveMolSelection(Page(), dx, dy);
  if (selector_) selector_->MoveBy(dx, dy);
}

void TMolLocalHandler::RotateMolSelection(TPoint centre, float angle) {
  ::ventrolo::RotateMolSelection(Page(), centre, angle);
  if (selector_) selector_->Rotate(std::cos(angle), std::sin(angle), PointToRPoint(centre));
}

void TMolLocalHandler::ScaleMolSelection(TRPoint factors, TRPoint offsets) {
  ::ventrolo::ScaleMolSelection(Page(), factors, offsets);
  if (selector_) selector_->Scale(factors, offsets);
}

bool TMolLocalHandler::ShiftSelectionIntoPage(TRect& area) {
  return ::ventrolo::ShiftSelectionIntoPage(Page(), 2 * Tolerance(), area);
}

TEdAtom* TMolLocalHandler::FindFuseTarget(TPoint at, const TPicture& page, bool exact, const TEdMol* molecule) const {
  return ::ventrolo::FindFuseTarget(page, at, exact, molecule, FuseCandidates());
}

bool TMolLocalHandler::SnapSelectionToAtoms(const TPicture& moved, const TPicture& target, bool exact,
                                            const TEdAtom* targetAtom) {
  TRPoint offset;
  const bool snapped = ::ventrolo::SnapSelectionToAtoms(moved, target, exact, targetAtom, FuseCandidates(), &offset);
  // The graphic objects selected beside the structures go with them.
  if (snapped && &moved == &Page() && selector_) selector_->MoveBy(offset.X, offset.Y);
  return snapped;
}

void TMolLocalHandler::FuseMarkedAtoms(TRect& area) {
  // Fusing frees the moved atoms, the hot one among them.
  DropHotObject();
  const TUndoTracerScope recording(undo_.get());
  if (::ventrolo::FuseMarkedAtoms(Page(), area) > 0) StartChangeRecalculation();
}

// --- Marks ----------------------------------------------------------------------------------------------------------

// While a selection is moved its molecules hide it: the page is painted without it and the drag shows
// its outline, so its marks stay off the window too, also when a scroll repaints the window whole.
void TMolLocalHandler::DrawAtomMarks(TEdAtom& atom, TMarkKind kind) {
  const std::uint8_t mask = kind == TMarkKind::Selection ? kSelectionMarkMask : kChangeMarkMask;
  const bool hidden =
      kind == TMarkKind::Selection && atom.Owner != nullptr && atom.Owner->HideSelected && atom.IsSelected();
  if ((atom.State & mask) != 0 && !hidden) {
    const bool dragging = mode_ && mode_->Dragging &&
                          (kind == TMarkKind::Selection ? atom.IsSelected() : (atom.State & kChangeMark32) != 0);
    if (HighlightAllowedLast || atom.HasState(kStateHighlight) || dragging) {
      const TEdAtom& at = atom.FusePartner != nullptr ? *atom.FusePartner : atom;
      const TPoint p = RPointToPoint(at.Position());
      DrawHandleMarker(Owner(), p.X, p.Y, atom.HasState(kStateHighlight));
    }
  }
  atom.State &= kKeepAfterMarks;
}

void TMolLocalHandler::DrawBondMarks(TEdBond& bond, TMarkKind kind) {
  const std::uint8_t mask = kind == TMarkKind::Selection ? kSelectionMarkMask : kChangeMarkMask;
  const bool hidden = kind == TMarkKind::Selection && bond.IsHidden();
  if ((bond.State & mask) != 0 && !hidden) {
    const bool dragging = mode_ && mode_->Dragging &&
                          (kind == TMarkKind::Selection ? bond.IsSelected() : (bond.State & kChangeMark32) != 0);
    if (HighlightAllowedLast || bond.HasState(kStateHighlight) || dragging) {
      const TPoint a = RPointToPoint(bond.Atom1->Position());
      const TPoint b = RPointToPoint(bond.Atom2->Position());
      DrawHandleMarker(Owner(), a.X + (b.X - a.X) / 2, a.Y + (b.Y - a.Y) / 2, bond.HasState(kStateHighlight));
    }
  }
  bond.State &= kKeepAfterMarks;
}

void TMolLocalHandler::DrawSelectionMarks() {
  const TXorScope xor_(Owner());
  for (TEdMol* mol : PageMolecules(Page())) {
    for (TEdBond* bond : mol->Bonds()) DrawBondMarks(*bond, TMarkKind::Selection);
    for (TEdAtom* atom : mol->Atoms()) DrawAtomMarks(*atom, TMarkKind::Selection);
  }
  if (selector_) selector_->DrawMarks();
}

void TMolLocalHandler::DrawFlagMarks() {
  const TXorScope xor_(Owner());
  for (TEdMol* mol : PageMolecules(Page())) {
    for (TEdBond* bond : mol->Bonds()) DrawBondMarks(*bond, TMarkKind::Change);
    for (TEdAtom* atom : mol->Atoms()) DrawAtomMarks(*atom, TMarkKind::Change);
  }
  if (selector_) selector_->DrawLinkMarks();
}

void TMolLocalHandler::DrawMoleculeOutlineOn(TEdMol& mol, TGraphPort& port, bool plain) {
  mol.RebuildNeighbours();
  mol.ComputeBondEnds(false);
  mol.MarkIsolatedAtoms();
  for (const TEdBond* bond : mol.Bonds()) {
    if (!bond->Atom1->IsSelected() && !bond->Atom2->IsSelected()) continue;
    TEdAtom* first = bond->Atom1->FusePartner != nullptr ? bond->Atom1->FusePartner : bond->Atom1;
    TEdAtom* second = bond->Atom2->FusePartner != nullptr ? bond->Atom2->FusePartner : bond->Atom2;
    if (first == second) continue;
    try {
      std::unique_ptr<TEdBond> copy = TEdBond::CreateCopy(*bond, first, second);
      copy->Side = kSideCentred;
      if (plain) copy->Order = kOrderSingle;
      copy->ComputeBondLines(port, true, true);
    } catch (const EFail&) {
      // A bond whose ends lie in different molecules after fusing has no outline to show.
    }
  }
  for (const TEdAtom* atom : mol.Atoms()) {
    if (!atom->IsSelected() || atom->IsolationMark == 0) continue;
    const TEdAtom& at = atom->FusePartner != nullptr ? *atom->FusePartner : *atom;
    if (!at.HasLabel()) continue;
    const std::int32_t half = (at.LabelRect.Top - at.LabelRect.Bottom) / 8;
    const TPoint c = RPointToPoint(at.Position());
    port.FrameRect(c.X - half, c.Y - half, c.X + half, c.Y + half);
  }
  if (!plain && mol.InMolObjects) {
    for (TInMolObject* object : *mol.InMolObjects) {
      if (object->AnySelected()) object->DrawShape(port);
    }
  }
}

void TMolLocalHandler::DrawMovingSelection(TGraphPort& port) {
  const TGrPenInfo saved = port.Pen().Info();
  const TColor colour = traits_.HighlightedDragOutline ? ViewPref().MarkColor : kFeedbackWhite;
  port.Pen().SetAll(kPenSolid, 0, colour);
  const bool plain = traits_.PlainMoveOutline && GetMolPref().AtomMarksOnly;
  for (TEdMol* mol : PageMolecules(Page())) DrawMoleculeOutlineOn(*mol, port, plain);
  for (TLinkedObject* linked : Page().LinkedObjects()) {
    auto* monomer = dynamic_cast<TMonomer*>(linked);
    if (monomer == nullptr) continue;
    const bool selected = monomer->Atoms.FirstThat([](const TEdAtom* atom) { return atom->IsSelected(); }) != nullptr;
    if (selected) monomer->DrawShape(port);
  }
  if (selector_) selector_->DrawShapes(port);
  port.Pen().SetInfo(saved);
}

// --- Editing and placing ------------------------------------------------------------------------------------------

TAtomClickResult TMolLocalHandler::ClickOnAtom(TEdAtom& atom) {
  const TGrowContext context{.Tool = traits_, .Straight = mode_ && mode_->CtrlHeld()};
  TRect area;
  ResetBounds(area);
  const TAtomClickResult result = ::ventrolo::ClickOnAtom(atom, context, area);
  if (result.ElementReplaced) {
    RingCheckNewBonds = true;
    RingCheckRemovedBonds = true;
  }
  // A bond that closes a ring changes ring flags as surely as one that opens it.
  if (result.Bond != nullptr) RingCheckNewBonds = true;
  return result;
}

void TMolLocalHandler::DeleteMolSelection(TRect& area, bool dropIsolated) {
  TDeleteOptions options;
  options.DropIsolated = dropIsolated;
  options.BeforeFree = [this](const TEdObject& object) {
    if (&object == hotAtom_ || &object == hotBond_) ForgetHotObject();
    if (&object == FirstNewAtom) FirstNewAtom = nullptr;
    for (const TEdAtom* linked : hotList_) {
      if (&object == linked) {
        hotList_.clear();
        break;
      }
    }
  };
  ::ventrolo::DeleteMolSelection(Page(), area, options);
  if (selector_) selector_->DeleteSelected(area);
}

bool TMolLocalHandler::PutMolecule(const TMolecule* molecule, const TEdMol* drawn, const TPlaceOptions& options) {
  if (molecule == nullptr && drawn == nullptr) return false;
  Owner().SetLocalHandler(this);
  if (!::ventrolo::PutMolecule(*this, molecule, drawn, options)) return false;
  AfterChange(true);
  return true;
}

void TMolLocalHandler::PlaceMoleculeCopy(TEdMol* mol) {
  if (mol == nullptr) return;
  TPicture& page = Page();
  std::unique_ptr<TEdMol> copy = TEdMol::CreateCopy(*mol, &page, true);
  // Taking the molecule off the page and putting its copy on are one step.
  const TEditGesture step(*edits_);
  if (mol->Owner == &page && page.IndexOfObject(mol) >= 0) edits_->Remove(*mol);
  if (copy == nullptr) return;
  SetSelection();
  TEdMol* placed = copy.get();
  const std::int32_t before = page.ObjectCount();
  if (page.Insert(std::move(copy)) == nullptr) return;
  edits_->Added(before);
  placed->IncludeStateInAll(kStateSelected);
  if (placed->Atoms().IsEmpty()) return;
  FirstNewAtom = placed->Atoms().At(0);
  StartChangeRecalculation();
}

std::unique_ptr<TEdMolecule> TMolLocalHandler::GetMolecule(std::uint32_t request) {
  TLocalHandler* current = Owner().Current();
  if (current != nullptr && current != this) {
    TObjectList list;
    current->GetSelection(list);
    ClearStates(kSelectionAndMark32);
    bool anyMolecule = false;
    for (TGraphObject* object : list) {
      if (TEdMol* mol = AsEdMol(object)) {
        SelectWholeMolecule(*mol);
        anyMolecule = true;
      }
    }
    if (!list.empty() && !anyMolecule) {
      if ((request & kRequestReport) != 0) MessageBoxRes(kStructureCaption, kNoStructureText, mb::kIconError);
      return nullptr;
    }
  }
  return ExtractMolecule(Page(), request);
}

void TMolLocalHandler::AddTextLines(const std::vector<std::string>& lines, const TRect& beside) {
  if (lines.empty()) return;
  std::unique_ptr<TDrawText> object;
  try {
    TFontStyle font(DefaultFontInfo(), DefaultTextResolution);
    TParFormat format = DefaultParRecord();
    format.TabStep = font.TextWidth(LoadResStr(kTextLinesSample)) + kTextLinesTabMargin;
    TParStyle style(format);
    TFormatText text(&style, kUnwrappedTextWidth, &font);
    {
      TMacroEditor editor(&text, nullptr);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) editor.NewParagraph();
        editor.InsertString(lines[i]);
      }
    }
    const float left = static_cast<float>(beside.Right + kTextLinesGap);
    const float top = static_cast<float>(beside.Top);
    object = TDrawText::CreateWithText(Page(), true, text, {left, top, left + kTextLinesBox, top + kTextLinesBox});
  } catch (const EFail&) {
    return;
  }
  // Lines too long for the room right of the structures go below them, from the left margin when the
  // structures stand too far right for them; they never begin off the page.
  if (const TPageStruct* format = Owner().PageFormat()) {
    const TRRect box = object->GetBounds();
    const float pageLeft = static_cast<float>(format->marginLeft);
    const float pageRight = static_cast<float>(format->pageWidth - format->marginRight);
    if (box.Right > pageRight) {
      const float below = static_cast<float>(beside.Bottom + kTextLinesGap);
      const float left = std::max(pageLeft, std::min(static_cast<float>(beside.Left), pageRight - box.Width()));
      object->Move(left - box.Left, below - box.Top);
    }
  }
  StepBelowObjectsInTheWay(Page(), *object);
  const std::int32_t before = Page().ObjectCount();
  TGraphObject* inserted = Page().Insert(std::move(object));
  edits_->Added(before);
  if (inserted != nullptr) Owner().Invalidate(inserted->GetBoundsRect(), true);
  AfterChange(false);
}

bool TMolLocalHandler::AddHydrogens(bool selectedOnly) {
  const bool changed = edits_->AddHydrogens(selectedOnly);
  if (changed) {
    StartChangeRecalculation();
    AfterChange(true);
  }
  return changed;
}

bool TMolLocalHandler::ApplyStyle(const TSelectionStyle& change) {
  // The marks follow the changed widths and labels: off before the change, on again after it.
  EraseFeedback();
  const bool changed = edits_->ApplyStyle(change);
  DrawFeedback();
  if (changed) AfterChange(true);
  return changed;
}

bool TMolLocalHandler::RemoveHydrogens(bool selectedOnly) {
  DropHotObject();
  const bool removed = edits_->RemoveHydrogens(selectedOnly);
  if (removed) {
    StartChangeRecalculation();
    AfterChange(true);
  }
  return removed;
}

// --- Selector host ------------------------------------------------------------------------------------------------

TPicture* TMolLocalHandler::SelectorPage() const { return Owner().Page(); }

void TMolLocalHandler::DrawSelectionHandles(const TGraphObject& object) {
  // An object moved with the structures is hidden, as they are, and shows no handles until it is put down.
  if (!object.Hidden) DrawObjectHandles(Owner(), &object);
}

void TMolLocalHandler::DrawLinkHighlight(const TGraphObject& object) { DrawObjectHighlight(Owner(), &object); }

void TMolLocalHandler::DrawAtomFrame(const TEdAtom& atom) {
  const TXorScope xor_(Owner());
  const TRect& r = atom.LabelRect;
  DrawFrameAround(Owner(), r.Left, r.Top, 0, r.Right, r.Bottom);
}

void TMolLocalHandler::SelectedObjectsDeleted() { Owner().BroadcastObjectsDeleted(); }

// --- Placement site -----------------------------------------------------------------------------------------------

std::int32_t TMolLocalHandler::PlacementPageWidth() {
  const TPageStruct* format = Owner().PageFormat();
  return format != nullptr ? format->pageWidth : kFallbackPageWidth;
}

std::int32_t TMolLocalHandler::PlacementPageTop() {
  const TPageStruct* format = Owner().PageFormat();
  return format != nullptr ? format->marginTop : 0;
}

void TMolLocalHandler::WarnVisibilityConflict() {
  AskRemembered(kVisibilityConflictKey, kVisibilityConflictText, kVisibilityConflictCaption,
                mb::kIconWarning | mb::kOk);
}

TReplaceAnswer TMolLocalHandler::AskReplacePage() {
  const int answer =
      MessageBoxRes(std::string(kProgramCaption), kReplacePageText, mb::kIconQuestion | mb::kYesNoCancel);
  if (answer == mb::kIdYes) return TReplaceAnswer::Replace;
  if (answer == mb::kIdNo) return TReplaceAnswer::Add;
  return TReplaceAnswer::Cancel;
}

void TMolLocalHandler::BeforeReplacingPage() {
  edits_->BeginPageChange();
  Owner().BroadcastWhileActive();
  ObjectsDeleted();
}

void TMolLocalHandler::AfterReplacingPage() {
  Owner().BroadcastOrDefer();
  NotifyStructureChange();
}

void TMolLocalHandler::ClearPageSelection() { SetSelection(); }

void TMolLocalHandler::InsertPlacedPicture(TPicture& picture) { InsertPicture(picture); }

void TMolLocalHandler::StructurePlaced(TEdMol& mol, bool replacedPage) {
  if (replacedPage) {
    edits_->EndPageChange();
    Owner().ApplyZoomState({});
    NotifyStructureChange();
    // A page of new structures: their flags are not known yet, so the check is whole.
    RingCheckNewBonds = true;
    RingCheckRemovedBonds = true;
    StartChangeRecalculation();
    return;
  }
  edits_->Placed(mol);
  FirstNewAtom = mol.Atoms().IsEmpty() ? nullptr : mol.Atoms().At(0);
  StartChangeRecalculation();
  if (FirstNewAtom != nullptr) NoticePlacement();
}

}  // namespace ventrolo
