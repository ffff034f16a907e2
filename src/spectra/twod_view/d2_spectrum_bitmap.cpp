#include "spectra/twod_view/d2_spectrum_bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "ports/port/attribute_records.h"
#include "ports/port/graph_port.h"
#include "spectra/twod/stream_forms.h"

namespace ventrolo {
namespace {

std::int32_t ClampIntensity(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -kMaxScaledIntensity, kMaxScaledIntensity));
}

/// Distributes `pixels` over `cells` steps with the remainder carried, so that every pixel is used once.
class TStepper {
 public:
  TStepper(int pixels, int cells) : pixels_(pixels), cells_(cells) {}
  int Next() {
    carry_ += pixels_;
    const int step = carry_ / cells_;
    carry_ %= cells_;
    return step;
  }

 private:
  int pixels_, cells_, carry_ = 0;
};

/// Where a level crosses the edge from value a to value b over `length` pixels; products in 64 bits, since
/// intensity differences reach 2 x 214748365.
std::int32_t Crossing(std::int64_t level, std::int64_t a, std::int64_t b, std::int32_t length) {
  return static_cast<std::int32_t>((level - a) * length / (b - a));
}

/// Calls cell(i, j, x, y, dx, dy) for each matrix cell between rows i, i + 1 and columns j, j + 1 that gets
/// pixels, placed at (x, y) with dx by dy pixels.
template <class Cell>
void WalkCells(int width, int height, int nr, int nc, Cell cell) {
  TStepper rowSteps(height, nr);
  int y = 0;
  for (int i = 0; i < nr; ++i) {
    const int dy = rowSteps.Next();
    if (dy == 0) continue;
    TStepper columnSteps(width, nc);
    int x = 0;
    for (int j = 0; j < nc; ++j) {
      const int dx = columnSteps.Next();
      if (dx == 0) continue;
      cell(i, j, x, y, dx, dy);
      x += dx;
    }
    y += dy;
  }
}

}  // namespace

TD2SpectrumBitmap::TD2SpectrumBitmap(std::shared_ptr<TD2EnvParams> env, const TD2ColorSchemes* schemes)
    : env_(std::move(env)) {
  if (schemes) schemes_ = *schemes;
}

TD2SpectrumBitmap::TD2SpectrumBitmap(const TD2SpectrumBitmap& source) : env_(source.env_), schemes_(source.schemes_) {
  for (const auto& view : source.views_) {
    TD2OneBmpView& copy = AddView(view->Matrix, view->Threshold);
    copy.Weight = view->Weight;
    copy.KeepSnapshot = view->KeepSnapshot;
    copy.Rect = view->Rect;
  }
  SetSumView(source.HasSumView());
}

namespace {

/// The smallest stored view: the three block lengths of a matrix and its level factors.
constexpr std::int64_t kMinViewBytes = 12 + 4 + 8 + 1 + 2;

void StoreView(TBaseStream& stream, const TD2OneBmpView& view, D2MatrixStoreForm form) {
  const TD2ShortIntMatrix empty;
  const TD2ShortIntMatrix& matrix = view.Matrix ? *view.Matrix : empty;
  if (form == D2MatrixStoreForm::Newer)
    matrix.Store(stream);
  else
    matrix.StoreV1(stream);
  view.Threshold.Store(stream);
}

/// A matrix and its level factors; none when the stream fails.
std::optional<std::pair<std::shared_ptr<TD2ShortIntMatrix>, TD2ThresholdParams>> LoadView(TBaseStream& stream) {
  auto matrix = std::make_shared<TD2ShortIntMatrix>();
  matrix->Load(stream);
  TD2ThresholdParams threshold;
  threshold.Load(stream);
  if (!stream.IsOK()) return std::nullopt;
  return std::pair{std::move(matrix), threshold};
}

}  // namespace

void TD2SpectrumBitmap::Store(TBaseStream& stream, D2MatrixStoreForm form) const {
  TWriteMarker marker(stream);
  marker.BeginBlock();
  marker.BeginBlock();
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  // The default schemes are stored too, so that the map paints the same wherever it is read.
  stream.WriteBool(true);
  StoreColorSchemes(stream, ColorSchemes());
  marker.EndBlock();
  stream.WriteLong(static_cast<std::int32_t>(views_.size()));
  for (std::size_t i = 1; i < views_.size(); ++i) StoreView(stream, *views_[i], form);
  marker.EndBlock();
  const TD2OneBmpView none;
  StoreView(stream, views_.empty() ? none : *views_.front(), form);
  if (env_)
    env_->Store(stream);
  else
    TD2EnvParams(kPreferencesSection, false).Store(stream);
  marker.EndBlock();
}

