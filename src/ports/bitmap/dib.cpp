#include "ports/bitmap/dib.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "base/crc.h"
#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"

namespace ventrolo {
namespace {

constexpr std::int64_t kMaxBlockSize = std::numeric_limits<std::int32_t>::max();
constexpr std::uint32_t kMaxColors = 256;
constexpr int kCubeLevels = 6;
constexpr int kCubeStep = 51;
constexpr int kGreyCount = 40;
constexpr double kGreyStep = 6.375;
constexpr std::uint8_t kFullByte = 0xFF;

constexpr std::array<TDibColor, 16> kStandard16 = {{
    {0, 0, 0, 0},
    {0, 0, 128, 0},
    {0, 128, 0, 0},
    {0, 128, 128, 0},
    {128, 0, 0, 0},
    {128, 0, 128, 0},
    {128, 128, 0, 0},
    {192, 192, 192, 0},
    {128, 128, 128, 0},
    {0, 0, 255, 0},
    {0, 255, 0, 0},
    {0, 255, 255, 0},
    {255, 0, 0, 0},
    {255, 0, 255, 0},
    {255, 255, 0, 0},
    {255, 255, 255, 0},
}};

std::array<TDibColor, 256> MakeCube() {
  std::array<TDibColor, 256> palette{};
  for (int b = 0; b < kCubeLevels; ++b) {
    for (int g = 0; g < kCubeLevels; ++g) {
      for (int r = 0; r < kCubeLevels; ++r) {
        palette[36 * b + 6 * g + r] = {static_cast<std::uint8_t>(kCubeStep * b),
                                       static_cast<std::uint8_t>(kCubeStep * g),
                                       static_cast<std::uint8_t>(kCubeStep * r), 0};
      }
    }
  }
  for (int k = 1; k <= kGreyCount; ++k) {
    const auto grey = static_cast<std::uint8_t>(TrueRound(k * kGreyStep));
    palette[215 + k] = {grey, grey, grey, 0};
  }
  return palette;
}

void ReadHeader(TBaseStream& stream, TBitmapInfoHeader& header) {
  header.biSize = stream.ReadDWord();
  header.biWidth = stream.ReadLong();
  header.biHeight = stream.ReadLong();
  header.biPlanes = stream.ReadWord();
  header.biBitCount = stream.ReadWord();
  header.biCompression = stream.ReadDWord();
  header.biSizeImage = stream.ReadDWord();
  header.biXPelsPerMeter = stream.ReadLong();
  header.biYPelsPerMeter = stream.ReadLong();
  header.biClrUsed = stream.ReadDWord();
  header.biClrImportant = stream.ReadDWord();
}

void WriteHeader(TBaseStream& stream, const TBitmapInfoHeader& header) {
  stream.WriteDWord(kBitmapInfoHeaderSize);
  stream.WriteLong(header.biWidth);
  stream.WriteLong(header.biHeight);
  stream.WriteWord(header.biPlanes);
  stream.WriteWord(header.biBitCount);
  stream.WriteDWord(header.biCompression);
  stream.WriteDWord(header.biSizeImage);
  stream.WriteLong(header.biXPelsPerMeter);
  stream.WriteLong(header.biYPelsPerMeter);
  stream.WriteDWord(header.biClrUsed);
  stream.WriteDWord(header.biClrImportant);
}

std::uint32_t ReadLE32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (std::uint32_t{bytes[at + 1]} << 8) | (std::uint32_t{bytes[at + 2]} << 16) |
         (std::uint32_t{bytes[at + 3]} << 24);
}

std::uint16_t ReadLE16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

TBitmapInfoHeader HeaderFromBytes(std::span<const std::uint8_t> bytes) {
  TBitmapInfoHeader header;
  header.biSize = ReadLE32(bytes, 0);
  header.biWidth = static_cast<std::int32_t>(ReadLE32(bytes, 4));
  header.biHeight = static_cast<std::int32_t>(ReadLE32(bytes, 8));
  header.biPlanes = ReadLE16(bytes, 12);
  header.biBitCount = ReadLE16(bytes, 14);
  header.biCompression = ReadLE32(bytes, 16);
  header.biSizeImage = ReadLE32(bytes, 20);
  header.biXPelsPerMeter = static_cast<std::int32_t>(ReadLE32(bytes, 24));
  header.biYPelsPerMeter = static_cast<std::int32_t>(ReadLE32(bytes, 28));
  header.biClrUsed = ReadLE32(bytes, 32);
  header.biClrImportant = ReadLE32(bytes, 36);
  return header;
}

[[noreturn]] void RaiseDamaged(std::string_view what) {
  throw EFail(fmt::format("The bitmap data is damaged: {}.", what));
}

}  // namespace

