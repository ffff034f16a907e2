#include "base/large_mem_stream.h"

#include <algorithm>
#include <cstring>

namespace ventrolo {

std::size_t TLargeMemStream::DoRead(void* buffer, std::size_t count) {
  auto* target = static_cast<std::uint8_t*>(buffer);
  const std::size_t got = std::min(count, size_ - position_);
  for (std::size_t done = 0; done < got;) {
    const std::size_t offset = position_ % kChunkSize;
    const std::size_t piece = std::min(got - done, kChunkSize - offset);
    std::memcpy(target + done, chunks_[position_ / kChunkSize].get() + offset, piece);
    done += piece;
    position_ += piece;
  }
  return got;
}

bool TLargeMemStream::DoWrite(const void* buffer, std::size_t count) {
  const auto* source = static_cast<const std::uint8_t*>(buffer);
  const std::size_t end = position_ + count;
  while (chunks_.size() * kChunkSize < end) chunks_.push_back(std::make_unique<std::uint8_t[]>(kChunkSize));
  for (std::size_t done = 0; done < count;) {
    const std::size_t offset = position_ % kChunkSize;
    const std::size_t piece = std::min(count - done, kChunkSize - offset);
    std::memcpy(chunks_[position_ / kChunkSize].get() + offset, source + done, piece);
    done += piece;
    position_ += piece;
  }
  size_ = std::max(size_, end);
  return true;
}

bool TLargeMemStream::DoSeek(std::int64_t position) {
  if (static_cast<std::uint64_t>(position) > size_) return false;
  position_ = static_cast<std::size_t>(position);
  return true;
}

bool TLargeMemStream::DoTruncate() {
  size_ = position_;
  const std::size_t needed = (size_ + kChunkSize - 1) / kChunkSize;
  chunks_.resize(needed);
  // Bytes after the cut in the last chunk must read as zero once the stream grows again.
  if (size_ % kChunkSize != 0) {
    std::memset(chunks_.back().get() + size_ % kChunkSize, 0, kChunkSize - size_ % kChunkSize);
  }
  return true;
}

}  // namespace ventrolo
