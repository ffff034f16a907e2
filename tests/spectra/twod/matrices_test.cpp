#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "spectra/twod/d2_matrices.h"
#include "spectra/twod/short_int_matrix.h"
#include "system/temp_files.h"

namespace ventrolo::test {
namespace {

std::string Hex(const std::string& bytes) {
  std::string text;
  for (const unsigned char byte : bytes) {
    char part[4];
    std::snprintf(part, sizeof part, "%02X ", byte);
    text += part;
  }
  if (!text.empty()) text.pop_back();
  return text;
}

std::string DeltaBytes(std::vector<std::int32_t> values) {
  TMemStream stream;
  WriteDeltaLine(stream, values);
  return stream.ToString();
}

TEST(DeltaCodeTest, RunsEscapesAndTheLastValue) {
  // 10 as 16 bits, delta 1, a run mark with the count 1 (two values), and the last delta plain.
  EXPECT_EQ(Hex(DeltaBytes({10, 9, 8, 7, 6})), "0A 00 01 81 01 01");
  // A run of one repeated delta is two plain delta bytes.
  EXPECT_EQ(Hex(DeltaBytes({10, 9, 8, 0})), "0A 00 01 01 08");
  // 200 and -127 need the escape; -126 does not.
  EXPECT_EQ(Hex(DeltaBytes({300, 100, 227, 353})), "2C 01 80 C8 00 80 81 FF 82");
  for (const std::vector<std::int32_t>& line :
       {std::vector<std::int32_t>{5}, {0, 0, 0, 0, 0, 0, 0}, {16382, -16382, 16382, 0, 1, 2, 3, 4, 5, 6, 3}}) {
    TMemStream stream;
    WriteDeltaLine(stream, line);
    stream.SeekTo(0);
    std::vector<std::int32_t> read(line.size());
    ReadDeltaLine(stream, read);
    EXPECT_TRUE(stream.IsOK());
    EXPECT_EQ(read, line);
    EXPECT_TRUE(stream.AtEnd());
  }
  std::vector<std::int32_t> long_run(600, 7);
  long_run.push_back(0);
  TMemStream stream;
  WriteDeltaLine(stream, long_run);
  stream.SeekTo(0);
  std::vector<std::int32_t> read(long_run.size());
  ReadDeltaLine(stream, read);
  EXPECT_EQ(read, long_run);
}

TEST(DeltaCodeTest, ARunBeyondTheLineIsRefused) {
  TMemStream stream;
  stream.WriteSmallInt(1);
  stream.WriteShortInt(kDeltaRunMark);
  stream.WriteByte(9);
  stream.SeekTo(0);
  std::vector<std::int32_t> read(4);
  ReadDeltaLine(stream, read);
  EXPECT_EQ(stream.Status(), kStreamBadData);
}

void Fill(TD2StreamMatrix& matrix, int columns, int rows, float (*cell)(int, int)) {
  matrix.SetMatrixSize(columns, rows);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) matrix.SetValue(c, r, cell(c, r));
  }
}

TEST(MatrixFormTest, EveryFormReadsBackWithinHalfAStepAlsoWithTheMaximumInADarkRegion) {
  TD2ProcessedMatrix matrix;
  Fill(matrix, 40, 33, [](int c, int r) { return std::sin(c * 0.7f) * 100 + std::cos(r * 1.3f) * 50; });
  auto region = std::make_unique<TD2DarkRegion>(TRange{}, TRange{}, "water", 0, true);
  region->ColumnRange = {10, 12};
  region->RowRange = {5, 9};
  matrix.DarkRegions.Insert(std::move(region));
  matrix.SetValue(11, 7, -5000);
  // The analysis leaves the dark region out, the store factor does not.
  EXPECT_LT(matrix.AnalysedAbsMax(), 200);
  for (const D2MatrixForm form : {D2MatrixForm::Scaled16, D2MatrixForm::Delta, D2MatrixForm::Raw}) {
    TMemStream stream;
    matrix.Store(form, stream);
    stream.SeekTo(0);
    TD2ProcessedMatrix copy;
    copy.Load(stream);
    ASSERT_TRUE(stream.IsOK());
    EXPECT_TRUE(stream.AtEnd());
    ASSERT_EQ(copy.Columns(), 40);
    ASSERT_EQ(copy.Rows(), 33);
    EXPECT_TRUE(copy.Analysed);
    EXPECT_EQ(copy.Results.AbsMax, matrix.Results.AbsMax);
    const float bound = form == D2MatrixForm::Raw ? 0 : 5000 / kScaled16Top / 2 * 1.0001f;
    for (int c = 0; c < 40; ++c) {
      for (int r = 0; r < 33; ++r)
        ASSERT_LE(std::fabs(copy.GetValue(c, r) - matrix.GetValue(c, r)), bound) << c << "," << r;
    }
  }
}

