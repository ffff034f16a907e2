// The drawn molecule: its stored form, copies between pictures, damaged records, fragments, placing into a
// picture and its sizes.
#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "base/write_marker.h"
#include "document/objects/kind_registry.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/atom_style.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/intersect_style.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/aroma_ring.h"
#include "edmol/objects/monomer.h"
#include "edmol/settings/mol_pref.h"
#include "molecule_fixture.h"
#include "support/reader_fuzz.h"

namespace ventrolo::test {
namespace {

class MoleculeTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterDrawingKinds(); }

  /// Benzene as drawn: a ring with its aromatic circle, an anchor atom and a methyl group.
  TEdMol* Toluene(TPicture& picture) {
    TEdMol* mol = AddRing(picture, 6, 400, 400);
    auto ring = std::make_unique<TAromaRing>(6, 1);
    for (TEdBond* bond : mol->Bonds()) ring->Insert(bond);
    ring->MakeCircle();
    mol->AddInMolObject(std::move(ring));
    AddChain(picture, 2, 600, 400, mol);
    mol->AnchorAtom = mol->Atoms().At(2);
    return mol;
  }

  /// A monomer of the first three atoms of the molecule.
  TMonomer* AddMonomer(TPicture& picture, TEdMol& mol, std::uint16_t number, std::string label) {
    auto monomer = std::make_unique<TMonomer>(number, &picture);
    for (int i = 0; i < 3; ++i) monomer->Atoms.Insert(mol.Atoms().At(i));
    monomer->Label = std::move(label);
    TMonomer* held = monomer.get();
    picture.LinkedObjects().Insert(std::move(monomer));
    held->RebuildBrackets();
    return held;
  }
};

TEST_F(MoleculeTest, StoreLoadKeepsOrderAnchorRingsAndMonomersAndSavesTheSameBytes) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = Toluene(picture);
  AddMonomer(picture, *mol, 7, "n");
  const std::string bytes = StorePicture(picture);

  auto loaded = LoadPicture(bytes);
  TEdMol* read = FirstMol(*loaded);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Atoms().Count(), mol->Atoms().Count());
  ASSERT_EQ(read->Bonds().Count(), mol->Bonds().Count());
  for (int i = 0; i < mol->Bonds().Count(); ++i) {
    EXPECT_EQ(read->IndexOfAtom(read->Bonds().At(i)->Atom1), mol->IndexOfAtom(mol->Bonds().At(i)->Atom1));
  }
  EXPECT_EQ(read->IndexOfAtom(read->AnchorAtom), 2);
  ASSERT_TRUE(read->InMolObjects);
  ASSERT_EQ(read->InMolObjects->Count(), 1);
  EXPECT_TRUE(read->Bonds().At(0)->InAromaticRing);
  ASSERT_EQ(loaded->LinkedObjects().Count(), 1) << "the monomers read with the molecule are kept";
  const auto* monomer = static_cast<const TMonomer*>(loaded->LinkedObjects().At(0));
  EXPECT_EQ(monomer->Number, 7);
  EXPECT_EQ(monomer->Label, "n");
  EXPECT_EQ(monomer->Atoms.Count(), 3);
  EXPECT_EQ(StorePicture(*loaded), bytes);
}

TEST_F(MoleculeTest, TurnedBracketsComeBackWithTheirTurnAndTheLabelBesideThem) {
  constexpr float kTurn = 0.6f;
  TPicture picture(nullptr, 300);
  TEdMol* mol = Toluene(picture);
  TMonomer& monomer = *AddMonomer(picture, *mol, 3, "n");
  monomer.Rotate(RBoundsCenter(monomer.Brackets->GetBounds()), std::sin(kTurn), std::cos(kTurn));
  const std::string bytes = StorePicture(picture);
  auto loaded = LoadPicture(bytes);
  ASSERT_EQ(loaded->LinkedObjects().Count(), 1);
  const auto* read = static_cast<const TMonomer*>(loaded->LinkedObjects().At(0));
  ASSERT_TRUE(read->Brackets);
  EXPECT_NEAR(read->Angle, kTurn, 1e-4);
  EXPECT_NEAR(read->LabelX, monomer.LabelX, 0.05);
  EXPECT_NEAR(read->LabelY, monomer.LabelY, 0.05);
  EXPECT_EQ(StorePicture(*loaded), bytes);
}

