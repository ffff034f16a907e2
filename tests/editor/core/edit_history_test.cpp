// The history's steps: what an undo or redo may record while it runs, and what a failed one leaves.
#include "editor/core/edit_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ventrolo {
namespace {

class TLoggedAction : public TUndoAction {
 public:
  TLoggedAction(std::vector<std::string>& log, std::string name, bool fails = false)
      : log_(&log), name_(std::move(name)), fails_(fails) {}
  void Undo() override {
    if (fails_) throw std::runtime_error("no memory for the copy");
    log_->push_back("undo " + name_);
  }
  void Redo() override { log_->push_back("redo " + name_); }
  std::string Name() const override { return name_; }

 private:
  std::vector<std::string>* log_;
  std::string name_;
  bool fails_;
};

TEST(EditHistory, AStepKeepsTheHistoryBusyAndEndsOnTheOtherSide) {
  std::vector<std::string> log;
  TEditHistory history;
  int changes = 0;
  history.Changed = [&changes] { ++changes; };
  history.Add(std::make_unique<TLoggedAction>(log, "bond"));
  changes = 0;
  {
    const TEditHistory::TStep step = history.StepBack();
    ASSERT_TRUE(step);
    EXPECT_EQ(history.CurrentState(), TEditHistory::State::Undoing);
    // An edit reported from inside the action is not an edit of the user's.
    history.Add(std::make_unique<TLoggedAction>(log, "echo"));
    EXPECT_FALSE(history.StepBack());
    step.Action().Undo();
    EXPECT_EQ(changes, 0);
  }
  EXPECT_EQ(history.CurrentState(), TEditHistory::State::Idle);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(history.UndoCount(), 0u);
  ASSERT_EQ(history.RedoCount(), 1u);
  EXPECT_EQ(history.NextRedo()->Name(), "bond");
  EXPECT_TRUE(history.Redo());
  EXPECT_EQ(log, (std::vector<std::string>{"undo bond", "redo bond"}));
}

TEST(EditHistory, AnActionThatFailsIsDroppedAndTheHistoryTakesEditsAgain) {
  std::vector<std::string> log;
  TEditHistory history;
  history.Add(std::make_unique<TLoggedAction>(log, "ring"));
  history.Add(std::make_unique<TLoggedAction>(log, "charge", true));
  EXPECT_THROW(history.Undo(), std::runtime_error);
  EXPECT_EQ(history.CurrentState(), TEditHistory::State::Idle);
  EXPECT_EQ(history.RedoCount(), 0u);
  ASSERT_EQ(history.UndoCount(), 1u);
  EXPECT_TRUE(history.Undo());
  EXPECT_EQ(log, (std::vector<std::string>{"undo ring"}));
  history.Add(std::make_unique<TLoggedAction>(log, "chain"));
  EXPECT_EQ(history.UndoCount(), 1u);
}

}  // namespace
}  // namespace ventrolo
