// The edit front of the structures on a page. Every change that a structure tool or command makes is one
// function here: it records what is about to change in the undo recorder, makes the change through the
// window-free routines of the model, and repaints the area that the model reported, once. A tool only
// hit-tests, shows its feedback and calls the front; it never speaks to the undo recorder.
//
// The edits that one pointer gesture makes, from the press to the release, are one step of the history:
// the molecule handler holds a gesture open while the button is down (TEditGesture), and the step closes
// when the gesture ends. An edit outside a gesture is a step of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "base/geometry.h"
#include "editor/molecule/mol_editing.h"

namespace ventrolo {

class TEdAtom;
class TEdBond;
class TEdMol;
class TGraphObject;
class TMolLocalHandler;
class TPicture;
class TStructureUndoRecorder;
struct TBondTool;
struct TSelectionStyle;

struct TAtomProperties;

/// Where an atom goes, in page units; z is the depth.
struct TAtomPoint {
  float X = 0;
  float Y = 0;
  float Z = 0;
};

class TStructureEdits {
 public:
  explicit TStructureEdits(TMolLocalHandler& handler);
  TStructureEdits(const TStructureEdits&) = delete;
  TStructureEdits& operator=(const TStructureEdits&) = delete;

  // --- Steps -------------------------------------------------------------------------------------------------
  /// The edits until the matching EndGesture join one step; gestures nest.
  void BeginGesture();
  void EndGesture();
  /// Ends whatever gesture is open: the step it made is closed (before an undo, or as the tool changes).
  void CloseStep();

  // --- Atoms and bonds ---------------------------------------------------------------------------------------
  /// The selected atoms, bonds and graphic objects take the fields of the change that are not mixed, as one
  /// step; false when nothing is selected or nothing changed.
  bool ApplyStyle(const TSelectionStyle& change);
  /// A lone atom of the current element at the point, which stays marked as changed for the gesture.
  TEdAtom* PlaceAtom(TRPoint at);
  /// Whether a bond that a drawing edit makes takes the tool's order or kind, or stays single as grown (the
  /// chain tool).
  enum class TNewBond : std::uint8_t { WithTool, AsGrown };
  /// A bond drawn from an atom: to the atom given, whose bond with from takes the tool when there is one, or
  /// else to a new atom at end. Null when nothing was drawn.
  TEdBond* DrawBond(TEdAtom& from, TEdAtom* to, TRPoint end, const TBondTool& tool, TNewBond kind);
  /// A press on a bond: the tool goes onto it, with force past the valence rules.
  void ApplyBondTool(TEdBond& bond, const TBondTool& tool, bool force);
  /// A click on an atom with a drawing tool (see ClickOnAtom of mol_editing); a bond it grows is as kind says.
  TAtomClickResult ClickOnAtom(TEdAtom& atom, const TBondTool& tool, TNewBond kind);

  // --- What the clicking tools change ---------------------------------------------------------------------
  bool StepCharge(TEdAtom& atom, int step);
  bool NextRadical(TEdAtom& atom);
  /// The values of the atom dialog as one step.
  bool SetAtomProperties(TEdAtom& atom, const TAtomProperties& properties, bool keepDisplay);
  /// The atom's new text; a label that stands for a group is drawn out when expand says so.
  bool SetAtomText(TEdAtom& atom, std::string_view text, const std::function<bool(std::string_view)>& expand);
  bool ToggleNumber(TEdAtom& atom);
  bool NextQueryAtom(TEdAtom& atom);
  bool ToggleQueryBond(TEdBond& bond, std::string_view shape);
  bool ToggleMarkush(TEdAtom& atom);
  bool ToggleDelocalization(TEdBond& bond);
  /// The structure drawn anew from its connectivity.
  bool Clean(TEdMol& mol);
  /// The structure's atoms take the points, in atom order (a 3D shape, say); false, with nothing changed,
  /// when there are fewer points than atoms.
  bool MoveAtomsTo(TEdMol& mol, std::span<const TAtomPoint> points);
  /// A change of the structure's shape, atoms it gains included, as one step: the structure is drawn anew
  /// from its new coordinates. False, with nothing recorded, when the change answers false.
  bool Reshape(TEdMol& mol, const std::function<bool()>& reshape);
  /// The atoms become a repeating unit or a monomer in brackets with the label.
  bool Bracket(std::span<TEdAtom* const> atoms, std::string_view label);

