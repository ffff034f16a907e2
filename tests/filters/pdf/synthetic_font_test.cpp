#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "base/mem_stream.h"
#include "filters/fonts/truetype_subset.h"
#include "filters/pdf/deflatable_stream.h"

namespace ventrolo::test {
namespace {

constexpr std::uint16_t kGlyphs = 30;
constexpr std::uint16_t kLongMetrics = 14;
constexpr std::uint16_t kComposite = 10;

/// A font of kGlyphs glyphs built in memory: glyph g is a simple glyph of 12 + g bytes (odd lengths
/// included), glyph 10 is a composite of glyphs 21 and 22, which no code maps.
class TSyntheticFont : public TSfntSource {
 public:
  explicit TSyntheticFont(std::size_t glyphPadding = 0) {
    TFontBytes& head = tables_[kTagHead];
    head.assign(54, 0);
    PutU16BE(head, kHeadUnitsPerEm, 1000);
    TFontBytes& hhea = tables_[kTagHhea];
    hhea.assign(36, 0);
    PutU16BE(hhea, kHheaMetricCount, kLongMetrics);
    TFontBytes& maxp = tables_[kTagMaxp];
    maxp.assign(6, 0);
    PutU16BE(maxp, kMaxpGlyphCount, kGlyphs);
    TFontBytes& hmtx = tables_[kTagHmtx];
    for (std::uint16_t g = 0; g < kLongMetrics; ++g) {
      AppendU16BE(hmtx, 500 + g);
      AppendU16BE(hmtx, g);
    }
    for (std::uint16_t g = kLongMetrics; g < kGlyphs; ++g) AppendU16BE(hmtx, 100 + g);
    TFontBytes& glyf = tables_[kTagGlyf];
    TFontBytes& loca = tables_[kTagLoca];
    PutU16BE(head, kHeadLocaFormat, 1);
    for (std::uint16_t g = 0; g < kGlyphs; ++g) {
      AppendU32BE(loca, static_cast<std::uint32_t>(glyf.size()));
      if (g == kComposite) {
        AppendU16BE(glyf, 0xFFFF);  // contours -1: composite
        for (int i = 0; i < 4; ++i) AppendU16BE(glyf, 0);
        AppendU16BE(glyf, 0x0020);  // more components, byte arguments
        AppendU16BE(glyf, 21);
        AppendU16BE(glyf, 0);
        AppendU16BE(glyf, 0x0001);  // word arguments
        AppendU16BE(glyf, 22);
        AppendU32BE(glyf, 0);
      } else {
        AppendU16BE(glyf, 1);
        glyf.resize(glyf.size() + 10 + g + (g == 3 ? glyphPadding : 0), static_cast<std::uint8_t>(g));
      }
    }
    AppendU32BE(loca, static_cast<std::uint32_t>(glyf.size()));
    for (std::int32_t code : {65, 66, 67}) charMap_.Put(code, code - 62);  // glyphs 3, 4, 5
    charMap_.Put(68, kComposite);
    charMap_.Put(69, 20);
    charMap_.Put(70, 25);
  }

  // "glyf" is read only a glyph at a time: asked for whole, the font has none.
  const TFontBytes& Table(std::uint32_t tag) const override {
    static const TFontBytes none;
    const auto it = tables_.find(tag);
    return it == tables_.end() || tag == kTagGlyf ? none : it->second;
  }
  std::optional<TFontBytes> TableRange(std::uint32_t tag, std::uint32_t offset, std::uint32_t length) const override {
    const auto it = tables_.find(tag);
    if (it == tables_.end() || offset > it->second.size() || length > it->second.size() - offset) return std::nullopt;
    if (tag == kTagGlyf) glyphReads_.push_back(offset);
    return TFontBytes(it->second.begin() + offset, it->second.begin() + offset + length);
  }
  const THashInt& CharMap() const { return charMap_; }
  void Drop(std::uint32_t tag) { tables_.erase(tag); }
  TFontBytes& Loca() { return tables_[kTagLoca]; }
  std::uint32_t GlyphOffset(std::uint16_t glyph) const { return ReadU32BE(tables_.at(kTagLoca), glyph * 4u); }
  /// The offsets in "glyf" at which glyphs were read.
  const std::vector<std::uint32_t>& GlyphReads() const { return glyphReads_; }

