// The 1D spectrum on a page: curves over an axis ruler, with their pens and brushes, margins, background and
// half-height width marks, triangle marks, a caption, a legend and an optional quarter turn. Its record is the extern
// object record of kind 212, or 213 once a curve holds 8190 nodes or more; the own data block holds:
//   section 1: flags byte (0x01 labels, 0x02 curve pens, 0x04 ruler titles, 0x08 label styles, 0x10 grid
//     pen, 0x20 filled regions, 0x40 width marks, 0x80 triangle marks); margins: 4 x int16; nine style
//     indices: int16 (curve, label, integral, ruler, two aux pens, label, integral and ruler font); curve
//     count: int16 and the curves; ruler present: bool and its main record; labels and integrals present:
//     bool each and their records; then by the flags: curve pens (integer list), ruler titles, grid pen:
//     int16, and the parts' records.
//   section 2, when the extern option bit 0x01 is set: flags byte (0x01 ruler options, 0x02 curve
//     extensions, 0x04 caption, 0x08 integral extension, 0x10 value block); the block's 1-byte header says
//     what it holds (0x01 legend, 0x02 rotation, 0x04 background brush: int32, 0x08 embedded objects,
//     0x10 curve brushes, 0x20 delta items).
// A record that holds a part this object does not draw itself is kept as it came by the stored spectrum.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "base/string_colls.h"
#include "spectra/filled_regions.h"
#include "spectra/oned/delta_items.h"
#include "spectra/oned/integrals.h"
#include "spectra/oned/peak_labels.h"
#include "spectra/oned/sp_curve.h"
#include "spectra/oned/spec_caption.h"
#include "spectra/oned/spec_legend.h"
#include "spectra/oned/spec_parameters.h"
#include "spectra/oned/triangle_marks.h"
#include "spectra/oned/width_marks.h"
#include "spectra/rotation_port.h"
#include "spectra/ruler.h"
#include "spectra/spec_graph_object.h"
#include "spectra/sync_group.h"

namespace ventrolo {

class TFontStyle;

/// Raised by the reader for own data that hold a part the 1D spectrum does not keep; the record then stays
/// a stored spectrum, so nothing of it is lost.
class EUnreadSpectrumPart : public EFail {
 public:
  using EFail::EFail;
};

class TGraphSpectrum : public TSpecGraphObject {
 public:
  /// The most curves that the record's 16-bit count holds.
  static constexpr std::size_t kMaxStoredCurves = 32767;
  static constexpr TRRect kNoContent{-1.0f, -1.0f, 1.0f, 1.0f};
  static constexpr TRRect kNoPlot{10.0f, 10.0f, 0.0f, 0.0f};

  explicit TGraphSpectrum(TPicture* owner);
  TGraphSpectrum(const TGraphSpectrum& source, TPicture* owner);
  /// The extern settings of another spectrum object, with no spectrum data yet.
  TGraphSpectrum(const TSpecGraphObject& base, TPicture* owner) : TSpecGraphObject(base, owner) {}
  /// The load of kinds 212 and 213: a record whose own data hold parts this object does not keep, or that
  /// it cannot read, comes back as a stored spectrum with its data as they came.
  static std::unique_ptr<TGraphObject> LoadSpectrum(TBaseStream& stream, TPicture& owner);

  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  std::uint8_t GetKind() const override;
  bool LoadData(TBaseStream& stream, std::uint32_t size) override;
  /// Raises EFail for more curves than the record can count.
  void StoreData(TBaseStream& stream) const override;
  void Store(TBaseStream& stream) const override;

  void DrawShape(TGraphPort& port) override;
  void Update() override;
  void SetResolution(std::int32_t dpi) override;
  /// Pens are the curves' pens and fonts every text's font, so that the look of the spectrum as a whole can be
  /// read and changed as one object's; where its own pens or fonts differ, the field is mixed.
  void GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const override;
  void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) override;
  TRRect GetPlotArea() const override;
  TRRect GetInnerPlotArea() const override;
  void Relayout();
  bool IsRotated() const;