TEST_F(MoleculeTest, TheBracketsOfALoneHiddenCarbonAreAsTallAsALabelAndTheirBoundsHoldTheirLabel) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = Toluene(picture);
  auto made = std::make_unique<TMonomer>(1, &picture);
  TMonomer& monomer = *made;
  picture.LinkedObjects().Insert(std::move(made));
  // A ring carbon shows no label of its own: its label rectangle is a point.
  TEdAtom* methyl = mol->Atoms().At(0);
  methyl->LabelRect = {TrueRound(methyl->X), TrueRound(methyl->Y), TrueRound(methyl->X), TrueRound(methyl->Y)};
  monomer.Atoms.Insert(methyl);
  monomer.Label = "n";
  EXPECT_TRUE(monomer.GetBounds().IsInverted()) << "no brackets before they are built";
  monomer.RebuildBrackets();
  ASSERT_TRUE(monomer.Brackets);
  const std::int32_t letters = monomer.LetterSize();
  ASSERT_GT(letters, 0);
  const TRect brackets = monomer.Brackets->GetBoundsRect();
  EXPECT_GE(brackets.Height(), 2 * letters);
  EXPECT_GE(brackets.Width(), 2 * letters);
  EXPECT_TRUE(brackets.Contains(RPointToPoint(methyl->Position())));
  EXPECT_EQ(monomer.Brackets->Pen()->Info.Width, TrueRound(letters / 20.0)) << "the pen follows the letters";
  EXPECT_EQ(monomer.LabelFont->GetHeight(), letters);
  // The label stands beside the lower right corner, and the bounds hold it.
  const TRect label = monomer.LabelBounds();
  EXPECT_GE(label.Left, brackets.Right);
  EXPECT_NEAR(label.Bottom, monomer.AtomBounds().Bottom, 1);
  const TRect all = monomer.GetBoundsRect();
  EXPECT_GE(all.Right, label.Right);
}

TEST_F(MoleculeTest, AMonomerLabelBeyondTheIntegerRangeHasFarBoundsAndGoesWithItsMolecule) {
  // A damaged record puts the label far beyond the integers of a page.
  TPicture picture(nullptr, 300);
  TEdMol* mol = Toluene(picture);
  TMonomer& monomer = *AddMonomer(picture, *mol, 2, "n");
  constexpr float kFar = 1e30f;
  monomer.LabelX = kFar;
  monomer.LabelY = -kFar;
  const TRect label = monomer.LabelBounds();
  EXPECT_EQ(label.Left, kRoundLimit);
  EXPECT_EQ(label.Top, -kRoundLimit);
  // The molecule's going empties the monomer, which reports the area it covered as it is freed.
  ASSERT_TRUE(picture.FreeObject(mol));
  EXPECT_EQ(picture.LinkedObjects().Count(), 0);
}