 private:
  std::map<std::uint32_t, TFontBytes> tables_;
  THashInt charMap_;
  mutable std::vector<std::uint32_t> glyphReads_;
};

TFontBytes TableOf(const TFontBytes& file, std::uint32_t tag) {
  for (std::size_t i = 0; i < ReadU16BE(file, 4); ++i) {
    const std::size_t record = 12 + 16 * i;
    if (ReadU32BE(file, record) != tag) continue;
    const std::uint32_t offset = ReadU32BE(file, record + 8);
    return TFontBytes(file.begin() + offset, file.begin() + offset + ReadU32BE(file, record + 12));
  }
  return {};
}

TEST(SyntheticSubset, MetricsOfLongAndShortGlyphs) {
  const TSyntheticFont font;
  const std::vector<std::int32_t> codes = {65, 69, 70};
  const TFontBytes file = BuildTrueTypeSubset(font, font.CharMap(), codes, "AAAAAA+Synthetic").value();
  // Glyphs 0, 3, 20 and 25: two long metrics of the source, then glyph 20 with the advance of metric 13,
  // then glyph 25's bearing alone.
  const TFontBytes hmtx = TableOf(file, kTagHmtx);
  ASSERT_EQ(hmtx.size(), 4u + 4u + 4u + 2u);
  EXPECT_EQ(ReadU16BE(hmtx, 4), 503);
  EXPECT_EQ(ReadU16BE(hmtx, 8), 513);
  EXPECT_EQ(ReadU16BE(hmtx, 10), 120);
  EXPECT_EQ(ReadU16BE(hmtx, 12), 125);
  EXPECT_EQ(ReadU16BE(TableOf(file, kTagHhea), kHheaMetricCount), 3);
  // The nine tables of a source without "cvt ", "fpgm" and "prep".
  EXPECT_EQ(ReadU16BE(file, 4), 9);
  EXPECT_EQ(ReadU16BE(file, 6), 128);
  EXPECT_EQ(ReadU16BE(file, 8), 3);
  EXPECT_EQ(ReadU16BE(file, 10), 16);
}

TEST(SyntheticSubset, CompositesBringTheirComponentsRenumbered) {
  const TSyntheticFont font;
  const std::vector<std::int32_t> codes = {68};
  const TFontBytes file = BuildTrueTypeSubset(font, font.CharMap(), codes, "X").value();
  // Each glyph of the subset is read once at its own offset, and no other.
  std::vector<std::uint32_t> reads = font.GlyphReads();
  std::sort(reads.begin(), reads.end());
  EXPECT_EQ(reads, (std::vector<std::uint32_t>{font.GlyphOffset(0), font.GlyphOffset(kComposite), font.GlyphOffset(21),
                                               font.GlyphOffset(22)}));
  // Glyphs 0, 10, 21, 22 become 0 to 3; the composite names its components by their new numbers.
  EXPECT_EQ(ReadU16BE(TableOf(file, kTagMaxp), kMaxpGlyphCount), 4);
  const TFontBytes loca = TableOf(file, kTagLoca);
  const TFontBytes glyf = TableOf(file, kTagGlyf);
  const std::uint32_t composite = ReadU16BE(loca, 2) * 2u;
  EXPECT_EQ(ReadU16BE(glyf, composite + 12), 2);
  EXPECT_EQ(ReadU16BE(glyf, composite + 18), 3);
  // Glyph 21 has 33 bytes: padded to an even length, so that the short "loca" form can hold it.
  EXPECT_EQ((ReadU16BE(loca, 6) - ReadU16BE(loca, 4)) * 2u, 34u);
  // The components have no code: "post" gives them index 0.
  const TFontBytes post = TableOf(file, kTagPost);
  EXPECT_EQ(ReadU16BE(post, 34 + 2 * 2), 0);
  EXPECT_EQ(ReadU16BE(post, 34 + 2 * 3), 0);
  EXPECT_EQ(ReadU16BE(post, 34 + 2 * 1), 39);  // "D"
}

TEST(SyntheticSubset, LongOffsetsOnceTheGlyphsReachTheShortLimit) {
  const TSyntheticFont small;
  const std::vector<std::int32_t> codes = {65};
  const TFontBytes shortForm = BuildTrueTypeSubset(small, small.CharMap(), codes, "X").value();
  EXPECT_EQ(ReadU16BE(TableOf(shortForm, kTagHead), kHeadLocaFormat), 0);
  const TSyntheticFont large(0x20000);
  const TFontBytes longForm = BuildTrueTypeSubset(large, large.CharMap(), codes, "X").value();
  EXPECT_EQ(ReadU16BE(TableOf(longForm, kTagHead), kHeadLocaFormat), 1);
  EXPECT_EQ(TableOf(longForm, kTagLoca).size(), 3u * 4u);
  EXPECT_EQ(TableChecksum(longForm, 0, longForm.size()), 0xB1B0AFBAu);
}

TEST(SyntheticSubset, NoFileWithoutTheTablesItNeeds) {
  for (const std::uint32_t tag : {kTagHead, kTagHhea, kTagLoca}) {
    TSyntheticFont font;
    font.Drop(tag);
    const std::vector<std::int32_t> codes = {65};
    EXPECT_FALSE(BuildTrueTypeSubset(font, font.CharMap(), codes, "X")) << tag;
  }
}

// Damaged "loca" offsets give empty glyphs and never a read outside "glyf".
TEST(SyntheticSubset, GlyphsOutsideTheTablesAreEmpty) {
  struct TCase {
    const char* what;
    std::uint16_t entry;
    std::uint32_t offset;
  };
  const TCase cases[] = {
      {"end beyond glyf", 4, 0x7FFFFFF0},
      {"end at the top of the offsets", 4, 0xFFFFFFFF},
      {"offset falling back", 4, 0},
  };
  for (const TCase& c : cases) {
    TSyntheticFont font;
    PutU32BE(font.Loca(), c.entry * 4u, c.offset);
    const std::vector<std::int32_t> codes = {65, 66};
    const TFontBytes file = BuildTrueTypeSubset(font, font.CharMap(), codes, "X").value();
    const TFontBytes loca = TableOf(file, kTagLoca);
    // Glyphs 0, 3, 4: glyph 3 (new number 1) is empty; glyph 0 keeps its bytes.
    EXPECT_EQ(ReadU16BE(loca, 2), ReadU16BE(loca, 4)) << c.what;
    EXPECT_GT(ReadU16BE(loca, 2), 0) << c.what;
    EXPECT_EQ(TableChecksum(file, 0, file.size()), 0xB1B0AFBAu) << c.what;
  }
}

TEST(DeflatableStream, CountsPlainBytesWhileCompressingAndGoesOnAfter) {
  TMemStream file;
  TDeflatableStream out(file);
  out.Write("head", 4);
  out.SetCompress(true);
  out.SetCompress(true);
  const std::string body(1000, 'x');
  out.Write(body.data(), body.size());
  EXPECT_EQ(out.GetPos(), 1000);
  out.SeekTo(0);
  EXPECT_FALSE(out.IsOK());
  out.Reset();
  out.SetCompress(false);
  out.SetCompress(false);
  EXPECT_EQ(out.GetPos(), file.GetPos());
  EXPECT_LT(file.GetPos(), 100);
  out.Write("tail", 4);
  EXPECT_EQ(file.View().substr(0, 4), "head");
  EXPECT_EQ(file.View().substr(file.View().size() - 4), "tail");
}

}  // namespace
}  // namespace ventrolo::test
