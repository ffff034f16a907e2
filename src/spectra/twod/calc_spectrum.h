// A calculated 2D spectrum: its parameter record, the processed data with its source parts and the
// matrices derived from them, and the axis routines that turn data-point indices into units.
//
// The parameter record is stored in a tagged form: one ignored byte, then entries of a tag byte, a length
// byte and that many payload bytes, up to the tag 0. Readers skip entries they do not know by their length.
//
// The stored data set: block { block { block { value block with a 1-byte header, bit 0: the saved
// parameters follow } } kind: u8; unprocessed: bool; the processed matrix; unless unprocessed the raw
// matrix; then projection 1, the base matrix and projection 2 } - each matrix in the processed matrix
// form. A file of the older version has an empty second block and, unless the mode's bit 6 is set, its
// projections in the order 2, base, 1.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/geometry.h"
#include "spectra/twod/d2_matrices.h"

namespace ventrolo {

class TBaseObject;

struct TD2DimParams {
  static constexpr std::uint16_t kFlagBit0 = 0x0001;
  static constexpr std::uint16_t kFlagReversed = 0x0004;
  static constexpr std::uint16_t kFlagTimeDomain = 0x8000;

  std::uint16_t Flags = 0;
  std::uint16_t DimOptions = 0;
  std::int32_t Points = 0;
  float Width = 0;
  /// Divides width and centre into ppm.
  float Frequency = 0;
  float Centre = 0;
  float EndValue = 0;
  float DimValue = 0;
  std::uint8_t DimByte = 0;
  std::int32_t DimData = 0;
};

struct TD2CalcParams {
  static constexpr std::uint16_t kModeSwapped = 0x0008;
  static constexpr std::uint16_t kModeBit6 = 0x0040;
  static constexpr std::uint16_t kKindMask = 0x7F00;
  static constexpr std::size_t kLongText = 255;
  static constexpr std::size_t kShortText = 32;
  static constexpr float kNoLevel = -300.0f;

  std::uint16_t Mode = 0;
  std::uint16_t Options = 0;
  float Level = kNoLevel;
  std::int32_t Number = 0;
  std::string Text1, Text2, ShortText1, Text3, Text4, ShortText2, Text5, Text6, Text7, Text8;
  float TimeEnd = 0;
  std::uint16_t Extra = 0;
  /// Dimension 1, then dimension 2.
  std::array<TD2DimParams, 2> Dims{};
};

/// Reads the tagged form into a cleared record.
void ReadCalcParams(TBaseStream& stream, TD2CalcParams& params);
/// Writes every field of the record in the tagged form.
void WriteCalcParams(TBaseStream& stream, const TD2CalcParams& params);

/// The processing kinds and the index of the matrix that holds each.
inline constexpr std::array<std::uint16_t, 7> kProcessingKinds = {256, 512, 1024, 2048, 4096, 8192, 16384};
int KindIndex(std::uint16_t kind);

/// The source parts of processed data (real RR, imaginary parts IR, RI and II) and the matrices derived
/// from them: 0 magnitude, 1 power, 2 phased in both dimensions, 3 and 4 phased in the first then power or
/// magnitude, 5 and 6 phased in the second then power or magnitude, 7 a copy of RR. The derived ones are
/// made when first asked for.
class TD2ProcessedData {
 public:
  static constexpr int kKinds = 8;
  static constexpr int kCopyKind = 7;

  TD2ProcessedMatrix& RR() { return Source(rr_); }
  TD2ProcessedMatrix& IR() { return Source(ir_); }
  TD2ProcessedMatrix& RI() { return Source(ri_); }
  TD2ProcessedMatrix& II() { return Source(ii_); }
  /// 0 real data only, 1 with RI, 2 with all four parts.
  std::uint8_t PartsCount() const;

  void SelectKind(int index);
  int CurrentKind() const { return current_; }
  /// Fills the kind matrix from the source parts by its formula.
  void ComputeKindMatrix(int index);
  /// Computes the current matrix when it is empty.
  TD2AnalysisMatrix& CurrentKindMatrix();

  /// Phase start and increment of the first and the second dimension, in radians.
  float P1 = 0, P3 = 0, P4 = 0, P6 = 0;

 private:
  static TD2ProcessedMatrix& Source(std::unique_ptr<TD2ProcessedMatrix>& part) {
    if (!part) part = std::make_unique<TD2ProcessedMatrix>();
    return *part;
  }
  TD2AnalysisMatrix& Kind(int index);