TEST_F(MoleculeTest, MonomersFollowTheirAtomsAsAWholeOrAreBuiltAnew) {
  struct TCase {
    const char* what;
    int selected;  // the first atoms of the monomer that are selected
    bool rotate;
  };
  const TCase cases[] = {
      {"all moved", 3, false}, {"all turned", 3, true}, {"some moved", 1, false}, {"none moved", 0, false}};
  constexpr float kTurn = 0.5f;
  constexpr float kShift = 300.0f;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TPicture picture(nullptr, 300);
    TEdMol* mol = Toluene(picture);
    TMonomer& monomer = *AddMonomer(picture, *mol, 1, "n");
    const TRRect before = monomer.Brackets->GetBounds();
    const float labelX = monomer.LabelX;
    for (int i = 0; i < c.selected; ++i) mol->Atoms().At(i)->IncludeState(kStateSelected);
    for (int i = 0; i < c.selected; ++i) {
      TEdAtom& atom = *mol->Atoms().At(i);
      atom.BeginMove();
      atom.X += kShift;
      atom.EndMove();
    }
    MonomersFollowSelection(picture, [&](TMonomer& m) {
      if (c.rotate) {
        m.Rotate(RBoundsCenter(m.Brackets->GetBounds()), std::sin(kTurn), std::cos(kTurn));
      } else {
        m.Move(kShift, 0);
      }
    });
    const TRRect after = monomer.Brackets->GetBounds();
    if (c.selected == 0) {
      EXPECT_FLOAT_EQ(after.Left, before.Left);
      EXPECT_FLOAT_EQ(monomer.LabelX, labelX);
    } else if (c.rotate) {
      EXPECT_FLOAT_EQ(monomer.Angle, kTurn);
      EXPECT_GT(after.Height(), before.Height()) << "turned brackets stand taller";
    } else if (c.selected == 3) {
      EXPECT_FLOAT_EQ(after.Left, before.Left + kShift);
      EXPECT_FLOAT_EQ(monomer.LabelX, labelX + kShift);
    } else {
      // Built anew around the atoms where they now stand: wider, and the label beside the new corner.
      EXPECT_GT(after.Width(), before.Width() + kShift / 2);
      EXPECT_NEAR(monomer.LabelX, after.Right + 12.0f, 1.0f);
    }
  }
}

TEST_F(MoleculeTest, TurnedAndScaledBracketsStoreAndReadBackAndAWholeMoleculeTakesThemAlong) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = Toluene(picture);
  TMonomer& monomer = *AddMonomer(picture, *mol, 4, "n");
  const float widthBefore = monomer.Brackets->GetBounds().Width();
  mol->Scale({2, 2}, {-400, -400});
  EXPECT_NEAR(monomer.Brackets->GetBounds().Width(), 2 * widthBefore, 1.0f);
  mol->Rotate({400, 400}, std::sin(0.3f), std::cos(0.3f));
  EXPECT_FLOAT_EQ(monomer.Angle, 0.3f);
  const TRRect placed = monomer.Brackets->GetBounds();
  const std::string bytes = StorePicture(picture);
  auto loaded = LoadPicture(bytes);
  ASSERT_EQ(loaded->LinkedObjects().Count(), 1);
  const auto& read = static_cast<const TMonomer&>(*loaded->LinkedObjects().At(0));
  ASSERT_TRUE(read.Brackets);
  EXPECT_NEAR(read.Brackets->GetBounds().Left, placed.Left, 0.01f);
  EXPECT_NEAR(read.Brackets->GetBounds().Bottom, placed.Bottom, 0.01f);
  EXPECT_EQ(StorePicture(*loaded), bytes);
}

TEST_F(MoleculeTest, MonomersLoseAtomsGainCopiesAndMergeIntoTheirCopies) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = Toluene(picture);
  TMonomer& origin = *AddMonomer(picture, *mol, 1, "n");
  auto made = std::make_unique<TMonomer>(2, &picture);
  TMonomer& copy = *made;
  copy.OriginNumber = 1;
  copy.Atoms.Insert(mol->Atoms().At(4));
  picture.LinkedObjects().Insert(std::move(made));

  AddAtomToMonomersOf(*mol->Atoms().At(0), *mol->Atoms().At(5));
  EXPECT_EQ(origin.Atoms.Count(), 4);
  EXPECT_GE(copy.Atoms.IndexOf(mol->Atoms().At(4)), 0);
  MergeCopiedMonomers(picture);
  ASSERT_EQ(picture.LinkedObjects().Count(), 1) << "the copy of no origin was merged into its copy";
  EXPECT_EQ(&copy, picture.LinkedObjects().At(0));
  EXPECT_EQ(copy.Atoms.Count(), 5);
  EXPECT_TRUE(copy.Brackets);

  PrepareMonomerRemoval(picture);
  RemoveAtomFromMonomers(*mol->Atoms().At(4));
  EXPECT_TRUE(copy.Changed);
  const TRect shown = copy.GetBoundsRect();
  const TRepaintCollector repaint;
  for (int i = 0; i < 6; ++i) RemoveAtomFromMonomers(*mol->Atoms().At(i));
  EXPECT_EQ(picture.LinkedObjects().Count(), 0) << "a monomer goes with its last atom";
  EXPECT_EQ(UnionRect(repaint.Area(), shown), repaint.Area()) << "and the page is repainted where it stood";
}

