// Atoms and bonds as the drawing tools and readers add them: the molecule a first atom makes, bonds that
// exist once, the bond length for a size, joining two molecules and dropping one atom onto another.
#include <gtest/gtest.h>

#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/settings/mol_pref.h"
#include "molecule_fixture.h"

namespace ventrolo::test {
namespace {

const TElement* Carbon() { return ElementTable().At(kCarbonPosition); }

class AddAtoms : public ::testing::Test {
 protected:
  void SetUp() override { RegisterDrawingKinds(); }
  TPicture picture{nullptr, 300};
};

TEST_F(AddAtoms, AFirstAtomMakesAMoleculeAtTheEndAndABondExistsOnce) {
  AddChain(picture, 2, 0, 0);
  TEdAtom* a = AddEdAtom(picture, Carbon(), nullptr, 100, 300, 0, 1);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(picture.ObjectCount(), 2);
  EXPECT_EQ(picture.GetObject(1), a->Owner);
  EXPECT_EQ(a->Owner->Atoms().Count(), 1);
  TEdAtom* b = AddEdAtom(picture, Carbon(), a->Owner, 183, 300, 0, 1);
  EXPECT_NE(AddEdSingleBond(a, b, 1), nullptr);
  EXPECT_EQ(AddEdSingleBond(a, b, 1), nullptr);
  EXPECT_EQ(AddEdBond(b, a, kOrderDouble, 1), nullptr);
  EXPECT_EQ(a->Owner->Bonds().Count(), 1);
}

TEST_F(AddAtoms, TheBondLengthFollowsTheSizeOnlyWhileSizingFollows) {
  TMolPref& pref = GetMolPref();
  const TMolPref saved = pref;
  pref.StandardBondLength = 83;
  pref.SizingByFactor = true;
  EXPECT_EQ(DefaultBondLength(0.0f), 83);
  EXPECT_EQ(DefaultBondLength(2.0f), 166);
  EXPECT_EQ(DefaultBondLength(-1.0f), -83);
  pref.SizingByFactor = false;
  EXPECT_EQ(DefaultBondLength(2.0f), 83);
  pref = saved;
}

TEST_F(AddAtoms, JoiningTwoMoleculesKeepsTheFirstAndFusingKeepsTheTargetsElementAndPlace) {
  TEdMol* first = AddChain(picture, 2, 0, 0);
  TEdMol* second = AddChain(picture, 3, 0, 200);
  TEdAtom* end = first->Atoms().At(1);
  MergeAtomMolecules(end, second->Atoms().At(0));
  ASSERT_EQ(picture.ObjectCount(), 1);
  EXPECT_EQ(picture.GetObject(0), first);
  EXPECT_EQ(first->Atoms().Count(), 5);
  EXPECT_EQ(first->Bonds().Count(), 4);

  // A carbon dropped onto an oxygen bonded to it: the oxygen stays where it was and takes the carbon's other
  // bonds. (Nitrogen, the element of the style samples, takes a carbon's data when one is dropped on it.)
  TEdAtom* carbon = first->Atoms().At(2);
  TEdAtom* oxygen = AddEdAtom(picture, FindElement("O"), first, 400, 0, 0, 1);
  AddEdSingleBond(carbon, oxygen, 1);
  FuseAtoms(oxygen, carbon);
  EXPECT_EQ(first->Atoms().IndexOf(carbon), -1);
  EXPECT_EQ(oxygen->AtomicNumber(), 8);
  EXPECT_FLOAT_EQ(oxygen->X, 400.0f);
  EXPECT_FLOAT_EQ(oxygen->Y, 0.0f);
  EXPECT_EQ(oxygen->Neighbours.Count(), 2);
  EXPECT_NE(FindBondBetween(oxygen, end), nullptr);
  EXPECT_NE(FindBondBetween(oxygen, first->Atoms().At(2)), nullptr);
  EXPECT_EQ(first->Bonds().Count(), 4);
}

}  // namespace
}  // namespace ventrolo::test
