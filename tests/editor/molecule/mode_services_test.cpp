// The services the structure modes share: snapping bond ends, the drag tolerance, the nearest molecule,
// flipping, copying the selection, and placing a structure through the handler with its undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "editor/core/test_handlers.h"
#include "editor/modes/tool_ids.h"
#include "editor/molecule/mode_handler.h"
#include "editor/molecule/mol_handler.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/monomer.h"
#include "edmol/settings/mol_pref.h"
#include "structure_fixture.h"
#include "support/pointer_keys.h"

namespace ventrolo::test {
namespace {

class ModeServices : public HandlerPage {
 protected:
  TModeHandler& SetTool(std::int32_t tool) { return *SetMode(tool); }
  TModeHandler& Mode() const { return *handler->Mode(); }
};

TEST_F(ModeServices, ShiftSnapsABondEndTo15DegreesAndTheLengthStep) {
  Mode().KeyState = kWithShift;
  const TPoint anchor{1000, 1000};
  TPoint end{1000 + 100, 1000 - 30};
  ASSERT_TRUE(Mode().SnapBondEnd(anchor, end));
  const double angle = std::atan2(-(end.Y - anchor.Y), end.X - anchor.X) * 180.0 / std::numbers::pi;
  EXPECT_NEAR(angle, 15.0, 0.5);
  const double length = std::hypot(end.X - anchor.X, end.Y - anchor.Y);
  // 104 units round to the nearer multiple of the step.
  const double step = GetMolPref().BondLengthStep;
  EXPECT_NEAR(length, std::round(std::hypot(100.0, 30.0) / step) * step, 1.0);

  // With the angle preference on, the same gesture leaves the point alone: Shift inverts it.
  GetMolPref().SnapBondAngles = true;
  TPoint same{1100, 970};
  EXPECT_FALSE(Mode().SnapBondEnd(anchor, same));
  GetMolPref().SnapBondAngles = false;
  EXPECT_EQ(same, (TPoint{1100, 970}));
}

TEST_F(ModeServices, TheNoLengthSnapToolKeepsTheLength) {
  SetTool(tool::kFreeBond);
  Mode().KeyState = kWithShift;
  TPoint end{1000 + 130, 1000};
  ASSERT_TRUE(Mode().SnapBondEnd({1000, 1000}, end));
  EXPECT_EQ(end, (TPoint{1130, 1000}));
}

TEST_F(ModeServices, MovingPastTheToleranceStartsAtExactlyThreePixels) {
  const std::int32_t tolerance = handler->Tolerance();
  ASSERT_GT(tolerance, 0);
  Mode().Anchor = {100, 100, 100, 100};
  Mode().CurrentPoint = {100 + tolerance - 1, 100 + tolerance - 1};
  EXPECT_FALSE(Mode().MovedPastTolerance());
  Mode().CurrentPoint = {100 + tolerance, 100};
  EXPECT_TRUE(Mode().MovedPastTolerance());
}

TEST_F(ModeServices, TheNearestMoleculeCountsAtomsAndBonds) {
  std::int32_t distance = 0;
  EXPECT_EQ(Mode().NearestMolecule({0, 0}, distance), nullptr);
  EXPECT_EQ(distance, 2147483520);
  auto near = Chain(2, 100, 100);
  auto far = Chain(2, 1000, 1000);
  EXPECT_EQ(Mode().NearestMolecule({120, 60}, distance), near[0]->Owner);
  EXPECT_EQ(Mode().NearestMolecule({1100, 900}, distance), far[0]->Owner);
}

TEST_F(ModeServices, CtrlInvertsFlippingByDefault) {
  EXPECT_TRUE(Mode().WantsFlip());
  Mode().KeyState = kWithControl;
  EXPECT_FALSE(Mode().WantsFlip());
}

TEST_F(ModeServices, CopyingTheSelectionTakesTheSelectedPartOnly) {
  auto chain = Chain(4, 100, 100);
  chain[0]->IncludeStateWithBonds(kStateSelected);
  chain[1]->IncludeStateWithBonds(kStateSelected);
  TPicture clipboard(nullptr, 300);
  handler->CopySelectionTo(clipboard);
  ASSERT_EQ(clipboard.ObjectCount(), 1);
  const auto* copy = static_cast<const TEdMol*>(clipboard.GetObject(0));
  EXPECT_EQ(copy->Atoms().Count(), 2);
  EXPECT_EQ(copy->Bonds().Count(), 1);
  EXPECT_TRUE(chain[0]->IsSelected()) << "copying without deselecting";
}

TEST_F(ModeServices, ACopyTakesTheBracketsOfItsAtomsAlong) {
  auto chain = Chain(4, 100, 100);
  TPicture& page = *base.Page();
  auto unit = std::make_unique<TMonomer>(1, &page);
  unit->Label = "n";
  for (TEdAtom* atom : {chain[1], chain[2]}) unit->Atoms.Insert(atom);
  page.LinkedObjects().Insert(std::move(unit));
  for (TEdAtom* atom : {chain[0], chain[1]}) atom->IncludeStateWithBonds(kStateSelected);

  TPicture clipboard(nullptr, 300);
  handler->CopySelectionTo(clipboard);
  ASSERT_EQ(clipboard.ObjectCount(), 1);
  const auto& copy = static_cast<const TEdMol&>(*clipboard.GetObject(0));
  TMonomer* copied = FindMonomer(clipboard, 1);
  ASSERT_NE(copied, nullptr) << "the copy lost the brackets of its atoms";
  EXPECT_EQ(copied->Label, "n");
  // Only the selected member comes along, as the copy's atom.
  ASSERT_EQ(copied->Atoms.Count(), 1);
  EXPECT_EQ(copied->Atoms.At(0), copy.Atoms().At(1));

  // A copy beside its source on the page has brackets of its own.
  Mode().CopySelectionToPicture(page, false);
  ASSERT_NE(FindMonomer(page, 2), nullptr);
  EXPECT_EQ(FindMonomer(page, 2)->Atoms.Count(), 1);
  EXPECT_EQ(FindMonomer(page, 1)->Atoms.Count(), 2);
}

TEST_F(ModeServices, ReplacingThePageThroughTheHandlerIsOneUndoStep) {
  Chain(3, 100, 100);
  TPicture source(nullptr, 300);
  TEdMol drawn(&source);
  TEdAtom* a = AddEdAtom(source, nullptr, &drawn, 0, 0, 0, 1);
  TEdAtom* b = AddEdAtom(source, nullptr, &drawn, 40, 0, 0, 1);
  AddEdSingleBond(a, b, 1);
  ASSERT_TRUE(handler->PutMolecule(nullptr, &drawn, {.Kind = TPlaceSourceKind::Drawn}));
  EXPECT_EQ(Molecules().size(), 2u);
  ASSERT_TRUE(base.Undo());
  ASSERT_EQ(Molecules().size(), 1u);
  EXPECT_EQ(Molecules()[0]->Atoms().Count(), 3);
}

TEST_F(ModeServices, TextLinesStandBesideTheRectangleAsOneUndoStep) {
  handler->AddTextLines({}, {0, 0, 10, 10});
  EXPECT_EQ(base.Page()->ObjectCount(), 0);
  handler->AddTextLines({"C9H8O4", "180.16 g/mol"}, {100, 100, 400, 300});
  ASSERT_EQ(base.Page()->ObjectCount(), 1);
  const TRRect bounds = base.Page()->GetObject(0)->GetBounds();
  EXPECT_NEAR(bounds.Left, 420.0f, 0.5f);
  EXPECT_NEAR(bounds.Top, 100.0f, 0.5f);
  ASSERT_TRUE(base.Undo());
  EXPECT_EQ(base.Page()->ObjectCount(), 0);
}

TEST_F(ModeServices, TheMovingOutlineShowsBondsAtTheirFusePartners) {
  auto chain = Chain(3, 100, 100);
  auto other = Chain(1, 600, 600);
  chain[0]->IncludeStateWithBonds(kStateSelected);
  chain[0]->FusePartner = other[0];
  TListPort port;
  handler->DrawMovingSelection(port);
  EXPECT_GT(port.Count(), 0u);
  chain[0]->FusePartner = nullptr;
}

}  // namespace
}  // namespace ventrolo::test
