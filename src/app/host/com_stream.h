// The stream that travels between programs of the family with a call: a block of bytes with a position,
// written by the caller and read by the callee, who may write a reply into it. A stream that carries a
// memory stream begins with a 4-byte marker, the length of the data after it, little-endian, so that the
// reader can tell a whole stream from a cut or foreign one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/host/auto_object.h"
#include "base/mem_stream.h"

namespace ventrolo {

class IComStream : public IAutoObject {
 public:
  virtual ~IComStream() = default;
  /// Answers the bytes read; fewer at the end.
  virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
  /// False beyond the end.
  virtual bool Seek(std::uint64_t position) = 0;
  virtual std::uint64_t Size() const = 0;
  virtual std::uint64_t Position() const = 0;
  /// Cuts the stream at its position.
  virtual void Truncate() = 0;
};

/// The stream on memory of the process.
class TMemComStream : public IComStream {
 public:
  TMemComStream() = default;
  explicit TMemComStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::size_t Read(std::span<std::uint8_t> buffer) override;
  bool Write(std::span<const std::uint8_t> bytes) override;
  bool Seek(std::uint64_t position) override;
  std::uint64_t Size() const override { return bytes_.size(); }
  std::uint64_t Position() const override { return position_; }
  void Truncate() override { bytes_.resize(position_); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

/// The marker and the whole of the memory stream, in a new stream positioned at its start.
std::unique_ptr<IComStream> MemStreamToIStream(const TMemStream& source);
/// The data after the marker, as a memory stream positioned at 0; null when the stream is null, has no
/// marker, or holds fewer bytes than the marker gives.
std::unique_ptr<TMemStream> IStreamToMemStreamChecked(IComStream* source);

/// All bytes of the stream into the memory stream, replacing what it held; the memory stream ends at 0.
bool ReadWholeComStream(IComStream& source, TMemStream& target);
/// The memory stream's bytes into the stream at its position.
bool WriteMemToComStream(const TMemStream& source, IComStream& target);

}  // namespace ventrolo
