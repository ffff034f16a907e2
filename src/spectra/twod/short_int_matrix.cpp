#include "spectra/twod/short_int_matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/geometry.h"
#include "base/stream.h"
#include "spectra/twod/stream_forms.h"

namespace ventrolo {

namespace {

std::int32_t Magnitude(std::int32_t value) { return value == INT32_MIN ? INT32_MAX : std::abs(value); }

std::int32_t RoundClamped(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::nearbyint(value), -2147483647.0, 2147483647.0));
}

}  // namespace

void TD2ShortIntMatrix::SetSize(int rowCount, int colCount) {
  if (rowCount == rows_ && colCount == columns_) return;
  Clear();
  if (rowCount < 1 || colCount < 1) return;
  rows_ = rowCount;
  columns_ = colCount;
  cells_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), 0);
}

void TD2ShortIntMatrix::Clear() {
  cells_.clear();
  rows_ = columns_ = 0;
  maxAbs_ = 0;
}

void TD2ShortIntMatrix::Assign(const TD2ShortIntMatrix& source) {
  if (&source == this) return;
  SetSize(source.rows_, source.columns_);
  maxAbs_ = source.maxAbs_;
  Noise = source.Noise;
  cells_ = source.cells_;
}

std::int32_t TD2ShortIntMatrix::Get(int row, int column) const {
  if (cells_.empty()) return 0;
  row = std::clamp(row, 0, rows_ - 1);
  column = std::clamp(column, 0, columns_ - 1);
  return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
}

void TD2ShortIntMatrix::Put(int row, int column, std::int32_t value) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)] = value;
  maxAbs_ = std::max(maxAbs_, Magnitude(value));
}

void TD2ShortIntMatrix::ZeroCells() {
  std::fill(cells_.begin(), cells_.end(), 0);
  maxAbs_ = 0;
}

float TD2ShortIntMatrix::Interpolate(float rowPos, float colPos) const {
  const int row = RoundClamped(rowPos);
  const int column = RoundClamped(colPos);
  const double v0 = Get(row, column);
  const int nextRow = row >= rowPos ? row - 1 : row + 1;
  const int nextColumn = column >= colPos ? column - 1 : column + 1;
  return static_cast<float>(v0 + std::fabs(rowPos - row) * (Get(nextRow, column) - v0) +
                            std::fabs(colPos - column) * (Get(row, nextColumn) - v0));
}

void TD2ShortIntMatrix::Offer(int row, int column, std::int32_t value) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  if (Magnitude(value) > Magnitude(Get(row, column))) Put(row, column, value);
}

void TD2ShortIntMatrix::ResampleMax(const TD2ShortIntMatrix& source) {
  ZeroCells();
  if (cells_.empty() || source.cells_.empty()) return;
  const TRect target{0, 0, columns_ - 1, rows_ - 1};
  const TRect from{0, 0, source.columns_ - 1, source.rows_ - 1};
  TRPoint scale, offset, back, backOffset;
  CalcRectMapping(target, from, scale, offset);
  CalcRectMapping(from, target, back, backOffset);
  const bool finerX = std::fabs(scale.X) < 1, finerY = std::fabs(scale.Y) < 1;
  if (finerX && finerY) {
    for (int i = 0; i < rows_; ++i) {
      for (int j = 0; j < columns_; ++j) {
        Offer(i, j, RoundClamped(std::floor(source.Interpolate(i * scale.Y + offset.Y, j * scale.X + offset.X))));
      }
    }
  } else if (!finerX && !finerY) {
    for (int r = 0; r < source.rows_; ++r) {
      for (int c = 0; c < source.columns_; ++c) {
        Offer(RoundClamped(r * back.Y + backOffset.Y), RoundClamped(c * back.X + backOffset.X), source.Get(r, c));
      }
    }
  } else if (finerX) {
    for (int r = 0; r < source.rows_; ++r) {
      for (int j = 0; j < columns_; ++j) {
        Offer(RoundClamped(r * back.Y + backOffset.Y), j,
              RoundClamped(source.Interpolate(static_cast<float>(r), j * scale.X + offset.X)));
      }
    }
  } else {
    for (int i = 0; i < rows_; ++i) {
      for (int c = 0; c < source.columns_; ++c) {
        Offer(i, RoundClamped(c * back.X + backOffset.X),
              RoundClamped(source.Interpolate(i * scale.Y + offset.Y, static_cast<float>(c))));
      }
    }
  }
}

