#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "editor/modes/attach_directions.h"
#include "editor/modes/bond_tool_check.h"
#include "editor/modes/page_fixture.h"
#include "editor/modes/tool_ids.h"
#include "edmol/molecule/ed_lists.h"

namespace ventrolo {
namespace {

constexpr double kDegree = 3.14159 / 180.0;

double Degrees(float radians) {
  double d = std::fmod(radians / kDegree, 360.0);
  return d < 0 ? d + 360.0 : d;
}

TEST(TemplateAttachDirections, FollowTheFreeRoomAroundTheAtom) {
  test::TTestPage page;
  TEdAtom* lone = page.Atom("C", 100, 100);
  const auto three = TemplateAttachDirections(*lone, false);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_NEAR(Degrees(three[0]), 0, 0.1);
  EXPECT_NEAR(Degrees(three[1]), 120, 0.1);
  EXPECT_NEAR(Degrees(three[2]), 240, 0.1);

  // A neighbour straight to the right: two directions at 120 degrees from it, or one straight on.
  TEdAtom* a = page.Atom("C", 300, 300);
  TEdAtom* b = page.Atom("C", 383, 300, a->Owner);
  TEdBond* ab = page.Bond(a, b);
  const auto two = TemplateAttachDirections(*a, false);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NEAR(Degrees(two[0]), 120, 0.1);
  EXPECT_NEAR(Degrees(two[1]), 240, 0.1);
  const auto straight = TemplateAttachDirections(*a, true);
  ASSERT_EQ(straight.size(), 1u);
  EXPECT_NEAR(Degrees(straight[0]), 180, 0.1);
  ab->SetOrder(kOrderTriple);
  ASSERT_EQ(TemplateAttachDirections(*a, false).size(), 1u);

  // Two bonds at 120 degrees leave one wide gap, bisected.
  TEdAtom* c = page.Atom("C", 300 + 83 * std::cos(120 * kDegree), 300 + 83 * std::sin(120 * kDegree), a->Owner);
  page.Bond(a, c);
  const auto gap = TemplateAttachDirections(*a, false);
  ASSERT_EQ(gap.size(), 1u);
  EXPECT_NEAR(Degrees(gap[0]), 240, 0.5);
}

TEST(TemplateAttachDirections, CrowdedAtomsOfferNone) {
  test::TTestPage page;
  TEdAtom* centre = page.Atom("C", 500, 500);
  for (int i = 0; i < kMaxBondsForAttachment + 1; ++i) {
    const double angle = i * 30 * kDegree;
    page.Bond(centre, page.Atom("H", 500 + 83 * std::cos(angle), 500 + 83 * std::sin(angle), centre->Owner));
  }
  EXPECT_TRUE(TemplateAttachDirections(*centre, false).empty());
}

TEST(ToolChangesBond, OnlyThePlainSingleToolCanLeaveABondAsItIs) {
  test::TTestPage page;
  // The centre of neopentane takes no double bond: the single tool skips the orders that break its valence
  // and comes back to single, while a bond of ethane cycles to double.
  TEdAtom* centre = page.Atom("C", 300, 300);
  TEdBond* crowded = nullptr;
  for (const auto& [dx, dy] : {std::pair{83, 0}, {-83, 0}, {0, 83}, {0, -83}})
    crowded = page.Bond(centre, page.Atom("C", 300.0f + dx, 300.0f + dy, centre->Owner));
  const TBondTool single{{}, kOrderSingle, kKindNone};
  EXPECT_FALSE(ToolChangesBond(*crowded, single));
  EXPECT_TRUE(ToolChangesBond(*crowded, TBondTool{{}, kOrderDouble, kKindNone}));
  EXPECT_TRUE(ToolChangesBond(*crowded, TBondTool{{}, kOrderSingle, kKindAromatic}));
  crowded->ApplyBondTool(single, false);
  EXPECT_EQ(crowded->Order, kOrderSingle) << "the answer is what the tool does";

  TEdAtom* c3 = page.Atom("C", 800, 800);
  TEdBond* ethane = page.Bond(c3, page.Atom("C", 883, 800, c3->Owner));
  EXPECT_TRUE(ToolChangesBond(*ethane, single));
  EXPECT_EQ(ethane->Order, kOrderSingle) << "the test runs on a copy";
}

TEST(BondToolSpec, EveryBondToolDrawsItsOwnBond) {
  EXPECT_EQ(BondToolSpec(tool::kDoubleBond)->Order, kOrderDouble);
  EXPECT_EQ(BondToolSpec(tool::kWedgeBond)->Order, kOrderWedge);
  EXPECT_EQ(BondToolSpec(tool::kHollowWedgeBond)->Kind, kKindHollowWedge);
  EXPECT_EQ(BondToolSpec(tool::kElement)->Order, kOrderSingle);
  EXPECT_FALSE(BondToolSpec(tool::kSelect).has_value());
  EXPECT_EQ(QueryBondShape(tool::kQueryBondRing), "Rn");
  EXPECT_TRUE(QueryBondShape(tool::kChain).empty());
}

}  // namespace
}  // namespace ventrolo
