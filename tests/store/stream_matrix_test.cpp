#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "store/base_list.h"
#include "store/stream_matrix.h"

namespace ventrolo {
namespace {

TEST(StreamMatrix, BlockSizesAreRoundedAndTheCacheIsBounded) {
  TSingleStreamMatrix matrix;
  matrix.SetBlockSize(100, 0);
  EXPECT_EQ(matrix.BlockWidth(), 64);
  EXPECT_EQ(matrix.BlockHeight(), 1);
  TDoubleStreamMatrix big;
  big.SetSize(300, 200);
  EXPECT_EQ(big.BlocksX(), 3);
  EXPECT_EQ(big.BlocksY(), 2);
  EXPECT_EQ(big.MaxBlocks(), 6);
  EXPECT_EQ(big.CachedBlocks(), 0);
  // Nine blocks, six of them cached at most: the seventh keeps the three used last and writes back the
  // changed ones among the others.
  TDoubleStreamMatrix square;
  square.SetSize(300, 300);
  ASSERT_EQ(square.MaxBlocks(), 6);
  for (int b = 0; b < 6; ++b) square.SetValue(b / 3 * 128, b % 3 * 128, b + 1);
  EXPECT_EQ(square.CachedBlocks(), 6);
  square.GetValue(299, 299);
  EXPECT_EQ(square.CachedBlocks(), 4);
  for (int b = 0; b < 6; ++b) EXPECT_EQ(square.GetValue(b / 3 * 128, b % 3 * 128), b + 1) << b;
  square.SetSize(300, 300);
  EXPECT_EQ(square.GetValue(0, 0), 0);
  EXPECT_EQ(big.GetValue(-1, 0), 0);
  EXPECT_EQ(big.GetValue(301, 0), 0);
  // The first column and row past the edge lie inside the last blocks: writes there go nowhere.
  big.SetValue(300, 0, 5);
  big.SetValue(0, 200, 5);
  EXPECT_EQ(big.GetValue(300, 0), 0);
  EXPECT_EQ(big.GetValue(0, 200), 0);
}

TEST(StreamMatrix, AssignTakesTheSourcesBlockSize) {
  TSingleStreamMatrix source;
  source.SetBlockSize(4, 2);
  source.SetSize(10, 7);
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 7; ++y) source.SetValue(x, y, static_cast<float>(x * 100 + y));
  }
  TSingleStreamMatrix target;
  target.Assign(source);
  EXPECT_EQ(target.BlockWidth(), 4);
  EXPECT_EQ(target.BlockHeight(), 2);
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 7; ++y) ASSERT_EQ(target.GetValue(x, y), x * 100 + y) << x << "," << y;
  }
}

TEST(StreamMatrix, TheIteratorAndTheVisitWalkTheSameCells) {
  TSingleStreamMatrix matrix;
  matrix.SetBlockSize(2, 4);
  matrix.SetSize(5, 6);
  matrix.ForEachCell([](int x, int y, float& cell) { cell = static_cast<float>(x * 10 + y); }, true);
  auto iterator = matrix.CreateIterator();
  int cells = 0;
  matrix.ForEachCell(
      [&](int x, int y, float& cell) {
        EXPECT_FALSE(iterator->AtEnd());
        EXPECT_EQ(iterator->X(), x);
        EXPECT_EQ(iterator->Y(), y);
        EXPECT_EQ(iterator->Value(), cell);
        iterator->Next();
        ++cells;
      },
      false);
  EXPECT_EQ(cells, 30);
  EXPECT_TRUE(iterator->AtEnd());
  TSingleStreamMatrix one;
  one.SetSize(1, 1);
  one.SetValue(0, 0, 3);
  auto single = one.CreateIterator();
  EXPECT_EQ(single->Value(), 3);
  single->Next();
  EXPECT_TRUE(single->AtEnd());
  TSingleStreamMatrix none;
  EXPECT_TRUE(none.CreateIterator()->AtEnd());
}

TEST(StreamMatrix, TheStreamFormKeepsSizesAndCellsAndRefusesACutOne) {
  TDoubleStreamMatrix matrix;
  matrix.SetBlockSize(32, 16);
  matrix.SetSize(70, 20);
  matrix.SetValue(69, 19, 1e300);
  matrix.SetValue(1, 2, -0.5);
  TMemStream stream;
  matrix.Store(stream);
  stream.SeekTo(0);
  TDoubleStreamMatrix read;
  read.Load(stream);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(read.Width(), 70);
  EXPECT_EQ(read.BlockWidth(), 32);
  EXPECT_EQ(read.BlockHeight(), 16);
  EXPECT_EQ(read.GetValue(69, 19), 1e300);
  EXPECT_EQ(read.GetValue(1, 2), -0.5);
  TMemStream cut(stream.View().substr(0, 100));
  TDoubleStreamMatrix refused;
  refused.Load(cut);
  EXPECT_FALSE(cut.IsOK());
  EXPECT_EQ(refused.Width(), 0);
}

struct Item {
  int value;
};

TEST(BaseList, WalksAndEditsAtTheCursor) {
  TBaseList<Item> list;
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
  list.InsertBeforeCurrent(std::make_unique<Item>(Item{2}));
  list.Add(nullptr);
  EXPECT_EQ(list.Count(), 1);
  list.InsertAt(-5, std::make_unique<Item>(Item{1}));
  list.InsertAt(list.Count() + 3, std::make_unique<Item>(Item{4}));
  list.InsertAt(2, std::make_unique<Item>(Item{3}));
  std::vector<int> walked;
  for (Item* item = list.First(); item; item = list.Next()) walked.push_back(item->value);
  EXPECT_EQ(walked, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(list.GoTo(2)->value, 3);
  EXPECT_EQ(list.GoTo(3)->value, 4);
  list.GoTo(-1);
  list.DeleteCurrent();
  EXPECT_EQ(list.Count(), 4);
  list.GoTo(1);
  list.DeleteCurrent();
  EXPECT_EQ(list.Current()->value, 3);
  EXPECT_EQ(list.Count(), 3);
}

TEST(BaseList, ADescendantMayKeepTheItemsItDeletes) {
  struct Keeping : TBaseList<Item> {
    std::vector<std::unique_ptr<Item>> kept;
    ~Keeping() override { Clear(); }
    void FreeItem(std::unique_ptr<Item> item) override { kept.push_back(std::move(item)); }
  };
  Keeping list;
  list.Add(std::make_unique<Item>(Item{1}));
  list.Add(std::make_unique<Item>(Item{2}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.kept.size(), 2u);
}

}  // namespace
}  // namespace ventrolo
