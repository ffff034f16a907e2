#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "ports/bitmap/dib.h"
#include "ports/bitmap/ext_bitmap.h"
#include "ports/bitmap/picture_writers.h"

namespace ventrolo {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

std::uint16_t WordAt(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1])
                                                                               << 8);
}

TDib RowOf(std::initializer_list<int> values) {
  TDib dib(static_cast<std::int32_t>(values.size()), 1, 256);
  std::size_t i = 0;
  for (const int v : values) dib.PictureRow(0)[i++] = static_cast<std::uint8_t>(v);
  return dib;
}

TEST(PcxWriter, RunsAndPalette) {
  TDib dib(200, 1, 256);
  std::fill(dib.Bits().begin(), dib.Bits().end(), 7);
  TMemStream stream;
  WritePcxFile(dib, stream);
  EXPECT_EQ(stream.View().substr(128, 8), Bytes({0xFF, 7, 0xFF, 7, 0xFF, 7, 0xCB, 7}));
  EXPECT_EQ(stream.View()[stream.GetSize() - 769], 12);

  TMemStream single;
  WritePcxFile(RowOf({0x41, 0xC5, 0x41}), single);
  EXPECT_EQ(single.View().substr(128, 5), Bytes({0x41, 0xC1, 0xC5, 0x41, 0}));
}

TEST(PcxWriter, LineLengthsByDepth) {
  TMemStream eight;
  WritePcxFile(TDib(5, 8, 256), eight);
  EXPECT_EQ(WordAt(eight.View(), 66), 6);
  EXPECT_EQ(eight.GetSize(), 128 + 8 * 2 + 769);  // each line of six zero bytes is one run
  TMemStream four;
  WritePcxFile(TDib(5, 8, 16), four);
  EXPECT_EQ(WordAt(four.View(), 66), 3);
  EXPECT_EQ(four.GetSize(), 128 + 8 * 2);  // no palette block
  TMemStream mono;
  WritePcxFile(TDib(5, 8, 2), mono);
  EXPECT_EQ(mono.GetSize(), 0);
}

TEST(PcxWriter, ThePaletteFollowsTheLastRow) {
  TMemStream stream;
  WritePcxFile(TDib(126, 10, 256), stream);
  // 10 rows of two runs of 63 zero bytes each, then the palette block.
  EXPECT_EQ(stream.GetSize(), 128 + 10 * 4 + 769);
  EXPECT_EQ(stream.View()[128 + 10 * 4], 12);
}

TEST(TiffWriter, LayoutOfAColourMapPicture) {
  TMemStream stream;
  WriteTiffFile(RowOf({1, 1, 1, 1, 2}), stream, 300);
  const std::string_view file = stream.View();
  EXPECT_EQ(WordAt(file, 8), 17);
  EXPECT_EQ(WordAt(file, 10 + 16 * 12), 320);
  EXPECT_EQ(WordAt(file, 10 + 16 * 12 + 8), 222);
  EXPECT_EQ(WordAt(file, 1758), 300);
  EXPECT_EQ(file.substr(1780), Bytes({0xFD, 1, 0x00, 2}));
  EXPECT_EQ(WordAt(file, 10 + 11 * 12 + 8), 4);  // the strip's packed size
}

TEST(TiffWriter, PackBitsRuns) {
  struct TCase {
    std::vector<int> row;
    std::string packed;
  };
  std::vector<int> long_run(129, 9);
  const TCase cases[] = {
      {{1, 2, 3}, Bytes({2, 1, 2, 3})},
      {{1, 1, 2}, Bytes({2, 1, 1, 2})},
      {long_run, Bytes({0x81, 9, 0, 9})},
  };
  for (const TCase& c : cases) {
    TDib dib(static_cast<std::int32_t>(c.row.size()), 1, 256);
    std::copy(c.row.begin(), c.row.end(), dib.PictureRow(0).begin());
    TMemStream stream;
    WriteTiffFile(dib, stream, 72);
    EXPECT_EQ(stream.View().substr(1780), c.packed);
  }
}

