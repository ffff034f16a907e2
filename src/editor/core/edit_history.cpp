#include "editor/core/edit_history.h"

namespace ventrolo {

void TEditHistory::Add(std::unique_ptr<TUndoAction> action, bool join) {
  if (!action || state_ != State::Idle) return;
  // The stored state lies among the undone actions, which go now, or is the one that a join changes.
  if (saved_ && *saved_ >= undo_.size() && (*saved_ > undo_.size() || join)) saved_.reset();
  DiscardRedo();
  if (action->Place == nullptr && CurrentPlace) action->Place = CurrentPlace();
  if (join && !undo_.empty() && undo_.back()->Place == action->Place && undo_.back()->Join(*action)) {
    NotifyChanged();
    return;
  }
  undo_.push_back(std::move(action));
  while (undo_.size() > kHistoryLimit) {
    discarded_.push_back(std::move(undo_.front()));
    undo_.pop_front();
    if (saved_) saved_ = *saved_ > 0 ? std::optional<std::size_t>(*saved_ - 1) : std::nullopt;
  }
  NotifyChanged();
}

TEditHistory::TStep::TStep(TEditHistory& history, State running)
    : history_(&history), running_(running), exceptions_(std::uncaught_exceptions()) {
  std::deque<std::unique_ptr<TUndoAction>>& from = running == State::Undoing ? history.undo_ : history.redo_;
  if (from.empty() || history.state_ != State::Idle || !history.ReachPlace(*from.back())) return;
  action_ = std::move(from.back());
  from.pop_back();
  history.state_ = running;
  if (!history.BeforeRun) return;
  try {
    history.BeforeRun(*action_);
  } catch (...) {
    history.state_ = State::Idle;
    throw;
  }
}

TEditHistory::TStep::~TStep() {
  if (!action_) return;
  history_->state_ = State::Idle;
  // An action that failed midway is not offered again.
  if (std::uncaught_exceptions() > exceptions_) return;
  (running_ == State::Undoing ? history_->redo_ : history_->undo_).push_back(std::move(action_));
  history_->NotifyChanged();
}

bool TEditHistory::Undo() {
  const TStep step = StepBack();
  if (!step) return false;
  step.Action().Undo();
  return true;
}

bool TEditHistory::Redo() {
  const TStep step = StepForward();
  if (!step) return false;
  step.Action().Redo();
  return true;
}

void TEditHistory::Clear() {
  discarded_.clear();
  // The page stays as it is; only whether it is the stored one is still known.
  saved_ = AtSaved() ? std::optional<std::size_t>(0) : std::nullopt;
  if (undo_.empty() && redo_.empty()) return;
  undo_.clear();
  redo_.clear();
  NotifyChanged();
}

bool TEditHistory::MergeLatest() {
  if (state_ != State::Idle || undo_.size() < 2) return false;
  TUndoAction& earlier = *undo_[undo_.size() - 2];
  if (earlier.Place != undo_.back()->Place || !earlier.Join(*undo_.back())) return false;
  // The state between the two joined actions is no longer reached.
  if (saved_ == undo_.size() - 1) saved_.reset();
  if (saved_ == undo_.size()) saved_ = undo_.size() - 1;
  undo_.pop_back();
  NotifyChanged();
  return true;
}

void TEditHistory::DiscardRedo() {
  // Without idle time between two edits the older discards go now, so that they never pile up.
  discarded_.clear();
  discarded_.swap(redo_);
}

bool TEditHistory::ReachPlace(const TUndoAction& action) {
  if (!ShowPlace || action.ShowsItsOwnPlace() || ShowPlace(action.Place)) return true;
  Clear();
  return false;
}

void TEditHistory::NotifyChanged() {
  ++revision_;
  if (Changed) Changed();
}

}  // namespace ventrolo