std::unique_ptr<TD2SpectrumBitmap> TD2SpectrumBitmap::Load(TBaseStream& stream) {
  auto bitmap = std::make_unique<TD2SpectrumBitmap>(nullptr);
  const TReadBlockBounds outer = BeginReadMarkedBlock(stream);
  TReadBlockBounds views, schemes;
  std::int64_t count = 1;
  if (stream.IsOK() && EnterBlockWithData(stream, views)) {
    if (EnterBlockWithData(stream, schemes)) {
      SkipMarkedBlock(stream);
      if (stream.ReadBool() && stream.IsOK()) bitmap->schemes_ = LoadColorSchemes(stream);
      EndReadBlockAt(stream, schemes);
    }
    const std::int64_t stored = stream.ReadLong();
    count = stored < 1 ? stored : 1 + BoundedCount(stream, stored - 1, kMinViewBytes);
    if (stored < 0) stream.Error(kStreamBadData, stored);
    for (std::int64_t i = 1; i < count && stream.IsOK(); ++i) {
      if (auto view = LoadView(stream)) bitmap->AddView(std::move(view->first), view->second);
    }
    EndReadBlockAt(stream, views);
  }
  // View 0 comes after the others and goes first; the settings follow it.
  auto first = stream.IsOK() ? LoadView(stream) : std::nullopt;
  if (first) {
    bitmap->env_ = TD2EnvParams::Load(stream);
    if (count > 0) {
      bitmap->AddView(std::move(first->first), first->second);
      std::rotate(bitmap->views_.begin(), bitmap->views_.end() - 1, bitmap->views_.end());
    }
  }
  if (stream.IsOK()) EndReadBlockAt(stream, outer);
  if (!bitmap->env_) bitmap->env_ = std::make_shared<TD2EnvParams>(kPreferencesSection, false);
  if (!bitmap->schemes_) bitmap->MakeDefaultColorSchemes();
  bitmap->Invalidate();
  return bitmap;
}

TD2OneBmpView& TD2SpectrumBitmap::AddView(std::shared_ptr<const TD2ShortIntMatrix> matrix,
                                          const TD2ThresholdParams& threshold) {
  auto view = std::make_unique<TD2OneBmpView>();
  view->Matrix = std::move(matrix);
  view->Threshold = threshold;
  views_.push_back(std::move(view));
  Invalidate();
  return *views_.back();
}

TD2OneBmpView* TD2SpectrumBitmap::FindView(const TD2ShortIntMatrix* key) {
  if (views_.empty()) return nullptr;
  if (!key) return views_.front().get();
  for (const auto& view : views_) {
    if (view->Matrix.get() == key) return view.get();
  }
  return nullptr;
}

void TD2SpectrumBitmap::SetSumView(bool on) {
  if (on == HasSumView()) return;
  sum_.reset();
  if (on) {
    sum_ = std::make_unique<TD2OneBmpView>();
    sum_->Matrix = std::make_shared<TD2ShortIntMatrix>();
    if (!views_.empty()) sum_->Threshold = views_.front()->Threshold;
    UpdateSum();
  }
  Invalidate();
}

void TD2SpectrumBitmap::UpdateSum() {
  if (!sum_) return;
  int rows = 0, columns = 0;
  for (const auto& view : views_) {
    rows = std::max(rows, view->Matrix ? view->Matrix->RowCount() : 0);
    columns = std::max(columns, view->Matrix ? view->Matrix->ColCount() : 0);
  }
  std::vector<std::int64_t> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0);
  const TRect sumCells{0, 0, columns - 1, rows - 1};
  for (const auto& view : views_) {
    const TD2ShortIntMatrix* m = view->Matrix.get();
    if (!m || m->RowCount() == 0 || m->ColCount() == 0) continue;
    // Each sum cell is taken onto the view's cells, where the view is interpolated.
    TRPoint scale, offset;
    CalcRectMapping(sumCells, TRect{0, 0, m->ColCount() - 1, m->RowCount() - 1}, scale, offset);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const float value = m->Interpolate(r * scale.Y + offset.Y, c * scale.X + offset.X);
        cells[static_cast<std::size_t>(r) * columns + c] += std::llround(static_cast<double>(value) * view->Weight);
      }
    }
  }
  // Put once each after all views are added, so that the maximum is that of the finished sum.
  auto matrix = std::make_shared<TD2ShortIntMatrix>();
  matrix->SetSize(rows, columns);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c)
      matrix->Put(r, c, ClampIntensity(cells[static_cast<std::size_t>(r) * columns + c]));
  }
  sum_->Matrix = std::move(matrix);
  sum_->ReducedMatrix.reset();
  sum_->ReducedSource.reset();
}

