#include "spectra/oned/spectrum_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/exceptions.h"
#include "document/pages/picture.h"
#include "spectra/view_frame.h"

namespace ventrolo {
namespace {

/// The curve colours in turn: black, red, blue, green, magenta, dark cyan, orange, purple.
constexpr TColor kCurveColors[] = {0x000000, 0x0000D0, 0xD00000, 0x008000, 0xC000C0, 0x808000, 0x0080FF, 0x800080};
/// A quarter point at 300 dots an inch.
constexpr std::int32_t kCurvePenWidth = 3;
constexpr std::int32_t kRulerPenWidth = 2;
const TGrFontInfo kRulerFont{.Size = 18, .Style = 0, .Color = 0, .Name = "Arial"};
const TGrFontInfo kCaptionFont{.Size = 22, .Style = kFontBold, .Color = 0, .Name = "Arial"};
const TGrFontInfo kParameterNameFont{.Size = 16, .Style = kFontBold, .Color = 0, .Name = "Arial"};
const TGrFontInfo kParameterValueFont{.Size = 16, .Style = 0, .Color = 0, .Name = "Arial"};
/// The room above the highest point, as a share of the range.
constexpr double kHeadroom = 0.05;
/// The room beside the outer sticks of a stick spectrum, as a share of the range.
constexpr double kStickPadding = 0.04;
/// Room above the plot for the half of the top tick number that stands above its tick, and beside it for
/// the last number of the axis: a sixth of an inch at 300 dots an inch.
constexpr std::int32_t kNumberRoom = 50;

struct TValueSpan {
  double Low = std::numeric_limits<double>::infinity();
  double High = -std::numeric_limits<double>::infinity();
  void Take(double v) {
    if (!std::isfinite(v)) return;
    Low = std::min(Low, v);
    High = std::max(High, v);
  }
  bool Empty() const { return Low > High; }
};

/// Where a value falls in the world frame along an axis that runs from `from` to `to`.
float FramePosition(double value, double from, double to, bool reversed) {
  const double share = to > from ? (value - from) / (to - from) : 0.5;
  return static_cast<float>(kViewFrame.Left + (reversed ? 1.0 - share : share) * (kViewFrame.Right - kViewFrame.Left));
}

/// The parameter block of the source's lists, blocks parted by the block break; none without a line.
std::unique_ptr<TGraphSpecParameters> ParametersOf(TGraphSpectrum& spectrum, const TSpectrumSource& source) {
  auto parameters = std::make_unique<TGraphSpecParameters>();
  for (const auto& block : source.ParameterBlocks) {
    if (block.empty()) continue;
    if (!parameters->Entries.empty()) {
      parameters->Add(std::string(TGraphSpecParameters::kBlockBreak), std::string(TGraphSpecParameters::kBlockBreak));
    }
    for (const auto& [name, value] : block) parameters->Add(name, value);
  }
  if (parameters->Entries.empty()) return nullptr;
  parameters->FirstFontIndex = spectrum.AddFontStyle(kParameterNameFont);
  parameters->SecondFontIndex = spectrum.AddFontStyle(kParameterValueFont);
  return parameters;
}

}  // namespace

std::unique_ptr<TGraphSpectrum> CreateSpectrum1D(TPicture& owner, const TSpectrumSource& source, const TRRect& rect) {
  TValueSpan xs, ys;
  bool sticks = false;
  for (const TSpectrumCurveSource& curve : source.Curves) {
    for (const double x : curve.X) xs.Take(x);
    for (const double y : curve.Y) ys.Take(y);
    sticks = sticks || curve.Sticks;
  }
  if (xs.Empty() || ys.Empty()) throw EFail("The spectrum holds no point that can be drawn");
  if (sticks || ys.Low > 0) ys.Low = std::min(ys.Low, 0.0);
  if (xs.High == xs.Low) xs.High = xs.Low + 1;
  // Sticks on the first and last value would stand on the frame.
  if (sticks) {
    const double pad = (xs.High - xs.Low) * kStickPadding;
    xs.Low -= pad;
    xs.High += pad;
  }
  if (ys.High == ys.Low) ys.High = ys.Low + 1;
  ys.High += (ys.High - ys.Low) * kHeadroom;

  auto spectrum = std::make_unique<TGraphSpectrum>(&owner);
  spectrum->Rect = rect;
  spectrum->ExtOption = 1;
  spectrum->Margins = {kNumberRoom, kNumberRoom, kNumberRoom, 0};
  const std::uint16_t direction = source.XFallsToTheRight ? kRulerXLeftwards : kRulerXRightwards;
  spectrum->Ruller = std::make_unique<TSpRuller>(
      static_cast<std::uint16_t>(kRulerHorizontal | direction | (source.ShowYAxis ? kRulerVertical : 0)));
  spectrum->Ruller->SetXRange(static_cast<float>(xs.Low), static_cast<float>(xs.High));
  spectrum->Ruller->SetYRange(static_cast<float>(ys.Low), static_cast<float>(ys.High));
  if (!source.XTitle.empty()) spectrum->Ruller->SetXTitle(source.XTitle);
  if (source.ShowYAxis && !source.YTitle.empty()) spectrum->Ruller->SetYTitle(source.YTitle);
  spectrum->Ruller->SetXExpMode(kExpAutomatic);
  spectrum->Ruller->SetYExpMode(kExpAutomatic);

  spectrum->RullerPenIndex = spectrum->AddPenStyle({.Width = kRulerPenWidth, .Style = kPenSolid, .Color = 0});
  spectrum->RullerFontIndex = spectrum->AddFontStyle(kRulerFont);
  spectrum->LabelFontIndex = spectrum->RullerFontIndex;
  spectrum->IntegralFontIndex = spectrum->RullerFontIndex;
  spectrum->GridPenIndex = spectrum->AddPenStyle({.Width = 0, .Style = kPenDot, .Color = TSpRuller::kGridColor});
  spectrum->BackBrushIndex = spectrum->AddBrushStyle({.Kind = kBrushSolid, .Color = 0xFFFFFF});
  if (!source.Caption.empty()) {
    spectrum->Caption = std::make_unique<TGraphSpecCaption>();
    spectrum->Caption->Text = source.Caption;
    spectrum->Caption->FontIndex = spectrum->AddFontStyle(kCaptionFont);
  }
  spectrum->Parameters = ParametersOf(*spectrum, source);
  if (source.Legend) spectrum->Legend = std::make_unique<TGraphSpecLegend>();
  spectrum->LabelPenIndex = spectrum->RullerPenIndex;
  // Integral curves in a green of their own, apart from the curves and the ruler.
  spectrum->IntegralPenIndex = spectrum->AddPenStyle({.Width = kRulerPenWidth, .Style = kPenSolid, .Color = 0x008000});
  spectrum->FWHHPenIndex = spectrum->RullerPenIndex;

  const float bottom = kViewFrame.Bottom, top = kViewFrame.Top;
  for (std::size_t c = 0; c < source.Curves.size(); ++c) {
    const TSpectrumCurveSource& from = source.Curves[c];
    auto curve = std::make_unique<TBaseSpectrum>();
    curve->Name = from.Name;
    curve->StoredMode = from.Sticks ? kCurveSticks : kCurvePolyline;
    curve->DrawMode = curve->StoredMode;
    curve->Nodes = std::make_unique<TSpVisNodesColl>();
    curve->Nodes->Nodes.reserve(std::min(from.X.size(), from.Y.size()) + (from.Sticks ? 1 : 0));
    // Sticks stand on the first node's height: the base line at zero.
    if (from.Sticks) curve->Nodes->AddNode(kViewFrame.Left, bottom - FramePosition(0, ys.Low, ys.High, false) + top);
    bool broken = false;
    for (std::size_t i = 0; i < std::min(from.X.size(), from.Y.size()); ++i) {
      if (!std::isfinite(from.X[i]) || !std::isfinite(from.Y[i])) {
        broken = true;
        continue;
      }
      const float x = FramePosition(from.X[i], xs.Low, xs.High, source.XFallsToTheRight);
      const float y = bottom - (FramePosition(from.Y[i], ys.Low, ys.High, false) - top);
      curve->Nodes->AddNode(x, y, broken ? kNodeBreak : 0);
      broken = false;
    }
    curve->Nodes->RefPoint = {kViewFrame.Left, bottom - (FramePosition(0, ys.Low, ys.High, false) - top)};
    const TColor color = kCurveColors[c % std::size(kCurveColors)];
    const std::int32_t pen = spectrum->AddPenStyle({.Width = kCurvePenWidth, .Style = kPenSolid, .Color = color});
    if (c == 0) spectrum->CurvePenIndex = pen;
    spectrum->AddCurve(std::move(curve), pen, -1);
  }
  spectrum->Update();
  return spectrum;
}

TCurveExtent CurveExtentInUnits(const TGraphSpectrum& spectrum, const TBaseSpectrum& curve) {
  TCurveExtent extent;
  if (!curve.Nodes || curve.Nodes->Nodes.empty()) return extent;
  const bool sticks = curve.DrawMode == kCurveSticks;
  const std::vector<TSpNode>& nodes = curve.Nodes->Nodes;
  const std::size_t first = sticks ? 1 : 0;
  if (nodes.size() <= first) return extent;
  auto unitX = [&](float x) { return spectrum.UnitX(x); };
  auto unitY = [&](float y) { return spectrum.UnitY(y); };
  extent.Points = nodes.size() - first;
  extent.FirstX = unitX(nodes[first].X);
  extent.LastX = unitX(nodes.back().X);
  extent.MinY = std::numeric_limits<double>::infinity();
  extent.MaxY = -extent.MinY;
  for (std::size_t i = first; i < nodes.size(); ++i) {
    extent.MinY = std::min(extent.MinY, unitY(nodes[i].Y));
    extent.MaxY = std::max(extent.MaxY, unitY(nodes[i].Y));
  }
  return extent;
}

}  // namespace ventrolo
