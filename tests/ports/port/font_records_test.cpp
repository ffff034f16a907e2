#include "ports/port/font_records.h"

#include <gtest/gtest.h>

namespace ventrolo {
namespace {

TEST(LogFontText, WritesTheFourteenFieldsAndReadsThemBack) {
  TLogFont arial{.Height = -13, .Weight = 400, .FaceName = "Arial"};
  EXPECT_EQ(LogFontToText(arial), "-13;0;0;0;400;0;0;0;0;0;0;0;0;Arial");
  const TLogFont full{-2147483647 - 1, 7, 900, -900, 700, 1, 1, 1, 255, 3, 2, 4, 34, std::string(31, 'F')};
  TLogFont read;
  ASSERT_TRUE(TextToLogFont(LogFontToText(full), read));
  EXPECT_EQ(read, full);
  ASSERT_TRUE(TextToLogFont(" -20 ; 0;0;0;400;0;0;0;0;0;0;0;0;Times New Roman", read));
  EXPECT_EQ(read.Height, -20);
  EXPECT_EQ(read.FaceName, "Times New Roman");
}

TEST(LogFontText, RefusesFieldsOutOfRangeAndAnEmptyFace) {
  const char* bad[] = {
      "-13;0;0;0;400;256;0;0;0;0;0;0;0;Arial", "-13;0;0;0;400;-1;0;0;0;0;0;0;0;Arial",
      "-13;0;0;0;400;0;0;0;0;0;0;0;0;",        "-13;0;0;0;2147483648;0;0;0;0;0;0;0;0;Arial",
      "-13;x;0;0;400;0;0;0;0;0;0;0;0;Arial",   "-13;0;0",
  };
  for (const char* text : bad) {
    TLogFont font;
    EXPECT_FALSE(TextToLogFont(text, font)) << text;
  }
  TLogFont partial;
  EXPECT_FALSE(TextToLogFont("-13;5;0;0;400;0;0;0;300;0;0;0;0;Arial", partial));
  EXPECT_EQ(partial.Width, 5);  // the fields before the bad one are stored
  TLogFont longName;
  ASSERT_TRUE(TextToLogFont("-13;0;0;0;400;0;0;0;0;0;0;0;0;" + std::string(40, 'N') + ";rest", longName));
  EXPECT_EQ(longName.FaceName.size(), TLogFont::kMaxFaceName);
}

TEST(FontRecords, TakeNameSizeAndStyleFromTheLogicalFont) {
  TGrFontInfo rec;
  ASSERT_TRUE(FontRecFromLogFont(rec, {.Height = -16, .Weight = 700, .Italic = 1, .FaceName = "Arial"}));
  EXPECT_EQ(rec.Name, "Arial");
  EXPECT_EQ(rec.Size, 24);  // 16 screen pixels at 96 per inch are 12 points
  EXPECT_NE(rec.Style & kFontBold, 0);
  EXPECT_NE(rec.Style & kFontItalic, 0);

  TGrFontInfo untouched{.Size = 99, .Name = "Keep"};
  EXPECT_FALSE(FontRecFromHandle(untouched, nullptr));
  EXPECT_EQ(untouched.Size, 99);
  EXPECT_EQ(untouched.Name, "Keep");
  ASSERT_TRUE(FontRecFromHandle(rec, TDeviceFont::Create({.Height = -13, .Face = "Times New Roman"})));
  EXPECT_EQ(rec.Name, "Times New Roman");
  EXPECT_EQ(rec.Style & kFontBold, 0);
}

}  // namespace
}  // namespace ventrolo
