#include "base/record_pool.h"

#include <algorithm>
#include <new>
#include <thread>
#include <utility>

namespace ventrolo {

namespace {

constexpr std::size_t kFirstChunkBlocks = 64;
/// Chunks double up to this many blocks: enough for a large molecule in a few chunks, little waste for a small.
constexpr std::size_t kLargestChunkBlocks = 4096;
constexpr std::size_t kBlockAlignment = alignof(std::max_align_t);

std::size_t RoundUp(std::size_t size) { return (size + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment; }

/// Holds a pool's flag while it lives.
class TFlagHold {
 public:
  explicit TFlagHold(std::atomic_flag& flag) : flag_(flag) {
    while (flag_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  ~TFlagHold() { flag_.clear(std::memory_order_release); }
  TFlagHold(const TFlagHold&) = delete;
  TFlagHold& operator=(const TFlagHold&) = delete;

 private:
  std::atomic_flag& flag_;
};

}  // namespace

TRecordPool::TRecordPool(std::size_t blockSize, TCarving carving)
    : blockSize_(RoundUp(std::max(blockSize, sizeof(TFreeBlock)))),
      carving_(carving),
      nextChunkBlocks_(kFirstChunkBlocks) {}

bool TRecordPool::Carves(std::size_t size) const {
  return carving_ == TCarving::FromChunks && RoundUp(size) == blockSize_;
}

void* TRecordPool::Allocate(std::size_t size) {
  if (!Carves(size)) return ::operator new(size);
  const TFlagHold hold(busy_);
  if (free_ != nullptr) return std::exchange(free_, free_->Next);
  if (next_ == end_) AddChunk();
  return std::exchange(next_, next_ + blockSize_);
}

void TRecordPool::Release(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (!Carves(size)) {
    ::operator delete(block);
    return;
  }
  const TFlagHold hold(busy_);
  free_ = new (block) TFreeBlock{free_};
}

void TRecordPool::AddChunk() {
  const std::size_t bytes = nextChunkBlocks_ * blockSize_;
  // new[] of bytes aligns for any fundamental type, and blocks are multiples of that alignment.
  chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
  next_ = chunks_.back().get();
  end_ = next_ + bytes;
  nextChunkBlocks_ = std::min(nextChunkBlocks_ * 2, kLargestChunkBlocks);
}

}  // namespace ventrolo
