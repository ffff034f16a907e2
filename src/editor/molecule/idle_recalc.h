// The recalculation that the molecule handler runs in idle time after structures changed: first the ring
// check (which bonds lie in rings now, and the hydrogen sides and double-bond sides that follow from it),
// then the crossing pass (every bond's outline recorded and widened, and its crossings with the bonds of
// the page settled). One molecule is treated per step, so the program stays responsive on large pages.
//
// The walk holds no pointer into the page between steps, only the index of the next molecule, so that an
// edit, an undo or a deletion between two steps can never leave it with a freed molecule.
#pragma once

#include <cstdint>

#include "base/geometry.h"

namespace ventrolo {

class TEdMol;
class TPicture;

/// What one step did, for the handler's repaint and its trace of the recalculation's start and end.
struct TIdleStepResult {
  bool Started = false;
  /// The whole recalculation is done.
  bool Finished = false;
  /// A pass ended: the area that changed is to be repainted now (reset bounds for none). The ring check's
  /// sides are shown as it ends, without waiting for the crossing pass.
  bool Repaint = false;
  TRect Changed{};
};

class TIdleRecalculation {
 public:
  TIdleRecalculation();

  /// An edit changed structures: the next step starts the ring check, over the whole of each changed
  /// molecule.
  void StructuresChanged() {
    changedByEdit_ = true;
    wholeRingCheckDue_ = true;
  }
  /// An edit only added atoms and bonds (or changed what leaves rings alone): the ring check looks at the
  /// new bonds alone, unless a whole check is due anyway.
  void BondsAdded() { changedByEdit_ = true; }
  bool WorkPending(bool idleBondCrossings) const;
  /// An edit changed structures since the last step.
  bool ChangedByEdit() const { return changedByEdit_; }
  /// One step of the recalculation.
  TIdleStepResult Step(TPicture& page, bool idleBondCrossings);
  /// Forgets a running walk; the work it had left is done again from the start.
  void RestartWalk();

 private:
  void StartRingCheck();
  bool RingCheckStep(TPicture& page);
  void FinishRingCheck(TPicture& page);
  bool CrossingStep(TPicture& page);

  bool changedByEdit_ = false;
  bool wholeRingCheckDue_ = false;
  bool wholeRingCheck_ = false;
  bool ringCheckRunning_ = false;
  bool crossingPassRunning_ = false;
  std::int32_t walkIndex_ = 0;
  TRect changed_{};
};

/// Every bond of the molecule that is not settled has its outline recorded when it has none, widened once,
/// and its crossings with the page's bonds worked out; what changed goes to area.
void SettleCrossings(TEdMol& mol, TRect& area);
/// Some bond's crossings are not settled yet.
bool NeedsCrossings(const TEdMol& mol);
/// The ring flags of the molecule's bonds from the bonds as they are; the sides that follow from a changed
/// flag are renewed, and what changed goes to area. Answers whether a flag changed.
bool RecheckRings(TEdMol& mol, TRect& area);
/// The same answer where the molecule only gained the bonds marked new since its ring flags were right:
/// each new bond is in a ring when a path through the neighbour lists joins its ends without it, and the
/// bonds of that path are then in a ring too. The walk goes out from both ends at once, so a bond to a new
/// atom costs a step, not a walk over the molecule.
bool RecheckNewBonds(TEdMol& mol, TRect& area);

}  // namespace ventrolo
