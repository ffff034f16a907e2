// Taking the molecule a calculation works on from the page.
#include "editor/molecule/extract_molecule.h"

#include <gtest/gtest.h>

#include "chem/convert/ed_molecule.h"
#include "chem/formula/molecule_formula.h"
#include "chem/molecule/molecule.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "structure_fixture.h"

namespace ventrolo::test {
namespace {

using ExtractMoleculeTest = StructurePage;

TEST_F(ExtractMoleculeTest, TheOnlyStructureOrTheOnlyWhollySelectedOneIsMeant) {
  auto first = Chain(3, 100, 100);
  EXPECT_NE(SingleMolecule(*page), nullptr);
  auto second = Chain(2, 100, 500);
  EXPECT_EQ(SingleMolecule(*page), nullptr) << "two structures, nothing selected";
  SelectAll(*second[0]->Owner);
  std::unique_ptr<TEdMol> meant = SingleMolecule(*page);
  ASSERT_NE(meant, nullptr);
  EXPECT_EQ(meant->Atoms().Count(), 2);
  second[0]->ExcludeState(kStateSelected);
  EXPECT_EQ(SingleMolecule(*page), nullptr) << "only a part is selected";
}

TEST_F(ExtractMoleculeTest, CollectingRefusesPartsAndSeveralFragmentsUnlessAllowed) {
  auto first = Chain(3, 100, 100);
  auto second = Chain(2, 100, 500);
  TCollectOutcome outcome;
  EXPECT_EQ(CollectMolecules(*page, true, false, false, outcome), nullptr);
  EXPECT_EQ(outcome, TCollectOutcome::SeveralFragments);
  std::unique_ptr<TEdMol> both = CollectMolecules(*page, true, true, false, outcome);
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->Atoms().Count(), 5);

  first[0]->IncludeState(kStateSelected);
  first[1]->IncludeState(kStateSelected);
  EXPECT_EQ(CollectMolecules(*page, false, true, false, outcome), nullptr);
  EXPECT_EQ(outcome, TCollectOutcome::PartOfAStructure);
  std::unique_ptr<TEdMol> part = CollectMolecules(*page, true, false, false, outcome);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->Atoms().Count(), 2);
}

TEST_F(ExtractMoleculeTest, TheStructureComesOutAsAMoleculeObject) {
  Chain(3, 100, 100);
  EXPECT_NE(ExtractMolecule(*page, 0), nullptr);
  page->FreeAll();
  EXPECT_EQ(ExtractMolecule(*page, kRequestParts), nullptr);
}

TEST_F(ExtractMoleculeTest, ASelectedPartEndsInRGroupsUnlessTakenBare) {
  auto ring = Ring(6, 300, 300);
  for (TEdAtom* atom : ring) atom->CheckValence();
  ring[0]->IncludeState(kStateSelected);
  const std::uint32_t part = kRequestParts | kRequestSeveral | kRequestPerceive;
  const struct {
    std::uint32_t request;
    const char* formula;
  } cases[] = {{part, "CH2?"}, {part | kRequestBare, "CH2"}};
  for (const auto& c : cases) {
    std::unique_ptr<TEdMolecule> molecule = ExtractMolecule(*page, c.request);
    ASSERT_NE(molecule, nullptr);
    EXPECT_EQ(FormulaTextPlain(*molecule, false), c.formula) << c.request;
  }
}

TEST_F(ExtractMoleculeTest, TheFormulaIsTheSameWithoutPerception) {
  // Benzene, which perception finds aromatic, beside a chain that ends in a label: the status line takes the
  // formula without perceiving rings.
  auto ring = Ring(6, 300, 300);
  TEdBonds& bonds = ring[0]->Owner->Bonds();
  for (int i = 0; i < bonds.Count(); i += 2) bonds.At(i)->SetOrder(kOrderDouble);
  auto chain = Chain(3, 100, 600);
  chain.back()->SetLabel("CO2H", false);
  for (TEdMol* mol : Molecules()) {
    for (TEdAtom* atom : mol->Atoms()) atom->CheckValence();
  }
  const std::uint32_t bare = kRequestParts | kRequestSeveral | kRequestBare;
  std::unique_ptr<TEdMolecule> perceived = ExtractMolecule(*page, bare | kRequestPerceive);
  std::unique_ptr<TEdMolecule> plain = ExtractMolecule(*page, bare);
  ASSERT_NE(perceived, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(FormulaTextPlain(*plain, false), FormulaTextPlain(*perceived, false));
  EXPECT_EQ(FormulaTextPlain(*plain, false), "C9H12O2");
}

}  // namespace
}  // namespace ventrolo::test