std::int64_t DibRowBytes(std::int64_t width, std::int64_t bits) { return (width * bits + 31) / 32 * 4; }

std::int32_t DibColorsForBits(std::int32_t bits) {
  switch (bits) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    case 24:
    case 32:
      return 0;
    default:
      return -1;
  }
}

std::int64_t DibSize(const TBitmapInfoHeader& header, std::int64_t& image_size) {
  image_size = DibRowBytes(header.biWidth, header.biBitCount) * header.biHeight;
  return kBitmapInfoHeaderSize + std::int64_t{kDibColorBytes} * header.biClrUsed + image_size;
}

const std::array<TDibColor, 256>& CubePalette() {
  static const std::array<TDibColor, 256> palette = MakeCube();
  return palette;
}

const std::array<TDibColor, 16>& StandardPalette16() { return kStandard16; }

TDib::TDib() = default;

TDib::TDib(std::int32_t width, std::int32_t height, std::int32_t colors, std::span<const TPaletteEntry> palette) {
  if (width < 1 || height < 1) RaiseFail(*this);
  std::uint16_t bits = 8;
  std::int32_t count = colors;
  switch (colors < 1 ? 0 : colors) {
    case 0:
      true_color_ = true;
      count = 256;
      break;
    case 2:
      bits = 1;
      break;
    case 16:
      bits = 4;
      break;
    case 256:
      break;
    default:
      RaiseFail(*this);
  }
  TBitmapInfoHeader header;
  header.biWidth = width;
  header.biHeight = height;
  header.biBitCount = bits;
  header.biClrUsed = static_cast<std::uint32_t>(count);
  std::int64_t image_size = 0;
  if (DibSize(header, image_size) > kMaxBlockSize) RaiseFail(*this);
  header.biSizeImage = static_cast<std::uint32_t>(image_size);
  header_ = header;
  table_.assign(static_cast<std::size_t>(count) * kDibColorBytes, 0);
  pixels_.assign(static_cast<std::size_t>(image_size), 0);
  for (std::int32_t i = 0; i < count; ++i) {
    switch (bits) {
      case 8:
        SetColorAt(i, CubePalette()[static_cast<std::size_t>(i)]);
        break;
      case 4:
        SetColorAt(i, kStandard16[static_cast<std::size_t>(i)]);
        break;
      default:
        SetColorAt(i, i == 0 ? TDibColor{0, 0, 0, 0} : TDibColor{kFullByte, kFullByte, kFullByte, kFullByte});
        break;
    }
  }
  for (std::size_t i = 0; i < palette.size() && i < static_cast<std::size_t>(count); ++i) {
    SetColorAt(static_cast<std::int32_t>(i), {palette[i].Blue, palette[i].Green, palette[i].Red, 0});
  }
}

TDib::TDib(const TDib& source) = default;
TDib& TDib::operator=(const TDib& source) = default;
TDib::~TDib() = default;

std::unique_ptr<TDib> TDib::CreateDirect(std::int32_t width, std::int32_t height, std::int32_t bits) {
  auto dib = std::make_unique<TDib>();
  TBitmapInfoHeader header;
  header.biWidth = width;
  header.biHeight = height;
  header.biBitCount = static_cast<std::uint16_t>(bits);
  if ((bits != 24 && bits != 32) || !dib->TakeHeader(header)) RaiseFail(*dib);
  return dib;
}

