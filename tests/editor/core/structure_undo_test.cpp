#include <gtest/gtest.h>

#include <random>

#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "editor/core/structure_undo.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule_fixture.h"
#include "edmol/objects/monomer.h"
#include "test_handlers.h"

namespace ventrolo::test {
namespace {

/// The page as the document stores it: equal pages give equal bytes.
std::string PageBytes(TGrBaseHandler& handler) { return StorePicture(*handler.Page()); }

class StructureUndoTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterDrawingKinds();
    handler.ActivateLocal();
  }

  /// One gesture, recorded as the drawing modes record it.
  template <typename Body>
  void Gesture(Body body) {
    const TUndoTracerScope scope(&recorder);
    body();
    recorder.CloseAction();
  }

  TTestBaseHandler handler;
  TStructureUndoRecorder recorder{handler};
};

TEST_F(StructureUndoTest, UndoAndRedoOfAChangedMoleculeGiveBackBothStates) {
  TPicture& page = *handler.Page();
  TEdMol* ring = AddRing(page, 6, 1000, 1000);
  AddChain(page, 3, 3000, 1000);
  const std::string before = PageBytes(handler);
  Gesture([&] {
    recorder.RecordBeforeChange(*ring);
    TEdAtom* atom = ring->Atoms().At(0);
    TEdAtom* added = AddEdAtom(page, nullptr, ring, atom->X + 83, atom->Y, 0, 1);
    AddEdSingleBond(atom, added, 1);
  });
  const std::string after = PageBytes(handler);
  ASSERT_NE(before, after);
  ASSERT_TRUE(handler.History().CanUndo());

  EXPECT_TRUE(handler.Command(kCmEditUndo));
  EXPECT_EQ(PageBytes(handler), before);
  EXPECT_TRUE(handler.Command(kCmEditRedo));
  EXPECT_EQ(PageBytes(handler), after);
  EXPECT_TRUE(handler.Undo());
  EXPECT_EQ(PageBytes(handler), before);
}

TEST_F(StructureUndoTest, AMoveOfTheSelectionBringsBackTheGraphicObjectsItMoved) {
  TPicture& page = *handler.Page();
  TEdMol* ring = AddRing(page, 6, 1000, 1000);
  TGraphObject* rect = page.Insert(std::make_unique<TDrawRect>(&page, 1500, 900, 1800, 1100, nullptr, nullptr));
  const std::string before = PageBytes(handler);
  Gesture([&] {
    recorder.RecordPage();
    ring->Move(200, 0);
    rect->Move(200, 0);
  });
  ASSERT_NE(PageBytes(handler), before);
  EXPECT_TRUE(handler.Undo());
  EXPECT_EQ(PageBytes(handler), before) << "the rectangle goes back with the ring";
}

TEST_F(StructureUndoTest, MergingTwoMoleculesIsOneStepThatSplitsThemAgain) {
  TPicture& page = *handler.Page();
  TEdMol* left = AddChain(page, 2, 1000, 1000);
  TEdMol* right = AddChain(page, 2, 1500, 1000);
  const std::string before = PageBytes(handler);
  Gesture([&] {
    // The model reports both molecules itself, through the current tracer.
    MergeAtomMolecules(left->Atoms().At(1), right->Atoms().At(0));
    page.FreeObject(right);
  });
  ASSERT_EQ(page.ObjectCount(), 1);
  const std::string after = PageBytes(handler);
  handler.Undo();
  EXPECT_EQ(page.ObjectCount(), 2);
  EXPECT_EQ(PageBytes(handler), before);
  handler.Redo();
  EXPECT_EQ(PageBytes(handler), after);
}

TEST_F(StructureUndoTest, AMoleculeMadeByTheGestureGoesOnUndoAndComesBackOnRedo) {
  TPicture& page = *handler.Page();
  AddRing(page, 5, 800, 800);
  const std::string before = PageBytes(handler);
  Gesture([&] {
    // The new molecule is appended by the model; the edit names it made afterwards.
    TEdAtom* first = AddEdAtom(page, nullptr, nullptr, 2000, 2000, 0, 1);
    AddEdSingleBond(first, AddEdAtom(page, nullptr, first->Owner, 2083, 2000, 0, 1), 1);
    recorder.RecordMade(*first->Owner);
  });
  const std::string after = PageBytes(handler);
  handler.Undo();
  EXPECT_EQ(page.ObjectCount(), 1);
  EXPECT_EQ(PageBytes(handler), before);
  handler.Redo();
  EXPECT_EQ(PageBytes(handler), after);
}

