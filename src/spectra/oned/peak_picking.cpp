#include "spectra/oned/peak_picking.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/numbers.h"
#include "base/strings.h"
#include "spectra/oned/graph_spectrum.h"
#include "spectra/oned/integrals.h"
#include "spectra/ruler.h"
#include "spectra/view_frame.h"

namespace ventrolo {
namespace {

/// The nodes of the first curve, or null without one.
const std::vector<TSpNode>* FirstNodes(const TGraphSpectrum& spectrum) {
  if (spectrum.Curves.empty() || !spectrum.Curves.front()->Nodes) return nullptr;
  const auto& nodes = spectrum.Curves.front()->Nodes->Nodes;
  return nodes.size() < 3 ? nullptr : &nodes;
}

/// Height above the base line in frame units; the frame's y grows downwards.
float NodeHeight(const TGraphSpectrum& spectrum, const TSpNode& node) {
  return spectrum.Curves.front()->Nodes->RefPoint.Y - node.Y;
}

/// The indices of the local maxima, a flat top once at its middle. Every stick of a stick spectrum (a mass
/// spectrum) is a peak of its own, however high its neighbours; the first node is the sticks' base line.
std::vector<std::size_t> Maxima(const TGraphSpectrum& spectrum, const std::vector<TSpNode>& nodes) {
  std::vector<std::size_t> maxima;
  if (spectrum.Curves.front()->DrawMode == kCurveSticks) {
    for (std::size_t i = 1; i < nodes.size(); ++i) {
      if (NodeHeight(spectrum, nodes[i]) > 0) maxima.push_back(i);
    }
    return maxima;
  }
  for (std::size_t i = 1; i + 1 < nodes.size(); ++i) {
    const float h = NodeHeight(spectrum, nodes[i]);
    if (h <= NodeHeight(spectrum, nodes[i - 1])) continue;
    std::size_t end = i;
    while (end + 1 < nodes.size() && NodeHeight(spectrum, nodes[end + 1]) == h) ++end;
    if (end + 1 < nodes.size() && NodeHeight(spectrum, nodes[end + 1]) < h) maxima.push_back((i + end) / 2);
    i = end;
  }
  return maxima;
}

TPickedPeak Peak(const TGraphSpectrum& spectrum, const TSpNode& node) {
  const double base = spectrum.UnitY(spectrum.Curves.front()->Nodes->RefPoint.Y);
  const double y = spectrum.UnitY(node.Y);
  return {.X = spectrum.UnitX(node.X), .Y = y, .Height = y - base};
}

/// Where the curve falls to the level walking from the peak by step, interpolated between nodes, in frame x.
std::optional<float> LevelCrossing(const TGraphSpectrum& spectrum, const std::vector<TSpNode>& nodes, std::size_t peak,
                                   float level, std::ptrdiff_t step) {
  for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(peak);; i += step) {
    const std::ptrdiff_t next = i + step;
    if (next < 0 || next >= std::ssize(nodes)) return std::nullopt;
    const float a = NodeHeight(spectrum, nodes[static_cast<std::size_t>(i)]);
    const float b = NodeHeight(spectrum, nodes[static_cast<std::size_t>(next)]);
    if (b > level) continue;
    const float share = a != b ? (a - level) / (a - b) : 0.0f;
    const float xa = nodes[static_cast<std::size_t>(i)].X, xb = nodes[static_cast<std::size_t>(next)].X;
    return xa + share * (xb - xa);
  }
}

std::optional<std::size_t> NearestMaximum(const TGraphSpectrum& spectrum, double x) {
  const std::vector<TSpNode>* nodes = FirstNodes(spectrum);
  if (!nodes) return std::nullopt;
  const float at = spectrum.FramePoint(x, 0).X;
  std::optional<std::size_t> best;
  for (const std::size_t i : Maxima(spectrum, *nodes)) {
    if (!best || std::fabs((*nodes)[i].X - at) < std::fabs((*nodes)[*best].X - at)) best = i;
  }
  return best;
}

}  // namespace

std::vector<TPickedPeak> PickPeaks(const TGraphSpectrum& spectrum, double leastShare) {
  std::vector<TPickedPeak> peaks;
  const std::vector<TSpNode>* nodes = FirstNodes(spectrum);
  if (!nodes) return peaks;
  const std::vector<std::size_t> maxima = Maxima(spectrum, *nodes);
  float highest = 0;
  for (const std::size_t i : maxima) highest = std::max(highest, NodeHeight(spectrum, (*nodes)[i]));
  if (highest <= 0) return peaks;
  for (const std::size_t i : maxima) {
    if (NodeHeight(spectrum, (*nodes)[i]) >= leastShare * highest) peaks.push_back(Peak(spectrum, (*nodes)[i]));
  }
  std::sort(peaks.begin(), peaks.end(), [](const TPickedPeak& a, const TPickedPeak& b) { return a.X < b.X; });
  return peaks;
}

std::optional<TPickedPeak> NearestPeak(const TGraphSpectrum& spectrum, double x) {
  const std::optional<std::size_t> index = NearestMaximum(spectrum, x);
  if (!index) return std::nullopt;
  return Peak(spectrum, (*FirstNodes(spectrum))[*index]);
}

std::string PositionText(double x, int decimals) { return fmt::format("{:.{}f}", x, decimals); }

int PositionDecimals(const std::vector<TPickedPeak>& peaks) {
  // Positions that all lie on whole numbers (unit-mass data) are written as such.
  constexpr double kWholeTolerance = 0.01;
  const bool whole = std::ranges::all_of(
      peaks, [](const TPickedPeak& peak) { return std::fabs(peak.X - std::round(peak.X)) < kWholeTolerance; });
  return whole ? 0 : 2;
}

