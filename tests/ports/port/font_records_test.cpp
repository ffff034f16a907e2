#include "ports/port/font_records.h"

#include <gtest/gtest.h>

namespace ventrolo {
namespace {

TEST(FontRecords, TheTextFormMakesTheRoundTrip) {
  TFontRequest font;
  font.Height = -13;
  font.Width = 7;
  font.Escapement = 900;
  font.Weight = 700;
  font.Italic = true;
  font.StrikeOut = true;
  font.Face = "Times New Roman";
  const std::string text = LogFontToText(font);
  EXPECT_EQ(text, "-13;7;900;900;700;1;0;1;0;0;0;0;0;Times New Roman");
  TFontRequest back;
  ASSERT_TRUE(TextToLogFont(text, back));
  EXPECT_EQ(back, font);

  TFontRequest arial;
  arial.Height = -13;
  arial.Face = "Arial";
  EXPECT_EQ(LogFontToText(arial), "-13;0;0;0;400;0;0;0;0;0;0;0;0;Arial");
}

TEST(FontRecords, BadTextFormsAreRefused) {
  for (const char* text : {"-13;0;0;0;400;256;0;0;0;0;0;0;0;Arial", "-13;0;0;0;400;-1;0;0;0;0;0;0;0;Arial",
                           "-13;0;0;0;400;0;0;0;0;0;0;0;0;", "-13;0;x;0;400;0;0;0;0;0;0;0;0;Arial", "", "-13"}) {
    TFontRequest font;
    EXPECT_FALSE(TextToLogFont(text, font)) << text;
  }
  TFontRequest font;
  ASSERT_FALSE(TextToLogFont("-20;0;0;0;400;0;0;0;0", font));
  EXPECT_EQ(font.Height, -20) << "the fields before the failing one are kept";
  ASSERT_TRUE(TextToLogFont("-20;0;0;0;400;0;0;0;0;0;0;0;0;" + std::string(40, 'F'), font));
  EXPECT_EQ(font.Face.size(), kMaxLogFontFaceName);
}

TEST(FontRecords, ADescriptionBecomesAFontRecord) {
  TFontRequest font;
  font.Height = -16;
  font.Weight = 700;
  font.Italic = true;
  font.Underline = true;
  font.Face = "Arial";
  TGrFontInfo record;
  ASSERT_TRUE(FontRecFromLogFont(record, font));
  EXPECT_EQ(record.Name, "Arial");
  EXPECT_EQ(record.Style, kFontBold | kFontItalic | kFontUnderline);
  EXPECT_EQ(record.Size, 2 * 16 * 72 / ScreenPixelsPerInch()) << "half-points of the height in screen pixels";

  TGrFontInfo untouched{.Size = 5, .Style = 0, .Color = 0, .Name = "Kept"};
  EXPECT_FALSE(FontRecFromHandle(untouched, nullptr));
  EXPECT_EQ(untouched.Name, "Kept");
}

}  // namespace
}  // namespace ventrolo
