#include "chem/formula/brutto_formula.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ventrolo {
namespace {

/// The items as "Symbol:Count" or "(Isotope)Symbol:Count", joined by blanks.
std::string Items(const TBruttoFormulaColl& formula) {
  std::string text;
  for (const TBruttoFormulaItem& item : formula.Items()) {
    if (!text.empty()) text += ' ';
    if (item.Isotope) text += "(" + std::to_string(item.Isotope) + ")";
    text += item.Symbol + ":" + std::to_string(item.Count);
  }
  return text;
}

struct ParseCase {
  const char* text;
  bool upperCasePairs;
  bool anyOrder;
  bool ok;
  const char* items;
};

TEST(GrossFormula, ReadsFormulaTexts) {
  const ParseCase cases[] = {
      {"C6H12O6", false, false, true, "C:6 H:12 O:6"},
      {"CH3COOH", false, false, true, "C:2 H:4 O:2"},
      {"(13)CH4", false, false, true, "(13)C:1 H:4"},
      {"^{13}CH4", false, false, true, "(13)C:1 H:4"},
      {"[-H2O]", false, false, true, "H:-2 O:-1"},
      {"[+2]", false, false, false, ""},
      {"Xy2", false, false, false, ""},
      {"cl", false, false, false, ""},
      {"CO2", true, false, true, "Co:2"},
      {"CO2", false, false, true, "C:1 O:2"},
      {"CO2", true, true, true, "C:1 O:2"},
      {"CL", true, false, true, "Cl:1"},
      {"C_{6}H_{5}Cl", false, false, true, "C:6 H:5 Cl:1"},
      {"NaCl", false, false, true, "Cl:1 Na:1"},
      {"CuSO4.H2O", false, false, true, "H:2 Cu:1 O:5 S:1"},
      {"CuSO4.5H2O", false, false, false, ""},  // a count must follow a symbol
      {"C(13", false, false, false, ""},
      {"C99999999999", false, false, false, ""},
      {"", false, false, false, ""},
  };
  for (const ParseCase& c : cases) {
    TBruttoFormulaColl formula;
    EXPECT_EQ(formula.ParseFormula(c.text, c.upperCasePairs, c.anyOrder), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(Items(formula), c.items) << c.text;
    }
  }
}

TEST(GrossFormula, CollectsWhatIsNoElementAsOneQuestionMarkAtTheEnd) {
  TBruttoFormulaColl formula;
  formula.AddCount("Xy", 2, 0);
  formula.AddCount("C", 1, 0);
  formula.AddCount("R", 1, 0);
  formula.AddCount("H", 0, 0);
  formula.AddCount(" ", 3, 0);
  EXPECT_EQ(Items(formula), "C:1 ?:3");
  EXPECT_EQ(formula.ToText({.PlainMode = true, .Separator = ","}), "C1,");
}

TEST(GrossFormula, WritesPlainMarkedUpAndSpacedTexts) {
  TBruttoFormulaColl benzene;
  benzene.AddCount("C", 6, 0);
  benzene.AddCount("H", 6, 0);
  EXPECT_EQ(benzene.ToText({}), "C6H6");
  EXPECT_EQ(benzene.ToText({.Markup = true}), "C_{6}H_{6}");
  EXPECT_EQ(benzene.ToText({.Blanks = true}), "C6 H6 ");
  EXPECT_EQ(benzene.ToText({.PlainMode = true, .Separator = ","}), "C6,H6");
  TBruttoFormulaColl labelled;
  labelled.AddCount("C", 1, 13);
  labelled.AddCount("Cl", 1, 0);
  EXPECT_EQ(labelled.ToText({}), "(13)CCl");
  EXPECT_EQ(labelled.ToText({.Markup = true}), "^{13}CCl");
  EXPECT_EQ(labelled.ToText({.Blanks = true}), "(13)C Cl ");
  EXPECT_EQ(labelled.ToText({.PlainMode = true}), "(13)C1Cl1");
}

TEST(GrossFormula, SubtractsNoMoreThanThereIs) {
  TBruttoFormulaColl formula;
  formula.AddCount("H", 2, 0);
  EXPECT_FALSE(formula.SubtractCount("H", 3));
  EXPECT_EQ(Items(formula), "H:0");
  EXPECT_FALSE(formula.SubtractCount("O", 1));
  EXPECT_FALSE(formula.SubtractCount("H", 0));
}

TEST(GrossFormula, AddAllKeepsTheIsotopesOfTheAddedFormula) {
  TBruttoFormulaColl label;
  ASSERT_TRUE(label.ParseFormula("(13)CH3", false, true));
  TBruttoFormulaColl total;
  total.AddCount("C", 1, 0);
  ASSERT_TRUE(total.AddAll(2, &label));
  EXPECT_EQ(Items(total), "C:1 (13)C:2 H:6");
  EXPECT_NEAR(total.TotalMass(MassKind::Monoisotopic), 12 + 2 * 13.00335484 + 6 * 1.007825032, 1e-4);
  TBruttoFormulaColl water;
  ASSERT_TRUE(water.ParseFormula("[-H2O]", false, true));
  TBruttoFormulaColl acid;
  acid.ParseFormula("C2H4O2", false, true);
  EXPECT_TRUE(acid.AddAll(1, &water));
  EXPECT_EQ(Items(acid), "C:2 H:2 O:1");
  EXPECT_FALSE(acid.AddAll(1, nullptr));
  EXPECT_FALSE(acid.AddAll(2000000000, &acid));  // the product leaves 32 bits
}

TEST(GrossFormula, WeighsItsItems) {
  TBruttoFormulaColl water;
  water.ParseFormula("H2O", false, true);
  EXPECT_NEAR(water.TotalMass(MassKind::Average), 18.015, 1e-3);
  EXPECT_NEAR(water.TotalMass(MassKind::Monoisotopic), 18.010565, 1e-5);
  EXPECT_EQ(water.TotalMass(MassKind::Nominal), 18);
  TBruttoFormulaColl heavy;
  heavy.ParseFormula("D2O", false, true);
  EXPECT_NEAR(heavy.TotalMass(MassKind::Average), 20.0276, 1e-3);
  EXPECT_EQ(heavy.TotalMass(MassKind::Nominal), 20);
}

TEST(GrossFormula, OrdersFormulas) {
  auto parsed = [](const char* text) { return TBruttoFormulaColl::CreateFromText(text, true, false); };
  TBruttoFormulaColl ethane = parsed("C2H6");
  TBruttoFormulaColl ethanol = parsed("C2H6O");
  TBruttoFormulaColl empty;
  EXPECT_EQ(TBruttoFormulaColl::CompareColl(ethane, &ethanol), -1);
  EXPECT_EQ(TBruttoFormulaColl::CompareColl(ethanol, &ethane), 1);
  TBruttoFormulaColl cyclohexane = parsed("C6H12");
  TBruttoFormulaColl benzene = parsed("C6H6");
  EXPECT_EQ(TBruttoFormulaColl::CompareColl(cyclohexane, &benzene), 1);
  EXPECT_EQ(TBruttoFormulaColl::CompareColl(ethane, &ethane), 0);
  EXPECT_EQ(TBruttoFormulaColl::CompareColl(ethane, nullptr), 1);
  EXPECT_EQ(TBruttoFormulaColl::CompareColl(ethane, &empty), 1);
  EXPECT_EQ(TBruttoFormulaColl::CompareColl(empty, &empty), 0);
  EXPECT_EQ(TBruttoFormulaColl::CompareColl(empty, &ethane), -1);
}

}  // namespace
}  // namespace ventrolo
