#include "calc/inchi/inchi_options.h"

#include "base/settings.h"

namespace ventrolo {
namespace {

/// Words every option text begins with.
constexpr const char* kFixedWords[] = {"SPXYZ", "SAsXYZ", "Fb", "Fnud", "FixSp3bug"};
constexpr const char* kStereoWords[] = {"", "SNON", "SREL", "SRAC"};

constexpr const char* kMobileHName = "Mobile H";
constexpr const char* kStereoName = "Stereo";
constexpr const char* kNarrowEndName = "Narrow End";
constexpr const char* kMetalBondsName = "Metall Bonds";
constexpr const char* kGenStringName = "Gen String";
constexpr const char* kGenAuxInfoName = "Gen AuxInfo";
constexpr const char* kGenKeyName = "Gen Key";
constexpr const char* kUseDefaultName = "Use Default";

std::string SettingsKey() { return MakeMakerRegPath(kInchiSettingsKey); }

}  // namespace

TInchi_DllOptions TInchi_DllOptions::Create() {
  TInchi_DllOptions options;
  const std::string key = SettingsKey();
  UserRegReadBool(key, kUseDefaultName, options.UseDefault);
  if (!options.UseDefault) {
    UserRegReadBool(key, kMobileHName, options.MobileH);
    UserRegReadInt(key, kStereoName, options.Stereo);
    UserRegReadBool(key, kNarrowEndName, options.NarrowEnd);
    UserRegReadBool(key, kMetalBondsName, options.MetallBonds);
  }
  UserRegReadBool(key, kGenStringName, options.GenString);
  UserRegReadBool(key, kGenAuxInfoName, options.GenAuxInfo);
  UserRegReadBool(key, kGenKeyName, options.GenKey);
  return options;
}

void TInchi_DllOptions::SetDefaults(bool all) {
  MobileH = true;
  Stereo = 0;
  MetallBonds = false;
  NarrowEnd = true;
  if (all) {
    GenString = true;
    GenAuxInfo = false;
    GenKey = false;
  }
  UseDefault = false;
}

void TInchi_DllOptions::Assign(const TInchi_DllOptions& source) {
  MobileH = source.MobileH;
  Stereo = source.Stereo;
  NarrowEnd = source.NarrowEnd;
  MetallBonds = source.MetallBonds;
  UndefStereo = source.UndefStereo;
  GenString = source.GenString;
  GenAuxInfo = source.GenAuxInfo;
  GenKey = source.GenKey;
  UseDefault = source.UseDefault;
}

void TInchi_DllOptions::Store() const {
  const std::string key = SettingsKey();
  UserRegWriteBool(key, kMobileHName, MobileH);
  UserRegWriteInt(key, kStereoName, Stereo);
  UserRegWriteBool(key, kNarrowEndName, NarrowEnd);
  UserRegWriteBool(key, kMetalBondsName, MetallBonds);
  UserRegWriteBool(key, kGenStringName, GenString);
  UserRegWriteBool(key, kGenAuxInfoName, GenAuxInfo);
  UserRegWriteBool(key, kGenKeyName, GenKey);
  UserRegWriteBool(key, kUseDefaultName, UseDefault);
}

std::string TInchi_DllOptions::BuildOptionText() const {
  std::string text;
  auto add = [&text](const char* word) {
    text += " /";
    text += word;
  };
  for (const char* word : kFixedWords) add(word);
  if (!MobileH) add("FIXEDH");
  if (Stereo >= 1 && Stereo <= 3) add(kStereoWords[Stereo]);
  if (UndefStereo) add("SUU");
  if (NarrowEnd) add("NEWPS");
  if (MetallBonds) add("RECMET");
  return text;
}

const std::array<std::string, kInchiOptionSlots>& TInchi_DllOptions::GetOptionWords() {
  optionWords_ = {};
  const std::string text = BuildOptionText();
  std::size_t slot = 0;
  std::size_t at = 0;
  while (at < text.size() && slot < optionWords_.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    const std::size_t end = text.find(' ', start);
    optionWords_[slot++] = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    at = end == std::string::npos ? text.size() : end;
  }
  return optionWords_;
}

}  // namespace ventrolo