TEST_F(MoleculeTest, CopyBetweenPicturesTakesMonomersAlong) {
  TPicture source(nullptr, 300);
  TEdMol* mol = Toluene(source);
  AddMonomer(source, *mol, 3, "poly");
  TPicture target(nullptr, 300);
  target.AddPicture(source);
  TEdMol* copy = FirstMol(target);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Atoms().Count(), mol->Atoms().Count());
  ASSERT_EQ(target.LinkedObjects().Count(), 1);
  const auto* monomer = static_cast<const TMonomer*>(target.LinkedObjects().At(0));
  EXPECT_EQ(monomer->Atoms.Count(), 3);
  EXPECT_EQ(monomer->Atoms.At(0)->Owner, copy);
  // The copy's picture stores as the source's does.
  EXPECT_EQ(StorePicture(target), StorePicture(source));
}

TEST_F(MoleculeTest, ACopyHoldsEachStyleOnceForAllItsUsersAndGivesThemBackWhenItGoes) {
  TPicture source(nullptr, 300);
  TEdMol* mol = Toluene(source);
  // A second atom style, so that the copy carries two.
  TEdAtom* methyl = mol->Atoms().At(mol->Atoms().Count() - 1);
  TAtomStyle bigger(methyl->Style());
  bigger.ScaleSizes(40, 32, 32);
  methyl->SetAtomStyle(bigger);
  const auto counts = [](const TPicture& picture) {
    std::vector<std::pair<std::uint8_t, std::int32_t>> kindAndUses;
    for (const TGraphStyle* style : picture.Styles()) kindAndUses.emplace_back(style->Kind, style->RefCount);
    return kindAndUses;
  };

  TPicture target(nullptr, 300);
  std::unique_ptr<TEdMol> copy = TEdMol::CreateCopy(*mol, &target, true);
  EXPECT_EQ(counts(target), counts(source));
  for (int i = 0; i < copy->Atoms().Count(); ++i) {
    EXPECT_TRUE(target.HoldsStyle(&copy->Atoms().At(i)->Style()));
    EXPECT_EQ(copy->Atoms().At(i)->Style().Compare(mol->Atoms().At(i)->Style()), 0);
  }
  copy.reset();
  EXPECT_EQ(target.Styles().Count(), 0) << "the last user gave each style back";
}

TEST_F(MoleculeTest, FreeingAMoleculeTakesItsAtomsOutOfTheMonomers) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = Toluene(picture);
  AddMonomer(picture, *mol, 1, "");
  picture.FreeObject(mol);
  EXPECT_EQ(picture.LinkedObjects().Count(), 0) << "an emptied monomer goes with its atoms";
}

TEST_F(MoleculeTest, AMolculeWithoutExtrasStoresFlagsOneAnchorMinusOneAndAnEmptyMonomerBlock) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = AddChain(picture, 2, 100, 100);
  TMemStream stream;
  mol->Store(stream);
  const std::string bytes = stream.ToString();
  ASSERT_GE(bytes.size(), 10u);
  EXPECT_EQ(bytes[0], 0) << "format byte";
  EXPECT_EQ(bytes[1], 1) << "section flags: monomers only";
  // Tail: anchor -1, ring count 0, marker 1, compact 0, end 0.
  EXPECT_EQ(bytes.substr(bytes.size() - 9), std::string("\xFF\xFF\x00\x00\x01\x00\x00\x00\x00", 9));
}

/// The stored molecule with the length word of the given atom record replaced by garbage inside it.
std::string WithDamagedAtom(const std::string& record, int atomIndex) {
  // Format byte, flags, atom count, then length-prefixed atom records.
  std::size_t at = 4;
  for (int i = 0; i < atomIndex; ++i) {
    const auto length = static_cast<std::uint8_t>(record[at]) | (static_cast<std::uint8_t>(record[at + 1]) << 8);
    at += 2 + length;
  }
  std::string damaged = record;
  const auto length = static_cast<std::uint8_t>(record[at]) | (static_cast<std::uint8_t>(record[at + 1]) << 8);
  // A record of the right length whose content ends at once: the atom cannot be read.
  for (std::size_t i = at + 2; i < at + 2 + length; ++i) damaged[i] = '\xFF';
  damaged[at + 2] = 0;
  damaged[at + 3] = 0;
  damaged[at + 4] = 0;
  damaged[at + 5] = 0;
  damaged[at + 6] = '\xFF';
  return damaged;
}

