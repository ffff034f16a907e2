#include "base/profile.h"

#include <gtest/gtest.h>

#include "base/settings.h"
#include "support/sandbox.h"
#include "system/folders.h"

namespace ventrolo {
namespace {

TEST(Profile, SectionsLiveInTheSettingsAndNoIniFileIsWritten) {
  ASSERT_TRUE(WriteVentroStr("LastFile", "a.vt2"));
  std::string text;
  EXPECT_EQ(ProfileRegKeyPath("VENTRO"), "ZOZOREV32\\VENTRO");
  EXPECT_TRUE(UserRegReadStr("ZOZOREV32\\VENTRO", "LastFile", text));
  EXPECT_EQ(text, "a.vt2");
  EXPECT_TRUE(ReadVentroStr("lastfile", "none", text));
  EXPECT_EQ(text, "a.vt2");
  EXPECT_FALSE(ReadVentroStr("Missing", "none", text));
  EXPECT_EQ(text, "none");
  EXPECT_EQ(ProfileRegKeyPath("Main", "/opt/ventrolo/namepref.ini"), "namepref\\Main");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::getenv("HOME"))) {
    EXPECT_NE(entry.path().extension(), ".INI") << entry.path();
  }
}

TEST(Profile, IntegersAreTextDecimalOrDollarHexadecimal) {
  ASSERT_TRUE(WriteVentroInt("TIFFDPI", 300));
  EXPECT_EQ(ReadVentroInt("TIFFDPI", 0), 300);
  WriteVentroStr("Colour", "$FF0000");
  EXPECT_EQ(ReadVentroIntText("Colour", 1), 0xFF0000);
  EXPECT_EQ(ReadVentroInt("Colour", 1), 1) << "plain integers are decimal only";
  WriteVentroStr("Broken", "12x");
  EXPECT_EQ(ReadVentroIntText("Broken", -1), -1);
  EXPECT_EQ(ReadVentroInt("Missing", 5), 5);
}

TEST(Profile, ListsOfIntegersStopAtTheFirstItemThatIsNoNumberOrAtTheCapacity) {
  const std::array<std::int32_t, 4> written = {1, -2, 30, 400};
  ASSERT_TRUE(WriteProfileInts("MOLEDIT", "Widths", written));
  std::array<std::int32_t, 3> three{};
  EXPECT_EQ(ReadProfileInts("MOLEDIT", "Widths", three), 3u);
  EXPECT_EQ(three, (std::array<std::int32_t, 3>{1, -2, 30}));
  WriteProfileStr("MOLEDIT", "Widths", "7, 8,x,9");
  std::array<std::int32_t, 8> many{};
  EXPECT_EQ(ReadProfileInts("MOLEDIT", "Widths", many), 2u);
  EXPECT_EQ(many[1], 8);
  EXPECT_FALSE(WriteProfileInts("", "Widths", written));
}

TEST(Profile, ARealFileStandsBehindOnlyWhenAsked) {
  const test::TempFolder folder;
  const auto ini = folder / "qorstyles.ini";
  test::WriteFile(ini, "; styles\r\n[Styles]\r\nCurrent = \"Blue\"\r\nCount=3\r\n");
  std::string text;
  EXPECT_FALSE(ReadProfileStr("Styles", "Current", "Default", "qorstyles.ini", text));
  SetProfileFileFallback("QORSTYLES.INI", ini);
  EXPECT_TRUE(ReadProfileStr("styles", "current", "Default", "qorstyles.ini", text));
  EXPECT_EQ(text, "Blue");
  EXPECT_EQ(ReadProfileInt("Styles", "Count", 0, "qorstyles.ini"), 3);
  // What the program writes goes to the settings and wins over the file; the file stays as it was.
  WriteProfileStr("Styles", "Current", "Grey", "qorstyles.ini");
  EXPECT_TRUE(ReadProfileStr("Styles", "Current", "Default", "qorstyles.ini", text));
  EXPECT_EQ(text, "Grey");
  EXPECT_EQ(test::ReadFile(ini), "; styles\r\n[Styles]\r\nCurrent = \"Blue\"\r\nCount=3\r\n");
  SetProfileFileFallback("qorstyles.ini", {});
  EXPECT_EQ(ReadProfileInt("Styles", "Count", 0, "qorstyles.ini"), 0);
}

}  // namespace
}  // namespace ventrolo