void TD2SpectrumBitmap::SetEnvParams(std::shared_ptr<TD2EnvParams> env) {
  const bool changed = !env_ || !env || !TD2EnvParams::SameSettings(*env_, *env);
  env_ = std::move(env);
  if (changed) Invalidate();
}

void TD2SpectrumBitmap::SetColorSchemes(const TD2ColorSchemes& schemes) {
  schemes_ = schemes;
  Invalidate();
}

void TD2SpectrumBitmap::MakeDefaultColorSchemes() {
  if (schemes_ || !env_) return;
  TD2ColorSchemes made = ventrolo::MakeDefaultColorSchemes(*env_, LevelSources(), HasSumView());
  if (!made.empty()) schemes_ = std::move(made);
  Invalidate();
}

std::vector<TD2LevelSource> TD2SpectrumBitmap::LevelSources() const {
  std::vector<TD2LevelSource> sources;
  if (sum_) {
    sources.push_back({sum_->Matrix.get(), &sum_->Threshold});
    return sources;
  }
  for (const auto& view : views_) sources.push_back({view->Matrix.get(), &view->Threshold});
  return sources;
}

void TD2SpectrumBitmap::Invalidate() {
  palette_.reset();
  needsRender_ = true;
}

void TD2SpectrumBitmap::RebuildPalette() {
  if (!env_) {
    palette_ = TD2BmpPalette{};
    return;
  }
  palette_ = BuildLevelsFromSchemes(*env_, LevelSources(), HasSumView(), &ColorSchemes());
}

const TD2BmpPalette& TD2SpectrumBitmap::Palette() {
  if (!palette_) RebuildPalette();
  return *palette_;
}

void TD2SpectrumBitmap::Prepare(int width, int height) {
  const TColor background = Palette().BackgroundColor;
  pixels_.SetSize(width, height, background, true);
  UpdateSum();
  if (width < 1 || height < 1 || bands_.empty()) return;
  TRPoint scale, offset;
  CalcRectMapping(bandRect_, {0, 0, width - 1, height - 1}, scale, offset);
  const auto map = [](float v, float k, float o) { return RoundSingleClamped(v * k + o); };
  for (const TD2Band& band : bands_) {
    const std::int32_t x1 = map(static_cast<float>(band.Rect.Left), scale.X, offset.X);
    const std::int32_t x2 = map(static_cast<float>(band.Rect.Right), scale.X, offset.X);
    const std::int32_t y1 = map(static_cast<float>(band.Rect.Top), scale.Y, offset.Y);
    const std::int32_t y2 = map(static_cast<float>(band.Rect.Bottom), scale.Y, offset.Y);
    const std::int32_t top = std::clamp(std::min(y1, y2), 0, height - 1);
    const std::int32_t bottom = std::clamp(std::max(y1, y2), 0, height - 1);
    const std::int32_t left = std::clamp(std::min(x1, x2), 0, width - 1);
    const std::int32_t right = std::clamp(std::max(x1, x2), 0, width - 1);
    for (std::int32_t row = top; row <= bottom; ++row) pixels_.Line(left, row, right, row, band.Color);
  }
}

void TD2SpectrumBitmap::SetBands(std::vector<TD2Band> bands, const TRect& mapRect) {
  if (bands == bands_ && (bands.empty() || mapRect == bandRect_)) return;
  bands_ = std::move(bands);
  bandRect_ = mapRect;
  needsRender_ = true;
}

void TD2SpectrumBitmap::RenderAll() {
  if (sum_) {
    Render(*sum_, 0);
    return;
  }
  for (std::size_t i = 0; i < views_.size(); ++i) Render(*views_[i], static_cast<int>(i));
}