TEST_F(MoleculeTest, AFailedAtomRecordGoesWithTheBondsAndRingsThatNameIt) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = Toluene(picture);
  TMemStream stream;
  mol->Store(stream);
  const std::string damaged = WithDamagedAtom(stream.ToString(), 1);
  TMemStream input(damaged);
  TPicture target(nullptr, 300);
  std::unique_ptr<TEdMol> read = TEdMol::Load(input, &target);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Atoms().Count(), mol->Atoms().Count() - 1) << "only the damaged atom is lost";
  for (const TEdBond* bond : read->Bonds()) {
    EXPECT_NE(bond->Atom1, nullptr);
    EXPECT_NE(bond->Atom2, nullptr);
  }
  EXPECT_EQ(read->Bonds().Count(), mol->Bonds().Count() - 2);
  EXPECT_FALSE(read->InMolObjects && !read->InMolObjects->IsEmpty()) << "the ring lost a bond";
}

TEST_F(MoleculeTest, ARingIndexThatNamesNoBondLeavesTheMoleculeWithoutTheRing) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = AddRing(picture, 6, 300, 300);
  auto ring = std::make_unique<TAromaRing>(6, 1);
  for (TEdBond* bond : mol->Bonds()) ring->Insert(bond);
  mol->AddInMolObject(std::move(ring));
  TMemStream stream;
  mol->Store(stream);
  std::string bytes = stream.ToString();
  // The ring record is the last item before the monomer block: its last bond index is at the end of it.
  // version 1, no ellipse, count 6, indexes, charge; monomer marker 1, compact 0, end 0 follow.
  const std::size_t lastIndex = bytes.size() - 5 - 1 - 2;
  bytes[lastIndex] = 0x40;
  bytes[lastIndex + 1] = 0x00;
  TMemStream input(bytes);
  TPicture target(nullptr, 300);
  auto read = TEdMol::Load(input, &target);
  EXPECT_EQ(read->Bonds().Count(), 6);
  EXPECT_FALSE(read->InMolObjects && !read->InMolObjects->IsEmpty());
  for (const TEdBond* bond : read->Bonds()) EXPECT_FALSE(bond->InAromaticRing);
}

TEST_F(MoleculeTest, DamagedPicturesNeverCrash) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = Toluene(picture);
  AddMonomer(picture, *mol, 2, "x");
  AddRing(picture, 5, 900, 300);
  const std::string bytes = StorePicture(picture);
  FuzzOptions options;
  options.mutations = 400;
  FuzzStreamReader(
      bytes, [](TBaseStream& stream) { TPicture::Load(nullptr, stream); }, options);
}

TEST_F(MoleculeTest, FragmentsAreNumberedInListOrder) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = AddRing(picture, 6, 300, 300);
  AddRing(picture, 5, 800, 300, mol);
  EXPECT_EQ(mol->MarkFragments(), 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(mol->Atoms().At(i)->Mark(kMarkFragment), 1);
  for (int i = 6; i < 11; ++i) EXPECT_EQ(mol->Atoms().At(i)->Mark(kMarkFragment), 2);

  auto second = TEdMol::CreateFragment(*mol, 2, &picture, false, false);
  EXPECT_EQ(second->Atoms().Count(), 5);
  EXPECT_EQ(second->Bonds().Count(), 5);
  EXPECT_EQ(second->MarkFragments(), 1);
}

TEST_F(MoleculeTest, SelectedFragmentsNeedSelectedBondsBetweenTheirAtoms) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = AddChain(picture, 2, 100, 100);
  mol->Atoms().At(0)->IncludeState(kStateSelected);
  mol->Atoms().At(1)->IncludeState(kStateSelected);
  EXPECT_EQ(mol->MarkFragmentsFrom(true, nullptr), 2);
  mol->Bonds().At(0)->IncludeState(kStateSelected);
  EXPECT_EQ(mol->MarkFragmentsFrom(true, nullptr), 1);
}

