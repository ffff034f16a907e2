// Streams in memory: a growable one, and one over a block that its caller owns.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/stream.h"

namespace ventrolo {

/// A growable stream in memory. It grows in steps of kGrowStep; positioning back keeps the size.
class TMemStream : public TBaseStream {
 public:
  static constexpr std::size_t kGrowStep = 8192;

  TMemStream() = default;
  /// A stream holding a copy of the bytes, positioned at 0.
  explicit TMemStream(std::span<const std::uint8_t> bytes);
  explicit TMemStream(std::string_view bytes);

  /// The bytes of the stream, its whole size.
  std::span<const std::uint8_t> GetMemory() const { return {data_.data(), size_}; }
  std::string_view View() const { return {reinterpret_cast<const char*>(data_.data()), size_}; }
  std::string ToString() const { return std::string(View()); }
  /// Gives the bytes away and leaves the stream empty.
  std::vector<std::uint8_t> TakeBytes();
  /// Sets the size; new bytes are 0 and the position stays within the size.
  void SetSize(std::size_t size);

 protected:
  std::size_t DoRead(void* buffer, std::size_t count) override;
  bool DoWrite(const void* buffer, std::size_t count) override;
  bool DoSeek(std::int64_t position) override;
  bool DoTruncate() override;
  std::int64_t DoGetSize() const override { return static_cast<std::int64_t>(size_); }
  std::int64_t DoGetPos() const override { return static_cast<std::int64_t>(position_); }

 private:
  std::vector<std::uint8_t> data_;
  std::size_t size_ = 0;
  std::size_t position_ = 0;
};

/// A stream over a fixed block of memory that its caller owns, positioned at 0. Over const memory
/// it is read-only; over writable memory it writes in place but never beyond the block. A negative
/// size reports kStreamInitError.
class TFixedMemStream : public TBaseStream {
 public:
  TFixedMemStream(const void* memory, std::int64_t size);
  TFixedMemStream(void* memory, std::int64_t size);
  explicit TFixedMemStream(std::span<const std::uint8_t> bytes) : TFixedMemStream(bytes.data(), std::ssize(bytes)) {}
  explicit TFixedMemStream(std::string_view bytes) : TFixedMemStream(bytes.data(), std::ssize(bytes)) {}

 protected:
  std::size_t DoRead(void* buffer, std::size_t count) override;
  bool DoWrite(const void* buffer, std::size_t count) override;
  bool DoSeek(std::int64_t position) override;
  bool DoTruncate() override;
  std::int64_t DoGetSize() const override { return static_cast<std::int64_t>(size_); }
  std::int64_t DoGetPos() const override { return static_cast<std::int64_t>(position_); }

 private:
  const std::uint8_t* memory_ = nullptr;
  std::uint8_t* writable_ = nullptr;
  std::size_t size_ = 0;
  std::size_t position_ = 0;
};

}  // namespace ventrolo
