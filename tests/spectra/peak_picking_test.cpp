#include "spectra/oned/peak_picking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/objects/kind_registry.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "spectra/metrics_port.h"
#include "spectra/oned/delta_items.h"
#include "spectra/oned/graph_spectrum.h"
#include "spectra/oned/spectrum_builder.h"
#include "spectra/register_spectra.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

struct TLine {
  double centre, halfWidth, height;
};

class PeakPickingTest : public ::testing::Test {
 protected:
  PeakPickingTest() {
    RegisterDocument();
    RegisterSpectra();
  }
  ~PeakPickingTest() override { FreeGraphRegistry(); }

  /// Lorentzian lines from 0 to 10 ppm in 20,001 points.
  std::unique_ptr<TGraphSpectrum> Spectrum(std::initializer_list<TLine> lines) {
    TSpectrumSource source{
        .Caption = "", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = false, .Curves = {}};
    TSpectrumCurveSource curve{.Name = "1H", .X = {}, .Y = {}, .Sticks = false};
    constexpr int kPoints = 20001;
    for (int i = 0; i < kPoints; ++i) {
      const double x = 10.0 * i / (kPoints - 1);
      double y = 0;
      for (const TLine& line : lines) {
        const double d = (x - line.centre) / line.halfWidth;
        y += line.height / (1 + d * d);
      }
      curve.X.push_back(x);
      curve.Y.push_back(y);
    }
    source.Curves.push_back(std::move(curve));
    return CreateSpectrum1D(picture_, source, {0, 0, 1800, 900});
  }

  TPicture picture_{nullptr, 300};
};

TEST_F(PeakPickingTest, PeaksAboveTheShareAreFoundAtTheirCentresWithTheirHeights) {
  const auto spectrum = Spectrum({{1.2, 0.01, 3}, {3.7, 0.02, 1}, {7.26, 0.01, 0.1}});
  const struct {
    double share;
    std::vector<double> centres;
  } cases[] = {{0.02, {1.2, 3.7, 7.26}}, {0.2, {1.2, 3.7}}, {0.5, {1.2}}};
  for (const auto& c : cases) {
    const std::vector<TPickedPeak> peaks = PickPeaks(*spectrum, c.share);
    ASSERT_EQ(peaks.size(), c.centres.size()) << c.share;
    for (std::size_t i = 0; i < peaks.size(); ++i) EXPECT_NEAR(peaks[i].X, c.centres[i], 1e-3) << c.share;
  }
  const std::vector<TPickedPeak> all = PickPeaks(*spectrum, 0.02);
  EXPECT_NEAR(all.front().Height, 3.0, 0.02) << "measured from the curve's zero";
  EXPECT_EQ(LabelPeaks(*spectrum, 0.2), 2);
  EXPECT_EQ(spectrum->Labels->Labels.size(), 2u);
}

TEST_F(PeakPickingTest, TheWidthAtHalfHeightOfTheNearestPeakIsTwiceItsHalfWidth) {
  const auto spectrum = Spectrum({{2.0, 0.05, 2}, {6.0, 0.1, 1}});
  const std::optional<THalfHeightWidth> width = MeasureHalfHeightWidth(*spectrum, 5.2);
  ASSERT_TRUE(width);
  MarkHalfHeightWidth(*spectrum, *width);
  ASSERT_EQ(spectrum->FWHHList->Marks.size(), 1u);
  const TGraphFWHH& mark = spectrum->FWHHList->Marks.front();
  EXPECT_NEAR(std::fabs(spectrum->UnitX(mark.X1) - spectrum->UnitX(mark.X2)), 0.2, 2e-3);
  EXPECT_NEAR(spectrum->UnitX(mark.PeakX), 6.0, 1e-3);
  EXPECT_NEAR(spectrum->UnitY(mark.HalfY), 0.5, 0.01);
  ASSERT_TRUE(MarkPeak(*spectrum, 2.3));
  EXPECT_NEAR(spectrum->UnitX(spectrum->Triangles->Marks.front().At.X), 2.0, 1e-3);
}

TEST_F(PeakPickingTest, AWidthAtHalfHeightIsDrawnAndWritten) {
  const auto spectrum = Spectrum({{6.0, 0.1, 1}});
  // A stored spectrum may keep its width marks hidden; a width asked for is shown all the same.
  spectrum->AddWidthMark(1, 0.5, 0.9, 1.1, 0, 1);
  spectrum->ChangeFWHHOptions(0);
  const std::optional<THalfHeightWidth> width = MeasureHalfHeightWidth(*spectrum, 6.0);
  ASSERT_TRUE(width);
  TMetricsPort before;
  spectrum->DrawShape(before);
  MarkHalfHeightWidth(*spectrum, *width);
  TMetricsPort after;
  spectrum->DrawShape(after);
  const TGraphFWHH& mark = spectrum->FWHHList->Marks.front();
  ASSERT_NEAR(spectrum->UnitX(mark.PeakX), 6.0, 1e-3);
  const auto across = std::ranges::count_if(after.Shapes, [&mark](const TMetricsPort::TShape& shape) {
    return shape.Kind == 'l' && shape.Points.size() == 2 && shape.Points[0].Y == mark.DevY &&
           shape.Points[1].Y == mark.DevY && shape.Points[1].X - shape.Points[0].X > 10;
  });
  EXPECT_EQ(across, 2) << "the lines across the peaks at half their height";
  const auto written = std::ranges::count_if(
      after.Texts, [](const TMetricsPort::TText& text) { return text.Text.find("0.20") != std::string::npos; });
  EXPECT_EQ(written, 1) << "the width stands beside the mark";
}