TEST_F(StructureUndoTest, AStepThatChangedNothingLeavesNoAction) {
  TPicture& page = *handler.Page();
  TEdMol* ring = AddRing(page, 6, 1000, 1000);
  recorder.RecordBeforeChange(*ring);
  recorder.WithdrawRecord();
  recorder.CloseAction();
  EXPECT_FALSE(handler.History().CanUndo());
  recorder.CloseAction();
  EXPECT_FALSE(handler.History().CanUndo());
}

TEST_F(StructureUndoTest, ARecordOfThePageBringsBackWhatTheStepFreed) {
  TPicture& page = *handler.Page();
  AddRing(page, 6, 1000, 1000);
  AddRing(page, 5, 3000, 1000);
  AddChain(page, 4, 1000, 3000);
  const std::string before = PageBytes(handler);
  recorder.RecordPage();
  page.FreeObjectAt(1);
  page.FreeObjectAt(0);
  recorder.CloseAction();
  handler.Undo();
  EXPECT_EQ(PageBytes(handler), before);
}

TEST_F(StructureUndoTest, UndoingEveryStepGivesBackTheFirstPageAndRedoingTheLast) {
  TPicture& page = *handler.Page();
  std::vector<std::string> states{PageBytes(handler)};
  for (int step = 0; step < 12; ++step) {
    Gesture([&] {
      if (step % 3 == 0 || page.ObjectCount() == 0) {
        AddChain(page, 2 + step % 4, 500.0f + 300.0f * static_cast<float>(step), 700);
        recorder.RecordMade(*page.GetObject(page.ObjectCount() - 1));
      } else if (step % 3 == 1) {
        auto* mol = static_cast<TEdMol*>(page.GetObject(0));
        recorder.RecordBeforeChange(*page.GetObject(0));
        TEdAtom* atom = mol->Atoms().At(0);
        AddEdSingleBond(atom, AddEdAtom(page, nullptr, mol, atom->X, atom->Y + 83, 0, 1), 1);
      } else if (page.ObjectCount() >= 2) {
        auto* a = static_cast<TEdMol*>(page.GetObject(0));
        auto* b = static_cast<TEdMol*>(page.GetObject(page.ObjectCount() - 1));
        MergeAtomMolecules(a->Atoms().At(0), b->Atoms().At(0));
        page.FreeObject(b);
      }
    });
    states.push_back(PageBytes(handler));
  }
  while (handler.Undo()) {
  }
  EXPECT_EQ(PageBytes(handler), states.front());
  while (handler.Redo()) {
  }
  EXPECT_EQ(PageBytes(handler), states.back());
}

/// A seeded run of random gestures, undos and redos; every undo and redo must give back the page that the
/// history promises, and a mirror of the history says which one that is.
TEST_F(StructureUndoTest, RandomGesturesUndosAndRedosAlwaysGiveBackTheRecordedPages) {
  TPicture& page = *handler.Page();
  std::mt19937 random(20261228);
  const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  std::vector<std::string> past;
  std::vector<std::string> future;
  for (int step = 0; step < 400; ++step) {
    const int choice = pick(10);
    if (choice == 0 && !past.empty()) {
      const std::string now = PageBytes(handler);
      ASSERT_TRUE(handler.Undo());
      ASSERT_EQ(PageBytes(handler), past.back()) << "undo at step " << step;
      past.pop_back();
      future.push_back(now);
      continue;
    }
    if (choice == 1 && !future.empty()) {
      const std::string now = PageBytes(handler);
      ASSERT_TRUE(handler.Redo());
      ASSERT_EQ(PageBytes(handler), future.back()) << "redo at step " << step;
      future.pop_back();
      past.push_back(now);
      continue;
    }
    const std::string before = PageBytes(handler);
    bool changed = true;
    Gesture([&] {
      const std::int32_t count = page.ObjectCount();
      const int kind = count == 0 ? 0 : pick(5);
      if (kind == 0) {
        AddChain(page, 1 + pick(4), static_cast<float>(200 + pick(4000)), static_cast<float>(200 + pick(4000)));
        recorder.RecordMade(*page.GetObject(page.ObjectCount() - 1));
      } else if (kind == 1) {
        const std::int32_t index = pick(count);
        auto* mol = static_cast<TEdMol*>(page.GetObject(index));
        recorder.RecordBeforeChange(*page.GetObject(index));
        TEdAtom* atom = mol->Atoms().At(pick(mol->Atoms().Count()));
        AddEdSingleBond(atom, AddEdAtom(page, nullptr, mol, atom->X + 40, atom->Y + 70, 0, 1), 1);
      } else if (kind == 2 && count >= 2) {
        auto* a = static_cast<TEdMol*>(page.GetObject(0));
        auto* b = static_cast<TEdMol*>(page.GetObject(1 + pick(count - 1)));
        MergeAtomMolecules(a->Atoms().At(0), b->Atoms().At(0));
        page.FreeObject(b);
      } else if (kind == 3) {
        recorder.RecordPage();
        page.FreeObjectAt(pick(count));
      } else {
        const std::int32_t index = pick(count);
        recorder.RecordBeforeChange(*page.GetObject(index));
        page.GetObject(index)->Move(15.0f, -10.0f);
      }
    });
    if (PageBytes(handler) == before) changed = false;
    if (!changed) continue;
    past.push_back(before);
    if (past.size() > kHistoryLimit) past.erase(past.begin());
    future.clear();
    ASSERT_EQ(handler.History().UndoCount(), past.size()) << "step " << step;
  }
  while (!past.empty()) {
    ASSERT_TRUE(handler.Undo());
    ASSERT_EQ(PageBytes(handler), past.back());
    past.pop_back();
  }
  EXPECT_FALSE(handler.Undo());
}

