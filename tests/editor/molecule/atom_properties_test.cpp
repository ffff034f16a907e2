// The atom dialog's texts read as values and the lists it offers.
#include <gtest/gtest.h>

#include "chem/elements/element_table.h"
#include "editor/molecule/atom_properties.h"
#include "editor/molecule/manual_numbering.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/add_atoms.h"
#include "structure_fixture.h"

namespace ventrolo::test {
namespace {

TEST(AtomProperties, TextsAreReadOrRefused) {
  struct Case {
    std::string_view valence, charge, isotope;
    TAtomPropertiesError error;
    std::optional<int> charged;
    std::uint8_t radical;
  };
  const Case cases[] = {
      {"Auto", "Auto", "Auto", TAtomPropertiesError::None, std::nullopt, 0},
      {"AUTO", "auto", "aUtO", TAtomPropertiesError::None, std::nullopt, 0},
      {"4", "+.", "13", TAtomPropertiesError::None, 1, 1},
      {"4", "-.", "13", TAtomPropertiesError::None, -1, 1},
      {"4", "..", "13", TAtomPropertiesError::None, 0, 3},
      {"4", "2", "13", TAtomPropertiesError::None, 2, 0},
      {"4", "-8", "999", TAtomPropertiesError::None, -8, 0},
      {"9", "0", "12", TAtomPropertiesError::Valence, std::nullopt, 0},
      {"2.5", "0", "12", TAtomPropertiesError::Valence, std::nullopt, 0},
      {"2", "9", "12", TAtomPropertiesError::Charge, std::nullopt, 0},
      {"2", "++", "12", TAtomPropertiesError::Charge, std::nullopt, 0},
      {"2", "0", "1000", TAtomPropertiesError::Isotope, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    TAtomProperties result;
    const auto error = ReadAtomProperties(c.valence, c.charge, c.isotope, "", result);
    EXPECT_EQ(error, c.error) << c.valence << " " << c.charge << " " << c.isotope;
    if (error != TAtomPropertiesError::None) continue;
    EXPECT_EQ(result.Charge, c.charged) << c.charge;
    EXPECT_EQ(result.Radical, c.radical) << c.charge;
  }
}

using AtomChoices = StructurePage;

TEST_F(AtomChoices, AChargeBeyondTheListIsAddedWhereItSorts) {
  TEdAtom* atom = Chain(1, 100, 100)[0];
  atom->Charge = -6;
  atom->ChargeGiven = true;
  const TChoiceList charges = ChargeChoices(*atom);
  ASSERT_GT(charges.Entries.size(), 6u);
  EXPECT_EQ(charges.Entries[6], "-6");
  EXPECT_EQ(charges.Selected, 6);
  atom->Charge = 0;
  atom->SetRadical(1);
  atom->Charge = 1;
  EXPECT_EQ(ChargeChoices(*atom).Entries[static_cast<std::size_t>(ChargeChoices(*atom).Selected)], "+.");
  const TChoiceList isotopes = IsotopeChoices(*atom);
  EXPECT_EQ(isotopes.Entries.front(), "Auto");
  EXPECT_NE(std::find(isotopes.Entries.begin(), isotopes.Entries.end(), "13"), isotopes.Entries.end());
}

TEST_F(AtomChoices, KeptDisplaySwitchesStayAsTheyWere) {
  TEdAtom* atom = Chain(1, 100, 100)[0];
  TAtomProperties properties;
  ASSERT_EQ(ReadAtomProperties("3", "Auto", "13", "", properties), TAtomPropertiesError::None);
  atom->Display.ShowValence = false;
  const TAtomDisplay before = atom->Display;
  ApplyAtomProperties(*atom, properties, true);
  EXPECT_TRUE(atom->ValenceFixed);
  EXPECT_EQ(atom->Display, before);
  ApplyAtomProperties(*atom, properties, false);
  EXPECT_TRUE(atom->Display.ShowValence);
  EXPECT_TRUE(atom->Display.ShowMass);
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

TEST(ManualNumbering, TheNumberStandsInItsStyleBetweenPrefixAndSuffix) {
  EXPECT_EQ(AtomNumberText({.Prefix = "C-", .Suffix = "a", .NumberSystem = NumberingStyle::Decimal}, 4), "C-4a");
  EXPECT_EQ(AtomNumberText({.Suffix = "'", .NumberSystem = NumberingStyle::RomanLower}, 14), "xiv'");
  EXPECT_EQ(NumberSystemName(NumberingStyle::LettersUpper), "A, B, C");
}

}  // namespace
}  // namespace ventrolo::test
