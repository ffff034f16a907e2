// The fitting of cleaned fragments back into their drawing: orientation search of free fragments, the fit
// of substituents onto their attachment bond, atoms that never move, and a sheet cleaned by the layout
// library itself.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/numbers.h"
#include "chem/convert/fitted_clean_blocks.h"
#include "chem/elements/element_table.h"
#include "edmol/clean/expand_group.h"
#include "edmol/clean/fragment_clean.h"
#include "edmol/clean/fragment_cleaner.h"
#include "edmol/drawn/library_cleaner.h"
#include "edmol/drawn/sheet_render.h"
#include "edmol/drawn/sketch.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/monomer.h"
#include "edmol/settings/mol_pref.h"
#include "engines/layout/layout_module.h"
#include "system/modules.h"

namespace ventrolo::test {
namespace {

/// A clean-up that moves the fragment's atoms as the test says.
class TMovingCleaner : public TFragmentCleaner {
 public:
  explicit TMovingCleaner(std::function<void(TEdMol&)> move) : move_(std::move(move)) {}
  bool CleanFragment(TEdMol& fragment, const TCleanSwitches& /*switches*/) override {
    move_(fragment);
    ++Calls;
    return true;
  }
  int Calls = 0;

 private:
  std::function<void(TEdMol&)> move_;
};

/// Installs a cleaner for one test.
void TurnHalf(TEdMol& mol) {
  float cx = 0;
  float cy = 0;
  for (const TEdAtom* atom : mol.Atoms()) {
    cx += atom->X / static_cast<float>(mol.Atoms().Count());
    cy += atom->Y / static_cast<float>(mol.Atoms().Count());
  }
  for (TEdAtom* atom : mol.Atoms()) {
    atom->X = 2 * cx - atom->X;
    atom->Y = 2 * cy - atom->Y;
  }
}

std::vector<TRPoint> Positions(const TEdMol& mol) {
  std::vector<TRPoint> points;
  for (const TEdAtom* atom : mol.Atoms()) points.push_back(atom->Position());
  return points;
}

void ExpectNear(const std::vector<TRPoint>& a, const std::vector<TRPoint>& b, float tolerance) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].X, b[i].X, tolerance) << i;
    EXPECT_NEAR(a[i].Y, b[i].Y, tolerance) << i;
  }
}

TEST(FragmentAngleScore, CountsTheTurnOfEachAtomTheShortWay) {
  TSketch s;
  Ring(s, 200, 200, 5, -90);
  const std::vector<std::int32_t> reference = ReferenceAngles(*s.Mol);
  EXPECT_EQ(FragmentAngleScore(*s.Mol, reference), 0);
  std::vector<std::int32_t> shifted = reference;
  for (std::int32_t& angle : shifted) angle += 150;
  EXPECT_EQ(FragmentAngleScore(*s.Mol, shifted), 5 * 50);
}

TEST(FragmentClean, AFreeFragmentTurnedByTheCleanUpIsTurnedBack) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 100, 100);
  TEdAtom* b = Branch(s, a, -30, "C");
  TEdAtom* c = Branch(s, b, 30, "O");
  Branch(s, c, -30, "N");
  s.Refresh();
  const std::vector<TRPoint> before = Positions(*s.Mol);
  auto cleaner = std::make_unique<TMovingCleaner>(TurnHalf);
  TMovingCleaner* held = cleaner.get();
  TCleanerScope scope(std::move(cleaner));
  s.Mol->IncludeStateInAll(kStateSelected);
  TRect invalid;
  ResetBounds(invalid);
  const TRepaintCollector repaint(invalid);
  CleanSelection(s.Picture, false);
  EXPECT_EQ(held->Calls, 1);
  ExpectNear(Positions(*s.Mol), before, 0.5f);
  EXPECT_LE(invalid.Left, TrueRound(a->X));
}

TEST(FragmentClean, ASubstituentEndsOnItsOldAttachmentBondMirroredBackWithItsWedges) {
  TSketch s;
  std::vector<TEdAtom*> ring = Ring(s, 200, 200, 6, -90);
  TEdAtom* c1 = Branch(s, ring[1], -30, "C");
  TEdAtom* c2 = Branch(s, c1, 30, "C");
  TEdAtom* o = Branch(s, c2, -30, "O");
  TEdAtom* n = Branch(s, c2, 90, "N");
  FindBondBetween(c2, n)->SetOrder(kOrderWedge);
  s.Refresh();
  const std::vector<TRPoint> before = Positions(*s.Mol);
  // The clean-up answers the mirror image, stretched to a longer bond: the fit undoes both.
  TCleanerScope scope(std::make_unique<TMovingCleaner>([](TEdMol& mol) {
    for (TEdAtom* atom : mol.Atoms()) {
      atom->X = 1.5f * atom->X;
      atom->Y = -1.5f * atom->Y;
    }
  }));
  for (TEdAtom* atom : {c1, c2, o, n}) atom->IncludeState(kStateSelected);
  CleanSelection(s.Picture, true);
  ExpectNear(Positions(*s.Mol), before, 0.5f);
  EXPECT_EQ(FindBondBetween(c2, n)->Order, kOrderWedge) << "mirrored twice, the wedge is a wedge again";
}

