// GIF87a: one image of 256 colours with a global colour table, its pixels coded by variable-length LZW
// (codes of 9 to 12 bits, least significant bit first, in sub-blocks of at most 255 bytes).

#include <array>
#include <vector>

#include "base/stream.h"
#include "ports/bitmap/dib.h"
#include "ports/bitmap/picture_rows.h"
#include "ports/bitmap/picture_writers.h"

namespace ventrolo {
namespace {

constexpr std::string_view kSignature = "GIF87a";
constexpr std::uint8_t kScreenFlags = 0xF7;  // global table of 256 colours, colour resolution 8 bits
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kImageFlags = 7;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr int kInitialBits = 8;
constexpr int kMaxCodeBits = 12;
constexpr std::uint32_t kCodeSpace = 1u << kMaxCodeBits;  // 4,096 codes
constexpr std::size_t kTableSize = 5003;                  // a prime
constexpr std::size_t kBlockBuffer = 256;
constexpr std::size_t kBlockFlushAt = 254;
constexpr std::size_t kMaxSubBlock = 255;
constexpr std::int32_t kNoMorePixels = 0x7FFFFFFF;

// The pixels in file order: top row first, each row without its padding.
class TPixelSource {
 public:
  explicit TPixelSource(const TDib& dib) : dib_(dib), total_(static_cast<std::int64_t>(dib.Width()) * dib.Height()) {}

  std::int32_t Next() {
    if (read_++ >= total_) return kNoMorePixels;
    if (left_in_row_ == 0) {
      row_ = dib_.PictureRow(row_index_++);
      left_in_row_ = dib_.Width();
      at_ = 0;
    }
    --left_in_row_;
    return row_[at_++];
  }

 private:
  const TDib& dib_;
  std::int64_t total_;
  std::int64_t read_ = 0;
  std::int32_t row_index_ = 0;
  std::int32_t left_in_row_ = 0;
  std::span<const std::uint8_t> row_;
  std::size_t at_ = 0;
};

class TGifEncoder {
 public:
  TGifEncoder(TBaseStream& stream, int init_bits) : stream_(stream), init_bits_(init_bits) {}

  void Compress(TPixelSource& pixels) {
    stream_.WriteByte(static_cast<std::uint8_t>(init_bits_));
    Reset();
    Output(clear_code_);
    std::int32_t prefix = pixels.Next();
    if (prefix != kNoMorePixels) {
      for (std::int32_t c = pixels.Next(); c != kNoMorePixels; c = pixels.Next()) prefix = Extend(prefix, c);
      Output(static_cast<std::uint32_t>(prefix));
      Output(end_code_);
    }
    Flush();
  }

 private:
  // The prefix extended by one pixel: the code of the longer string when the table has it, else c itself
  // after the prefix went out and the string got the next free code.
  std::int32_t Extend(std::int32_t prefix, std::int32_t c) {
    std::size_t slot = ((static_cast<std::size_t>(c) << 5) ^ static_cast<std::size_t>(prefix)) % kTableSize;
    std::size_t step = 1;
    while (codes_[slot] != 0) {
      if (prefixes_[slot] == prefix && pixels_[slot] == c) return static_cast<std::int32_t>(codes_[slot]);
      slot += step;
      step += 2;
      if (slot >= kTableSize) slot -= kTableSize;
    }
    Output(static_cast<std::uint32_t>(prefix));
    const std::uint32_t handed_out = next_code_;
    if (next_code_ < kCodeSpace) {
      codes_[slot] = next_code_++;
      prefixes_[slot] = prefix;
      pixels_[slot] = static_cast<std::uint8_t>(c);
    }
    if (handed_out == code_limit_) {
      if (code_bits_ < kMaxCodeBits) {
        ++code_bits_;
        code_limit_ *= 2;
      } else {
        Output(clear_code_);
        Reset();
      }
    }
    return c;
  }

  void Reset() {
    code_bits_ = init_bits_ + 1;
    clear_code_ = 1u << init_bits_;
    end_code_ = clear_code_ + 1;
    next_code_ = clear_code_ + 2;
    code_limit_ = 1u << code_bits_;
    codes_.assign(kTableSize, 0);
    prefixes_.assign(kTableSize, 0);
    pixels_.assign(kTableSize, 0);
  }

  void Output(std::uint32_t code) {
    std::size_t index = bit_position_ / 8;
    const unsigned offset = bit_position_ % 8;
    if (index >= kBlockFlushAt) {
      WriteBlock(index);
      buffer_[0] = buffer_[index];
      bit_position_ = offset;
      index = 0;
    }
    const std::uint32_t value = (code << offset) | (buffer_[index] & ((1u << offset) - 1));
    buffer_[index] = static_cast<std::uint8_t>(value);
    buffer_[index + 1] = static_cast<std::uint8_t>(value >> 8);
    buffer_[index + 2] = static_cast<std::uint8_t>(value >> 16);
    bit_position_ += static_cast<std::size_t>(code_bits_);
  }

  void WriteBlock(std::size_t count) {
    stream_.WriteByte(static_cast<std::uint8_t>(count));
    stream_.Write(buffer_.data(), count);
  }

  void Flush() {
    std::size_t bytes = (bit_position_ + 7) / 8;
    if (bytes > kMaxSubBlock) {
      const std::size_t complete = bit_position_ / 8;
      WriteBlock(complete);
      buffer_[0] = buffer_[complete];
      bit_position_ %= 8;
      bytes = (bit_position_ + 7) / 8;
    }
    if (bytes > 0) WriteBlock(bytes);
    stream_.WriteByte(0);
  }

  TBaseStream& stream_;
  int init_bits_;
  int code_bits_ = 0;
  std::uint32_t clear_code_ = 0;
  std::uint32_t end_code_ = 0;
  std::uint32_t next_code_ = 0;
  std::uint32_t code_limit_ = 0;
  std::vector<std::uint32_t> codes_;
  std::vector<std::int32_t> prefixes_;
  std::vector<std::uint8_t> pixels_;
  std::array<std::uint8_t, kBlockBuffer + 2> buffer_{};
  std::size_t bit_position_ = 0;
};

}  // namespace

void GifLzwCompress(const TDib& dib, TBaseStream& stream, int init_bits) {
  if (init_bits == 1) init_bits = 2;  // the form's smallest code size
  if (init_bits < 2 || init_bits > 9) return;
  TPixelSource pixels(dib);
  TGifEncoder(stream, init_bits).Compress(pixels);
}

void WriteGifFile(const TDib& dib, TBaseStream& stream) {
  if (dib.ColorCount() != 256 || dib.BitCount() != 8) return;
  if (!FitsPictureForm(dib, stream)) return;
  const auto width = static_cast<std::uint16_t>(dib.Width());
  const auto height = static_cast<std::uint16_t>(dib.Height());
  stream.Write(kSignature.data(), kSignature.size());
  stream.WriteWord(width);
  stream.WriteWord(height);
  stream.WriteByte(kScreenFlags);
  stream.WriteByte(0);  // background colour
  stream.WriteByte(0);  // pixel aspect ratio
  WriteRgbColorTable(stream, dib);
  stream.WriteByte(kImageSeparator);
  stream.WriteWord(0);
  stream.WriteWord(0);
  stream.WriteWord(width);
  stream.WriteWord(height);
  stream.WriteByte(kImageFlags);
  GifLzwCompress(dib, stream, kInitialBits);
  stream.WriteByte(kTrailer);
  stream.Truncate();
}

}  // namespace ventrolo
