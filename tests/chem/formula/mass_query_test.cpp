#include "chem/formula/mass_query.h"

#include <gtest/gtest.h>

namespace ventrolo {
namespace {

TEST(MassQuery, AnswersElementsAndIsotopesInEachKind) {
  EXPECT_DOUBLE_EQ(TMassQueryCalculator::IsotopeMass(MassKind::Nominal, "C ", -1), 12);
  EXPECT_DOUBLE_EQ(TMassQueryCalculator::IsotopeMass(MassKind::Monoisotopic, "C ", 13), 13.00335484);
  EXPECT_DOUBLE_EQ(TMassQueryCalculator::IsotopeMass(MassKind::Average, "C ", 13), 13.00335484);
  EXPECT_DOUBLE_EQ(TMassQueryCalculator::IsotopeMass(MassKind::Average, "C ", 0), 12.011);
  EXPECT_DOUBLE_EQ(TMassQueryCalculator::IsotopeMass(MassKind::Monoisotopic, "C ", 99), 99);
  EXPECT_DOUBLE_EQ(TMassQueryCalculator::IsotopeMass(MassKind::Monoisotopic, "Xy", -1), 0);
  EXPECT_DOUBLE_EQ(TMassQueryCalculator::IsotopeMass(MassKind::Average, "Xy", -1), 0);
  EXPECT_NEAR(TMassQueryCalculator::ElementMass(MassKind::Monoisotopic, "CL"), 34.96885268, 1e-8);
  EXPECT_DOUBLE_EQ(TMassQueryCalculator::ElementMass(MassKind::Average, "Na"), 22.98976928);
  EXPECT_DOUBLE_EQ(TMassQueryCalculator::ElementMass(MassKind::Average, ""), 0);
}

TEST(MassQuery, AnElementWithoutIsotopeDataWeighsItsAtomicWeight) {
  // No isotope of oganesson or livermorium is stored; rutherfordium's longest-lived one stands for it.
  EXPECT_DOUBLE_EQ(TMassQueryCalculator::IsotopeMass(MassKind::Monoisotopic, "Og", -1), 294);
  EXPECT_DOUBLE_EQ(TMassQueryCalculator::IsotopeMass(MassKind::Nominal, "Lv", 0), 293);
  EXPECT_DOUBLE_EQ(TMassQueryCalculator::IsotopeMass(MassKind::Nominal, "Rf", 0), 261);
  EXPECT_DOUBLE_EQ(TMassQueryCalculator::IsotopeMass(MassKind::Monoisotopic, "Og", 295), 295);
}

TEST(MarkushMass, ReadsBracketLabels) {
  EXPECT_FALSE(TMarkushMassCalculator::IsBracketLabel("[+]"));
  EXPECT_FALSE(TMarkushMassCalculator::IsBracketLabel("[*X]"));
  EXPECT_TRUE(TMarkushMassCalculator::IsBracketLabel("[+CH2]"));
  EXPECT_TRUE(TMarkushMassCalculator::IsBracketLabel("[-18.01]"));
  EXPECT_TRUE(TMarkushMassCalculator::IsFormulaBracketLabel("[+CH2]"));
  EXPECT_FALSE(TMarkushMassCalculator::IsFormulaBracketLabel("[-18.01]"));
  std::string content;
  bool plus = false;
  EXPECT_TRUE(TMarkushMassCalculator::ParseBracketLabel("[+CH2]", content, plus));
  EXPECT_EQ(content, "CH2");
  EXPECT_TRUE(plus);
  EXPECT_DOUBLE_EQ(TMarkushMassCalculator::BracketMass("[-18.01]", MassKind::Nominal), -18.01);
  EXPECT_NEAR(TMarkushMassCalculator::BracketMass("[+CH2]", MassKind::Average), 14.027, 1e-3);
  EXPECT_DOUBLE_EQ(TMarkushMassCalculator::BracketMass("[+CH2]", MassKind::Nominal), 14);
  EXPECT_DOUBLE_EQ(TMarkushMassCalculator::BracketMass("CH2", MassKind::Nominal), 0);
}

}  // namespace
}  // namespace ventrolo