  std::unique_ptr<TD2ProcessedMatrix> rr_, ir_, ri_, ii_;
  std::array<std::unique_ptr<TD2AnalysisMatrix>, kKinds> kinds_;
  int current_ = kCopyKind;
};

struct TD2SavedParams {
  static constexpr std::uint8_t kMaxEntries = 2;
  std::uint8_t Count = 0;
  TD2CalcParams Params;
  std::array<std::unique_ptr<TBaseObject>, kMaxEntries> Spectra;
  std::array<std::unique_ptr<TBaseObject>, kMaxEntries> SpectraParams;
};

/// The shared data set of a calculated spectrum; its matrices are read from the pending stream on first use.
class TD2CalcSpectrumData {
 public:
  static constexpr std::uint16_t kVersionOld = 400;
  static constexpr std::uint16_t kVersionNew = 450;
  /// The stored kind byte of a data set without matrices.
  static constexpr std::uint8_t kKindWithoutData = 3;

  TD2CalcSpectrumData();
  ~TD2CalcSpectrumData();
  TD2CalcSpectrumData(const TD2CalcSpectrumData&) = delete;
  TD2CalcSpectrumData& operator=(const TD2CalcSpectrumData&) = delete;

  /// Runs the loader when a stream is pending.
  TD2ProcessedData& ProcessedHolder();
  TD2AnalysisMatrix& CurrentMatrix() { return ProcessedHolder().CurrentKindMatrix(); }
  TD2ProcessedMatrix& RawMatrix() { return ProcessedHolder().RR(); }
  /// Projection 1 (RI) or 2 (II).
  TD2ProcessedMatrix& ProjectionMatrix(int index) {
    return index == 1 ? ProcessedHolder().RI() : ProcessedHolder().II();
  }
  std::uint16_t GetKind() const { return Params.Mode & TD2CalcParams::kKindMask; }
  /// A known kind marks the data processed; 0 is kept; any other value becomes 0.
  void SetKind(std::uint16_t kind);
  /// The stored form of the module comment above.
  void Store(TBaseStream& stream);
  /// The status of the last load: 0, or the stream's error.
  int LoadStatus() const { return loadStatus_; }

  std::unique_ptr<TBaseStream> PendingStream;
  TD2SavedParams Saved;
  std::uint16_t Version = kVersionNew;
  TD2CalcParams Params;
  bool Unprocessed = true;

 private:
  void LoadCalcData(TBaseStream& stream);
  void ReadSavedParams(TBaseStream& stream);

  TD2ProcessedData processed_;
  int loadStatus_ = 0;
};

/// A data set of one real matrix, columns x rows, cells column by column.
std::shared_ptr<TD2CalcSpectrumData> CreateCalcSpectrumData(const TD2CalcParams& params, int columns, int rows,
                                                            std::span<const float> cells);

// ---- Axes ---------------------------------------------------------------------------------------------------

/// The dimension shown on the first and the second axis: 1 and 2 when the dimensions are swapped, else 2 and 1.
const TD2DimParams& FirstAxisDim(const TD2CalcParams& params);
const TD2DimParams& SecondAxisDim(const TD2CalcParams& params);
bool FirstAxisReversed(const TD2CalcParams& params);
bool SecondAxisReversed(const TD2CalcParams& params);
bool AnyAxisBit0(const TD2CalcParams& params);
bool DimsSwapped(const TD2CalcParams& params);
/// The range of dimension 1 or 2 in a unit (d2_units.h); ppm with no frequency is left in Hz.
TRange DimRange(const TD2CalcParams& params, std::uint8_t unitMode, int dim);
TRange FirstAxisRange(const TD2CalcParams& params, std::uint8_t unitMode);
TRange SecondAxisRange(const TD2CalcParams& params, std::uint8_t unitMode);
/// The data-point rectangle of the whole data set.
TRRect PointRect(const TD2CalcParams& params);
/// Maps a rectangle in data points to units.
TRRect MapRectToUnits(const TD2CalcParams& params, std::uint8_t modeX, std::uint8_t modeY, const TRRect& source);
/// Maps a point by the mapping that takes the rectangle of data points onto its image in units.
TRPoint MapPointToUnits(const TD2CalcParams& params, std::uint8_t modeX, std::uint8_t modeY, TRPoint point,
                        const TRRect& pointRect);
/// Both ends of a segment by the same mapping.
std::pair<TRPoint, TRPoint> MapPointsToUnits(const TD2CalcParams& params, std::uint8_t modeX, std::uint8_t modeY,
                                             std::pair<TRPoint, TRPoint> points, const TRRect& pointRect);

class TBase2DCalcSpectrum {
 public:
  explicit TBase2DCalcSpectrum(std::shared_ptr<TD2CalcSpectrumData> data) : Data(std::move(data)) {}
  virtual ~TBase2DCalcSpectrum() = default;
  TBase2DCalcSpectrum(const TBase2DCalcSpectrum&) = delete;
  TBase2DCalcSpectrum& operator=(const TBase2DCalcSpectrum&) = delete;

  virtual void Calculate() {}

  std::shared_ptr<TD2CalcSpectrumData> Data;
  std::uint8_t Busy = 0;
  double Progress = 0;
};

}  // namespace ventrolo
