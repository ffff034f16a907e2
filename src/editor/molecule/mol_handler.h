// The molecule handler: the local handler through which the user edits the structures of a page, and,
// while the preferences allow it, the graphic objects beside them. It owns the current structure mode and
// forwards the gestures to it; it keeps what outlives a gesture: the tool, the hot object under the pointer
// with its highlight, the lasso, the graphic object selection, the edit front of the structures with its
// undo recorder, the areas to repaint and the idle recalculation of changed structures. The page-wide
// operations on the selection, the fusing of dropped atoms and placement are here as the edit front and the
// commands call them; the chemistry itself is in the window-free functions they stand on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "editor/core/lasso.h"
#include "editor/core/local_handler.h"
#include "editor/core/structure_undo.h"
#include "editor/molecule/fuse_atoms.h"
#include "editor/molecule/graph_obj_selector.h"
#include "editor/molecule/idle_recalc.h"
#include "editor/molecule/mol_editing.h"
#include "editor/molecule/mol_selection.h"
#include "editor/molecule/place_molecule.h"
#include "editor/molecule/structure_edits.h"
#include "editor/molecule/tool_ids.h"

namespace ventrolo {

class TEdAtom;
struct TSelectionStyle;
class TEdBond;
class TEdMol;
class TEdMolecule;
class TGraphObject;
class TModeHandler;
class TPicture;

/// Trace codes of the molecule handler.
enum TMolTraceCode : std::uint16_t {
  kTraceIdleChangeCommitted = 1013,
  kTraceRecalculation = 1029,
  kTraceStructureNotice = 19,
  kTraceMoleculeLoaded = 48,
};

/// What HitTest found.
enum class THitResult : std::uint8_t { Nothing = 0, Atom = 1, Bond = 2 };

/// The command of the atom's context menu that opens its dialog.
inline constexpr std::uint16_t kAtomPropertiesCommand = 4460;

class TMolLocalHandler : public TLocalHandler, public TSelectorHost, public TPlacementSite {
 public:
  explicit TMolLocalHandler(TGrBaseHandler& owner);
  ~TMolLocalHandler() override;

  // --- Tool and mode, set by the commands of the application -----------------------------------------------
  std::int32_t Tool() const { return tool_; }
  /// What the current tool asks of the handler (tool_table.h).
  const TToolTraits& ToolTraits() const { return traits_; }
  /// The tool's id and its mode; the old mode is freed.
  void SetTool(std::int32_t tool, std::unique_ptr<TModeHandler> mode);
  TModeHandler* Mode() const { return mode_.get(); }
  TPicture& Page() const;

  // --- Hooks of the local handler -------------------------------------------------------------------------
  /// The mode gets the pointer and the keys; a press opens a gesture of the edit front and the release
  /// closes it.
  TEditTool* CurrentTool() const override;
  TEditTool* BeginMove(const TPoint& p, TPointerState keys) override;
  void EndMove(const TPoint& p, TPointerState keys) override;
  TEditTool* BeginPress(const TPoint& p, TPointerState keys) override;
  TEditTool* BeginRelease(const TPoint& p, TPointerState keys) override;
  void EndRelease(const TPoint& p, TPointerState keys) override;
  /// Over an atom a double click opens the atom's dialog and a right press its menu, whatever the tool.
  TEditTool* BeginDoubleClick(const TPoint& p, TPointerState keys) override;
  TEditTool* BeginRightPress(const TPoint& p, TPointerState keys) override;
  TEditTool* BeginAuxPress(const TPoint& p, TPointerState keys) override;
  /// Delete and Backspace delete the selection.
  TEditTool* BeginKeyDown(std::uint16_t key, bool autoRepeat) override;
  /// A letter typed while the pointer rests on an atom gives the atom that element; a small letter right
  /// after a capital on the same atom makes a two-letter symbol of them (C, then l: Cl). No tool gets it.
  TEditTool* BeginKeyChar(std::uint16_t key, bool autoRepeat) override;
  void DrawFeedback() override;
  void EraseFeedback() override;
  void DrawDragFeedback(TGraphPort& port) override;
  void EraseDragFeedback(TGraphPort& port) override;
  std::uint16_t GetCursor() override;
  void ObjectsDeleted() override;
  /// The graphic objects of the selection have gone to the next handler with the rest of it: the selector
  /// lets go of them, since the page's other handlers may free them before this one is current again.
  void Deactivate() override;
  void Timer() override;
  bool GetSelectionBounds(TRect& rect) override;
  bool IsSelectionEmpty() override;
  void CopySelectionTo(TPicture& picture) override;
  bool InsertPicture(TPicture& picture) override;
  void SetSelection() override;
  void SelectObjects(std::int32_t first, std::int32_t count) override;
  void DeleteSelection() override;
  void ResumeMode() override;
  void GetSelection(TObjectList& list) override;
  void TakeSelection(const TObjectList& list) override;
  bool GiveUndoNotice() override;
  void DoIdleWork() override;
  bool HasIdleWork() override;
  void BeforePaint() override;
  void AfterPaint() override;
  std::int32_t GetModeId() override { return tool_; }

