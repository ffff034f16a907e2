#include "editor/molecule/structure_edits.h"

#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/core/structure_undo.h"
#include "editor/modes/atom_actions.h"
#include "editor/modes/bond_gestures.h"
#include "editor/modes/template_placement.h"
#include "editor/molecule/graph_obj_selector.h"
#include "editor/molecule/mode_handler.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/mol_selection.h"
#include "editor/molecule/page_molecules.h"
#include "editor/molecule/selection_styles.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/clean/fragment_clean.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/monomer.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

namespace {

/// The state bits that putting a placement down clears: the selection and change mark 32.
constexpr std::uint8_t kPlacementClearedStates = 34;
/// What a placed template leaves behind it: the selection and the change mark.
constexpr std::uint8_t kPlacedStates = kStateSelected | 0x20;

}  // namespace

TStructureEdits::TStructureEdits(TMolLocalHandler& handler) : handler_(handler) {}

TStructureUndoRecorder& TStructureEdits::Undo() const { return handler_.UndoRecorder(); }
TPicture& TStructureEdits::Page() const { return handler_.Page(); }

// --- Steps -------------------------------------------------------------------------------------------------------

void TStructureEdits::BeginGesture() { ++gestureDepth_; }

void TStructureEdits::EndGesture() {
  if (gestureDepth_ == 0 || --gestureDepth_ > 0) return;
  if (stepChanged_) {
    Undo().CloseAction();
  } else {
    Undo().WithdrawRecord();
  }
  stepChanged_ = false;
}

void TStructureEdits::CloseStep() {
  // A move that its gesture no longer holds is over: a later move of the selection records its own step.
  moveOpen_ = false;
  gestureDepth_ = std::min(gestureDepth_, 1);
  EndGesture();
}

void TStructureEdits::Changed() {
  stepChanged_ = true;
  if (gestureDepth_ > 0) return;
  Undo().CloseAction();
  stepChanged_ = false;
}

void TStructureEdits::Unchanged() {
  if (gestureDepth_ > 0 && stepChanged_) return;
  Undo().WithdrawRecord();
  stepChanged_ = false;
}

bool TStructureEdits::Change(TEdMol* mol, const std::function<bool()>& change, TRepaint repaint) {
  if (mol != nullptr) Undo().RecordBeforeChange(*mol);
  const TUndoTracerScope recording(&Undo());
  TRepaintCollector area;
  if (!change()) {
    Unchanged();
    return false;
  }
  if (repaint == TRepaint::AfterEdit) {
    RefreshAfterEdit(area.Area());
  } else {
    handler_.InvalidateInflated(area.Area());
  }
  handler_.StructuresChanged();
  Changed();
  handler_.Owner().NotifyContentChanged();
  return true;
}

bool TStructureEdits::ApplyStyle(const TSelectionStyle& change) {
  const std::vector<TEdMol*> molecules = SelectedPageMolecules(Page());
  std::vector<TGraphObject*> graphics;
  if (const TGraphObjSelector* selector = handler_.Selector()) graphics = selector->Items();
  if (molecules.empty() && graphics.empty()) return false;
  for (const TEdMol* mol : molecules) Undo().RecordBeforeChange(*mol);
  for (const TGraphObject* object : graphics) Undo().RecordBeforeChange(*object);
  return Change(nullptr, [&] {
    TRect area;
    ResetBounds(area);
    const bool changed = ApplySelectionStyle(Page(), graphics, change, area);
    if (changed) ReportRepaint(area);
    return changed;
  });
}

// --- Repainting ------------------------------------------------------------------------------------------------

void TStructureEdits::RefreshAfterEdit(const TRect& area) {
  TRect r = UnionRect(handler_.GetSelectionRect(false, true), area);
  DropRingsAtValenceErrors(Page(), r);
  RenewCrossingsOfChanged(Page(), r);
  ReinterpretBondAtomLabels(Page(), r);
  handler_.InvalidateInflated(r);
}

void TStructureEdits::FinishPlacement(const TRect& area, bool clearSelection) {
  handler_.BeginBusy();
  TRect fused;
  ResetBounds(fused);
  handler_.FuseMarkedAtoms(fused);
  handler_.SetSelectionVisible(true);
  TRect r = handler_.GetSelectionRect(true, true);
  ChooseDoubleBondSides(r);
  DropRingsAtValenceErrors(Page(), r);
  RenewCrossingsOfChanged(Page(), r);
  ReinterpretBondAtomLabels(Page(), r);
  if (clearSelection) handler_.ClearStates(kPlacementClearedStates);
  r = UnionRect(r, area);
  r = UnionRect(r, fused);
  handler_.InvalidateInflated(r);
  handler_.EndBusy();
}

