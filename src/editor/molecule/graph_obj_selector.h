// The graphic objects (everything on a page that is not a drawn molecule) that the user has selected while
// editing structures, so that lines, shapes, brackets, texts and tables move, turn, scale, copy and go
// together with the structure. Beside the selection it keeps the objects a running rubber band changed, the
// objects set aside while the structure's parked selection is shown, and the atoms and brackets linked to
// the current bracket, which are highlighted.
//
// The selection is kept in the order objects were selected, with a hash set for membership: no order here
// depends on addresses. The page owns the objects; the selector only refers to them and frees none except
// through DeleteSelected. While the preference GraphicSelectionOn is off, every operation that selects,
// moves or reports does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

class TEdAtom;
class TGraphObject;
class TGraphPort;
class TPicture;

/// What the selector needs of the handler that owns it: the page, feedback drawing in XOR (drawn twice it
/// leaves the screen as it was) and the notice that objects were deleted.
class TSelectorHost {
 public:
  virtual ~TSelectorHost() = default;
  virtual TPicture* SelectorPage() const = 0;
  /// Three device pixels in page units.
  virtual std::int32_t SelectorTolerance() const = 0;
  virtual void DrawSelectionHandles(const TGraphObject& object) = 0;
  virtual void DrawLinkHighlight(const TGraphObject& object) = 0;
  virtual void DrawAtomFrame(const TEdAtom& atom) = 0;
  virtual void SelectedObjectsDeleted() = 0;
};

/// The handle of an object's bounds under a point, numbered clockwise from the top-left corner.
enum class TSelectorHandle : std::uint8_t {
  None = 0,
  TopLeft = 1,
  TopMiddle = 2,
  TopRight = 3,
  RightMiddle = 4,
  BottomRight = 5,
  BottomMiddle = 6,
  BottomLeft = 7,
  LeftMiddle = 8,
};

/// Directions of SetAside.
enum class TSetAsideDirection : std::uint8_t { Park = 1, Restore = 2 };

class TGraphObjSelector {
 public:
  explicit TGraphObjSelector(TSelectorHost& host);
  TGraphObjSelector(const TGraphObjSelector&) = delete;
  TGraphObjSelector& operator=(const TGraphObjSelector&) = delete;

  /// True when the option is off or nothing is selected.
  bool IsEmpty() const;
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  bool Holds(const TGraphObject* object) const { return members_.contains(object); }
  const std::vector<TGraphObject*>& Items() const { return items_; }

  /// Empties the selection and drops the rubber-band and set-aside sets.
  void Clear();
  void Select(TGraphObject* object);
  void Deselect(const TGraphObject* object);
  /// Deselect, and no trace is left in the current bracket or the linked set either.
  void Forget(const TGraphObject* object);
  /// A clone for the target when the object is selected; null otherwise.
  std::unique_ptr<TGraphObject> CloneIfSelected(const TGraphObject& object, TPicture& target) const;

  void MoveBy(float dx, float dy);
  void Rotate(float cosine, float sine, TRPoint centre);
  void Scale(TRPoint factors, TRPoint origin);
  void UpdateAll();
  /// Frees the selected objects (both halves of a selected bracket pair, whose links leave every atom of the
  /// page), widening area by their bounds; then tells the handler.
  void DeleteSelected(TRect& area);

  /// Each selected object's outline, while it is dragged.
  void DrawShapes(TGraphPort& port);
  /// The handles of the selected and set-aside objects, then the link highlight.
  void DrawMarks();

  void BeginRubberBand();
  /// Selects an object the band (or the outline, when lassoInside is given) covers and deselects one it no
  /// longer covers; objects set aside are left alone.
  void RubberBandTest(TGraphObject& object, const TRect& rect, const std::function<bool(const TRect&)>* lassoInside);
  /// Redraws the marks of the objects the band changed.
  void EndRubberBand();

  /// Appends the selected objects.
  void AddTo(std::vector<TGraphObject*>& list) const;
  void UnionBoundsRect(TRect& rect) const;
  void UnionBounds(TRRect& rect) const;

  void BeginSetAside();
  void SetAside(TGraphObject* object, TSetAsideDirection direction);

  void SetCurrentBracket(TGraphObject* object);
  void ClearCurrentBracket(bool erase);
  TGraphObject* CurrentBracket() const { return currentBracket_; }
  /// Draws, or drawn a second time erases, the highlight of the current bracket and what is linked to it.
  void DrawLinkMarks();
  const std::vector<TEdAtom*>& LinkedAtoms() const { return linkedAtoms_; }
  const std::vector<TGraphObject*>& LinkedObjects() const { return linkedObjects_; }

  /// The handle of the last selected object under the point; None with a null object when none.
  TSelectorHandle HitHandle(TPoint point, TGraphObject*& object) const;

  /// The page indexes of the selected objects still on the page.
  std::vector<std::int32_t> SaveIndexes() const;
  /// Selects the page objects at the indexes; indexes outside the page are skipped.
  void RestoreIndexes(const std::vector<std::int32_t>& indexes);

 private:
  static bool Enabled();
  void Insert(TGraphObject* object);
  void Remove(const TGraphObject* object);
  void RebuildLinkedSet();

  TSelectorHost& host_;
  std::vector<TGraphObject*> items_;
  std::unordered_set<const TGraphObject*> members_;
  /// Exists only while a rubber band runs.
  std::unique_ptr<std::vector<TGraphObject*>> changed_;
  std::unique_ptr<std::vector<TGraphObject*>> setAside_;
  TGraphObject* currentBracket_ = nullptr;
  std::vector<TEdAtom*> linkedAtoms_;
  std::vector<TGraphObject*> linkedObjects_;
};

}  // namespace ventrolo
