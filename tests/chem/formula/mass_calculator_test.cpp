#include "chem/formula/mass_calculator.h"

#include <gtest/gtest.h>

namespace ventrolo {
namespace {

std::string Tokens(const TBaseFormulaTranslator& translator) {
  std::string text;
  for (const auto& item : translator.Items()) text += item->Token + std::to_string(item->Count) + " ";
  return text;
}

TEST(FormulaTranslator, CutsTokensInHillOrder) {
  struct Case {
    const char* text;
    bool valid;
    const char* tokens;
  } cases[] = {
      {"C6H6", true, "C6 H6 "},
      {"H2O", true, "H2 O1 "},
      {"NaCl", true, "Cl1 Na1 "},
      {"CH3CH2OH", true, "C2 H6 O1 "},
      {"C0", true, "C1 "},
      {"c6", false, ""},
      {"C(13", false, ""},
      {"(X13)", false, ""},
      {"C5(13C)H12", true, "C5 (13C)1 H12 "},
      {"(13C)(14C)C", true, "C1 (14C)1 (13C)1 "},
      {"C99999999999", false, ""},
  };
  for (const Case& c : cases) {
    TBaseFormulaTranslator translator(c.text, false);
    EXPECT_EQ(translator.Valid, c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(Tokens(translator), c.tokens) << c.text;
    }
  }
  EXPECT_TRUE(TBaseFormulaTranslator("(X13)", true).Valid);
}

TEST(MassCalculator, WeighsFormulas) {
  TMassCalculator calculator;
  ASSERT_TRUE(calculator.Parse(" C6H12O6 "));
  EXPECT_NEAR(calculator.Mass(), 180.156, 1e-3);
  EXPECT_NEAR(calculator.MonoisotopicMass(), 180.063388, 1e-6);
  EXPECT_EQ(calculator.NominalMass(), 180);
  ASSERT_TRUE(calculator.Parse("(13C)H4"));
  EXPECT_NEAR(calculator.MonoisotopicMass(), 13.00335484 + 4 * 1.007825032, 1e-8);
  ASSERT_TRUE(calculator.Parse("(99C)"));
  EXPECT_DOUBLE_EQ(calculator.MonoisotopicMass(), 99);
  EXPECT_FALSE(calculator.Parse("Xy"));
  EXPECT_FALSE(calculator.Parse("  "));
  EXPECT_NEAR(HydrogenMonoMass(), 1.007825032, 1e-9);
}

TEST(MassCalculator, TakesOneElectronPerChargeOffTheWholeIon) {
  TMassCalculator calculator;
  ASSERT_TRUE(calculator.Parse("C6H6"));
  double neutral = calculator.Mass();
  EXPECT_NEAR(calculator.IonMass(1, IonMode::Cation), neutral - kElectronMass, 1e-9);
  EXPECT_NEAR(calculator.IonMass(2, IonMode::Anion), neutral / 2 + kElectronMass, 1e-9);
  EXPECT_DOUBLE_EQ(MassToCharge(IonMode::Cation, 2, 100), 50 - kElectronMass);
  EXPECT_DOUBLE_EQ(MassToCharge(IonMode::Neutral, 2, 100), 100);
  EXPECT_DOUBLE_EQ(MassToCharge(IonMode::Anion, 0, 100), 100 + kElectronMass);
}

}  // namespace
}  // namespace ventrolo
