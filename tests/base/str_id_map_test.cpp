#include "base/str_id_map.h"

#include <gtest/gtest.h>

namespace ventrolo::test {
namespace {

TEST(StrIDMapTest, NumbersTextsInTheOrderTheyCome) {
  TStrIDMap map;
  EXPECT_EQ(map.GetID("Alpha"), 1);
  EXPECT_EQ(map.GetID("beta"), 2);
  EXPECT_EQ(map.GetID("ALPHA"), 1);
  EXPECT_EQ(map.At(0)->Name, "Alpha");
  // Only a to z are folded: these are two texts.
  EXPECT_EQ(map.GetID("\xE9"), 3);
  EXPECT_EQ(map.GetID("\xC9"), 4);
  // The items stand in key order; an empty text names nothing and uses no number.
  EXPECT_EQ(map.GetID(""), TStrIDMap::kNoID);
  EXPECT_EQ(map.NextID(), 4);
  ASSERT_EQ(map.Count(), 4);
  EXPECT_EQ(map.At(1)->Name, "beta");
  EXPECT_EQ(map.At(2)->Name, "\xC9");
}

}  // namespace
}  // namespace ventrolo::test
