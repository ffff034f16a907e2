#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/device_font.h"

namespace ventrolo {
namespace {

TEST(DeviceFont, DocumentFacesAreDrawnWithTheirMetricCompatibleStandIns) {
  struct TCase {
    std::string_view requested, drawn;
  };
  for (const TCase& c :
       {TCase{"Arial", "Liberation Sans"}, TCase{"times new roman", "Liberation Serif"},
        TCase{"Courier New", "Liberation Mono"}, TCase{"Symbol", "DejaVu Sans"}, TCase{"", "Liberation Sans"}}) {
    const auto font = TDeviceFont::Create({.Height = -20, .Face = std::string(c.requested)});
    EXPECT_EQ(font->FamilyName(), c.drawn) << c.requested;
    EXPECT_TRUE(font->Metrics().Scalable);
  }
}

TEST(DeviceFont, AdvancesScaleWithTheSizeAndNotWithAScreen) {
  const auto small = TDeviceFont::Create({.Height = -100, .Face = "Arial"});
  const auto large = TDeviceFont::Create({.Height = -1000, .Face = "Arial"});
  // Liberation Sans has Arial's advances: "W" is 1933 of 2048 units, "i" 455.
  EXPECT_EQ(large->CharWidths()['W'], 944);
  EXPECT_EQ(large->CharWidths()['i'], 222);
  EXPECT_NEAR(small->CharWidths()['W'] * 10, large->CharWidths()['W'], 10);
  EXPECT_EQ(large->TextWidth("Wi"), 944 + 222);
  EXPECT_EQ(large->Metrics().Height, large->Metrics().Ascent + large->Metrics().Descent);
  EXPECT_GT(large->Metrics().InternalLeading, 0);
}

TEST(DeviceFont, CellHeightAndEmHeightDiffer) {
  const auto em = TDeviceFont::Create({.Height = -100, .Face = "Arial"});
  const auto cell = TDeviceFont::Create({.Height = 100, .Face = "Arial"});
  EXPECT_NEAR(cell->Metrics().Height, 100, 1);
  EXPECT_GT(em->Metrics().Height, cell->Metrics().Height);
}

TEST(DeviceFont, SymbolBytesAreGreekLetters) {
  const auto symbol = TDeviceFont::Create({.Height = -20, .Face = "Symbol"});
  EXPECT_EQ(symbol->UnicodeOf('a'), U'\u03B1');
  EXPECT_EQ(symbol->UnicodeOf('W'), U'\u03A9');
  EXPECT_EQ(symbol->UnicodeOf(0xB0), U'\u00B0');
  EXPECT_NE(symbol->GlyphIndex('a'), 0u);
  const auto text = TDeviceFont::Create({.Height = -20, .Face = "Arial"});
  EXPECT_EQ(text->UnicodeOf('a'), U'a');
  EXPECT_EQ(text->UnicodeOf(0x80), U'\u20AC');
}

TEST(DeviceFont, AGivenWidthCondensesTheFace) {
  const auto natural = TDeviceFont::Create({.Height = -100, .Face = "Arial"});
  const auto condensed =
      TDeviceFont::Create({.Height = -100, .Width = natural->Metrics().AveCharWidth / 2, .Face = "Arial"});
  EXPECT_NEAR(condensed->CharWidths()['W'] * 2, natural->CharWidths()['W'], 2);
}

TEST(DeviceFont, RequestsShareOneFontAndFontTablesAreThere) {
  const TFontRequest request{.Height = -33, .Weight = kFontWeightBold, .Face = "Arial"};
  EXPECT_EQ(TDeviceFont::Create(request), TDeviceFont::Create(request));
  EXPECT_FALSE(TDeviceFont::Create(request)->FontTable("head").empty());
  EXPECT_TRUE(TDeviceFont::Create(request)->FontTable("nope").empty());
  EXPECT_FALSE(OutlineFontFamilies().empty());
}

TEST(DeviceFont, TheChoosersOfferTheStandardNamesThatTheStandInsDraw) {
  const std::vector<std::string> faces = OutlineFontFamilies();
  for (const std::string_view name : {"Arial", "Courier New", "Symbol", "Times New Roman"}) {
    EXPECT_TRUE(std::binary_search(faces.begin(), faces.end(), std::string(name))) << name;
  }
  EXPECT_TRUE(std::binary_search(faces.begin(), faces.end(), std::string("Liberation Serif")))
      << "the installed faces stay on offer";
}

// Each style is read from its own file: a range is the very bytes of the table that the face reads.
TEST(DeviceFont, TableRangesAreThoseOfTheFaceItself) {
  struct TCase {
    const char* face;
    bool bold, italic;
    const char* file;
  };
  const TCase cases[] = {
      {"Arial", false, false, "LiberationSans-Regular.ttf"},
      {"Arial", true, false, "LiberationSans-Bold.ttf"},
      {"Arial", false, true, "LiberationSans-Italic.ttf"},
      {"Arial", true, true, "LiberationSans-BoldItalic.ttf"},
      {"Times New Roman", false, false, "LiberationSerif-Regular.ttf"},
      {"Times New Roman", true, true, "LiberationSerif-BoldItalic.ttf"},
  };
  for (const auto& [face, bold, italic, file] : cases) {
    const auto font = TDeviceFont::Create(
        {.Height = -20, .Weight = bold ? kFontWeightBold : kFontWeightNormal, .Italic = italic, .Face = face});
    EXPECT_TRUE(font->FontFilePath().ends_with(std::string("/") + file)) << font->FontFilePath();
    const std::vector<std::uint8_t> glyf = font->FontTable("glyf");
    ASSERT_GT(glyf.size(), 100u) << file;
    const auto size = static_cast<std::uint32_t>(glyf.size());
    EXPECT_EQ(font->FontTableRange("glyf", 40, 60), std::vector<std::uint8_t>(glyf.begin() + 40, glyf.begin() + 100))
        << file;
    EXPECT_EQ(font->FontTableRange("glyf", size - 4, 4), std::vector<std::uint8_t>(glyf.end() - 4, glyf.end()));
    EXPECT_FALSE(font->FontTableRange("glyf", size - 4, 5));
    EXPECT_FALSE(font->FontTableRange("nope", 0, 1));
  }
}

}  // namespace
}  // namespace ventrolo