TEST(FragmentClean, TheBracketsOfACleanedMonomerStandAroundItsNewDrawing) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 100, 100);
  TEdAtom* b = Branch(s, a, -30, "C");
  TEdAtom* c = Branch(s, b, 30, "C");
  Branch(s, c, -30, "C");
  s.Refresh();
  auto made = std::make_unique<TMonomer>(1, &s.Picture);
  TMonomer& monomer = *made;
  s.Picture.LinkedObjects().Insert(std::move(made));
  for (TEdAtom* atom : {a, b, c}) monomer.Atoms.Insert(atom);
  monomer.Label = "n";
  monomer.RebuildBrackets();
  const TRRect before = monomer.Brackets->GetBounds();
  // The clean-up draws the zigzag as a straight line.
  TCleanerScope scope(std::make_unique<TMovingCleaner>([](TEdMol& mol) {
    const TEdAtom& first = *mol.Atoms().At(0);
    for (std::int32_t i = 1; i < mol.Atoms().Count(); ++i) {
      mol.Atoms().At(i)->X = first.X + static_cast<float>(i) * kBond;
      mol.Atoms().At(i)->Y = first.Y;
    }
  }));
  s.Mol->IncludeStateInAll(kStateSelected);
  CleanSelection(s.Picture, false);
  ASSERT_TRUE(monomer.Brackets);
  const TRRect cleaned = monomer.Brackets->GetBounds();
  EXPECT_GT(std::fabs(cleaned.Width() - before.Width()), 1.0f) << "the atoms were drawn anew";
  s.Refresh();
  monomer.RebuildBrackets();
  const TRRect fresh = monomer.Brackets->GetBounds();
  EXPECT_NEAR(cleaned.Left, fresh.Left, 0.5f);
  EXPECT_NEAR(cleaned.Top, fresh.Top, 0.5f);
  EXPECT_NEAR(cleaned.Right, fresh.Right, 0.5f);
  EXPECT_NEAR(cleaned.Bottom, fresh.Bottom, 0.5f);
}

TEST(FragmentClean, ChargeHoldersAndAttachmentPointsKeepTheirPlaces) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 100, 100);
  TEdAtom* b = Branch(s, a, 0, "C");
  TEdAtom* holder = s.Atom("C", 300, 300);
  holder->ChargeHolder = true;
  s.Refresh();
  TCleanerScope scope(std::make_unique<TMovingCleaner>([](TEdMol& mol) {
    for (TEdAtom* atom : mol.Atoms()) atom->X += 500;
  }));
  s.Mol->IncludeStateInAll(kStateSelected);
  CleanSelection(s.Picture, false);
  EXPECT_FLOAT_EQ(holder->X, 300);
  EXPECT_TRUE(holder->IsSelected()) << "the withheld atom gets its selection back";
  EXPECT_NEAR(b->X - a->X, kBond, 0.5f);
}

TEST(FragmentClean, CleaningAWholeMoleculeKeepsItsSelection) {
  TSketch s;
  TEdAtom* a = s.Atom("C", 100, 100);
  TEdAtom* b = Branch(s, a, 0, "C");
  s.Refresh();
  b->IncludeState(kStateSelected);
  TCleanerScope scope(std::make_unique<TMovingCleaner>(TurnHalf));
  CleanMolecule(*s.Mol);
  EXPECT_FALSE(a->IsSelected());
  EXPECT_TRUE(b->IsSelected());
}

