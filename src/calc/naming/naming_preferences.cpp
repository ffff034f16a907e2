#include "calc/naming/naming_preferences.h"

#include <algorithm>
#include <map>

#include "base/numbers.h"
#include "base/profile.h"
#include "base/settings.h"
#include "base/strings.h"
#include "system/folders.h"

namespace ventrolo {
namespace {

constexpr std::string_view kNameProfilesKey = "NAME\\Name\\Profiles";
constexpr std::string_view kIndexNameProfilesKey = "NAME\\IndexName\\Profiles";
constexpr std::string_view kLastProfileValue = "LastProfile";
constexpr std::string_view kAdminSection = "admin";
constexpr std::string_view kAdminKey = "UseTheseOptionsForAllusers";
constexpr std::string_view kNameSection = "name";
constexpr std::string_view kIndexNameSection = "index name";

std::string_view ProfilesKey(TNameKind kind) {
  return kind == TNameKind::IndexName ? kIndexNameProfilesKey : kNameProfilesKey;
}

/// The keys of one section of the administrator's file, found without regard to case; the last line of a
/// repeated key counts.
class TIniSection {
 public:
  TIniSection(const std::filesystem::path& file, std::string_view section) {
    for (auto& [key, value] : ReadIniSection(file, section)) values_[UpperAscii(key)] = value;
  }
  std::string Text(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(UpperAscii(key));
    return found == values_.end() ? std::string(defaultValue) : found->second;
  }
  bool Flag(std::string_view key, bool defaultValue) const { return IsYesText(Text(key, YesNoText(defaultValue))); }
  std::int32_t Int(std::string_view key, std::int32_t defaultValue) const {
    std::int32_t value = defaultValue;
    return TextToInt(Text(key, ""), value) ? value : defaultValue;
  }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace

void TPreference::SetDefaults() {
  const std::string profile = ProfileName;
  *this = TPreference{};
  ProfileName = profile;
}

void TPreference::SetIndexDefaults() {
  SetDefaults();
  UseAdditionalFusedTable = false;
  UseAdditionalFGTable = false;
  LocantsForward = true;
  MonoHeteroCycleNewName = false;
  SystematicName = false;
  IsCAS = true;
}

bool IsAdminOptionsForAllUsers(const std::filesystem::path& programFolder) {
  return TIniSection(programFolder / kNamePrefFile, kAdminSection).Flag(kAdminKey, false);
}

std::string_view YesNoText(bool flag) { return flag ? "YES" : "NO"; }
bool IsYesText(std::string_view text) { return UpperAscii(TrimView(text)) == "YES"; }

void TNamingPreferences::ApplyLanguage(std::uint8_t language) {
  if (language <= static_cast<std::uint8_t>(TNamingLanguage::German)) {
    chosenLanguage_ = static_cast<TNamingLanguage>(language);
  }
  effectiveLanguage_ = kind_ == TNameKind::IndexName ? TNamingLanguage::English : chosenLanguage_;
}

void TNamingPreferences::SetIndexNameMode(bool indexName) {
  kind_ = indexName ? TNameKind::IndexName : TNameKind::Name;
  Current().IsCAS = indexName;
  effectiveLanguage_ = indexName ? TNamingLanguage::English : chosenLanguage_;
}

void TNamingPreferences::SetDefaults(TNameKind kind) {
  if (kind == TNameKind::IndexName)
    Of(kind).SetIndexDefaults();
  else
    Of(kind).SetDefaults();
  TimeLimit(kind) = kDefaultNamingTime;
}

const std::string& TNamingPreferences::ReadLastProfile(TNameKind kind) {
  TPreference& p = Of(kind);
  p.ProfileName = UserRegReadStrDef(std::string(ProfilesKey(kind)), kLastProfileValue, kDefaultNamingProfile);
  return p.ProfileName;
}

void TNamingPreferences::LoadFromProfile(TNameKind kind, std::string_view profileName) {
  TPreference& p = Of(kind);
  const bool index = kind == TNameKind::IndexName;
  if (profileName == kDefaultNamingProfile) {
    SetDefaults(kind);
    return;
  }
  if (index) SetDefaults(kind);
  const std::string key = std::string(ProfilesKey(kind)) + "\\" + std::string(profileName);
  const auto flag = [&key](std::string_view name, bool defaultValue) {
    return UserRegReadBoolDef(key, name, defaultValue);
  };
  if (!index) {
    p.UseAdditionalFusedTable = flag("UseAdditionalFusedTable", true);
    p.UseAdditionalFGTable = flag("UseAdditionalFGTable", true);
    p.LocantsForward = flag("LocantsForward", false);
    p.AdvancedQuotation = flag("AdvancedQuotation", true);
    p.AromaNamePrefer = flag("AromaNamePrefer", true);
    p.MonoHeteroCycleNewName = flag("MonoHeteroCycleNewName", true);
    p.SystematicName = flag("SystematicName", true);
    p.MultiFused = flag("MultiFused", true);
    p.BridgedFused = flag("BridgedFused", true);
    p.MultiParent = flag("MultiParent", true);
    p.UseSteroids = flag("UseSteroids", true);
    p.UseSugars = flag("UseSugars", true);
    p.UseAminoAcids = flag("UseAminoAcids", true);
    p.SortByOrder = flag("SortByOrder", true);
  }
  p.IgnoreStereo = flag("IgnoreStereo", false);
  p.DirectedStereo = flag("DirectedStereo", false);
  p.TimeLimited = flag("TimeLimited", false);
  TimeLimit(kind) = UserRegReadIntDef(key, "MaxTime", TimeLimit(kind));
  p.Name2Ventro = flag("Name2Ventro", false);
  p.UseTautomers = flag("UseTautomers", false);
  p.UncheckCustom = flag("UncheckCustom", true);
  p.IsCAS = flag("IsCAS", false);
  p.AbsStereo = flag("AbsStereo", true);
  p.RelStereo = flag("RelStereo", false);
  p.RacStereo = flag("RacStereo", false);
  p.CheckChiralFlag = flag("CheckChiralFlag", false);
  p.Language = static_cast<std::uint8_t>(std::clamp(UserRegReadIntDef(key, "Language", 0), 0, 255));
  ApplyLanguage(p.Language);
  p.CapitalizeFirstLetter = flag("CapitalizeFirstLetter", false);
}

void TNamingPreferences::LoadFromIni(TNameKind kind, const std::filesystem::path& file) {
  TPreference& p = Of(kind);
  const bool name = kind == TNameKind::Name;
  const TIniSection ini(file, name ? kNameSection : kIndexNameSection);
  if (name) {
    p.SystematicName = ini.Flag("SystematicName", true);
    p.AdvancedQuotation = ini.Flag("AdvancedEnclosingMarks", true);
    p.LocantsForward = ini.Flag("LocantsForward", false);
    p.MonoHeteroCycleNewName = ini.Flag("HantzschWidmanNew", true);
    p.UseAdditionalFusedTable = ini.Flag("UseAdditionalFusedTable", true);
    p.UseAdditionalFGTable = ini.Flag("UseAdditionalFGTable", true);
  }
  const std::string stereo = UpperAscii(TrimView(ini.Text("SterCfg", "AbsStereo")));
  p.IgnoreStereo = stereo == "IGNORESTEREO";
  p.RelStereo = stereo == "RELSTEREO";
  p.RacStereo = stereo == "RACSTEREO";
  p.CheckChiralFlag = stereo == "CHECKCHIRALFLAG";
  p.AbsStereo = !(p.IgnoreStereo || p.RelStereo || p.RacStereo || p.CheckChiralFlag);
  p.DirectedStereo = ini.Flag("DirectedStereo", false);
  p.UseTautomers = ini.Flag("UseTautomers", false);
  if (name) {
    p.MultiFused = ini.Flag("RefuseMultiFused", true);
    p.BridgedFused = ini.Flag("RefuseBridgedFused", true);
    p.MultiParent = ini.Flag("RefuseMultiParent", true);
    p.UseSteroids = ini.Flag("UseSteroids", true);
    p.UseSugars = ini.Flag("UseSugars", true);
    p.UseAminoAcids = ini.Flag("UseAminoAcids", true);
    p.UncheckCustom = ini.Flag("IgnoreCustom", true);
  }
  p.TimeLimited = ini.Flag("TimeLimited", false);
  TimeLimit(kind) = ini.Int("MaxTime", TimeLimit(kind));
  p.Name2Ventro = ini.Flag("Name2Ventro", false);
  p.SortByOrder = ini.Flag("SortByOrder", true);
  p.CapitalizeFirstLetter = ini.Flag("CapitalizeFirstLetter", false);
  if (name) {
    const std::string language = UpperAscii(TrimView(ini.Text("Language", "ENGLISH")));
    p.Language = language == "FRENCH" ? 1 : language == "GERMAN" ? 2 : 0;
  }
}

void TNamingPreferences::Load(const std::filesystem::path& programFolder) {
  const bool admin = IsAdminOptionsForAllUsers(programFolder);
  const std::filesystem::path file = programFolder / kNamePrefFile;
  kind_ = TNameKind::Name;
  name_ = TPreference{};
  SetDefaults(TNameKind::Name);
  if (admin)
    LoadFromIni(TNameKind::Name, file);
  else
    LoadFromProfile(TNameKind::Name, ReadLastProfile(TNameKind::Name));
  kind_ = TNameKind::IndexName;
  indexName_ = TPreference{};
  SetDefaults(TNameKind::IndexName);
  if (admin)
    LoadFromIni(TNameKind::IndexName, file);
  else
    LoadFromProfile(TNameKind::IndexName, ReadLastProfile(TNameKind::IndexName));
  SetIndexNameMode(false);
  ErrorInfo = {};
  ApplyLanguage(name_.Language);
}

TNamingPreferences& NamingPreferences() {
  static TNamingPreferences preferences;
  return preferences;
}

void LoadNamingPreferences() { NamingPreferences().Load(sys::ProgramFolder()); }

}  // namespace ventrolo
