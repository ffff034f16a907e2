#include "chem/molecule/graph.h"

#include <gtest/gtest.h>

#include "build_molecule.h"
#include "chem/molecule/conn_matrix.h"
#include "chem/molecule/data/monomers.h"
#include "chem/molecule/data/special_bonds.h"

namespace ventrolo {
namespace {

using test::BuildMolecule;
using test::Ring;

/// Opens a gap in front of the atom's occupied entries, as deleting atoms does.
void OpenGapBeforeEntries(TAtom& atom) {
  for (int k = kMaxNeighbours; k > 1; --k) atom.Entry(k) = atom.Entry(k - 1);
  atom.Entry(1) = TNeighbourEntry{};
}

TEST(MoleculeGraph, FragmentsAreNumberedFromLowestAndFromHighestAtom) {
  auto molecule = BuildMolecule({"C", "C", "O", "N"}, {{1, 2}, {3, 4}});
  std::vector<std::int32_t> labels;
  EXPECT_EQ(FindFragments(*molecule, {}, labels), 2);
  EXPECT_EQ(labels, (std::vector<std::int32_t>{0, 1, 1, 2, 2}));
  NumberFragments(*molecule, false);
  EXPECT_EQ(molecule->FragmentCount, 2);
  EXPECT_EQ(molecule->GetAtomFragment(4), 1);
  EXPECT_EQ(molecule->GetAtomFragment(1), 2);
  std::vector<std::int32_t> values;
  EXPECT_EQ(GetFragmentArray(*molecule, values), 2);
  EXPECT_EQ(FindFragments(TMolecule(), {}), 0);
}

TEST(MoleculeGraph, SpecialBondsAndUnitsJoinFragmentsWhenAsked) {
  // A ferrocene-like pair of parts: atom 5 bonded to the ring 1-2-3 only through a special bond.
  auto molecule = BuildMolecule({"C", "C", "C", "O", "Fe"}, {{1, 2}, {2, 3}, {3, 1}});
  auto bond = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
  for (const std::uint16_t atom : {1, 2, 3}) bond->End1.AddAtom(atom);
  bond->End2.AddAtom(5);
  molecule->GetSpecialBonds().Insert(std::move(bond));
  EXPECT_EQ(FindFragments(*molecule, {}), 3);
  std::vector<std::int32_t> labels;
  EXPECT_EQ(FindFragments(*molecule, {.viaSpecialBonds = true}, labels), 2);
  EXPECT_EQ(labels[5], labels[1]);
  NumberFragments(*molecule, true);
  EXPECT_EQ(molecule->FragmentCount, 2);
  EXPECT_EQ(molecule->GetAtomFragment(5), 1) << "fragment 1 holds the last atom";
  EXPECT_EQ(molecule->GetAtomFragment(1), 1);
  EXPECT_EQ(molecule->GetAtomFragment(4), 2);
  // A polymer unit over atoms of two parts joins them only when units are asked for.
  auto unit = std::make_unique<TMolDataMonomer>();
  unit->AddAtom(3);
  unit->AddAtom(4);
  molecule->GetMonomers().Push(std::move(unit));
  EXPECT_EQ(FindFragments(*molecule, {.viaSpecialBonds = true}), 2);
  EXPECT_EQ(FindFragments(*molecule, {.viaSpecialBonds = true, .viaMonomers = true}), 1);
}

TEST(MoleculeGraph, EntriesBehindAGapAreFollowed) {
  // Chain 1-2-3-4 with atom 2's entries moved behind an empty one: still one fragment, one path.
  auto molecule = BuildMolecule({"C", "C", "C", "C"}, {{1, 2}, {2, 3}, {3, 4}});
  OpenGapBeforeEntries(*molecule->Atom(2));
  OpenGapBeforeEntries(*molecule->Atom(3));
  EXPECT_EQ(FindFragments(*molecule, {}), 1);
  NumberFragments(*molecule, false);
  EXPECT_EQ(molecule->FragmentCount, 1);
  EXPECT_EQ(FindShortestPath(*molecule, 1, 4), (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_TRUE(molecule->GetConnMatrix().IsConnected(2, 3));
  EXPECT_EQ(CountBonds(*molecule), 3);
}

TEST(MoleculeGraph, NeighbourListsHoldTheEntriesThatNameAtomsInTableOrder) {
  // Atom 2's entries behind a gap, and behind them an entry that names an atom the molecule does not have.
  auto molecule = BuildMolecule({"C", "C", "O"}, {{1, 2}, {2, 3}});
  TAtom& middle = *molecule->Atom(2);
  OpenGapBeforeEntries(middle);
  middle.Entry(FindFreeEntry(middle)) = TNeighbourEntry{.Atom = 9, .Code = bond_code::kChainSingle};
  const TNeighbourLists neighbours(*molecule);
  const auto listed = [&](int atom) {
    std::vector<std::pair<int, int>> links;
    for (const TNeighbourLists::Link link : neighbours.Of(atom)) links.emplace_back(link.Atom, link.Entry);
    return links;
  };
  EXPECT_EQ(listed(1), (std::vector<std::pair<int, int>>{{2, 0}}));
  EXPECT_EQ(listed(2), (std::vector<std::pair<int, int>>{{1, 1}, {3, 2}}));
  EXPECT_TRUE(neighbours.Of(0).empty());
  EXPECT_TRUE(neighbours.Of(4).empty());
  EXPECT_EQ(&TNeighbourLists::EntryOf(*molecule, 2, neighbours.Of(2)[1]), &middle.Entry(3));
  EXPECT_EQ(CountBonds(*molecule), 2) << "an entry that names no atom of the molecule is no bond";
}

TEST(MoleculeGraph, RingBonds) {
  // Two rings (3-ring 1-2-3 and 4-ring 4-5-6-7) joined by the bridge 3-4, with a tail 7-8.
  auto molecule = BuildMolecule({"C", "C", "C", "C", "C", "C", "C", "C"},
                                {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {7, 8}});
  const TRingBondSet ringBonds(*molecule);
  for (auto [a, b, onRing] : {std::tuple{1, 2, true},
                              {3, 1, true},
                              {3, 4, false},
                              {5, 6, true},
                              {7, 4, true},
                              {7, 8, false},
                              {1, 1, false}}) {
    EXPECT_EQ(IsBondInRing(*molecule, a, b), onRing) << a << "-" << b;
    EXPECT_EQ(ringBonds.Contains(a, b), onRing) << a << "-" << b;
  }
}

TEST(MoleculeGraph, RingBondsOfTablesWrittenOnOneSideOrTwice) {
  // The 4-ring 1-2-3-4 with its bond 4-1 in atom 4's table only; a chain 5-6 written twice in atom 5's table,
  // which must not make it a ring; a 3-ring 7-8-9 as a further fragment.
  auto molecule = BuildMolecule({"C", "C", "C", "C", "C", "C", "C", "C", "C"},
                                {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {7, 8}, {8, 9}, {9, 7}});
  TAtom& first = *molecule->Atom(1);
  first.Entry(FindNeighbourEntry(first, 4)) = TNeighbourEntry{};
  TAtom& fifth = *molecule->Atom(5);
  fifth.Entry(FindFreeEntry(fifth)) = fifth.Entry(FindNeighbourEntry(fifth, 6));
  const TRingBondSet ringBonds(*molecule);
  for (auto [a, b, onRing] : {std::tuple{1, 2, true},
                              {2, 3, true},
                              {4, 3, true},
                              {1, 4, true},
                              {5, 6, false},
                              {7, 8, true},
                              {9, 7, true},
                              {4, 5, false}}) {
    EXPECT_EQ(ringBonds.Contains(a, b), onRing) << a << "-" << b;
  }
}

TEST(MoleculeGraph, RingBondsFollowTheTablesAsTheyChange) {
  // A 4-ring 1-2-3-4 and a 3-ring 1-5-6 meet at atom 1, whose table lists its ring neighbours from the
  // highest down and atom 5 twice. The same molecule asked again after a direct table write must be answered
  // from the tables as they now are.
  auto molecule =
      BuildMolecule({"C", "C", "C", "C", "C", "C"}, {{1, 6}, {1, 5}, {5, 6}, {1, 4}, {1, 2}, {2, 3}, {3, 4}});
  TAtom& hub = *molecule->Atom(1);
  hub.Entry(FindFreeEntry(hub)) = hub.Entry(FindNeighbourEntry(hub, 5));
  const TRingBondSet before(*molecule);
  for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {5, 6}, {6, 1}})
    EXPECT_TRUE(before.Contains(a, b)) << a << "-" << b;
  TAtom& third = *molecule->Atom(3);
  third.Entry(FindNeighbourEntry(third, 4)) = TNeighbourEntry{};
  TAtom& fourth = *molecule->Atom(4);
  fourth.Entry(FindNeighbourEntry(fourth, 3)) = TNeighbourEntry{};
  const TRingBondSet after(*molecule);
  for (auto [a, b, onRing] :
       {std::tuple{1, 2, false}, {2, 3, false}, {3, 4, false}, {4, 1, false}, {1, 5, true}, {5, 6, true}, {6, 1, true}})
    EXPECT_EQ(after.Contains(a, b), onRing) << a << "-" << b;
  EXPECT_TRUE(before.Contains(1, 2));
  // Each atom's ring neighbours in the order of its table, the one listed twice once.
  const auto listed = [](std::span<const std::int32_t> atoms) {
    return std::vector<std::int32_t>(atoms.begin(), atoms.end());
  };
  EXPECT_EQ(listed(before.RingNeighbours(1)), (std::vector<std::int32_t>{6, 5, 4, 2}));
  EXPECT_EQ(listed(after.RingNeighbours(1)), (std::vector<std::int32_t>{6, 5}));
  EXPECT_TRUE(after.RingNeighbours(0).empty());
  EXPECT_TRUE(after.RingNeighbours(7).empty());
}

TEST(MoleculeGraph, ShortestPathThroughARingBond) {
  auto benzene = Ring(6);
  EXPECT_EQ(FindShortestPath(*benzene, 1, 2, {.minLength = 3}), (std::vector<std::int32_t>{1, 6, 5, 4, 3, 2}));
  auto chain = BuildMolecule({"C", "C", "C"}, {{1, 2}, {2, 3}});
  EXPECT_TRUE(FindShortestPath(*chain, 1, 2, {.minLength = 3}).empty());
  EXPECT_TRUE(FindShortestPath(*benzene, 1, 4, {.maxLevel = 3}).empty());
  std::vector<bool> excluded(7, false);
  excluded[2] = true;
  EXPECT_EQ(FindShortestPath(*benzene, 1, 3, {.excluded = &excluded}), (std::vector<std::int32_t>{1, 6, 5, 4, 3}));
}

TEST(MoleculeGraph, RecodingKeepsEachEndsMark) {
  // A ring drawn with chain kinds and a hash on the ring bond 1-2; a chain double bond outside the ring.
  auto molecule = Ring(5, bond_code::kChainSingle);
  molecule->SetBondCode(1, 2, BondWrite::Replace, bond_code::kHash);
  molecule->SetBondCode(3, 4, BondWrite::Replace, 16);
  molecule->AddAtom("O");
  molecule->SetBondCode(5, 6, BondWrite::Replace, bond_code::kDouble);
  EXPECT_TRUE(molecule->RecodeBondsByRing());
  EXPECT_EQ(molecule->GetBondCode(1, 2), 11);
  EXPECT_EQ(molecule->GetBondCode(2, 1), 31);
  EXPECT_EQ(molecule->GetBondCode(3, 4), 12);
  EXPECT_EQ(molecule->GetBondCode(4, 3), 32);
  EXPECT_EQ(molecule->GetBondCode(5, 6), 2) << "ring kinds are not demoted without a recheck";
  molecule->RecodeBondsByRing({.recheckRingKinds = true});
  EXPECT_EQ(molecule->GetBondCode(5, 6), 6);
}

TEST(MoleculeGraph, AromaticToSingleKeepsTheFlag) {
  auto molecule = Ring(6, bond_code::kAromatic);
  molecule->RecodeBondsByRing({.aromaticToSingle = true});
  EXPECT_EQ(molecule->GetBondCode(1, 2), bond_code::kSingle);
  EXPECT_TRUE(molecule->GetBondAromatic(2, 1));
}

TEST(MoleculeGraph, RecheckedAromaticBondsTakeTheFlag) {
  auto molecule = Ring(6, bond_code::kAromatic);
  ASSERT_FALSE(molecule->GetBondAromatic(1, 2));
  molecule->RecodeBondsByRing({.recheckRingKinds = true});
  EXPECT_EQ(molecule->GetBondCode(1, 2), bond_code::kAromatic);
  EXPECT_TRUE(molecule->GetBondAromatic(1, 2));
  EXPECT_TRUE(molecule->GetBondAromatic(2, 1));
}

TEST(MoleculeGraph, MatrixPoolKeepsAtMostFifty) {
  TConnMatrixManager& pool = TConnMatrixManager::Instance();
  auto molecule = Ring(3);
  std::vector<std::unique_ptr<TMolConnectionMatrix>> taken;
  for (std::size_t i = 0; i < TConnMatrixManager::kMaxSpare + 1; ++i) taken.push_back(pool.GetMatrix(*molecule));
  for (auto& matrix : taken) pool.ReleaseMatrix(matrix);
  EXPECT_EQ(pool.SpareCount(), TConnMatrixManager::kMaxSpare);
  EXPECT_TRUE(pool.GetMatrix(*molecule)->IsConnected(3, 1));
}

}  // namespace
}  // namespace ventrolo
