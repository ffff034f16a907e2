#include "store/record_checks.h"

#include <zlib.h>

#include <array>
#include <vector>

#include "base/crc.h"
#include "base/mem_stream.h"

namespace ventrolo {

namespace {

constexpr std::size_t kCheckPiece = 4096;
/// Deflate never expands data by more than this ratio, so a larger stated size is damage.
constexpr std::int64_t kMaxInflateRatio = 1032;
constexpr std::size_t kInflatePiece = 65536;

template <typename Step>
void ForEachPiece(TBaseStream& stream, std::int64_t start, std::int64_t count, bool restore, Step&& step) {
  stream.SeekTo(start);
  std::array<std::uint8_t, kCheckPiece> piece{};
  std::int64_t done = 0;
  while (done < count && stream.IsOK()) {
    const auto size = static_cast<std::size_t>(std::min<std::int64_t>(count - done, kCheckPiece));
    stream.Read(piece.data(), size);
    for (std::size_t i = 0; i < size; ++i) step(piece[i]);
    done += static_cast<std::int64_t>(size);
  }
  stream.Reset();
  if (restore) stream.SeekTo(start);
}

}  // namespace

std::uint16_t HoleStreamChecksum16(TBaseStream& stream, std::int64_t start, std::int64_t count, bool restore) {
  std::uint16_t crc = kCrc16Start;
  ForEachPiece(stream, start, count, restore, [&crc](std::uint8_t byte) { crc = Crc16Step(byte, crc); });
  return crc;
}

std::uint32_t HoleStreamCRC32(TBaseStream& stream, std::int64_t start, std::int64_t count, bool restore) {
  std::uint32_t crc = kCrc32Start;
  ForEachPiece(stream, start, count, restore, [&crc](std::uint8_t byte) { crc = Crc32Step(byte, crc); });
  return crc;
}

std::uint32_t ShortStrCRC32(std::string_view text) {
  TMemStream form;
  form.WriteShortStr(text);
  return HoleStreamCRC32(form, 0, form.GetSize(), false);
}

TCompressedRecHeader TCompressedRecHeader::Read(TBaseStream& stream) {
  TCompressedRecHeader header;
  if (stream.ReadShortStr() != kTag || !stream.IsOK()) return header;
  stream.BeginReadAnyBlock();
  header.OrigSize = stream.ReadInt64();
  header.CompSize = stream.ReadInt64();
  header.Rate = stream.ReadSingle();
  stream.EndReadBlock();
  header.Valid = stream.IsOK();
  if (!header.Valid) header = TCompressedRecHeader{};
  return header;
}

void TCompressedRecHeader::Write(TBaseStream& stream) const {
  stream.WriteShortStr(kTag);
  stream.BeginWriteBlock(0);
  stream.WriteInt64(OrigSize);
  stream.WriteInt64(CompSize);
  stream.WriteSingle(Rate);
  stream.EndWriteBlock();
}

bool DeflateBytes(const std::uint8_t* data, std::size_t size, std::string& packed) {
  uLongf bound = compressBound(static_cast<uLong>(size));
  packed.resize(bound);
  const int result =
      compress2(reinterpret_cast<Bytef*>(packed.data()), &bound, data, static_cast<uLong>(size), Z_BEST_COMPRESSION);
  if (result != Z_OK) return false;
  packed.resize(bound);
  return true;
}

bool InflateBytes(std::string_view packed, std::int64_t origSize, TBaseStream& target) {
  if (origSize < 0) return false;
  if (origSize > static_cast<std::int64_t>(packed.size()) * kMaxInflateRatio + 64) return false;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  zs.avail_in = static_cast<uInt>(packed.size());
  std::vector<std::uint8_t> piece(kInflatePiece);
  std::int64_t produced = 0;
  int result = Z_OK;
  while (result == Z_OK) {
    zs.next_out = piece.data();
    zs.avail_out = static_cast<uInt>(piece.size());
    result = inflate(&zs, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) break;
    const auto got = static_cast<std::int64_t>(piece.size() - zs.avail_out);
    if (produced + got > origSize) {
      result = Z_DATA_ERROR;
      break;
    }
    target.Write(piece.data(), static_cast<std::size_t>(got));
    produced += got;
    if (result == Z_OK && got == 0 && zs.avail_in == 0) result = Z_BUF_ERROR;
  }
  inflateEnd(&zs);
  return result == Z_STREAM_END && produced == origSize && target.IsOK();
}

}  // namespace ventrolo
