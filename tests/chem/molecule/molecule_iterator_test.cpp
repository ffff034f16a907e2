#include "chem/molecule/molecule_iterator.h"

#include <gtest/gtest.h>

#include "build_molecule.h"

namespace ventrolo {
namespace {

TEST(MoleculeIterator, WalksAtomsAndNeighbours) {
  auto molecule = test::BuildMolecule({"C", "O", "N"}, {{1, 2}, {1, 3}});
  std::swap(molecule->Atom(1)->Entry(1), molecule->Atom(1)->Entry(7));
  TMoleculeIterator iterator(molecule.get());
  std::vector<int> seen;
  const auto collect = [&](MoleculeElement element) {
    if (auto* atom = std::get_if<TAtom*>(&element)) seen.push_back((*atom)->AtomNo);
    if (auto* neighbour = std::get_if<NeighbourIndex>(&element)) seen.push_back(neighbour->index);
  };
  iterator.ForEach(collect);
  EXPECT_TRUE(seen.empty());
  iterator.SetMode(IterationMode::Atoms);
  iterator.ForEach(collect);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  seen.clear();
  EXPECT_FALSE(iterator.SetNeighboursOf(3));
  EXPECT_EQ(iterator.Mode(), IterationMode::Atoms);
  EXPECT_TRUE(iterator.SetNeighboursOf(0));
  iterator.ForEach(collect);
  EXPECT_EQ(seen, (std::vector<int>{2, 1})) << "entries behind a gap are walked too";
}

TEST(MoleculeIterator, WalksNoAttachedDataThatIsNotThere) {
  auto molecule = test::BuildMolecule({"C", "O"}, {{1, 2}});
  TMoleculeIterator iterator(molecule.get());
  int calls = 0;
  const auto count = [&](MoleculeElement) { ++calls; };
  for (const IterationMode mode : {IterationMode::SpecialBonds, IterationMode::Monomers}) {
    iterator.SetMode(mode);
    iterator.ForEach(count);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(molecule->SpecialBonds(), nullptr) << "walking creates no collection";
  EXPECT_EQ(molecule->Monomers(), nullptr);
  auto lone = test::BuildMolecule({"C"}, {});
  TMoleculeIterator single(lone.get());
  ASSERT_TRUE(single.SetNeighboursOf(0));
  single.ForEach(count);
  EXPECT_EQ(calls, 0) << "an atom without neighbours";
  EXPECT_FALSE(TMoleculeIterator(nullptr).SetNeighboursOf(0));
}

}  // namespace
}  // namespace ventrolo
