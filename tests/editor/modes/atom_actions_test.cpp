#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chem/convert/ed_molecule.h"
#include "chem/elements/element_table.h"
#include "chem/formula/label_molecules.h"
#include "chem/formula/molecule_formula.h"
#include "editor/modes/atom_actions.h"
#include "editor/modes/page_fixture.h"
#include "editor/molecule/extract_molecule.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/monomer.h"

namespace ventrolo {
namespace {

TEST(AtomActions, ChargesStepWithinTheirRangeAndChangeTheHydrogens) {
  test::TTestPage page;
  TEdAtom* n = page.Atom("N", 100, 100);
  const int hydrogens = n->Hydrogens;
  TRect invalid{};
  {
    const TRepaintCollector repaint(invalid);
    ASSERT_TRUE(StepAtomCharge(*n, +1));
  }
  EXPECT_EQ(n->Charge, 1);
  EXPECT_EQ(n->Hydrogens, hydrogens + 1) << "ammonium";
  EXPECT_FALSE(invalid.IsEmpty());
  ASSERT_TRUE(StepAtomCharge(*n, -1));
  ASSERT_TRUE(StepAtomCharge(*n, -1));
  EXPECT_EQ(n->Charge, -1);
  for (int i = 0; i < 20; ++i) StepAtomCharge(*n, -1);
  EXPECT_EQ(n->Charge, -kMaxAtomCharge);
  EXPECT_FALSE(StepAtomCharge(*n, -1));
}

TEST(AtomActions, RadicalsCycleThroughTheStoredKinds) {
  test::TTestPage page;
  TEdAtom* c = page.Atom("C", 100, 100);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(NextAtomRadical(*c));
    seen.push_back(c->Radical);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(c->Hydrogens, 4);
}

TEST(AtomActions, TextsBecomeElementsOrLabels) {
  test::TTestPage page;
  TEdAtom* a = page.Atom("C", 100, 100);
  ASSERT_TRUE(SetAtomText(*a, " Cl "));
  EXPECT_EQ(a->Element, FindElement("Cl", true));
  EXPECT_FALSE(a->HasLabel());
  EXPECT_FALSE(SetAtomText(*a, "Cl")) << "nothing changes";
  EXPECT_FALSE(SetAtomText(*a, "  "));
  ASSERT_TRUE(SetAtomText(*a, "OMe"));
  EXPECT_TRUE(a->HasLabel()) << "a group, written on the side its bonds leave free";
  ASSERT_TRUE(SetAtomText(*a, "Ac"));
  EXPECT_EQ(a->Element, FindElement("Ac", true)) << "an atom without bonds is the element";
}

TEST(AtomActions, ATypedLabelReadsTowardItsBondOnEitherSide) {
  struct TCase {
    const char* typed;
    const char* shownLeft;  // as stored and drawn left of the bond; empty: the atom becomes an element
    const char* element;
    int hydrogens;
    int charge;
  };
  const TCase cases[] = {
      {"OMe", "MeO", "C", 0, 0},
      {"CO2H", "HO2C", "C", 0, 0},
      {"NH2", "", "N", 2, 0},
      {"OH", "", "O", 1, 0},
      {"NH3+", "", "N", 3, 1},
      // Element symbols that name groups on a terminal atom: acetyl and tosyl, not actinium and tennessine.
      {"Ac", "Ac", "C", 0, 0},
      {"Ts", "Ts", "C", 0, 0},
      {"CH3", "", "C", 3, 0},
      // The "n" of tin is no n-butyl.
      {"SnBu3", "Bu3Sn", "C", 0, 0},
  };
  for (const TCase& c : cases) {
    for (const bool bondToTheRight : {true, false}) {
      SCOPED_TRACE(std::string(c.typed) + (bondToTheRight ? " left of its bond" : " right of its bond"));
      test::TTestPage page;
      TEdAtom* a = page.Atom("C", 300, 300);
      TEdAtom* b = page.Atom("C", bondToTheRight ? 372 : 228, 258, a->Owner);
      page.Bond(a, b);
      a->Refresh();
      ASSERT_TRUE(SetAtomText(*a, c.typed));
      EXPECT_EQ(a->HydrogenSide, bondToTheRight ? kSideLeft : kSideRight);
      if (*c.shownLeft == '\0') {
        EXPECT_FALSE(a->HasLabel());
        EXPECT_EQ(a->GetElementText(), c.element);
        EXPECT_EQ(a->Hydrogens, c.hydrogens);
        EXPECT_EQ(a->Charge, c.charge);
        EXPECT_TRUE(a->IsLabelVisible()) << "the typed symbol shows";
        continue;
      }
      EXPECT_EQ(a->LabelText, bondToTheRight ? std::string(c.shownLeft) : std::string(c.typed));
      EXPECT_EQ(a->GetExportLabelText(), c.typed) << "files get the reading order";
      // The atom's own character stands on the atom: the rest of the text lies away from the bond.
      const float fromAtom =
          bondToTheRight ? a->X - static_cast<float>(a->LabelRect.Left) : static_cast<float>(a->LabelRect.Right) - a->X;
      const float towardBond =
          bondToTheRight ? static_cast<float>(a->LabelRect.Right) - a->X : a->X - static_cast<float>(a->LabelRect.Left);
      EXPECT_GT(fromAtom, 2 * towardBond);
    }
  }
}

/// The formula of an ethyl group whose end carries the typed label, with its charge as signs.
std::string EthylFormula(std::string_view typed, bool bondToTheRight) {
  test::TTestPage page;
  TEdAtom* a = page.Atom("C", 300, 300);
  TEdAtom* b = page.Atom("C", bondToTheRight ? 372 : 228, 258, a->Owner);
  TEdAtom* c = page.Atom("C", bondToTheRight ? 444 : 156, 300, a->Owner);
  page.Bond(a, b);
  page.Bond(b, c);
  for (TEdAtom* atom : a->Owner->Atoms()) atom->Refresh();
  if (!SetAtomText(*a, typed)) return "unchanged";
  const std::unique_ptr<TEdMolecule> molecule =
      ExtractMolecule(page.Picture, kRequestParts | kRequestSeveral | kRequestPerceive);
  if (!molecule) return "none";
  std::string formula = FormulaTextPlain(*molecule, false);
  const std::unique_ptr<TMolecule> expanded = BuildExpandedMolecule(*molecule, true, false);
  const TMolecule& drawnOut = expanded ? *expanded : *molecule;
  int charge = 0;
  for (int i = 1; i <= drawnOut.Count(); ++i) charge += drawnOut.Atom(i)->Charge;
  formula.append(static_cast<std::size_t>(std::abs(charge)), charge > 0 ? '+' : '-');
  return formula;
}

TEST(AtomActions, TypedGroupLabelsGiveTheFormulaOfTheirGroup) {
  // Formulas as RDKit gives them for the group's SMILES on CC.
  struct TCase {
    const char* typed;
    const char* formula;
  };
  const TCase cases[] = {
      {"OMe", "C3H8O"},      {"CO2H", "C3H6O2"},   {"NH3+", "C2H8N+"},     {"nPr", "C5H12"},
      {"nBu", "C6H14"},      {"Pent", "C7H16"},    {"Hex", "C8H18"},       {"SnBu3", "C14H32Sn"},
      {"SiBu3", "C14H32Si"}, {"OtBu", "C6H14O"},   {"N3", "C2H5N3"},       {"NO2", "C2H5NO2"},
      {"PPh3", "C20H20P+"},  {"NMe3", "C5H14N+"},  {"NMe3+", "C5H14N+"},   {"CO2-", "C3H5O2-"},
      {"SO3-", "C2H5O3S-"},  {"CH2N3", "C3H7N3"},  {"(CH2)3CH3", "C6H14"}, {"P(O)(OEt)2", "C6H15O3P"},
      {"PtBu2", "C10H23P"},  {"COO-", "C3H5O2-"},  {"PO3H2", "C2H7O3P"},   {"Mes", "C11H16"},
      {"Naph", "C12H12"},    {"Fmoc", "C17H16O2"}, {"THP", "C7H14O"},      {"Bpin", "C8H17BO2"},
      {"Py", "C7H9N"},       {"Im", "C5H8N2"},     {"Mor", "C6H13NO"},     {"Cp", "C7H10"},
  };
  for (const TCase& c : cases) {
    for (const bool bondToTheRight : {true, false}) {
      SCOPED_TRACE(std::string(c.typed) + (bondToTheRight ? " left of its bond" : " right of its bond"));
      EXPECT_EQ(EthylFormula(c.typed, bondToTheRight), c.formula);
    }
  }
}

TEST(AtomActions, NumbersFollowTheHighestOfThePage) {
  test::TTestPage page;
  TEdMol* ring = page.Ring(6, 300, 300);
  TEdAtom* first = ring->Atoms().At(0);
  TEdAtom* second = ring->Atoms().At(1);
  ASSERT_TRUE(ToggleAtomNumber(*first));
  ASSERT_TRUE(ToggleAtomNumber(*second));
  EXPECT_EQ(first->AtomNumber, 1);
  EXPECT_EQ(second->AtomNumber, 2);
  EXPECT_TRUE(second->ShowsNumber());
  EXPECT_EQ(second->GetNumberText(), "2") << "the label shows the number";
  ASSERT_TRUE(ToggleAtomNumber(*first));
  EXPECT_EQ(first->AtomNumber, 0);
  EXPECT_FALSE(first->ShowsNumber());
  EXPECT_EQ(HighestAtomNumber(page.Picture), 2);
}

TEST(AtomActions, QueryAtomsAndBondsGoRoundAndBack) {
  test::TTestPage page;
  TEdAtom* a = page.Atom("N", 100, 100);
  TEdAtom* b = page.Atom("C", 183, 100, a->Owner);
  TEdBond* bond = page.Bond(a, b);
  ASSERT_TRUE(NextQueryAtom(*a));
  EXPECT_EQ(a->LabelText, "A");
  EXPECT_TRUE(a->IsQueryLabel(false));
  NextQueryAtom(*a);
  EXPECT_EQ(a->LabelText, "Q");
  NextQueryAtom(*a);
  EXPECT_FALSE(a->HasLabel());
  EXPECT_TRUE(a->IsCarbon());

  ASSERT_TRUE(ToggleQueryBond(*bond, "Rn"));
  EXPECT_EQ(bond->CustomShape, "Rn");
  ASSERT_TRUE(ToggleQueryBond(*bond, "Rn"));
  EXPECT_TRUE(bond->CustomShape.empty());
  EXPECT_EQ(bond->Order, kOrderSingle);
}

TEST(AtomActions, MarkushPointsAndMonomers) {
  test::TTestPage page;
  TEdMol* ring = page.Ring(6, 300, 300);
  TEdAtom* a = ring->Atoms().At(0);
  ASSERT_TRUE(ToggleMarkushAttachment(*a));
  EXPECT_TRUE(a->IsAttachmentElement());
  EXPECT_TRUE(a->HasAttachmentTag());
  ASSERT_TRUE(ToggleMarkushAttachment(*a));
  EXPECT_TRUE(a->IsCarbon());
  EXPECT_FALSE(a->HasAttachmentTag());

  std::vector<TEdAtom*> unit{ring->Atoms().At(1), ring->Atoms().At(2)};
  TMonomer* first = BracketAtoms(page.Picture, unit, "n");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Label, "n");
  EXPECT_EQ(first->Atoms.Count(), 2);
  TMonomer* second = BracketAtoms(page.Picture, std::vector<TEdAtom*>{ring->Atoms().At(4)}, "");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Number, first->Number + 1);
  EXPECT_EQ(BracketAtoms(page.Picture, std::vector<TEdAtom*>{}, "n"), nullptr);
  test::TTestPage other;
  EXPECT_EQ(BracketAtoms(other.Picture, unit, "n"), nullptr) << "atoms of another page";
}

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

