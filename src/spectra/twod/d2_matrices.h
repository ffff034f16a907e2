// The matrices of Single intensities behind a 2D spectrum. A matrix has Columns (first index) and Rows
// (second index); its cells live in a temporary file of the process, which goes with the matrix, also
// when a load fails. The stored forms are written column line by column line:
//
//   Scaled16  block { empty block; factor: f32; per cell Round(value x factor): i16 }
//   Delta     block { empty block; factor: f32; per line the delta code below }
//   Raw       empty block; per cell f32
//
// The factor is 16382 over the largest absolute cell, so that every scaled value and every difference of
// two fits 16 bits; rounding is half to even. The delta code of a line: the first scaled value as i16, then
// for each further value the difference previous - current as one signed byte when it lies in -126..127,
// else the escape byte -128 and the difference as i16; a repeated difference is written as the run byte
// -127 and a count c, meaning that difference for c + 1 values. An empty matrix writes no data.
//
// An analysis matrix adds its statistics (mean, deviation, an estimate of the noise from its quietest
// region) and dark regions that the analysis leaves out:
//   block { block { empty block; analysed: bool; 9 results: f32 } mode: u8; columns, rows: i16; data }
// A processed matrix nests the results one level deeper and repeats maximum, minimum and absolute maximum
// after them. Mode 1 is Scaled16, 2 Delta, any other value Raw.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "spectra/twod/d2_areas.h"
#include "store/stream_matrix.h"

namespace ventrolo {

/// The reserved bytes of the delta code.
inline constexpr std::int8_t kDeltaRunMark = -127;
inline constexpr std::int8_t kDeltaWordEscape = -128;
/// The largest scaled magnitude of the compact forms.
inline constexpr float kScaled16Top = 16382.0f;
/// Columns and rows are 16 bits on the file.
inline constexpr int kMaxStoredLines = 32767;

enum class D2MatrixForm : std::uint8_t { Raw = 0, Scaled16 = 1, Delta = 2 };

/// Round(value x factor), halves to even, as the compact forms keep it; a value that is not finite is 0.
std::int32_t ScaledCell(float value, float factor);
/// The delta code of one line of scaled values.
void WriteDeltaLine(TBaseStream& stream, std::span<const std::int32_t> values);
/// Decodes count values; a run beyond the line or a difference that leaves 16 bits reports kStreamBadData.
void ReadDeltaLine(TBaseStream& stream, std::span<std::int32_t> values);

class TD2MRealArray {
 public:
  TD2MRealArray() = default;
  TD2MRealArray(std::span<const float> values) : items_(values.begin(), values.end()) {}

  int Count() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }
  /// Always zero-filled afterwards.
  void SetCount(int count);
  float Get(int index) const { return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)] : 0.0f; }
  void Put(int index, float value) {
    if (index >= 0 && index < Count()) items_[static_cast<std::size_t>(index)] = value;
  }
  std::span<const float> Items() const { return items_; }
  std::span<float> Items() { return items_; }

  /// Count Singles, or what the stream still holds of them.
  void ReadItems(TBaseStream& stream);
  void WriteItems(TBaseStream& stream) const;
  /// Count (32 bits), then the Singles.
  void Store(TBaseStream& stream) const;
  /// A count beyond what the stream holds reports kStreamBadData and leaves the array empty.
  void Load(TBaseStream& stream);

 private:
  std::vector<float> items_;
};

class TD2PointArray {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }
  void SetCount(int count) { items_.assign(static_cast<std::size_t>(std::max(count, 0)), TPoint{}); }
  std::span<TPoint> Items() { return items_; }

 private:
  std::vector<TPoint> items_;
};

class TD2StreamMatrix : public TSingleStreamMatrix {
 public:
  TD2StreamMatrix() = default;
  ~TD2StreamMatrix() override = default;

