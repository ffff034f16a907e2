// Documents read from and written to streams that other programs hand over (in-memory byte streams) with
// the ordinary stream operations: a buffered stream over such a stream, whose flush also commits it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/buf_stream.h"

namespace ventrolo {

/// A byte stream of another program: read and write at a position, a size, and a commit of what was written.
class IByteStream {
 public:
  virtual ~IByteStream() = default;
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  virtual bool Write(const void* buffer, std::size_t count) = 0;
  virtual bool Seek(std::int64_t position) = 0;
  virtual std::int64_t Position() const = 0;
  virtual std::int64_t Size() const = 0;
  virtual bool SetSize(std::int64_t size) = 0;
  virtual bool Commit() = 0;
};

/// A byte stream in memory.
class TMemoryByteStream final : public IByteStream {
 public:
  std::size_t Read(void* buffer, std::size_t count) override;
  bool Write(const void* buffer, std::size_t count) override;
  bool Seek(std::int64_t position) override;
  std::int64_t Position() const override { return position_; }
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  bool SetSize(std::int64_t size) override;
  bool Commit() override { return true; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::int64_t position_ = 0;
};

class TBufOLEStream final : public TCustomBufStream {
 public:
  /// Without a stream the buffered stream reports kStreamInitError.
  TBufOLEStream(std::shared_ptr<IByteStream> stream, std::size_t bufSize);
  /// Over a new stream in memory, which goes with the last holder.
  static std::unique_ptr<TBufOLEStream> CreateInMemory(std::size_t bufSize);
  /// The stream under the buffer; null when there is none.
  std::shared_ptr<IByteStream> GetIStream() const;
  /// The whole stream, flushed, at position 0.
  std::shared_ptr<IByteStream> RewindAndGetIStream();

 protected:
  /// The buffered bytes go out, then the stream is committed; a failed commit reports kStreamWriteError.
  bool DoFlush() override;
};

}  // namespace ventrolo
