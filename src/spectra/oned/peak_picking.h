// Finding the peaks of a spectrum's first curve, and the annotations that a chemist adds from them: a label
// on every peak above a share of the highest, a triangle on the peak nearest a position, the width at half
// height of that peak. Positions are in the units of the axes; nothing is added where no peak is found.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ventrolo {

class TGraphSpectrum;
class TGrIntCurve;

/// A peak of a curve in the units of the axes; its height is measured from the curve's reference line, the zero
/// that integrals start from as well.
struct TPickedPeak {
  double X = 0;
  double Y = 0;
  double Height = 0;
};

/// The share of the highest peak that a peak must reach to be labelled by default.
inline constexpr double kDefaultPeakShare = 0.05;

/// The local maxima of the first curve whose height reaches the share of the highest, by rising x; a flat top
/// counts once.
std::vector<TPickedPeak> PickPeaks(const TGraphSpectrum& spectrum, double leastShare);
/// The peak of the first curve whose maximum lies nearest x; nothing without a curve or a peak.
std::optional<TPickedPeak> NearestPeak(const TGraphSpectrum& spectrum, double x);

/// The position as a label writes it.
std::string PositionText(double x, int decimals);
/// The decimals that the positions of the peaks need: none when all are whole numbers, else two.
int PositionDecimals(const std::vector<TPickedPeak>& peaks);
/// Labels each peak that reaches the share with its position; answers the labels added.
int LabelPeaks(TGraphSpectrum& spectrum, double leastShare = kDefaultPeakShare);
/// Marks the peak nearest x with a triangle; false when there is none.
bool MarkPeak(TGraphSpectrum& spectrum, double x);
/// The width at half height of a peak: where the curve falls to half the peak's height on either side.
struct THalfHeightWidth {
  TPickedPeak Peak;
  double From = 0;
  double To = 0;
};
/// The width of the peak nearest x; nothing when there is no peak or either side of it never falls to half
/// its height.
std::optional<THalfHeightWidth> MeasureHalfHeightWidth(const TGraphSpectrum& spectrum, double x);
/// The width as its label writes it ("w½ 0.20", code page 1252).
std::string WidthText(const THalfHeightWidth& width);
/// A measured length along the axis: two significant digits at least, two decimals at least.
std::string MeasureText(double value);
/// Adds the width mark of the measure and a label with the width on the peak.
void MarkHalfHeightWidth(TGraphSpectrum& spectrum, const THalfHeightWidth& width);

/// The peaks nearest two positions, the first position's first; nothing when no peak is found or both
/// positions find the same one.
std::optional<std::pair<TPickedPeak, TPickedPeak>> PeakPair(const TGraphSpectrum& spectrum, double x1, double x2);
/// Joins the two peaks with a delta mark just above the higher of them, written with their distance along
/// the axis (as a chemist reads a coupling or a shift difference).
void MarkPeakDistance(TGraphSpectrum& spectrum, const TPickedPeak& first, const TPickedPeak& second);

/// Integrates the first curve from x1 to x2 with a value relative to the first integral made, which counts 1
/// (as a chemist sets one integral to its number of protons and reads the others against it).
TGrIntCurve& AddRelativeIntegral(TGraphSpectrum& spectrum, double x1, double x2);

/// Two numbers separated by spaces or a semicolon ("7.1 7.4", "7.1; 7.4"), in either order; nothing for
/// any other text or two equal numbers.
std::optional<std::pair<double, double>> ParseRange(std::string_view text);
/// One number; nothing for any other text.
std::optional<double> ParsePosition(std::string_view text);

}  // namespace ventrolo
