#include "base/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/sandbox.h"

namespace ventrolo {
namespace {

constexpr std::string_view kKey = "Software\\Zovuvov (QOR)\\Programs\\Ventrolo";

TEST(Registry, TheUsersTreeIsWrittenByRootAndFullPath) {
  ASSERT_TRUE(RegWriteStr(RegRoot::CurrentUser, kKey, "", "default value"));
  EXPECT_EQ(RegReadStrDef(RegRoot::CurrentUser, kKey, "", "none"), "default value");
  ASSERT_TRUE(RegWriteBool(RegRoot::CurrentUser, kKey, "Visible", true));
  EXPECT_TRUE(RegReadBoolDef(RegRoot::CurrentUser, kKey, "Visible", false));
  EXPECT_EQ(RegReadIntDef2(RegRoot::CurrentUser, kKey, "Missing", -3), -3);
  EXPECT_FALSE(IsRegKeyReadOnly(RegRoot::CurrentUser, kKey));
  RegWriteStr(RegRoot::CurrentUser, kKey, "List", "x");
  RegWriteStr(RegRoot::CurrentUser, kKey, "List_hdr", "x");
  EXPECT_TRUE(RegDeleteValueAll(RegRoot::CurrentUser, kKey, "list"));
  EXPECT_TRUE(RegDeleteValueAll(RegRoot::CurrentUser, "Software\\No such key", "list"));
  const auto found = RegFirstValueThat(RegRoot::CurrentUser, kKey,
                                       [](const RegValueView& value) { return value.kind == RegValueKind::DWord; });
  EXPECT_EQ(found, "Visible");
  EXPECT_TRUE(RegDeleteKeyTree(RegRoot::CurrentUser, "Software\\Zovuvov (QOR)\\Programs"));
  EXPECT_FALSE(RegKeyExists(RegRoot::CurrentUser, kKey));
}

TEST(Registry, TheMachinesTreeIsReadButNeverWritten) {
  // The machine's tree is opened once per process, so this test looks at it in a process of its own.
  const test::TempFolder folder;
  std::filesystem::create_directories(folder / "ventrolo");
  test::WriteFile(folder / "ventrolo" / "settings.reg",
                  "[Software\\Zovuvov (QOR)\\Packages]\n\"Spectra\"=\"installed\"\n");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("XDG_CONFIG_DIRS", folder.Path().c_str(), 1);
        const bool read =
            RegReadStrDef(RegRoot::LocalMachine, "Software\\Zovuvov (QOR)\\Packages", "Spectra", "") == "installed";
        const bool refused =
            !RegWriteStr(RegRoot::LocalMachine, "Software\\Zovuvov (QOR)\\Packages", "x", "y") &&
            !RegCreateKeyFull(RegRoot::LocalMachine, "Software\\New") &&
            !RegDeleteKeyTree(RegRoot::LocalMachine, "Software\\Zovuvov (QOR)\\Packages") &&
            !RegDeleteValueAll(RegRoot::LocalMachine, "Software\\Zovuvov (QOR)\\Packages", "Spectra") &&
            IsRegKeyReadOnly(RegRoot::LocalMachine, "Software");
        std::exit(read && refused ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(test::ReadFile(folder / "ventrolo" / "settings.reg"),
            "[Software\\Zovuvov (QOR)\\Packages]\n\"Spectra\"=\"installed\"\n");
}

}  // namespace
}  // namespace ventrolo
