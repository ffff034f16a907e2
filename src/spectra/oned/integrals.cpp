#include "spectra/oned/integrals.h"

#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/styles/font_style.h"
#include "ports/port/graph_port.h"
#include "spectra/int_label_places.h"
#include "spectra/view_frame.h"

namespace ventrolo {
namespace {

constexpr std::uint8_t kExtArrangeLabels = 0x01;
constexpr std::int32_t kTurnedText = 900;

void ReadRRect(TBaseStream& stream, TRRect& rect) {
  rect.Left = stream.ReadSingle();
  rect.Top = stream.ReadSingle();
  rect.Right = stream.ReadSingle();
  rect.Bottom = stream.ReadSingle();
}

void WriteRRect(TBaseStream& stream, const TRRect& rect) {
  stream.WriteSingle(rect.Left);
  stream.WriteSingle(rect.Top);
  stream.WriteSingle(rect.Right);
  stream.WriteSingle(rect.Bottom);
}

bool Within(std::int32_t x, const TRect& area) { return x >= area.Left && x <= area.Right; }

bool Overlap(const TRect& a, const TRect& b) { return !IntersectRect(a, b).IsEmpty(); }

}  // namespace

TGrSpIntegral::TGrSpIntegral(const TGrSpIntegral& source)
    : TSortedColl(10, 10),
      ArrangeLabels(source.ArrangeLabels),
      Options(source.Options),
      LastPlotRect(source.LastPlotRect),
      LabelArea(source.LabelArea),
      Decimals(source.Decimals) {
  SetDuplicates(true);
  // The clone of a curve without nodes is null and stays out of the list.
  for (const TGrIntCurve* curve : source) {
    if (std::unique_ptr<TGrIntCurve> copy = curve->CloneIntegral()) Insert(std::move(copy));
  }
}

std::string TGrSpIntegral::FormatValue(double value, int decimals) { return FormatFixed(value, decimals); }

// ---- Stored form ---------------------------------------------------------------------------------------------

std::unique_ptr<TGrSpIntegral> TGrSpIntegral::LoadRecord(TBaseStream& stream) {
  auto integrals = std::make_unique<TGrSpIntegral>();
  const bool extension = stream.ReadByte() == 1;
  integrals->Options = stream.ReadWord();
  ReadRRect(stream, integrals->LastPlotRect);
  ReadRRect(stream, integrals->LabelArea);
  const std::int32_t count = stream.ReadSmallInt();
  if (!stream.IsOK() || count < 0) throw EFail("The integrals of a spectrum are damaged");
  for (std::int32_t i = 0; i < count; ++i) integrals->Insert(TGrIntCurve::LoadIntegral(stream));
  if (extension) integrals->LoadExt(stream);
  if (!stream.IsOK()) throw EFail("The integrals of a spectrum are damaged");
  return integrals;
}

void TGrSpIntegral::StoreRecord(TBaseStream& stream, bool withExtension) const {
  if (Count() > kMaxStored) throw EFail("A spectrum with more than 32767 integrals cannot be stored");
  stream.WriteByte(withExtension ? 1 : 0);
  stream.WriteWord(Options);
  WriteRRect(stream, LastPlotRect);
  WriteRRect(stream, LabelArea);
  stream.WriteSmallInt(static_cast<std::int16_t>(Count()));
  for (const TGrIntCurve* curve : *this) curve->StoreIntegral(stream);
  if (withExtension) StoreExt(stream);
}

void TGrSpIntegral::LoadExt(TBaseStream& stream) {
  std::uint8_t flags = 0;
  stream.BeginReadValueBlock(&flags, 1);
  Decimals = stream.ReadByte();
  if (flags & kExtArrangeLabels) ArrangeLabels = stream.ReadBool();
  stream.EndReadBlock();
}

void TGrSpIntegral::StoreExt(TBaseStream& stream) const {
  const std::uint8_t flags = kExtArrangeLabels;
  stream.BeginWriteValueBlock(&flags, 1);
  stream.WriteByte(Decimals);
  stream.WriteBool(ArrangeLabels);
  stream.EndWriteValueBlock();
}

// ---- Layout --------------------------------------------------------------------------------------------------

void TGrSpIntegral::TakeBands(TRRect& plot, const TFontStyle* font) {
  LabelArea = plot;
  if (!(Options & kIntegralsShown) || !font) return;
  const float h = static_cast<float>(font->GetHeight());
  MarkBand = (plot.Bottom - plot.Top) / 2 > h;
  if (MarkBand) plot.Bottom -= h;
  ValueBand = !(Options & kIntegralsNoValueBand);
  if (!ValueBand) return;
  const float band = (Options & kIntegralValuesVertical)
                         ? static_cast<float>((Decimals + 2) * static_cast<std::int32_t>(font->GetAveCharWidth()))
                         : h;
  ValueBand = (plot.Bottom - plot.Top) / 2 > band;
  if (ValueBand) plot.Bottom -= band;
}

void TGrSpIntegral::Relayout(const TRRect& plot) {
  TRPoint scale, offset;
  CalcRRectMapping(LastPlotRect, plot, scale, offset);
  LastPlotRect = plot;
  for (TGrIntCurve* curve : *this) {
    const TRRect& r = curve->Rect;
    curve->Layout({r.Left * scale.X + offset.X, r.Top * scale.Y + offset.Y, r.Right * scale.X + offset.X,
                   r.Bottom * scale.Y + offset.Y});
  }
}

// ---- Painting ------------------------------------------------------------------------------------------------

// Positions come from stored values, so they are rounded with clamping: a damaged record draws oddly but never
// raises while painting.
void TGrSpIntegral::Paint(TGraphPort& port) {
  if (!(Options & kIntegralsShown) || IsEmpty()) return;
  const TRect area = RRectToRect(OrderedRRectCopy(LabelArea));
  const std::int32_t h = port.FontMetrics().Height;
  const bool vertical = (Options & kIntegralValuesVertical) != 0;
  float scale = 1, offset = 0;
  CalcRangeMapping({kViewFrame.Left, kViewFrame.Right}, {LastPlotRect.Left, LastPlotRect.Right}, scale, offset);
  const auto rangeOf = [&](const TGrIntCurve& curve) {
    const float a = curve.Value2 * scale + offset, b = curve.Value3 * scale + offset;
    return TRange{std::min(a, b), std::max(a, b)};
  };
  const TGrPenInfo pen = port.Pen().Info();
  const TGrBrushInfo brush = port.Brush().Info();
  const auto selectBrush = [&](const TGrIntCurve& curve) {
    port.Brush().SetSolid(curve.Highlighted ? pen.Color : TColor{0xFFFFFF});
  };

  TIntLabelsList list;
  if (MarkBand) {
    const std::int32_t centreY = vertical ? area.Bottom - ((Decimals + 2) * port.FontMetrics().AveCharWidth + 2 * h) / 2
                                          : area.Bottom - 3 * h / 2;
    for (const TGrIntCurve* curve : *this) {
      const auto [lo, hi] = rangeOf(*curve);
      auto place = std::make_unique<TIntLabelPlace>();
      const std::string text = FormatValue(curve->Value1, Decimals);
      const std::int32_t width = port.TextWidth(text);
      std::int32_t centreX = RoundSingleClamped((lo + hi) / 2);
      if (centreX < LabelArea.Left) centreX = area.Left + 1;
      if (centreX > LabelArea.Right) centreX = area.Right - 1;
      const std::int32_t w = vertical ? h : width, ht = vertical ? width : h;
      TRect rect{centreX - w / 2, centreY - ht / 2, centreX - w / 2 + w, centreY - ht / 2 + ht};
      if (rect.Left < area.Left) rect = {area.Left, rect.Top, area.Left + w, rect.Bottom};
      if (rect.Right > area.Right) rect = {area.Right - w, rect.Top, area.Right, rect.Bottom};
      place->NaturalRect = rect;
      place->ArrangedRect = rect;
      place->Centre = centreX;
      place->Value = curve->Value1;
      place->Integral = curve;
      list.Insert(std::move(place));
    }
  }
  if (ValueBand && vertical) port.Font().SetEscapement(kTurnedText);
  const std::int32_t gap = port.TextWidth(".");
  if (ArrangeLabels) {
    list.Arrange(area, gap);
  } else {
    list.KeepNatural();
  }
  for (TGrIntCurve* curve : *this) {
    curve->LabelRect = {0, 0, 0, 0};
    if (const TIntLabelPlace* place = list.FindPlace(curve)) curve->LabelRect = place->ArrangedRect;
  }

  if (ValueBand) {
    for (int i = list.Count() - 1; i >= 0; --i) {
      TIntLabelPlace& place = *list.At(i);
      const TRect& rect = place.ArrangedRect;
      place.Visible = Within(rect.Left, area) && Within(rect.Right, area);
      for (int j = i + 1; j < list.Count() && place.Visible; ++j) {
        if (!list.At(j)->Visible) continue;
        // A label left at its own place too close to the next one would read as one number with it.
        const TRect& next = list.At(j)->ArrangedRect;
        place.Visible = !Overlap({rect.Left, rect.Top, rect.Right + gap, rect.Bottom}, next);
        break;
      }
      if (!place.Visible) continue;
      const auto* curve = static_cast<const TGrIntCurve*>(place.Integral);
      const std::string text = FormatValue(curve->Value1, Decimals);
      if (vertical) {
        port.TextOut(rect.Left, rect.Bottom, text);
      } else {
        port.TextInRect(rect, text, kAlignCentre | kAlignMiddle);
      }
    }
  } else {
    list.ResetPlaces();
  }

  for (const TGrIntCurve* curve : *this) {
    if (!(Options & kIntegralCurvesHidden)) curve->Paint(port);
    if (!MarkBand) continue;
    const auto [lo, hi] = rangeOf(*curve);
    // A range wholly beside the label area has no part of it to mark.
    if (hi < LabelArea.Left || lo > LabelArea.Right) continue;
    const std::int32_t barHeight = curve->Highlighted ? h / 3 : h / 6;
    TRect bar{RoundSingleClamped(std::max(lo, LabelArea.Left)), area.Bottom - h / 3 - barHeight,
              RoundSingleClamped(std::min(hi, LabelArea.Right)), area.Bottom - h / 3};
    bool ticks = true;
    const TIntLabelPlace* place = list.FindPlace(curve);
    if (place && place->IsMoved()) {
      if (place->Visible) {
        const std::int32_t labelX = (place->ArrangedRect.Left + place->ArrangedRect.Right) / 2;
        const std::int32_t shift = labelX - (bar.Left + bar.Right) / 2;
        bar.Left += shift;
        bar.Right += shift;
        const std::int32_t rangeX = RoundSingleClamped((lo + hi) / 2);
        if (Within(labelX, area) && Within(rangeX, area)) {
          const std::int32_t y0 = place->ArrangedRect.Top;
          const std::int32_t refY =
              curve->Nodes ? curve->Nodes->RefDevPoint.Y : RoundSingleClamped(LastPlotRect.Bottom);
          const std::int32_t y1 = std::max(y0 - 2 * h, std::clamp(refY, area.Top, area.Bottom));
          const std::int32_t d = y0 - y1;
          const TPoint leader[] = {
              {labelX, y0}, {labelX, y0 - TrueRound(d / 4.0)}, {rangeX, y0 - TrueRound(d / 2.0)}, {rangeX, y1}};
          port.Polyline(leader);
        }
      } else {
        ticks = false;
      }
    }
    if (!ticks) continue;
    selectBrush(*curve);
    port.Rectangle(bar.Left, bar.Top, bar.Right, bar.Bottom);
    const std::int32_t tickTop = bar.Bottom - 2 * (h / 3);
    if (lo >= LabelArea.Left) port.Line(bar.Left, bar.Bottom, bar.Left, tickTop);
    if (hi <= LabelArea.Right) port.Line(bar.Right, bar.Bottom, bar.Right, tickTop);
  }
  if (ValueBand && vertical) port.Font().SetEscapement(0);
  port.Brush().SetInfo(brush);
}

}  // namespace ventrolo