int LabelPeaks(TGraphSpectrum& spectrum, double leastShare) {
  const std::vector<TPickedPeak> peaks = PickPeaks(spectrum, leastShare);
  const int decimals = PositionDecimals(peaks);
  for (const TPickedPeak& peak : peaks) spectrum.AddPeakLabel(peak.X, peak.Y, PositionText(peak.X, decimals));
  return static_cast<int>(peaks.size());
}

bool MarkPeak(TGraphSpectrum& spectrum, double x) {
  const std::optional<TPickedPeak> peak = NearestPeak(spectrum, x);
  if (!peak) return false;
  constexpr TColor kMarkColour = 0xC00000;
  spectrum.AddTriangle(peak->X, peak->Y, kMarkColour);
  return true;
}

std::optional<THalfHeightWidth> MeasureHalfHeightWidth(const TGraphSpectrum& spectrum, double x) {
  const std::optional<std::size_t> index = NearestMaximum(spectrum, x);
  if (!index) return std::nullopt;
  const std::vector<TSpNode>& nodes = *FirstNodes(spectrum);
  const float half = NodeHeight(spectrum, nodes[*index]) / 2;
  const auto before = LevelCrossing(spectrum, nodes, *index, half, -1);
  const auto after = LevelCrossing(spectrum, nodes, *index, half, 1);
  if (!before || !after) return std::nullopt;
  return THalfHeightWidth{
      .Peak = Peak(spectrum, nodes[*index]), .From = spectrum.UnitX(*before), .To = spectrum.UnitX(*after)};
}

std::string MeasureText(double value) {
  value = std::fabs(value);
  const int decimals = value > 0 ? std::max(2, 1 - static_cast<int>(std::floor(std::log10(value)))) : 2;
  return fmt::format("{:.{}f}", value, decimals);
}

std::string WidthText(const THalfHeightWidth& width) { return "w\xBD " + MeasureText(width.To - width.From); }

void MarkHalfHeightWidth(TGraphSpectrum& spectrum, const THalfHeightWidth& width) {
  const TPickedPeak& peak = width.Peak;
  const double base = peak.Y - peak.Height;
  spectrum.AddWidthMark(peak.X, base + peak.Height / 2, width.From, width.To, base, peak.Y);
  spectrum.AddPeakLabel(peak.X, peak.Y, WidthText(width));
}

std::optional<std::pair<TPickedPeak, TPickedPeak>> PeakPair(const TGraphSpectrum& spectrum, double x1, double x2) {
  const std::optional<TPickedPeak> first = NearestPeak(spectrum, x1);
  const std::optional<TPickedPeak> second = NearestPeak(spectrum, x2);
  if (!first || !second || first->X == second->X) return std::nullopt;
  return std::pair{*first, *second};
}

void MarkPeakDistance(TGraphSpectrum& spectrum, const TPickedPeak& first, const TPickedPeak& second) {
  // The mark clears the higher top by a small share of the frame, and stays within the frame.
  constexpr float kLift = 0.04f;
  const double top = std::max(first.Y, second.Y);
  const float frameHeight = kViewFrame.Bottom - kViewFrame.Top;
  const float level = std::max(kViewFrame.Top, spectrum.FramePoint(first.X, top).Y - kLift * frameHeight);
  const double y = spectrum.UnitY(level);
  std::string text = MeasureText(second.X - first.X);
  // The unit of the axis goes with the number, as the axis title names it.
  const std::string unit = spectrum.Ruller ? spectrum.Ruller->XTitle().value_or("") : "";
  if (!unit.empty()) text += " " + unit;
  spectrum.AddDeltaItem(first.X, y, second.X, y, std::move(text));
}

TGrIntCurve& AddRelativeIntegral(TGraphSpectrum& spectrum, double x1, double x2) {
  const TGrIntCurve* reference = nullptr;
  if (spectrum.HasIntegrals()) {
    for (const TGrIntCurve* integral : *spectrum.Integrals) {
      if (!reference || integral->RangeIndex < reference->RangeIndex) reference = integral;
    }
  }
  const double referenceArea = reference ? spectrum.IntegralArea(*reference) : 0;
  const float referenceValue = reference ? reference->Value1 : 1.0f;
  TGrIntCurve& added = spectrum.AddIntegral(x1, x2);
  const double area = spectrum.IntegralArea(added);
  if (!reference) {
    added.Value1 = 1.0f;
  } else if (referenceArea > 0) {
    added.Value1 = static_cast<float>(referenceValue * area / referenceArea);
  }
  spectrum.Relayout();
  return added;
}

std::optional<std::pair<double, double>> ParseRange(std::string_view text) {
  const std::size_t semicolon = text.find(';');
  std::string_view first, second;
  if (semicolon != std::string_view::npos) {
    first = text.substr(0, semicolon);
    second = text.substr(semicolon + 1);
  } else {
    const std::string_view trimmed = TrimView(text);
    const std::size_t space = trimmed.find_first_of(" \t");
    if (space == std::string_view::npos) return std::nullopt;
    first = trimmed.substr(0, space);
    second = trimmed.substr(space);
  }
  double a = 0, b = 0;
  if (!TextToDouble(first, a) || !TextToDouble(second, b) || a == b) return std::nullopt;
  return std::pair{std::min(a, b), std::max(a, b)};
}

std::optional<double> ParsePosition(std::string_view text) {
  double value = 0;
  if (!TextToDouble(text, value)) return std::nullopt;
  return value;
}

}  // namespace ventrolo
