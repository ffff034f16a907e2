// The choice of shown properties and the picking of listed entries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/profile.h"
#include "base/settings.h"
#include "calc/props/calc_properties.h"
#include "calc/props/structure_values.h"
#include "chem/elements/element_table.h"
#include "chem/molecule/molecule.h"

namespace ventrolo {
namespace {

TEST(CalcProperties, EveryPickedEntryIsKeptHoweverMany) {
  std::vector<std::string> entries;
  std::vector<int> picked;
  for (int i = 0; i < 30; ++i) {
    entries.push_back("entry " + std::to_string(i));
    if (i % 6 != 0) picked.push_back(i);
  }
  std::vector<std::string> kept = entries;
  KeepPickedEntries(kept, picked);
  ASSERT_EQ(kept.size(), 25u);
  EXPECT_EQ(kept.front(), "entry 1");
  EXPECT_EQ(kept.back(), "entry 29");
  // Nothing picked keeps the whole list.
  std::vector<std::string> all = entries;
  KeepPickedEntries(all, {});
  EXPECT_EQ(all, entries);
}

TEST(CalcProperties, StoredChoiceHidesByNameInAnyCaseAndIgnoresOtherTexts) {
  const std::string key = ProfileRegKeyPath("MOLEDIT") + "\\" + std::string(kCalcPropsSection);
  UserRegWriteStr(key, "formula", "0");
  UserRegWriteStr(key, "Exact mass", "maybe");
  UserRegWriteStr(key, "Unknown", "0");
  TCalcProperties properties = TCalcProperties::CreateFrom(
      {std::string(kFormulaProperty), std::string(kWeightProperty), std::string(kExactMassProperty)});
  EXPECT_FALSE(properties.IsShown(kFormulaProperty));
  EXPECT_TRUE(properties.IsShown(kWeightProperty));
  EXPECT_TRUE(properties.IsShown(kExactMassProperty));
  EXPECT_EQ(properties.FindByName("MOLECULAR WEIGHT"), 1);

  properties.Items[0].Selected = true;
  properties.Items[1].Selected = false;
  properties.Store();
  const TCalcProperties back = TCalcProperties::CreateFrom({"Formula", "Molecular weight", "Exact mass"});
  EXPECT_TRUE(back.IsShown("Formula"));
  EXPECT_FALSE(back.IsShown("Molecular weight"));
  EXPECT_TRUE(UserRegValueNames(key).size() == 3u) << "the stored section is written anew";
}

TEST(CalcProperties, EveryListedValueIsOneTheChoiceOffersAndHides) {
  RegisterChemElements();
  TMolecule ethanol;
  ethanol.AddAtom("C");
  ethanol.AddAtom("C");
  ethanol.AddAtom("O");
  ethanol.SetBondCode(1, 2, BondWrite::Replace, bond_code::kChainSingle);
  ethanol.SetBondCode(2, 3, BondWrite::Replace, bond_code::kChainSingle);
  ethanol.FitAllHydrogens();
  TCalcProperties choice = TCalcProperties::Create();
  for (const std::string_view name : {kSolubilityProperty, kBoilingPointProperty, kTautomersProperty}) {
    EXPECT_GE(choice.FindByName(name), 0) << name;
  }
  for (const TStructureValue& value : CalculateStructureValues(ethanol)) {
    if (value.Text.starts_with("not available")) continue;
    EXPECT_GE(choice.FindByName(value.Name), 0) << value.Name << " is listed but cannot be chosen";
  }
  for (TCalcProperty& property : choice.Items) property.Selected = property.Name == kFormulaProperty;
  choice.Store();
  const std::vector<TStructureValue> values = CalculateStructureValues(ethanol);
  ASSERT_EQ(values.size(), 1u) << values.back().Name;
  EXPECT_EQ(values[0].Text, "C2H6O");
}

}  // namespace
}  // namespace ventrolo
