// The 2D NMR spectrum on a page (kind 220): the colour map or contours of its data, the axis rulers around
// them, a trace in the strip along the top and along the left side (a projection, or else a slice), the
// label sets, frame lines and the embedded objects of every spectrum. F2 runs horizontally and F1
// vertically, the other way round when transposed; matrix row 0 is the top row of the map.
//
// Stored form of the own data, nine marked blocks deep, each newer generation in a block further in:
//   B1 { B2 { B3 { B4 { B5 { B6 { B7 { B8 { B9 {} value block (flags: u8, 0x01 embedded objects) }
//   block { ruler titles; ruler options } } F1 axis kind, F2 axis kind: u8 } horizontal slice present:
//   bool [slice]; vertical slice present: bool [slice] } auto titles: bool } 16 x f32 (0); old horizontal
//   and vertical axis flags: bool; view settings; show mask; environment } view rect: 4 x f32 }
//   extra word: u16; transposed: bool; view parameters 1, 2: f32; view rect: 4 x i16; view parameter 3:
//   f32; the map; eight style indices: i16 (negative and positive contour pen of data set 0, background
//   pen, label pen of set 0, scale pen, trace pen, label font of set 0, scale font); ruler; label sets;
//   true, five false: bool; 1: u8; 0.1: f32; top trace shown: bool; top projection; left trace shown:
//   bool; left projection
// Own data that cannot be read keep the object a stored spectrum, written back unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "spectra/ruler.h"
#include "spectra/spec_graph_object.h"
#include "spectra/twod/d2_settings.h"
#include "spectra/twod_view/d2_label_handler.h"
#include "spectra/twod_view/d2_spectrum_bitmap.h"
#include "spectra/twod_view/d2_traces.h"

namespace ventrolo {

class TD2CalcView;
class TFontStyle;

class TD2GraphSpectrum : public TSpecGraphObject {
 public:
  static constexpr int kSetCount = TD2EnvParams::kSetCount;
  /// The kinds of quantity on an axis: frequency, time, retention time.
  static constexpr std::uint8_t kAxisKinds = 3;

  TD2GraphSpectrum(std::uint8_t kind, TPicture* owner);
  TD2GraphSpectrum(const TD2GraphSpectrum& source, TPicture* owner);
  TD2GraphSpectrum(const TSpecGraphObject& base, TPicture* owner) : TSpecGraphObject(base, owner) {}
  /// The load of kind 220: own data that this object cannot read leave a stored spectrum.
  static std::unique_ptr<TGraphObject> LoadSpectrum(TBaseStream& stream, TPicture& owner);

  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  bool LoadData(TBaseStream& stream, std::uint32_t size) override;
  /// Raises EFail for an object without its map, ruler, label sets or projections, which the form has no
  /// place to leave out.
  void StoreData(TBaseStream& stream) const override;
  void DrawShape(TGraphPort& port) override;
  void SetResolution(std::int32_t dpi) override;
  void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) override;
  TRRect GetPlotArea() const override { return PlotArea; }
  TRRect GetInnerPlotArea() const override;
  std::int32_t BackgroundPenIndex() const override { return BackgroundPen; }

  void Relayout();
  /// Grows the contour pen pairs and the label set styles to count, the new ones from the settings.
  void EnsureContourPens(int count);
  void EnsureLabelSetStyles(int count);
  /// The contour pens of every pair and the background pen take the colours of the settings.
  void TakeSettingsColours();
  /// The label sets' switch, units and the first set's window and factors from the view's settings.
  void UpdateLabelHandler();
  /// The rulers' sides, directions, ranges and titles from the show settings and axis kinds.
  void SetupRuler(const TRRect* ranges);
  /// The axis titles from the axis kinds, their units and the shared title switches; a title with neither
  /// its name nor its unit shown is hidden.
  void MakeRulerTitles();

  std::uint8_t HorzAxisKind() const { return Transposed ? F1AxisKind : F2AxisKind; }
  std::uint8_t VertAxisKind() const { return Transposed ? F2AxisKind : F1AxisKind; }
  bool ShowsHorzScale() const;
  /// The second byte of the view's show flags: where scales and frame lines go.
  std::uint8_t SecondShowFlags() const;
  bool ShowsVertScale() const;
  bool HasHorzCurve() const { return HorzProjection && HorzProjection->HasNodes(); }
  bool HasVertCurve() const { return VertProjection && VertProjection->HasNodes(); }
  bool HasHorzTrace() const { return HasHorzCurve() || (HorzSlice && HorzSlice->HasData()); }
  bool HasVertTrace() const { return HasVertCurve() || (VertSlice && VertSlice->HasData()); }