  int Columns() const { return Width(); }
  int Rows() const { return Height(); }
  bool IsEmpty() const { return Columns() < 1 || Rows() < 1; }
  /// Nothing when both are unchanged; the cells are 0 afterwards otherwise.
  void SetMatrixSize(int columns, int rows);

  void SetValue(int column, int row, float value) override {
    TSingleStreamMatrix::SetValue(column, row, value);
    Analysed = false;
  }
  void GetColumn(int column, TD2MRealArray& buffer);
  void GetRow(int row, TD2MRealArray& buffer);
  /// 0 beyond the buffer's end.
  void PutColumn(int column, const TD2MRealArray& buffer);
  /// The largest absolute cell; cells that are not finite are left out.
  float AbsMaxValue();
  virtual void Assign(TD2StreamMatrix& source);

  /// The factor 16382 / AbsMaxValue, 1 for an all-zero matrix.
  float StoreFactor();
  void StoreScaled16(TBaseStream& stream);
  void StoreDelta(TBaseStream& stream);
  void StoreRaw(TBaseStream& stream);
  void LoadScaled16(TBaseStream& stream);
  void LoadDelta(TBaseStream& stream);
  void LoadRaw(TBaseStream& stream);
  void StoreForm(TBaseStream& stream, D2MatrixForm form);
  void LoadForm(TBaseStream& stream, std::uint8_t mode);

  /// Column lines stored so far by the compact forms.
  double Progress = 0;
  /// True while the analysis results are valid; every SetValue clears it.
  bool Analysed = false;

 protected:
  /// Reads the sizes of a stored matrix (16 bits each) and sizes the matrix, refusing sizes whose cells the
  /// stream cannot hold at minBytesPerCell.
  void ReadStoredSize(TBaseStream& stream);
  void WriteStoredSize(TBaseStream& stream) const;

 private:
  void StoreCompact(TBaseStream& stream, bool delta);
  void LoadCompact(TBaseStream& stream, bool delta);
  TD2MRealArray lineBuffer_;
};

struct TD2AnalysisResults {
  float Mean = 0, StdDev = 0, NoiseMean = 0, NoiseStdDev = 0, NoiseAbsMax = 0, NoiseLevel = 0;
  float MaxValue = 0, MinValue = 0, AbsMax = 0;
};

/// The noise of one line: the smallest deviation of its segments and that segment's mean.
struct TLineNoise {
  float Noise = 0;
  float Offset = 0;
};
/// Only segments that lie wholly inside the line are used; an empty line gives 0 and 0.
TLineNoise LineNoise(std::span<const float> line, int segments);

class TD2AnalysisMatrix : public TD2StreamMatrix {
 public:
  static constexpr int kNoiseSegments = 16;

  void Assign(TD2StreamMatrix& source) override;
  /// Computes the results once; nothing while Analysed is set.
  void Analyse(bool withProfile, bool byColumns);
  /// The dark-region fill inside an enabled dark region, else the cell.
  float MaskedValue(int column, int row);
  TLineNoise ColumnNoise(int column);
  TLineNoise RowNoise(int row);

  void Store(D2MatrixForm mode, TBaseStream& stream);
  void Load(TBaseStream& stream);

  TD2AnalysisResults Results;
  TD2DarkRegionsColl DarkRegions;
  float DarkFill = 0;

 protected:
  /// The level of the stored form that holds the results; reading answers whether it held them.
  virtual void WriteHeader(TBaseStream& stream) const;
  virtual bool ReadHeader(TBaseStream& stream);
  void WriteResults(TBaseStream& stream) const;
  void ReadResults(TBaseStream& stream);
};

class TD2ProcessedMatrix : public TD2AnalysisMatrix {
 public:
  /// The analysed absolute maximum, 1 when it is 0.
  float AnalysedAbsMax();

 protected:
  void WriteHeader(TBaseStream& stream) const override;
  bool ReadHeader(TBaseStream& stream) override;
};

}  // namespace ventrolo
