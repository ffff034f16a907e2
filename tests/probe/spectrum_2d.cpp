#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "commands.h"
#include "json_line.h"
#include "spectra/twod/d2_matrices.h"

namespace ventrolo::probe {

namespace {

constexpr int kMaxSide = 4096;
/// The random cells lie in -kSpread..kSpread; the largest cell, in the dark region when there is one, is
/// ten times that.
constexpr float kSpread = 1000.0f;
constexpr float kPeak = 10 * kSpread;

struct MatrixRequest {
  int columns = 0;
  int rows = 0;
  std::uint32_t seed = 1;
  std::optional<TRect> dark;
};

bool ReadInts(std::string_view text, char separator, std::span<int> values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::size_t end = i + 1 < values.size() ? text.find(separator) : text.size();
    if (end == std::string_view::npos) return false;
    const std::string_view part = text.substr(0, end);
    const auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), values[i]);
    if (error != std::errc() || rest != part.data() + part.size()) return false;
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  return true;
}

std::optional<MatrixRequest> ReadRequest(std::span<const std::string_view> args, std::string& error) {
  MatrixRequest request;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) {
      error = "a value is missing after " + std::string(args[i]);
      return std::nullopt;
    }
    const std::string_view value = args[i + 1];
    int numbers[4] = {};
    if (args[i] == "--random" && ReadInts(value, 'x', std::span(numbers, 2))) {
      request.columns = numbers[0];
      request.rows = numbers[1];
    } else if (args[i] == "--seed") {
      const std::optional<std::uint32_t> seed = ReadSeed(value);
      if (!seed) {
        error = kSeedRefused;
        return std::nullopt;
      }
      request.seed = *seed;
    } else if (args[i] == "--dark" && ReadInts(value, ',', std::span(numbers, 4)) && numbers[2] > 0 && numbers[3] > 0) {
      request.dark = TRect{numbers[0], numbers[1], numbers[0] + numbers[2] - 1, numbers[1] + numbers[3] - 1};
    } else {
      error = "cannot use " + std::string(args[i]) + " " + std::string(value);
      return std::nullopt;
    }
  }
  if (request.columns < 1 || request.rows < 1 || request.columns > kMaxSide || request.rows > kMaxSide) {
    error = "--random COLUMNSxROWS is needed, each 1 to 4096";
    return std::nullopt;
  }
  return request;
}

/// Random cells; the largest one sits in the middle of the dark region, or of the matrix.
void FillMatrix(TD2ProcessedMatrix& matrix, const MatrixRequest& request) {
  matrix.SetMatrixSize(request.columns, request.rows);
  std::mt19937 random(request.seed);
  std::uniform_real_distribution<float> cell(-kSpread, kSpread);
  TD2MRealArray line;
  line.SetCount(request.rows);
  for (int column = 0; column < request.columns; ++column) {
    for (float& value : line.Items()) value = cell(random);
    matrix.PutColumn(column, line);
  }
  TRect peak{0, 0, request.columns - 1, request.rows - 1};
  if (request.dark) {
    peak = *request.dark;
    matrix.DarkRegions.Insert(std::make_unique<TD2DarkRegion>(TRange{0, 0}, TRange{0, 0}, "dark", 0, true));
    auto* region = static_cast<TD2DarkRegion*>(matrix.DarkRegions.At(0));
    region->ColumnRange = {static_cast<float>(peak.Left), static_cast<float>(peak.Right)};
    region->RowRange = {static_cast<float>(peak.Top), static_cast<float>(peak.Bottom)};
  }
  matrix.SetValue(std::clamp((peak.Left + peak.Right) / 2, 0, request.columns - 1),
                  std::clamp((peak.Top + peak.Bottom) / 2, 0, request.rows - 1), kPeak);
}

float LargestError(TD2ProcessedMatrix& original, TD2ProcessedMatrix& copy) {
  if (copy.Columns() != original.Columns() || copy.Rows() != original.Rows()) return INFINITY;
  float largest = 0;
  TD2MRealArray a, b;
  for (int column = 0; column < original.Columns(); ++column) {
    original.GetColumn(column, a);
    copy.GetColumn(column, b);
    for (int row = 0; row < original.Rows(); ++row) largest = std::max(largest, std::fabs(a.Get(row) - b.Get(row)));
  }
  return largest;
}

}  // namespace

int SpectrumMatrix(std::span<const std::string_view> args) {
  std::string error;
  const std::optional<MatrixRequest> request = ReadRequest(args, error);
  if (!request) return Fail(error);
  TD2ProcessedMatrix matrix;
  FillMatrix(matrix, *request);
  matrix.Analyse(false, false);
  const float top = matrix.AbsMaxValue();
  bool allWithin = true;
  for (const auto& [form, name] : {std::pair{D2MatrixForm::Scaled16, "scaled16"},
                                   std::pair{D2MatrixForm::Delta, "delta"}, std::pair{D2MatrixForm::Raw, "raw"}}) {
    TMemStream stream;
    try {
      matrix.Store(form, stream);
    } catch (const EFail& failure) {
      return Fail(failure.Message());
    }
    const std::int64_t bytes = stream.GetSize();
    stream.SeekTo(0);
    TD2ProcessedMatrix copy;
    copy.Load(stream);
    if (!stream.IsOK()) return Fail(std::string(name) + ": the stored matrix does not read back");
    // Half a step of the 16-bit scale, with room for the Singles' own rounding.
    const float bound = form == D2MatrixForm::Raw ? 0.0f : top / kScaled16Top * 0.5f * 1.0001f;
    const float largest = LargestError(matrix, copy);
    const bool within = largest <= bound;
    allWithin = allWithin && within;
    std::puts(JsonLine()
                  .Text("form", name)
                  .Int("bytes", bytes)
                  .Number("max_error", largest, 6)
                  .Number("bound", bound, 6)
                  .Text("within", within ? "yes" : "no")
                  .Finish()
                  .c_str());
  }
  if (!allWithin) return Fail("a stored form lies beyond its bound");
  return 0;
}

}  // namespace ventrolo::probe