/// The clean-up through the fitted layout library's entry that lays out anew, filled from the drawing as
/// the library's wrapper fills it: the fitting alone brings the layout back to the drawing's orientation.
class TLayoutCleaner : public TFragmentCleaner {
 public:
  bool CleanFragment(TEdMol& mol, const TCleanSwitches& /*switches*/) override {
    const sys::ModuleHandle module = sys::LoadModule(kFittedCleanLibrary);
    const auto entry = reinterpret_cast<FitEntry>(sys::FindEntry(module, kFitEntryNames[0]));
    if (entry == nullptr) return false;
    const std::int32_t n = mol.Atoms().Count();
    std::vector<std::uint8_t> atoms(kFitAtomBlock);
    std::vector<std::uint8_t> neighbours(kFitNeighbourBlock);
    std::vector<std::int32_t> coords(static_cast<std::size_t>(2 * n));
    for (std::int32_t i = 0; i < n; ++i) {
      const TEdAtom* atom = mol.Atoms().At(i);
      atom->IsCarbon() ? atoms[static_cast<std::size_t>(i * kFitAtomRecord)] = kFitCodeC
                       : atoms[static_cast<std::size_t>(i * kFitAtomRecord)] = kFitCodeO;
      int k = 0;
      for (const TEdBond* bond : mol.Bonds()) {
        if (bond->Atom1 != atom && bond->Atom2 != atom) continue;
        neighbours[static_cast<std::size_t>(i * kFitNeighbourRecord + k)] =
            static_cast<std::uint8_t>(mol.IndexOfAtom(bond->OtherAtom(atom)) + 1);
        neighbours[static_cast<std::size_t>(i * kFitNeighbourRecord + kFitNeighbourSlots + k)] =
            bond->Order == kOrderDouble ? 2 : 1;
        ++k;
      }
      coords[static_cast<std::size_t>(2 * i)] = TrueRound(atom->X);
      coords[static_cast<std::size_t>(2 * i + 1)] = TrueRound(atom->Y);
    }
    const bool done = entry(n, atoms.data(), neighbours.data(), coords.data()) >= 0;
    if (done) {
      for (std::int32_t i = 0; i < n; ++i) {
        mol.Atoms().At(i)->X = static_cast<float>(coords[static_cast<std::size_t>(2 * i)]);
        mol.Atoms().At(i)->Y = static_cast<float>(coords[static_cast<std::size_t>(2 * i + 1)]);
      }
    }
    sys::FreeModule(module);
    return done;
  }
};

TEST(FragmentCleanSheet, DrawsAScrawledStructureBesideItsCleanedCopy) {
  RegisterLayoutEngine();
  TSketch s;
  // A cyclohexenone with a side chain, drawn by hand: bonds of every length, angles anyhow.
  const std::vector<TRPoint> scrawl{{100, 200}, {140, 160}, {205, 170}, {215, 230}, {170, 265},
                                    {115, 250}, {240, 120}, {300, 140}, {330, 90},  {70, 290}};
  std::vector<TEdAtom*> atoms;
  for (std::size_t i = 0; i < scrawl.size(); ++i) {
    atoms.push_back(s.Atom(i == 9 ? "O" : "C", scrawl[i].X, scrawl[i].Y));
  }
  for (int i = 0; i < 6; ++i) s.Bond(atoms[static_cast<std::size_t>(i)], atoms[static_cast<std::size_t>((i + 1) % 6)]);
  FindBondBetween(atoms[0], atoms[1])->SetOrder(kOrderDouble);
  s.Bond(atoms[2], atoms[6]);
  s.Bond(atoms[6], atoms[7]);
  s.Bond(atoms[7], atoms[8], kOrderDouble);
  s.Bond(atoms[5], atoms[9], kOrderDouble);
  s.Refresh();
  TEdMol* copy = CopyEdMolToPicture(*s.Mol, s.Picture);
  ASSERT_NE(copy, nullptr);
  copy->Move(350, 0);
  TCleanerScope scope(std::make_unique<TLayoutCleaner>());
  copy->IncludeStateInAll(kStateSelected);
  CleanSelection(s.Picture, false);
  copy->ExcludeStateInAll(kStateSelected);
  // The cleaned ring is regular within a few per cent (the layout is refined by a force field), at the
  // standard bond length.
  for (int i = 0; i < 6; ++i) {
    const TEdAtom* p = copy->Atoms().At(i);
    const TEdAtom* q = copy->Atoms().At((i + 1) % 6);
    EXPECT_NEAR(std::hypot(p->X - q->X, p->Y - q->Y), static_cast<float>(kStandardBondLength), 4.0f) << i;
  }
  CheckSheet(s, 760, 380, "cleaned_fragment.png");
}

