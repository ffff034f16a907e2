// A matrix of numbers too large to keep in memory at once, such as the data of a 2D spectrum. The cells
// live in a temporary file of the program's private folder, in rectangular blocks of power-of-two sizes
// stored column by column; at most 2 x max(blocks across, blocks down) blocks are held in memory, and when
// that many are, the half used least recently is written back and dropped. Two precisions: 4-byte cells
// (TSingleStreamMatrix, with an iterator and a visit of every cell) and 8-byte cells
// (TDoubleStreamMatrix, with a stream form, docs/formats.md "Spectroscopy documents").
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/buf_stream.h"
#include "base/stream.h"

namespace ventrolo {

template <typename Cell>
class TNumberStreamMatrix;

template <typename Cell>
struct TMatrixBlock {
  int BlockX = 0;
  int BlockY = 0;
  int BlockW = 0;
  int BlockH = 0;
  std::int64_t StreamPos = 0;
  bool Modified = false;
  std::uint64_t LastUse = 0;
  std::vector<Cell> Data;
};

/// Walks the cells in the order of ForEachCell: block columns, block rows, then each block's columns.
template <typename Cell>
class TNumberStreamMatrixIterator {
 public:
  explicit TNumberStreamMatrixIterator(TNumberStreamMatrix<Cell>& matrix) : matrix_(matrix) { Reset(); }
  ~TNumberStreamMatrixIterator() { ReleaseBlock(); }
  TNumberStreamMatrixIterator(const TNumberStreamMatrixIterator&) = delete;
  TNumberStreamMatrixIterator& operator=(const TNumberStreamMatrixIterator&) = delete;

  void Reset();
  Cell Value() const { return block_ ? block_->Data[static_cast<std::size_t>(cellIndex_)] : Cell{}; }
  void Next();
  bool AtEnd() const { return eof_; }
  int X() const { return bx_ * matrix_.BlockWidth() + dx_; }
  int Y() const { return by_ * matrix_.BlockHeight() + dy_; }

 private:
  void LoadBlock();
  void ReleaseBlock();

  TNumberStreamMatrix<Cell>& matrix_;
  int bx_ = 0, by_ = 0, dx_ = 0, dy_ = 0, columnBase_ = 0, cellIndex_ = 0, blockIdx_ = 0;
  int rowsInBlock_ = 0, colsInBlock_ = 0;
  TMatrixBlock<Cell>* block_ = nullptr;
  std::unique_ptr<TMatrixBlock<Cell>> own_;
  bool eof_ = true;
};

template <typename Cell>
class TNumberStreamMatrix {
 public:
  static constexpr std::size_t kStreamBuffer = 32768;
  static constexpr int kDefaultBlockSize = 128;
  static constexpr std::int64_t kCellSize = sizeof(Cell);

  TNumberStreamMatrix() : stream_(kStreamBuffer) { SetBlockSize(kDefaultBlockSize, kDefaultBlockSize); }
  virtual ~TNumberStreamMatrix() = default;
  TNumberStreamMatrix(const TNumberStreamMatrix&) = delete;
  TNumberStreamMatrix& operator=(const TNumberStreamMatrix&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BlockWidth() const { return blockWidth_; }
  int BlockHeight() const { return blockHeight_; }
  int BlocksX() const { return blocksX_; }
  int BlocksY() const { return blocksY_; }
  int MaxBlocks() const { return maxBlocks_; }
  int CachedBlocks() const { return static_cast<int>(blocks_.size()); }
  /// Whether the temporary file took every write so far.
  bool IsOK() const { return stream_.IsOK(); }

  /// Clears the matrix: every cell is 0 afterwards.
  void SetSize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    SetBlockSize(blockWidth_, blockHeight_);
  }
  /// Rounds each size down to a power of two (0 becomes 1) and clears the matrix.
  void SetBlockSize(int width, int height);

  /// 0 outside the matrix.
  virtual Cell GetValue(int x, int y) {
    TMatrixBlock<Cell>* block = Touch(x, y);
    return block ? block->Data[CellIndex(*block, x, y)] : Cell{};
  }
  /// Ignored outside the matrix.
  virtual void SetValue(int x, int y, Cell value) {
    TMatrixBlock<Cell>* block = Touch(x, y);
    if (!block) return;
    block->Data[CellIndex(*block, x, y)] = value;
    block->Modified = true;
  }
  void FlushBlocks() {
    for (auto& block : blocks_) WriteBack(*block);
  }

  /// Takes the source's size, block size and cells.
  void Assign(TNumberStreamMatrix& source);
  /// Calls visit(x, y, cell) for every cell in block order; with modify the cells it changes are kept.
  /// The visit changes no use stamp and drops no block.
  void ForEachCell(const std::function<void(int, int, Cell&)>& visit, bool modify);
  std::unique_ptr<TNumberStreamMatrixIterator<Cell>> CreateIterator() {
    return std::make_unique<TNumberStreamMatrixIterator<Cell>>(*this);
  }

  /// A value block with an empty header: width, height, block width and height, then the cell stream.
  void Store(TBaseStream& stream);
  /// Replaces the matrix by the stored one; the stream's status tells whether it was whole.
  void Load(TBaseStream& stream);

 private:
  friend class TNumberStreamMatrixIterator<Cell>;

  std::int64_t CellStreamSize() const {
    return std::int64_t{blockWidth_} * blocksX_ * blockHeight_ * blocksY_ * kCellSize;
  }
  int BlockIndexOf(int bx, int by) const { return bx * blocksY_ + by; }
  std::size_t CellIndex(const TMatrixBlock<Cell>& block, int x, int y) const {
    const int dx = x - block.BlockX * blockWidth_;
    const int dy = y - block.BlockY * blockHeight_;
    return static_cast<std::size_t>(dx) * static_cast<std::size_t>(block.BlockH) + static_cast<std::size_t>(dy);
  }
  std::unique_ptr<TMatrixBlock<Cell>> ReadBlock(int bx, int by);
  void WriteBack(TMatrixBlock<Cell>& block);
  TMatrixBlock<Cell>* Touch(int x, int y);
  void Evict();

  int width_ = 0, height_ = 0;
  int blockWidth_ = 1, blockHeight_ = 1, blockWidthShift_ = 0, blockHeightShift_ = 0;
  int blocksX_ = 0, blocksY_ = 0, maxBlocks_ = 0;
  std::uint64_t clock_ = 0;
  std::vector<std::unique_ptr<TMatrixBlock<Cell>>> blocks_;
  std::vector<TMatrixBlock<Cell>*> blockIndex_;
  TTempFileStream stream_;
};

using TSingleStreamMatrix = TNumberStreamMatrix<float>;
using TDoubleStreamMatrix = TNumberStreamMatrix<double>;

extern template class TNumberStreamMatrix<float>;
extern template class TNumberStreamMatrix<double>;
extern template class TNumberStreamMatrixIterator<float>;
extern template class TNumberStreamMatrixIterator<double>;

}  // namespace ventrolo