void TD2SpectrumBitmap::RenderAt(int width, int height) {
  const TRect wanted{0, 0, width, height};
  if (!needsRender_ && wanted == renderedRect_) return;
  Prepare(width, height);
  RenderAll();
  needsRender_ = false;
  renderedRect_ = wanted;
}

TPoint TD2SpectrumBitmap::RenderSize(bool lowResolution, std::int32_t pageResolution, const TPoint& pageSize,
                                     const TPoint& deviceSize) {
  if (!lowResolution || pageResolution <= 0) return deviceSize;
  const double perPage = static_cast<double>(ScreenPixelsPerInch()) / pageResolution;
  // A device coarser than the screen gets its own pixels.
  if (std::ceil((pageSize.X + 1) * perPage) > deviceSize.X) return deviceSize;
  return {static_cast<std::int32_t>(std::ceil(pageSize.X * perPage)),
          static_cast<std::int32_t>(std::ceil(pageSize.Y * perPage))};
}

void TD2SpectrumBitmap::Paint(TGraphPort& port, const TRect& rect, std::int32_t pageResolution) {
  // The port stretches the picture over the rectangle with its right and bottom edges; at device size it must
  // cover exactly those pixels, since a picture shrunk by dropping rows and columns breaks its thin lines.
  std::array<TPoint, 2> corners{TPoint{rect.Left, rect.Top}, TPoint{rect.Right + 1, rect.Bottom + 1}};
  port.LogicalToDevice(corners);
  const TPoint device{std::abs(corners[1].X - corners[0].X), std::abs(corners[1].Y - corners[0].Y)};
  const TPoint size = RenderSize(env_ && env_->LowResolution, pageResolution,
                                 {std::abs(rect.Width()), std::abs(rect.Height())}, device);
  if (size.X < 1 || size.Y < 1) return;
  RenderAt(size.X, size.Y);
  pixels_.DrawOnPort(port, rect);
}

const TD2ShortIntMatrix& TD2SpectrumBitmap::PrepareMatrix(TD2OneBmpView& view) {
  const TD2ShortIntMatrix& matrix = *view.Matrix;
  const int width = pixels_.Width(), height = pixels_.Height();
  if (height > matrix.RowCount() && width > matrix.ColCount()) return matrix;
  // The reduction is kept only for the pixel size it was made for.
  if (view.ReducedMatrix && matrix.SameAs(view.ReducedSource.get()) && view.ReducedMatrix->RowCount() == height &&
      view.ReducedMatrix->ColCount() == width)
    return *view.ReducedMatrix;
  if (!view.ReducedMatrix) view.ReducedMatrix = std::make_unique<TD2ShortIntMatrix>();
  view.ReducedSource = std::make_unique<TD2ShortIntMatrix>(matrix);
  view.ReducedMatrix->SetSize(height, width);
  view.ReducedMatrix->ResampleMax(*view.ReducedSource);
  return *view.ReducedMatrix;
}

TColor TD2SpectrumBitmap::ColorOf(std::int32_t value, int index) const {
  const auto& levels = palette_->Levels;
  if (index < 0 || index >= static_cast<int>(levels.size()))
    throw EFail("A 2D view has no level list at index " + std::to_string(index));
  return levels[static_cast<std::size_t>(index)].ColorForValue(static_cast<float>(value));
}

void TD2SpectrumBitmap::Render(TD2OneBmpView& view, int index) {
  if (!env_ || !view.Matrix || !palette_) return;
  const auto style = static_cast<D2PlotStyle>(env_->PlotStyle);
  const TD2ShortIntMatrix& m = PrepareMatrix(view);
  switch (style) {
    case D2PlotStyle::ColourMap:
    case D2PlotStyle::ColourMapAlt:
      RenderRaster(view, m, index);
      break;
    case D2PlotStyle::Contours:
    case D2PlotStyle::ContoursAlt:
    case D2PlotStyle::Snapshot:
      RenderContours(view, m, index, style == D2PlotStyle::Snapshot);
      break;
    default:
      return;
  }
  if (style != D2PlotStyle::Snapshot && !view.KeepSnapshot) view.Snapshot = pixels_;
}

