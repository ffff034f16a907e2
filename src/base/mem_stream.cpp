#include "base/mem_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ventrolo {

TMemStream::TMemStream(std::span<const std::uint8_t> bytes) : data_(bytes.begin(), bytes.end()), size_(bytes.size()) {}

TMemStream::TMemStream(std::string_view bytes)
    : TMemStream(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {}

std::vector<std::uint8_t> TMemStream::TakeBytes() {
  data_.resize(size_);
  std::vector<std::uint8_t> bytes = std::exchange(data_, {});
  size_ = 0;
  position_ = 0;
  return bytes;
}

void TMemStream::SetSize(std::size_t size) {
  if (size > data_.size()) data_.resize(size);
  if (size > size_)
    std::fill(data_.begin() + static_cast<std::ptrdiff_t>(size_), data_.begin() + static_cast<std::ptrdiff_t>(size), 0);
  size_ = size;
  position_ = std::min(position_, size_);
}

std::size_t TMemStream::DoRead(void* buffer, std::size_t count) {
  const std::size_t got = std::min(count, size_ - position_);
  if (got > 0) std::memcpy(buffer, data_.data() + position_, got);
  position_ += got;
  return got;
}

bool TMemStream::DoWrite(const void* buffer, std::size_t count) {
  const std::size_t end = position_ + count;
  if (end > data_.size()) data_.resize((end + kGrowStep - 1) / kGrowStep * kGrowStep);
  // Bytes between the old size and a position moved beyond it read as zero.
  if (position_ > size_)
    std::fill(data_.begin() + static_cast<std::ptrdiff_t>(size_),
              data_.begin() + static_cast<std::ptrdiff_t>(position_), 0);
  std::memcpy(data_.data() + position_, buffer, count);
  position_ = end;
  size_ = std::max(size_, end);
  return true;
}

bool TMemStream::DoSeek(std::int64_t position) {
  if (static_cast<std::uint64_t>(position) > size_) return false;
  position_ = static_cast<std::size_t>(position);
  return true;
}

bool TMemStream::DoTruncate() {
  size_ = position_;
  return true;
}

TFixedMemStream::TFixedMemStream(const void* memory, std::int64_t size)
    : memory_(static_cast<const std::uint8_t*>(memory)) {
  if (size < 0 || (memory == nullptr && size > 0)) {
    memory_ = nullptr;
    Error(kStreamInitError, size);
    return;
  }
  size_ = static_cast<std::size_t>(size);
}

TFixedMemStream::TFixedMemStream(void* memory, std::int64_t size)
    : TFixedMemStream(static_cast<const void*>(memory), size) {
  if (IsOK()) writable_ = static_cast<std::uint8_t*>(memory);
}

std::size_t TFixedMemStream::DoRead(void* buffer, std::size_t count) {
  const std::size_t got = std::min(count, size_ - position_);
  if (got > 0) std::memcpy(buffer, memory_ + position_, got);
  position_ += got;
  return got;
}

bool TFixedMemStream::DoWrite(const void* buffer, std::size_t count) {
  if (writable_ == nullptr || count > size_ - position_) return false;
  std::memcpy(writable_ + position_, buffer, count);
  position_ += count;
  return true;
}

bool TFixedMemStream::DoSeek(std::int64_t position) {
  if (static_cast<std::uint64_t>(position) > size_) return false;
  position_ = static_cast<std::size_t>(position);
  return true;
}

bool TFixedMemStream::DoTruncate() { return false; }

}  // namespace ventrolo
