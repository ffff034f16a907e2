// The naming switches from the user's profile and from the administrator's file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/settings.h"
#include "calc/naming/naming_preferences.h"

namespace ventrolo {
namespace {

class NamingPreferencesTest : public ::testing::Test {
 protected:
  NamingPreferencesTest() {
    folder = std::filesystem::temp_directory_path() / "naming_program";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void WriteIni(std::string_view text) const { std::ofstream(folder / kNamePrefFile) << text; }

  std::filesystem::path folder;
  TNamingPreferences preferences;
};

TEST_F(NamingPreferencesTest, TheAdministratorsFileCountsOnlyWhenItSaysYes) {
  UserRegWriteStr("NAME\\Name\\Profiles", "LastProfile", "Mine");
  UserRegWriteBool("NAME\\Name\\Profiles\\Mine", "LocantsForward", true);
  preferences.Load(folder);
  EXPECT_TRUE(preferences.Of(TNameKind::Name).LocantsForward) << "no file: the profile";

  WriteIni("[admin]\nUseTheseOptionsForAllusers=yes\n[name]\nSterCfg=relstereo\nLanguage=German\nMaxTime=30\n");
  preferences.Load(folder);
  const TPreference& name = preferences.Of(TNameKind::Name);
  EXPECT_FALSE(name.LocantsForward);
  EXPECT_TRUE(name.RelStereo);
  EXPECT_FALSE(name.AbsStereo);
  EXPECT_EQ(name.Language, 2);
  EXPECT_EQ(preferences.TimeLimit(TNameKind::Name), 30);
  EXPECT_EQ(preferences.TimeLimit(TNameKind::IndexName), kDefaultNamingTime);

  WriteIni("[admin]\nUseTheseOptionsForAllusers=NO\n[name]\nSterCfg=whatever\n");
  preferences.Load(folder);
  EXPECT_TRUE(preferences.Of(TNameKind::Name).LocantsForward);
  EXPECT_EQ(preferences.Of(TNameKind::Name).ProfileName, "Mine");
  EXPECT_EQ(preferences.TimeLimit(TNameKind::Name), kDefaultNamingTime) << "the file's limit went with its switches";
  preferences.TimeLimit(TNameKind::IndexName) = 50;
  preferences.SetDefaults(TNameKind::IndexName);
  EXPECT_EQ(preferences.TimeLimit(TNameKind::IndexName), kDefaultNamingTime);
  EXPECT_TRUE(preferences.Of(TNameKind::IndexName).IsCAS);
}

TEST_F(NamingPreferencesTest, OtherStereoTextsMeanAbsoluteStereo) {
  WriteIni("[admin]\nUseTheseOptionsForAllusers=YES\n[index name]\nSterCfg=sometimes\n");
  preferences.Load(folder);
  const TPreference& index = preferences.Of(TNameKind::IndexName);
  EXPECT_TRUE(index.AbsStereo);
  EXPECT_FALSE(index.IgnoreStereo || index.RelStereo || index.RacStereo || index.CheckChiralFlag);
  EXPECT_TRUE(index.IsCAS);
}

TEST_F(NamingPreferencesTest, IndexProfilesSetOnlyTheirOwnLimitAndIndexNamesAreEnglish) {
  UserRegWriteStr("NAME\\IndexName\\Profiles", "LastProfile", "Long");
  UserRegWriteInt("NAME\\IndexName\\Profiles\\Long", "MaxTime", 45);
  UserRegWriteStr("NAME\\Name\\Profiles", "LastProfile", "Default");
  UserRegWriteBool("NAME\\Name\\Profiles\\Default", "LocantsForward", true);
  preferences.Load(folder);
  EXPECT_EQ(preferences.TimeLimit(TNameKind::IndexName), 45);
  EXPECT_EQ(preferences.TimeLimit(TNameKind::Name), kDefaultNamingTime);
  EXPECT_FALSE(preferences.Of(TNameKind::Name).LocantsForward) << "a Default profile is never read";
  EXPECT_EQ(preferences.Of(TNameKind::IndexName).ProfileName, "Long");
  EXPECT_EQ(preferences.Of(TNameKind::Name).ProfileName, "Default");
  preferences.ApplyLanguage(1);
  EXPECT_EQ(preferences.EffectiveLanguage(), TNamingLanguage::French);
  preferences.SetIndexNameMode(true);
  EXPECT_EQ(preferences.EffectiveLanguage(), TNamingLanguage::English);
}

}  // namespace
}  // namespace ventrolo
