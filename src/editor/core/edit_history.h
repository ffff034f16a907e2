// The editor's one history of undoable edits. Every gesture that changes the page becomes one action, be
// it a structure edit (the structure undo recorder) or an edit of graphic objects (the graphic action
// list): both push their actions here, so Undo always takes back the latest edit, whatever kind it was.
// The history keeps the latest kHistoryLimit actions; a new action drops what could have been redone. The
// dropped actions may hold copies of large structures, so they are freed in idle time (ReleaseDiscarded),
// not while the gesture that dropped them still has to show its edit.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/base_object.h"

namespace ventrolo {

inline constexpr std::size_t kHistoryLimit = 50;

/// One undoable edit. Undo brings the page back to how it was before the edit, Redo to how it was after;
/// the history runs them alternately, starting with Undo.
class TUndoAction : public TBaseObject {
 public:
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  /// What the edit did, for the menu ("Undo Add bond"); empty for a plain "Undo".
  virtual std::string Name() const { return {}; }
  /// Takes a later action into this one, when the two make one edit for the user (successive nudges of
  /// one selection); false keeps them apart.
  virtual bool Join(TUndoAction& later) {
    (void)later;
    return false;
  }

  /// An action that adds or removes places shows the right one itself.
  virtual bool ShowsItsOwnPlace() const { return false; }

  /// Where the edit was made, not owned; set when the history takes the action.
  const TBaseObject* Place = nullptr;
};

class TEditHistory {
 public:
  enum class State : std::uint8_t { Idle, Undoing, Redoing };

  /// Records a finished edit; while an action runs (an edit reported from inside Undo) nothing is added.
  /// With join, the action may merge into the latest one.
  void Add(std::unique_ptr<TUndoAction> action, bool join = false);
  bool CanUndo() const { return !undo_.empty() && state_ == State::Idle; }
  bool CanRedo() const { return !redo_.empty() && state_ == State::Idle; }

  /// One undo or redo while it runs: the action is off its stack and the history is busy (nothing is
  /// recorded) until the step goes, when the action joins the other stack and the history tells its
  /// watcher. The holder runs the action itself (Undo or Redo, as the step was taken) between what it does
  /// around it. An action that throws is dropped.
  class TStep {
   public:
    ~TStep();
    TStep(const TStep&) = delete;
    TStep& operator=(const TStep&) = delete;
    /// False when there was nothing to run, an action ran already, or the action's place was gone.
    explicit operator bool() const { return action_ != nullptr; }
    TUndoAction& Action() const { return *action_; }

   private:
    friend class TEditHistory;
    TStep(TEditHistory& history, State running);

    TEditHistory* history_;
    State running_;
    std::unique_ptr<TUndoAction> action_;
    int exceptions_;
  };
  /// Takes the latest action off for undoing, with its place shown and BeforeRun told.
  TStep StepBack() { return TStep(*this, State::Undoing); }
  /// Takes the latest undone action off for redoing.
  TStep StepForward() { return TStep(*this, State::Redoing); }
  /// False when there is nothing to undo or an action runs already.
  bool Undo();
  bool Redo();
  void Clear();
  /// Actions dropped from the redo side wait here to be freed.
  bool HasDiscarded() const { return !discarded_.empty(); }
  void ReleaseDiscarded() { discarded_.clear(); }
  /// The page as it stands now is the stored one (after a save, or for a new or freshly read document).
  void MarkSaved() { saved_ = undo_.size(); }
  /// No state that the history reaches is the stored one (a change was made outside it).
  void ForgetSaved() { saved_.reset(); }
  /// Undo and Redo have brought the page back to the stored state.
  bool AtSaved() const { return saved_ == undo_.size(); }
  /// The latest action joins the one before it, when that one takes it (Join); false leaves both apart.
  bool MergeLatest();

  State CurrentState() const { return state_; }
  /// Grows with every change of the history (an action added, joined, undone or redone, the history
  /// cleared): an edit that continues the latest step checks that nothing came between.
  std::uint64_t Revision() const { return revision_; }
  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }
  const TUndoAction* NextUndo() const { return undo_.empty() ? nullptr : undo_.back().get(); }
  const TUndoAction* NextRedo() const { return redo_.empty() ? nullptr : redo_.back().get(); }

  /// Runs before an action is undone or redone, with the action.
  std::function<void(TUndoAction&)> BeforeRun;
  /// Where an edit is made now; an action added without a place takes this one.
  std::function<const TBaseObject*()> CurrentPlace;
  /// Shows the place of an action before it runs; false when the place is gone, which clears the history.
  std::function<bool(const TBaseObject*)> ShowPlace;
  /// Runs after every change of the history.
  std::function<void()> Changed;

 private:
  void DiscardRedo();
  void NotifyChanged();
  /// Shows the place of the action; false, with the history cleared, when it is gone.
  bool ReachPlace(const TUndoAction& action);

  std::deque<std::unique_ptr<TUndoAction>> undo_;
  std::deque<std::unique_ptr<TUndoAction>> redo_;
  std::deque<std::unique_ptr<TUndoAction>> discarded_;
  State state_ = State::Idle;
  /// The number of actions to undo at which the page is the stored one; none when no state is.
  std::optional<std::size_t> saved_ = 0;
  std::uint64_t revision_ = 0;
};

}  // namespace ventrolo