TEST(ExpandLabelGroup, PutsTheGroupInTheLabelsPlaceOnItsBond) {
  TSketch s;
  std::vector<TEdAtom*> ring = Ring(s, 200, 200, 6, -90);
  TEdAtom* label = Branch(s, ring[0], -90, "COOH");
  s.Refresh();
  const TRPoint at = label->Position();
  // The group as the label reads: a carboxyl carbon, the anchor, with its two oxygens, drawn elsewhere.
  auto group = std::make_unique<TEdMol>(&s.Picture);
  TEdAtom* c = AddEdAtom(s.Picture, FindElement("C", true), group.get(), 600, 600, 0, 1);
  TEdAtom* o1 = AddEdAtom(s.Picture, FindElement("O", true), group.get(), 660, 600, 0, 1);
  TEdAtom* o2 = AddEdAtom(s.Picture, FindElement("O", true), group.get(), 570, 548, 0, 1);
  AddEdBond(c, o1, kOrderDouble, 1);
  AddEdSingleBond(c, o2, 1);
  group->AnchorAtom = c;
  label->Group = std::move(group);
  ASSERT_TRUE(ExpandLabelGroup(*label));
  TEdMol& mol = *label->Owner;
  EXPECT_EQ(mol.Atoms().Count(), 9);
  EXPECT_EQ(mol.Bonds().Count(), 9);
  EXPECT_FALSE(label->HasLabel());
  EXPECT_TRUE(label->IsCarbon());
  EXPECT_NEAR(label->X, at.X, 0.5f);
  EXPECT_NEAR(label->Y, at.Y, 0.5f);
  for (const TEdAtom* atom : mol.Atoms()) {
    EXPECT_LT(std::hypot(atom->X - 200, atom->Y - 200), 3 * kBond) << "nothing stays where the group was drawn";
    EXPECT_FALSE(atom->IsSelected());
  }
  EXPECT_EQ(s.Picture.ObjectCount(), 1) << "the group joined the molecule";
}

TEST(ExpandLabelGroup, LeavesTheSelectionOfOtherStructuresWhereItIs) {
  TSketch s;
  TEdAtom* label = Branch(s, s.Atom("C", 200, 200), 0, "OMe");
  // A selected chain elsewhere, drawn crooked and partly off the page, so that a clean-up would move it.
  TEdAtom* first = AddEdAtom(s.Picture, FindElement("C", true), nullptr, -300, 100, 0, 1);
  TEdMol* other = first->Owner;
  TEdAtom* second = AddEdAtom(s.Picture, FindElement("C", true), other, -280, 110, 0, 1);
  AddEdSingleBond(first, second, 1);
  AddEdSingleBond(second, AddEdAtom(s.Picture, FindElement("O", true), other, -100, 300, 0, 1), 1);
  other->IncludeStateInAll(kStateSelected);
  s.Refresh();
  std::vector<TRPoint> before;
  for (const TEdAtom* atom : other->Atoms()) before.push_back(atom->Position());
  auto group = std::make_unique<TEdMol>(&s.Picture);
  TEdAtom* o = AddEdAtom(s.Picture, FindElement("O", true), group.get(), 600, 600, 0, 1);
  AddEdSingleBond(o, AddEdAtom(s.Picture, FindElement("C", true), group.get(), 660, 600, 0, 1), 1);
  group->AnchorAtom = o;
  label->Group = std::move(group);
  ASSERT_TRUE(ExpandLabelGroup(*label));
  ASSERT_EQ(s.Picture.ObjectCount(), 2);
  for (int i = 0; i < other->Atoms().Count(); ++i) {
    const TEdAtom* atom = other->Atoms().At(i);
    EXPECT_EQ(atom->Position(), before[static_cast<std::size_t>(i)]) << "atom " << i;
    EXPECT_TRUE(atom->IsSelected()) << "atom " << i;
  }
}

TEST(FragmentClean, ABondStandingUprightGivesNoScale) {
  TSketch s;
  Branch(s, s.Atom("C", 100, 100), 0, "C");
  Branch(s, s.Atom("O", 300, 100), 0, "C");
  s.Refresh();
  // The clean-up answers a fragment whose bonds all stand upright: in the plane they have no length.
  TCleanerScope scope(std::make_unique<TMovingCleaner>([](TEdMol& mol) {
    for (TEdAtom* atom : mol.Atoms()) {
      atom->Z = atom->X;
      atom->X = 50;
    }
  }));
  s.Mol->IncludeStateInAll(kStateSelected);
  CleanSelection(s.Picture, false);
  for (const TEdAtom* atom : s.Mol->Atoms()) {
    EXPECT_TRUE(std::isfinite(atom->X));
    EXPECT_TRUE(std::isfinite(atom->Y));
  }
}

}  // namespace
}  // namespace ventrolo::test
