// Placing structures on a page beside what is there or in place of it.
#include "editor/molecule/place_molecule.h"

#include <gtest/gtest.h>

#include <cmath>

#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "molecule_object.h"
#include "structure_fixture.h"

namespace ventrolo::test {
namespace {

class RecordingSite : public TPlacementSite {
 public:
  explicit RecordingSite(TPicture& page) : page_(page) {}
  TPicture& PlacementPage() override { return page_; }
  std::int32_t PlacementPageWidth() override { return 2400; }
  std::int32_t PlacementPageTop() override { return 100; }
  void WarnVisibilityConflict() override {}
  TReplaceAnswer AskReplacePage() override {
    ++questions;
    return answer;
  }
  void BeforeReplacingPage() override { ++replacements; }
  void AfterReplacingPage() override {}
  void ClearPageSelection() override { ++selectionsCleared; }
  void InsertPlacedPicture(TPicture& /*picture*/) override { ++pictures; }
  void StructurePlaced(TEdMol& mol, bool replacedPage) override {
    placed = &mol;
    replaced = replacedPage;
  }

  TReplaceAnswer answer = TReplaceAnswer::Add;
  int questions = 0;
  int replacements = 0;
  int selectionsCleared = 0;
  int pictures = 0;
  TEdMol* placed = nullptr;
  bool replaced = false;

 private:
  TPicture& page_;
};

class PlaceMolecule : public StructurePage {
 protected:
  /// A free-standing drawn chain with bonds of the given length.
  std::unique_ptr<TEdMol> LooseChain(int n, float length) {
    auto mol = std::make_unique<TEdMol>(source.get());
    TEdAtom* previous = nullptr;
    for (int i = 0; i < n; ++i) {
      TEdAtom* atom = AddEdAtom(*source, nullptr, mol.get(), 50 + length * static_cast<float>(i), 50, 0, 1);
      if (previous != nullptr) AddEdSingleBond(previous, atom, 1);
      previous = atom;
    }
    return mol;
  }
  static float FirstBondLength(const TEdMol& mol) { return mol.Bonds().At(0)->GetLength(); }

  std::unique_ptr<TPicture> source = std::make_unique<TPicture>(nullptr, 300);
  RecordingSite site{*page};
};

TEST_F(PlaceMolecule, AnEmptyStructureLeavesThePageUntouchedAndAsksNothing) {
  Chain(3, 100, 100);
  TEdMol empty(source.get());
  site.answer = TReplaceAnswer::Replace;
  EXPECT_FALSE(PutMolecule(site, nullptr, &empty, {.Check = true}));
  EXPECT_FALSE(PutMolecule(site, nullptr, nullptr, {.Check = true}));
  EXPECT_EQ(site.questions, 0);
  EXPECT_EQ(site.replacements, 0);
  EXPECT_EQ(page->ObjectCount(), 1);
}

TEST_F(PlaceMolecule, CancelLeavesThePageAsItWas) {
  Chain(3, 100, 100);
  auto chain = LooseChain(3, 40);
  site.answer = TReplaceAnswer::Cancel;
  EXPECT_FALSE(PutMolecule(site, nullptr, chain.get(), {.Check = true}));
  EXPECT_EQ(site.questions, 1);
  EXPECT_EQ(page->ObjectCount(), 1);
}

TEST_F(PlaceMolecule, AddingSelectsACopyAtTheStandardBondLength) {
  Chain(3, 100, 100);
  auto chain = LooseChain(3, 40);
  EXPECT_TRUE(PutMolecule(site, nullptr, chain.get(), {.Check = true}));
  ASSERT_NE(site.placed, nullptr);
  EXPECT_FALSE(site.replaced);
  EXPECT_EQ(page->ObjectCount(), 2);
  EXPECT_NEAR(FirstBondLength(*site.placed), static_cast<float>(DefaultBondLength(0.0f)), 0.5f);
  for (const TEdAtom* atom : site.placed->Atoms()) EXPECT_TRUE(atom->IsSelected());
  EXPECT_NEAR(FirstBondLength(*chain), 40.0f, 0.01f) << "the caller's molecule is not changed";
  EXPECT_EQ(site.questions, 1);
}

TEST_F(PlaceMolecule, ReplacingFitsTheStructureUnderTheTopOfThePage) {
  Chain(3, 100, 100);
  auto chain = LooseChain(4, 200);
  site.answer = TReplaceAnswer::Replace;
  EXPECT_TRUE(PutMolecule(site, nullptr, chain.get(), {.Check = true}));
  EXPECT_EQ(site.replacements, 1);
  EXPECT_TRUE(site.replaced);
  ASSERT_EQ(page->ObjectCount(), 1);
  ASSERT_EQ(site.placed, Molecules()[0]);
  EXPECT_NEAR(FirstBondLength(*site.placed), static_cast<float>(DefaultBondLength(0.0f)), 0.5f);
  const TRect bounds = site.placed->GetBoundsRect();
  EXPECT_NEAR(BoundsCenter(bounds).X, 1200.0f, 2.0f);
  EXPECT_NEAR(bounds.Top, 140, 2);
}

TEST_F(PlaceMolecule, UnchangedStylingKeepsTheSize) {
  auto chain = LooseChain(2, 40);
  EXPECT_TRUE(PutMolecule(site, nullptr, chain.get(), {.Styling = TDrawnStyling::Unchanged}));
  ASSERT_NE(site.placed, nullptr);
  EXPECT_NEAR(FirstBondLength(*site.placed), 40.0f, 0.01f);
  EXPECT_EQ(site.questions, 0);
}

TEST_F(PlaceMolecule, AMoleculeObjectWithoutAtomsIsRefused) {
  Chain(2, 100, 100);
  site.answer = TReplaceAnswer::Replace;
  EXPECT_FALSE(PutMolecule(site, &EmptyMoleculeObject(), nullptr, {.Kind = TPlaceSourceKind::Molecule, .Check = true}));
  EXPECT_EQ(site.questions, 0);
  EXPECT_EQ(page->ObjectCount(), 1);
}

}  // namespace
}  // namespace ventrolo::test