/// Repeating units keep their numbers through every undo and redo, though the history keeps several copies
/// of their molecule and the page holds a unit of a lower number beside them.
TEST_F(StructureUndoTest, UndoAndRedoKeepTheNumbersOfTheRepeatingUnits) {
  TPicture& page = *handler.Page();
  TEdMol* changed = AddChain(page, 3, 1000, 1000);
  TEdMol* untouched = AddChain(page, 3, 3000, 1000);
  const auto bracket = [&page](std::uint16_t number, std::string label, TEdAtom* atom) {
    auto monomer = std::make_unique<TMonomer>(number, &page);
    monomer->Label = std::move(label);
    monomer->Atoms.Insert(atom);
    page.LinkedObjects().Insert(std::move(monomer));
  };
  bracket(1, "n", untouched->Atoms().At(0));
  bracket(2, "m", changed->Atoms().At(0));
  bracket(3, "k", changed->Atoms().At(1));
  std::vector<std::string> states{PageBytes(handler)};
  for (int step = 0; step < 3; ++step) {
    Gesture([&] {
      auto* mol = static_cast<TEdMol*>(page.GetObject(0));
      recorder.RecordBeforeChange(*page.GetObject(0));
      TEdAtom* atom = mol->Atoms().At(2);
      AddEdSingleBond(atom, AddEdAtom(page, nullptr, mol, atom->X + 83, atom->Y + 40, 0, 1), 1);
    });
    states.push_back(PageBytes(handler));
  }
  for (std::size_t at = states.size() - 1; at-- > 0;) {
    ASSERT_TRUE(handler.Undo());
    EXPECT_EQ(PageBytes(handler), states[at]) << "undo to state " << at;
  }
  for (std::size_t at = 1; at < states.size(); ++at) {
    ASSERT_TRUE(handler.Redo());
    EXPECT_EQ(PageBytes(handler), states[at]) << "redo to state " << at;
  }
  EXPECT_EQ(page.LinkedObjects().Count(), 3);
}

/// A repeating unit over two molecules, of which a gesture changes one: undo gives it back whole, with its
/// number, its label and its atoms in their order, though only the changed molecule was recorded.
TEST_F(StructureUndoTest, ARepeatingUnitOverAChangedAndAnUntouchedMoleculeComesBackWhole) {
  TPicture& page = *handler.Page();
  TEdMol* untouched = AddChain(page, 3, 1000, 1000);
  TEdMol* changed = AddChain(page, 3, 3000, 1000);
  auto unit = std::make_unique<TMonomer>(4, &page);
  unit->Label = "n";
  // The untouched molecule holds the first atom, so its record carries the label.
  unit->Atoms.Insert(untouched->Atoms().At(1));
  unit->Atoms.Insert(changed->Atoms().At(0));
  unit->Atoms.Insert(untouched->Atoms().At(0));
  page.LinkedObjects().Insert(std::move(unit));
  const std::string before = PageBytes(handler);
  Gesture([&] {
    recorder.RecordBeforeChange(*changed);
    TEdAtom* atom = changed->Atoms().At(2);
    AddEdSingleBond(atom, AddEdAtom(page, nullptr, changed, atom->X + 83, atom->Y + 40, 0, 1), 1);
  });
  const std::string after = PageBytes(handler);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(handler.Undo());
    EXPECT_EQ(PageBytes(handler), before) << "round " << round;
    ASSERT_EQ(page.LinkedObjects().Count(), 1);
    const auto& back = static_cast<const TMonomer&>(*page.LinkedObjects().At(0));
    EXPECT_EQ(back.Number, 4);
    ASSERT_EQ(back.Atoms.Count(), 3);
    EXPECT_EQ(back.Atoms.At(0), untouched->Atoms().At(1));
    EXPECT_EQ(back.Atoms.At(2), untouched->Atoms().At(0));
    ASSERT_TRUE(handler.Redo());
    EXPECT_EQ(PageBytes(handler), after) << "round " << round;
  }
}

