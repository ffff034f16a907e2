#include "base/collection.h"

#include <gtest/gtest.h>

#include <string>

namespace ventrolo {
namespace {

struct Item : TBaseObject {
  explicit Item(int v) : value(v) {}
  int value;
};

TEST(CollectionTest, OwnsAndIndexes) {
  TColl<Item> coll(2, 2);
  EXPECT_EQ(coll.Insert(std::make_unique<Item>(1)), 0);
  EXPECT_EQ(coll.Insert(std::make_unique<Item>(2)), 1);
  coll.AtInsert(0, std::make_unique<Item>(0));
  ASSERT_EQ(coll.Count(), 3);
  EXPECT_EQ(coll.At(0)->value, 0);
  EXPECT_EQ(coll.At(3), nullptr);
  EXPECT_EQ(coll.Status(), kCollIndexError);
  std::unique_ptr<Item> taken = coll.AtDelete(1);
  EXPECT_EQ(taken->value, 1);
  EXPECT_EQ(coll.IndexOf(coll.At(1)), 1);
}

}  // namespace
}  // namespace ventrolo
