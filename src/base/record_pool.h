// Where the atoms and bonds of molecules live in memory. Each kind has a pool of equal blocks carved in
// order from large chunks, so that the records made one after the other (by a load, a copy, a drawing) lie side
// by side, and a walk over a molecule's lists reads memory in sequence instead of jumping between heap blocks
// scattered among the small ones that each record owns. A freed block is the first the next record of its kind
// takes. The chunks stay with the pool until the program ends.
//
// A derived class of another size, and every record under the address sanitiser (so that a use after free is
// still caught), is a heap block of its own.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace ventrolo {

class TRecordPool {
 public:
  /// Whether a pool carves its blocks from chunks or leaves every block to the heap.
  enum class TCarving { FromChunks, OnTheHeap };
  /// Under the address sanitiser every record is a heap block of its own, so that a use after free is caught.
#if defined(__SANITIZE_ADDRESS__)
  static constexpr TCarving kRecordCarving = TCarving::OnTheHeap;
#else
  static constexpr TCarving kRecordCarving = TCarving::FromChunks;
#endif

  /// Blocks of blockSize bytes, aligned for any type.
  explicit TRecordPool(std::size_t blockSize, TCarving carving = kRecordCarving);
  TRecordPool(const TRecordPool&) = delete;
  TRecordPool& operator=(const TRecordPool&) = delete;

  /// A block when size is the pool's block size, else a heap block.
  void* Allocate(std::size_t size);
  /// Takes back what Allocate gave for the same size.
  void Release(void* block, std::size_t size) noexcept;

 private:
  struct TFreeBlock {
    TFreeBlock* Next;
  };
  void AddChunk();

  bool Carves(std::size_t size) const;

  std::size_t blockSize_;
  TCarving carving_;
  std::size_t nextChunkBlocks_;
  // Held only for the few steps that take or give back a block. A block is taken for every atom read, and a
  // mutex cost more than those steps; a thread that finds the flag held gives way until it is free.
  std::atomic_flag busy_;
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
  TFreeBlock* free_ = nullptr;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
};

/// The pool of one record class, made on first use and never destroyed, since records may outlive every other
/// static object.
template <typename T>
TRecordPool& RecordPoolOf() {
  static TRecordPool* pool = new TRecordPool(sizeof(T));
  return *pool;
}

}  // namespace ventrolo
