#include "store/stream_matrix.h"

#include <bit>
#include <cstring>

#include "base/stream_errors.h"

namespace ventrolo {

namespace {

int ShiftOf(int size) {
  int shift = 0;
  for (int rest = size >> 1; rest > 0; rest >>= 1) ++shift;
  return shift;
}

/// Block sizes beyond this are refused from a stream: a block must fit in memory.
constexpr int kMaxBlockSide = 1 << 14;

}  // namespace

template <typename Cell>
void TNumberStreamMatrix<Cell>::SetBlockSize(int width, int height) {
  blockWidthShift_ = ShiftOf(std::clamp(width, 0, kMaxBlockSide));
  blockHeightShift_ = ShiftOf(std::clamp(height, 0, kMaxBlockSide));
  blockWidth_ = 1 << blockWidthShift_;
  blockHeight_ = 1 << blockHeightShift_;
  blocksX_ = width_ / blockWidth_ + (width_ % blockWidth_ != 0 ? 1 : 0);
  blocksY_ = height_ / blockHeight_ + (height_ % blockHeight_ != 0 ? 1 : 0);
  blocks_.clear();
  blockIndex_.assign(static_cast<std::size_t>(blocksX_) * static_cast<std::size_t>(blocksY_), nullptr);
  maxBlocks_ = 2 * std::max(blocksX_, blocksY_);
  stream_.SeekTo(0);
  stream_.Truncate();
  stream_.WriteZeros(static_cast<std::size_t>(CellStreamSize()));
}

template <typename Cell>
std::unique_ptr<TMatrixBlock<Cell>> TNumberStreamMatrix<Cell>::ReadBlock(int bx, int by) {
  auto block = std::make_unique<TMatrixBlock<Cell>>();
  block->BlockX = bx;
  block->BlockY = by;
  block->BlockW = blockWidth_;
  block->BlockH = blockHeight_;
  block->StreamPos = std::int64_t{BlockIndexOf(bx, by)} * blockWidth_ * blockHeight_ * kCellSize;
  block->Data.assign(static_cast<std::size_t>(blockWidth_) * static_cast<std::size_t>(blockHeight_), Cell{});
  stream_.SeekTo(block->StreamPos);
  stream_.Read(block->Data.data(), block->Data.size() * sizeof(Cell));
  return block;
}

template <typename Cell>
void TNumberStreamMatrix<Cell>::WriteBack(TMatrixBlock<Cell>& block) {
  if (!block.Modified) return;
  stream_.SeekTo(block.StreamPos);
  stream_.Write(block.Data.data(), block.Data.size() * sizeof(Cell));
  block.Modified = false;
}

template <typename Cell>
void TNumberStreamMatrix<Cell>::Evict() {
  std::sort(blocks_.begin(), blocks_.end(), [](const auto& a, const auto& b) { return a->LastUse > b->LastUse; });
  const std::size_t keep = static_cast<std::size_t>(maxBlocks_ / 2);
  while (blocks_.size() > keep) {
    TMatrixBlock<Cell>& block = *blocks_.back();
    blockIndex_[static_cast<std::size_t>(BlockIndexOf(block.BlockX, block.BlockY))] = nullptr;
    WriteBack(block);
    blocks_.pop_back();
  }
}

template <typename Cell>
TMatrixBlock<Cell>* TNumberStreamMatrix<Cell>::Touch(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
  const int bx = x >> blockWidthShift_;
  const int by = y >> blockHeightShift_;
  const auto index = static_cast<std::size_t>(BlockIndexOf(bx, by));
  TMatrixBlock<Cell>* block = blockIndex_[index];
  if (!block) {
    if (std::ssize(blocks_) >= maxBlocks_) Evict();
    blocks_.push_back(ReadBlock(bx, by));
    block = blocks_.back().get();
    blockIndex_[index] = block;
  }
  block->LastUse = clock_++;
  return block;
}

template <typename Cell>
void TNumberStreamMatrix<Cell>::Assign(TNumberStreamMatrix& source) {
  if (&source == this) return;
  source.FlushBlocks();
  width_ = source.width_;
  height_ = source.height_;
  // The cell stream is laid out by block size: the copy is only meaningful with the source's.
  SetBlockSize(source.blockWidth_, source.blockHeight_);
  source.stream_.SeekTo(0);
  stream_.SeekTo(0);
  stream_.CopyFrom(source.stream_, source.CellStreamSize());
}

template <typename Cell>
void TNumberStreamMatrix<Cell>::ForEachCell(const std::function<void(int, int, Cell&)>& visit, bool modify) {
  for (int bx = 0; bx < blocksX_; ++bx) {
    for (int by = 0; by < blocksY_; ++by) {
      TMatrixBlock<Cell>* block = blockIndex_[static_cast<std::size_t>(BlockIndexOf(bx, by))];
      std::unique_ptr<TMatrixBlock<Cell>> own;
      if (!block) {
        own = ReadBlock(bx, by);
        block = own.get();
      }
      const int columns = std::min(blockWidth_, width_ - bx * blockWidth_);
      const int rows = std::min(blockHeight_, height_ - by * blockHeight_);
      for (int dx = 0; dx < columns; ++dx) {
        for (int dy = 0; dy < rows; ++dy) {
          Cell& cell = block->Data[static_cast<std::size_t>(dx) * static_cast<std::size_t>(block->BlockH) +
                                   static_cast<std::size_t>(dy)];
          if (modify) {
            visit(bx * blockWidth_ + dx, by * blockHeight_ + dy, cell);
          } else {
            Cell copy = cell;
            visit(bx * blockWidth_ + dx, by * blockHeight_ + dy, copy);
          }
        }
      }
      if (modify) block->Modified = true;
      if (own) WriteBack(*own);
    }
  }
}

template <typename Cell>
void TNumberStreamMatrix<Cell>::Store(TBaseStream& stream) {
  FlushBlocks();
  stream.BeginWriteEmptyHeader();
  stream.WriteLong(width_);
  stream.WriteLong(height_);
  stream.WriteLong(blockWidth_);
  stream.WriteLong(blockHeight_);
  stream_.SeekTo(0);
  stream.CopyFrom(stream_, CellStreamSize());
  if (!stream_.IsOK()) stream.Error(kStreamWriteError, 0);
  stream.EndWriteValueBlock();
}

template <typename Cell>
void TNumberStreamMatrix<Cell>::Load(TBaseStream& stream) {
  stream.BeginReadValueBlockEmpty();
  const std::int32_t width = stream.ReadLong();
  const std::int32_t height = stream.ReadLong();
  const std::int32_t blockWidth = stream.ReadLong();
  const std::int32_t blockHeight = stream.ReadLong();
  if (stream.IsOK()) {
    const bool sane = width >= 0 && height >= 0 && blockWidth > 0 && blockHeight > 0 && blockWidth <= kMaxBlockSide &&
                      blockHeight <= kMaxBlockSide;
    const std::int64_t bw = std::bit_floor(static_cast<std::uint32_t>(std::max(blockWidth, 1)));
    const std::int64_t bh = std::bit_floor(static_cast<std::uint32_t>(std::max(blockHeight, 1)));
    const std::int64_t cells = sane ? ((width + bw - 1) / bw) * bw * ((height + bh - 1) / bh) * bh : -1;
    // The cells must all be in the stream before a temporary file of their size is made.
    if (!sane || cells * kCellSize > stream.GetSize() - stream.GetPos()) {
      stream.Error(kStreamBadData, stream.GetPos());
    } else {
      width_ = width;
      height_ = height;
      SetBlockSize(blockWidth, blockHeight);
      stream_.SeekTo(0);
      stream_.CopyFrom(stream, CellStreamSize());
    }
  }
  stream.EndReadBlock();
}

// --- The iterator -----------------------------------------------------------------------------------

template <typename Cell>
void TNumberStreamMatrixIterator<Cell>::Reset() {
  bx_ = by_ = dx_ = dy_ = columnBase_ = cellIndex_ = 0;
  rowsInBlock_ = std::min(matrix_.blockHeight_, matrix_.height_);
  colsInBlock_ = std::min(matrix_.blockWidth_, matrix_.width_);
  ReleaseBlock();
  blockIdx_ = 0;
  LoadBlock();
  eof_ = blockIdx_ >= std::ssize(matrix_.blockIndex_);
}

template <typename Cell>
void TNumberStreamMatrixIterator<Cell>::LoadBlock() {
  block_ = nullptr;
  if (blockIdx_ < 0 || blockIdx_ >= std::ssize(matrix_.blockIndex_)) return;
  block_ = matrix_.blockIndex_[static_cast<std::size_t>(blockIdx_)];
  if (!block_) {
    own_ = matrix_.ReadBlock(bx_, by_);
    block_ = own_.get();
  }
}

template <typename Cell>
void TNumberStreamMatrixIterator<Cell>::ReleaseBlock() {
  if (own_) {
    matrix_.WriteBack(*own_);
    own_.reset();
  }
  block_ = nullptr;
}

template <typename Cell>
void TNumberStreamMatrixIterator<Cell>::Next() {
  if (eof_) return;
  if (++dy_ >= rowsInBlock_) {
    dy_ = 0;
    ++dx_;
    columnBase_ = (block_ ? block_->BlockH : matrix_.blockHeight_) * dx_;
  }
  if (dx_ >= colsInBlock_) {
    dx_ = 0;
    columnBase_ = 0;
    ++by_;
    rowsInBlock_ = std::min(matrix_.blockHeight_, matrix_.height_ - matrix_.blockHeight_ * by_);
    ReleaseBlock();
    ++blockIdx_;
    if (by_ >= matrix_.blocksY_) {
      by_ = 0;
      rowsInBlock_ = std::min(matrix_.blockHeight_, matrix_.height_);
      ++bx_;
      colsInBlock_ = std::min(matrix_.blockWidth_, matrix_.width_ - matrix_.blockWidth_ * bx_);
      eof_ = matrix_.blocksX_ <= bx_;
    }
    if (!eof_) LoadBlock();
  }
  cellIndex_ = columnBase_ + dy_;
}

template class TNumberStreamMatrix<float>;
template class TNumberStreamMatrix<double>;
template class TNumberStreamMatrixIterator<float>;
template class TNumberStreamMatrixIterator<double>;

}  // namespace ventrolo
