// TIFF, little-endian: the header, one directory, the colour map or the bits per sample, the two
// resolutions and a single strip of rows from the top. Offsets count from where the file starts.

#include <vector>

#include "base/stream.h"
#include "ports/bitmap/picture_rows.h"
#include "ports/bitmap/picture_writers.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kLittleEndian = 0x4949;  // "II"
constexpr std::uint16_t kTiffMagic = 42;
constexpr std::uint32_t kFirstDirectory = 8;
constexpr std::uint32_t kEntryBytes = 12;
constexpr std::uint16_t kEntriesTrueColor = 16;
constexpr std::uint16_t kEntriesColorMap = 17;
constexpr std::uint16_t kCompressionNone = 1;
constexpr std::uint16_t kCompressionPackBits = 32773;
constexpr std::uint16_t kPhotometricRgb = 2;
constexpr std::uint16_t kPhotometricPalette = 3;
constexpr std::uint16_t kResolutionUnitInch = 2;
constexpr std::uint16_t kBitsPerSample = 8;
constexpr std::size_t kMaxLiteral = 128;
constexpr std::size_t kMaxRun = 128;

enum TTiffType : std::uint16_t { kShort = 3, kLong = 4, kRational = 5 };

enum TTiffTag : std::uint16_t {
  kNewSubfileType = 254,
  kImageWidth = 256,
  kImageLength = 257,
  kBitsPerSampleTag = 258,
  kCompression = 259,
  kPhotometric = 262,
  kFillOrder = 266,
  kStripOffsets = 273,
  kOrientation = 274,
  kSamplesPerPixel = 277,
  kRowsPerStrip = 278,
  kStripByteCounts = 279,
  kXResolution = 282,
  kYResolution = 283,
  kPlanarConfiguration = 284,
  kResolutionUnit = 296,
  kColorMap = 320,
};

struct TLayout {
  bool true_color;
  std::uint16_t entries;
  std::uint32_t colors;
  std::uint32_t color_map;   // M
  std::uint32_t resolution;  // X
  std::uint32_t strip;       // D
  std::uint32_t row_bytes;   // B
};

TLayout LayoutOf(const TDib& dib) {
  TLayout layout{};
  layout.true_color = dib.TrueColor();
  layout.entries = layout.true_color ? kEntriesTrueColor : kEntriesColorMap;
  layout.colors = layout.true_color ? 0 : static_cast<std::uint32_t>(dib.ColorCount());
  layout.color_map = 18 + kEntryBytes * layout.entries;
  layout.resolution = layout.color_map + 6 * layout.colors;
  layout.strip = layout.resolution + 22;
  const std::uint32_t bits = layout.true_color ? 8 : dib.BitCount();
  layout.row_bytes = (static_cast<std::uint32_t>(dib.Width()) * bits + 7) / 8;
  return layout;
}

void WriteEntry(TBaseStream& stream, std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
  stream.WriteWord(tag);
  stream.WriteWord(type);
  stream.WriteDWord(count);
  if (type == kShort && count == 1) {
    stream.WriteWord(static_cast<std::uint16_t>(value));
    stream.WriteWord(0);
  } else {
    stream.WriteDWord(value);
  }
}

// PackBits: runs of 3 to 128 equal bytes as 1 - n and the byte, everything else as literals of up to 128.
class TPackBits {
 public:
  explicit TPackBits(TBaseStream& stream) : stream_(stream) {}

  void Row(std::span<const std::uint8_t> row) {
    literal_.clear();
    run_length_ = 0;
    for (const std::uint8_t c : row) Add(c);
    if (run_length_ > 0) {
      WriteRun();
    } else {
      WriteLiteral();
    }
  }

 private:
  void Add(std::uint8_t c) {
    if (run_length_ > 0) {
      if (c == run_byte_ && ++run_length_ < kMaxRun) return;
      if (c == run_byte_) {
        WriteRun();
        return;
      }
      WriteRun();
      literal_.push_back(c);
      return;
    }
    if (literal_.size() >= 2 && literal_[literal_.size() - 1] == c && literal_[literal_.size() - 2] == c) {
      literal_.resize(literal_.size() - 2);
      WriteLiteral();
      run_byte_ = c;
      run_length_ = 3;
      return;
    }
    literal_.push_back(c);
    if (literal_.size() == kMaxLiteral) WriteLiteral();
  }

  void WriteRun() {
    stream_.WriteByte(static_cast<std::uint8_t>(1 - static_cast<int>(run_length_)));
    stream_.WriteByte(run_byte_);
    run_length_ = 0;
  }

  void WriteLiteral() {
    if (literal_.empty()) return;
    stream_.WriteByte(static_cast<std::uint8_t>(literal_.size() - 1));
    stream_.Write(literal_.data(), literal_.size());
    literal_.clear();
  }

  TBaseStream& stream_;
  std::vector<std::uint8_t> literal_;
  std::uint8_t run_byte_ = 0;
  std::size_t run_length_ = 0;
};

