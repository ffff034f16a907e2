#include "filters/picture/png_writer.h"

#include <zlib.h>

#include <array>
#include <cmath>

#include "base/stream.h"
#include "graphics/raster_image.h"

namespace ventrolo {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColorTypeGrey = 0;
constexpr std::uint8_t kColorTypeRgb = 2;
constexpr std::uint8_t kFilterSub = 1;
constexpr std::uint8_t kUnitMetre = 1;
constexpr double kCentimetresPerInch = 2.54;
constexpr std::size_t kRgbBytes = 3;
/// The keyword of a text chunk has 1 to 79 bytes.
constexpr std::size_t kMaxKeyword = 79;
/// Pages are mostly blank, and the Sub filter turns blank runs into zeros: run-length matching at the
/// fastest level packs them nearly as tight as the default search, several times faster.
constexpr int kCompressionLevel = Z_BEST_SPEED;
constexpr int kZlibWindowBits = 15;
constexpr int kZlibMemoryLevel = 8;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

/// Appends the chunk to the file's bytes, which go to the stream in one write.
void WriteChunk(std::vector<std::uint8_t>& file, std::string_view type, const std::vector<std::uint8_t>& data) {
  const std::size_t start = file.size();
  PutU32(file, static_cast<std::uint32_t>(data.size()));
  file.insert(file.end(), type.begin(), type.end());
  file.insert(file.end(), data.begin(), data.end());
  // zlib's CRC-32 is the one of the format, and much faster than a byte-wise table.
  PutU32(file,
         static_cast<std::uint32_t>(crc32(0, file.data() + start + 4, static_cast<uInt>(file.size() - start - 4))));
}

std::vector<std::uint8_t> HeaderChunk(const TRasterImage& image, std::uint8_t colorType) {
  std::vector<std::uint8_t> data;
  PutU32(data, static_cast<std::uint32_t>(image.Width()));
  PutU32(data, static_cast<std::uint32_t>(image.Height()));
  data.insert(data.end(), {kBitDepth, colorType, 0, 0, 0});
  return data;
}

/// True when every pixel is a shade of grey, as black drawings on white pages are.
bool IsGrey(const TRasterImage& image) {
  for (int y = 0; y < image.Height(); ++y)
    for (const std::uint32_t pixel : image.Row(y)) {
      const std::uint32_t blue = pixel & 0xFF;
      if (((pixel >> 8) & 0xFF) != blue || ((pixel >> 16) & 0xFF) != blue) return false;
    }
  return true;
}

/// Every row with the "Sub" filter: each byte less the one of the pixel before it. Grey images keep one
/// byte of each pixel, a third of the data to compress.
std::vector<std::uint8_t> FilteredRows(const TRasterImage& image, bool grey) {
  const std::size_t width = static_cast<std::size_t>(image.Width());
  const std::size_t channels = grey ? 1 : kRgbBytes;
  std::vector<std::uint8_t> rows((1 + width * channels) * static_cast<std::size_t>(image.Height()));
  std::uint8_t* out = rows.data();
  for (int y = 0; y < image.Height(); ++y) {
    *out++ = kFilterSub;
    std::uint32_t previous = 0;
    if (grey) {
      for (const std::uint32_t pixel : image.Row(y)) {
        *out++ = static_cast<std::uint8_t>(pixel - previous);
        previous = pixel;
      }
      continue;
    }
    for (const std::uint32_t pixel : image.Row(y)) {
      out[0] = static_cast<std::uint8_t>((pixel >> 16) - (previous >> 16));
      out[1] = static_cast<std::uint8_t>((pixel >> 8) - (previous >> 8));
      out[2] = static_cast<std::uint8_t>(pixel - previous);
      out += kRgbBytes;
      previous = pixel;
    }
  }
  return rows;
}

bool Compressed(const std::vector<std::uint8_t>& raw, std::vector<std::uint8_t>& packed) {
  z_stream stream{};
  if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, kZlibWindowBits, kZlibMemoryLevel, Z_RLE) != Z_OK)
    return false;
  packed.resize(deflateBound(&stream, static_cast<uLong>(raw.size())));
  stream.next_in = const_cast<Bytef*>(raw.data());
  stream.avail_in = static_cast<uInt>(raw.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return done;
}

}  // namespace

std::uint32_t DotsPerMetre(std::int32_t dotsPerInch) {
  return static_cast<std::uint32_t>(std::lround(dotsPerInch * 100.0 / kCentimetresPerInch));
}

bool WritePngImage(const TRasterImage& image, TBaseStream& stream, const TPngOptions& options) {
  if (image.IsEmpty()) return false;
  // A transparent colour that is not grey needs the colour image; its key names all three components.
  const bool grey =
      IsGrey(image) && (!options.Transparent || (RedOf(*options.Transparent) == BlueOf(*options.Transparent) &&
                                                 GreenOf(*options.Transparent) == BlueOf(*options.Transparent)));
  std::vector<std::uint8_t> packed;
  if (!Compressed(FilteredRows(image, grey), packed)) return false;
  std::vector<std::uint8_t> file(kPngSignature.begin(), kPngSignature.end());
  file.reserve(packed.size() + 1024);
  WriteChunk(file, "IHDR", HeaderChunk(image, grey ? kColorTypeGrey : kColorTypeRgb));
  if (options.Resolution > 0) {
    std::vector<std::uint8_t> size;
    PutU32(size, DotsPerMetre(options.Resolution));
    PutU32(size, DotsPerMetre(options.Resolution));
    size.push_back(kUnitMetre);
    WriteChunk(file, "pHYs", size);
  }
  if (options.Transparent) {
    std::vector<std::uint8_t> key;
    if (grey) {
      PutU16(key, BlueOf(*options.Transparent));
    } else {
      PutU16(key, RedOf(*options.Transparent));
      PutU16(key, GreenOf(*options.Transparent));
      PutU16(key, BlueOf(*options.Transparent));
    }
    WriteChunk(file, "tRNS", key);
  }
  for (const auto& [keyword, text] : options.Texts) {
    if (keyword.empty() || keyword.size() > kMaxKeyword) continue;
    std::vector<std::uint8_t> data(keyword.begin(), keyword.end());
    data.push_back(0);
    data.insert(data.end(), text.begin(), text.end());
    WriteChunk(file, "tEXt", data);
  }
  WriteChunk(file, "IDAT", packed);
  WriteChunk(file, "IEND", {});
  stream.Write(file.data(), file.size());
  return stream.IsOK();
}

}  // namespace ventrolo