TEST(EditHistoryTest, ANewActionDropsTheRedoStackAndTheHistoryKeepsItsLimit) {
  struct TCounter : TUndoAction {
    explicit TCounter(int& value) : value_(value) {}
    void Undo() override { --value_; }
    void Redo() override { ++value_; }
    int& value_;
  };
  TEditHistory history;
  int value = 0;
  int changes = 0;
  history.Changed = [&changes] { ++changes; };
  for (std::size_t i = 0; i < kHistoryLimit + 5; ++i) {
    ++value;
    history.Add(std::make_unique<TCounter>(value));
  }
  EXPECT_EQ(history.UndoCount(), kHistoryLimit);
  EXPECT_TRUE(history.Undo());
  EXPECT_TRUE(history.CanRedo());
  ++value;
  history.Add(std::make_unique<TCounter>(value));
  EXPECT_FALSE(history.CanRedo());
  while (history.Undo()) {
  }
  EXPECT_EQ(value, static_cast<int>(kHistoryLimit + 5) - static_cast<int>(kHistoryLimit));
  EXPECT_GT(changes, 0);
}

TEST(EditHistoryTest, DroppedActionsAreFreedInIdleTimeOrAtTheNextEditAtLatest) {
  struct TTracked : TUndoAction {
    explicit TTracked(int& alive) : alive_(alive) { ++alive_; }
    ~TTracked() override { --alive_; }
    void Undo() override {}
    void Redo() override {}
    int& alive_;
  };
  TEditHistory history;
  int alive = 0;
  for (int i = 0; i < 3; ++i) history.Add(std::make_unique<TTracked>(alive));
  history.Undo();
  history.Undo();
  history.Add(std::make_unique<TTracked>(alive));
  EXPECT_FALSE(history.CanRedo());
  EXPECT_TRUE(history.HasDiscarded());
  EXPECT_EQ(alive, 4) << "the two dropped steps wait for idle time";
  history.ReleaseDiscarded();
  EXPECT_EQ(alive, 2);

  // Without idle time the next edit frees them: they never pile up.
  history.Undo();
  history.Add(std::make_unique<TTracked>(alive));
  history.Undo();
  history.Add(std::make_unique<TTracked>(alive));
  EXPECT_EQ(alive, 3);
  history.Clear();
  EXPECT_EQ(alive, 0);
}

TEST(EditHistoryTest, TheSavedStateIsFoundAgainOnlyWhileTheHistoryStillReachesIt) {
  struct TStep : TUndoAction {
    void Undo() override {}
    void Redo() override {}
    bool Join(TUndoAction&) override { return true; }
  };
  TEditHistory history;
  EXPECT_TRUE(history.AtSaved()) << "a new history stands at the stored page";
  history.Add(std::make_unique<TStep>());
  history.MarkSaved();
  history.Add(std::make_unique<TStep>());
  EXPECT_FALSE(history.AtSaved());
  history.Undo();
  EXPECT_TRUE(history.AtSaved());
  history.Undo();
  EXPECT_FALSE(history.AtSaved());
  history.Redo();
  EXPECT_TRUE(history.AtSaved());

  // A join changes the stored step; a new edit below it drops the stored state with the redo side.
  history.Add(std::make_unique<TStep>(), true);
  history.Undo();
  EXPECT_FALSE(history.AtSaved()) << "the joined step is no longer the stored one";
  history.Redo();
  history.MarkSaved();
  history.Undo();
  history.Add(std::make_unique<TStep>());
  history.Undo();
  history.Add(std::make_unique<TStep>());
  EXPECT_FALSE(history.AtSaved());
  history.Undo();
  EXPECT_FALSE(history.AtSaved());

  // Steps falling off the far end move the stored state along until it falls off too.
  history.Clear();
  history.MarkSaved();
  history.Add(std::make_unique<TStep>());
  for (std::size_t i = 0; i < kHistoryLimit; ++i) history.Add(std::make_unique<TStep>());
  while (history.Undo()) {
  }
  EXPECT_FALSE(history.AtSaved()) << "the stored page fell off the history";
  history.Clear();
  history.MarkSaved();
  history.Add(std::make_unique<TStep>());
  history.Clear();
  EXPECT_FALSE(history.AtSaved());
}

}  // namespace
}  // namespace ventrolo::test
