// A stream over a global memory block, which can be handed to another module by its handle. The first
// 22 bytes of the block are a header that holds all of the stream's state, so that whoever holds the
// handle can read and rewrite it: word 0xF102, then as 32-bit values the capacity, a parameter of the
// caller's, the size, the position and the limit (0 = none). The data lies behind the header.
#pragma once

#include <cstdint>

#include "base/stream.h"
#include "system/global_memory.h"

namespace ventrolo {

class TGMStream : public TBaseStream {
 public:
  static constexpr std::uint16_t kMarker = 0xF102;
  static constexpr std::size_t kHeaderSize = 22;

  /// A new zero-filled block with room for size bytes; raises EFail when it cannot be had.
  TGMStream(std::uint32_t size, std::uint32_t param);
  /// A stream over an existing block at position 0; raises EFail for no handle, a block that cannot be
  /// locked and a header that is not one.
  static TGMStream CreateOnHandle(sys::GlobalHandle handle);
  TGMStream(TGMStream&& other) noexcept;
  ~TGMStream() override = default;

  sys::GlobalHandle Handle() const { return handle_; }
  std::uint32_t Param() const;
  /// Frees the block and forgets its handle; the stream is then closed.
  void FreeBlock();
  /// Locks the block and hands the data (the bytes behind the header, its size) to the action.
  template <typename Action>
  void WithData(Action&& action) {
    sys::GlobalLockGuard lock(handle_);
    if (lock) action(lock.Data() + kHeaderSize, Field(lock.Data(), kSizeAt));
  }

 protected:
  std::size_t DoRead(void* buffer, std::size_t count) override;
  bool DoWrite(const void* buffer, std::size_t count) override;
  bool DoSeek(std::int64_t position) override;
  bool DoTruncate() override;
  std::int64_t DoGetSize() const override;
  std::int64_t DoGetPos() const override;

 private:
  static constexpr std::size_t kCapacityAt = 2;
  static constexpr std::size_t kParamAt = 6;
  static constexpr std::size_t kSizeAt = 10;
  static constexpr std::size_t kPositionAt = 14;
  static constexpr std::size_t kLimitAt = 18;

  explicit TGMStream(sys::GlobalHandle handle) : handle_(handle) {}
  static std::uint32_t Field(const std::byte* header, std::size_t at);
  static void SetField(std::byte* header, std::size_t at, std::uint32_t value);
  std::uint32_t ReadField(std::size_t at) const;
  /// Makes room for end bytes of data, moving the block when it must grow.
  bool Reserve(std::uint64_t end);

  sys::GlobalHandle handle_ = sys::GlobalHandle::None;
};

}  // namespace ventrolo