void TStructureEdits::ChooseDoubleBondSides(TRect& area) {
  std::vector<TEdAtom*> stack;
  for (TEdMol* mol : PageMolecules(Page())) {
    if (!mol->HasFlaggedOrNew()) continue;
    mol->RebuildNeighbours();
    for (TEdBond* bond : mol->Bonds()) {
      if (bond->GetDrawKind() != kOrderDouble) continue;
      const std::uint8_t side = bond->Side;
      bond->ChooseDoubleBondSide(stack);
      if (bond->Side != side) area = UnionRect(area, bond->GetBounds());
    }
  }
}

// --- Atoms and bonds -----------------------------------------------------------------------------------------

TEdAtom* TStructureEdits::PlaceAtom(TRPoint at) {
  TEdAtom* atom = AddEdAtom(Page(), NewAtomElement(), nullptr, at.X, at.Y, 0.0f, 1.0f);
  if (atom == nullptr) return nullptr;
  Undo().RecordMade(*atom->Owner);
  RefreshAfterEdit({});
  // The atom stays part of what the gesture changes, so that the bond drawn from it is laid out with it.
  atom->IsNew = true;
  atom->IncludeState(kStateLayoutDue);
  handler_.BondsAdded();
  Changed();
  return atom;
}

TEdBond* TStructureEdits::DrawBond(TEdAtom& from, TEdAtom* to, TRPoint end, const TBondTool& tool, TNewBond kind) {
  if (to == &from) return nullptr;
  Undo().RecordBeforeChange(*from.Owner);
  if (to != nullptr) Undo().RecordBeforeChange(*to->Owner);
  const TUndoTracerScope recording(&Undo());
  TRepaintCollector area;
  from.IsNew = true;
  from.IncludeState(kStateLayoutDue);
  TEdBond* bond = nullptr;
  if (to != nullptr && FindBondBetween(&from, to) != nullptr) {
    bond = JoinAtoms(from, *to, tool).Bond;
  } else {
    bond = to != nullptr ? JoinAtoms(from, *to, TBondTool{}).Bond
                         : GrowEdBond(Page(), from, NewAtomElement(), end.X, end.Y);
    if (bond != nullptr) {
      TEdAtom* other = bond->OtherAtom(&from);
      other->UpdateDelocalizations();
      from.UpdateDelocalizations();
      if (kind == TNewBond::WithTool) GiveBondTool(*bond, tool.Order, tool.Kind);
      // A new bond may close a ring: the idle ring check looks at the new bonds.
      handler_.RingCheckNewBonds = true;
    }
  }
  from.ChargeRadicalElsewhere = false;
  for (TEdAtom* atom : {&from, bond != nullptr ? bond->OtherAtom(&from) : nullptr}) {
    if (atom == nullptr) continue;
    atom->IsNew = true;
    atom->IncludeState(kStateLayoutDue);
  }
  RefreshAfterEdit(area.Area());
  handler_.BondsAdded();
  Changed();
  return bond;
}

void TStructureEdits::ApplyBondTool(TEdBond& bond, const TBondTool& tool, bool force) {
  Undo().RecordBeforeChange(*bond.Owner);
  TRepaintCollector area;
  bond.ApplyBondTool(tool, force);
  bond.IncludeStateWithAtoms(kStateLayoutDue);
  RefreshAfterEdit(area.Area());
  bond.UpdateWidth();
  handler_.BondsAdded();
  Changed();
}

TAtomClickResult TStructureEdits::ClickOnAtom(TEdAtom& atom, const TBondTool& tool, TNewBond kind) {
  Undo().RecordBeforeChange(*atom.Owner);
  const TUndoTracerScope recording(&Undo());
  TRepaintCollector area;
  atom.ChargeRadicalElsewhere = false;
  atom.IsNew = true;
  atom.IncludeState(kStateLayoutDue);
  const TAtomClickResult result = handler_.ClickOnAtom(atom);
  if (result.Bond != nullptr && kind == TNewBond::WithTool) GiveBondTool(*result.Bond, tool.Order, tool.Kind);
  RefreshAfterEdit(area.Area());
  // A click that grows a bond adds it; one that replaced an element asked the handler for a whole ring check.
  handler_.BondsAdded();
  Changed();
  return result;
}

// --- What the clicking tools change ------------------------------------------------------------------------