TEST_F(PeakPickingTest, TheDistanceOfTwoPeaksIsMarkedLevelAboveTheHigherAndWrittenCentred) {
  const auto spectrum = Spectrum({{7.26, 0.01, 1}, {7.18, 0.01, 3}, {2.0, 0.01, 2}});
  // Positions beside the peaks find them; one peak twice, or no peak at all, gives no pair.
  EXPECT_FALSE(PeakPair(*spectrum, 7.25, 7.27));
  EXPECT_FALSE(PeakPair(*Spectrum({}), 1, 2));
  const auto peaks = PeakPair(*spectrum, 7.3, 7.15);
  ASSERT_TRUE(peaks);
  EXPECT_NEAR(peaks->first.X, 7.26, 1e-3);
  EXPECT_NEAR(peaks->second.X, 7.18, 1e-3);
  MarkPeakDistance(*spectrum, peaks->first, peaks->second);
  spectrum->Relayout();
  ASSERT_TRUE(spectrum->DeltaItems);
  ASSERT_EQ(spectrum->DeltaItems->Items.size(), 1u);
  const TDeltaGraphItem& delta = spectrum->DeltaItems->Items.front();
  EXPECT_EQ(delta.Text, "0.080 ppm") << "the distance in the unit of the axis";
  EXPECT_EQ(delta.DevY1, delta.DevY2) << "a level mark, with a tick at each end";
  EXPECT_LT(delta.Y1, spectrum->FramePoint(7.18, peaks->second.Y).Y) << "above the higher peak";
  TMetricsPort port;
  spectrum->Paint(port);
  const auto written = std::ranges::find_if(port.Texts, [](const auto& text) { return text.Text == "0.080 ppm"; });
  ASSERT_NE(written, port.Texts.end()) << "a mark within the plot is painted";
  EXPECT_LT(written->At.Y, delta.DevY1) << "the distance stands over its mark";
  const TempFolder folder;
  EXPECT_TRUE(SaveSheet(folder.Path(), "peak-distance-300.png", 1800, 900, 300,
                        [&spectrum](TGraphPort& port) { spectrum->Paint(port); }));
}

TEST_F(PeakPickingTest, EveryStickOfAMassSpectrumIsAPeakLabelledInWholeMasses) {
  TSpectrumSource source{
      .Caption = "", .XTitle = "m/z", .YTitle = "", .XFallsToTheRight = false, .ShowYAxis = true, .Curves = {}};
  // Ethanol: the molecular ion at 46 stands beside the higher 45, 29 beside 31.
  source.Curves.push_back({.Name = "EI",
                           .X = {14, 15, 26, 27, 29, 30, 31, 42, 43, 45, 46, 47},
                           .Y = {2, 6, 3, 15, 15, 6, 100, 4, 14, 50, 18, 1},
                           .Sticks = true});
  const auto spectrum = CreateSpectrum1D(picture_, source, {0, 0, 1800, 900});
  EXPECT_EQ(LabelPeaks(*spectrum), 8) << "every stick of 5 % or more";
  std::vector<std::string> texts;
  for (const auto& label : spectrum->Labels->Labels) texts.push_back(label->Text);
  std::ranges::sort(texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"15", "27", "29", "30", "31", "43", "45", "46"}));
}

TEST_F(PeakPickingTest, IntegralsCountAgainstTheFirstOneMadeWhichCountsOne) {
  // Lorentzian areas go as height times half width: 3 : 1 : 1.5.
  const auto spectrum = Spectrum({{2.0, 0.02, 3}, {5.0, 0.02, 1}, {8.0, 0.03, 1}});
  const struct { double from, to, value; } cases[] = {{4.5, 5.5, 1.0}, {1.5, 2.5, 3.0}, {7.5, 8.5, 1.5}};
  for (const auto& c : cases) {
    EXPECT_NEAR(AddRelativeIntegral(*spectrum, c.from, c.to).Value1, c.value, 0.05 * c.value) << c.from;
  }
  EXPECT_EQ(spectrum->Integrals->Count(), 3);
}

TEST_F(PeakPickingTest, AFlatCurveHasNoPeaksAndAddsNothing) {
  const auto spectrum = Spectrum({});
  EXPECT_TRUE(PickPeaks(*spectrum, 0.0).empty());
  EXPECT_EQ(LabelPeaks(*spectrum), 0);
  EXPECT_FALSE(MarkPeak(*spectrum, 5));
  EXPECT_FALSE(MeasureHalfHeightWidth(*spectrum, 5));
  EXPECT_FALSE(spectrum->HasFWHH());
}

TEST(PeakPickingText, RangesAndPositionsAreReadOrRefused) {
  using Range = std::optional<std::pair<double, double>>;
  const std::pair<const char*, Range> ranges[] = {{"7.1 7.4", std::pair{7.1, 7.4}},
                                                  {" 7.4;7.1 ", std::pair{7.1, 7.4}},
                                                  {"-1.5   2", std::pair{-1.5, 2.0}},
                                                  {"7.1", std::nullopt},
                                                  {"7,1 7,4", std::nullopt},
                                                  {"3 3", std::nullopt},
                                                  {"a b", std::nullopt},
                                                  {"", std::nullopt}};
  for (const auto& [text, range] : ranges) EXPECT_EQ(ParseRange(text), range) << text;
  EXPECT_EQ(ParsePosition(" 3.25 "), 3.25);
  EXPECT_EQ(ParsePosition("3.25 ppm"), std::nullopt);
}

}  // namespace
}  // namespace ventrolo::test