  /// The element of the letter typed onto the hot atom, as one step (BeginKeyChar).
  void TypeElement(std::uint16_t key, bool autoRepeat);

  // --- Tools --------------------------------------------------------------------------------------------
  bool IsStructureTool() const;
  bool HighlightAllowed() const;
  /// A structure tool that draws: every structure tool but the clean-up.
  bool IsDrawingTool() const;
  TFuseCandidates FuseCandidates() const;

  // --- Hot object and feedback ------------------------------------------------------------------------------
  void BeginGuardedBufferedDrag(const TRect* clip);
  /// Clears the state bits everywhere; clearing the selection empties the graphic selection too.
  void ClearStates(std::uint8_t bits);
  THitResult HitTest(TPoint p, TEdAtom*& atom, TEdBond*& bond) const;
  /// The last page object, not a molecule, under the point (while graphic selection is on).
  TGraphObject* GraphicObjectAt(TPoint p) const;
  bool PointerOverSelection(TPoint p) const;
  void SetHotObject(TEdAtom* atom, TEdBond* bond, bool update);
  void TrackHotObjectAt(TEdAtom* atom, TEdBond* bond);
  void RefreshHotAtPointer();
  void TrackHotAtPointer();
  /// The mode finds its hot object again: tracking it (erasing and drawing the highlight) or only taking it.
  void RefreshOrTrackHot(bool track);
  void ClearModeHotObject(bool erase);
  void DropHotObject();
  void ForgetHotObject();
  TEdAtom* HotAtom() const { return hotAtom_; }
  /// The atoms highlighted with the hot atom.
  const std::vector<TEdAtom*>& HotList() const { return hotList_; }
  void HideAllFeedback();
  void ShowAllFeedback();
  void InvalidateArea(const TRect& rect, bool erase);
  /// Repaints the set rectangle grown by two tolerances.
  void InvalidateInflated(const TRect& rect);
  void NotifyStructureChange();
  /// The same, while the window repaints what the listeners invalidate: the feedback stays as it is.
  void NotifyStructureChangeGuarded();
  void BeginBusy();
  void EndBusy();
  /// The arrow, whatever the mode asks for, until EndBusy.
  void ShowArrowCursor();
  /// Graphic objects are selected beside the structures; switching it off lets go of those selected.
  void SetGraphicSelection(bool on);
  void SetSelectionVisible(bool visible);
  std::int32_t Tolerance() const;

  // --- Selection and transforms -----------------------------------------------------------------------------
  /// The area of the selected and/or changed parts, with the graphic selection, grown by two tolerances.
  TRect GetSelectionRect(bool selected, bool changed);
  void SelectInRect(const TRect& rect);
  void SetAsideSelection(int direction);
  void MarkHighlighted();
  void SelectLinked(TEdMol& mol, bool select);
  THitResult PressOnSelection(TPoint p, TEdAtom*& atom, TEdBond*& bond);
  TEdAtom* FindFuseTarget(TPoint at, const TPicture& page, bool exact, const TEdMol* molecule) const;

