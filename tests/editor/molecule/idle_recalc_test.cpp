// The idle recalculation: ring flags after a ring closes or opens, and the crossing pass.
#include "editor/molecule/idle_recalc.h"

#include <gtest/gtest.h>

#include <chrono>

#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/settings/editor_state.h"
#include "structure_fixture.h"

namespace ventrolo::test {
namespace {

class IdleRecalc : public StructurePage {
 protected:
  /// Steps until the recalculation is done; answers the number of steps.
  int RunToEnd(bool crossings) {
    int steps = 0;
    while (recalc.WorkPending(crossings) && steps < 1000) {
      recalc.Step(*page, crossings);
      ++steps;
    }
    return steps;
  }

  /// Two bonds, each a molecule of its own, that cross at (200, 300): one across from (100, 300), one upright
  /// from (200, 200). Answers the molecule of the one across.
  TEdMol* CrossingBonds() {
    auto across = Chain(2, 100, 300);
    auto upright = Chain(2, 300, 300);
    across[1]->X = 300;
    across[1]->Y = 300;
    upright[0]->X = upright[1]->X = 200;
    upright[0]->Y = 200;
    upright[1]->Y = 400;
    return across[0]->Owner;
  }

  TIdleRecalculation recalc;
};

TEST_F(IdleRecalc, ClosingAndOpeningARingRenewsTheRingFlags) {
  auto chain = Chain(6, 100, 300);
  TEdMol* mol = chain[0]->Owner;
  TEdBond* closing = AddEdSingleBond(chain[0], chain[5], 1);
  ASSERT_NE(closing, nullptr);
  recalc.StructuresChanged();
  RunToEnd(false);
  for (const TEdBond* bond : mol->Bonds()) EXPECT_TRUE(bond->RingBond);
  EXPECT_FALSE(chain[0]->IsNew) << "the new flags are cleared at the end";

  mol->Bonds().Free(closing);
  chain[0]->IsNew = true;
  recalc.StructuresChanged();
  RunToEnd(false);
  for (const TEdBond* bond : mol->Bonds()) EXPECT_FALSE(bond->RingBond);
}

TEST_F(IdleRecalc, OneStepTreatsOneMolecule) {
  for (int i = 0; i < 3; ++i) Chain(3, 100, 100 + 300 * static_cast<float>(i));
  recalc.StructuresChanged();
  const TIdleStepResult first = recalc.Step(*page, false);
  EXPECT_TRUE(first.Started);
  EXPECT_FALSE(first.Finished);
  EXPECT_EQ(RunToEnd(false), 3);
  EXPECT_FALSE(recalc.WorkPending(false));
}

TEST_F(IdleRecalc, TheRingCheckShowsWhatItChangedBeforeTheCrossingPassRuns) {
  auto chain = Chain(6, 100, 300);
  TEdBond* doubled = chain[1]->Owner->Bonds().At(1);
  doubled->SetOrder(kOrderDouble);
  AddEdSingleBond(chain[0], chain[5], 1);
  recalc.StructuresChanged();
  TIdleStepResult step;
  for (int i = 0; i < 20 && !step.Repaint; ++i) step = recalc.Step(*page, true);
  ASSERT_TRUE(step.Repaint) << "the ring check ends with a repaint";
  EXPECT_FALSE(step.Finished) << "the crossing pass is still to come";
  EXPECT_FALSE(step.Changed.IsEmpty()) << "the double bond moved into the ring";
  for (int i = 0; i < 50 && !step.Finished; ++i) step = recalc.Step(*page, true);
  EXPECT_TRUE(step.Finished);
  EXPECT_TRUE(step.Repaint);
}

TEST_F(IdleRecalc, TheCrossingPassReachesBondsThatPaintingAlreadyOutlined) {
  TEdMol* across = CrossingBonds();
  // As after a paint: outlines drawn, crossings not yet settled.
  for (TEdMol* mol : Molecules()) {
    TRect scratch;
    SettleCrossings(*mol, scratch);
    for (TEdBond* bond : mol->Bonds()) bond->OutlineState = kOutlineDrawn;
    mol->CrossingStyle->Crossings.FreeAll();
  }
  EditorState().ModelChanged = true;
  RunToEnd(true);
  for (TEdMol* mol : Molecules()) {
    for (const TEdBond* bond : mol->Bonds()) EXPECT_EQ(bond->OutlineState, kOutlineCrossed);
  }
  EXPECT_EQ(across->CrossingStyle->Crossings.Count(), 1);
  EXPECT_FALSE(recalc.WorkPending(true));
}

TEST_F(IdleRecalc, NewBondsAreCheckedAloneAndAgreeWithAWholeCheck) {
  struct TCase {
    const char* name;
    std::vector<std::pair<int, int>> added;
  };
  // A chain of eight atoms, 0 to 7; the bonds named join two of its atoms.
  const std::vector<TCase> cases = {
      {"a bond to a new atom stays out of rings", {{3, 8}}},
      {"closing the chain puts every bond in the ring", {{0, 7}}},
      {"a short ring leaves the tails outside", {{2, 5}}},
      {"two new bonds: the second ring takes in the bonds between them", {{0, 2}, {5, 7}}},
      {"a second bond beside a ring bond closes a ring through the first", {{0, 4}, {4, 8}, {8, 0}}},
      {"a new bond between two molecules is a bridge", {{7, 9}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    page = std::make_unique<TPicture>(nullptr, 300);
    target = page.get();
    auto chain = Chain(8, 100, 300);
    TEdMol* mol = chain[0]->Owner;
    chain.push_back(AddEdAtom(*page, CarbonElement(), mol, 900, 600, 0, 1));
    auto other = Chain(2, 100, 900);
    mol->MarkRingBonds();
    for (TEdMol* each : Molecules()) {
      for (TEdAtom* atom : each->Atoms()) atom->IsNew = false;
      for (TEdBond* bond : each->Bonds()) bond->IsNew = false;
    }
    for (const auto& [a, b] : c.added) {
      TEdAtom* second = b < 9 ? chain[static_cast<std::size_t>(b)] : other[0];
      TEdBond* bond = nullptr;
      if (second->Owner != mol) {
        MergeAtomMolecules(chain[static_cast<std::size_t>(a)], second);
        bond = FindBondBetween(chain[static_cast<std::size_t>(a)], second);
      } else {
        bond = AddEdSingleBond(chain[static_cast<std::size_t>(a)], second, 1);
      }
      ASSERT_NE(bond, nullptr);
      bond->IsNew = true;
    }
    mol = chain[0]->Owner;
    TRect area;
    ResetBounds(area);
    RecheckNewBonds(*mol, area);
    std::vector<bool> incremental;
    for (const TEdBond* bond : mol->Bonds()) incremental.push_back(bond->RingBond);
    mol->MarkRingBonds();
    std::vector<bool> whole;
    for (const TEdBond* bond : mol->Bonds()) whole.push_back(bond->RingBond);
    EXPECT_EQ(incremental, whole);
  }
}

TEST_F(IdleRecalc, TheCheckAfterADrawnBondLooksAtTheNewBondAlone) {
  auto chain = Chain(6, 100, 300);
  TEdMol* mol = chain[0]->Owner;
  recalc.StructuresChanged();
  RunToEnd(false);
  // A wrong flag on an old bond survives a check of new bonds only, and goes at a whole check.
  mol->Bonds().At(0)->RingBond = true;
  TEdBond* closing = AddEdSingleBond(chain[0], chain[5], 1);
  closing->IsNew = true;
  recalc.BondsAdded();
  RunToEnd(false);
  for (const TEdBond* bond : mol->Bonds()) EXPECT_TRUE(bond->RingBond);
  mol->Bonds().Free(closing);
  mol->Bonds().At(1)->IsNew = true;
  recalc.BondsAdded();
  RunToEnd(false);
  EXPECT_TRUE(mol->Bonds().At(0)->RingBond) << "a check of new bonds does not walk the molecule";
  mol->Bonds().At(1)->IsNew = true;
  recalc.StructuresChanged();
  recalc.BondsAdded();
  RunToEnd(false);
  for (const TEdBond* bond : mol->Bonds()) EXPECT_FALSE(bond->RingBond) << "a whole check due stays whole";
}

TEST_F(IdleRecalc, TheCrossingPassEndsOnBondsThatHaveNoOutline) {
  // Never painted and too short to draw: such a bond has no outline, and its search area once spanned every
  // cell of the grid.
  // Each took a sizeable fraction of a second: a page of them stopped the program.
  constexpr int kAtoms = 40;
  auto chain = Chain(kAtoms, 100, 300);
  for (TEdAtom* atom : chain) {
    atom->X = chain[0]->X;
    atom->Y = chain[0]->Y;
  }
  EditorState().ModelChanged = true;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_LT(RunToEnd(true), 10);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  for (const TEdBond* bond : chain[0]->Owner->Bonds()) EXPECT_EQ(bond->OutlineState, kOutlineCrossed);
}

TEST_F(IdleRecalc, ACopyWithItsCrossingsKeepsTheSettledState) {
  TEdMol* across = CrossingBonds();
  auto chain = Chain(4, 100, 700, across);
  EditorState().ModelChanged = true;
  RunToEnd(true);
  ASSERT_EQ(across->CrossingStyle->Crossings.Count(), 1);
  TPicture holding(nullptr, 300);
  auto copy = TEdMol::CreateCopy(*across, &holding, true);
  ASSERT_EQ(copy->Bonds().Count(), across->Bonds().Count());
  // The crossing's partner stayed behind: that bond is settled again; the chain's bonds are not.
  EXPECT_LT(copy->Bonds().At(0)->OutlineState, kOutlineCrossed);
  for (std::int32_t i = 1; i < copy->Bonds().Count(); ++i)
    EXPECT_EQ(copy->Bonds().At(i)->OutlineState, kOutlineCrossed);
  auto plain = TEdMol::CreateCopy(*across, &holding, false);
  EXPECT_TRUE(NeedsCrossings(*plain));
}

}  // namespace
}  // namespace ventrolo::test