bool TStructureEdits::StepCharge(TEdAtom& atom, int step) {
  return Change(atom.Owner, [&] { return StepAtomCharge(atom, step); });
}

bool TStructureEdits::NextRadical(TEdAtom& atom) {
  return Change(atom.Owner, [&] { return NextAtomRadical(atom); });
}

bool TStructureEdits::SetAtomProperties(TEdAtom& atom, const TAtomProperties& properties, bool keepDisplay) {
  return Change(atom.Owner, [&] { return ::ventrolo::SetAtomProperties(atom, properties, keepDisplay); });
}

bool TStructureEdits::SetAtomText(TEdAtom& atom, std::string_view text,
                                  const std::function<bool(std::string_view)>& expand) {
  return Change(atom.Owner, [&] {
    if (!::ventrolo::SetAtomText(atom, text)) return false;
    handler_.RingCheckNewBonds = true;
    handler_.RingCheckRemovedBonds = true;
    // The group comes onto the page as a molecule of its own and the atom's molecule absorbs it; the merge
    // reports both to the recorder, which kept the atom's molecule before its label changed.
    if (atom.Group != nullptr && expand && expand(atom.LabelText)) atom.InterpretLabel(true);
    return true;
  });
}

bool TStructureEdits::ToggleNumber(TEdAtom& atom) {
  return Change(atom.Owner, [&] { return ToggleAtomNumber(atom); });
}

bool TStructureEdits::NextQueryAtom(TEdAtom& atom) {
  return Change(atom.Owner, [&] { return ::ventrolo::NextQueryAtom(atom); });
}

bool TStructureEdits::ToggleQueryBond(TEdBond& bond, std::string_view shape) {
  return Change(bond.Owner, [&] { return ::ventrolo::ToggleQueryBond(bond, shape); });
}

bool TStructureEdits::ToggleMarkush(TEdAtom& atom) {
  return Change(atom.Owner, [&] { return ToggleMarkushAttachment(atom); });
}

bool TStructureEdits::ToggleDelocalization(TEdBond& bond) {
  return Change(bond.Owner, [&] {
    if (!::ventrolo::ToggleDelocalization(bond)) return false;
    handler_.RingCheckNewBonds = true;
    return true;
  });
}

bool TStructureEdits::Clean(TEdMol& mol) {
  return Change(&mol, [&] {
    ReportRepaint(mol.GetBoundsRect());
    CleanMolecule(mol);
    ReportRepaint(mol.GetBoundsRect());
    return true;
  });
}

bool TStructureEdits::MoveAtomsTo(TEdMol& mol, std::span<const TAtomPoint> points) {
  const std::int32_t count = mol.Atoms().Count();
  if (points.size() < static_cast<std::size_t>(count)) return false;
  return Reshape(mol, [&] {
    for (std::int32_t i = 0; i < count; ++i) {
      TEdAtom* atom = mol.Atoms().At(i);
      const TAtomPoint& point = points[static_cast<std::size_t>(i)];
      atom->X = point.X;
      atom->Y = point.Y;
      atom->Z = point.Z;
    }
    return true;
  });
}

bool TStructureEdits::Reshape(TEdMol& mol, const std::function<bool()>& reshape) {
  return Change(&mol, [&] {
    ReportRepaint(mol.GetBoundsRect());
    if (!reshape()) return false;
    mol.RecalcGeometry();
    ReportRepaint(mol.GetBoundsRect());
    return true;
  });
}

bool TStructureEdits::Bracket(std::span<TEdAtom* const> atoms, std::string_view label) {
  if (atoms.empty()) return false;
  // The monomer is stored with the molecules of its atoms: each of them is recorded.
  for (const TEdAtom* atom : atoms) Undo().RecordBeforeChange(*atom->Owner);
  return Change(
      nullptr, [&] { return BracketAtoms(Page(), atoms, label) != nullptr; }, TRepaint::AreaOnly);
}

// --- The selection -----------------------------------------------------------------------------------------

void TStructureEdits::DeleteSelection(bool dropIsolated) {
  // The graphic objects of the selection go with the structures.
  Undo().RecordPage();
  handler_.BeginBusy();
  TRect area;
  handler_.DeleteMolSelection(area, dropIsolated);
  ChooseDoubleBondSides(area);
  RenewCrossingsOfChanged(Page(), area);
  handler_.InvalidateArea(area, true);
  handler_.RingCheckRemovedBonds = true;
  handler_.EndBusy();
  handler_.StructuresChanged();
  Changed();
  handler_.Owner().NotifyContentChanged();
}