  // --- Marks ---------------------------------------------------------------------------------------------------
  enum class TMarkKind : std::uint8_t { Selection = 0, Change = 1 };
  void DrawSelectionMarks();
  void DrawFlagMarks();
  void DrawAtomMarks(TEdAtom& atom, TMarkKind kind);
  void DrawBondMarks(TEdBond& bond, TMarkKind kind);
  /// The outline of the selection while it is dragged, with moved atoms shown at their fuse partners.
  void DrawMovingSelection(TGraphPort& port);

  // --- Editing and placing --------------------------------------------------------------------------------
  /// The atom dialog; its values are one step. False when it was cancelled.
  bool EditAtomProperties(TEdAtom& atom);
  bool PutMolecule(const TMolecule* molecule, const TEdMol* drawn, const TPlaceOptions& options);
  /// A copy of the molecule, selected, at the end of the page; a molecule of the page itself is freed.
  void PlaceMoleculeCopy(TEdMol* mol);
  /// The molecule object that a calculation works on (TMoleculeRequest switches). A selection made in
  /// another current local handler is taken over first.
  std::unique_ptr<TEdMolecule> GetMolecule(std::uint32_t request);
  /// A text object with one paragraph per line, to the right of beside.
  void AddTextLines(const std::vector<std::string>& lines, const TRect& beside);
  bool AddHydrogens(bool selectedOnly);
  bool RemoveHydrogens(bool selectedOnly);
  /// The selection takes the fields of the change that are not mixed, as one step; its marks stay shown.
  bool ApplyStyle(const TSelectionStyle& change);

  // --- Parts the modes use --------------------------------------------------------------------------------
  /// Every change of the structures goes through the edit front.
  TStructureEdits& Edits() { return *edits_; }
  TGraphObjSelector* Selector() const { return selector_.get(); }
  TLasso* Lasso() const { return lasso_.get(); }
  /// Makes the lasso; the next drag of a selection mode draws it.
  void UseLasso(bool use);

  TRect AnchorRect{};
  /// The area the idle recalculation found changed, which RedrawChanged repaints.
  TRect ChangedArea{};
  bool FeedbackSuppressed = false;
  bool OverSelection = false;
  bool CursorMustBeRenewed = false;
  bool RingCheckNewBonds = false;
  bool RingCheckRemovedBonds = false;
  bool PaintGuard = false;
  bool HighlightAllowedLast = true;
  TEdAtom* FirstNewAtom = nullptr;
  /// Set from outside: the next idle step calls StructureNotice (kStructureNoticePending).
  bool NotifyPending = false;
  /// A picture was pasted into the page.
  bool Pasted = false;

  /// What StructureNotice tells.
  static constexpr std::int32_t kStructureNoticePending = 1;
  static constexpr std::int32_t kStructureNoticePlaced = 4;
  /// A structure was placed or pasted (kStructureNoticePlaced), or a notice was asked for
  /// (kStructureNoticePending); a handler derived from this one may react. Placement calls it with the
  /// model's recalculation on placement off.
  virtual void StructureNotice(std::int32_t code);

  /// Sets the idle recalculation going.
  void StructuresChanged() { recalc_.StructuresChanged(); }
  /// The edit only added bonds, or changed none in a way that opens or closes a ring.
  void BondsAdded() { recalc_.BondsAdded(); }

 private:
  // The changes of the page that the edit front makes, records and repaints (TStructureEdits).
  void MoveMolSelection(float dx, float dy);
  void RotateMolSelection(TPoint centre, float angle);
  void ScaleMolSelection(TRPoint factors, TRPoint offsets);
  bool ShiftSelectionIntoPage(TRect& area);
  bool SnapSelectionToAtoms(const TPicture& moved, const TPicture& target, bool exact, const TEdAtom* targetAtom);
  void FuseMarkedAtoms(TRect& area);
  /// The chemistry of a click on an atom.
  TAtomClickResult ClickOnAtom(TEdAtom& atom);
  void DeleteMolSelection(TRect& area, bool dropIsolated);

