// The picture of a 2D spectrum: each view's matrix rendered into a 24-bit bitmap of the size the map has on
// the device, as a colour map (each pixel coloured by the level that its bilinearly interpolated intensity
// reaches) or as contour lines at the level thresholds. Where several views draw into one bitmap the colour
// farthest from the background wins. Matrix row 0 is the top row of the picture and column 0 its left
// column; the device mapping of the map rectangle onto the data follows the same orientation.
//
// Stored form (marked blocks): block { block { block { empty block; schemes present: bool; [schemes] }
// view count: i32; views 1 to count - 1 } view 0; settings }, a view being its matrix (the newer form, or the
// older one for older readers) and then its level factors. The sum view, the weights and the pictures are
// not stored.
//
// Data larger than the pixel size is reduced once to that size (keeping the largest magnitude that reaches
// each cell) and kept with a copy of its source, so that a repaint of the same size reduces nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "base/stream.h"
#include "ports/bitmap/ext_bitmap.h"
#include "spectra/twod/d2_settings.h"
#include "spectra/twod/short_int_matrix.h"
#include "spectra/twod_view/d2_levels.h"

namespace ventrolo {

/// The plot styles that draw something; others leave the background.
enum class D2PlotStyle : std::uint8_t {
  ColourMap = 1,
  Contours = 2,
  ContoursAlt = 3,
  ColourMapAlt = 5,
  /// Contours that reuse the last rendered picture while it is there.
  Snapshot = 6,
};

/// The form in which a bitmap stores its matrices.
enum class D2MatrixStoreForm : std::uint8_t { Older = 1, Newer = 2 };

/// A filled band under the map's contours, in the units of the map rectangle.
struct TD2Band {
  TRect Rect;
  TColor Color = 0;
  friend bool operator==(const TD2Band&, const TD2Band&) = default;
};

struct TD2OneBmpView {
  std::shared_ptr<const TD2ShortIntMatrix> Matrix;
  TD2ThresholdParams Threshold;
  /// The view's factor in the sum view.
  float Weight = 1;
  bool KeepSnapshot = false;
  TRect Rect;
  /// The data reduced to the pixel size, and the matrix it was made from.
  std::unique_ptr<TD2ShortIntMatrix> ReducedMatrix;
  std::unique_ptr<TD2ShortIntMatrix> ReducedSource;
  std::optional<TExtBitmap> Snapshot;
};

class TD2SpectrumBitmap {
 public:
  /// Without schemes the bitmap takes the program-wide default schemes; with schemes it keeps a copy.
  explicit TD2SpectrumBitmap(std::shared_ptr<TD2EnvParams> env, const TD2ColorSchemes* schemes = nullptr);
  TD2SpectrumBitmap(const TD2SpectrumBitmap& source);
  /// Reads the stored form; without stored schemes the bitmap makes schemes from its levels. A damaged
  /// form reports through the stream and leaves the views read so far.
  static std::unique_ptr<TD2SpectrumBitmap> Load(TBaseStream& stream);
  void Store(TBaseStream& stream, D2MatrixStoreForm form) const;

  TD2OneBmpView& AddView(std::shared_ptr<const TD2ShortIntMatrix> matrix, const TD2ThresholdParams& threshold);
  int ViewCount() const { return static_cast<int>(views_.size()); }
  TD2OneBmpView& View(int index) { return *views_.at(static_cast<std::size_t>(index)); }
  /// None without views; the first for no key; else the view that shows the matrix, none when no view does.
  TD2OneBmpView* FindView(const TD2ShortIntMatrix* key);
  /// A view that shows the weighted sum of all views, and is then the only one coloured and rendered.
  void SetSumView(bool on);
  bool HasSumView() const { return sum_ != nullptr; }
  /// The sum's cells, each view interpolated at the sum cell mapped onto the view's cells.
  const TD2ShortIntMatrix* SumMatrix() const { return sum_ ? sum_->Matrix.get() : nullptr; }

  const std::shared_ptr<TD2EnvParams>& EnvParams() const { return env_; }
  void SetEnvParams(std::shared_ptr<TD2EnvParams> env);
  /// The schemes the palette is built from: the bitmap's own, else the defaults.
  const TD2ColorSchemes& ColorSchemes() const { return schemes_ ? *schemes_ : DefaultColorSchemes(); }
  void SetColorSchemes(const TD2ColorSchemes& schemes);
  /// For a bitmap stored without schemes: schemes made from its levels.
  void MakeDefaultColorSchemes();
  /// Rebuilds the palette and marks the pixels for rendering.
  void Invalidate();
  const TD2BmpPalette& Palette();

  /// Sizes the pixels in the background colour and recomputes the sum view.
  void Prepare(int width, int height);
  void RenderAll();
  /// Prepare and render at the given pixel size, when the size or the data changed.
  void RenderAt(int width, int height);
  /// The bands filled before the views are rendered, in the units of the map rectangle; new bands render the
  /// picture again.
  void SetBands(std::vector<TD2Band> bands, const TRect& mapRect);
  /// Renders when needed and stretches the picture over the rectangle. With "Low Resolution" on and the
  /// picture's resolution given (page units per inch), the picture is rendered at screen resolution and
  /// stretched, unless the device has fewer pixels than that.
  void Paint(TGraphPort& port, const TRect& rect, std::int32_t pageResolution = 0);
  /// The pixel size at which Paint renders a map of the given page and device widths and page height.
  static TPoint RenderSize(bool lowResolution, std::int32_t pageResolution, const TPoint& pageSize,
                           const TPoint& deviceSize);
  const TExtBitmap& Pixels() const { return pixels_; }
  bool NeedsRender() const { return needsRender_; }

  /// The matrix a view is drawn from at the present pixel size: its own, or the one reduced to that size.
  const TD2ShortIntMatrix& PrepareMatrix(TD2OneBmpView& view);

 private:
  std::vector<TD2LevelSource> LevelSources() const;
  void RebuildPalette();
  void UpdateSum();
  void Render(TD2OneBmpView& view, int index);
  void RenderRaster(TD2OneBmpView& view, const TD2ShortIntMatrix& m, int index);
  void RenderContours(TD2OneBmpView& view, const TD2ShortIntMatrix& m, int index, bool snapshotStyle);
  TColor ColorOf(std::int32_t value, int index) const;

  std::shared_ptr<TD2EnvParams> env_;
  std::optional<TD2ColorSchemes> schemes_;
  std::vector<std::unique_ptr<TD2OneBmpView>> views_;
  std::unique_ptr<TD2OneBmpView> sum_;
  std::optional<TD2BmpPalette> palette_;
  TExtBitmap pixels_;
  std::vector<TD2Band> bands_;
  TRect bandRect_;
  TRect renderedRect_{0, 0, 1, 1};
  bool needsRender_ = true;
};

}  // namespace ventrolo