TEST(GifWriter, OnePixel) {
  TDib dib(1, 1, 256);
  dib.Bits()[0] = 5;
  TMemStream stream;
  WriteGifFile(dib, stream);
  // Codes 256, 5, 257 in 9 bits each, least significant bit first.
  EXPECT_EQ(stream.View().substr(13 + 768 + 10), Bytes({8, 4, 0x00, 0x0B, 0x04, 0x04, 0, 0x3B}));
  TMemStream none;
  WriteGifFile(TDib(1, 1, 16), none);
  EXPECT_EQ(none.GetSize(), 0);
}

TEST(GifWriter, InitialCodeSize) {
  TDib dib(1, 1, 256);
  dib.Bits()[0] = 1;
  struct TCase {
    int init_bits;
    std::string data;
  };
  // The clear code, pixel 1 and the end code in init_bits + 1 bits each; a code size of 1 is coded as 2.
  const TCase cases[] = {
      {1, Bytes({2, 2, 0x4C, 0x01, 0})},
      {2, Bytes({2, 2, 0x4C, 0x01, 0})},
      {9, Bytes({9, 4, 0x00, 0x06, 0x10, 0x20, 0})},
      {0, ""},
      {10, ""},
  };
  for (const TCase& c : cases) {
    TMemStream stream;
    GifLzwCompress(dib, stream, c.init_bits);
    EXPECT_EQ(stream.View(), c.data) << c.init_bits;
  }
}

TEST(PictureWriters, OversizedBitmapsAreRefusedWithAnError) {
  const TDib wide(70000, 1, 256);
  for (auto write : {+[](const TDib&d, TBaseStream&s) { WritePcxFile(d, s); },
                     +[](const TDib&d, TBaseStream&s) { WriteTiffFile(d, s, 96); },
                     +[](const TDib&d, TBaseStream&s) { WriteGifFile(d, s); }}) {
    TMemStream stream;
    write(wide, stream);
    EXPECT_NE(stream.Status(), 0);
    EXPECT_TRUE(stream.View().empty());
  }
}

TEST(ExtBitmap, SizesAndTheFartherColourWins) {
  TExtBitmap bitmap;
  bitmap.SetSize(3, 2, RGBColor(255, 255, 255), true);
  EXPECT_EQ(bitmap.RowSize(), 12);
  EXPECT_EQ(bitmap.Bits().size(), 24u);
  bitmap.SetPixelNearest(0, 0, RGBColor(0, 0, 0));
  bitmap.SetPixelNearest(0, 0, RGBColor(128, 128, 128));
  EXPECT_EQ(bitmap.PixelColor(0, 0), RGBColor(0, 0, 0));
  bitmap.SetPixelNearest(1, 0, RGBColor(128, 128, 128));
  bitmap.SetPixelNearest(1, 0, RGBColor(0, 0, 0));
  EXPECT_EQ(bitmap.PixelColor(1, 0), RGBColor(0, 0, 0));
  bitmap.SetSize(-3, 5, 0, true);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.RowSize(), 0);
  bitmap.SetSize(1 << 20, 1 << 20, 0, false);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_TRUE(bitmap.Bits().empty());
}

TEST(ExtBitmap, LinesStepAlongTheirLongerAxis) {
  TExtBitmap bitmap;
  bitmap.SetSize(4, 5, RGBColor(255, 255, 255), true);
  bitmap.Line(0, 0, 2, 4, RGBColor(0, 0, 0));
  const std::pair<int, int> expected[] = {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}};
  int drawn = 0;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 4; ++x) drawn += bitmap.PixelColor(x, 4 - y) == RGBColor(0, 0, 0);
  }
  EXPECT_EQ(drawn, 5);
  for (const auto& [x, y] : expected) EXPECT_EQ(bitmap.PixelColor(x, 4 - y), RGBColor(0, 0, 0)) << x << "," << y;
  bitmap.Fill();
  bitmap.Line(-2, 1, 10, 1, RGBColor(0, 0, 0));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(bitmap.PixelColor(x, 3), RGBColor(0, 0, 0));
}

}  // namespace
}  // namespace ventrolo