  TRRect PlotArea;
  bool MatrixStoreMode = false;
  std::uint16_t ExtraWord = 0;
  bool Transposed = false;
  float ViewParam1 = 0, ViewParam2 = 0, ViewParam3 = 0;
  /// The data window, in data points.
  TRRect ViewRect;
  bool OldHorzAxisFlag = false, OldVertAxisFlag = false;
  std::uint8_t F1AxisKind = 0, F2AxisKind = 0;
  std::shared_ptr<TD2EnvParams> EnvParams;
  std::unique_ptr<TD2SharedShowParams> SharedShowParams;
  std::unique_ptr<TD2IndividualShowParams> IndividualShowParams;
  std::unique_ptr<TD2SpectrumBitmap> Bitmap;
  TRect BitmapRect;
  std::unique_ptr<TSpRuller> Ruller;
  bool AutoTitles = false;
  std::unique_ptr<TD2LabelHandler> LabelHandler;
  bool ShowHorzTrace = false, ShowVertTrace = false;
  std::unique_ptr<TD2Projection> HorzProjection, VertProjection;
  std::unique_ptr<TD2SliceHandler> HorzSlice, VertSlice;
  /// The calculated spectrum whose slices the strips draw and whose processor picked the peaks; none for a
  /// spectrum read from a document. Not stored: the slices keep their traces. Copies share it.
  std::shared_ptr<TD2CalcView> Calc;
  /// Per data set the negative and the positive pen style.
  std::vector<std::pair<std::int32_t, std::int32_t>> ContourPens;
  std::int32_t BackgroundPen = -1;
  /// Per label set the line pen and the font style.
  std::vector<std::pair<std::int32_t, std::int32_t>> LabelSetStyles;
  std::int32_t ScalePen = -1, ScaleFont = -1, TracePen = -1;

 private:
  std::int32_t OwnerResolution() const;
  const TFontStyle* FontStyleAt(std::int32_t index) const;
  void LoadSettings(TBaseStream& stream);
  void LoadCore(TBaseStream& stream, int level);
};

/// A 2D spectrum of one data matrix whose columns run along F2 and rows along F1, with the axes' ranges
/// (the value of column 0 or row 0 first) and the projections of the data's largest values. The map is
/// turned and mirrored as needed to show frequencies falling to the right and rising downwards.
struct TSpectrum2DSource {
  std::shared_ptr<const TD2ShortIntMatrix> Matrix;
  float F2From = 10, F2To = 0;
  float F1From = 10, F1To = 0;
  /// Observe frequencies in MHz, 0 when unknown: equal ones make the spectrum homonuclear, with a diagonal.
  float F2Frequency = 0, F1Frequency = 0;
  /// The axis is in Hz rather than ppm.
  bool F2InHz = false, F1InHz = false;
  bool Contours = false;
  bool Transposed = false;
  /// Peaks to label, at their column and row of the matrix, their intensity a fraction of the largest value.
  struct TPeak {
    float Column = 0, Row = 0, Intensity = 0;
    std::string Name;
  };
  std::vector<TPeak> Peaks;
  /// Grid lines through every peak, across and down.
  bool PeakGrid = false;
  /// Dark regions, in the units of the axes.
  struct TBand {
    float F2From = 0, F2To = 0, F1From = 0, F1To = 0;
  };
  std::vector<TBand> Bands;
  /// Annotations of the peaks, by their index; an empty text leaves the peak without one.
  std::vector<std::string> PeakAnnotations;
  /// The spectrum is made a calculated spectrum of its matrix, whose peak processor picks the peaks to label
  /// in place of Peaks.
  bool PickPeaks = false;
};
/// The largest value of each column (along) or row (across) of a matrix, in the world frame of a strip.
std::vector<TD2TraceNode> ProjectionNodes(const TD2ShortIntMatrix& m, bool columns);

std::unique_ptr<TD2GraphSpectrum> CreateSpectrum2D(TPicture& owner, const TSpectrum2DSource& source,
                                                   const TRRect& rect);

}  // namespace ventrolo
