// The switches of the naming engine for the two kinds of name, a plain name and an index name. At start-up
// each kind's switches come from the user's profile in use or, when the administrator fixed them for all
// users, from "namepref.ini" in the program's folder. The program has no naming engine: the switches are
// kept for it and its error record waits for its answers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ventrolo {

inline constexpr std::string_view kNamePrefFile = "namepref.ini";
inline constexpr std::string_view kDefaultNamingProfile = "Default";
inline constexpr std::int32_t kDefaultNamingTime = 10;

enum class TNameKind : std::uint8_t { Name = 0, IndexName = 1 };
enum class TNamingLanguage : std::uint8_t { English = 0, French = 1, German = 2 };

struct TPreference {
  bool EngineFlag = true;
  std::int32_t EngineValue = 0;
  bool UseAdditionalFusedTable = true;
  bool UseAdditionalFGTable = true;
  bool LocantsForward = false;
  bool AdvancedQuotation = true;
  bool AromaNamePrefer = true;
  bool MonoHeteroCycleNewName = true;
  bool SystematicName = true;
  bool IgnoreStereo = false;
  bool MultiFused = true;
  bool BridgedFused = true;
  bool MultiParent = true;
  bool DirectedStereo = false;
  bool UseSteroids = true;
  bool UseSugars = true;
  bool UseAminoAcids = true;
  bool TimeLimited = false;
  bool Name2Ventro = false;
  bool SortByOrder = true;
  bool UnstoredSwitch = true;
  bool UseTautomers = false;
  bool UncheckCustom = true;
  bool IsCAS = false;
  std::string ProfileName{kDefaultNamingProfile};
  bool AbsStereo = true;
  bool RelStereo = false;
  bool RacStereo = false;
  bool CheckChiralFlag = false;
  bool UnstoredStereoSwitch = false;
  std::uint8_t Language = 0;
  bool CapitalizeFirstLetter = false;

  void SetDefaults();
  void SetIndexDefaults();
};

/// The naming engine's last error.
struct TIUErrorInfo {
  std::string Message;
  std::int32_t Code = 0;
};

/// Both kinds' switches, their time limits and the languages.
class TNamingPreferences {
 public:
  /// Loads both kinds from the profile or from the administrator's file in folder.
  void Load(const std::filesystem::path& programFolder);

  /// The current kind; an index name is always English and marks its switches CAS style.
  void SetIndexNameMode(bool indexName);
  TPreference& Current() { return kind_ == TNameKind::IndexName ? indexName_ : name_; }
  TPreference& Of(TNameKind kind) { return kind == TNameKind::IndexName ? indexName_ : name_; }
  TNameKind Kind() const { return kind_; }
  std::int32_t& TimeLimit(TNameKind kind) { return maxTime_[static_cast<int>(kind)]; }
  TNamingLanguage EffectiveLanguage() const { return effectiveLanguage_; }
  /// Takes 0, 1 or 2 as the chosen language; other values leave it.
  void ApplyLanguage(std::uint8_t language);

  /// The kind's defaults (the index-name defaults over the name defaults for index names) and its time
  /// limit of kDefaultNamingTime.
  void SetDefaults(TNameKind kind);
  /// The profile values of the kind's profile; "Default" reads nothing and gives the kind's defaults.
  void LoadFromProfile(TNameKind kind, std::string_view profileName);
  /// The kind's profile in use, "Default" when none is named; it becomes the kind's ProfileName.
  const std::string& ReadLastProfile(TNameKind kind);
  void LoadFromIni(TNameKind kind, const std::filesystem::path& file);

  TIUErrorInfo ErrorInfo;

 private:
  TPreference name_;
  TPreference indexName_;
  TNameKind kind_ = TNameKind::Name;
  std::int32_t maxTime_[2] = {kDefaultNamingTime, kDefaultNamingTime};
  TNamingLanguage chosenLanguage_ = TNamingLanguage::English;
  TNamingLanguage effectiveLanguage_ = TNamingLanguage::English;
};

/// "namepref.ini" in the folder switches the administrator's options on for all users.
bool IsAdminOptionsForAllUsers(const std::filesystem::path& programFolder);
std::string_view YesNoText(bool flag);
bool IsYesText(std::string_view text);

/// The program's preferences; LoadNamingPreferences fills them at start-up.
TNamingPreferences& NamingPreferences();
void LoadNamingPreferences();

}  // namespace ventrolo
