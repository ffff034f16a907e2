// Named objects that two processes share: a block of memory and an event that stays set once it was set.
// The process that creates one owns its name and removes it when the object goes, also when a later step of
// its work failed; a process that opens one by name only uses it. Names are plain words ("MV_ZHSA_…Data"):
// letters, digits, "_" and "-", at most kMaxSharedNameLength of them.
#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace ventrolo::sys {

inline constexpr std::size_t kMaxSharedNameLength = 200;

class SharedMemoryBlock {
 public:
  /// A new block of zeros; std::system_error when the name is taken, not a valid name, or the block cannot be
  /// made. The block is removed when this object goes.
  static SharedMemoryBlock Create(std::string_view name, std::size_t size);
  /// The block that another process made, mapped whole for reading and writing; std::system_error when there
  /// is none of that name.
  static SharedMemoryBlock Open(std::string_view name);

  SharedMemoryBlock(SharedMemoryBlock&& other) noexcept;
  SharedMemoryBlock& operator=(SharedMemoryBlock&& other) noexcept;
  ~SharedMemoryBlock();

  std::span<std::byte> Bytes() const { return {data_, size_}; }
  std::size_t Size() const { return size_; }
  const std::string& Name() const { return name_; }

 private:
  SharedMemoryBlock() = default;
  void Release();

  std::string name_;
  std::byte* data_ = nullptr;
  std::size_t size_ = 0;
  bool owner_ = false;
};

/// An event that is set once and stays set: the stop request between a program and a worker process.
class NamedEvent {
 public:
  /// A new event, not set; std::system_error as for a block. Removed when this object goes.
  static NamedEvent Create(std::string_view name);
  static NamedEvent Open(std::string_view name);

  NamedEvent(NamedEvent&& other) noexcept;
  NamedEvent& operator=(NamedEvent&& other) noexcept;
  ~NamedEvent();

  void Set();
  bool IsSet() const;
  /// True as soon as the event is set; false when the time ran out first.
  bool Wait(std::chrono::milliseconds timeout) const;
  const std::string& Name() const { return name_; }

 private:
  NamedEvent() = default;
  void Release();

  std::string name_;
  void* semaphore_ = nullptr;
  bool owner_ = false;
};

/// True for a name that the two classes take.
bool IsValidSharedName(std::string_view name);

}  // namespace ventrolo::sys
