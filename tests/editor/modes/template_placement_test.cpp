#include <gtest/gtest.h>

#include <cmath>

#include "editor/modes/page_fixture.h"
#include "editor/modes/template_library.h"
#include "editor/modes/template_placement.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {
namespace {

/// A ring template of n atoms taken up: all selected, its first atom and bond the anchors.
struct TRingTemplate {
  explicit TRingTemplate(int n) {
    Mol = Drag.Ring(n, 2000, 2000);
    Mol->IncludeStateInAll(kStateSelected);
    Placement = std::make_unique<TTemplatePlacement>(Drag.Picture, Mol->Atoms().At(0), Mol->Bonds().At(0));
  }
  test::TTestPage Drag;
  TEdMol* Mol = nullptr;
  std::unique_ptr<TTemplatePlacement> Placement;
};

std::pair<int, int> AtomsAndBonds(const TPicture& page) {
  int atoms = 0;
  int bonds = 0;
  for (const TEdMol* mol : PageMolecules(page)) {
    atoms += mol->Atoms().Count();
    bonds += mol->Bonds().Count();
  }
  return {atoms, bonds};
}

TEST(TemplatePlacement, BenzeneOnABenzeneBondGivesNaphthalene) {
  test::TTestPage page;
  TEdMol* benzene = page.Ring(6, 500, 500);
  TRingTemplate ring(6);
  for (int variant : {0, 1, 2, 3, 4})
    ASSERT_GT(ring.Placement->AttachAtBond(page.Picture, *benzene->Bonds().At(2), variant), 0);
  // Left to itself it chooses a side away from the ring.
  ASSERT_GT(ring.Placement->AttachAtBond(page.Picture, *benzene->Bonds().At(2), 0), 0);
  TRect area{};
  ASSERT_EQ(PutTemplateOnPage(page.Picture, ring.Drag.Picture, area), 1);
  EXPECT_EQ(PageMolecules(page.Picture).size(), 1u);
  EXPECT_EQ(AtomsAndBonds(page.Picture), std::make_pair(10, 11));
  TEdMol* naphthalene = PageMolecules(page.Picture)[0];
  int fused = 0;
  for (const TEdAtom* atom : naphthalene->Atoms()) fused += atom->BondCount() == 3;
  EXPECT_EQ(fused, 2);
}

TEST(TemplatePlacement, AttachingAtAnAtomAddsOneBondOrFusesTheAnchor) {
  test::TTestPage page;
  TEdAtom* a = page.Atom("C", 500, 500);
  TEdAtom* b = page.Atom("C", 583, 500, a->Owner);
  page.Bond(a, b);
  TRingTemplate ring(5);
  ASSERT_EQ(ring.Placement->PrepareAtomAttach(*b, {}), 2);
  const int chosen = ring.Placement->AttachAtAtom(page.Picture, *b, {}, 0);
  ASSERT_GE(chosen, 1);
  ASSERT_LE(chosen, 4);
  ASSERT_NE(ring.Placement->LinkAtom(), nullptr);
  EXPECT_NEAR(ring.Placement->LinkAtom()->X, b->X, 0.01);
  EXPECT_NEAR(ring.Placement->LinkAtom()->Y, b->Y, 0.01);
  const double anchorDistance =
      std::hypot(ring.Placement->AnchorAtom()->X - b->X, ring.Placement->AnchorAtom()->Y - b->Y);
  EXPECT_NEAR(anchorDistance, 83.0, 0.5) << "the new bond takes the length of the page's bonds";
  TRect area{};
  PutTemplateOnPage(page.Picture, ring.Drag.Picture, area);
  EXPECT_EQ(AtomsAndBonds(page.Picture), std::make_pair(2 + 5, 1 + 5 + 1)) << "cyclopentylethane";

  // With Fuse the anchor atom itself lands on the page atom: spiro or fused at that atom.
  test::TTestPage second;
  TEdAtom* c = second.Atom("C", 500, 500);
  TRingTemplate fuse(6);
  const TAtomAttachOptions fusing{.Fuse = true};
  ASSERT_EQ(fuse.Placement->PrepareAtomAttach(*c, fusing), 3);
  ASSERT_GE(fuse.Placement->AttachAtAtom(second.Picture, *c, fusing, 0), 1);
  EXPECT_EQ(fuse.Placement->LinkAtom(), nullptr);
  PutTemplateOnPage(second.Picture, fuse.Drag.Picture, area);
  EXPECT_EQ(AtomsAndBonds(second.Picture), std::make_pair(6, 6));
}

TEST(TemplatePlacement, ChosenVariantsAndMirrorsComeFromTheSavedPositions) {
  test::TTestPage page;
  TEdAtom* a = page.Atom("C", 500, 500);
  TRingTemplate ring(6);
  ring.Placement->PrepareAtomAttach(*a, {});
  // Every variant, asked for twice, puts the template in the same place.
  for (int variant = 1; variant <= 6; ++variant) {
    ring.Placement->AttachAtAtom(page.Picture, *a, {}, variant);
    const TRPoint first = ring.Placement->AnchorAtom()->Position();
    ring.Placement->AttachAtAtom(page.Picture, *a, {}, variant);
    EXPECT_EQ(ring.Placement->AnchorAtom()->Position(), first) << variant;
  }
  ring.Placement->MoveFreely({100, 100});
  EXPECT_EQ(ring.Placement->LinkAtom(), nullptr);
  EXPECT_EQ(RPointToPoint(ring.Placement->AnchorAtom()->Position()), (TPoint{100, 100}));
  const TRPoint below = ring.Mol->Atoms().At(3)->Position();
  ring.Placement->NextMirror();
  ring.Placement->NextMirror();
  ring.Placement->MoveFreely({100, 100});
  EXPECT_NEAR(ring.Mol->Atoms().At(3)->Y, 200 - below.Y, 0.01) << "mirrored about the horizontal line";
}

TEST(TemplatePlacement, CrowdingCountsOnlyPageAtomsUnderTheTemplate) {
  test::TTestPage page;
  TRingTemplate ring(6);
  ring.Placement->MoveFreely({100, 100});
  EXPECT_EQ(ring.Placement->CrowdingScore(page.Picture), 0);
  page.Atom("C", 5000, 5000);
  EXPECT_EQ(ring.Placement->CrowdingScore(page.Picture), 0);
  page.Atom("C", 100, 150);
  EXPECT_GT(ring.Placement->CrowdingScore(page.Picture), 0);
}

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

TEST(TemplateLibrary, EveryTemplateLoadsAsItsRingAtTheStandardLength) {
  test::RegisterElementsAndDrawingKinds();
  TPicture picture(nullptr, 300);
  const std::array<int, kTemplateNames.size()> sizes{6, 3, 4, 5, 6, 7, 8};
  for (std::size_t i = 0; i < kTemplateNames.size(); ++i) {
    std::unique_ptr<TEdMol> mol = LoadTemplate(kTemplateNames[i], picture);
    ASSERT_NE(mol, nullptr) << kTemplateNames[i];
    EXPECT_EQ(mol->Atoms().Count(), sizes[i]) << kTemplateNames[i];
    EXPECT_EQ(mol->Bonds().Count(), sizes[i]) << kTemplateNames[i];
    EXPECT_NEAR(mol->Bonds().At(0)->GetLength(), kStandardBondLength, 1.0) << kTemplateNames[i];
  }
  int doubles = 0;
  std::unique_ptr<TEdMol> benzene = LoadTemplate("BENZENE", picture);
  for (const TEdBond* bond : benzene->Bonds()) doubles += bond->Order == kOrderDouble;
  EXPECT_EQ(doubles, 3);
  EXPECT_EQ(LoadTemplate("RING9", picture), nullptr);
}

}  // namespace
}  // namespace ventrolo
