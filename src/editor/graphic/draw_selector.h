// The selection of the page handler of graphic objects: the selected objects of the current page in the
// order selected, their united bounds and the marks drawn around them, and every operation that the
// handler's commands and drawing modes apply to the selection. An operation that changes the page hides
// the objects it changes, repaints the old and new area together and refreshes the command states.
//
// The page's picture owns the objects; the selection only names them, and bit 0 of an object's work word
// tells that it is selected.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/affine.h"
#include "base/base_object.h"
#include "base/collection.h"
#include "base/geometry.h"
#include "document/objects/graph_object.h"

namespace ventrolo {

class TDrStyleInfo;
class TDrawLocalHandler;
class TGrBaseHandler;
class TGraphPort;
class TPicture;
class TStyleRecordRef;
class TTableObject;

/// Bit of TGraphObject::WorkWord held while the object is selected.
inline constexpr std::uint16_t kSelectedBit = 0x0001;

/// Flags of the mouse transformations.
enum TTransformFlags : std::uint16_t {
  /// Only along an axis (moves), in 15 degree steps (turns).
  kTransformConstrain = 0x04,
  /// A table is scaled like any object, not stretched by its own rule.
  kTransformPlainTable = 0x08,
  /// A text goes to where its mapped frame lies, its letters unchanged: a mirror never turns them over.
  kTransformMoveTexts = 0x10,
};

/// The modes of Align.
enum TAlignMode : std::uint8_t {
  kAlignSelLeft = 1,
  kAlignSelRight = 2,
  kAlignSelCentreX = 3,
  kAlignSelTop = 16,
  kAlignSelBottom = 32,
  kAlignSelCentreY = 48,
};

enum class TOrderDirection : std::uint8_t { ToBack = 1, ToFront = 2 };
enum class TFlipAxis : std::uint8_t { TopToBottom, LeftToRight };
enum class TTableEdit : std::uint8_t { InsertColumn, InsertRow, DeleteColumns, DeleteRows };

/// The empty selection bounds.
inline constexpr TRRect kEmptySelectionBounds{0, 0, -1, -1};

/// True for every object except null, the structure-like kinds and groups without a plain member.
bool IsPlainObject(const TGraphObject* object);

class TDrawSelector : public TBaseObject {
 public:
  explicit TDrawSelector(TDrawLocalHandler& owner);
  ~TDrawSelector() override;
  TDrawSelector(const TDrawSelector&) = delete;
  TDrawSelector& operator=(const TDrawSelector&) = delete;

  // --- The set -------------------------------------------------------------------------------------------
  void RecomputeBounds();
  TRRect SelectionDrawBounds();
  TRRect SelectionBounds();
  TRect BoundsRect() const;
  const TRRect& Bounds() const { return bounds_; }
  void Select(TGraphObject* object);
  void Deselect(TGraphObject* object);
  void SelectQuiet(TGraphObject* object);
  void DeselectQuiet(TGraphObject* object);
  void Clear();
  void ClearQuiet();
  /// Forgets every object without touching them: they are gone from the page.
  void Forget();
  static bool IsSelected(const TGraphObject* object);
  bool IsEmpty() const { return selected_.IsEmpty(); }
  bool IsSingle() const { return selected_.Count() == 1; }
  std::int32_t Count() const { return selected_.Count(); }
  TGraphObject* At(std::int32_t index) const { return selected_.At(index); }
  const TColl<TGraphObject, Borrowing>& Objects() const { return selected_; }
  bool HasPlainObjects() const;
  bool AllOfKind255() const;
  bool MarksShown() const { return marksShown_; }
  void ShowMarks();
  void DrawMarks();
  void HideObjects();
  void ShowObjects();
  void DrawShapes(TGraphPort& port);
  void UpdateAll();
  /// A THandleCode: 0 when the object is not selected.
  std::uint8_t HandleAt(const TGraphObject* object, TPoint point);
  /// Repaints the selection's area after a change of the page's order or of what is selected; its marks are
  /// off the window when it is called, and are shown again afterwards.
  void RedrawSelection(bool whole);
  void SelectInRect(std::int32_t startIndex, const TRect& rect, bool noInterruption);
  const TAffineMatrix& LastTransform() const { return lastTransform_; }

  /// Around a change of the selected objects: BeginChange erases their marks and answers their area;
  /// EndChange repaints that area with the new one (and the extra area), draws the marks again and
  /// refreshes the command states.
  TRect BeginChange();
  void EndChange(const TRect& before, const TRect& extra = {0, 0, 0, 0});

  // --- Mouse transformations -----------------------------------------------------------------------------
  void MoveSelection(TRPoint& start, std::uint16_t flags, TRPoint target);
  /// Answers the turn in degrees.
  float RotateSelection(TRPoint centre, TRPoint& point, std::uint16_t flags, TRPoint previous, TRPoint pointer);
  void MapSelection(TRRect& from, const TRRect& to, std::uint16_t flags);
  void KeepOnPage();
  /// The edits of a gesture, each one step of the history: the selection (or, with copy, a copy of it) moved
  /// by the offset; stretched from one box to another; turned about the centre, a new step when newStep is
  /// set and otherwise part of the turn that the gesture began. Turn answers the turn in degrees.
  void MoveBy(TRPoint start, TRPoint offset, bool copy);
  void Stretch(TRRect from, const TRRect& to);
  float Turn(TRPoint centre, TRPoint& point, std::uint16_t flags, TRPoint previous, TRPoint pointer, bool newStep);

