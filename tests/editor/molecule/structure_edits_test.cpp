// Deleting, fusing and splitting the structures of a page, without a window.
#include <gtest/gtest.h>

#include "chem/elements/element_table.h"
#include "document/shapes/draw_group.h"
#include "editor/molecule/delete_selection.h"
#include "editor/molecule/fuse_atoms.h"
#include "editor/molecule/mol_selection.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/delocalization.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/markush_shadow.h"
#include "edmol/settings/mol_pref.h"
#include "structure_fixture.h"

namespace ventrolo::test {
namespace {

using DeleteSelection = StructurePage;

TEST_F(DeleteSelection, DeletingABridgeLeavesTwoMolecules) {
  auto left = Ring(6, 200, 300);
  auto right = Ring(6, 500, 300, left[0]->Owner);
  TEdBond* bridge = AddEdSingleBond(left[0], right[3], 1);
  ASSERT_NE(bridge, nullptr);
  ASSERT_EQ(Molecules().size(), 1u);
  bridge->IncludeState(kStateSelected);

  TRect area;
  EXPECT_TRUE(DeleteMolSelection(*page, area, {}));

  const auto molecules = Molecules();
  ASSERT_EQ(molecules.size(), 2u);
  for (TEdMol* mol : molecules) {
    EXPECT_EQ(mol->Atoms().Count(), 6);
    EXPECT_EQ(mol->Bonds().Count(), 6);
    for (TEdAtom* atom : mol->Atoms()) EXPECT_EQ(atom->Owner, mol);
  }
  // The atoms are moved, not copied: the pointers held before stay good.
  EXPECT_EQ(left[0]->Owner, molecules[0]);
  EXPECT_EQ(right[3]->Owner, molecules[1]);
  EXPECT_FALSE(area.IsEmpty());
}

TEST_F(DeleteSelection, AShadowLosesTheShadingOfADeletedBond) {
  auto ring = Ring(6, 400, 400);
  TEdMol& mol = *ring[0]->Owner;
  const sys::TGUID id = sys::NewGUID();
  for (TEdAtom* atom : ring) atom->AddLink(id);
  mol.AddInMolObject(std::make_unique<TNewMarkushShadow>(mol, nullptr, id, false, true));
  const auto* shadow = static_cast<const TNewMarkushShadow*>(mol.InMolObjects->At(0));
  ASSERT_NE(shadow->Group, nullptr);
  const std::int32_t before = shadow->Group->Members.Count();
  FindBondBetween(ring[0], ring[1])->IncludeState(kStateSelected);
  TRect area;
  ASSERT_TRUE(DeleteMolSelection(*page, area, {}));
  ASSERT_EQ(Molecules().size(), 1u);
  ASSERT_NE(shadow->Group, nullptr);
  EXPECT_LT(shadow->Group->Members.Count(), before);
  EXPECT_EQ(shadow->Group->Members.Count(), BuildMarkushShadowGroup(mol, id, false, nullptr)->Members.Count());
}

TEST_F(DeleteSelection, AtomInTheMiddleOfAChainSplitsIt) {
  auto chain = Chain(5, 100, 300);
  chain[2]->IncludeStateWithBonds(kStateSelected);
  TRect area;
  DeleteMolSelection(*page, area, {});
  const auto molecules = Molecules();
  ASSERT_EQ(molecules.size(), 2u);
  EXPECT_EQ(molecules[0]->Atoms().Count(), 2);
  EXPECT_EQ(molecules[1]->Atoms().Count(), 2);
}

TEST_F(DeleteSelection, IsolatedAtomsGoOnlyWhenAsked) {
  struct Case {
    bool dropIsolated;
    bool preference;
    std::size_t molecules;
    int atomsLeft;
  };
  for (const Case& c : {Case{true, true, 1, 2}, Case{false, true, 2, 3}, Case{true, false, 2, 3}}) {
    page->FreeAll();
    auto chain = Chain(3, 100, 300);
    chain[0]->Owner->Bonds().At(0)->IncludeState(kStateSelected);
    const bool saved = GetMolPref().DeleteIsolatedAtoms;
    GetMolPref().DeleteIsolatedAtoms = c.preference;
    TRect area;
    DeleteMolSelection(*page, area, {.DropIsolated = c.dropIsolated});
    GetMolPref().DeleteIsolatedAtoms = saved;
    EXPECT_EQ(Molecules().size(), c.molecules);
    int atoms = 0;
    for (TEdMol* mol : Molecules()) atoms += mol->Atoms().Count();
    EXPECT_EQ(atoms, c.atomsLeft);
  }
}

TEST_F(DeleteSelection, EmptiedMoleculesAreFreedAndEveryFreedObjectIsReported) {
  auto ring = Ring(5, 300, 300);
  Chain(2, 800, 300);
  SelectAll(*ring[0]->Owner);
  int reported = 0;
  TRect area;
  DeleteMolSelection(*page, area, {.BeforeFree = [&reported](const TEdObject&) { ++reported; }});
  EXPECT_EQ(Molecules().size(), 1u);
  EXPECT_EQ(page->ObjectCount(), 1);
  EXPECT_EQ(reported, 10);
}

TEST_F(DeleteSelection, ADelocalisationLosesTheCentreAtomThatIsDeleted) {
  auto chain = Chain(3, 100, 300);
  TEdMol* mol = chain[0]->Owner;
  TEdAtom* centre = AddEdAtom(*page, nullptr, mol, 170, 350, 0, 1);
  centre->ChargeHolder = true;
  auto system = std::make_unique<TDelocalization>(3, 2, false, false);
  system->Insert(mol->Bonds().At(0));
  system->Insert(mol->Bonds().At(1));
  system->CentreAtom = centre;
  TDelocalization* held = system.get();
  mol->AddInMolObject(std::move(system));
  held->Recalculate();
  centre->IncludeState(kStateSelected);
  TRect area;
  DeleteMolSelection(*page, area, {});
  ASSERT_EQ(Molecules().size(), 1u);
  EXPECT_EQ(mol->Atoms().Count(), 3);
  ASSERT_TRUE(mol->InMolObjects && mol->InMolObjects->Count() == 1);
  EXPECT_EQ(held->CentreAtom, nullptr);

  // Deleting a bond of the system takes the system with it.
  mol->Bonds().At(0)->IncludeState(kStateSelected);
  DeleteMolSelection(*page, area, {.DropIsolated = false});
  for (TEdMol* part : Molecules()) EXPECT_TRUE(!part->InMolObjects || part->InMolObjects->IsEmpty());
}

TEST_F(DeleteSelection, AtomsThatLoseABondOrTheirDelocalisationAreCheckedAtOnce) {
  // C0-C1-N-C2 with a methyl on the nitrogen; the nitrogen's delocalisation counts it a valence more, so
  // its three bonds call for a positive charge.
  auto chain = Chain(4, 100, 300);
  TEdMol* mol = chain[0]->Owner;
  TEdAtom* n = chain[2];
  n->ReplaceElement(FindElement("N", true));
  AddEdSingleBond(n, AddEdAtom(*page, nullptr, mol, n->X, n->Y + 60, 0, 1), 1);
  auto system = std::make_unique<TDelocalization>(3, 2, false, false);
  for (int i = 0; i < 3; ++i) system->Insert(mol->Bonds().At(i));
  TDelocalization* held = system.get();
  mol->AddInMolObject(std::move(system));
  held->Recalculate();
  n->CheckValence();
  ASSERT_EQ(n->Charge, 1);

  // The first bond goes, and the delocalisation with it.
  mol->Bonds().At(0)->IncludeState(kStateSelected);
  TRect area;
  DeleteMolSelection(*page, area, {.DropIsolated = false});
  EXPECT_TRUE(!mol->InMolObjects || mol->InMolObjects->IsEmpty());
  EXPECT_EQ(chain[1]->Hydrogens, 3) << "the end of the chain that lost its bond";
  EXPECT_EQ(n->Charge, 0) << "the nitrogen has three valences again";
  EXPECT_EQ(n->Hydrogens, 0);
}

using FuseAtomsOnPage = StructurePage;

TEST_F(FuseAtomsOnPage, DraggingAnAtomOntoAnotherFusesThem) {
  auto fixed = Chain(2, 100, 300);
  auto moved = Chain(2, 400, 500);
  SelectAll(*moved[0]->Owner);
  // Dropped a little off the fixed chain's end.
  MoveMolSelection(*page, fixed[1]->X - moved[0]->X + 2, fixed[1]->Y - moved[0]->Y + 1);

  ASSERT_TRUE(SnapSelectionToAtoms(*page, *page, true, nullptr, TFuseCandidates::AllMolecules));
  EXPECT_FLOAT_EQ(moved[0]->X, fixed[1]->X);
  EXPECT_EQ(moved[0]->FusePartner, fixed[1]);
  EXPECT_EQ(moved[1]->FusePartner, nullptr);

  TRect area;
  ResetBounds(area);
  EXPECT_EQ(FuseMarkedAtoms(*page, area), 1);
  const auto molecules = Molecules();
  ASSERT_EQ(molecules.size(), 1u);
  EXPECT_EQ(molecules[0]->Atoms().Count(), 3);
  EXPECT_EQ(molecules[0]->Bonds().Count(), 2);
  EXPECT_EQ(fixed[1]->BondCount(), 2);
}

TEST_F(FuseAtomsOnPage, ABondDroppedOnABondLeavesOneBondOfTheDroppedOrder) {
  auto fixed = Chain(2, 100, 300);
  auto moved = Chain(2, 100, 600);
  moved[0]->Owner->Bonds().At(0)->SetOrder(kOrderDouble);
  SelectAll(*moved[0]->Owner);
  MoveMolSelection(*page, 0, -300);
  SnapSelectionToAtoms(*page, *page, true, nullptr, TFuseCandidates::AllMolecules);
  TRect area;
  ResetBounds(area);
  EXPECT_EQ(FuseMarkedAtoms(*page, area), 2);
  const auto molecules = Molecules();
  ASSERT_EQ(molecules.size(), 1u);
  ASSERT_EQ(molecules[0]->Bonds().Count(), 1);
  EXPECT_EQ(molecules[0]->Atoms().Count(), 2);
  EXPECT_EQ(molecules[0]->Bonds().At(0)->Order, kOrderDouble);
}

TEST_F(FuseAtomsOnPage, AnAtomThatNamesItselfAsPartnerEndsTheLoop) {
  auto chain = Chain(3, 100, 300);
  chain[1]->FusePartner = chain[1];
  TRect area;
  ResetBounds(area);
  EXPECT_EQ(FuseMarkedAtoms(*page, area), 0);
  EXPECT_EQ(chain[1]->FusePartner, nullptr);
  EXPECT_EQ(chain[0]->Owner->Atoms().Count(), 3);
}

TEST_F(FuseAtomsOnPage, SelectedTaggedAndForbiddenAtomsAreNoTargets) {
  auto chain = Chain(2, 100, 300);
  const TPoint at = RPointToPoint(chain[0]->Position());
  EXPECT_EQ(FindFuseTarget(*page, at, true, nullptr, TFuseCandidates::AllMolecules), chain[0]);
  EXPECT_EQ(FindFuseTarget(*page, at, true, nullptr, TFuseCandidates::None), nullptr);
  EXPECT_EQ(FindFuseTarget(*page, at, true, nullptr, TFuseCandidates::SameMolecule), nullptr);
  chain[0]->IncludeState(kStateSelected);
  EXPECT_EQ(FindFuseTarget(*page, at, true, nullptr, TFuseCandidates::AllMolecules), nullptr);
  chain[0]->ExcludeState(kStateSelected);
  chain[0]->ChargeHolder = true;
  EXPECT_EQ(FindFuseTarget(*page, at, true, nullptr, TFuseCandidates::AllMolecules), nullptr);
}

TEST_F(FuseAtomsOnPage, ExactHitSquareExcludesItsRightAndBottomEdges) {
  auto chain = Chain(1, 100, 300);
  const std::int32_t half = page->Resolution() / 70;
  const TPoint atom = RPointToPoint(chain[0]->Position());
  EXPECT_NE(FindFuseTarget(*page, {atom.X + half, atom.Y + half}, true, nullptr, TFuseCandidates::AllMolecules),
            nullptr);
  EXPECT_EQ(FindFuseTarget(*page, {atom.X - half, atom.Y}, true, nullptr, TFuseCandidates::AllMolecules), nullptr);
}

using SplitMolecules = StructurePage;

TEST_F(SplitMolecules, ThreeFragmentsBecomeThreeMoleculesInPlace) {
  auto first = Chain(2, 100, 100);
  auto second = Chain(3, 100, 400, first[0]->Owner);
  auto third = Ring(6, 600, 600, first[0]->Owner);
  Chain(2, 900, 900);
  TEdMol* mol = first[0]->Owner;
  EXPECT_EQ(SplitMoleculeInPlace(*mol), 3);
  const auto molecules = Molecules();
  ASSERT_EQ(molecules.size(), 4u);
  EXPECT_EQ(molecules[0], mol);
  EXPECT_EQ(second[0]->Owner, molecules[1]);
  EXPECT_EQ(third[0]->Owner, molecules[2]);
  EXPECT_EQ(molecules[2]->Bonds().Count(), 6);
  EXPECT_EQ(SplitMoleculeInPlace(*molecules[2]), 1);
}

}  // namespace
}  // namespace ventrolo::test