void TDib::FreeMemory() {
  header_ = {};
  table_.clear();
  pixels_.clear();
  true_color_ = false;
}

TDibColor TDib::ColorAt(std::int32_t index) const {
  if (index < 0 || index >= ColorCount()) return {};
  const std::size_t at = static_cast<std::size_t>(index) * kDibColorBytes;
  return {table_[at], table_[at + 1], table_[at + 2], table_[at + 3]};
}

void TDib::SetColorAt(std::int32_t index, TDibColor color) {
  if (index < 0 || index >= ColorCount()) return;
  const std::size_t at = static_cast<std::size_t>(index) * kDibColorBytes;
  table_[at] = color.Blue;
  table_[at + 1] = color.Green;
  table_[at + 2] = color.Red;
  table_[at + 3] = color.Reserved;
}

bool TDib::TakeHeader(const TBitmapInfoHeader& source) {
  TBitmapInfoHeader header = source;
  if (header.biWidth < 1 || header.biHeight < 1) return false;
  const std::int32_t depth_colors = DibColorsForBits(header.biBitCount);
  if (depth_colors < 0) return false;
  if (header.biClrUsed == 0) header.biClrUsed = static_cast<std::uint32_t>(depth_colors);
  if (header.biClrUsed > kMaxColors) return false;
  if (header.biPlanes != 1 || header.biCompression != 0) return false;
  std::int64_t image_size = 0;
  if (DibSize(header, image_size) > kMaxBlockSize) return false;
  header.biSize = kBitmapInfoHeaderSize;
  header.biSizeImage = static_cast<std::uint32_t>(image_size);
  try {
    table_.assign(std::size_t{header.biClrUsed} * kDibColorBytes, 0);
    pixels_.assign(static_cast<std::size_t>(image_size), 0);
  } catch (const std::bad_alloc&) {
    FreeMemory();
    return false;
  }
  header_ = header;
  true_color_ = header.biClrUsed == 0 || header.biBitCount >= 24;
  return true;
}

std::int32_t TDib::ReadFromStream(TBaseStream& stream) {
  const std::int64_t start = stream.GetPos();
  const std::uint16_t type = stream.ReadWord();
  stream.ReadDWord();  // file size
  stream.ReadWord();
  stream.ReadWord();
  const std::uint32_t pixel_offset = stream.ReadDWord();
  FreeMemory();
  if (type != kBitmapFileType || stream.Status() != 0) return -1;

  TBitmapInfoHeader header;
  ReadHeader(stream, header);
  // Later forms of the header only add fields after the first 40 bytes; the colour table follows them.
  if (stream.Status() != 0 || header.biSize < kBitmapInfoHeaderSize || !TakeHeader(header)) {
    FreeMemory();
    return -1;
  }
  stream.Skip(static_cast<std::int64_t>(header.biSize) - kBitmapInfoHeaderSize);
  if (!table_.empty()) stream.Read(table_.data(), table_.size());
  if (pixel_offset != 0) stream.SeekTo(start + pixel_offset);
  stream.Read(pixels_.data(), pixels_.size());
  if (stream.Status() != 0) {
    const std::int32_t status = stream.Status();
    FreeMemory();
    return status;
  }
  return 0;
}

std::unique_ptr<TDib> TDib::CreateFromInfo(std::span<const std::uint8_t> packed) {
  if (packed.size() < kBitmapInfoHeaderSize) RaiseDamaged("the header is cut short");
  const TBitmapInfoHeader header = HeaderFromBytes(packed);
  auto dib = std::make_unique<TDib>();
  if (header.biSize < kBitmapInfoHeaderSize || header.biSize > packed.size() || !dib->TakeHeader(header)) {
    RaiseDamaged("the header describes no bitmap");
  }
  const std::size_t table_at = header.biSize;
  const std::size_t pixels_at = table_at + dib->table_.size();
  if (packed.size() - table_at < dib->table_.size() || packed.size() - pixels_at < dib->pixels_.size()) {
    RaiseDamaged("the pixels are cut short");
  }
  std::copy_n(packed.begin() + static_cast<std::ptrdiff_t>(table_at), dib->table_.size(), dib->table_.begin());
  std::copy_n(packed.begin() + static_cast<std::ptrdiff_t>(pixels_at), dib->pixels_.size(), dib->pixels_.begin());
  return dib;
}

