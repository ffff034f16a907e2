// What a click does in the click selection modes, as a small strategy of the mode: pick for selection
// (the hit, or its whole structure), pick exactly one atom or bond (as for deleting), or pick for flipping.
// A click on empty space clears the selection, or selects the nearest structure, or everything.
#pragma once

#include <cstdint>

#include "base/base_object.h"
#include "editor/core/pointer_state.h"

namespace ventrolo {

class TEdAtom;
class TEdBond;
class TGraphObject;
class TGrBaseHandler;
class TMolLocalHandler;
class TPSModeHandler;

class TClicker : public TBaseObject {
 public:
  TClicker(TPSModeHandler& mode, bool wholeOnClick, bool wholeOnDrag);

  /// A click that picked nothing.
  virtual void ClickEmpty(TPointerState keys);
  /// A click at the press point; true when something was there.
  virtual bool ClickObject(TPointerState keys);
  /// The button went up: a click when the pointer stayed within the tolerance, else the end of a drag.
  virtual void Release(TPointerState keys);
  /// A drag starts: what lies under the press point is selected first; true when the selection changed.
  virtual bool PrepareDrag(TPointerState keys);

  bool Acted = false;

 protected:
  /// What lies under the press point.
  struct THit {
    TEdAtom* Atom = nullptr;
    TEdBond* Bond = nullptr;
    TGraphObject* Object = nullptr;
    bool Any() const { return Atom != nullptr || Bond != nullptr || Object != nullptr; }
  };
  THit HitAtPress() const;
  bool IsSelected(const THit& hit) const;
  void Select(const THit& hit);
  void Deselect(const THit& hit);
  void SelectWhole(const THit& hit);
  /// Selects the hit after clearing the selection: the object, the whole structure or the hit itself.
  virtual void SelectAlone(const THit& hit, bool whole);

  TMolLocalHandler& molHandler_;
  TPSModeHandler& mode_;
  TGrBaseHandler& handler_;
  bool wholeOnClick_;
  bool wholeOnDrag_;
};

/// Picks exactly one atom or bond.
class TDeleteClicker : public TClicker {
 public:
  explicit TDeleteClicker(TPSModeHandler& mode) : TClicker(mode, false, false) {}

 protected:
  void SelectAlone(const THit& hit, bool whole) override;
};

/// Picks whole structures, or optionally a bond next to the selection.
class TFlipClicker : public TClicker {
 public:
  explicit TFlipClicker(TPSModeHandler& mode) : TClicker(mode, true, false) {}
  bool ClickObject(TPointerState keys) override;

  bool PickBondNearSelection = false;
  bool BondPicked = false;
};

}  // namespace ventrolo
