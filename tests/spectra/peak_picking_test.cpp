#include "spectra/oned/peak_picking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/objects/kind_registry.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "spectra/oned/graph_spectrum.h"
#include "spectra/oned/spectrum_builder.h"
#include "spectra/register_spectra.h"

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
