#include "editor/molecule/mode_handler.h"

#include <cmath>
#include <cstdlib>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_ids.h"
#include "editor/core/handler_drawing.h"
#include "editor/modes/tool_table.h"
#include "editor/molecule/delete_selection.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/monomer.h"
#include "edmol/settings/mol_pref.h"
#include "ports/port/port_objects.h"
#include "ports/port/view_prefs.h"

namespace ventrolo {

namespace {

/// The distance of NearestMolecule when the page has no molecule: the single 0x4EFFFFFF.
constexpr float kFarAway = 2147483520.0f;
/// A bond's foot of the perpendicular counts when it lies this near the segment.
constexpr float kFootTolerance = 3.0f;
constexpr float kPi = 3.14159f;
constexpr float kAngleStep = kPi / 12.0f;
/// The state bits a copied molecule loses when the copy deselects it.
constexpr std::uint8_t kCopyDeselected = 51;

}  // namespace

TGrBaseHandler& TModeHandler::OwnerOf(TMolLocalHandler* handler) {
  if (handler == nullptr) RaiseFailForClass("TModeHandler");
  return handler->Owner();
}

TModeHandler::TModeHandler(TMolLocalHandler* handler) : TEditTool(OwnerOf(handler)), molHandler_(handler) {
  Anchor = handler->AnchorRect;
  handler->FeedbackSuppressed = false;
}

TModeHandler::~TModeHandler() { molHandler_->AnchorRect = Anchor; }

bool TModeHandler::ShiftHeld() const { return KeyState.shift; }
bool TModeHandler::CtrlHeld() const { return KeyState.control; }

void TModeHandler::DrawFeedback() {}

void TModeHandler::EraseDragFeedback(TGraphPort& port) {
  if (Owner().DragRunning()) ListPort.DrawAll(port);
}

void TModeHandler::Activate() {
  TMolLocalHandler& handler = MolHandler();
  if (handler.IsStructureTool() || handler.HighlightAllowed() != handler.HighlightAllowedLast) {
    handler.EraseFeedback();
    if (handler.IsStructureTool()) handler.ClearStates(kStateSelectedOrParked);
    handler.HighlightAllowedLast = handler.HighlightAllowed();
    handler.DrawFeedback();
  }
  handler.CursorMustBeRenewed = true;
}

void TModeHandler::NotifyWhileActive() {}
void TModeHandler::Timer() {}

bool TModeHandler::BeginDragRecord(TGraphPort* port) {
  if (!Owner().DragRunning() || port == nullptr) return false;
  ListPort.Clear();
  ListPort.AttachPort(port);
  return true;
}

void TModeHandler::RefreshHotObject() {
  MolHandler().RefreshHotAtPointer();
  Owner().UpdateCursor();
}

void TModeHandler::TrackHotObject() {
  MolHandler().TrackHotAtPointer();
  Owner().UpdateCursor();
}

void TModeHandler::ClearHotObject(bool erase) {
  if (erase) {
    MolHandler().DropHotObject();
  } else {
    MolHandler().ForgetHotObject();
  }
  Owner().UpdateCursor();
}

bool TModeHandler::HidesHotObject() { return false; }
void TModeHandler::AfterClick() {}

void TModeHandler::RedrawChanged() {
  TMolLocalHandler& handler = MolHandler();
  const TSuspendedInvalidation suspended(Owner());
  handler.HideAllFeedback();
  const bool suppressed = std::exchange(handler.FeedbackSuppressed, true);
  handler.InvalidateArea(handler.ChangedArea, true);
  handler.FeedbackSuppressed = suppressed;
  handler.ShowAllFeedback();
}

void TModeHandler::ClearTextMarker() { Owner().TextMarker().SetText(""); }

void TModeHandler::SelectInOutline() {
  NormalizeRect(Anchor);
  TMolLocalHandler& handler = MolHandler();
  handler.DrawFlagMarks();
  handler.SelectInRect(Anchor);
  handler.DrawFlagMarks();
}

void TModeHandler::DrawSelectionOutline() {
  TGraphPort* port = Owner().DragPort();
  if (port == nullptr) return;
  const TGrPenInfo saved = port->Pen().Info();
  port->Pen().SetAll(kPenSolid, 0, kFeedbackWhite);
  const TLasso* lasso = MolHandler().Lasso();
  if (lasso != nullptr && !lasso->Points().empty()) {
    port->Polyline(lasso->Points());
  } else {
    port->FrameRect(Anchor.Left, Anchor.Top, Anchor.Right, Anchor.Bottom);
  }
  port->Pen().SetInfo(saved);
}

TEdMol* TModeHandler::NearestMolecule(TPoint point, std::int32_t& distance) {
  float best = kFarAway;
  TEdMol* nearest = nullptr;
  const TRPoint p = PointToRPoint(point);
  for (TEdMol* mol : PageMolecules(MolHandler().Page())) {
    for (const TEdAtom* atom : mol->Atoms()) {
      const float d = RPointDist(p, atom->Position());
      if (d < best) {
        best = d;
        nearest = mol;
      }
    }
    for (const TEdBond* bond : mol->Bonds()) {
      const TRPoint foot = PerpendicularFoot(p.X, p.Y, bond->Atom1->X, bond->Atom1->Y, bond->Atom2->X, bond->Atom2->Y);
      if (!PtNearSegment(foot, bond->Atom1->Position(), bond->Atom2->Position(), kFootTolerance)) continue;
      const float d = RPointDist(p, foot);
      if (d < best) {
        best = d;
        nearest = mol;
      }
    }
  }
  distance = TrueRound(best);
  return nearest;
}

namespace {

/// The fragment of the selected atoms (fragment mark 1) takes the brackets of their monomers along; the
/// fragment's atoms follow the molecule's in order.
void CopyMonomersOfSelection(const TEdMol& mol, const TEdMol& fragment, TPicture& picture) {
  std::vector<TAtomCopy> copies;
  for (const TEdAtom* atom : mol.Atoms()) {
    if (atom->Mark(kMarkFragment) != 1) continue;
    if (static_cast<std::int32_t>(copies.size()) >= fragment.Atoms().Count()) return;
    copies.push_back({atom, fragment.Atoms().At(static_cast<std::int32_t>(copies.size()))});
  }
  if (static_cast<std::int32_t>(copies.size()) == fragment.Atoms().Count()) CopyMonomersOfAtoms(copies, picture);
}

}  // namespace

void TModeHandler::CopySelectionToPicture(TPicture& picture, bool deselect) {
  TMolLocalHandler& handler = MolHandler();
  TPicture& page = handler.Page();
  TGraphObjSelector* selector = handler.Selector();
  const std::int32_t pageCount = page.ObjectCount();
  const std::int32_t firstNew = picture.ObjectCount();
  for (TGraphObject* object : page.Objects()) object->BeginTransfer(picture);
  // The page may grow while it is copied into itself: only the objects that were there are walked.
  for (std::int32_t i = 0; i < pageCount; ++i) {
    TGraphObject* object = page.GetObject(i);
    if (TEdMol* mol = AsEdMol(object)) {
      if (!mol->HasSelection()) continue;
      mol->SetMarkForSelected(1);
      std::unique_ptr<TEdMol> fragment = TEdMol::CreateFragment(*mol, 1, &picture, true, true);
      if (fragment != nullptr) CopyMonomersOfSelection(*mol, *fragment, picture);
      mol->ClearAtomMark(kMarkFragment);
      mol->ClearBondMark(kMarkVisit);
      // The picture owns the fragment from its insertion on, also when the insertion fails.
      if (fragment != nullptr) fragment.release()->InsertIntoPicture(picture, -1);
      if (deselect) mol->ExcludeStateInAll(kCopyDeselected);
    } else if (selector != nullptr) {
      std::unique_ptr<TGraphObject> copy = selector->CloneIfSelected(*object, picture);
      if (copy == nullptr) continue;
      TGraphObject* inserted = picture.Insert(std::move(copy));
      if (inserted != nullptr && &picture == &page) selector->Select(inserted);
      if (deselect) selector->Deselect(object);
    }
  }
  for (std::int32_t i = picture.ObjectCount(); i-- > firstNew;) {
    TGraphObject* added = picture.GetObject(i);
    if (!added->ResolveTransfer(page, pageCount, firstNew)) continue;
    if (selector != nullptr) selector->Forget(added);
    picture.FreeObjectAt(i);
  }
  for (std::int32_t i = 0; i < pageCount && i < page.ObjectCount(); ++i) page.GetObject(i)->EndTransfer(pageCount);
  for (TEdMol* mol : PageMolecules(picture)) SplitMoleculeInPlace(*mol);
}

bool TModeHandler::MovedPastTolerance() {
  const std::int32_t tolerance = MolHandler().Tolerance();
  return std::abs(CurrentPoint.X - Anchor.Left) >= tolerance || std::abs(CurrentPoint.Y - Anchor.Top) >= tolerance;
}

bool TModeHandler::SnapBondEnd(TPoint anchor, TPoint& point) {
  const bool noLengthSnap = MolHandler().ToolTraits().FreeBondLength;
  const bool keySnap = ShiftHeld() && (!CtrlHeld() || noLengthSnap);
  const TMolPref& pref = GetMolPref();
  const bool prefSnap = (pref.SnapBondAngles || pref.SnapBondLengths) && ViewPref().SnapToGrid == 0;
  if (prefSnap == keySnap) return false;
  const bool angleSnap = pref.SnapBondAngles || keySnap;
  const bool lengthSnap = !noLengthSnap && (pref.SnapBondLengths || keySnap);
  TRPoint p = PointToRPoint(point);
  const TRPoint a = PointToRPoint(anchor);
  if (angleSnap) {
    const float alpha = std::atan2(-(p.Y - a.Y), p.X - a.X);
    float m = std::ceil(std::fabs(alpha) / kAngleStep) * kAngleStep;
    if (m - std::fabs(alpha) > kAngleStep / 2.0f) m -= kAngleStep;
    if (alpha < 0) m = -m;
    RotatePointSinCos(p.X, p.Y, a.X, a.Y, std::cos(m - alpha), std::sin(m - alpha));
    p = {static_cast<float>(TrueRound(p.X)), static_cast<float>(TrueRound(p.Y))};
  }
  if (lengthSnap && pref.BondLengthStep > 0) {
    const float step = static_cast<float>(pref.BondLengthStep);
    const float d = RPointDist(a, p);
    float length = std::ceil(d / step) * step;
    if (length - d > step / 2.0f) length -= step;
    if (d > 0.0f) {
      p = {a.X + (p.X - a.X) * length / d, a.Y + (p.Y - a.Y) * length / d};
      p = {static_cast<float>(TrueRound(p.X)), static_cast<float>(TrueRound(p.Y))};
    }
  }
  point = RPointToPoint(p);
  CurrentPoint = point;
  return true;
}

bool TModeHandler::SnapToGridIfWanted(TPoint& point) {
  if (ShiftHeld() && !CtrlHeld()) return false;
  const bool both = ShiftHeld() && CtrlHeld();
  TViewPref& view = ViewPref();
  if ((view.SnapToGrid != 0) != both) {
    TRPoint p = PointToRPoint(point);
    const std::uint8_t saved = std::exchange(view.SnapToGrid, std::uint8_t{1});
    SnapToGrid(Owner(), p);
    view.SnapToGrid = saved;
    point = RPointToPoint(p);
    CurrentPoint = point;
    return true;
  }
  return both;
}

bool TModeHandler::WantsFlip() {
  const bool byDefault = GetMolPref().FlipByDefault;
  bool flip = byDefault;
  if (CtrlHeld() && !ShiftHeld()) flip = !flip;
  if (!byDefault && !MolHandler().ToolTraits().HighlightedDragOutline && !HasTwoSelectedAtoms(MolHandler().Page())) {
    flip = !flip;
  }
  return flip;
}

}  // namespace ventrolo