  // --- The selection ---------------------------------------------------------------------------------------
  void DeleteSelection(bool dropIsolated);
  /// A move of the selection by the pointer or the keys: the page is recorded as it starts, the moves
  /// between change the model directly, and EndMove puts the selection down (fusing, sides, crossings),
  /// deselected when the move took a whole structure that a click picked.
  /// With copy the selection leaves a copy of itself behind, and the move takes the copy along.
  void BeginMove(bool copy = false);
  /// resized: the move changed the selection's size, so its labels are laid out anew at their atoms' sizes
  /// instead of following them.
  void EndMove(bool deselect, bool resized = false);
  /// The selection moved, turned about the centre (counter-clockwise on the page for a positive angle),
  /// scaled, or turned in space. Inside a move the page was recorded as it began; outside one each is a
  /// move of its own, recorded and put down at once.
  void MoveSelectionBy(float dx, float dy);
  void TurnSelection(TPoint centre, float angle);
  void ScaleSelection(TRPoint factors, TRPoint offsets);
  void TurnSelectionInSpace(TRPoint centre, float aroundY, float aroundX);
  void Flip(bool topToBottom);
  /// A template lying on the drag picture goes onto the page and is fused with what it touches.
  void PlaceTemplate(const TPicture& drag);

  // --- The page ----------------------------------------------------------------------------------------------
  /// Objects from the index on were just added to the page by a paste or a placement.
  void Added(std::int32_t first);
  /// The object was just put on the page.
  void Placed(const TGraphObject& object);
  /// The object of the page goes.
  void Remove(TGraphObject& object);
  /// Every object of the page may change or go: the change follows, and EndPageChange closes the step.
  void BeginPageChange();
  void EndPageChange();
  /// A change of the whole page (the aromatic rings found anew) as one step; the caller repaints.
  void ChangePage(const std::function<void()>& change);
  bool AddHydrogens(bool selectedOnly);
  bool RemoveHydrogens(bool selectedOnly);

 private:
  enum class TRepaint : std::uint8_t {
    /// Layout of the changed parts, rings at valence errors, crossings, labels, then the area.
    AfterEdit,
    /// Only the area as it was reported.
    AreaOnly,
  };
  using THydrogenChange = bool (*)(const TPicture& page, bool selectedOnly, TRect& area);
  /// The hydrogens of the page or its selection drawn as atoms or taken back into the labels.
  bool ChangeHydrogens(THydrogenChange change, bool selectedOnly);
  /// Records the molecule, runs the change and, when it changed something, repaints and closes the step.
  bool Change(TEdMol* mol, const std::function<bool()>& change, TRepaint repaint = TRepaint::AfterEdit);
  /// The step holds a change: it closes at once outside a gesture.
  void Changed();
  /// The edit changed nothing: a step that holds nothing else goes.
  void Unchanged();
  /// After an edit: the layout of the changed parts, rings at valence errors, crossings and labels are
  /// renewed, and the area with the changed parts is repainted.
  void RefreshAfterEdit(const TRect& area);
  /// After structures were placed, moved or turned: fusing, double-bond sides, crossings, labels; repaint.
  void FinishPlacement(const TRect& area, bool clearSelection);
  void ChooseDoubleBondSides(TRect& area);
  TStructureUndoRecorder& Undo() const;
  TPicture& Page() const;

  /// Runs a change of the selection's place inside the open move, or as a move of its own.
  void InMove(const std::function<void()>& change);

  TMolLocalHandler& handler_;
  int gestureDepth_ = 0;
  /// Between BeginMove and EndMove.
  bool moveOpen_ = false;
  /// The open step holds a change.
  bool stepChanged_ = false;
};

/// Holds a gesture of the front open for its life.
class TEditGesture {
 public:
  explicit TEditGesture(TStructureEdits& edits) : edits_(edits) { edits_.BeginGesture(); }
  ~TEditGesture() { edits_.EndGesture(); }
  TEditGesture(const TEditGesture&) = delete;
  TEditGesture& operator=(const TEditGesture&) = delete;

 private:
  TStructureEdits& edits_;
};

}  // namespace ventrolo
