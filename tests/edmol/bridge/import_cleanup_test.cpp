// What runs over a drawn molecule at the border to files: simple labels read as elements, bend points taken
// out, nitro groups made charge-separated, the look of an atom's fonts carried over, and the labels of a
// polymer bracket found among the brackets of its key.
#include <gtest/gtest.h>

#include <string>

#include "bridge_fixture.h"
#include "chem/elements/element_table.h"
#include "document/shapes/brackets.h"
#include "document/styles/atom_style.h"
#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/bridge/bend_points.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/label_elements.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"

namespace ventrolo::test {
namespace {

class ImportCleanup : public DrawnMoleculeTest {
 protected:
  bool Bonded(const TEdAtom* a, const TEdAtom* b) const {
    return mol->Bonds().FirstThat([&](const TEdBond* bond) {
      return (bond->Atom1 == a && bond->Atom2 == b) || (bond->Atom1 == b && bond->Atom2 == a);
    }) != nullptr;
  }
};

TEST_F(ImportCleanup, SimpleLabelsBecomeElementsAndTheRestStayLabels) {
  struct TCase {
    const char* label;
    int bonds;
    const char* element;  ///< empty when the label stays
    int charge;
    int hydrogens;
  };
  const TCase cases[] = {
      {"OH", 1, "O", 0, 1},
      {"H2N", 1, "N", 0, 2},
      {"NH4+", 0, "N", 1, 4},
      {"NH3", 2, "", 0, 0},
      {"Ac", 1, "", 0, 0},
      {"Ac", 2, "Ac", 0, 0},
      {"CH2CH3", 1, "", 0, 0},
      {"H", 0, "H", 0, 1},
      {"H2", 0, "H", 0, 1},
      {"Cl-", 0, "Cl", -1, 0},
      {"Cl~", 0, "Cl", -1, 0},
      {"OMe", 1, "", 0, 0},
      // Written in reading order to the left of the bond, the charge comes first.
      {"-O", 1, "O", -1, 0},
      {"+H3N", 1, "N", 1, 3},
      {"-OMe", 1, "", 0, 0},
      {"-Ox", 1, "", 0, 0},
      {"-CH3", 1, "", 0, 0},
      {"O+-", 1, "", 0, 0},
  };
  float y = 0;
  for (const TCase& c : cases) {
    mol = nullptr;
    y += 200;
    TEdAtom* atom = Atom(Carbon(), 100, y);
    for (int i = 0; i < c.bonds; ++i) AddEdSingleBond(atom, Atom(Carbon(), 183, y + 60.0f * i), 1);
    atom->SetLabel(c.label, false);
    ParseAtomLabels(*mol);
    const std::string expected = c.element;
    if (expected.empty()) {
      EXPECT_TRUE(atom->HasLabel()) << c.label << " on " << c.bonds;
      EXPECT_EQ(atom->LabelText, c.label);
      continue;
    }
    EXPECT_FALSE(atom->HasLabel()) << c.label;
    ASSERT_NE(atom->Element, nullptr) << c.label;
    EXPECT_EQ(atom->Element->TrimmedSymbol(), expected) << c.label;
    EXPECT_EQ(atom->Charge, c.charge) << c.label;
    EXPECT_EQ(atom->Hydrogens, c.hydrogens) << c.label;
  }
}

TEST_F(ImportCleanup, BendPointsGiveWayToOneBondAndBranchPointsStay) {
  TEdAtom* a = Atom(Carbon(), 0, 0);
  TEdAtom* p1 = Point(83, 0);
  TEdAtom* p2 = Point(166, 0);
  TEdAtom* b = Atom(Carbon(), 249, 0);
  AddEdSingleBond(a, p1, 1);
  AddEdSingleBond(p1, p2, 1);
  AddEdSingleBond(p2, b, 1);
  TEdAtom* branch = Point(0, 200);
  for (float x : {-83.0f, 83.0f, 0.0f}) AddEdSingleBond(branch, Atom(Carbon(), x, x == 0 ? 283.0f : 200.0f), 1);
  RemoveBendPoints(*mol);
  EXPECT_EQ(mol->Atoms().IndexOf(p1), -1);
  EXPECT_EQ(mol->Atoms().IndexOf(p2), -1);
  EXPECT_TRUE(Bonded(a, b));
  ASSERT_GE(mol->Atoms().IndexOf(branch), 0);
  EXPECT_EQ(branch->Neighbours.Count(), 3);
  EXPECT_EQ(mol->Bonds().Count(), 4);
}

TEST_F(ImportCleanup, ANitroGroupWithTwoDoubleBondsGetsOneChargedOxygen) {
  TEdAtom* c = Atom(Carbon(), 0, 0);
  TEdAtom* n = Atom(FindElement("N"), 83, 0);
  TEdAtom* o1 = Atom(FindElement("O"), 125, -72);
  TEdAtom* o2 = Atom(FindElement("O"), 125, 72);
  AddEdSingleBond(c, n, 1);
  TEdBond* first = AddEdBond(n, o1, kOrderDouble, 1);
  TEdBond* second = AddEdBond(n, o2, kOrderDouble, 1);
  mol->RebuildNeighbours();
  NormalizeNitroGroups(*mol);
  EXPECT_EQ(first->Order, kOrderSingle);
  EXPECT_EQ(second->Order, kOrderDouble);
  EXPECT_EQ(o1->Charge, -1);
  EXPECT_EQ(o2->Charge, 0);
  EXPECT_EQ(n->Charge, 0);
}

TEST_F(ImportCleanup, AnAtomTakesAFontLookWithoutChangingItsNeighbours) {
  TEdAtom* a = Atom(FindElement("N"), 0, 0);
  TEdAtom* b = Atom(FindElement("O"), 83, 0);
  AddEdSingleBond(a, b, 1);
  TAtomFontLook look = GetAtomFontLook(*a);
  const TAtomFontLook original = look;
  look.Colors[0] = 0x0000FF;  // the symbol
  look.Styles[2] = 1;         // the hydrogen count
  look.Colors[6] = 0x00FF00;  // the number
  SetAtomFontLook(*a, look);
  EXPECT_EQ(a->Style().SymbolFont->Info().Color, 0x0000FFu);
  EXPECT_EQ(a->Style().HCountFont->Info().Style, 1);
  EXPECT_EQ(a->Style().NumberFont->Info().Color, 0x00FF00u);
  EXPECT_EQ(a->Style().HydrogenFont->Info().Color, original.Colors[1]);
  const TAtomFontLook back = GetAtomFontLook(*a);
  EXPECT_EQ(back.Colors, look.Colors);
  EXPECT_EQ(back.Styles, look.Styles);
  const TAtomFontLook other = GetAtomFontLook(*b);
  EXPECT_EQ(other.Colors, original.Colors);
  EXPECT_EQ(other.Styles, original.Styles);
}

TEST_F(ImportCleanup, ThePolymerLabelsComeFromTheFirstLabelledBracketOfTheKey) {
  const TPenStyle pen{DefaultPenInfo()};
  const TBrushStyle brush{DefaultBrushInfo()};
  auto* first = static_cast<TDrawOneBracket*>(
      picture.Insert(std::make_unique<TDrawOneBracket>(kBracketSquareOne, &picture, &pen, &brush, true, sys::TGUID{})));
  auto* second = static_cast<TDrawOneBracket*>(picture.Insert(
      std::make_unique<TDrawOneBracket>(kBracketSquareOne, &picture, &pen, &brush, true, first->LinkID)));
  second->SetUpperLabel("ht");
  second->SetLowerLabel("n");
  TPolymerBracketInfo info;
  ASSERT_TRUE(FindPolymerBracketInfo(picture, first->LinkID, info));
  EXPECT_EQ(info.Connectivity, "ht");
  EXPECT_EQ(info.Label, "n");
  EXPECT_EQ(info.BracketKind, first->BracketType);
  EXPECT_FALSE(FindPolymerBracketInfo(picture, sys::NewGUID(), info));
  EXPECT_TRUE(info.Label.empty());
}

}  // namespace
}  // namespace ventrolo::test
