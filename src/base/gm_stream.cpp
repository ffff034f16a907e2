#include "base/gm_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/exceptions.h"

namespace ventrolo {

namespace {

constexpr std::uint64_t kMaxGMData = UINT32_MAX;

}  // namespace

std::uint32_t TGMStream::Field(const std::byte* header, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = (value << 8) | std::to_integer<std::uint32_t>(header[at + i]);
  return value;
}

void TGMStream::SetField(std::byte* header, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) header[at + i] = static_cast<std::byte>(value >> (8 * i));
}

std::uint32_t TGMStream::ReadField(std::size_t at) const {
  const sys::GlobalLockGuard lock(handle_);
  return lock ? Field(lock.Data(), at) : 0;
}

TGMStream::TGMStream(std::uint32_t size, std::uint32_t param)
    : handle_(sys::GlobalAlloc(kHeaderSize + std::size_t{size})) {
  const sys::GlobalLockGuard lock(handle_);
  if (!lock) RaiseFail(*this);
  lock.Data()[0] = static_cast<std::byte>(kMarker & 0xFF);
  lock.Data()[1] = static_cast<std::byte>(kMarker >> 8);
  SetField(lock.Data(), kCapacityAt, size);
  SetField(lock.Data(), kParamAt, param);
}

TGMStream TGMStream::CreateOnHandle(sys::GlobalHandle handle) {
  TGMStream stream(handle);
  const sys::GlobalLockGuard lock(handle);
  if (handle == sys::GlobalHandle::None || !lock || lock.Size() < kHeaderSize) RaiseFail(stream);
  const auto marker =
      static_cast<std::uint16_t>(std::to_integer<int>(lock.Data()[0]) | (std::to_integer<int>(lock.Data()[1]) << 8));
  const std::uint64_t capacity = Field(lock.Data(), kCapacityAt);
  const std::uint32_t size = Field(lock.Data(), kSizeAt);
  if (marker != kMarker || kHeaderSize + capacity > lock.Size() || size > capacity) RaiseFail(stream);
  SetField(lock.Data(), kPositionAt, 0);
  return stream;
}

TGMStream::TGMStream(TGMStream&& other) noexcept : handle_(std::exchange(other.handle_, sys::GlobalHandle::None)) {}

std::uint32_t TGMStream::Param() const { return ReadField(kParamAt); }

void TGMStream::FreeBlock() {
  if (handle_ != sys::GlobalHandle::None) sys::GlobalFree(handle_);
  handle_ = sys::GlobalHandle::None;
}

bool TGMStream::Reserve(std::uint64_t end) {
  std::uint64_t capacity = ReadField(kCapacityAt);
  const std::uint32_t limit = ReadField(kLimitAt);
  if (end <= capacity) return true;
  if (end > kMaxGMData || (limit != 0 && end > limit)) return false;
  std::uint64_t grown = std::max<std::uint64_t>(end, capacity * 2);
  grown = std::min<std::uint64_t>(grown, limit != 0 ? limit : kMaxGMData);
  if (!sys::GlobalReAlloc(handle_, kHeaderSize + grown)) return false;
  const sys::GlobalLockGuard lock(handle_);
  if (!lock) return false;
  SetField(lock.Data(), kCapacityAt, static_cast<std::uint32_t>(grown));
  capacity = grown;
  return true;
}

std::size_t TGMStream::DoRead(void* buffer, std::size_t count) {
  const sys::GlobalLockGuard lock(handle_);
  if (!lock) return 0;
  const std::uint32_t size = Field(lock.Data(), kSizeAt);
  const std::uint32_t position = Field(lock.Data(), kPositionAt);
  if (position >= size) return 0;
  const std::size_t got = std::min<std::size_t>(count, size - position);
  std::memcpy(buffer, lock.Data() + kHeaderSize + position, got);
  SetField(lock.Data(), kPositionAt, static_cast<std::uint32_t>(position + got));
  return got;
}

bool TGMStream::DoWrite(const void* buffer, std::size_t count) {
  const std::uint64_t end = std::uint64_t{ReadField(kPositionAt)} + count;
  if (handle_ == sys::GlobalHandle::None || !Reserve(end)) return false;
  const sys::GlobalLockGuard lock(handle_);
  if (!lock) return false;
  const std::uint32_t position = Field(lock.Data(), kPositionAt);
  std::memcpy(lock.Data() + kHeaderSize + position, buffer, count);
  SetField(lock.Data(), kPositionAt, static_cast<std::uint32_t>(end));
  SetField(lock.Data(), kSizeAt, std::max(Field(lock.Data(), kSizeAt), static_cast<std::uint32_t>(end)));
  return true;
}

bool TGMStream::DoSeek(std::int64_t position) {
  const sys::GlobalLockGuard lock(handle_);
  if (!lock || position > Field(lock.Data(), kSizeAt)) return false;
  SetField(lock.Data(), kPositionAt, static_cast<std::uint32_t>(position));
  return true;
}

bool TGMStream::DoTruncate() {
  const sys::GlobalLockGuard lock(handle_);
  if (!lock) return false;
  SetField(lock.Data(), kSizeAt, Field(lock.Data(), kPositionAt));
  return true;
}

std::int64_t TGMStream::DoGetSize() const {
  const sys::GlobalLockGuard lock(handle_);
  return lock ? Field(lock.Data(), kSizeAt) : -1;
}

std::int64_t TGMStream::DoGetPos() const {
  const sys::GlobalLockGuard lock(handle_);
  return lock ? Field(lock.Data(), kPositionAt) : -1;
}

}  // namespace ventrolo