  // TSelectorHost
  TPicture* SelectorPage() const override;
  std::int32_t SelectorTolerance() const override { return Tolerance(); }
  void DrawSelectionHandles(const TGraphObject& object) override;
  void DrawLinkHighlight(const TGraphObject& object) override;
  void DrawAtomFrame(const TEdAtom& atom) override;
  void SelectedObjectsDeleted() override;
  // TPlacementSite
  TPicture& PlacementPage() override { return Page(); }
  std::int32_t PlacementPageWidth() override;
  std::int32_t PlacementPageTop() override;
  void WarnVisibilityConflict() override;
  TReplaceAnswer AskReplacePage() override;
  void BeforeReplacingPage() override;
  void AfterReplacingPage() override;
  void ClearPageSelection() override;
  void InsertPlacedPicture(TPicture& picture) override;
  void StructurePlaced(TEdMol& mol, bool replacedPage) override;

  void StoreEvent(const TPoint& p, TPointerState keys);
  void AfterChange(bool structures);
  /// The hot highlight as it was drawn, so that erasing it draws the very same figure again.
  struct THotFigure {
    bool Drawn = false;
    bool IsBond = false;
    TPoint From{};
    TPoint To{};
    std::int32_t Width = 0;
    TRect Frame{};
    std::vector<TRect> Linked;
    /// The frame is filled white with the atom's label drawn over it; taking it off repaints its area.
    bool Filled = false;
    TEdAtom* Labelled = nullptr;
  };

  void RebuildHotList();
  void DrawHotHighlight();
  void EraseHotHighlight();
  void DrawHotFigure(const THotFigure& figure);
  /// The white ground of a filled atom highlight, with the label drawn over it in copy mode.
  void DrawFilledGround(const THotFigure& figure);
  /// In a paint: the drawn highlight once more, on the paint's port; its state stays.
  void ReplayHotFigure();
  void DrawMoleculeOutlineOn(TEdMol& mol, TGraphPort& port, bool plain);
  void SelectWholeMolecule(TEdMol& mol);
  void StartChangeRecalculation();
  /// StructureNotice of a placed structure, with the model's recalculation on placement off.
  void NoticePlacement();

  std::unique_ptr<TModeHandler> mode_;
  std::int32_t tool_ = 0;
  TToolTraits traits_;
  /// Between BeginMove and EndMove: the mode dragged before the move.
  bool draggedBeforeMove_ = false;
  /// Between BeginRelease and EndRelease: the release reached the handler, and it ends a gesture.
  bool releaseOpen_ = false;
  bool gestureEnds_ = false;
  TEdAtom* hotAtom_ = nullptr;
  /// The symbol typed last onto an atom, and the atom; a small letter may complete it.
  std::string typedSymbol_;
  const TEdAtom* typedOnto_ = nullptr;
  TEdBond* hotBond_ = nullptr;
  std::vector<TEdAtom*> hotList_;
  THotFigure hotFigure_;
  /// Between BeforePaint and AfterPaint.
  bool painting_ = false;
  std::uint16_t cursorOverride_ = kNoCursorOverride;
  std::unique_ptr<TLasso> lasso_;
  /// Only the edit front records.
  friend class TStructureEdits;
  TStructureUndoRecorder& UndoRecorder() { return *undo_; }
  std::unique_ptr<TStructureUndoRecorder> undo_;
  std::unique_ptr<TStructureEdits> edits_;
  std::unique_ptr<TGraphObjSelector> selector_;
  TIdleRecalculation recalc_;

  static constexpr std::uint16_t kNoCursorOverride = 0xFFFF;
};

}  // namespace ventrolo
