// The neighbour lists that the bond list keeps with its atoms, also past the entries held in place, and the
// record pool that atoms and bonds come from.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "base/record_pool.h"
#include "chem/elements/element_table.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "molecule_fixture.h"

namespace ventrolo::test {
namespace {

std::vector<TEdAtom*> NeighboursOf(const TEdAtom& atom) {
  std::vector<TEdAtom*> atoms;
  for (int i = 0; i < atom.Neighbours.Count(); ++i) atoms.push_back(atom.Neighbours.NeighbourAt(i));
  return atoms;
}

class NeighbourListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDrawingKinds();
    centre = AddEdAtom(picture, ElementTable().At(kCarbonPosition), nullptr, 500, 500, 0, 1);
    mol = centre->Owner;
    for (int i = 0; i < kArms; ++i) {
      TEdAtom* arm = AddEdAtom(picture, ElementTable().At(kCarbonPosition), mol, 400.0f + 30.0f * i, 400, 0, 1);
      AddEdSingleBond(centre, arm, 1);
      arms.push_back(arm);
    }
  }

  /// More than the entries an atom holds in place.
  static constexpr int kArms = 7;
  TPicture picture{nullptr, 300};
  TEdMol* mol = nullptr;
  TEdAtom* centre = nullptr;
  std::vector<TEdAtom*> arms;
};

TEST_F(NeighbourListTest, FollowsTheBondsInBondOrderAsTheyComeAndGo) {
  EXPECT_EQ(NeighboursOf(*centre), arms);
  // Bonds leave from the middle, then until one is left, then all: the order of the rest stays.
  std::vector<TEdAtom*> expected = arms;
  for (const int index : {3, 0, 4, 1, 0, 1, 0}) {
    mol->Bonds().AtFree(index);
    expected.erase(expected.begin() + index);
    ASSERT_EQ(NeighboursOf(*centre), expected) << "after bond " << index;
  }
  EXPECT_EQ(centre->BondCount(), 0);
  EXPECT_EQ(centre->Neighbours.NeighbourAt(0), nullptr);
  // An emptied list fills again, in place and beyond.
  for (TEdAtom* arm : arms) AddEdSingleBond(arm, centre, 1);
  EXPECT_EQ(NeighboursOf(*centre), arms);
  EXPECT_EQ(centre->Neighbours.BondAt(kArms - 1), mol->Bonds().At(kArms - 1));
  EXPECT_EQ(centre->Neighbours.BondAt(kArms), nullptr);
}

TEST_F(NeighbourListTest, AtomEntriesSitBesideTheBondsAndLeaveAlone) {
  TEdAtom* linked = AddEdAtom(picture, ElementTable().At(kCarbonPosition), mol, 900, 900, 0, 1);
  TEdAtom* other = arms[1];
  other->Neighbours.AddAtom(linked);
  other->Neighbours.AddAtom(centre);
  EXPECT_EQ(NeighboursOf(*other), (std::vector<TEdAtom*>{centre, linked, centre}));
  EXPECT_EQ(other->Neighbours.BondAt(1), nullptr);
  other->Neighbours.RemoveAtom(linked);
  EXPECT_EQ(NeighboursOf(*other), (std::vector<TEdAtom*>{centre, centre}));
  // Removing the bond leaves the atom entry of the same atom.
  other->Neighbours.Remove(other->Neighbours.BondAt(0));
  EXPECT_EQ(NeighboursOf(*other), (std::vector<TEdAtom*>{centre}));
  EXPECT_EQ(other->Neighbours.BondAt(0), nullptr);
}

TEST(RecordPool, GivesBlocksInSequenceReusesFreedOnesAndLeavesOtherSizesToTheHeap) {
  // Carving is asked for, so that the pool's own bookkeeping is tested under the sanitiser too.
  constexpr std::size_t kBlock = 48;
  TRecordPool pool(kBlock, TRecordPool::TCarving::FromChunks);
  std::vector<std::byte*> blocks;
  for (int i = 0; i < 10; ++i) blocks.push_back(static_cast<std::byte*>(pool.Allocate(kBlock)));
  for (std::size_t i = 1; i < blocks.size(); ++i) EXPECT_EQ(blocks[i], blocks[i - 1] + kBlock);
  pool.Release(blocks[7], kBlock);
  pool.Release(blocks[2], kBlock);
  EXPECT_EQ(pool.Allocate(kBlock), blocks[2]);
  EXPECT_EQ(pool.Allocate(kBlock), blocks[7]);
  void* larger = pool.Allocate(2 * kBlock);
  const std::less<const void*> before;
  EXPECT_TRUE(before(larger, blocks.front()) || before(blocks.back(), larger));
  pool.Release(larger, 2 * kBlock);
}

TEST(RecordPool, NeverHandsOneBlockToTwoThreadsAtOnce) {
  constexpr std::size_t kBlock = 48;
  constexpr int kThreads = 4;
  constexpr int kRounds = 20000;
  constexpr int kHeld = 8;
  TRecordPool pool(kBlock, TRecordPool::TCarving::FromChunks);
  std::atomic<int> clashes{0};
  std::vector<std::thread> threads;
  for (int t = 1; t <= kThreads; ++t) {
    threads.emplace_back([&pool, &clashes, t] {
      std::vector<int*> held;
      for (int round = 0; round < kRounds; ++round) {
        auto* block = static_cast<int*>(pool.Allocate(kBlock));
        *block = t;
        held.push_back(block);
        if (held.size() < kHeld) continue;
        for (int* own : held) {
          if (*own != t) clashes.fetch_add(1);
          pool.Release(own, kBlock);
        }
        held.clear();
      }
      for (int* own : held) pool.Release(own, kBlock);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(clashes.load(), 0);
}

}  // namespace
}  // namespace ventrolo::test
