#include "base/stream.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>

#include "base/exceptions.h"
#include "base/real_formats.h"
#include "base/stream_types.h"

namespace ventrolo {

namespace {

std::atomic<bool> globalRaise{false};

constexpr int kCompactMaxBytes = 4;
constexpr std::int64_t kLengthFieldSize = 4;
constexpr std::int64_t kByteTagSize = 1;
constexpr std::int64_t kWordTagSize = 2;
constexpr std::int64_t kValueSizeFieldSize = 1;
constexpr char kFixedStrPadding = '0';
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

// --- Status -------------------------------------------------------------------------------------

void TBaseStream::Error(int code, std::int64_t info) {
  if (status_ == kStreamOK) {
    status_ = code;
    errorInfo_ = info;
  }
  if (raiseOnError_ || (globalRaise.load() && code < kStreamGlobalRaiseBelow)) throw EBaseStream(code, info);
}

void TBaseStream::Reset() {
  status_ = kStreamOK;
  errorInfo_ = 0;
  writeBlocks_.clear();
  readBlocks_.clear();
}

void TBaseStream::Check() const {
  if (!IsOK()) throw EBaseStream(status_, errorInfo_);
}

void TBaseStream::SetGlobalRaise(bool raise) { globalRaise.store(raise); }

bool TBaseStream::GlobalRaise() { return globalRaise.load(); }

// --- Device -------------------------------------------------------------------------------------

void TBaseStream::Read(void* buffer, std::size_t count) {
  if (count == 0) return;
  std::size_t got = 0;
  if (IsOK()) got = DoRead(buffer, count);
  if (got < count) {
    // A short read answers zeros, never half a value.
    std::memset(buffer, 0, count);
    if (IsOK()) Error(kStreamReadError, static_cast<std::int64_t>(count));
  }
}

void TBaseStream::Write(const void* buffer, std::size_t count) {
  if (count == 0 || !IsOK()) return;
  if (!DoWrite(buffer, count)) Error(kStreamWriteError, static_cast<std::int64_t>(count));
}

void TBaseStream::SeekTo(std::int64_t position) {
  if (!IsOK()) return;
  if (position < 0 || !DoSeek(position)) Error(kStreamAccessError, position);
}

void TBaseStream::Truncate() {
  if (IsOK() && !DoTruncate()) Error(kStreamAccessError, DoGetPos());
}

std::int64_t TBaseStream::GetSize() const { return IsOK() ? DoGetSize() : -1; }

std::int64_t TBaseStream::GetPos() const { return IsOK() ? DoGetPos() : -1; }

bool TBaseStream::Flush() {
  if (IsOK() && !DoFlush()) Error(kStreamWriteError, DoGetPos());
  return IsOK();
}

bool TBaseStream::Close() { return Flush(); }

std::int64_t TBaseStream::Remaining() const {
  const std::int64_t size = GetSize();
  const std::int64_t position = GetPos();
  return size < 0 || position < 0 ? -1 : std::max<std::int64_t>(0, size - position);
}

bool TBaseStream::AtEnd() const { return Remaining() == 0; }

void TBaseStream::Skip(std::int64_t count) {
  if (count < 0 || !CanHold(static_cast<std::uint64_t>(count))) return;
  SeekTo(GetPos() + count);
}

void TBaseStream::Clear() {
  SeekTo(0);
  Truncate();
}

bool TBaseStream::CanHold(std::uint64_t count) {
  if (!IsOK()) return false;
  const std::int64_t left = Remaining();
  if (left >= 0 && count > static_cast<std::uint64_t>(left)) {
    Error(kStreamReadError, static_cast<std::int64_t>(std::min<std::uint64_t>(count, INT64_MAX)));
    return false;
  }
  return true;
}

// --- Scalars ------------------------------------------------------------------------------------

float TBaseStream::ReadSingle() { return std::bit_cast<float>(ReadLE<std::uint32_t>()); }

double TBaseStream::ReadDouble() { return std::bit_cast<double>(ReadLE<std::uint64_t>()); }

double TBaseStream::ReadExtended() {
  Extended80Bytes bytes{};
  Read(bytes.data(), bytes.size());
  return IsOK() ? Extended80ToDouble(bytes) : 0.0;
}

double TBaseStream::ReadReal48() {
  Real48Bytes bytes{};
  Read(bytes.data(), bytes.size());
  return IsOK() ? Real48ToDouble(bytes) : 0.0;
}

void TBaseStream::WriteSingle(float value) { WriteLE(std::bit_cast<std::uint32_t>(value)); }

void TBaseStream::WriteDouble(double value) { WriteLE(std::bit_cast<std::uint64_t>(value)); }

void TBaseStream::WriteExtended(double value) {
  const Extended80Bytes bytes = DoubleToExtended80(value);
  Write(bytes.data(), bytes.size());
}

void TBaseStream::WriteReal48(double value) {
  Real48Bytes bytes{};
  if (const auto converted = DoubleToReal48(value)) {
    bytes = *converted;
  } else if (IsOK()) {
    Error(kStreamBadData, GetPos());
  }
  Write(bytes.data(), bytes.size());
}

void TBaseStream::WriteCompactInt(std::uint32_t value) {
  std::uint8_t bytes[1 + kCompactMaxBytes];
  std::uint8_t count = 0;
  for (std::uint32_t rest = value; rest != 0; rest >>= 8) bytes[1 + count++] = static_cast<std::uint8_t>(rest);
  bytes[0] = count;
  Write(bytes, 1u + count);
}

std::uint32_t TBaseStream::ReadCompactInt() {
  const std::uint8_t count = ReadByte();
  if (count > kCompactMaxBytes) {
    Error(kStreamBadCompactInt, count);
    return 0;
  }
  std::uint8_t bytes[kCompactMaxBytes] = {};
  Read(bytes, count);
  std::uint32_t value = 0;
  for (int i = count; i-- > 0;) value = (value << 8) | bytes[i];
  return IsOK() ? value : 0;
}

void TBaseStream::WriteSized(const void* value, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(value);
  size = std::min(size, kMaxValueSize);
  while (size > 0 && bytes[size - 1] == 0) --size;
  WriteByte(static_cast<std::uint8_t>(size));
  Write(bytes, size);
}

void TBaseStream::ReadSized(void* value, std::size_t size) {
  std::memset(value, 0, size);
  const std::uint8_t stored = ReadByte();
  if (stored > kMaxValueSize) return Error(kStreamBadSizedValue, stored);
  const std::size_t taken = std::min<std::size_t>(stored, size);
  Read(value, taken);
  Skip(static_cast<std::int64_t>(stored - taken));
}

void TBaseStream::WriteZeros(std::size_t count) {
  static constexpr std::uint8_t zeros[256] = {};
  while (count > 0 && IsOK()) {
    const std::size_t piece = std::min(count, sizeof zeros);
    Write(zeros, piece);
    count -= piece;
  }
}

std::string TBaseStream::ReadBytes(std::size_t count) {
  if (!CanHold(count)) return {};
  // A stream of unknown size is read in pieces, so that a damaged length costs no more than the data.
  std::string bytes;
  while (bytes.size() < count && IsOK()) {
    const std::size_t piece = std::min(count - bytes.size(), kCopyBlockSize);
    const std::size_t at = bytes.size();
    bytes.resize(at + piece);
    Read(bytes.data() + at, piece);
  }
  if (!IsOK()) bytes.clear();
  return bytes;
}

// --- Texts --------------------------------------------------------------------------------------

std::string TBaseStream::ReadStr() { return ReadBytes(ReadWord()); }

bool TBaseStream::WriteStr(std::string_view text) {
  const std::size_t length = std::min(text.size(), kMaxStr);
  WriteWord(static_cast<std::uint16_t>(length));
  Write(text.data(), length);
  return length == text.size();
}

std::string TBaseStream::ReadShortStr() { return ReadBytes(ReadByte()); }

bool TBaseStream::WriteShortStr(std::string_view text) {
  const std::size_t length = std::min(text.size(), kMaxShortStr);
  WriteByte(static_cast<std::uint8_t>(length));
  Write(text.data(), length);
  return length == text.size();
}

std::string TBaseStream::ReadLongStr() {
  const std::int32_t length = ReadLong();
  return length <= 0 ? std::string() : ReadBytes(static_cast<std::size_t>(length));
}

void TBaseStream::WriteLongStr(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(INT32_MAX)) return Error(kStreamWriteError, std::ssize(text));
  WriteLong(static_cast<std::int32_t>(text.size()));
  Write(text.data(), text.size());
}

std::string TBaseStream::ReadFixedShortStr(std::size_t maxLength) {
  maxLength = std::min(maxLength, kMaxShortStr);
  const std::uint8_t length = ReadByte();
  if (length > maxLength) {
    Error(kStreamBadData, length);
    return {};
  }
  std::string text = ReadBytes(length);
  Skip(static_cast<std::int64_t>(maxLength - length));
  return IsOK() ? text : std::string();
}

void TBaseStream::WriteFixedShortStr(std::string_view text, std::size_t maxLength) {
  maxLength = std::min(maxLength, kMaxShortStr);
  const std::size_t length = std::min(text.size(), maxLength);
  WriteByte(static_cast<std::uint8_t>(length));
  Write(text.data(), length);
  const std::string padding(maxLength - length, kFixedStrPadding);
  Write(padding.data(), padding.size());
}

void TBaseStream::WriteLn(std::string_view text) {
  Write(text.data(), text.size());
  Write(kLineEnd.data(), kLineEnd.size());
}

bool TBaseStream::ReadLine(std::string& line) {
  line.clear();
  if (!IsOK() || AtEnd()) return false;
  while (IsOK() && !AtEnd()) {
    const char c = ReadChar();
    if (c == '\n') return IsOK();
    if (c == '\r') {
      if (!AtEnd()) {
        const std::int64_t after = GetPos();
        if (ReadChar() != '\n') SeekTo(after);
      }
      return IsOK();
    }
    line.push_back(c);
  }
  return IsOK();
}

// --- Objects ------------------------------------------------------------------------------------

void TBaseStream::Put(const TBaseObject* object) {
  if (object == nullptr) return WriteWord(kNotStreamable);
  const StreamTypeId id = object->ObjectTypeId();
  const TStreamRec* record = FindStreamType(id);
  if (record == nullptr) return Error(kStreamPutError, id);
  WriteWord(id);
  record->store(*object, *this);
}

std::unique_ptr<TBaseObject> TBaseStream::Get() {
  const StreamTypeId id = ReadWord();
  if (!IsOK() || id == kNotStreamable) return nullptr;
  const TStreamRec* record = FindStreamType(id);
  if (record == nullptr) {
    Error(kStreamGetError, id);
    return nullptr;
  }
  std::unique_ptr<TBaseObject> object;
  try {
    object = record->load(*this);
  } catch (const EFail&) {
    // A class refuses damaged data by raising; to the reader of the stream that is a get error.
    Error(kStreamGetError, id);
    return nullptr;
  }
  if (!IsOK()) return nullptr;
  return object;
}

// --- Blocks -------------------------------------------------------------------------------------

void TBaseStream::BeginWrite(BlockKind kind, std::size_t reserved) {
  if (!IsOK()) return;
  writeBlocks_.push_back({GetPos(), kind, reserved});
  WriteDWord(0);
}

bool TBaseStream::EndWrite(BlockKind expected) {
  if (!IsOK()) return false;
  if (writeBlocks_.empty()) {
    Error(kStreamNoWriteBlock, GetPos());
    return false;
  }
  const WriteBlock block = writeBlocks_.back();
  const bool valueKinds = expected != BlockKind::Tag;
  if ((block.kind != BlockKind::Tag) != valueKinds) {
    Error(kStreamWrongBlockKind, block.start);
    return false;
  }
  writeBlocks_.pop_back();
  const std::int64_t end = GetPos();
  const std::int64_t length = end - block.start;
  if (length > UINT32_MAX) {
    Error(kStreamWriteError, length);
    return false;
  }
  SeekTo(block.start);
  WriteDWord(static_cast<std::uint32_t>(length));
  SeekTo(end);
  return IsOK();
}

void TBaseStream::BeginWriteBlock(std::uint8_t tag) {
  BeginWrite(BlockKind::Tag, 0);
  WriteByte(tag);
}

void TBaseStream::BeginWriteBlockW(std::uint16_t tag) {
  BeginWrite(BlockKind::Tag, 0);
  WriteWord(tag);
}

void TBaseStream::EndWriteBlock() { EndWrite(BlockKind::Tag); }

void TBaseStream::EndWriteBlockTag(std::uint8_t tag) {
  if (!IsOK()) return;
  const std::int64_t tagAt = writeBlocks_.empty() ? -1 : writeBlocks_.back().start + kLengthFieldSize;
  if (!EndWrite(BlockKind::Tag)) return;
  const std::int64_t end = GetPos();
  SeekTo(tagAt);
  WriteByte(tag);
  SeekTo(end);
}

void TBaseStream::BeginWriteValueBlock(const void* value, std::size_t size) {
  if (size > kMaxValueSize) return Error(kStreamWrongBlockKind, static_cast<std::int64_t>(size));
  BeginWrite(BlockKind::Value, size);
  WriteByte(static_cast<std::uint8_t>(size));
  Write(value, size);
}

void TBaseStream::BeginWriteEmptyHeader() { BeginWriteReserved(0); }

void TBaseStream::BeginWriteReserved(std::size_t size) {
  if (size > kMaxValueSize) return Error(kStreamWrongBlockKind, static_cast<std::int64_t>(size));
  BeginWrite(BlockKind::Reserved, size);
  WriteByte(static_cast<std::uint8_t>(size));
  WriteZeros(size);
}

void TBaseStream::EndWriteReserved(const void* value, std::size_t size) {
  if (!IsOK()) return;
  if (writeBlocks_.empty()) return Error(kStreamNoWriteBlock, GetPos());
  const WriteBlock block = writeBlocks_.back();
  if (block.kind != BlockKind::Reserved || block.reserved != size) return Error(kStreamWrongBlockKind, block.start);
  if (!EndWrite(BlockKind::Reserved)) return;
  const std::int64_t end = GetPos();
  SeekTo(block.start + kLengthFieldSize + kValueSizeFieldSize);
  Write(value, size);
  SeekTo(end);
}

void TBaseStream::EndWriteValueBlock() { EndWrite(BlockKind::Value); }

bool TBaseStream::BeginRead(std::int64_t headerSize) {
  if (!IsOK()) return false;
  const std::int64_t start = GetPos();
  const std::int64_t length = ReadDWord();
  if (!IsOK()) return false;
  const std::int64_t left = Remaining();
  if (length < kLengthFieldSize + headerSize || (left >= 0 && length - kLengthFieldSize > left)) {
    Error(kStreamBadData, start);
    return false;
  }
  readBlocks_.push_back({start, start + length});
  return true;
}

std::uint8_t TBaseStream::BeginReadBlock() { return BeginRead(kByteTagSize) ? ReadByte() : 0; }

std::uint16_t TBaseStream::BeginReadBlockW() { return BeginRead(kWordTagSize) ? ReadWord() : 0; }

void TBaseStream::BeginReadAnyBlock() { BeginReadBlock(); }

void TBaseStream::BeginReadValueBlock(void* value, std::size_t size) {
  std::memset(value, 0, size);
  if (!BeginRead(kValueSizeFieldSize)) return;
  const std::uint8_t stored = ReadByte();
  if (stored > kMaxValueSize ||
      stored + kLengthFieldSize + kValueSizeFieldSize > readBlocks_.back().end - readBlocks_.back().start) {
    return Error(kStreamBadData, readBlocks_.back().start);
  }
  const std::size_t taken = std::min<std::size_t>(stored, size);
  Read(value, taken);
  Skip(static_cast<std::int64_t>(stored - taken));
}

void TBaseStream::BeginReadValueBlockEmpty() {
  std::uint8_t ignored[kMaxValueSize];
  BeginReadValueBlock(ignored, 0);
}

bool TBaseStream::BlockHasMore() {
  if (!IsOK()) return false;
  if (readBlocks_.empty()) {
    Error(kStreamNoBlockOpen, GetPos());
    return false;
  }
  return GetPos() < readBlocks_.back().end;
}

void TBaseStream::EndReadBlock() {
  if (!IsOK()) return;
  if (readBlocks_.empty()) return Error(kStreamNoReadBlock, GetPos());
  const ReadBlock block = readBlocks_.back();
  readBlocks_.pop_back();
  // Having read past the end means that the content did not match its length.
  if (GetPos() > block.end) return Error(kStreamBadData, block.start);
  SeekTo(block.end);
}

// --- Copying ------------------------------------------------------------------------------------

bool TBaseStream::CopyFrom(TBaseStream& source, std::int64_t count) {
  if (count < 0) {
    Error(kStreamAccessError, count);
    return false;
  }
  if (!source.CanHold(static_cast<std::uint64_t>(count))) return false;
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::int64_t>(count, kCopyBlockSize)));
  while (count > 0 && IsOK() && source.IsOK()) {
    const std::size_t piece = static_cast<std::size_t>(std::min<std::int64_t>(count, kCopyBlockSize));
    source.Read(buffer.data(), piece);
    if (!source.IsOK()) break;
    Write(buffer.data(), piece);
    count -= static_cast<std::int64_t>(piece);
  }
  return IsOK() && source.IsOK();
}

std::int64_t TBaseStream::CopyAllFrom(TBaseStream& source) {
  const std::int64_t left = source.Remaining();
  if (left >= 0) return CopyFrom(source, left) ? left : 0;
  // A source of unknown size is copied until it runs dry.
  std::vector<std::uint8_t> buffer(kCopyBlockSize);
  std::int64_t copied = 0;
  while (IsOK() && source.IsOK()) {
    const std::size_t got = source.DoRead(buffer.data(), buffer.size());
    if (got == 0) break;
    Write(buffer.data(), got);
    copied += static_cast<std::int64_t>(got);
  }
  return IsOK() && source.IsOK() ? copied : 0;
}

}  // namespace ventrolo
