#include "base/command_line.h"

#include <gtest/gtest.h>

namespace ventrolo {
namespace {

constexpr CommandSwitch kLanguage{"LANG", true};

TEST(CommandLine, ASwitchIsItsWholeNameAndNeverAPathThatExists) {
  struct Example {
    std::string_view word;
    bool isInstall;
  };
  for (const auto [word, isInstall] :
       {Example{"/INSTALL", true}, Example{"-install", true}, Example{"/install/a.vt2", false},
        Example{"/INSTALLER", false}, Example{"/INSTAL", false}, Example{"INSTALL", false}, Example{"/", false},
        Example{"/install=yes", false}}) {
    EXPECT_EQ(IsSwitchWord(word, switches::kInstall), isInstall) << word;
  }
  EXPECT_TRUE(IsSwitchWord("/INSTALL", switches::kInstall, Case::Sensitive));
  EXPECT_FALSE(IsSwitchWord("/install", switches::kInstall, Case::Sensitive));
  EXPECT_FALSE(IsSwitchWord("/tmp", CommandSwitch{"tmp"})) << "/tmp exists, so it is a path";
  EXPECT_TRUE(IsSwitchWord("-AlwaysShowHelp", switches::kAlwaysShowHelp));
  EXPECT_TRUE(IsSwitchWord("/?", switches::kHelp));
}

TEST(CommandLine, SwitchesWithAValueTakeItAfterEqualsOrColon) {
  const std::vector<std::string> words = {"a.vt2", "/LANG=de", "-lang:en", "/LANGUAGE"};
  std::string value;
  ASSERT_TRUE(GetSwitchValue(kLanguage, words, value));
  EXPECT_EQ(value, "de");
  EXPECT_TRUE(IsSwitchWord("/LANG", kLanguage));
  EXPECT_FALSE(IsSwitchWord("/LANGUAGE", kLanguage));
  EXPECT_FALSE(GetSwitchValue(switches::kEmbedding, words, value));
  EXPECT_EQ(value, "");
}

TEST(CommandLine, TheRestAreFilesToOpen) {
  const std::vector<std::string> words = {"/EMBEDDING", "/home/user/a.vt2", "-STDMENU", "b c.mol", "/NOBANNER"};
  const std::array known = {switches::kEmbedding, switches::kStandardMenus, switches::kNoBanner};
  EXPECT_EQ(NonSwitchWords(words, known), (std::vector<std::string>{"/home/user/a.vt2", "b c.mol"}));
  EXPECT_TRUE(HasSwitch(switches::kStandardMenus, words));
  EXPECT_FALSE(HasSwitch(switches::kInstall, words));
}

TEST(CommandLine, ProgramArgumentsAndCommandTexts) {
  const char* argv[] = {"ventrolo", "/NOBANNER", "a b.vt2"};
  SetProgramArguments(3, argv);
  EXPECT_EQ(ParamStrList(), (std::vector<std::string>{"/NOBANNER", "a b.vt2"}));
  EXPECT_EQ(CmdLineToList(R"(convert "my file.mol" -o out.sdf)"),
            (std::vector<std::string>{"convert", "my file.mol", "-o", "out.sdf"}));
}

}  // namespace
}  // namespace ventrolo
