#include "base/write_marker.h"

#include "base/stream.h"

namespace ventrolo {

namespace {

constexpr std::int64_t kMarkedLengthSize = 4;
constexpr std::int64_t kWordLengthSize = 2;
constexpr std::int64_t kMaxWordBlock = 0xFFFF;

/// The end of a block whose length (read at start) counts from from, checked against the data.
TReadBlockBounds Bounds(TBaseStream& stream, std::int64_t start, std::int64_t from, std::int64_t length,
                        std::int64_t minimum) {
  const std::int64_t end = from + length;
  const std::int64_t size = stream.GetSize();
  if (!stream.IsOK()) return {start, start};
  if (length < minimum || (size >= 0 && end > size)) {
    stream.Error(kStreamBadData, start);
    return {start, start};
  }
  return {start, end};
}

}  // namespace

void TWriteMarker::BeginBlock() {
  if (!stream_.IsOK()) return;
  starts_.push_back(stream_.GetPos());
  stream_.WriteDWord(0);
}

void TWriteMarker::EndBlock() {
  if (!stream_.IsOK()) return;
  if (starts_.empty()) return stream_.Error(kStreamNoWriteBlock, stream_.GetPos());
  const std::int64_t start = starts_.back();
  starts_.pop_back();
  const std::int64_t end = stream_.GetPos();
  if (end - start > UINT32_MAX) return stream_.Error(kStreamWriteError, end - start);
  stream_.SeekTo(start);
  stream_.WriteDWord(static_cast<std::uint32_t>(end - start));
  stream_.SeekTo(end);
}

TReadBlockBounds BeginReadMarkedBlock(TBaseStream& stream) {
  const std::int64_t start = stream.GetPos();
  const std::int64_t length = stream.ReadDWord();
  return Bounds(stream, start, start, length, kMarkedLengthSize);
}

TReadBlockBounds BeginReadWordBlock(TBaseStream& stream) {
  const std::int64_t start = stream.GetPos();
  const std::int64_t length = stream.ReadWord();
  return Bounds(stream, start, start + kWordLengthSize, length, 0);
}

void EndReadBlockAt(TBaseStream& stream, const TReadBlockBounds& block) {
  if (!stream.IsOK()) return;
  if (stream.GetPos() > block.end) return stream.Error(kStreamBadData, block.start);
  stream.SeekTo(block.end);
}

void SkipMarkedBlock(TBaseStream& stream) { EndReadBlockAt(stream, BeginReadMarkedBlock(stream)); }

void SkipBlockLength(TBaseStream& stream) { stream.Skip(kMarkedLengthSize); }

bool MarkedBlockHasData(TBaseStream& stream) {
  const std::int64_t start = stream.GetPos();
  const std::uint32_t length = stream.ReadDWord();
  if (!stream.IsOK()) return false;
  stream.SeekTo(start);
  return length > kMarkedLengthSize;
}

std::int64_t BeginWriteWordBlock(TBaseStream& stream) {
  const std::int64_t at = stream.GetPos();
  stream.WriteWord(0);
  return at;
}

void EndWriteWordBlock(TBaseStream& stream, std::int64_t lengthAt) {
  if (!stream.IsOK()) return;
  const std::int64_t end = stream.GetPos();
  const std::int64_t length = end - lengthAt - kWordLengthSize;
  if (lengthAt < 0 || length < 0) return stream.Error(kStreamNoWriteBlock, lengthAt);
  if (length > kMaxWordBlock) return stream.Error(kStreamWriteError, length);
  stream.SeekTo(lengthAt);
  stream.WriteWord(static_cast<std::uint16_t>(length));
  stream.SeekTo(end);
}

}  // namespace ventrolo