std::span<const std::uint8_t> TDib::PictureRow(std::int32_t y) const {
  if (y < 0 || y >= Height()) return {};
  const auto row = static_cast<std::size_t>(RowSize());
  return std::span<const std::uint8_t>(pixels_).subspan(static_cast<std::size_t>(Height() - 1 - y) * row, row);
}

std::span<std::uint8_t> TDib::PictureRow(std::int32_t y) {
  if (y < 0 || y >= Height()) return {};
  const auto row = static_cast<std::size_t>(RowSize());
  return std::span<std::uint8_t>(pixels_).subspan(static_cast<std::size_t>(Height() - 1 - y) * row, row);
}

TPackedImage TDib::Packed() const {
  return {.Width = Width(), .Height = Height(), .BitsPerPixel = BitCount(), .ColorTable = table_, .Pixels = pixels_};
}

std::uint32_t TDib::Crc() const {
  if (!IsValid()) return 0;
  std::uint32_t crc = 0;
  for (const std::uint8_t byte : table_) crc = Crc32Step(byte, crc);
  for (const std::uint8_t byte : pixels_) crc = Crc32Step(byte, crc);
  return crc;
}

std::int32_t WriteBmpFile(const TDib& dib, TBaseStream& stream) {
  if (!dib.IsValid()) return stream.Status();
  TBitmapInfoHeader header = dib.Header();
  // An 8-bit bitmap of the fixed palette is written with its table; only 24 and 32 bits are direct colour.
  const bool direct = dib.BitCount() >= 24;
  const std::int64_t direct_row = DibRowBytes(dib.Width(), 24);
  const std::uint32_t header_part =
      kBitmapInfoHeaderSize + (direct ? 0 : static_cast<std::uint32_t>(dib.ColorTable().size()));
  const std::int64_t image = direct ? direct_row * dib.Height() : dib.RowBytes();
  stream.WriteWord(kBitmapFileType);
  stream.WriteDWord(static_cast<std::uint32_t>(image + header_part + kBitmapFileHeaderSize));
  stream.WriteWord(0);
  stream.WriteWord(0);
  stream.WriteDWord(header_part + kBitmapFileHeaderSize);
  if (!direct) {
    header.biClrUsed = static_cast<std::uint32_t>(dib.ColorCount());
    WriteHeader(stream, header);
    stream.Write(dib.ColorTable().data(), dib.ColorTable().size());
    stream.Write(dib.Bits().data(), dib.Bits().size());
  } else {
    header.biBitCount = 24;
    header.biSizeImage = static_cast<std::uint32_t>(image);
    header.biClrUsed = 0;
    WriteHeader(stream, header);
    if (dib.BitCount() == 24) {
      stream.Write(dib.Bits().data(), dib.Bits().size());
    } else {
      std::vector<std::uint8_t> row(static_cast<std::size_t>(direct_row), 0);
      for (std::int32_t y = 0; y < dib.Height(); ++y) {
        const std::uint8_t* source = dib.Bits().data() + static_cast<std::size_t>(y) * dib.RowSize();
        for (std::int32_t x = 0; x < dib.Width(); ++x) {
          std::copy_n(source + 4 * static_cast<std::size_t>(x), 3, row.begin() + 3 * static_cast<std::ptrdiff_t>(x));
        }
        stream.Write(row.data(), row.size());
      }
    }
  }
  stream.Truncate();
  return stream.Status();
}

}  // namespace ventrolo
