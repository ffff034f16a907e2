// Global memory blocks: movable blocks named by a handle, which can travel in a message parameter or to
// another module. A block is reached through Lock, which answers its address until the matching Unlock;
// only an unlocked block can change its size, which may move it. Handles are numbers of the layer's own
// table, never addresses, and a freed handle is never handed out again.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ventrolo::sys {

enum class GlobalHandle : std::uintptr_t { None = 0 };

/// A new zero-filled block; GlobalHandle::None when the memory cannot be had.
GlobalHandle GlobalAlloc(std::size_t size);
/// Changes the size of an unlocked block, zero-filling what it gains; false for a locked or unknown block or
/// when the memory cannot be had (the block is then unchanged).
bool GlobalReAlloc(GlobalHandle handle, std::size_t size);
/// False for an unknown or still locked block.
bool GlobalFree(GlobalHandle handle);

/// The block's address, nullptr for an unknown handle; each Lock needs its Unlock.
std::byte* GlobalLock(GlobalHandle handle);
/// False when the block was not locked.
bool GlobalUnlock(GlobalHandle handle);
/// The size of the block, 0 for an unknown handle.
std::size_t GlobalSize(GlobalHandle handle);
std::size_t GlobalLockCount(GlobalHandle handle);

/// Locks a block for the life of this object.
class GlobalLockGuard {
 public:
  explicit GlobalLockGuard(GlobalHandle handle) : handle_(handle), data_(GlobalLock(handle)) {}
  ~GlobalLockGuard() {
    if (data_) GlobalUnlock(handle_);
  }
  GlobalLockGuard(const GlobalLockGuard&) = delete;
  GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;

  std::byte* Data() const { return data_; }
  std::size_t Size() const { return GlobalSize(handle_); }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  GlobalHandle handle_;
  std::byte* data_;
};

}  // namespace ventrolo::sys
