// The binary stream under every reader and writer of the program. All numbers are little-endian.
//
// A stream keeps a status: 0 while good, else the negative code of the first error (stream_errors.h).
// The status is sticky: after an error every read answers zero or empty and every write does nothing,
// until Reset. Flush and Close answer whether the stream is still good, and Check raises EBaseStream
// when it is not, so that a saver never mistakes a failed save for a good one. An error raises at once
// only when the stream's raise switch is on, or the global switch is on and the code is below -7.
//
// A reader never allocates by a length read from the data unless what is left of the stream can hold it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_object.h"
#include "base/stream_errors.h"

namespace ventrolo {

class TBaseStream : public TBaseObject {
 public:
  /// Longest text of the 16-bit-length form; a longer one is cut.
  static constexpr std::size_t kMaxStr = 0xFFFF;
  /// Longest text of the byte-length form; a longer one is cut.
  static constexpr std::size_t kMaxShortStr = 0xFF;
  /// Largest header value of a value block and largest sized value.
  static constexpr std::size_t kMaxValueSize = 32;
  /// Pieces in which streams are copied.
  static constexpr std::size_t kCopyBlockSize = 0x10000;

  TBaseStream() = default;
  ~TBaseStream() override = default;
  TBaseStream(const TBaseStream&) = delete;
  TBaseStream& operator=(const TBaseStream&) = delete;

  // --- Status ---------------------------------------------------------------------------------
  int Status() const { return status_; }
  /// What the failing operation added: a position, a count or a type id.
  std::int64_t ErrorInfo() const { return errorInfo_; }
  bool IsOK() const { return status_ == kStreamOK; }
  /// Records an error (the first one stays) and raises EBaseStream when the raise rules say so.
  void Error(int code, std::int64_t info = 0);
  /// Clears the status and forgets the open blocks.
  virtual void Reset();
  /// Raises EBaseStream with the status when the stream is not good.
  void Check() const;
  void SetRaiseOnError(bool raise) { raiseOnError_ = raise; }
  bool RaiseOnError() const { return raiseOnError_; }
  /// The process-wide switch: codes below kStreamGlobalRaiseBelow raise on every stream.
  static void SetGlobalRaise(bool raise);
  static bool GlobalRaise();

  // --- Device ---------------------------------------------------------------------------------
  /// Exactly count bytes; a short read answers zeros and sets kStreamReadError.
  void Read(void* buffer, std::size_t count);
  void Write(const void* buffer, std::size_t count);
  void SeekTo(std::int64_t position);
  /// Cuts the stream at the current position.
  void Truncate();
  /// -1 when the size is not known (or on error).
  std::int64_t GetSize() const;
  /// -1 on error.
  std::int64_t GetPos() const;
  /// Writes buffered data through; answers IsOK().
  bool Flush();
  /// Flushes and releases the device; answers IsOK(). Later operations fail.
  virtual bool Close();
  /// The 32-bit date stamp of the file under the stream, 0 when there is none.
  virtual std::uint32_t GetFileDate() const { return 0; }
  /// Bytes between the position and the end; -1 when the size is not known.
  std::int64_t Remaining() const;
  bool AtEnd() const;
  void Skip(std::int64_t count);
  /// Seeks to 0 and truncates.
  void Clear();