  // --- Commands ------------------------------------------------------------------------------------------
  void Order(TOrderDirection direction);
  void Align(std::uint8_t mode);
  void Flip(TFlipAxis axis);
  void QuarterTurn();
  void FitToPrintableWidth();
  void FitToPrintableHeight();
  void Group();
  void Ungroup();
  bool CanConvert() const;
  void ConvertToPolygons();
  bool CanJoinLines() const;
  void JoinLines();
  void ApplyStyleRecord(std::uint8_t kind, const TStyleRecordRef& record);
  /// Lets the change act on each selected object, then repaints what they covered before and after.
  void ChangeObjects(const std::function<void(TGraphObject&)>& change);
  void ApplyStyleList(const std::vector<std::unique_ptr<TDrStyleInfo>>& list);
  /// A new object of a drawing tool joins the page as one step and becomes the selection alone; null when
  /// the page could not take it.
  TGraphObject* PlaceNew(std::unique_ptr<TGraphObject> object);
  /// A change of the edited text's characters by typing (in the table's cell when table is set). A run of
  /// typing is one step of the history: its first change records the step, and a change that follows joins
  /// it while nothing else changed the history (no other edit, undo or redo) and the run was not ended. The
  /// change runs inside the selection's repaint, which covers the table's area before and after.
  void Type(TTableObject* table, const std::function<void()>& change);
  /// A new text placed as the start of a run of typing: its creation and what is typed into it are one step.
  TGraphObject* PlaceNewText(std::unique_ptr<TGraphObject> text);
  /// The next change by typing opens a step of its own.
  void EndTyping() { typingRun_.reset(); }
  /// Copies of the picture's objects join the page as one step and become the selection, kept on the page;
  /// false when none joined.
  bool Paste(TPicture& picture);
  /// A table with selected cells gives tables of its selected cells, unless the tables are marked to be
  /// copied whole; the mark lasts for this one copy.
  void CopyTo(TPicture& picture);
  /// The next copy takes the selected tables whole; their cell selection stays as it is.
  void MarkTablesForWholeCopy() { tablesWhole_ = true; }
  void ClearWholeCopyMark() { tablesWhole_ = false; }
  void DeleteSelection();

  // --- Tables --------------------------------------------------------------------------------------------
  /// The one selected table, null unless exactly one table (and nothing else) is selected.
  TTableObject* SingleTable() const;
  bool SelectCells(TTableObject& table, TPoint point, bool toggle);
  bool AnyTableWithSelectedCells() const;
  bool AllSameTable() const;
  void EditTable(TTableEdit edit);
  void RowHeight();
  void ColumnWidth();
  void SplitTablePart();
  void JoinTableParts();
  void SplitTable();
  /// The one selected table takes the rows of its following parts back; the emptied parts leave every page.
  void TablePartsFromCells();
  void KeepCellTable();
  /// Objects dropped on an unselected table move into its cells; false when there was none.
  bool DropIntoTable();

 private:
  TGrBaseHandler& Handler() const;
  TPicture* Page() const;
  void UpdateCommands();
  /// Records the step of the edit that the selection makes next, before the page changes; BeginStep records
  /// it and begins the change. Every edit of the selection records its own step through these.
  void RecordStep(std::uint8_t code, std::uint8_t sub, const TTableObject* table = nullptr);
  /// The step of the open run of typing is still the history's latest.
  bool TypingRunOpen() const;
  TRect BeginStep(std::uint8_t code, std::uint8_t sub);
  /// Copies the selection onto the page, inside the step of the move that takes the copies along; the
  /// copies become the selection. Answers the copy of the object.
  TGraphObject* Duplicate(const TGraphObject* object);
  /// The repaint protocol around a change of the selected objects.
  class TRepaint;
  void ForEach(void (*apply)(TGraphObject&));
  TRect PrintableArea() const;
  void FitToPrintable(bool horizontal);
  void RepaintTableParts(const TTableObject& table);
  TRect TablePartsRect(const TTableObject& table) const;
  /// After an edit of the table: its parts repainted, the handler told, the commands refreshed.
  void FinishTableEdit(TTableObject& table, const TRect& before);
  /// The row heights (or column widths) of the selected cells, asked from the user.
  void SetCellExtent(bool rows);

  TRRect bounds_ = kEmptySelectionBounds;
  TColl<TGraphObject, Borrowing> selected_{50, 50};
  bool marksShown_ = false;
  bool tablesWhole_ = false;
  TDrawLocalHandler* owner_;
  TAffineMatrix lastTransform_;
  /// The history's revision just after the open run of typing recorded its step.
  std::optional<std::uint64_t> typingRun_;
};

}  // namespace ventrolo