void TD2SpectrumBitmap::RenderRaster(TD2OneBmpView&, const TD2ShortIntMatrix& m, int index) {
  const int width = pixels_.Width(), height = pixels_.Height();
  const int nr = m.RowCount() - 1, nc = m.ColCount() - 1;
  if (nr < 1 || nc < 1 || width < 1 || height < 1) return;
  // Corners: a top left, c top right, b bottom left, d bottom right; the cell's last pixel row takes the
  // next matrix row and its last pixel column the next matrix column.
  const auto fillCell = [&](int left, int top, int w, int h, std::int64_t a, std::int64_t c, std::int64_t b,
                            std::int64_t d) {
    if (left < 0 || left >= width || h < 1) return;
    w = std::min(w, width - left);
    for (int py = top; py < top + h; ++py) {
      if (py < 0 || py >= height) continue;
      const std::int64_t t = py - top + 1;
      const std::int64_t lv = a + t * (b - a) / h;
      const std::int64_t rv = c + t * (d - c) / h;
      const int row = height - 1 - py;
      if (w <= 1) {
        pixels_.SetPixelNearest(left, row, ColorOf(static_cast<std::int32_t>(lv), index));
        continue;
      }
      for (int px = left; px < left + w; ++px) {
        const std::int64_t value = lv + (px - left) * (rv - lv) / (w - 1);
        pixels_.SetPixelNearest(px, row, ColorOf(static_cast<std::int32_t>(value), index));
      }
    }
  };
  // A column that gets no pixels leaves the left corners where they were.
  std::int64_t a = 0, b = 0;
  int lastRow = -1;
  WalkCells(width, height, nr, nc, [&](int i, int j, int x, int y, int dx, int dy) {
    if (i != lastRow) a = m.Get(i, 0), b = m.Get(i + 1, 0), lastRow = i;
    const std::int64_t c = m.Get(i, j + 1), d = m.Get(i + 1, j + 1);
    fillCell(x, y, dx, dy, a, c, b, d);
    a = c;
    b = d;
  });
}

void TD2SpectrumBitmap::RenderContours(TD2OneBmpView& view, const TD2ShortIntMatrix& m, int index, bool snapshotStyle) {
  if (snapshotStyle && view.Snapshot && !view.KeepSnapshot) {
    pixels_ = *view.Snapshot;
    return;
  }
  const int width = pixels_.Width(), height = pixels_.Height();
  const int nr = m.RowCount() - 1, nc = m.ColCount() - 1;
  if (nr < 1 || nc < 1 || width < 1 || height < 1) return;
  if (index < 0 || index >= static_cast<int>(palette_->Levels.size()))
    throw EFail("A 2D view has no level list at index " + std::to_string(index));
  TD2ScaledIntColl& levels = palette_->Levels[static_cast<std::size_t>(index)];
  levels.ClampKeys();
  // The level left out without the zero contour is the background level itself, key 0.
  std::vector<TD2ScaledIntColl::TItem> drawn;
  for (const auto& item : levels.Items()) {
    if (item.Key != 0 || env_->DrawZeroContour) drawn.push_back(item);
  }
  WalkCells(width, height, nr, nc, [&](int i, int j, int x, int y, int dx, int dy) {
    const std::int64_t tl = m.Get(i, j), tr = m.Get(i, j + 1), bl = m.Get(i + 1, j), br = m.Get(i + 1, j + 1);
    for (const auto& [key, color] : drawn) {
      const std::int64_t k = key;
      const bool left = (tl < k) != (bl < k), top = (tl < k) != (tr < k);
      const bool right = (br < k) != (tr < k), bottom = (br < k) != (bl < k);
      if (!left && !top && !right && !bottom) continue;
      const int yL = left ? Crossing(k, tl, bl, dy) + y : 0;
      const int xT = top ? Crossing(k, tl, tr, dx) + x : 0;
      const int yR = right ? Crossing(k, tr, br, dy) + y : 0;
      const int xB = bottom ? Crossing(k, bl, br, dx) + x : 0;
      if (left) {
        if (top)
          pixels_.Line(x, yL, xT, y, color);
        else if (bottom)
          pixels_.Line(x, yL, xB, y + dy, color);
        else
          pixels_.Line(x, yL, x + dx, yR, color);
      }
      if (right) {
        if (bottom)
          pixels_.Line(x + dx, yR, xB, y + dy, color);
        else if (top)
          pixels_.Line(x + dx, yR, xT, y, color);
      }
      if (top && bottom && !left && !right) pixels_.Line(xT, y, xB, y + dy, color);
    }
  });
}

}  // namespace ventrolo
