#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "filters/fonts/font_manager.h"
#include "filters/fonts/glyph_names.h"
#include "filters/fonts/mac_glyph_order.h"
#include "filters/fonts/truetype_subset.h"
#include "filters/pdf/pdf_fonts_port.h"

namespace ventrolo::test {
namespace {

struct TTableEntry {
  std::uint32_t offset;
  std::uint32_t length;
};

std::map<std::string, TTableEntry> Directory(const TFontBytes& file) {
  std::map<std::string, TTableEntry> tables;
  const std::uint16_t count = ReadU16BE(file, 4);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t record = 12 + 16 * i;
    std::string tag(reinterpret_cast<const char*>(&file[record]), 4);
    tables[tag] = {ReadU32BE(file, record + 8), ReadU32BE(file, record + 12)};
  }
  return tables;
}

TFontBytes TableOf(const TFontBytes& file, const std::string& tag) {
  const TTableEntry entry = Directory(file).at(tag);
  return TFontBytes(file.begin() + entry.offset, file.begin() + entry.offset + entry.length);
}

/// The glyph of a code in the file's format-4 character map (its only subtable); 0 for none.
std::uint16_t GlyphOf(const TFontBytes& file, std::int32_t code) {
  const TFontBytes cmap = TableOf(file, "cmap");
  const std::size_t sub = ReadU32BE(cmap, 8);
  const std::size_t segments = ReadU16BE(cmap, sub + 6) / 2;
  const std::size_t ends = sub + 14;
  const std::size_t starts = ends + 2 * segments + 2;
  const std::size_t deltas = starts + 2 * segments;
  const std::size_t offsets = deltas + 2 * segments;
  for (std::size_t i = 0; i < segments; ++i) {
    if (code > ReadU16BE(cmap, ends + 2 * i)) continue;
    const std::int32_t start = ReadU16BE(cmap, starts + 2 * i);
    if (code < start) return 0;
    const std::uint16_t delta = ReadU16BE(cmap, deltas + 2 * i);
    const std::uint16_t offset = ReadU16BE(cmap, offsets + 2 * i);
    if (offset == 0) return static_cast<std::uint16_t>(code + delta);
    const std::uint16_t glyph = ReadU16BE(cmap, offsets + 2 * i + offset + 2 * static_cast<std::size_t>(code - start));
    return glyph == 0 ? 0 : static_cast<std::uint16_t>(glyph + delta);
  }
  return 0;
}

class Subset : public ::testing::Test {
 protected:
  TPhysicalFont& Sans() {
    FontManager().SelectLogicalFont("Arial", false, false);
    return *FontManager().CurrentFont()->Physical;
  }
};

TEST(GlyphNames, ListNamesMacOrderAndFallback) {
  EXPECT_EQ(GlyphNameOf(0x41), "A");
  EXPECT_EQ(GlyphNameOf(0x03B1), "alpha");
  EXPECT_EQ(GlyphNameOf(0x2206), "Delta");
  EXPECT_EQ(GlyphNameOf(0x2126), "Ohm");
  EXPECT_EQ(GlyphNameOf(0xE000), "uniE000");
  // The dingbats take their own list's names where the general list has none.
  EXPECT_EQ(GlyphNameOf(0x2701), "a1");
  EXPECT_EQ(GlyphNameOf(0x27BE), "a191");
  EXPECT_EQ(GlyphNameOf(0x2192), "arrowright");
  EXPECT_EQ(MacGlyphOrder().back().Name, "dmacron");
  EXPECT_EQ(MacGlyphIndex(65), 36);
  EXPECT_EQ(MacGlyphIndex(0xE9), 112);
  EXPECT_EQ(MacGlyphIndex(0x2022), 135);
  EXPECT_EQ(MacGlyphIndex(0xF8FF), 210);
  EXPECT_EQ(MacGlyphIndex(0xFB01), 192);
  EXPECT_EQ(MacGlyphIndex(0x20AC), 0);
}

TEST_F(Subset, KeepsTheMissingGlyphFirstAndChecksumsTheWholeFile) {
  TPhysicalFont& font = Sans();
  const std::vector<std::int32_t> codes = {65, 66, 67, 97};
  const TFontBytes file = BuildTrueTypeSubset(font, font.CharMap(), codes, "AAAAAA+Test").value();
  EXPECT_EQ(TableChecksum(file, 0, file.size()), 0xB1B0AFBAu);
  const std::uint16_t tables = ReadU16BE(file, 4);
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = 12 + 16 * i;
    if (std::string_view(reinterpret_cast<const char*>(&file[record]), 4) == "head") continue;
    EXPECT_EQ(TableChecksum(file, ReadU32BE(file, record + 8), ReadU32BE(file, record + 12)),
              ReadU32BE(file, record + 4));
  }
  // Glyph 0 and the four glyphs of the codes.
  EXPECT_EQ(ReadU16BE(TableOf(file, "maxp"), 4), 5);
  const TFontBytes cmap = TableOf(file, "cmap");
  const std::size_t sub = 12;
  EXPECT_EQ(ReadU16BE(cmap, sub + 6), 6);    // segCountX2
  EXPECT_EQ(ReadU16BE(cmap, sub + 8), 4);    // searchRange
  EXPECT_EQ(ReadU16BE(cmap, sub + 10), 1);   // entrySelector
  EXPECT_EQ(ReadU16BE(cmap, sub + 12), 2);   // rangeShift
  EXPECT_EQ(ReadU16BE(cmap, sub + 14), 67);  // endCode
  EXPECT_EQ(ReadU16BE(cmap, sub + 16), 97);
  EXPECT_EQ(ReadU16BE(cmap, sub + 18), 0xFFFF);
  EXPECT_EQ(ReadU16BE(cmap, sub + 22), 65);  // startCode
  EXPECT_EQ(ReadU16BE(cmap, sub + 34), 6);   // idRangeOffset
  EXPECT_EQ(ReadU16BE(cmap, sub + 36), 10);
  EXPECT_EQ(ReadU16BE(cmap, sub + 38), 0);
  // The glyph numbers of A, B, C and a: none is the missing glyph.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_GE(ReadU16BE(cmap, sub + 40 + 2 * i), 1) << i;
  const TFontBytes post = TableOf(file, "post");
  EXPECT_EQ(ReadU16BE(post, 32), 5);
  EXPECT_EQ(ReadU16BE(post, 34), 0);  // .notdef
}

