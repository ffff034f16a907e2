#include "base/resources.h"

#include <gtest/gtest.h>

#include "base/res_stream.h"
#include "system/resources.h"

namespace ventrolo {
namespace {

TEST(Resources, TheStringTableHoldsTheBaseLibrarysTexts) {
  EXPECT_EQ(LoadResStr(res::kErrorCode), "Error code = ");
  EXPECT_EQ(LoadResStr(res::kContinueQuestion), ". Continue?");
  EXPECT_EQ(LoadResStr(res::kInvalidValue), "Invalid value \"%1\"");
  std::string text = "old";
  EXPECT_FALSE(LoadResStr(ResId{60000}, text));
  EXPECT_EQ(text, "");
  EXPECT_EQ(ResStrBuf(ResId{60000}), " ");
  EXPECT_STREQ(LoadResStrNew(ResId{60000}).get(), "  ");
  EXPECT_EQ(LoadResPChar(ResId{60000}), nullptr);
  EXPECT_STREQ(LoadResPChar(res::kCaptionWarning).get(), "Warning");
}

TEST(Resources, TextsOrIdsAndTheirFormatting) {
  EXPECT_STREQ(StrNewOrResString("direct").get(), "direct");
  EXPECT_STREQ(StrNewOrResString(res::kApplicationError).get(), "Application Error");
  EXPECT_EQ(StrNewOrResString(ResId{60000}), nullptr);
  EXPECT_EQ(StrNewOrResString(""), nullptr);
  EXPECT_STREQ(FormatResStrNew(res::kObjectFailed, TextOrResId("TMolecule")).get(),
               "Object of class TMolecule could not be built or failed");
  // Only the first %s takes the argument; an argument never acts as a format.
  EXPECT_EQ(FormatResStr("%s and %s, 100%%, %d", TextOrResId("%s%n")), "%s%n and %s, 100%, %d");
  EXPECT_EQ(FormatResStr("[%s]", std::nullopt), "[]");
  EXPECT_EQ(FormatResStr(ResId{60000}, std::nullopt), std::nullopt);
}

TEST(Resources, DataAreFoundByTypeAndIdWithoutRegardToCase) {
  const auto icon = sys::FindResource(sys::kResourceIcon, "Ventrolo");
  ASSERT_TRUE(icon);
  EXPECT_TRUE(icon->starts_with("<svg"));
  EXPECT_EQ(sys::FindResource("icon", "VENTROLO"), icon);
  EXPECT_EQ(sys::FindResource(sys::kResourceIcon, "Missing"), std::nullopt);
  EXPECT_EQ(sys::FindResource(sys::kResourceElementTables, 1), std::nullopt);
}

TEST(Resources, AResourceStreamReadsTheBytesOrFailsCleanly) {
  TResStream stream(sys::kResourceElementTables, "elements_txt");
  ASSERT_TRUE(stream.IsOK());
  std::string line;
  ASSERT_TRUE(stream.ReadLine(line));
  EXPECT_TRUE(line.starts_with("#")) << line;
  TResStream missing(sys::kResourceStyles, 1);
  EXPECT_EQ(missing.Status(), kStreamInitError);
  EXPECT_EQ(missing.ReadByte(), 0);
  EXPECT_FALSE(missing.IsOK());
}

}  // namespace
}  // namespace ventrolo
