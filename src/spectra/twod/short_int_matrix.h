// The integer matrix of a 2D display map: RowCount rows of ColCount signed 32-bit cells, the largest
// magnitude put since the last clear and the noise level of the data shown. Resampling keeps peaks
// visible: every target cell keeps the value of largest magnitude that reaches it.
//
// Stored form (marked blocks):
//   block { block { block { empty block; columns, rows, max: i32; noise: f32; cells: i32 row by row }
//   scaled noise: f32 } columns, rows, scaled max (16383): i16; cells x 16383 / max: i16 row by row }
// The older form has an empty third block and only the scaled noise in the second; the oldest an empty
// second block. Older forms are scaled back so that their maximum becomes 214748364.
#pragma once

#include <cstdint>
#include <vector>

namespace ventrolo {

class TBaseStream;

class TD2ShortIntMatrix {
 public:
  /// The maximum that the older forms are scaled to.
  static constexpr std::int32_t kFullScale = 214748364;
  static constexpr std::int32_t kStoredScale = 16383;

  int RowCount() const { return rows_; }
  int ColCount() const { return columns_; }
  std::int32_t MaxAbs() const { return maxAbs_; }

  /// Nothing when unchanged; new cells are 0.
  void SetSize(int rowCount, int colCount);
  void Clear();
  void Assign(const TD2ShortIntMatrix& source);
  /// 0 without cells; the indices are held in their ranges.
  std::int32_t Get(int row, int column) const;
  /// Ignored outside the ranges.
  void Put(int row, int column, std::int32_t value);
  std::int32_t MaxAbsOr1() const { return maxAbs_ != 0 ? maxAbs_ : 1; }
  float NoiseOrMax() const { return Noise != 0 ? Noise : static_cast<float>(MaxAbsOr1()); }
  void ZeroCells();
  /// The value at a fractional position, from the cell and its neighbours towards the position.
  float Interpolate(float rowPos, float colPos) const;
  /// Fills this matrix from one of another size.
  void ResampleMax(const TD2ShortIntMatrix& source);
  bool SameAs(const TD2ShortIntMatrix* other) const;

  void Store(TBaseStream& stream) const;
  void StoreV1(TBaseStream& stream) const;
  /// Counts that the stream cannot hold report kStreamBadData and leave the matrix empty.
  void Load(TBaseStream& stream);

  float Noise = 0;

 private:
  void Offer(int row, int column, std::int32_t value);
  void WriteScaled(TBaseStream& stream) const;
  /// Reads the 16-bit sizes and cells of the older forms and scales them back; answers the factor.
  double ReadScaled(TBaseStream& stream);

  int rows_ = 0;
  int columns_ = 0;
  std::int32_t maxAbs_ = 0;
  std::vector<std::int32_t> cells_;
};

}  // namespace ventrolo
