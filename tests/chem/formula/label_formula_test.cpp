#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "base/numbers.h"
#include "chem/formula/formula_keys.h"
#include "chem/formula/label_molecules.h"
#include "chem/formula/molecular_mass.h"
#include "chem/formula/molecule_formula.h"
#include "chem/molecule/bond_code.h"
#include "chem/query/search_options.h"
#include "smiles_fixture.h"

namespace ventrolo {
namespace {

using test::MoleculeFromSmiles;

std::unique_ptr<TMolDataMonomer> Unit(std::initializer_list<int> atoms, std::string bottom) {
  auto unit = std::make_unique<TMolDataMonomer>();
  for (int a : atoms) unit->AddAtom(static_cast<std::uint16_t>(a));
  unit->BottomLabel = std::move(bottom);
  return unit;
}

TEST(LabelMolecules, ExpandOnlyLabelsOfOneBond) {
  auto molecule = MoleculeFromSmiles("C{COOH}");
  std::shared_ptr<const TMolecule> group = GetLabelMolecule(*molecule, 2);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(GetLabelMolecule(*MoleculeFromSmiles("C{COOH}C"), 2), nullptr);  // a linker of two bonds
  EXPECT_EQ(GetLabelMolecule(*MoleculeFromSmiles("C{[+CH2]}"), 2), nullptr);
  EXPECT_EQ(GetLabelMolecule(*MoleculeFromSmiles("O{COOH}"), 2), group);  // one conversion per text
  EXPECT_EQ(GetLabelMolecule(*molecule, 1), nullptr);
  // A special bond to the label atom is no bond of the label: the group still weighs what it holds.
  molecule->AddAtom("Fe");
  auto bond = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
  bond->End1.AddAtom(2);
  bond->End2.AddAtom(3);
  molecule->GetSpecialBonds().Insert(std::move(bond));
  EXPECT_EQ(GetLabelMolecule(*molecule, 2), group);
  EXPECT_EQ(MassText(*molecule, MassKind::Nominal, {}).find('?'), std::string::npos);
}

TEST(LabelMolecules, TheGroupTakesTheLabelsBondWithItsDirection) {
  auto molecule = MoleculeFromSmiles("C{CH2CH3}");
  // A wedge that starts at the label atom must start at the group atom that replaces it.
  molecule->SetBondCode(2, 1, BondWrite::Replace, bond_code::kWedge);
  std::unique_ptr<TMolecule> expanded = BuildExpandedMolecule(*molecule, true, true);
  ASSERT_TRUE(expanded);
  ASSERT_EQ(expanded->Count(), 3);
  const int groupAtom = expanded->FirstNeighbour(1);
  EXPECT_EQ(expanded->GetBondCode(groupAtom, 1), bond_code::kWedge);
  EXPECT_EQ(expanded->GetBondCode(1, groupAtom), OppositeBondCode(bond_code::kWedge));
  EXPECT_EQ(expanded->SourceAtoms[2], 2);
  EXPECT_EQ(expanded->SourceAtoms[3], 2);
  EXPECT_EQ(expanded->SourceAtoms[1], 1);
  EXPECT_EQ(BuildExpandedMolecule(*MoleculeFromSmiles("CC"), true, true), nullptr);
}

TEST(LabelMolecules, AGroupHeldOnlyByASpecialBondTakesOverItsEnd) {
  auto molecule = MoleculeFromSmiles("{COOH}.[Fe]");
  auto bond = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
  bond->End1.AddAtom(1);
  bond->End2.AddAtom(2);
  molecule->GetSpecialBonds().Insert(std::move(bond));
  std::unique_ptr<TMolecule> expanded = BuildExpandedMolecule(*molecule, true, true);
  ASSERT_TRUE(expanded);
  ASSERT_EQ(expanded->Count(), 4) << "iron and the carboxyl's C, O and O";
  const TMolDataSpecialBond& moved = *expanded->SpecialBonds()->At(0);
  ASSERT_EQ(moved.End1.GetCount(), 1);
  EXPECT_EQ(expanded->GetAtomSymbol(moved.End1.Get(0)), "C ") << "the group atom that held the R";
  EXPECT_EQ(expanded->GetAtomSymbol(moved.End2.Get(0)), "FE");
  EXPECT_EQ(expanded->SourceAtoms[static_cast<std::size_t>(moved.End1.Get(0))], 1);
}

TEST(LabelMolecules, KeepsLongLabelsWithinTheirCapacity) {
  std::string label;
  for (int i = 0; i < 300; ++i) label += "Xq";
  auto molecule = MoleculeFromSmiles("C{" + label + "}");
  EXPECT_EQ(GetLabelMolecule(*molecule, 2), nullptr);
  EXPECT_EQ(MassText(*molecule, MassKind::Average, {}), "15.035+?");
  // Six hundred oxygens are no group but still a formula.
  auto oxygens = MoleculeFromSmiles("C{" + std::string(600, 'O') + "}");
  EXPECT_EQ(FormulaTextPlain(*oxygens, false), "CH3O600");
}

TEST(LabelMolecules, HelpWithSpecialBondEndsAndNumberedLabels) {
  TMolDataSpecialBond bond(bond_code::kChainSingle);
  bond.End1.AddAtom(3);
  bond.End2.AddAtom(4);
  bond.End2.AddAtom(5);
  bond.End1Label = "+1";
  bond.End2Label = "[Q]";
  EXPECT_TRUE(SpecialBondEndIsAtom(3, bond));
  EXPECT_FALSE(SpecialBondEndIsAtom(4, bond));
  EXPECT_EQ(SpecialBondEndText(&bond, -1), "");
  EXPECT_EQ(SpecialBondEndText(&bond, 3), "[Q]");
  EXPECT_TRUE(MoveSpecialBondEnd(3, 9, &bond));
  EXPECT_EQ(bond.End1.Get(0), 9);
  EXPECT_FALSE(MoveSpecialBondEnd(3, 9, &bond));
  EXPECT_EQ(CompareNumberedLabels("2a", "10a"), -1);
  EXPECT_EQ(CompareNumberedLabels("10a", "2a"), 1);
  EXPECT_EQ(CompareNumberedLabels("Hb", "Ha"), 1);
  EXPECT_EQ(CompareNumberedLabels("3x", "3x"), 0);
}

TEST(MoleculeFormula, WritesPolymerUnitsInBrackets) {
  // Methyl, two CH2 in a unit of repeat n, methyl.
  auto chain = MoleculeFromSmiles("CCCC");
  chain->GetMonomers().Push(Unit({2, 3}, "n"));
  EXPECT_EQ(FormulaTextPlain(*chain, false), "C2H6\xB7[C2H4]n");
  EXPECT_EQ(FormulaTextMarkup(*chain, ""), "C_{2}H_{6}\xB7[C_{2}H_{4}]_{n}");
  auto counted = MoleculeFromSmiles("CCCC");
  counted->GetMonomers().Push(Unit({2, 3}, "3"));
  EXPECT_EQ(FormulaTextPlain(*counted, false), "C8H18");
  auto alone = MoleculeFromSmiles("CC");
  alone->GetMonomers().Push(Unit({1, 2}, "n"));
  EXPECT_EQ(FormulaTextPlain(*alone, false), "[C2H6]n");
}

TEST(MoleculeFormula, MarksUnitsOfMoleculesBeyond255Atoms) {
  std::string smiles(300, 'C');
  auto chain = MoleculeFromSmiles(smiles);
  chain->GetMonomers().Push(Unit({280, 281}, "n"));
  EXPECT_EQ(FormulaTextPlain(*chain, false), "C298H598\xB7[C2H4]n");
}

TEST(MoleculeFormula, CountsLabelsAndSpecialBonds) {
  EXPECT_EQ(FormulaTextPlain(*MoleculeFromSmiles("C{Xyz}"), false), "CH3?");
  EXPECT_EQ(FormulaTextPlain(*MoleculeFromSmiles("C{Xyz}"), true), "C1H3");
  auto ring = MoleculeFromSmiles("C1=CC=CC=C1.C");
  auto bond = std::make_unique<TMolDataSpecialBond>(bond_code::kChainSingle);
  for (std::uint16_t a = 1; a <= 5; ++a) bond->End1.AddAtom(a);
  bond->End2.AddAtom(7);
  ring->GetSpecialBonds().Push(std::move(bond));
  EXPECT_EQ(FormulaTextPlain(*ring, false), "C7H9");
  // A double bond to the set takes two hydrogens; a set drawn as the centre of a ring takes none.
  TMolDataSpecialBond& added = *ring->GetSpecialBonds().At(0);
  added.BondCode = bond_code::kChainDouble;
  EXPECT_EQ(FormulaTextPlain(*ring, false), "C7H8");
  added.SetEnd1Centre(true);
  EXPECT_EQ(FormulaTextPlain(*ring, false), "C7H10");
}

TEST(MoleculeFormula, CountsAtomsByElementIsotopeAndUnknownSymbol) {
  // Elements in any order and case, an isotope beside its natural element, symbols that are no element in one
  // "?", and a blank atom whose hydrogens still count.
  TMolecule molecule;
  struct Atom {
    const char* symbol;
    int isotope, hydrogens;
  };
  for (const Atom& atom : {Atom{"CL", 0, 0}, Atom{"C ", 0, 3}, Atom{"Q ", 0, 0}, Atom{"C ", 13, 2}, Atom{"H ", 0, 0},
                           Atom{"c ", 0, 2}, Atom{"  ", 0, 1}, Atom{"Zz", 0, 0}, Atom{"Br", 81, 0}, Atom{"Br", 0, 0}}) {
    TAtom& added = molecule.AddAtom(atom.symbol);
    added.Symbol = atom.symbol;
    added.Isotope = atom.isotope;
    added.HCount = static_cast<std::uint8_t>(atom.hydrogens);
  }
  EXPECT_EQ(FormulaTextPlain(molecule, false), "C2(13)CH9Br(81)BrCl?");
  EXPECT_EQ(FormulaTextPlain(molecule, true), "C2(13)C1H9Br1(81)Br1Cl1");
  EXPECT_EQ(FormulaTextMarkup(molecule, " "), "C_{2} ^{13}C H_{9} Br ^{81}Br Cl ?");
}

TEST(MoleculeFormula, CountsNoFormulaForMarkushVariables) {
  // A numbered capital on a bonded atom is a variable, never twelve yttrium atoms; a free one stays a formula.
  EXPECT_EQ(FormulaTextPlain(*MoleculeFromSmiles("C{Y12}"), false), "CH3?");
  EXPECT_EQ(FormulaTextPlain(*MoleculeFromSmiles("N=C({R102}){X1a}"), false), "CHN?");
  EXPECT_EQ(FormulaTextPlain(*MoleculeFromSmiles("C{CO2Me}"), false), "C3H6O2");
  EXPECT_EQ(FormulaTextPlain(*MoleculeFromSmiles("{O2}"), false), "O2");
  for (const char* text : {"R1", "Y12", "M1", "R1a", "R2'", "Ar", "Hal"})
    EXPECT_TRUE(IsMarkushVariableLabel(text)) << text;
  for (const char* text : {"R", "CO2Me", "C12H25", "Ph", "R12ab"}) EXPECT_FALSE(IsMarkushVariableLabel(text)) << text;
}

TEST(FormulaTexts, SortAsFormulas) {
  EXPECT_LT(CompareFormulaTexts("R", ""), 0);
  EXPECT_LT(CompareFormulaTexts("", "C6H6"), 0);
  EXPECT_LT(CompareFormulaTexts("Xyz", "C6H6"), 0);
  EXPECT_LT(CompareFormulaTexts("C2H6", "C2H6O"), 0);
  EXPECT_GT(CompareFormulaTexts("C6H12", "C6H6"), 0);
  EXPECT_EQ(CompareFormulaTexts("r", "R"), 0);
  EXPECT_EQ(FormulaFromText("Xyz", true), nullptr);
  ASSERT_NE(FormulaFromText("C2H6", true), nullptr);
  EXPECT_EQ(FormulaFromText("C2H6", true), FormulaFromText("C2H6", true));
}

TEST(FormulaKeys, CountElementsAndEnvironments) {
  auto ethanol = MoleculeFromSmiles("CCO");
  EXPECT_EQ(FormulaKey(*ethanol, false), "C2H6O1");
  EXPECT_EQ(ethanol->KeyText, "C2H6O1");
  auto water = MoleculeFromSmiles("[2H]O[2H]");
  EXPECT_EQ(FormulaKey(*water, false), "(2H)2O1");
  TMolecule empty;
  EXPECT_EQ(FormulaKey(empty, false), "");
  EXPECT_FALSE(empty.KeyText);
  EXPECT_EQ(MolecularKey(empty, false, false), "000");
  auto methane = MoleculeFromSmiles("[H]C([H])([H])[H]");
  EXPECT_EQ(DefaultMolecularKey(*methane), "0011C40");
  auto acetone = MoleculeFromSmiles("CC(=O)C");
  EXPECT_EQ(AtomKey(*acetone, 2, false, false), "C0d3");
  auto labelled = MoleculeFromSmiles("C{OH}");
  EXPECT_EQ(FormulaKey(*labelled, false), "C1H4O1");
}

TEST(FormulaKeys, HydrogensAsAtomsAromaticAndStereoLetters) {
  auto methane = MoleculeFromSmiles("[H]C([H])([H])[H]");
  TMolSearchOptions options;
  options.HydrogensAsAtoms = true;
  methane->SetSearchOptions(&options);
  EXPECT_EQ(DefaultMolecularKey(*methane), "0051C044H01");
  methane->SetSearchOptions(nullptr);
  auto benzene = MoleculeFromSmiles("C1=CC=CC=C1");
  benzene->Perceive();
  EXPECT_EQ(DefaultMolecularKey(*benzene), "0066C1a2");
  // A wedge reads as "u" from both of its ends, a hash as "n"; SwapMarks exchanges the two.
  auto wedged = MoleculeFromSmiles("CC(O)N");
  wedged->SetBondCode(2, 3, BondWrite::Replace, bond_code::kWedge);
  wedged->SetBondCode(2, 4, BondWrite::Replace, bond_code::kHash);
  EXPECT_EQ(AtomKey(*wedged, 2, true, false), "C1un3");
  EXPECT_EQ(AtomKey(*wedged, 3, true, false), "O1u1");
  EXPECT_EQ(AtomKey(*wedged, 3, true, true), "O1n1");
  EXPECT_EQ(AtomKey(*wedged, 4, false, false), "N21");
  EXPECT_EQ(MolecularKey(*wedged, true, true), "0041C1un31C311N2u11O1n1");
  EXPECT_TRUE(wedged->KeyStereoMarks);
  EXPECT_TRUE(wedged->KeySwapMarks);
}

TEST(MoleculeMass, ShowsUnitsWithSymbolicCountsAndFoldsCountedOnes) {
  auto chain = MoleculeFromSmiles("CCCC");
  chain->GetMonomers().Push(Unit({2, 3}, "n"));
  EXPECT_EQ(MassText(*chain, MassKind::Nominal, {}), "30+[28]n");
  EXPECT_EQ(MassText(*chain, MassKind::Nominal, {.Markup = true}), "30+[28]_{n}");
  auto counted = MoleculeFromSmiles("CCCC");
  counted->GetMonomers().Push(Unit({2, 3}, "3"));
  EXPECT_EQ(MassText(*counted, MassKind::Nominal, {}), "114");
  // An unresolved label inside a unit marks the whole mass as incomplete.
  auto unknown = MoleculeFromSmiles("CC{Xyz}C");
  unknown->GetMonomers().Push(Unit({2, 3}, "3"));
  EXPECT_EQ(MassText(*unknown, MassKind::Nominal, {}), "72+?");
}

TEST(MoleculeMass, ItsNumberIsWhatItsTextReadsAs) {
  std::vector<std::unique_ptr<TMolecule>> molecules;
  for (const char* smiles : {"CCO", "C[N+](C)(C)C", "ICI(I)C(I)I", "CC{Xyz}C", "[H+]", "CCCC", "CCCC", "CCCC.CCO"}) {
    molecules.push_back(MoleculeFromSmiles(smiles));
  }
  molecules[5]->GetMonomers().Push(Unit({2, 3}, "n"));
  molecules[6]->GetMonomers().Push(Unit({2, 3}, "3"));
  molecules[7]->GetMonomers().Push(Unit({5, 6}, "12"));
  molecules.push_back(std::make_unique<TMolecule>());
  for (const auto& molecule : molecules) {
    for (MassKind kind : {MassKind::Average, MassKind::Monoisotopic, MassKind::Nominal}) {
      for (bool formatted : {true, false}) {
        const std::string text = MassText(*molecule, kind, {.Formatted = formatted});
        double read = 0;
        const std::optional<double> number = MassNumber(*molecule, kind, {.Formatted = formatted});
        if (TextToDouble(text, read)) {
          EXPECT_TRUE(number && *number == read) << text << " gave " << number.value_or(-1);
        } else {
          EXPECT_FALSE(number) << text << " gave " << *number;
        }
      }
    }
  }
}

TEST(MoleculeMass, GivesEachFragmentItsOwnUnits) {
  auto two = MoleculeFromSmiles("CCCC.CCO");
  two->GetMonomers().Push(Unit({2, 3}, "n"));
  EXPECT_EQ(MassTextByFragments(*two, MassKind::Nominal, false, true), "76+[28]n (30+[28]n+46)");
}

}  // namespace
}  // namespace ventrolo
