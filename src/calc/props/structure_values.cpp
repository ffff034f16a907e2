#include "calc/props/structure_values.h"

#include <fmt/format.h>

#include <optional>

#include "base/exceptions.h"
#include "calc/physchem/kovri_dll.h"
#include "calc/physchem/subst_constants_dll.h"
#include "calc/props/calc_properties.h"
#include "calc/props/props_dll.h"
#include "calc/tautomers/taut_forms_dll.h"
#include "chem/formula/brutto_formula.h"
#include "chem/formula/molecular_mass.h"
#include "chem/formula/molecule_formula.h"

namespace ventrolo {
namespace {

constexpr double kKelvinToCelsius = 273.15;

void AddNotThere(std::vector<TStructureValue>& values, std::string_view file, std::string_view what) {
  values.push_back({std::string(what), fmt::format("not available: the library {} is not there", file)});
}

}  // namespace

std::vector<TStructureValue> CalculateStructureValues(TMolecule& molecule) {
  const TCalcProperties choice = TCalcProperties::Create();
  std::vector<TStructureValue> values;
  if (choice.IsShown(kFormulaProperty)) values.push_back({"Formula", FormulaTextPlain(molecule, false)});
  if (choice.IsShown(kWeightProperty)) {
    values.push_back({"Molecular weight", MassText(molecule, MassKind::Average, {})});
  }
  if (choice.IsShown(kExactMassProperty)) {
    values.push_back({"Exact mass", MassText(molecule, MassKind::Monoisotopic, {})});
  }
  try {
    const TVentroloPropsDLL library;
    for (int index = 0; index < library.PropertyCount(); ++index) {
      if (!choice.IsShown(library.GetPropertyName(index))) continue;
      const auto value = library.CalculateProperty(index, molecule);
      values.push_back({library.GetPropertyName(index), value ? *value : "cannot be calculated"});
    }
  } catch (const EQORException&) {
    AddNotThere(values, props_entries::kLibraryFile, "logP, molar refractivity, polar surface area");
  }
  const bool solubility = choice.IsShown(kSolubilityProperty);
  const bool boiling = choice.IsShown(kBoilingPointProperty);
  if (solubility || boiling) {
    const TKovriDLL calculator;
    if (!calculator.Loaded()) {
      AddNotThere(values, physchem_entries::kLibraryFile, "Solubility, boiling point");
    } else {
      if (solubility) {
        const auto logS = calculator.Solubility(molecule);
        values.push_back(
            {std::string(kSolubilityProperty), logS ? fmt::format("{:.2f}", *logS) : "cannot be calculated"});
      }
      if (boiling) {
        const auto kelvin = calculator.BoilingPoint(molecule);
        values.push_back({std::string(kBoilingPointProperty), kelvin ? fmt::format("{:.0f} \xB0"
                                                                                   "C",
                                                                                   *kelvin - kKelvinToCelsius)
                                                                     : "cannot be estimated"});
      }
    }
  }
  if (choice.IsShown(kHammettProperty)) {
    try {
      const TSubstConstantsDll constants;
      if (const auto sigma = constants.CalculateForMolecule(molecule, 0)) {
        values.push_back({std::string(kHammettProperty),
                          fmt::format("meta {:.2f}, para {:.2f}", (*sigma)[physchem_entries::kSigmaMeta],
                                      (*sigma)[physchem_entries::kSigmaPara])});
      }
    } catch (const EQORException&) {
      // Without a substituent-constant library there is no line: most structures are no substituents.
    }
  }
  if (choice.IsShown(kTautomersProperty)) {
    try {
      const TTautFormsDll tautomers;
      std::int32_t forms = 0;
      values.push_back({std::string(kTautomersProperty), tautomers.CheckTautomers(molecule, 0, false, forms)
                                                             ? fmt::format("{}", forms)
                                                             : "cannot be found"});
    } catch (const EQORException&) {
      AddNotThere(values, tautomer_entries::kLibraryFile, std::string(kTautomersProperty));
    }
  }
  return values;
}

std::vector<std::string> StructureValueLines(const std::vector<TStructureValue>& values) {
  std::vector<std::string> lines;
  for (const TStructureValue& value : values) lines.push_back(value.Name + ": " + value.Text);
  return lines;
}

}  // namespace ventrolo