TEST_F(Subset, MapsACodeThatTheFontLacksToTheMissingGlyph) {
  TPhysicalFont& font = Sans();
  const std::int32_t absent = 0xE123;
  ASSERT_FALSE(font.CharMap().Contains(absent));
  const std::vector<std::int32_t> codes = {65, absent};
  const TFontBytes cmap = TableOf(BuildTrueTypeSubset(font, font.CharMap(), codes, "X").value(), "cmap");
  // Two runs: glyph array after 14 + 4 x 3 x 2 + 2 bytes of the subtable.
  EXPECT_EQ(ReadU16BE(cmap, 12 + 16 + 3 * 8 + 2), 0);
}

TEST_F(Subset, NamesRecordsAndSubsetNames) {
  EXPECT_EQ(SubsetFontName(0, "LiberationSans"), "AAAAAA+LiberationSans");
  EXPECT_EQ(SubsetFontName(1, "LiberationSans"), "AAAAAB+LiberationSans");
  EXPECT_EQ(SubsetFontName(27, "X"), "AAAABB+X");
  TPhysicalFont& font = Sans();
  const std::vector<std::int32_t> codes = {0x20AC};
  const TFontBytes file = BuildTrueTypeSubset(font, font.CharMap(), codes, "AAAAAB+LiberationSans").value();
  const TFontBytes name = TableOf(file, "name");
  EXPECT_EQ(ReadU16BE(name, 2), 5);
  const std::size_t length = ReadU16BE(name, 6 + 8);
  EXPECT_EQ(length, 2 * std::string_view("AAAAAB+LiberationSans").size());
  const TFontBytes post = TableOf(file, "post");
  EXPECT_EQ(ReadU16BE(post, 36), 258);  // the Euro sign has a name of its own
  EXPECT_EQ(std::string(post.begin() + 39, post.begin() + 43), "Euro");
}

