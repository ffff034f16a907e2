#include "chem/molecule/bond_code.h"

#include <gtest/gtest.h>

namespace ventrolo {
namespace {

TEST(BondCode, OppositeEndFormsPairUp) {
  struct Case {
    std::int32_t code, opposite;
  };
  for (const Case& c : {Case{18, 38},
                        {38, 18},
                        {118, 88},
                        {88, 118},
                        {8, 98},
                        {98, 8},
                        {129, 139},
                        {139, 129},
                        {149, 149},
                        {72, 72},
                        {2, 2},
                        {-4, -4},
                        {79, 99},
                        {99, 9},
                        {25, 45},
                        {45, 25},
                        {15, 35},
                        {55, 55},
                        {65, 65}}) {
    EXPECT_EQ(OppositeBondCode(c.code), c.opposite) << c.code;
  }
}

TEST(BondCode, DigitsMarksAndOrders) {
  EXPECT_EQ(BondOrderOfCode(-4), 5);
  EXPECT_EQ(BondStereoOfCode(-4), 0);
  EXPECT_EQ(BondPlainOrder(194), 4);
  EXPECT_EQ(BondPlainOrder(4), 0);
  EXPECT_EQ(BondPlainOrder(26), 2);
  EXPECT_EQ(ChainKind(24), 5);
  EXPECT_EQ(ChainKind(26), 26);
  EXPECT_EQ(ChainKind(18), 9);
  EXPECT_TRUE(IsWedgeMarkCode(bond_code::kWedge));
  EXPECT_TRUE(IsHashMarkCode(bond_code::kHash));
  EXPECT_FALSE(IsWedgeMarkCode(bond_code::kHash));
  EXPECT_TRUE(HasStereoMark(115));
  EXPECT_FALSE(HasStereoMark(95));
  EXPECT_FALSE(HasStereoMark(-15));
  EXPECT_EQ(MakeBondCode(StereoMark::WedgeFrom, bond_order::kChainSingle), bond_code::kWedge);
}

}  // namespace
}  // namespace ventrolo