TEST_F(MoleculeTest, PendingObjectsGoBeforeTheMoleculeInTheirOrder) {
  TPicture picture(nullptr, 300);
  for (int i = 0; i < 5; ++i) AddChain(picture, 1, 100.0f * static_cast<float>(i), 50);
  auto mol = std::make_unique<TEdMol>(&picture);
  auto first = std::make_unique<TRectGraphObject>(kGraphRect, &picture);
  auto second = std::make_unique<TRectGraphObject>(kGraphRect, &picture);
  const TGraphObject* p1 = first.get();
  const TGraphObject* p2 = second.get();
  mol->AddPendingObject(std::move(first));
  mol->AddPendingObject(std::move(second));
  TEdMol* placed = mol.release()->InsertIntoPicture(picture, 5);
  EXPECT_EQ(picture.GetObject(5), p1);
  EXPECT_EQ(picture.GetObject(6), p2);
  EXPECT_EQ(picture.GetObject(7), placed);
  EXPECT_FALSE(placed->HasPendingObjects());
}

TEST_F(MoleculeTest, SizesOfBondlessAndOrdinaryMolecules) {
  TPicture picture(nullptr, 300);
  TEdMol* lone = AddChain(picture, 1, 100, 100);
  EXPECT_EQ(lone->AverageBondLength(), 0.0f) << "no bonds, no division";
  EXPECT_EQ(lone->FindTypicalBond(), nullptr);
  TEdMol* ring = AddRing(picture, 6, 400, 400);
  EXPECT_NEAR(ring->AverageBondLength(), 83.0f, 0.01f);
  EXPECT_EQ(ring->FindTypicalBond(), ring->Bonds().At(0)) << "equal lengths give the first";
  EXPECT_TRUE(ring->IsFlat());
}

TEST_F(MoleculeTest, ShiftToPositiveMovesOnlyWhatStandsOffThePage) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = AddChain(picture, 1, -7, 300);
  const TRect before = mol->GetBoundsRect();
  EXPECT_TRUE(mol->ShiftToPositive());
  EXPECT_EQ(mol->GetBoundsRect().Left, 20);
  EXPECT_EQ(mol->GetBoundsRect().Top, before.Top);
  EXPECT_FALSE(mol->ShiftToPositive());
}

TEST_F(MoleculeTest, MirroringNegatesDepthAndZoomRestoresTheSizingSwitch) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = AddChain(picture, 2, 100, 100);
  mol->Atoms().At(0)->Z = 5.0f;
  mol->Scale({-1.0f, 1.0f}, {0.0f, 0.0f});
  EXPECT_FLOAT_EQ(mol->Atoms().At(0)->X, -100.0f);
  EXPECT_FLOAT_EQ(mol->Atoms().At(0)->Z, -5.0f);
  EXPECT_FLOAT_EQ(mol->Atoms().At(0)->SizeFactor, 1.0f);
  GetMolPref().SizingByFactor = false;
  mol->Zoom({2.0f, 2.0f}, {0.0f, 0.0f});
  EXPECT_FALSE(GetMolPref().SizingByFactor);
  EXPECT_FLOAT_EQ(mol->Atoms().At(0)->SizeFactor, 2.0f) << "sizes follow a zoom";
  GetMolPref().SizingByFactor = true;
}

TEST_F(MoleculeTest, AMatrixMapsTheAtomsAndScalesSizesOnlyWhileSizingFollows) {
  for (const bool sizing : {false, true}) {
    SCOPED_TRACE(sizing);
    TPicture picture(nullptr, 300);
    TEdMol* mol = AddChain(picture, 2, 100, 50);
    mol->Atoms().At(0)->Z = 5.0f;
    const TSizingByFactorScope scope(sizing);
    mol->Transform(TAffineMatrix{2, 2, 0, 0, 0, 0});
    const TEdAtom& atom = *mol->Atoms().At(0);
    EXPECT_FLOAT_EQ(atom.X, 200.0f);
    EXPECT_FLOAT_EQ(atom.Y, 100.0f);
    EXPECT_FLOAT_EQ(atom.Z, 10.0f);
    EXPECT_FLOAT_EQ(atom.SizeFactor, sizing ? 2.0f : 1.0f);
    EXPECT_FLOAT_EQ(mol->Bonds().At(0)->SizeFactor, sizing ? 2.0f : 1.0f);
  }
}