/// The glyph names of the file's "post" table (version 2), in glyph order.
std::vector<std::string> PostNames(const TFontBytes& file) {
  const TFontBytes post = TableOf(file, "post");
  const std::size_t glyphs = ReadU16BE(post, 32);
  std::vector<std::string> custom;
  for (std::size_t pos = 34 + 2 * glyphs; pos < post.size(); pos += 1 + post[pos]) {
    custom.emplace_back(post.begin() + static_cast<std::ptrdiff_t>(pos + 1),
                        post.begin() + static_cast<std::ptrdiff_t>(pos + 1 + post[pos]));
  }
  std::vector<std::string> names;
  for (std::size_t g = 0; g < glyphs; ++g) {
    const std::uint16_t index = ReadU16BE(post, 34 + 2 * g);
    names.push_back(index < kMacGlyphCount ? std::string(MacGlyphOrder()[index].Name)
                                           : custom.at(index - kMacGlyphCount));
  }
  return names;
}

// A PDF reader turns glyph names back into text: the dingbats, a Macintosh-order letter and a name of the
// general list must each come out as their own name, not as "uni" and the code.
TEST(SubsetPost, NamesTheGlyphsOfDingbatsAndLetters) {
  FontManager().SelectLogicalFont("DejaVu Sans", false, false);
  TPhysicalFont& font = *FontManager().CurrentFont()->Physical;
  ASSERT_EQ(font.PostScriptName(), "DejaVuSans");
  const std::vector<std::int32_t> codes = {0x41, 0xE9, 0x20AC, 0x2701, 0x2714, 0x27BE};
  for (const std::int32_t code : codes) ASSERT_TRUE(font.CharMap().Contains(code)) << code;
  const TFontBytes file = BuildTrueTypeSubset(font, font.CharMap(), codes, "AAAAAA+DejaVuSans").value();
  std::map<std::int32_t, std::string> named;
  const std::vector<std::string> names = PostNames(file);
  for (const std::int32_t code : codes) named[code] = names.at(GlyphOf(file, code));
  const std::map<std::int32_t, std::string> expected = {{0x41, "A"},    {0xE9, "eacute"}, {0x20AC, "Euro"},
                                                        {0x2701, "a1"}, {0x2714, "a20"},  {0x27BE, "a191"}};
  EXPECT_EQ(named, expected);
}

TEST(FontManager, MeasuresSubstitutesAndCutsSubsets) {
  TFontManager manager;
  manager.SelectLogicalFont("Arial", false, false);
  ASSERT_NE(manager.CurrentFont(), nullptr);
  EXPECT_EQ(manager.CurrentFont()->Physical->PostScriptName(), "LiberationSans");
  EXPECT_EQ(manager.CharWidth('A'), 667);
  // An unmapped code is measured and recorded as the space.
  EXPECT_EQ(manager.CharWidth(0xE123), manager.CharWidth(' '));
  EXPECT_FALSE(manager.CurrentFont()->UsedCodes.Contains(0xE123));
  manager.SelectLogicalFont("Symbol", false, false);
  manager.TextWidthA("a");
  EXPECT_TRUE(manager.CurrentFont()->UsedCodes.Contains(0x03B1));
  manager.ClearLogicalFonts();
  // A face that maps no code measures each code by its missing glyph instead of failing.
  THashInt& charMap = manager.CurrentFont()->Physical->CharMap();
  const THashInt kept = charMap;
  charMap.Clear();
  EXPECT_GT(manager.CharWidth('A'), 0);
  EXPECT_TRUE(manager.CurrentFont()->UsedCodes.Contains('A'));
  charMap = kept;
  manager.ClearLogicalFonts();
  const THashInt& mapped = manager.CurrentFont()->Physical->CharMap();
  ASSERT_GT(mapped.Count(), 256);
  for (std::int32_t i = 0; i < 256; ++i) manager.CharWidth(mapped.KeyAt(i));
  ASSERT_EQ(manager.PrepareSubsets(), 2);
  EXPECT_EQ(manager.GetSubsetFont(0)->ResourceName, "F1");
  TLogicalFont* second = manager.GetSubsetFont(1);
  EXPECT_EQ(second->ResourceName, "F1-2");
  EXPECT_EQ(second->SubsetCount, 1);
  EXPECT_EQ(manager.GetSubsetFont(2), nullptr);
}