TEST(MatrixFormTest, AZeroMatrixStoresTheFactorOneAndAnEmptyOneNoData) {
  TD2StreamMatrix zero;
  zero.SetMatrixSize(2, 2);
  TMemStream stream;
  zero.StoreScaled16(stream);
  EXPECT_EQ(Hex(stream.ToString()), "14 00 00 00 04 00 00 00 00 00 80 3F 00 00 00 00 00 00 00 00");
  TD2StreamMatrix empty;
  TMemStream none;
  empty.StoreScaled16(none);
  empty.StoreDelta(none);
  EXPECT_EQ(none.GetSize(), 0);
}

TEST(MatrixFormTest, SizesBeyondSixteenBitsFailTheStore) {
  TD2AnalysisMatrix wide;
  wide.SetMatrixSize(32768, 1);
  TMemStream stream;
  EXPECT_THROW(wide.Store(D2MatrixForm::Raw, stream), EFail);
}

TEST(MatrixFormTest, CellsLiveInTemporaryFilesThatGoWithTheMatrix) {
  const auto files = [] { return std::distance(std::filesystem::directory_iterator(sys::PrivateTempFolder()), {}); };
  const auto before = files();
  TMemStream stored;
  {
    TD2ProcessedMatrix matrix;
    Fill(matrix, 300, 300, [](int c, int r) { return static_cast<float>(c - r); });
    matrix.FlushBlocks();
    EXPECT_GT(files(), before);
    matrix.Store(D2MatrixForm::Delta, stored);
  }
  EXPECT_EQ(files(), before);
  {
    std::string cut = stored.ToString();
    cut.resize(cut.size() / 2);
    TMemStream half;
    half.Write(cut.data(), cut.size());
    half.SeekTo(0);
    TD2ProcessedMatrix matrix;
    matrix.Load(half);
    EXPECT_FALSE(half.IsOK());
  }
  EXPECT_EQ(files(), before);
}

TEST(MatrixAnalysisTest, OneCellAndTheQuietestRegion) {
  TD2AnalysisMatrix single;
  single.SetMatrixSize(1, 1);
  single.SetValue(0, 0, 4.5f);
  single.Analyse(false, false);
  EXPECT_EQ(single.Results.Mean, 4.5f);
  EXPECT_EQ(single.Results.StdDev, 0);
  EXPECT_EQ(single.Results.AbsMax, 4.5f);

  // Noise of amplitude 1 everywhere and a strong peak: the noise estimate comes from a quiet block.
  TD2AnalysisMatrix map;
  Fill(map, 64, 64, [](int c, int r) { return ((c * 7 + r * 13) % 5) - 2.0f; });
  map.SetValue(30, 30, 1000);
  map.Analyse(true, true);
  EXPECT_EQ(map.Results.MaxValue, 1000);
  EXPECT_LE(map.Results.NoiseAbsMax, 2);
  EXPECT_GT(map.Results.NoiseStdDev, 0);
  map.SetValue(0, 0, 1);
  EXPECT_FALSE(map.Analysed);
}

