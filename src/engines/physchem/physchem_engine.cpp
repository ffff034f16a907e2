// The physico-chemical calculator: Crippen's logP and the polar surface area from the toolkit, the aqueous
// solubility by Delaney's equation (J. Chem. Inf. Comput. Sci. 44, 1000, 2004), the boiling point by
// Joback's groups and the Hammett constants of common substituents from a table.

#include <GraphMol/Descriptors/Crippen.h>
#include <GraphMol/Descriptors/Lipinski.h>
#include <GraphMol/Descriptors/MolDescriptors.h>
#include <GraphMol/Descriptors/MolSurf.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>

#include <array>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

#include "calc/physchem/physchem_entries.h"
#include "engines/kit/kit_molecule.h"
#include "engines/kit/module_exports.h"
#include "engines/physchem/calculator_icon.h"
#include "engines/physchem/joback_groups.h"

namespace ventrolo::physchem_engine {
namespace {

namespace pe = physchem_entries;

constexpr std::int32_t kVersion = 1;

/// Delaney's coefficients: log S = a + b logP + c MW + d (rotatable bonds) + e (aromatic proportion).
struct DelaneyCoefficients {
  double constant = 0.16, logP = -0.63, weight = -0.0062, rotatable = 0.066, aromatic = -0.74;
};

double DelaneySolubility(const RDKit::ROMol& molecule) {
  constexpr DelaneyCoefficients k;
  unsigned heavy = 0;
  unsigned aromatic = 0;
  for (const RDKit::Atom* atom : molecule.atoms()) {
    if (atom->getAtomicNum() <= 1) continue;
    ++heavy;
    if (atom->getIsAromatic()) ++aromatic;
  }
  const double proportion = heavy == 0 ? 0.0 : static_cast<double>(aromatic) / heavy;
  return k.constant + k.logP * RDKit::Descriptors::calcClogP(molecule) +
         k.weight * RDKit::Descriptors::calcAMW(molecule) +
         k.rotatable * RDKit::Descriptors::calcNumRotatableBonds(molecule) + k.aromatic * proportion;
}

/// Hammett constants (Hansch, Leo and Taft, Chem. Rev. 91, 165, 1991); "*" is where the group is bound.
struct Substituent {
  const char* smiles;
  double meta;
  double para;
};
constexpr std::array<Substituent, 24> kSubstituents{{
    {"[H]*", 0.00, 0.00},     {"C*", -0.07, -0.17},       {"CC*", -0.07, -0.15},    {"O*", 0.12, -0.37},
    {"CO*", 0.12, -0.27},     {"N*", -0.16, -0.66},       {"CN(C)*", -0.16, -0.83}, {"F*", 0.34, 0.06},
    {"Cl*", 0.37, 0.23},      {"Br*", 0.39, 0.23},        {"I*", 0.35, 0.18},       {"O=[N+]([O-])*", 0.71, 0.78},
    {"N#C*", 0.56, 0.66},     {"FC(F)(F)*", 0.43, 0.54},  {"OC(=O)*", 0.37, 0.45},  {"CC(=O)*", 0.38, 0.50},
    {"O=C*", 0.35, 0.42},     {"COC(=O)*", 0.37, 0.45},   {"S*", 0.25, 0.15},       {"CS*", 0.15, 0.00},
    {"CC(=O)N*", 0.21, 0.00}, {"c1ccccc1*", 0.06, -0.01}, {"NC(=O)*", 0.28, 0.36},  {"CS(=O)(=O)*", 0.60, 0.72},
}};

/// The canonical text of a substituent, its attachment a bare "*".
std::string SubstituentKey(RDKit::ROMol& molecule) {
  for (RDKit::Atom* atom : molecule.atoms()) {
    if (atom->getAtomicNum() != 0) continue;
    atom->setIsotope(0);
    atom->setAtomMapNum(0);
    atom->clearProp(RDKit::common_properties::dummyLabel);
  }
  return RDKit::MolToSmiles(molecule);
}

const std::map<std::string, const Substituent*>& SubstituentTable() {
  static std::map<std::string, const Substituent*> table;
  static std::once_flag once;
  std::call_once(once, [] {
    for (const Substituent& substituent : kSubstituents) {
      std::unique_ptr<RDKit::RWMol> molecule(RDKit::SmilesToMol(substituent.smiles));
      if (molecule) table.emplace(SubstituentKey(*molecule), &substituent);
    }
  });
  return table;
}

template <typename Calculation>
std::uint8_t Calculate(const char* sdText, double* result, Calculation&& calculation) {
  return kit::Guarded([&] {
    if (!result) return false;
    const auto molecule = kit::ReadSdText(sdText);
    if (!molecule) return false;
    return calculation(*molecule, *result);
  })
             ? 1
             : 0;
}

extern "C" {

std::int32_t GetVersion() { return kVersion; }

std::uint8_t GetLastError(char* buffer, std::int32_t size) { return kit::CopyLastError(buffer, size); }

std::int32_t SetParentWindow(std::uintptr_t) { return 1; }

std::uint8_t LogP_CalcLogPMolFile(const char* sdText, double* logP) {
  return Calculate(sdText, logP, [](const RDKit::ROMol& m, double& value) {
    value = RDKit::Descriptors::calcClogP(m);
    return true;
  });
}

std::uint8_t LogP_GetPSA(const char* sdText, double* area) {
  return Calculate(sdText, area, [](const RDKit::ROMol& m, double& value) {
    value = RDKit::Descriptors::calcTPSA(m);
    return true;
  });
}

std::uint8_t AqSol_CalcSol4ISIS(const char* sdText, double* logS) {
  return Calculate(sdText, logS, [](const RDKit::ROMol& m, double& value) {
    value = DelaneySolubility(m);
    return true;
  });
}

std::uint8_t BP_CalculateBoilingPointForMolFile(const char* sdText, double* kelvin) {
  return Calculate(sdText, kelvin, [](const RDKit::ROMol& m, double& value) {
    const auto boilingPoint = JobackBoilingPoint(m);
    if (!boilingPoint) {
      kit::SetLastError("the structure holds an atom of no boiling-point group");
      return false;
    }
    value = *boilingPoint;
    return true;
  });
}

std::uint8_t BP_CalculateBoilingPointForMolFile_1(const char* sdText, std::int32_t) {
  double kelvin = 0;
  return BP_CalculateBoilingPointForMolFile(sdText, &kelvin);
}

std::int32_t Sigma_CalculateSubstConstants(const char* sdPath, double* result) {
  return kit::Guarded([&] {
    if (!sdPath || !result) return false;
    std::ifstream in(sdPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto molecule = kit::ReadSdText(text.str().c_str(), /*keepHydrogens=*/true);
    if (!molecule) return false;
    const auto& table = SubstituentTable();
    const auto found = table.find(SubstituentKey(*molecule));
    if (found == table.end()) {
      kit::SetLastError("the substituent is not in the table of constants");
      return false;
    }
    result[pe::kSigmaMeta] = found->second->meta;
    result[pe::kSigmaPara] = found->second->para;
    return true;
  })
             ? 1
             : 0;
}

const sys::ModuleEntryRecord kEntries[] = {
    VENTROLO_ENTRY(GetVersion),
    VENTROLO_ENTRY(GetLastError),
    VENTROLO_ENTRY(SetParentWindow),
    VENTROLO_ENTRY(LogP_CalcLogPMolFile),
    VENTROLO_ENTRY(LogP_GetPSA),
    VENTROLO_ENTRY(AqSol_CalcSol4ISIS),
    VENTROLO_ENTRY(BP_CalculateBoilingPointForMolFile),
    VENTROLO_ENTRY(BP_CalculateBoilingPointForMolFile_1),
    VENTROLO_ENTRY(Sigma_CalculateSubstConstants),
};

}  // extern "C"

constexpr char kCalculatorTitle[] = "Physico-chemical property calculator";

const sys::ModuleResourceRecord kResources[] = {
    VENTROLO_ICON_RESOURCE(pe::kLibraryIconResource, kCalculatorIcon),
    VENTROLO_STRING_RESOURCE(pe::kLibraryTitleResource, kCalculatorTitle),
};

}  // namespace
}  // namespace ventrolo::physchem_engine

VENTROLO_MODULE_ENTRIES(ventrolo::physchem_engine::kEntries)
VENTROLO_MODULE_RESOURCES(ventrolo::physchem_engine::kResources)