// A style that the family lacks is served by its first style, through that style's base font, which gathers
// the codes for the subset. Which installed family lacks a style differs between machines: take the first.
TEST(FontManager, AMissingStyleIsServedByTheBaseFontOfTheFirstStyle) {
  TFontManager manager;
  for (const std::string_view face : {"DejaVu Sans Mono", "DejaVu Math TeX Gyre", "DejaVu Sans", "DejaVu Serif"}) {
    manager.SelectLogicalFont(face, false, false);
    TLogicalFont* regular = manager.CurrentFont();
    ASSERT_NE(regular, nullptr);
    for (const auto& [bold, italic] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
      manager.SelectLogicalFont(face, bold, italic);
      TLogicalFont* served = manager.CurrentFont();
      if (served->Physical != regular->Physical) continue;
      EXPECT_EQ(served->StyleIndex, StyleIndexOf(bold, italic)) << face;
      EXPECT_FALSE(served->IsBase()) << face;
      EXPECT_EQ(served->Parent, regular) << face;
      manager.CharWidth('Q');
      ASSERT_EQ(manager.PrepareSubsets(), 1) << face;
      EXPECT_TRUE(regular->UsedCodes.Contains('Q'));
      EXPECT_TRUE(regular->InUse);
      EXPECT_FALSE(served->InUse);
      EXPECT_EQ(manager.GetSubsetFont(0), regular);
      return;
    }
  }
  GTEST_SKIP() << "every family tried has all four styles";
}

// A symbol face maps its bytes from 0xF020 on: measuring the byte moves the glyph to the plain code.
TEST(FontManager, MovesASymbolFaceGlyphToThePlainCode) {
  TFontManager manager;
  manager.SelectLogicalFont("Arial", false, false);
  THashInt& charMap = manager.CurrentFont()->Physical->CharMap();
  const THashInt kept = charMap;
  charMap.Clear();
  for (const auto& [code, glyph] : kept.Pairs()) {
    if (code >= ' ' && code < 0x100) charMap.Put(code + 0xF000, glyph);
  }
  EXPECT_EQ(manager.CharWidth('A'), 667);
  EXPECT_EQ(charMap.Get('A'), kept.Get('A'));
  EXPECT_EQ(charMap.Get(0xF041), 0);
  EXPECT_TRUE(manager.CurrentFont()->UsedCodes.Contains('A'));
  charMap = kept;
}

TEST(PdfFonts, FontsSharingAFaceEmbedEveryCharacterOfTheirOwnBeyondOneSubset) {
  FontManager().ClearLogicalFonts();
  TPDFFontsColl fonts;
  // Two hundred Latin characters in DejaVu Sans and the Greek of "Symbol", which the same face draws.
  std::string latin;
  for (int c = 0x21; c <= 0xFF; ++c)
    if (c != 0x7F && CodeOfByte(static_cast<char>(c), false) != ' ') latin += static_cast<char>(c);
  std::string greek;
  for (int c = 'A'; c <= 'Z'; ++c) greek += static_cast<char>(c);
  for (int c = 'a'; c <= 'z'; ++c) greek += static_cast<char>(c);
  fonts.AddText(TGrFontInfo{20, 0, 0, "DejaVu Sans"}, latin);
  fonts.AddText(TGrFontInfo{20, 0, 0, "Symbol"}, greek);
  ASSERT_EQ(fonts.Items().size(), 2u);
  std::set<std::int32_t> all;
  for (const auto& item : fonts.Items()) {
    ASSERT_EQ(item->LogicalFont->Physical->PostScriptName(), "DejaVuSans") << item->Key;
    all.insert(item->Codes.begin(), item->Codes.end());
  }
  ASSERT_GT(all.size(), static_cast<std::size_t>(kSubsetCodeLimit));
  FontManager().PrepareSubsets();
  for (const auto& item : fonts.Items()) {
    const TFontBytes file = item->SubsetFile();
    ASSERT_FALSE(file.empty()) << item->Key;
    // Every character of the font has a glyph of its own: none fell out into another subset.
    for (const std::int32_t code : item->Codes) {
      if (!item->LogicalFont->Physical->CharMap().Contains(code)) continue;
      EXPECT_NE(GlyphOf(file, code), 0) << item->Key << " " << code;
    }
  }
}

TEST(SortedIntMap, RaisesOutsideItsPositions) {
  THashInt map;
  map.Put(5, 50);
  map.Put(1, 10);
  EXPECT_EQ(map.KeyAt(0), 1);
  EXPECT_EQ(map.Get(7), 0);
  EXPECT_THROW(map.KeyAt(2), EFail);
}

}  // namespace
}  // namespace ventrolo::test
