#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "ports/bitmap/dib.h"

namespace ventrolo {
namespace {

std::uint32_t DWordAt(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

TEST(Dib, NewBitmapsTakeTheirDepthAndTableFromTheColourCount) {
  const TDib cube(10, 4, 0);
  EXPECT_EQ(cube.BitCount(), 8);
  EXPECT_TRUE(cube.TrueColor());
  EXPECT_EQ(cube.ColorCount(), 256);
  EXPECT_EQ(cube.ColorAt(36 * 5 + 6 * 2 + 1), (TDibColor{255, 102, 51, 0}));
  EXPECT_EQ(cube.ColorAt(216), (TDibColor{6, 6, 6, 0}));
  EXPECT_EQ(cube.ColorAt(255), (TDibColor{255, 255, 255, 0}));
  const TDib sixteen(5, 5, 16);
  EXPECT_EQ(sixteen.BitCount(), 4);
  EXPECT_EQ(sixteen.ColorAt(15), StandardPalette16()[15]);
  const TDib mono(5, 5, 2);
  EXPECT_EQ(mono.ColorAt(1), (TDibColor{255, 255, 255, 255}));
  const std::array<TPaletteEntry, 3> palette = {TPaletteEntry{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  const TDib tinted(2, 2, 2, palette);
  EXPECT_EQ(tinted.ColorAt(1), (TDibColor{6, 5, 4, 0}));
  for (const auto& [w, h, c] : {std::tuple{0, 5, 256}, {5, -1, 256}, {5, 5, 3}, {100000, 100000, 256}}) {
    EXPECT_THROW(TDib(w, h, c), EFail) << w << " " << h << " " << c;
  }
}

TEST(Dib, RowSizes) {
  EXPECT_EQ(DibRowBytes(1, 8), 4);
  EXPECT_EQ(DibRowBytes(33, 1), 8);
  EXPECT_EQ(DibRowBytes(3, 24), 12);
  EXPECT_EQ(DibColorsForBits(4), 16);
  EXPECT_EQ(DibColorsForBits(16), -1);
}

TEST(Dib, EightBitBmpRoundTrip) {
  TDib dib(5, 3, 256);
  for (std::int32_t y = 0; y < 3; ++y) {
    for (std::int32_t x = 0; x < 5; ++x)
      dib.PictureRow(y)[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(10 * y + x);
  }
  TMemStream stream;
  EXPECT_EQ(WriteBmpFile(dib, stream), 0);
  EXPECT_EQ(DWordAt(stream.View(), 10), 1078u);
  EXPECT_EQ(stream.GetSize(), 1078 + 8 * 3);
  stream.SeekTo(0);
  TDib read;
  EXPECT_EQ(read.ReadFromStream(stream), 0);
  EXPECT_EQ(read.Crc(), dib.Crc());
  EXPECT_EQ(read.PictureRow(2)[4], 24);
}

TEST(Dib, CubeBitmapsAreWrittenWithTheirTable) {
  const TDib cube(3, 2, 0);
  TMemStream stream;
  WriteBmpFile(cube, stream);
  EXPECT_EQ(DWordAt(stream.View(), 10), 1078u);
  EXPECT_EQ(stream.GetSize(), 1078 + 4 * 2);
}

TEST(Dib, DirectColourBitmapsAreWrittenAs24Bits) {
  auto deep = TDib::CreateDirect(3, 2, 32);
  for (std::size_t i = 0; i < deep->Bits().size(); ++i) deep->Bits()[i] = static_cast<std::uint8_t>(i + 1);
  TMemStream stream;
  WriteBmpFile(*deep, stream);
  EXPECT_EQ(DWordAt(stream.View(), 10), 54u);
  EXPECT_EQ(stream.GetSize(), 54 + 12 * 2);
  // The first row: blue, green, red of three pixels, then three bytes of padding.
  EXPECT_EQ(stream.View().substr(54, 12), std::string_view("\x01\x02\x03\x05\x06\x07\x09\x0A\x0B\0\0\0", 12));
  stream.SeekTo(0);
  TDib read;
  EXPECT_EQ(read.ReadFromStream(stream), 0);
  EXPECT_EQ(read.BitCount(), 24);
  EXPECT_EQ(read.ColorCount(), 0);
  EXPECT_TRUE(read.TrueColor());
  TMemStream again;
  WriteBmpFile(read, again);
  EXPECT_EQ(again.View(), stream.View());
}

std::string BmpHeader(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t colors,
                      std::uint32_t compression = 0, std::uint32_t offset = 0) {
  TMemStream stream;
  stream.WriteWord(kBitmapFileType);
  stream.WriteDWord(0);
  stream.WriteDWord(0);
  stream.WriteDWord(offset);
  stream.WriteDWord(40);
  stream.WriteLong(width);
  stream.WriteLong(height);
  stream.WriteWord(1);
  stream.WriteWord(bits);
  stream.WriteDWord(compression);
  stream.WriteDWord(0);
  stream.WriteLong(0);
  stream.WriteLong(0);
  stream.WriteDWord(colors);
  stream.WriteDWord(0);
  return stream.ToString();
}

TEST(Dib, DamagedBmpFilesAreRefusedAndLeaveAnEmptyBitmap) {
  struct TCase {
    const char* what;
    std::string bytes;
  };
  const TCase cases[] = {
      {"no magic", "XX" + BmpHeader(2, 2, 8, 0).substr(2)},
      {"negative width", BmpHeader(-5, 2, 8, 0)},
      {"zero height", BmpHeader(5, 0, 8, 0)},
      {"overflowing size", BmpHeader(0x10000, 0x10000, 24, 0)},
      {"too many colours", BmpHeader(2, 2, 8, 1000)},
      {"bad depth", BmpHeader(2, 2, 7, 0)},
      {"bad depth with colours", BmpHeader(2, 2, 3, 16)},
      {"compressed", BmpHeader(2, 2, 8, 0, 1)},
      {"cut short", BmpHeader(20, 20, 8, 0) + std::string(500, 'x')},
      {"header only", BmpHeader(20, 20, 8, 0).substr(0, 30)},
  };
  for (const TCase& c : cases) {
    TMemStream stream(c.bytes);
    TDib dib(4, 4, 16);
    EXPECT_NE(dib.ReadFromStream(stream), 0) << c.what;
    EXPECT_FALSE(dib.IsValid()) << c.what;
  }
}

TEST(Dib, ColourTableSizeFollowsTheDepthWhenNotGiven) {
  std::string bytes = BmpHeader(1, 1, 4, 0);
  bytes += std::string(16 * 4, '\x10') + std::string(4, '\x21');
  TMemStream stream(bytes);
  TDib dib;
  EXPECT_EQ(dib.ReadFromStream(stream), 0);
  EXPECT_EQ(dib.ColorCount(), 16);
  EXPECT_EQ(dib.Bits()[0], 0x21);
}

TEST(Dib, PackedBitmapsAreCheckedAgainstTheirLength) {
  TDib source(7, 3, 16);
  TMemStream stream;
  WriteBmpFile(source, stream);
  const std::span<const std::uint8_t> packed = stream.GetMemory().subspan(kBitmapFileHeaderSize);
  EXPECT_EQ(TDib::CreateFromInfo(packed)->Crc(), source.Crc());
  EXPECT_THROW(TDib::CreateFromInfo(packed.first(packed.size() - 1)), EFail);
  EXPECT_THROW(TDib::CreateFromInfo(packed.first(20)), EFail);
}

}  // namespace
}  // namespace ventrolo
