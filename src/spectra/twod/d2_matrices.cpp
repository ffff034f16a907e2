#include "spectra/twod/d2_matrices.h"

#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "spectra/twod/stream_forms.h"

namespace ventrolo {

namespace {

constexpr int kBlocksPerSide = 16;
constexpr std::int64_t kMaxDelta = INT16_MAX;

bool IsByteDelta(std::int64_t delta) { return delta > kDeltaRunMark && delta < 128; }

/// The fewest bytes that a stored line of rows values takes in the form.
std::int64_t MinLineBytes(D2MatrixForm form, std::int64_t rows) {
  switch (form) {
    case D2MatrixForm::Scaled16:
      return 2 * rows;
    case D2MatrixForm::Delta:
      // The first value, then at most 256 values for each run mark and its count.
      return 2 + 2 * ((rows - 1) / 256);
    default:
      return 4 * rows;
  }
}

D2MatrixForm FormOfMode(std::uint8_t mode) {
  if (mode == static_cast<std::uint8_t>(D2MatrixForm::Scaled16)) return D2MatrixForm::Scaled16;
  if (mode == static_cast<std::uint8_t>(D2MatrixForm::Delta)) return D2MatrixForm::Delta;
  return D2MatrixForm::Raw;
}

}  // namespace

std::int32_t ScaledCell(float value, float factor) {
  const double scaled = std::nearbyint(static_cast<double>(value) * factor);
  if (!std::isfinite(scaled)) return 0;
  return static_cast<std::int32_t>(std::clamp(scaled, -static_cast<double>(kMaxDelta), static_cast<double>(kMaxDelta)));
}

void WriteDeltaLine(TBaseStream& stream, std::span<const std::int32_t> values) {
  if (values.empty()) return;
  std::int64_t previous = values[0];
  stream.WriteSmallInt(static_cast<std::int16_t>(previous));
  std::int64_t lastDelta = 0;
  if (values.size() > 1) {
    const std::int64_t first = previous - values[1];
    lastDelta = first > 0 ? first - 1 : first + 1;
  }
  int run = 0;
  std::int64_t runAt = -1;
  const std::size_t last = values.size() - 1;
  for (std::size_t i = 1; i < values.size(); ++i) {
    const std::int64_t delta = previous - values[i];
    if (delta == lastDelta && IsByteDelta(delta) && i != last && run < 255) {
      if (run == 0) {
        runAt = stream.GetPos();
        stream.WriteShortInt(kDeltaRunMark);
      }
      ++run;
    } else {
      if (run == 1) {
        const std::int64_t end = stream.GetPos();
        stream.SeekTo(runAt);
        stream.WriteShortInt(static_cast<std::int8_t>(lastDelta));
        stream.SeekTo(end);
      } else if (run > 1) {
        stream.WriteByte(static_cast<std::uint8_t>(run - 1));
      }
      run = 0;
      if (IsByteDelta(delta)) {
        stream.WriteShortInt(static_cast<std::int8_t>(delta));
      } else {
        stream.WriteShortInt(kDeltaWordEscape);
        stream.WriteSmallInt(static_cast<std::int16_t>(std::clamp(delta, -kMaxDelta - 1, kMaxDelta)));
      }
    }
    previous = values[i];
    lastDelta = delta;
  }
}

void ReadDeltaLine(TBaseStream& stream, std::span<std::int32_t> values) {
  if (values.empty()) return;
  std::int64_t value = stream.ReadSmallInt();
  values[0] = static_cast<std::int32_t>(value);
  std::int64_t delta = 0;
  for (std::size_t i = 1; i < values.size() && stream.IsOK();) {
    const std::int8_t code = stream.ReadShortInt();
    std::size_t repeat = 1;
    if (code == kDeltaRunMark) {
      repeat = static_cast<std::size_t>(stream.ReadByte()) + 1;
    } else if (code == kDeltaWordEscape) {
      delta = stream.ReadSmallInt();
    } else {
      delta = code;
    }
    if (repeat > values.size() - i) return stream.Error(kStreamBadData, stream.GetPos());
    for (; repeat > 0; --repeat, ++i) {
      value -= delta;
      if (value < -kMaxDelta - 1 || value > kMaxDelta) return stream.Error(kStreamBadData, stream.GetPos());
      values[i] = static_cast<std::int32_t>(value);
    }
  }
}

// ---- Arrays ---------------------------------------------------------------------------------------------

void TD2MRealArray::SetCount(int count) { items_.assign(static_cast<std::size_t>(std::max(count, 0)), 0.0f); }

void TD2MRealArray::ReadItems(TBaseStream& stream) {
  const std::int64_t left = stream.Remaining();
  const std::size_t count =
      left < 0 ? items_.size() : std::min<std::size_t>(items_.size(), static_cast<std::size_t>(left / 4));
  for (std::size_t i = 0; i < count; ++i) items_[i] = stream.ReadSingle();
}

void TD2MRealArray::WriteItems(TBaseStream& stream) const {
  for (const float value : items_) stream.WriteSingle(value);
}

void TD2MRealArray::Store(TBaseStream& stream) const {
  stream.WriteLong(Count());
  WriteItems(stream);
}

void TD2MRealArray::Load(TBaseStream& stream) {
  const std::int64_t count = BoundedCount(stream, stream.ReadLong(), 4);
  SetCount(static_cast<int>(count));
  ReadItems(stream);
}

// ---- Stream matrix --------------------------------------------------------------------------------------

void TD2StreamMatrix::SetMatrixSize(int columns, int rows) {
  if (columns == Columns() && rows == Rows()) return;
  SetSize(columns, rows);
  lineBuffer_.SetCount(std::max(rows, 0));
  Analysed = false;
}

void TD2StreamMatrix::GetColumn(int column, TD2MRealArray& buffer) {
  buffer.SetCount(Rows());
  std::span<float> cells = buffer.Items();
  for (int row = 0; row < Rows(); ++row) cells[static_cast<std::size_t>(row)] = GetValue(column, row);
}

void TD2StreamMatrix::GetRow(int row, TD2MRealArray& buffer) {
  buffer.SetCount(Columns());
  std::span<float> cells = buffer.Items();
  for (int column = 0; column < Columns(); ++column) cells[static_cast<std::size_t>(column)] = GetValue(column, row);
}

void TD2StreamMatrix::PutColumn(int column, const TD2MRealArray& buffer) {
  for (int row = 0; row < Rows(); ++row) SetValue(column, row, buffer.Get(row));
}

float TD2StreamMatrix::AbsMaxValue() {
  float top = 0;
  for (int column = 0; column < Columns(); ++column) {
    GetColumn(column, lineBuffer_);
    for (const float value : lineBuffer_.Items()) {
      if (std::isfinite(value)) top = std::max(top, std::fabs(value));
    }
  }
  return top;
}

void TD2StreamMatrix::Assign(TD2StreamMatrix& source) {
  if (&source == this) return;
  TSingleStreamMatrix::Assign(source);
  lineBuffer_.SetCount(Rows());
  Analysed = source.Analysed;
}

float TD2StreamMatrix::StoreFactor() {
  const float top = AbsMaxValue();
  return top > 0 ? kScaled16Top / top : 1.0f;
}

void TD2StreamMatrix::StoreCompact(TBaseStream& stream, bool delta) {
  if (IsEmpty()) return;
  const float factor = StoreFactor();
  TWriteMarker marker(stream);
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  stream.WriteSingle(factor);
  std::vector<std::int32_t> scaled(static_cast<std::size_t>(Rows()));
  for (int column = 0; column < Columns() && stream.IsOK(); ++column) {
    GetColumn(column, lineBuffer_);
    std::transform(lineBuffer_.Items().begin(), lineBuffer_.Items().end(), scaled.begin(),
                   [factor](float value) { return ScaledCell(value, factor); });
    if (delta) {
      WriteDeltaLine(stream, scaled);
    } else {
      for (const std::int32_t value : scaled) stream.WriteSmallInt(static_cast<std::int16_t>(value));
    }
    Progress += 1.0;
  }
  marker.EndBlock();
}

void TD2StreamMatrix::StoreScaled16(TBaseStream& stream) { StoreCompact(stream, false); }
void TD2StreamMatrix::StoreDelta(TBaseStream& stream) { StoreCompact(stream, true); }

void TD2StreamMatrix::StoreRaw(TBaseStream& stream) {
  WriteEmptyBlock(stream);
  for (int column = 0; column < Columns() && stream.IsOK(); ++column) {
    GetColumn(column, lineBuffer_);
    lineBuffer_.WriteItems(stream);
  }
}

void TD2StreamMatrix::LoadCompact(TBaseStream& stream, bool delta) {
  if (IsEmpty()) return;
  const TReadBlockBounds block = BeginReadMarkedBlock(stream);
  SkipMarkedBlock(stream);
  const float factor = stream.ReadSingle();
  const float inverse = factor != 0 && std::isfinite(factor) ? 1.0f / factor : 1.0f;
  std::vector<std::int32_t> scaled(static_cast<std::size_t>(Rows()));
  for (int column = 0; column < Columns() && stream.IsOK(); ++column) {
    if (delta) {
      ReadDeltaLine(stream, scaled);
    } else {
      for (std::int32_t& value : scaled) value = stream.ReadSmallInt();
    }
    if (!stream.IsOK()) break;
    for (int row = 0; row < Rows(); ++row) {
      TSingleStreamMatrix::SetValue(column, row, static_cast<float>(scaled[static_cast<std::size_t>(row)]) * inverse);
    }
  }
  EndReadBlockAt(stream, block);
  Analysed = false;
}

void TD2StreamMatrix::LoadScaled16(TBaseStream& stream) { LoadCompact(stream, false); }
void TD2StreamMatrix::LoadDelta(TBaseStream& stream) { LoadCompact(stream, true); }

void TD2StreamMatrix::LoadRaw(TBaseStream& stream) {
  SkipMarkedBlock(stream);
  for (int column = 0; column < Columns() && stream.IsOK(); ++column) {
    lineBuffer_.SetCount(Rows());
    for (float& value : lineBuffer_.Items()) value = stream.ReadSingle();
    if (stream.IsOK()) PutColumn(column, lineBuffer_);
  }
  Analysed = false;
}

void TD2StreamMatrix::WriteStoredSize(TBaseStream& stream) const {
  WriteInt16Field(stream, Columns(), "A matrix with this many columns");
  WriteInt16Field(stream, Rows(), "A matrix with this many rows");
}

void TD2StreamMatrix::StoreForm(TBaseStream& stream, D2MatrixForm form) {
  stream.WriteByte(static_cast<std::uint8_t>(form));
  WriteStoredSize(stream);
  switch (form) {
    case D2MatrixForm::Scaled16:
      return StoreScaled16(stream);
    case D2MatrixForm::Delta:
      return StoreDelta(stream);
    default:
      return StoreRaw(stream);
  }
}

void TD2StreamMatrix::LoadForm(TBaseStream& stream, std::uint8_t mode) {
  const std::int64_t columns = stream.ReadSmallInt();
  const std::int64_t rows = stream.ReadSmallInt();
  if (!stream.IsOK()) return;
  const D2MatrixForm form = FormOfMode(mode);
  if (columns < 0 || rows < 0) return stream.Error(kStreamBadData, stream.GetPos());
  if (columns > 0 && rows > 0) {
    const std::int64_t left = stream.Remaining();
    if (left >= 0 && columns * MinLineBytes(form, rows) > left) return stream.Error(kStreamBadData, stream.GetPos());
  }
  SetMatrixSize(static_cast<int>(columns), static_cast<int>(rows));
  if (!IsOK()) return stream.Error(kStreamInitError, 0);
  switch (form) {
    case D2MatrixForm::Scaled16:
      return LoadScaled16(stream);
    case D2MatrixForm::Delta:
      return LoadDelta(stream);
    default:
      return LoadRaw(stream);
  }
}

// ---- Analysis -------------------------------------------------------------------------------------------

TLineNoise LineNoise(std::span<const float> line, int segments) {
  const std::size_t count = line.size();
  if (count == 0 || segments < 1) return {};
  const std::size_t parts = static_cast<std::size_t>(segments);
  std::size_t length = count / parts;
  if (length == 0) length = count;
  std::size_t used = parts - (count % parts != 0 ? 1 : 0);
  used = std::max<std::size_t>(1, std::min(used, count / length));
  TLineNoise best;
  for (std::size_t segment = 0; segment < used; ++segment) {
    const std::span<const float> part = line.subspan(segment * length, length);
    double sum = 0;
    for (const float value : part) sum += value;
    const double mean = sum / static_cast<double>(length);
    double squares = 0;
    for (const float value : part) squares += (value - mean) * (value - mean);
    const auto deviation = static_cast<float>(std::sqrt(squares / static_cast<double>(length)));
    if (segment == 0 || deviation < best.Noise) best = {deviation, static_cast<float>(mean)};
  }
  return best;
}

void TD2AnalysisMatrix::Assign(TD2StreamMatrix& source) {
  if (&source == this) return;
  TD2StreamMatrix::Assign(source);
  if (auto* analysed = dynamic_cast<TD2AnalysisMatrix*>(&source)) {
    Results = analysed->Results;
    DarkFill = analysed->DarkFill;
    if (&analysed->DarkRegions != &DarkRegions) {
      Analysed = false;
      DarkRegions.FreeAll();
      for (const TBaseDarkRegion* region : analysed->DarkRegions) {
        if (auto copy = region->Clone()) DarkRegions.Insert(std::move(copy));
      }
    }
  }
}

float TD2AnalysisMatrix::MaskedValue(int column, int row) {
  if (!DarkRegions.IsEmpty() && DarkRegions.AnyContains({static_cast<float>(column), static_cast<float>(row)}, false)) {
    return DarkFill;
  }
  return GetValue(column, row);
}

TLineNoise TD2AnalysisMatrix::ColumnNoise(int column) {
  TD2MRealArray line;
  GetColumn(column, line);
  return LineNoise(line.Items(), kNoiseSegments);
}

TLineNoise TD2AnalysisMatrix::RowNoise(int row) {
  TD2MRealArray line;
  GetRow(row, line);
  return LineNoise(line.Items(), kNoiseSegments);
}

namespace {

struct BlockStats {
  double Sum = 0;
  double Squares = 0;
  float AbsMax = 0;
  float Mean = 0;
  float Deviation = 0;
};

using BlockGrid = std::array<std::array<BlockStats, kBlocksPerSide>, kBlocksPerSide>;

/// Climbs from the start block along a line of blocks to the quietest region that holds its largest
/// values: a block with a larger maximum, but by less than three deviations of the present one, is taken.
const BlockStats& Climb(const BlockGrid& grid, int start, int count, bool alongRow, int fixed) {
  auto at = [&](int i) -> const BlockStats& { return alongRow ? grid[fixed][i] : grid[i][fixed]; };
  int current = start;
  for (bool moved = true; moved;) {
    moved = false;
    for (int i = 0; i < count; ++i) {
      const BlockStats& candidate = at(i);
      const BlockStats& present = at(current);
      if (candidate.AbsMax > present.AbsMax && candidate.AbsMax - present.AbsMax < 3 * present.Deviation) {
        current = i;
        moved = true;
        break;
      }
    }
  }
  return at(current);
}

}  // namespace

void TD2AnalysisMatrix::Analyse(bool withProfile, bool byColumns) {
  if (Analysed) return;
  Analysed = true;
  Results = {};
  if (IsEmpty()) return;
  const int columns = Columns(), rows = Rows();
  const int bx = (columns + kBlocksPerSide - 1) / kBlocksPerSide;
  const int by = (rows + kBlocksPerSide - 1) / kBlocksPerSide;
  // Block (i, j): i the block row along the second index, j the block column along the first.
  const int blockRows = (rows + by - 1) / by;
  const int blockColumns = (columns + bx - 1) / bx;
  const double cells = static_cast<double>(columns) * rows;

  TD2MRealArray line;
  if (!DarkRegions.IsEmpty()) {
    double sum = 0;
    for (int column = 0; column < columns; ++column) {
      GetColumn(column, line);
      for (const float value : line.Items()) sum += value;
    }
    DarkFill = static_cast<float>(sum / cells);
  } else {
    DarkFill = 0;
  }
  // The rectangles of the enabled regions, found once rather than for every cell.
  std::vector<TRRect> dark;
  for (const TBaseDarkRegion* region : DarkRegions) {
    const auto* d2 = dynamic_cast<const TD2DarkRegion*>(region);
    if (d2 && d2->Enabled) dark.push_back(d2->GetRect(false));
  }
  auto masked = [&](int column) {
    GetColumn(column, line);
    for (const TRRect& rect : dark) {
      if (column < rect.Left || column > rect.Right) continue;
      for (int row = 0; row < rows; ++row) {
        if (PtInRRect(rect, {static_cast<float>(column), static_cast<float>(row)})) line.Put(row, DarkFill);
      }
    }
  };

  BlockGrid grid{};
  Results.MaxValue = Results.MinValue = GetValue(0, 0);
  double total = 0;
  for (int column = 0; column < columns; ++column) {
    masked(column);
    for (int row = 0; row < rows; ++row) {
      const float v = line.Get(row);
      Results.MaxValue = std::max(Results.MaxValue, v);
      Results.MinValue = std::min(Results.MinValue, v);
      total += v;
      BlockStats& block = grid[row / by][column / bx];
      block.Sum += v;
      block.AbsMax = std::max(block.AbsMax, std::fabs(v));
    }
  }

  std::vector<float> profile;
  double ref = 0;
  if (withProfile) {
    const int lines = byColumns ? columns : rows;
    for (int index = 0; index < lines; ++index) {
      byColumns ? GetColumn(index, line) : GetRow(index, line);
      profile.push_back(LineNoise(line.Items(), kNoiseSegments).Noise);
    }
    double sum = 0;
    for (const float value : profile) sum += value;
    ref = sum / lines;
    double quiet = 0;
    for (const float value : profile) {
      if (value < 3 * ref) quiet += value;
    }
    ref = quiet / lines;
  }

  Results.AbsMax = std::max(std::fabs(Results.MaxValue), std::fabs(Results.MinValue));
  Results.Mean = static_cast<float>(total / cells);
  for (auto& blockRow : grid) {
    for (BlockStats& block : blockRow) block.Mean = static_cast<float>(block.Sum / (static_cast<double>(bx) * by));
  }
  double squares = 0;
  for (int column = 0; column < columns; ++column) {
    masked(column);
    for (int row = 0; row < rows; ++row) {
      const float v = line.Get(row);
      squares += (static_cast<double>(v) - Results.Mean) * (static_cast<double>(v) - Results.Mean);
      if (withProfile && !(profile[static_cast<std::size_t>(byColumns ? column : row)] < 3 * ref)) continue;
      BlockStats& block = grid[row / by][column / bx];
      block.Squares += (static_cast<double>(v) - block.Mean) * (static_cast<double>(v) - block.Mean);
    }
  }
  Results.StdDev = static_cast<float>(std::sqrt(squares / (std::max(1.0, columns - 1.0) * std::max(1.0, rows - 1.0))));

  std::array<double, kBlocksPerSide> rowSums{}, columnSums{};
  for (int i = 0; i < blockRows; ++i) {
    for (int j = 0; j < blockColumns; ++j) {
      BlockStats& block = grid[i][j];
      block.Deviation =
          static_cast<float>(std::sqrt(block.Squares / (std::max(1.0, bx - 1.0) * std::max(1.0, by - 1.0))));
      rowSums[i] += block.Deviation;
      columnSums[j] += block.Deviation;
    }
  }
  const int i0 = static_cast<int>(std::max_element(rowSums.begin(), rowSums.begin() + blockRows) - rowSums.begin());
  const int j0 =
      static_cast<int>(std::max_element(columnSums.begin(), columnSums.begin() + blockColumns) - columnSums.begin());
  int jm = 0, im = 0;
  for (int j = 1; j < blockColumns; ++j) {
    if (grid[i0][j].Deviation < grid[i0][jm].Deviation) jm = j;
  }
  for (int i = 1; i < blockRows; ++i) {
    if (grid[i][j0].Deviation < grid[im][j0].Deviation) im = i;
  }
  const BlockStats& quiet = grid[im][j0].Deviation > grid[i0][jm].Deviation ? Climb(grid, im, blockRows, false, j0)
                                                                            : Climb(grid, jm, blockColumns, true, i0);
  Results.NoiseStdDev = quiet.Deviation;
  Results.NoiseMean = quiet.Mean;
  Results.NoiseAbsMax = quiet.AbsMax;
  Results.NoiseLevel = quiet.AbsMax;
}

void TD2AnalysisMatrix::WriteResults(TBaseStream& stream) const {
  stream.WriteBool(Analysed);
  for (const float value : {Results.Mean, Results.StdDev, Results.NoiseMean, Results.NoiseStdDev, Results.NoiseAbsMax,
                            Results.NoiseLevel, Results.MaxValue, Results.MinValue, Results.AbsMax}) {
    stream.WriteSingle(value);
  }
}

void TD2AnalysisMatrix::ReadResults(TBaseStream& stream) {
  const bool analysed = stream.ReadBool();
  for (float* value : {&Results.Mean, &Results.StdDev, &Results.NoiseMean, &Results.NoiseStdDev, &Results.NoiseAbsMax,
                       &Results.NoiseLevel, &Results.MaxValue, &Results.MinValue, &Results.AbsMax}) {
    *value = stream.ReadSingle();
  }
  Analysed = analysed;
}

void TD2AnalysisMatrix::WriteHeader(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  WriteResults(stream);
}

bool TD2AnalysisMatrix::ReadHeader(TBaseStream& stream) {
  SkipMarkedBlock(stream);
  ReadResults(stream);
  return true;
}

void TD2AnalysisMatrix::Store(D2MatrixForm mode, TBaseStream& stream) {
  TWriteMarker marker(stream);
  marker.BeginBlock();
  marker.BeginBlock();
  WriteHeader(stream);
  marker.EndBlock();
  StoreForm(stream, mode);
  marker.EndBlock();
}

void TD2AnalysisMatrix::Load(TBaseStream& stream) {
  const TReadBlockBounds outer = BeginReadMarkedBlock(stream);
  // The results hold only when the file holds them; the cells are read after them and clear the mark.
  bool analysed = false;
  TD2AnalysisResults results;
  TReadBlockBounds header;
  if (EnterBlockWithData(stream, header)) {
    if (ReadHeader(stream)) {
      analysed = Analysed;
      results = Results;
    }
    EndReadBlockAt(stream, header);
  }
  const std::uint8_t mode = stream.ReadByte();
  LoadForm(stream, mode);
  EndReadBlockAt(stream, outer);
  Results = results;
  Analysed = analysed && stream.IsOK();
}

float TD2ProcessedMatrix::AnalysedAbsMax() {
  Analyse(false, false);
  return Results.AbsMax != 0 ? Results.AbsMax : 1.0f;
}

void TD2ProcessedMatrix::WriteHeader(TBaseStream& stream) const {
  TWriteMarker marker(stream);
  marker.BeginBlock();
  TD2AnalysisMatrix::WriteHeader(stream);
  marker.EndBlock();
  stream.WriteSingle(Results.MaxValue);
  stream.WriteSingle(Results.MinValue);
  stream.WriteSingle(Results.AbsMax);
}

bool TD2ProcessedMatrix::ReadHeader(TBaseStream& stream) {
  // The extremes after the results repeat them and are passed over with the rest of the level.
  TReadBlockBounds inner;
  if (!EnterBlockWithData(stream, inner)) return false;
  TD2AnalysisMatrix::ReadHeader(stream);
  EndReadBlockAt(stream, inner);
  return true;
}

}  // namespace ventrolo