TEST_F(MoleculeTest, ScalingOnlyThePositionsTakesTheMonomersAlong) {
  TPicture picture(nullptr, 300);
  TEdMol* mol = Toluene(picture);
  TMonomer& monomer = *AddMonomer(picture, *mol, 1, "n");
  const float widthBefore = monomer.Brackets->GetBounds().Width();
  const float sizeBefore = mol->Atoms().At(0)->SizeFactor;
  mol->ScalePositions({2, 2}, {-400, -400});
  EXPECT_NEAR(monomer.Brackets->GetBounds().Width(), 2 * widthBefore, 1.0f);
  EXPECT_FLOAT_EQ(mol->Atoms().At(0)->SizeFactor, sizeBefore);
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

TEST(AromaRingRecord, AStoredEllipseIsReadPastAndTheCircleFittedAgain) {
  RegisterDrawingKinds();
  TPicture picture(nullptr, 300);
  TEdMol* mol = AddRing(picture, 6, 300, 300);
  TMemStream record;
  record.WriteByte(1);
  record.WriteByte(1);
  const TDrawEllipse ellipse(&picture, 250, 250, 350, 350, nullptr, nullptr);
  ellipse.Store(record);
  record.WriteSmallInt(6);
  for (std::int16_t i = 0; i < 6; ++i) record.WriteSmallInt(i);
  record.WriteShortInt(-1);
  record.SeekTo(0);
  const auto ring = TAromaRing::LoadRing(record, *mol);
  EXPECT_EQ(record.GetPos(), record.GetSize());
  EXPECT_EQ(ring->Count(), 6);
  EXPECT_EQ(ring->Charge, -1);
  ASSERT_TRUE(ring->Circle);
  EXPECT_NEAR(ring->Circle->Centre.X, 300.0f, 0.5f);
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

TEST(MoleculeQueries, TagsLinksNumbersAndSelections) {
  RegisterDrawingKinds();
  TPicture picture(nullptr, 300);
  TEdMol* mol = AddChain(picture, 3, 100, 100);
  EXPECT_FALSE(mol->HasTaggedAtom(false));
  TEdAtom* tagged = mol->Atoms().At(2);
  tagged->NewAttachmentTag(false);
  EXPECT_TRUE(mol->HasTaggedAtom(false));
  EXPECT_FALSE(mol->HasTaggedAtom(true)) << "only selected atoms count";
  EXPECT_EQ(mol->FindAtomWithTag(tagged->AttachmentTag->Own), 2);
  EXPECT_EQ(mol->FindAtomWithTag(sys::NewGUID()), -1);

  const sys::TGUID link = sys::NewGUID();
  mol->Atoms().At(0)->AddLink(link);
  EXPECT_TRUE(mol->HasAtomLinkedTo(link));
  EXPECT_TRUE(mol->HoldsLinkKey(link));
  const sys::TGUID renamed = sys::NewGUID();
  mol->ReplaceLinkKey(link, renamed);
  EXPECT_FALSE(mol->HasAtomLinkedTo(link));
  EXPECT_TRUE(mol->HasAtomLinkedTo(renamed));
  mol->RemoveLinkFromAtoms(renamed);
  EXPECT_FALSE(mol->HasAtomLinkedTo(renamed));

  mol->Atoms().At(1)->NumberText = "7";
  mol->SetNumberMode(2);
  EXPECT_FALSE(mol->Atoms().At(0)->Display.ShowNumber);
  EXPECT_TRUE(mol->Atoms().At(1)->Display.ShowNumber);
  mol->SetNumberMode(1);
  EXPECT_TRUE(mol->Atoms().At(0)->Display.ShowNumber);
  EXPECT_FALSE(mol->HasQueryFeatures());
}

}  // namespace
}  // namespace ventrolo::test
