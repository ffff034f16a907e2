#include "calc/physchem/kovri_dll.h"

#include <algorithm>
#include <vector>

#include "system/folders.h"

namespace ventrolo {
namespace {

namespace pe = physchem_entries;

// General, isobaric boiling point, boiling point, logP, logD, aqueous solubility, pKa, substituent constants.
constexpr std::array<std::string_view, 162> kEntryNames{
    "CreateResultMolecule",
    "EqualMolecules",
    "CalcPhysChem",
    "CalcPhysChem4Batch",
    "IsManyProtones4LogD",
    "HasIonizationCenter",
    "HasQAmmoniy",
    "IsMolInReacDat",
    "CalculateDominantIonicForm",
    "CalculateDominantIonicForm4Charge",
    "CalculateDominantIonicForm_1",
    "CalculateDominantIonicForm4Charge_1",
    "CalculatepKaStatCorr",
    "CreatePkaUserDat",
    "CreatePkaUserDat_1",
    "CalculateRoValues",
    "GetProtonCount",
    "CalculatePh",
    "ExportLud2Luf",
    "CalcLogDRes",
    "CalcLogPByLogD",
    "CalcLogD",
    "CalcLogD_1",
    "CreateSplinters",
    "CalcSplinters",
    "ReCalcBP4GC",
    "CalculateBPWithClass",
    "CreateSolSplinter",
    "ConvertSolubility1",
    "PropsDllHasMathCalc",
    "GetOldHistoryExtentions",
    "ImportOldHistory",
    "SetLogPTraining",
    "SetpKaTraining",
    "SetSolTraining",
    "SetUserTraining",
    "SetLogPUserClcFilePath",
    "SetpKaUserDatFilePath",
    "SetpKaUserDatFilePath_1",
    "SetSolUserDatFilePath",
    "GetLogPTraining",
    "GetpKaTraining",
    "GetSolTraining",
    "GetUserTraining",
    "GetLogPUserClcFileName",
    "GetpKaUserDatFileName",
    "GetpKadat_MixWithInternal",
    "GetSolUserDatFileName",
    "SetUseLogP11Alg",
    "GetUseLogP11Alg",
    "CanUseLogP11Alg",
    "SetAppHelpName",
    "SetParentWindow",
    "BPIS_SetTempUnit",
    "BPIS_SetPressUnit",
    "BPIS_CalculateSingleBPMolFile",
    "BPIS_CalculateSingleBPMolFile_1",
    "BPIS_CalculateMVMolFile",
    "BPIS_CalculateMVMolFile_1",
    "BPIS_CalculateTableBPMolFile",
    "BPIS_CalculateTableBPMolFile_1",
    "BPIS_GetBPFromTable",
    "BPIS_GetLastBPClass",
    "BP_CalculateBoilingPointForMolFile",
    "BP_CalculateBoilingPointForMolFile_1",
    "BP_SetAppHelpName",
    "BP_SetBPRunMode",
    "LogP_SetDefMeltPoint",
    "LogP_SetMeltPoint",
    "LogP_CalcSolMolFile",
    "LogP_CalcBCFMolFile",
    "LogP_CalcKocMolFile",
    "LogP_CalcLogPMolFile",
    "LogP_CalculateLogPText",
    "LogP_GetLogPText",
    "LogP_SetRuleOf5",
    "LogP_isRuleOf5",
    "LogP_RuleOf5Info",
    "LogP_RuleOf5Info1",
    "LogP_GetPSA",
    "LogP_CalculateLogPByOptions",
    "LogP_GetLogPBasedPropertiesCount",
    "LogP_GetLogPBasedPropertyName",
    "LogP_GetLogPBasedPropertyValue",
    "LogP_ShowOptionsDialog",
    "LogP_PushOptions",
    "LogP_PopOptions",
    "LogP_PopSkipOptionts",
    "LogP_GetOptionsAsHandle",
    "LogP_SetOptionsAsHandle",
    "LogD_CalcLogDMolFile",
    "LogD_CalcLogDMolFileExt",
    "LogD_SetDefMeltPoint",
    "LogD_SetMeltPoint",
    "LogD_SetOptions",
    "LogD_SetSolubilityUnits",
    "LogD_GetLogDCount",
    "LogD_GetLogD",
    "LogD_GetSolCount",
    "LogD_GetSol",
    "LogD_GetBCFCount",
    "LogD_GetBCF",
    "LogD_GetKOCCount",
    "LogD_GetKOC",
    "LogD_SetISISMode",
    "LogD_CalculateLogDBasedByOptions",
    "LogD_GetLogDBasedPropertiesCount",
    "LogD_GetLogDBasedPropertyName",
    "LogD_GetLogDBasedPropertyValue",
    "LogD_ShowOptionsDialog",
    "LogD_PushOptions",
    "LogD_PopOptions",
    "LogD_PopSkipOptions",
    "LogD_GetOptionsAsHandle",
    "LogD_SetOptionsAsHandle",
    "AqSol_CalculateSolProperty",
    "AqSol_GetSolProperty",
    "AqSol_GetSolCount",
    "AqSol_GetSol",
    "AqSol_CalcSol4ISIS",
    "AqSol_GetSol4ISIS",
    "AqSol_GetSol4ISIS_1",
    "AqSol_GetPureSol4ISIS",
    "AqSol_GetIntrSol4ISIS",
    "AqSol_SetMeltPoint",
    "AqSol_SetDefMeltPoint",
    "AqSol_SetMatterState",
    "AqSol_SetUnknownMatterState",
    "AqSol_CalculateSolByOptions",
    "AqSol_GetSolBasedPropertiesCount",
    "AqSol_GetSolBasedPropertyName",
    "AqSol_GetSolBasedPropertyValue",
    "AqSol_ShowOptionsDialog",
    "AqSol_PushOptions",
    "AqSol_PopOptions",
    "AqSol_PopSkipOptions",
    "AqSol_GetOptionsAsHandle",
    "AqSol_SetOptionsAsHandle",
    "AqSol_GetMPDataBaseName",
    "AqSol_GetAggrStateDataBaseName",
    "AqSol_GetMPValue",
    "AqSol_GetAggrStateValue",
    "AqSol_SetMPValue",
    "AqSol_SetAggrStateValue",
    "AqSol_SetOptions",
    "AqSol_SetMethod",
    "pKa_CalculatepKa",
    "pKa_GetIonicForm",
    "pKa_GetFormsCount",
    "pKa_GetFormValue",
    "pKa_GetFormName",
    "pKa_GetAcidicType",
    "pKa_GetDANumber",
    "pKa_SetOptions",
    "pKa_SetRange",
    "Sigma_GetSubstConstants",
    "Sigma_CalculateSubstConstants",
    "Sigma_CalculateSubstConstants2",
    "Sigma_CalculateSubstConstants3",
    "Sigma_CalculateSigmaConstants",
    "Sigma_CalculateSigmaConstants_4",
    "Sigma_IsDefinedValue",
};

std::filesystem::path NormalisedFolder(const std::filesystem::path& folder) {
  return folder.empty() ? sys::ProgramFolder() : folder;
}

}  // namespace

std::span<const std::string_view> KovriEntryNames() { return kEntryNames; }

TKovriDLLBase::TKovriDLLBase(const std::filesystem::path& folder) : module_(pe::kLibraryFile, folder) {
  if (!module_.Loaded()) return;
  ConvertSolubility = module_.Entry<sys::EntryPoint>("ConvertSolubility");
  mmHg2Any = module_.Entry<sys::EntryPoint>("mmHg2Any");
  Any2mmHg = module_.Entry<sys::EntryPoint>("Any2mmHg");
  Celsius2Any = module_.Entry<sys::EntryPoint>("Celsius2Any");
  Any2Celsius = module_.Entry<sys::EntryPoint>("Any2Celsius");
  Kj2Kcal = module_.Entry<sys::EntryPoint>("Kj2Kcal");
  CalcPhysChem_I = module_.Entry<sys::EntryPoint>("CalcPhysChem_I");
  CreateEmptyRequest_I = module_.Entry<sys::EntryPoint>("CreateEmptyRequest_I");
  GetLastError = module_.Entry<pe::GetLastErrorFn>("GetLastError");
  GetVersion = module_.Entry<pe::GetVersionFn>("GetVersion");
}

bool TKovriDLLBase::Exists(const std::filesystem::path& folder) { return CalcModuleExists(pe::kLibraryFile, folder); }

std::string TKovriDLLBase::GetLastErrorText() const {
  std::vector<char> buffer(pe::kTextBufferSize, '\0');
  if (CallEntry<std::uint8_t>(GetLastError, 0, buffer.data(), pe::kTextBufferSize - 1) == 0) return {};
  return BufferText(buffer.data(), buffer.size());
}

TKovriDLL::TKovriDLL(const std::filesystem::path& folder)
    : TKovriDLLBase(NormalisedFolder(folder)), entries_(module_, kEntryNames) {}

bool TKovriDLL::Exists(const std::filesystem::path& folder) { return TKovriDLLBase::Exists(NormalisedFolder(folder)); }

sys::EntryPoint TKovriDLL::Entry(std::string_view name) const { return entries_.Find(name); }

bool TKovriDLL::SetParentWindow(std::uintptr_t window) const {
  const auto entry = EntryAs<pe::SetParentWindowFn>("SetParentWindow");
  if (!entry) return false;
  try {
    entry(window);
    return true;
  } catch (...) {
    return false;
  }
}

bool TKovriDLL::CalculateBoilingPoint(const TMolecule& molecule, std::int32_t request) const {
  const auto entry = EntryAs<pe::BoilingPointCheckFn>("BP_CalculateBoilingPointForMolFile_1");
  if (!entry) return false;
  const auto text = LibrarySdText(molecule);
  return text && CallEntry<std::uint8_t>(entry, 0, text->c_str(), request) != 0;
}

std::int32_t TKovriDLL::SigmaGetSubstConstants(std::int32_t a, std::int32_t b) const {
  using Function = std::int32_t (*)(std::int32_t, std::int32_t);
  return CallEntry<std::int32_t>(EntryAs<Function>("Sigma_GetSubstConstants"), 0, a, b);
}

std::int32_t TKovriDLL::SigmaCalculateSubstConstants(const char* sdPath, double* result) const {
  return CallEntry<std::int32_t>(EntryAs<pe::SubstConstantsFn>("Sigma_CalculateSubstConstants"), 0, sdPath, result);
}

std::optional<double> TKovriDLL::Value(std::string_view name, const TMolecule& molecule) const {
  using Function = std::uint8_t (*)(const char*, double*);
  const auto entry = EntryAs<Function>(name);
  if (!entry) return std::nullopt;
  const auto text = LibrarySdText(molecule);
  double value = 0;
  if (!text || CallEntry<std::uint8_t>(entry, 0, text->c_str(), &value) == 0) return std::nullopt;
  return value;
}

std::optional<double> TKovriDLL::LogP(const TMolecule& molecule) const {
  return Value("LogP_CalcLogPMolFile", molecule);
}
std::optional<double> TKovriDLL::Solubility(const TMolecule& molecule) const {
  return Value("AqSol_CalcSol4ISIS", molecule);
}
std::optional<double> TKovriDLL::BoilingPoint(const TMolecule& molecule) const {
  return Value("BP_CalculateBoilingPointForMolFile", molecule);
}
std::optional<double> TKovriDLL::PolarSurface(const TMolecule& molecule) const {
  return Value("LogP_GetPSA", molecule);
}

}  // namespace ventrolo