TEST(AtomActions, DelocalisationsCoverTheSmallestRingOrTheChainAndComeOffAgain) {
  test::TTestPage page;
  // Two fused rings: the shared bond lies in both, the smallest is a five-membered one.
  TEdMol* six = page.Ring(6, 300, 300);
  TEdAtom* a = six->Atoms().At(1);
  TEdAtom* b = six->Atoms().At(2);
  TEdAtom* p = page.Atom("C", a->X + 80, a->Y - 20, six);
  TEdAtom* q = page.Atom("C", b->X + 80, b->Y + 20, six);
  TEdAtom* r = page.Atom("C", a->X + 130, (a->Y + b->Y) / 2, six);
  page.Bond(a, p);
  page.Bond(p, r);
  page.Bond(r, q);
  page.Bond(q, b);
  TEdBond* shared = FindBondBetween(a, b);
  EXPECT_EQ(SmallestRingThrough(*shared).size(), 5u);
  EXPECT_EQ(SmallestRingThrough(*six->Bonds().At(4)).size(), 6u);

  ASSERT_TRUE(ToggleDelocalization(*shared));
  ASSERT_NE(six->InMolObjects, nullptr);
  ASSERT_EQ(six->InMolObjects->Count(), 1);
  EXPECT_TRUE(shared->InDelocalization);
  ASSERT_TRUE(ToggleDelocalization(*FindBondBetween(p, r))) << "any bond of the system takes it off";
  EXPECT_EQ(six->InMolObjects->Count(), 0);
  EXPECT_FALSE(shared->InDelocalization);

  // A carboxylate: the chain takes the other oxygen.
  TEdAtom* c = page.Atom("C", 900, 300);
  TEdAtom* o1 = page.Atom("O", 970, 260, c->Owner);
  TEdAtom* o2 = page.Atom("O", 970, 340, c->Owner);
  TEdAtom* me = page.Atom("C", 820, 300, c->Owner);
  page.Bond(c, me);
  TEdBond* co1 = page.Bond(c, o1);
  TEdBond* co2 = page.Bond(c, o2);
  ASSERT_TRUE(ToggleDelocalization(*co1));
  EXPECT_TRUE(co1->InDelocalization);
  EXPECT_TRUE(co2->InDelocalization);
  EXPECT_FALSE(FindBondBetween(c, me)->InDelocalization);

  TEdAtom* x = page.Atom("C", 1500, 300);
  TEdBond* lone = page.Bond(x, page.Atom("C", 1583, 300, x->Owner));
  EXPECT_FALSE(ToggleDelocalization(*lone)) << "one bond is no system";
}

}  // namespace
}  // namespace ventrolo
