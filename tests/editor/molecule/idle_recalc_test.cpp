// The idle recalculation: ring flags after a ring closes or opens, and the crossing pass.
#include "editor/molecule/idle_recalc.h"

#include <gtest/gtest.h>

#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"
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

TEST_F(IdleRecalc, TheCrossingPassReachesBondsThatPaintingAlreadyOutlined) {
  auto across = Chain(2, 100, 300);
  auto upright = Chain(2, 300, 300);
  across[1]->X = 300;
  across[1]->Y = 300;
  upright[0]->X = upright[1]->X = 200;
  upright[0]->Y = 200;
  upright[1]->Y = 400;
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
  EXPECT_EQ(across[0]->Owner->CrossingStyle->Crossings.Count(), 1);
  EXPECT_FALSE(recalc.WorkPending(true));
}

}  // namespace
}  // namespace ventrolo::test
