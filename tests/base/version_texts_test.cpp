#include "base/version_texts.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/files.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

TVersionWords Words(std::uint16_t major, std::uint16_t minor, std::uint16_t build) {
  return {major, minor, 0, build, major, minor, 0, build};
}

TEST(VersionTextsTest, ShortAndLongVersionTexts) {
  struct Case {
    TVersionWords words;
    std::string shortText;
    std::string longText;
  };
  const Case cases[] = {
      {Words(5, 1, 0), "(v.5.01)", "5.01"},
      {Words(5, 1, 7), "(v.5.01)", "5.01.7"},
      {Words(5, 1, 1), "(v.5.01)", "5.01"},
      {Words(12, 34, 56), "(v.12.34)", "12.34.56"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VersionTextOf(c.words, true), c.shortText);
    EXPECT_EQ(VersionTextLongOf(c.words, false), c.longText);
  }
  EXPECT_EQ(VersionTextOf(Words(5, 0, 0), false), "5.00");
  EXPECT_EQ(VersionTextLongOf(Words(5, 1, 7), true), "(v.5.01.7)");
}

TEST(VersionTextsTest, ParsesTheReadableVersionRecord) {
  const auto version = ParseVersionResource(
      "# comment\nFileVersion 5.1.2.7\nProductVersion 6.3.0.9\nProductName Test\nLegalCopyright (c) us\nPreRelease "
      "1\n");
  ASSERT_TRUE(version);
  const TVersionWords words = VersionWordsOf(*version);
  EXPECT_EQ(words, (TVersionWords{5, 1, 2, 7, 6, 3, 0, 9}));
  EXPECT_TRUE(version->PreRelease);
  EXPECT_EQ(version->ProductName, "Test");
  const TVersionNumbers numbers = VersionNumbersOf(words);
  EXPECT_FLOAT_EQ(numbers[0], 5.01f);
  EXPECT_FLOAT_EQ(numbers[1], 2.07f);
  EXPECT_FLOAT_EQ(numbers[3], 0.09f);

  EXPECT_FALSE(ParseVersionResource("FileVersion 5.1.2\nProductVersion 1.0.0.0\n"));
  EXPECT_FALSE(ParseVersionResource("FileVersion 1.0.0.0\n"));
  EXPECT_FALSE(ParseVersionResource("FileVersion 1.0.0.0\nProductVersion 1.0.0.0\nPreRelease yes\n"));
  EXPECT_FALSE(ParseVersionResource("FileVersion 1.0.0.0\nProductVersion 1.0.0.0\nUnknown 1\n"));
  EXPECT_FALSE(ParseVersionResource("FileVersion 99999.0.0.0\nProductVersion 1.0.0.0\n"));
}

TEST(VersionTextsTest, DescriptionFillsEveryPlaceholder) {
  const std::string text = VersionDescriptionOf({5, 5, 0, 42, 6, 7, 0, 0}, true, "01 Feb 2026");
  EXPECT_EQ(text, "Version 5.05, build 42 (pre-release), 01 Feb 2026");
  EXPECT_EQ(VersionDescriptionOf({5, 5, 0, 42, 6, 7, 0, 0}, false, "x"), "Version 5.05, build 42, x");
}

TEST(VersionTextsTest, ShortDateAndUnknownMonth) {
  EXPECT_EQ(DateShortText(FileDateTime{2026, 3, 9, 0, 0, 0}), "09 Mar 2026");
  EXPECT_EQ(DateShortText(FileDateTime{2026, 0, 9, 0, 0, 0}), "?");
}

TEST(VersionTextsTest, FileWithoutVersionRecordFallsBack) {
  test::TempFolder sandbox;
  const std::filesystem::path file = sandbox.Path() / "plain.dat";
  std::ofstream(file) << "x";
  EXPECT_EQ(GetFileVersionText(file, true), "");
  EXPECT_EQ(GetFileVersionTextLong(file, false), "");
  EXPECT_FALSE(GetFileVersionWords(file));
  EXPECT_EQ(GetFileProductName(file), "Ventrolo");
  const std::string date = GetFileDateShort(file);
  EXPECT_EQ(date.size(), 11u);
  EXPECT_EQ(GetVersionDescription(file), date);
  EXPECT_EQ(GetFileDateText(file, true).size(), 20u);
  EXPECT_EQ(GetFileDateText(sandbox.Path() / "missing", false), "?");
  EXPECT_EQ(GetFileDateShort(""), "");
  EXPECT_EQ(GetVersionDescription(""), "");
}

TEST(VersionTextsTest, ModuleNumbersAreReadOnceAndCached) {
  ResetModuleVersionCache();
  const auto first = GetModuleVersionNumbers();
  const auto second = GetModuleVersionNumbers();
  EXPECT_EQ(first.has_value(), second.has_value());
  // The test program is the module: it carries the program's version record.
  ASSERT_TRUE(first);
  EXPECT_EQ(GetModuleVersionText(true).rfind("(v.", 0), 0u);
  EXPECT_EQ(GetModuleProductName(), "Ventrolo");
}

}  // namespace
}  // namespace ventrolo
