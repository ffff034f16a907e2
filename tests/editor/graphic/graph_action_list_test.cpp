// The graphic action list: limits, groups, replay rules and its place in the editor's one history.

#include "editor/graphic/graph_action_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/pages/graph_document.h"
#include "editor/core/edit_history.h"
#include "graphic_fixture.h"

namespace ventrolo::test {

namespace {

/// Logs "name" on every execution and answers an action that logs the same name, so the two stacks can
/// be followed through the log.
class TLoggedAction : public TBaseActionInfo {
 public:
  TLoggedAction(TGraphActionList& list, std::string tag, std::vector<std::string>& log, bool reversible = true)
      : TBaseActionInfo(list, nullptr), tag_(std::move(tag)), log_(&log), reversible_(reversible) {
    SetName(tag_);
  }
  std::unique_ptr<TBaseActionInfo> Execute() override {
    log_->push_back(tag_);
    if (onExecute) onExecute();
    if (!reversible_) return nullptr;
    return std::make_unique<TLoggedAction>(List(), tag_, *log_);
  }
  std::function<void()> onExecute;

 private:
  std::string tag_;
  std::vector<std::string>* log_;
  bool reversible_;
};

class ActionListTest : public ::testing::Test {
 protected:
  ActionListTest() { RegisterElementsAndDrawingKinds(); }
  void Add(const std::string& tag, bool reversible = true) {
    list.AddAction(std::make_unique<TLoggedAction>(list, tag, log, reversible));
  }

  TGraphicBaseHandler base;
  TGraphActionList list{base};
  std::vector<std::string> log;
};

}  // namespace

TEST_F(ActionListTest, AddingEmptiesRedoAndKeepsFiftyGroups) {
  Add("a");
  Add("b");
  list.Undo();
  EXPECT_TRUE(list.CanRedo());
  Add("c");
  EXPECT_FALSE(list.CanRedo());
  for (int i = 0; i < 60; ++i) Add("n" + std::to_string(i));
  EXPECT_EQ(list.UndoCount(), kActionGroupLimit);
  EXPECT_EQ(list.UndoName(), "n59");
  list.ClearAll();
  EXPECT_EQ(list.UndoName(), std::nullopt);
  EXPECT_EQ(list.RedoName(), std::nullopt);
}

TEST_F(ActionListTest, JoinedGroupGoesBackAndForthAsOne) {
  Add("first");
  Add("second");
  list.JoinLast();
  Add("third");
  list.JoinLast();
  list.Undo();
  EXPECT_EQ(log, (std::vector<std::string>{"third", "second", "first"}));
  EXPECT_FALSE(list.CanUndo());
  log.clear();
  list.Redo();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_FALSE(list.CanRedo());
  EXPECT_EQ(list.UndoCount(), 3);
}

TEST_F(ActionListTest, IrreversibleActionEmptiesTheOtherStack) {
  Add("a");
  Add("b", false);
  list.Undo();
  list.Undo();
  EXPECT_EQ(list.RedoCount(), 1);
  Add("c", false);
  list.Undo();
  EXPECT_EQ(list.RedoCount(), 0);
}

TEST_F(ActionListTest, ActionRecordedWhileReplayingIsDropped) {
  auto action = std::make_unique<TLoggedAction>(list, "a", log);
  action->onExecute = [this] { Add("inner"); };
  list.AddAction(std::move(action));
  list.Undo();
  EXPECT_EQ(list.UndoCount(), 0);
  EXPECT_EQ(list.RedoCount(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(ActionListTest, ActionOfAnotherDocumentIsNotReplayedThere) {
  Add("a");
  Add("b");
  list.Undo();
  base.AdoptDocument(TGraphDocument::Create(2));
  log.clear();
  list.Undo();
  EXPECT_TRUE(log.empty()) << "replayed in the wrong document";
  EXPECT_FALSE(list.CanUndo());
  EXPECT_FALSE(list.CanRedo());
}

TEST_F(ActionListTest, DropsOnlyTheActionsOfOneDocumentAndTheLastGroup) {
  Add("a");
  Add("b");
  list.JoinLast();
  list.DropLastGroup();
  EXPECT_EQ(list.UndoCount(), 0);
  EXPECT_TRUE(log.empty());
  Add("c");
  list.DropActionsOf(base.Document());
  EXPECT_FALSE(list.CanUndo());
}

TEST_F(ActionListTest, EachGroupIsOneEntryOfTheEditorsHistory) {
  list.SetHistory(&base.History());
  Add("a");
  Add("b");
  list.JoinLast();
  Add("c");
  EXPECT_EQ(base.History().UndoCount(), 2u);
  base.History().Undo();
  base.History().Undo();
  EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));
  base.History().Redo();
  EXPECT_EQ(list.UndoCount(), 2);
  list.SetHistory(nullptr);
}

TEST_F(ActionListTest, PageCopiesComeFromTheUndoDocumentAndGoBack) {
  ASSERT_NE(list.UndoDocument(), nullptr);
  const std::int32_t pages = list.UndoDocument()->PageCount();
  TPicture* copy = list.NewPageCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(list.UndoDocument()->PageCount(), pages + 1);
  list.ReleasePageCopy(copy);
  EXPECT_EQ(list.UndoDocument()->PageCount(), pages);
}

}  // namespace ventrolo::test