bool TD2ShortIntMatrix::SameAs(const TD2ShortIntMatrix* other) const {
  return other && other->rows_ == rows_ && other->columns_ == columns_ && other->cells_ == cells_;
}

void TD2ShortIntMatrix::WriteScaled(TBaseStream& stream) const {
  const double factor = maxAbs_ != 0 ? static_cast<double>(kStoredScale) / maxAbs_ : 1.0;
  WriteInt16Field(stream, columns_, "A display map with this many columns");
  WriteInt16Field(stream, rows_, "A display map with this many rows");
  stream.WriteSmallInt(static_cast<std::int16_t>(RoundClamped(maxAbs_ * factor)));
  for (const std::int32_t cell : cells_) stream.WriteSmallInt(static_cast<std::int16_t>(RoundClamped(cell * factor)));
}

void TD2ShortIntMatrix::Store(TBaseStream& stream) const {
  const double factor = maxAbs_ != 0 ? static_cast<double>(kStoredScale) / maxAbs_ : 1.0;
  TWriteMarker marker(stream);
  marker.BeginBlock();
  marker.BeginBlock();
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  stream.WriteLong(columns_);
  stream.WriteLong(rows_);
  stream.WriteLong(maxAbs_);
  stream.WriteSingle(Noise);
  for (const std::int32_t cell : cells_) stream.WriteLong(cell);
  marker.EndBlock();
  stream.WriteSingle(static_cast<float>(RoundClamped(Noise * factor)));
  marker.EndBlock();
  WriteScaled(stream);
  marker.EndBlock();
}

void TD2ShortIntMatrix::StoreV1(TBaseStream& stream) const {
  const double factor = maxAbs_ != 0 ? static_cast<double>(kStoredScale) / maxAbs_ : 1.0;
  TWriteMarker marker(stream);
  marker.BeginBlock();
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  stream.WriteSingle(static_cast<float>(Noise * factor));
  marker.EndBlock();
  WriteScaled(stream);
  marker.EndBlock();
}

double TD2ShortIntMatrix::ReadScaled(TBaseStream& stream) {
  const int columns = stream.ReadSmallInt();
  const int rows = stream.ReadSmallInt();
  const std::int32_t storedMax = stream.ReadSmallInt();
  const std::int64_t cells = columns > 0 && rows > 0 ? std::int64_t{columns} * rows : 0;
  if (!stream.IsOK() || BoundedCount(stream, cells, 2) != cells) return 1.0;
  SetSize(rows, columns);
  // A stored maximum of 0 (an all-zero map) keeps the values as they are.
  const double factor = storedMax != 0 ? static_cast<double>(kFullScale) / storedMax : 1.0;
  maxAbs_ = 0;
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) Put(row, column, RoundClamped(stream.ReadSmallInt() * factor));
  }
  return factor;
}

void TD2ShortIntMatrix::Load(TBaseStream& stream) {
  Clear();
  Noise = 0;
  const TReadBlockBounds outer = BeginReadMarkedBlock(stream);
  TReadBlockBounds second;
  if (EnterBlockWithData(stream, second)) {
    TReadBlockBounds third;
    if (EnterBlockWithData(stream, third)) {
      SkipMarkedBlock(stream);
      const int columns = stream.ReadLong();
      const int rows = stream.ReadLong();
      const std::int32_t maxAbs = stream.ReadLong();
      const float noise = stream.ReadSingle();
      const std::int64_t cells = columns > 0 && rows > 0 ? std::int64_t{columns} * rows : 0;
      if (stream.IsOK() && BoundedCount(stream, cells, 4) == cells) {
        SetSize(rows, columns);
        for (std::int32_t& cell : cells_) cell = stream.ReadLong();
        maxAbs_ = maxAbs;
        Noise = noise;
      }
      EndReadBlockAt(stream, second);
      EndReadBlockAt(stream, outer);
      if (!stream.IsOK()) Clear();
      return;
    }
    const float scaledNoise = stream.ReadSingle();
    EndReadBlockAt(stream, second);
    const double factor = ReadScaled(stream);
    Noise = static_cast<float>(scaledNoise * factor);
  } else {
    ReadScaled(stream);
  }
  EndReadBlockAt(stream, outer);
  if (!stream.IsOK()) Clear();
}

}  // namespace ventrolo