  // --- Scalars --------------------------------------------------------------------------------
  std::uint8_t ReadByte() { return ReadLE<std::uint8_t>(); }
  std::int8_t ReadShortInt() { return static_cast<std::int8_t>(ReadLE<std::uint8_t>()); }
  /// Any non-zero byte reads as true.
  bool ReadBool() { return ReadLE<std::uint8_t>() != 0; }
  char ReadChar() { return static_cast<char>(ReadLE<std::uint8_t>()); }
  std::uint16_t ReadWord() { return ReadLE<std::uint16_t>(); }
  std::int16_t ReadSmallInt() { return static_cast<std::int16_t>(ReadLE<std::uint16_t>()); }
  std::int32_t ReadLong() { return static_cast<std::int32_t>(ReadLE<std::uint32_t>()); }
  std::uint32_t ReadDWord() { return ReadLE<std::uint32_t>(); }
  std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadLE<std::uint64_t>()); }
  float ReadSingle();
  double ReadDouble();
  /// A 10-byte extended real, widened (or narrowed) to double.
  double ReadExtended();
  /// A 6-byte real, widened to double.
  double ReadReal48();

  void WriteByte(std::uint8_t value) { WriteLE(value); }
  void WriteShortInt(std::int8_t value) { WriteLE(static_cast<std::uint8_t>(value)); }
  /// 1 for true, 0 for false.
  void WriteBool(bool value) { WriteLE(static_cast<std::uint8_t>(value ? 1 : 0)); }
  void WriteChar(char value) { WriteLE(static_cast<std::uint8_t>(value)); }
  void WriteWord(std::uint16_t value) { WriteLE(value); }
  void WriteSmallInt(std::int16_t value) { WriteLE(static_cast<std::uint16_t>(value)); }
  void WriteLong(std::int32_t value) { WriteLE(static_cast<std::uint32_t>(value)); }
  void WriteDWord(std::uint32_t value) { WriteLE(value); }
  void WriteInt64(std::int64_t value) { WriteLE(static_cast<std::uint64_t>(value)); }
  void WriteSingle(float value);
  void WriteDouble(double value);
  void WriteExtended(double value);
  /// Values outside the 6-byte real's range report kStreamBadData and write zero.
  void WriteReal48(double value);

  /// A count byte (0 to 4) and that many low-order bytes of the value; 0 is the single byte 0.
  void WriteCompactInt(std::uint32_t value);
  /// A byte count above 4 reports kStreamBadCompactInt.
  std::uint32_t ReadCompactInt();
  /// A size byte (0 to 32) and the value's bytes, trailing zero bytes dropped.
  void WriteSized(const void* value, std::size_t size);
  /// Reads a sized value into size bytes: zero-filled when shorter, extra bytes skipped.
  void ReadSized(void* value, std::size_t size);
  void WriteZeros(std::size_t count);
  /// Count bytes as a string; a count beyond what is left reports kStreamReadError and reads nothing.
  std::string ReadBytes(std::size_t count);

  // --- Texts ----------------------------------------------------------------------------------
  /// A 16-bit length and the characters; an empty text after an error.
  std::string ReadStr();
  /// Cuts a text longer than kMaxStr; answers false when it did.
  bool WriteStr(std::string_view text);
  /// A length byte and the characters.
  std::string ReadShortStr();
  /// Cuts a text longer than 255; answers false when it did.
  bool WriteShortStr(std::string_view text);
  /// A 32-bit length and the characters; empty for a length of 0 or less.
  std::string ReadLongStr();
  void WriteLongStr(std::string_view text);
  /// A field of 1 + maxLength bytes: length byte, characters, "0" padding. A stored length above
  /// maxLength reports kStreamBadData.
  std::string ReadFixedShortStr(std::size_t maxLength);
  void WriteFixedShortStr(std::string_view text, std::size_t maxLength);
  /// The text and CR LF.
  void WriteLn(std::string_view text);
  /// The next line without its end (CR LF, LF or CR); false at the end of the stream.
  bool ReadLine(std::string& line);

  // --- Objects by registered type id ----------------------------------------------------------
  /// The object's 16-bit type id and its stored form; a null object is the id 0 alone. An object
  /// whose class is not registered reports kStreamPutError.
  void Put(const TBaseObject* object);
  /// The object that Put wrote; null for id 0 or on error (kStreamGetError for an unknown id).
  std::unique_ptr<TBaseObject> Get();
  /// Get, also failing with kStreamGetError when the object is not a T.
  template <typename T>
  std::unique_ptr<T> GetAs();

  // --- Blocks ---------------------------------------------------------------------------------
  // A tag block is a 32-bit length, which counts the whole block from its first byte, then the tag
  // (one byte, or two for the W forms), then the content. A value block is a 32-bit length counted
  // the same way, a size byte, that many bytes of a header value, then the content. Blocks nest; a
  // closed write block leaves the stream at its end, a closed read block moves it there.
  void BeginWriteBlock(std::uint8_t tag);
  void BeginWriteBlockW(std::uint16_t tag);
  void EndWriteBlock();
  /// Closes a byte-tag block and writes its tag only now.
  void EndWriteBlockTag(std::uint8_t tag);
  void BeginWriteValueBlock(const void* value, std::size_t size);
  void BeginWriteEmptyHeader();
  /// A value block whose header value of size bytes is written by EndWriteReserved.
  void BeginWriteReserved(std::size_t size);
  /// A size other than the reserved one reports kStreamWrongBlockKind.
  void EndWriteReserved(const void* value, std::size_t size);
  /// Closes a value block; a tag block reports kStreamWrongBlockKind.
  void EndWriteValueBlock();

  std::uint8_t BeginReadBlock();
  std::uint16_t BeginReadBlockW();
  void BeginReadAnyBlock();
  /// Reads at most size bytes of the header value into value (missing bytes 0) and skips the rest.
  void BeginReadValueBlock(void* value, std::size_t size);
  void BeginReadValueBlockEmpty();
  /// True while the position lies before the end of the newest read block.
  bool BlockHasMore();
  void EndReadBlock();

  // --- Copying --------------------------------------------------------------------------------
  /// Copies count bytes from the source's position in pieces of kCopyBlockSize; false when either
  /// stream fails.
  bool CopyFrom(TBaseStream& source, std::int64_t count);
  /// Copies the rest of the source; answers the number of bytes copied.
  std::int64_t CopyAllFrom(TBaseStream& source);

 protected:
  // A kind implements the device. DoRead answers the bytes it could read; the others answer success.
  virtual std::size_t DoRead(void* buffer, std::size_t count) = 0;
  virtual bool DoWrite(const void* buffer, std::size_t count) = 0;
  virtual bool DoSeek(std::int64_t position) = 0;
  virtual bool DoTruncate() = 0;
  virtual std::int64_t DoGetSize() const = 0;
  virtual std::int64_t DoGetPos() const = 0;
  virtual bool DoFlush() { return true; }

 private:
  enum class BlockKind : std::uint8_t { Tag, Value, Reserved };
  struct WriteBlock {
    std::int64_t start;
    BlockKind kind;
    std::size_t reserved;
  };
  struct ReadBlock {
    std::int64_t start;
    std::int64_t end;
  };

  template <typename T>
  T ReadLE();
  template <typename T>
  void WriteLE(T value);

  void BeginWrite(BlockKind kind, std::size_t reserved);
  bool EndWrite(BlockKind expected);
  /// Reads and checks a block's length; answers false on error.
  bool BeginRead(std::int64_t headerSize);
  /// Checks that count bytes are left; reports kStreamReadError when they are not.
  bool CanHold(std::uint64_t count);

  int status_ = kStreamOK;
  std::int64_t errorInfo_ = 0;
  bool raiseOnError_ = false;
  std::vector<WriteBlock> writeBlocks_;
  std::vector<ReadBlock> readBlocks_;
};

template <typename T>
T TBaseStream::ReadLE() {
  std::uint8_t bytes[sizeof(T)];
  Read(bytes, sizeof(T));
  T value = 0;
  for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | bytes[i]);
  return value;
}

template <typename T>
void TBaseStream::WriteLE(T value) {
  std::uint8_t bytes[sizeof(T)];
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  Write(bytes, sizeof(T));
}

template <typename T>
std::unique_ptr<T> TBaseStream::GetAs() {
  std::unique_ptr<TBaseObject> object = Get();
  if (!object) return nullptr;
  if (auto* typed = dynamic_cast<T*>(object.get())) {
    object.release();
    return std::unique_ptr<T>(typed);
  }
  Error(kStreamGetError, object->ObjectTypeId());
  return nullptr;
}

}  // namespace ventrolo