  /// Appends a curve with its pen and brush style indices (-1 for no brush).
  void AddCurve(std::unique_ptr<TBaseSpectrum> curve, std::int32_t pen, std::int32_t brush);
  /// Adds a triangle mark with its apex at the point, given in the units of the axes.
  void AddTriangle(double x, double y, TColor colour);
  /// Adds a width mark for the peak at x whose half-height line at halfY runs from x1 to x2 and whose
  /// vertical line runs from y1 to y2, all in the units of the axes.
  void AddWidthMark(double x, double halfY, double x1, double x2, double y1, double y2);
  /// Adds an integral of the first curve from x1 to x2, in the units of the axes, whose label shows the value;
  /// without a value, the area under the curve in the units of the axes. Raises EFail without a curve.
  TGrIntCurve& AddIntegral(double x1, double x2, std::optional<double> value = std::nullopt);
  /// The area under the first curve over the integral's range, in the units of the axes; 0 without a curve.
  double IntegralArea(const TGrIntCurve& integral) const;
  /// Joins the group, whose members keep their plot rectangles in step, and lays out again; null leaves it.
  void SetSyncItem(TGraphSpecSyncGroup* group, const TSyncWindow* window = nullptr);
  /// Adds a delta item from the first point to the second, in the units of the axes.
  void AddDeltaItem(double x1, double y1, double x2, double y2, std::string text);
  /// Adds a marked region over x1 to x2 with its text, above the curve clearing level y or below it, in the
  /// units of the axes; its box is a callout with the default style.
  TMarkedRegion& AddMarkedRegion(double x1, double x2, double y, std::string text, bool above = true);
  /// Adds a filled region over x1 to x2, in the units of the x axis, over the whole height or from y1 to y2.
  void AddFilledRegion(double x1, double x2, std::optional<std::pair<double, double>> y = std::nullopt);
  std::uint16_t GetRullerOptions() const { return Ruller ? Ruller->GetFlags() : 0; }
  void SetRullerOptions(std::uint16_t mask, std::uint16_t options);
  /// The label list holds a peak label or a marked region.
  bool HasLabels() const { return Labels && (!Labels->Labels.empty() || !Labels->Regions->Regions.empty()); }
  std::uint16_t GetLabelOptions() const { return Labels ? Labels->GetFlags() : 0; }
  /// Sets every label's word, which puts each label back at its own anchor, and lays the object out again.
  void ChangeLabelOptions(std::uint16_t options);
  bool HasFWHH() const { return FWHHList && !FWHHList->Marks.empty(); }
  std::uint16_t GetFWHHOptions() const { return FWHHList ? FWHHList->GetFlags() : 0; }
  void ChangeFWHHOptions(std::uint16_t options);
  bool HasIntegrals() const { return Integrals && !Integrals->IsEmpty(); }
  std::uint16_t GetIntegralOptions() const { return Integrals ? Integrals->Options : 0; }
  /// Sets the integrals' option word and lays the object out again.
  void ChangeIntegralOptions(std::uint16_t options);
  /// Adds a peak label at the point, given in the units of the axes, drawn above the plot.
  void AddPeakLabel(double x, double y, std::string text);
  /// A point in the axes' units in the world frame of the nodes.
  TRPoint FramePoint(double x, double y) const;
  /// A position of the world frame in the units of the axes.
  double UnitX(float frameX) const;
  double UnitY(float frameY) const;
  /// The position of the x axis under a point of the page, in the axis' units; nothing when the point lies
  /// outside the plot of the last layout or the spectrum is turned.
  std::optional<double> AxisXAt(const TRPoint& page) const;

  std::vector<std::unique_ptr<TBaseSpectrum>> Curves;
  std::unique_ptr<TSpRuller> Ruller;
  std::unique_ptr<TRotationPort> Rotation;
  std::unique_ptr<TGraphSpecCaption> Caption;
  std::unique_ptr<TGraphSpecLegend> Legend;
  std::unique_ptr<TGrTriangles> Triangles;
  std::unique_ptr<TGraphFWHHList> FWHHList;
  std::unique_ptr<TGraphLabelList> Labels;
  std::unique_ptr<TGrSpIntegral> Integrals;
  std::unique_ptr<TFilledRegionList> FilledRegions;
  std::unique_ptr<TDeltaGraphItems> DeltaItems;
  /// Not stored: built by the code that makes the view, rebuilt at every layout.
  std::unique_ptr<TGraphSpecParameters> Parameters;
  /// The object's member of a sync group; neither stored nor copied.
  std::unique_ptr<TGraphSpecSyncItem> SyncItem;
  TRRect ContentRect = kNoContent;
  std::array<std::int32_t, 4> Margins{0, 0, 0, 0};
  TRRect PlotRect = kNoPlot;
  std::int32_t BackBrushIndex = -1;
  std::int32_t CurvePenIndex = -1;
  std::int32_t LabelPenIndex = -1;
  std::int32_t IntegralPenIndex = -1;
  std::int32_t FWHHPenIndex = -1;
  std::int32_t RullerPenIndex = -1;
  std::int32_t AuxPenIndex1 = -1;
  std::int32_t AuxPenIndex2 = -1;
  std::int32_t GridPenIndex = -1;
  std::int32_t DeltaStyleIndex1 = -1;
  std::int32_t LabelFontIndex = -1;
  std::int32_t IntegralFontIndex = -1;
  std::int32_t RullerFontIndex = -1;
  std::int32_t DeltaStyleIndex2 = -1;
  /// Pen style index per curve, in the order of Curves.
  TIntegerColl CurvePens;
  /// Brush style index per curve, -1 for none; null for a record without the second section.
  std::unique_ptr<TIntegerColl> CurveBrushes;
  std::int32_t CurrentCurve = 0;
  /// ClearRect is filled with the background brush, with no outline, after the ruler is drawn; neither is
  /// stored or copied.
  bool ClearRectOn = false;
  TRect ClearRect{0, 0, 0, 0};
  bool XorMode = false;
  bool MarginsFromSync = false;

 private:
  /// An area of the world frame in the units of the axes.
  double AreaInAxisUnits(double frameArea) const;
  /// The peak label list, made with labels shown above the frame when there is none.
  TGraphLabelList& LabelList();
  const TFontStyle* FontStyleAt(std::int32_t index) const;
  /// The style indices that a pen or font change from the selection goes to, each once.
  std::vector<std::int32_t> CurvePenIndices() const;
  std::vector<std::int32_t> TextFontIndices() const;
  void LoadSectionOne(TBaseStream& stream, std::int32_t& count, std::vector<bool>& kept);
  void LoadSectionTwo(TBaseStream& stream, std::int32_t count, const std::vector<bool>& kept);
  void PaintCurves(TGraphPort& port);
  void PaintCurve(TGraphPort& port, std::size_t index);
  void PaintLegend(TGraphPort& port);
  std::vector<TGraphSpecLegend::TCandidate> LegendCandidates() const;
};

}  // namespace ventrolo
