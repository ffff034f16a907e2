#include <cmath>

#include <gtest/gtest.h>

#include "chem/elements/element_table.h"
#include "chem/elements/isotope_data.h"
#include "chem/elements/isotope_table.h"

namespace ventrolo {
namespace {

TEST(HalfLife, ReadsTheUnitsOfTheTable) {
  struct Case {
    const char* text;
    double seconds;
  } cases[] = {{"5730 y", 180701280000.0},
               {"12 min", 720},
               {"1.5 * 10^{3} s", 1500},
               {"30", 0},
               {"3 w", 0},
               {"2.5 ms", 0.0025},
               {"", 0},
               {"x s", 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseHalfLife(c.text), c.seconds) << c.text;
  std::string value, unit;
  SplitValueUnit("  1.5  * 10^{3}   s", value, unit);
  EXPECT_EQ(value, "1.5  * 10^{3}");
  EXPECT_EQ(unit, "s");
}

TEST(IsotopeData, CoversTheStoredEntries) {
  const TAtomsMassData* data = GetAtomsMassData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Entries.size(), static_cast<std::size_t>(kIsotopeEntries));
  EXPECT_EQ(data->Entry(0), nullptr);
  EXPECT_EQ(data->Entry(kIsotopeEntries + 1), nullptr);
  EXPECT_DOUBLE_EQ(IsotopeMass(FindElement("C"), 13), 13.00335484);
  EXPECT_DOUBLE_EQ(IsotopeMass(FindElement("C"), 99), 99);
  const TElement outsideTheTable;
  EXPECT_DOUBLE_EQ(IsotopeMass(&outsideTheTable, 7), 7);
  EXPECT_DOUBLE_EQ(IsotopeMass(nullptr, 7), 7);
  // The hydrogen isotopes have their entries after the last element.
  EXPECT_DOUBLE_EQ(IsotopeMass(FindElement("D"), 2), 2.014101778);
  const TOneElementMassesData& tritium = *data->Entry(kTritiumPosition + 1);
  ASSERT_EQ(tritium.size(), 1u);
  EXPECT_NEAR(tritium[0].HalfLife, 12.33 * 31536000.0, 1);
}

TEST(IsotopeTable, FindsElementsAndTheirPrincipalIsotopes) {
  const TIsotopeTable& table = GetIsotopeTable();
  const TIsotopeElement* chlorine = table.FindBySymbol("CL");
  ASSERT_NE(chlorine, nullptr);
  EXPECT_EQ(chlorine, table.FindBySymbol("Cl "));
  EXPECT_EQ(table.FindBySymbol("cl"), nullptr);
  EXPECT_EQ(chlorine->AtomicNumber, 17);
  EXPECT_DOUBLE_EQ(chlorine->AtomicWeight, 35.45);
  EXPECT_NEAR(chlorine->Isotopes->MainIsotopeMass(), 34.96885268, 1e-8);
  std::int32_t index = -1;
  EXPECT_TRUE(chlorine->Isotopes->FindByMassNumber(37, index));
  EXPECT_NEAR(chlorine->Isotopes->At(index)->Mass, 36.96590259, 1e-8);
  EXPECT_FALSE(chlorine->Isotopes->FindByMassNumber(12, index));
  EXPECT_EQ(index, -1);
  // Technetium has no natural isotope: its longest-lived one counts as the whole element.
  const TIsotopeElement* technetium = table.FindBySymbol("Tc");
  ASSERT_NE(technetium, nullptr);
  EXPECT_EQ(std::lround(technetium->Isotopes->MainIsotopeMass()), 97);
  // Tritium the same; deuterium has no abundance and no half-life, and is still its only isotope.
  EXPECT_NEAR(table.FindBySymbol("T")->Isotopes->MainIsotopeMass(), 3.016049, 1e-6);
  EXPECT_NEAR(table.FindBySymbol("D")->Isotopes->MainIsotopeMass(), 2.014102, 1e-6);
}

TEST(IsotopeList, KeepsOneItemPerMassInMassOrder) {
  TIsotopeList list;
  EXPECT_EQ(list.MainIsotopeMass(), 0);
  EXPECT_TRUE(list.AddIsotope(10, 13.0));
  EXPECT_TRUE(list.AddIsotope(90, 12.0));
  EXPECT_FALSE(list.AddIsotope(5, 12.0));
  EXPECT_TRUE(list.AddIsotope(90, 14.0));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.At(0)->MassNumber, 12);
  EXPECT_EQ(list.At(2)->MassNumber, 14);
  EXPECT_EQ(list.MainIsotopeMass(), 12.0);  // the lighter of two equal abundances
  EXPECT_EQ(list.At(3), nullptr);
  // A changed abundance or a new isotope can make another one the principal.
  list.SetAbundance(1, 95);
  EXPECT_EQ(list.MainIsotopeMass(), 13.0);
  EXPECT_TRUE(list.AddIsotope(99, 11.0));
  EXPECT_EQ(list.MainIsotopeMass(), 11.0);
}

}  // namespace
}  // namespace ventrolo