void WriteDirectory(TBaseStream& stream, const TDib& dib, const TLayout& layout, std::int64_t start,
                    std::int64_t& byte_counts_at) {
  const auto width = static_cast<std::uint32_t>(dib.Width());
  const auto height = static_cast<std::uint32_t>(dib.Height());
  const std::uint32_t samples = layout.true_color ? 3 : 1;
  stream.WriteWord(layout.entries);
  WriteEntry(stream, kNewSubfileType, kLong, 1, 0);
  WriteEntry(stream, kImageWidth, kShort, 1, width);
  WriteEntry(stream, kImageLength, kShort, 1, height);
  if (layout.true_color) {
    WriteEntry(stream, kBitsPerSampleTag, kShort, 3, layout.resolution + 16);
  } else {
    WriteEntry(stream, kBitsPerSampleTag, kShort, 1, dib.BitCount());
  }
  WriteEntry(stream, kCompression, kShort, 1, layout.true_color ? kCompressionNone : kCompressionPackBits);
  WriteEntry(stream, kPhotometric, kShort, 1, layout.true_color ? kPhotometricRgb : kPhotometricPalette);
  WriteEntry(stream, kFillOrder, kShort, 1, 1);
  WriteEntry(stream, kStripOffsets, kLong, 1, layout.strip);
  WriteEntry(stream, kOrientation, kShort, 1, 1);
  WriteEntry(stream, kSamplesPerPixel, kShort, 1, samples);
  WriteEntry(stream, kRowsPerStrip, kShort, 1, height);
  byte_counts_at = stream.GetPos() - start;
  WriteEntry(stream, kStripByteCounts, kLong, 1, height * layout.row_bytes * samples);
  WriteEntry(stream, kXResolution, kRational, 1, layout.resolution);
  WriteEntry(stream, kYResolution, kRational, 1, layout.resolution + 8);
  WriteEntry(stream, kPlanarConfiguration, kShort, 1, 1);
  WriteEntry(stream, kResolutionUnit, kShort, 1, kResolutionUnitInch);
  if (!layout.true_color) WriteEntry(stream, kColorMap, kShort, 3 * layout.colors, layout.color_map);
  stream.WriteDWord(0);  // no further directory
}

}  // namespace

void WriteTiffFile(const TDib& dib, TBaseStream& stream, std::int32_t resolution) {
  if (!dib.IsValid() || !FitsPictureForm(dib, stream)) return;
  const TLayout layout = LayoutOf(dib);
  const std::int64_t start = stream.GetPos();
  stream.WriteWord(kLittleEndian);
  stream.WriteWord(kTiffMagic);
  stream.WriteDWord(kFirstDirectory);
  std::int64_t byte_counts_at = 0;
  WriteDirectory(stream, dib, layout, start, byte_counts_at);
  // The few bytes between the directory and the next field are written as zeros.
  stream.WriteZeros(static_cast<std::size_t>(layout.color_map - (stream.GetPos() - start)));

  if (!layout.true_color) {
    for (const int channel : {2, 1, 0}) {  // red, green, blue
      for (std::uint32_t i = 0; i < layout.colors; ++i) {
        const TDibColor color = dib.ColorAt(static_cast<std::int32_t>(i));
        const std::uint8_t value = channel == 2 ? color.Red : channel == 1 ? color.Green : color.Blue;
        stream.WriteWord(static_cast<std::uint16_t>(value * 257));
      }
    }
  }
  for (int i = 0; i < 2; ++i) {
    stream.WriteDWord(static_cast<std::uint32_t>(resolution));
    stream.WriteDWord(1);
  }
  for (int i = 0; i < 3; ++i) stream.WriteWord(layout.true_color ? kBitsPerSample : 0);

  if (layout.true_color) {
    std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(dib.Width()));
    for (std::int32_t y = 0; y < dib.Height(); ++y) {
      const std::span<const std::uint8_t> pixels = dib.PictureRow(y);
      for (std::int32_t x = 0; x < dib.Width(); ++x) {
        const TDibColor color = PixelColor(dib, pixels, x);
        row[3 * static_cast<std::size_t>(x)] = color.Red;
        row[3 * static_cast<std::size_t>(x) + 1] = color.Green;
        row[3 * static_cast<std::size_t>(x) + 2] = color.Blue;
      }
      stream.Write(row.data(), row.size());
    }
  } else {
    TPackBits packer(stream);
    for (std::int32_t y = 0; y < dib.Height(); ++y) packer.Row(dib.PictureRow(y).first(layout.row_bytes));
    const std::int64_t end = stream.GetPos();
    stream.SeekTo(start + byte_counts_at);
    WriteEntry(stream, kStripByteCounts, kLong, 1, static_cast<std::uint32_t>(end - start - layout.strip));
    stream.SeekTo(end);
  }
  stream.Truncate();
}

}  // namespace ventrolo