TEST(MatrixAnalysisTest, LineNoiseStaysInsideShortAndEmptyLines) {
  const std::vector<float> short_line = {1, 3, 1, 3, 1};
  const TLineNoise noise = LineNoise(short_line, 16);
  EXPECT_FLOAT_EQ(noise.Offset, 1.8f);
  EXPECT_GT(noise.Noise, 0.9f);
  const TLineNoise none = LineNoise({}, 16);
  EXPECT_EQ(none.Noise, 0);
  EXPECT_EQ(none.Offset, 0);
  // 34 values in 16 segments of 2: the quiet pair wins.
  std::vector<float> line(34, 0);
  for (std::size_t i = 0; i < line.size(); ++i) line[i] = i % 2 ? 5.0f : -5.0f;
  line[6] = line[7] = 2;
  EXPECT_EQ(LineNoise(line, 16).Noise, 0);
  EXPECT_EQ(LineNoise(line, 16).Offset, 2);
}

TEST(MatrixArrayTest, CountsAreBoundedByTheStream) {
  TD2MRealArray array;
  array.SetCount(3);
  array.Put(1, 2.5f);
  array.Put(7, 1);
  EXPECT_EQ(array.Get(7), 0);
  array.SetCount(3);
  EXPECT_EQ(array.Get(1), 0);
  TMemStream stream;
  stream.WriteLong(1 << 30);
  stream.WriteSingle(1);
  stream.SeekTo(0);
  array.Load(stream);
  EXPECT_EQ(stream.Status(), kStreamBadData);
  EXPECT_EQ(array.Count(), 0);
}

TEST(ShortIntMatrixTest, MaximumClampingAndResampling) {
  TD2ShortIntMatrix map;
  map.SetSize(4, 6);
  map.Put(0, 0, -5);
  EXPECT_EQ(map.MaxAbs(), 5);
  map.Put(9, 9, 100);
  EXPECT_EQ(map.MaxAbs(), 5);
  EXPECT_EQ(map.Get(-3, 99), map.Get(0, 5));
  map.ZeroCells();
  EXPECT_EQ(map.MaxAbs(), 0);
  EXPECT_EQ(map.NoiseOrMax(), 1);

  TD2ShortIntMatrix fine;
  fine.SetSize(100, 80);
  fine.Put(37, 51, -900);
  fine.Put(80, 10, 400);
  TD2ShortIntMatrix coarse;
  coarse.SetSize(10, 8);
  coarse.ResampleMax(fine);
  EXPECT_EQ(coarse.MaxAbs(), 900);
  int found = 0;
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 8; ++c) found += coarse.Get(r, c) == -900 || coarse.Get(r, c) == 400;
  }
  EXPECT_EQ(found, 2);
}

TEST(ShortIntMatrixTest, EveryFormLoadsAndAnAllZeroOlderFormKeepsItsValues) {
  TD2ShortIntMatrix map;
  map.SetSize(3, 2);
  map.Put(0, 0, 16383 * 4);
  map.Put(2, 1, -16383);
  map.Noise = 16383;
  TMemStream newest;
  map.Store(newest);
  newest.SeekTo(0);
  TD2ShortIntMatrix read;
  read.Load(newest);
  ASSERT_TRUE(newest.IsOK());
  EXPECT_TRUE(read.SameAs(&map));
  EXPECT_EQ(read.Noise, map.Noise);

  TMemStream older;
  map.StoreV1(older);
  older.SeekTo(0);
  read.Load(older);
  ASSERT_TRUE(older.IsOK());
  EXPECT_EQ(read.Get(0, 0), TD2ShortIntMatrix::kFullScale);
  // The older form keeps 16383 steps.
  EXPECT_NEAR(read.Get(2, 1), -TD2ShortIntMatrix::kFullScale / 4, TD2ShortIntMatrix::kFullScale / 16383);

  TD2ShortIntMatrix zero;
  zero.SetSize(2, 2);
  TMemStream zeros;
  zero.StoreV1(zeros);
  zeros.SeekTo(0);
  read.Load(zeros);
  EXPECT_TRUE(zeros.IsOK());
  EXPECT_EQ(read.RowCount(), 2);
  EXPECT_EQ(read.MaxAbs(), 0);
  EXPECT_EQ(read.Noise, 0);
}

}  // namespace
}  // namespace ventrolo::test