void TStructureEdits::BeginMove(bool copy) {
  // The selection may hold graphic objects beside the structures, and they move with it.
  Undo().RecordPage();
  BeginGesture();
  if (copy && handler_.Mode() != nullptr) handler_.Mode()->CopySelectionToPicture(Page(), true);
  BeginMoveSelection(Page());
  EditorState().SelectionMoving = true;
  moveOpen_ = true;
}

void TStructureEdits::EndMove(bool deselect, bool resized) {
  moveOpen_ = false;
  // The labels follow their atoms, or are laid out again at the size that a scaling gave them.
  if (resized) {
    RelayoutSelection(Page());
  } else {
    EndMoveSelection(Page());
  }
  // Monomers that the selection splits are built anew around the atoms' labels where they now stand.
  EditorState().SelectionMoving = false;
  RebuildPartlySelectedMonomers(Page());
  FinishPlacement({}, deselect);
  handler_.StructuresChanged();
  stepChanged_ = true;
  EndGesture();
}

void TStructureEdits::InMove(const std::function<void()>& change) {
  if (moveOpen_) {
    change();
    return;
  }
  BeginMove();
  change();
  EndMove(false);
}

void TStructureEdits::MoveSelectionBy(float dx, float dy) {
  InMove([&] { handler_.MoveMolSelection(dx, dy); });
}

void TStructureEdits::TurnSelection(TPoint centre, float angle) {
  InMove([&] { handler_.RotateMolSelection(centre, angle); });
}

void TStructureEdits::ScaleSelection(TRPoint factors, TRPoint offsets) {
  InMove([&] { handler_.ScaleMolSelection(factors, offsets); });
}

void TStructureEdits::TurnSelectionInSpace(TRPoint centre, float aroundY, float aroundX) {
  InMove([&] { RotateMolSelection3D(Page(), {centre.X, centre.Y, 0.0f}, nullptr, aroundY, aroundX); });
}

void TStructureEdits::Flip(bool topToBottom) {
  const TRPoint centre = SelectionCentre(Page());
  Undo().RecordPage();
  if (topToBottom) {
    handler_.ScaleMolSelection({1, -1}, {0, 2 * centre.Y});
  } else {
    handler_.ScaleMolSelection({-1, 1}, {2 * centre.X, 0});
  }
  FinishPlacement({}, false);
  handler_.StructuresChanged();
  Changed();
  handler_.Owner().NotifyContentChanged();
}

void TStructureEdits::PlaceTemplate(const TPicture& drag) {
  Undo().RecordPage();
  TRect area;
  ResetBounds(area);
  PutTemplateOnPage(Page(), drag, area, {.fuse = false});
  FinishPlacement(area, true);
  handler_.ClearStates(kPlacedStates);
  handler_.RingCheckNewBonds = true;
  handler_.StructuresChanged();
  Changed();
}

// --- The page ----------------------------------------------------------------------------------------------

void TStructureEdits::Added(std::int32_t first) {
  TPicture& page = Page();
  Undo().Open();
  for (std::int32_t i = std::max(first, 0); i < page.ObjectCount(); ++i) Undo().RecordMade(*page.GetObject(i));
  Changed();
}

void TStructureEdits::Placed(const TGraphObject& object) {
  Undo().RecordMade(object);
  Changed();
}

void TStructureEdits::Remove(TGraphObject& object) {
  Undo().RecordBeforeChange(object);
  const TRect area = object.GetBoundsRect();
  Page().FreeObject(&object);
  handler_.InvalidateInflated(area);
  Changed();
  handler_.Owner().NotifyContentChanged();
}

void TStructureEdits::BeginPageChange() {
  Undo().RecordPage();
  BeginGesture();
}

void TStructureEdits::EndPageChange() {
  stepChanged_ = true;
  EndGesture();
}

void TStructureEdits::ChangePage(const std::function<void()>& change) {
  BeginPageChange();
  change();
  EndPageChange();
}

bool TStructureEdits::ChangeHydrogens(THydrogenChange change, bool selectedOnly) {
  Undo().RecordPage();
  TRect area;
  ResetBounds(area);
  const bool changed = change(Page(), selectedOnly, area);
  Changed();
  if (changed) handler_.InvalidateInflated(area);
  return changed;
}

bool TStructureEdits::AddHydrogens(bool selectedOnly) { return ChangeHydrogens(AddHydrogensOnPage, selectedOnly); }

bool TStructureEdits::RemoveHydrogens(bool selectedOnly) {
  return ChangeHydrogens(RemoveHydrogensOnPage, selectedOnly);
}

}  // namespace ventrolo
