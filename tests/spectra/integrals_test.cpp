#include "spectra/oned/integrals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/mem_stream.h"
#include "document/objects/kind_registry.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "document/styles/font_style.h"
#include "metrics_port.h"
#include "spectra/oned/spectrum_builder.h"
#include "spectra/register_spectra.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

const TGrFontInfo kFont{.Size = 18, .Style = 0, .Color = 0, .Name = "Arial"};

class IntegralsTest : public ::testing::Test {
 protected:
  IntegralsTest() {
    RegisterDocument();
    RegisterSpectra();
  }
  ~IntegralsTest() override { FreeGraphRegistry(); }

  /// Two Lorentzian lines, at 2 and 7 in x, on a curve from 0 to 10.
  std::unique_ptr<TGraphSpectrum> Spectrum() {
    TSpectrumSource source{
        .Caption = "", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = false, .Curves = {}};
    TSpectrumCurveSource curve{.Name = "lines", .X = {}, .Y = {}, .Sticks = false};
    for (int i = 0; i <= 1000; ++i) {
      const double x = i / 100.0;
      curve.X.push_back(x);
      curve.Y.push_back(1 / (1 + (x - 2) * (x - 2) * 100) + 2 / (1 + (x - 7) * (x - 7) * 100));
    }
    source.Curves.push_back(std::move(curve));
    return CreateSpectrum1D(picture_, source, {0, 0, 1800, 900});
  }

  static std::unique_ptr<TGrIntCurve> Integral(float value, float from, float to) {
    auto curve = std::make_unique<TGrIntCurve>();
    curve->Nodes = std::make_unique<TSpVisNodesColl>();
    curve->Nodes->AddNode(from, 90);
    curve->Nodes->AddNode(to, 60);
    curve->Value1 = value;
    curve->Value2 = from;
    curve->Value3 = to;
    return curve;
  }

  Sandbox sandbox_;
  TPicture picture_{nullptr, 300};
};

TEST_F(IntegralsTest, AValueShowsExactlyItsDecimals) {
  for (const auto& [value, decimals, text] :
       {std::tuple{12.3456, 2, "12.35"}, {12.3456, 0, "12"}, {3.0, 2, "3.00"}, {-0.004, 2, "0.00"}}) {
    EXPECT_EQ(TGrSpIntegral::FormatValue(value, decimals), text);
  }
}

TEST_F(IntegralsTest, TheBandsComeFromTheBottomOfThePlotWhileThereIsRoom) {
  const TFontStyle font(kFont, 300);
  const float h = static_cast<float>(font.GetHeight());
  const float v = static_cast<float>(4 * font.GetAveCharWidth());
  struct TCase {
    std::uint16_t Options;
    float Height;
    bool Mark, Value;
    float Bottom;
  };
  for (const TCase& c :
       {TCase{0, 1000, true, true, 1000},  // not shown: nothing taken, flags kept
        TCase{kIntegralsShown, 1000, true, true, 1000 - 2 * h}, TCase{kIntegralsShown, 2.5f * h, true, false, 1.5f * h},
        TCase{kIntegralsShown | kIntegralsNoValueBand, 1000, true, false, 1000 - h},
        TCase{kIntegralsShown | kIntegralValuesVertical, 1000, true, true, 1000 - h - v}}) {
    TGrSpIntegral integrals;
    integrals.Options = c.Options;
    TRRect plot{0, 0, 500, c.Height};
    integrals.TakeBands(plot, &font);
    EXPECT_EQ(integrals.LabelArea, (TRRect{0, 0, 500, c.Height}));
    EXPECT_EQ(integrals.MarkBand, c.Mark) << c.Options << " " << c.Height;
    EXPECT_EQ(integrals.ValueBand, c.Value) << c.Options << " " << c.Height;
    EXPECT_FLOAT_EQ(plot.Bottom, c.Bottom) << c.Options << " " << c.Height;
  }
}

TEST_F(IntegralsTest, StoreLoadAndCopyKeepEveryIntegral) {
  std::unique_ptr<TGraphSpectrum> spectrum = Spectrum();
  const TGrIntCurve& first = spectrum->AddIntegral(2.2, 1.8);
  spectrum->AddIntegral(6.8, 7.2, 12.3456);
  // The same area for the line twice as high gives twice the value and twice the rise.
  EXPECT_NEAR(first.Value1, 0.1 * std::atan(2.0) * 2, 0.002);
  ASSERT_EQ(spectrum->Integrals->Count(), 2);
  const TGrIntCurve& second = *spectrum->Integrals->At(1);
  const auto rise = [](const TGrIntCurve& c) { return c.Nodes->Nodes.front().Y - c.Nodes->Nodes.back().Y; };
  EXPECT_NEAR(rise(second), 2 * rise(first), 0.5);  // less the other line's tails
  spectrum->Integrals->Decimals = 3;

  TMemStream stream;
  WriteGraphObject(stream, spectrum.get());
  stream.SeekTo(0);
  const std::unique_ptr<TGraphObject> read = ReadGraphObject(stream, picture_);
  const auto* loaded = dynamic_cast<const TGraphSpectrum*>(read.get());
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->Integrals, nullptr);
  EXPECT_EQ(loaded->Integrals->Decimals, 3);
  EXPECT_TRUE(loaded->Integrals->ArrangeLabels);
  EXPECT_EQ(loaded->GetIntegralOptions(), kIntegralsShown);
  ASSERT_EQ(loaded->Integrals->Count(), 2);
  // Equal range indices after a load come back in the other order.
  const TGrIntCurve& back = *loaded->Integrals->At(0);
  EXPECT_EQ(back.RangeIndex, -1);
  EXPECT_EQ(back.Value1, 12.3456f);
  EXPECT_EQ(back.Value2, second.Value2);
  EXPECT_EQ(back.NodeCount(), second.NodeCount());

  // A copy leaves out an integral curve without nodes and keeps the others.
  spectrum->Integrals->At(0)->Nodes.reset();
  const std::unique_ptr<TGraphObject> copy = spectrum->Clone(picture_);
  const auto& copied = dynamic_cast<const TGraphSpectrum&>(*copy);
  ASSERT_EQ(copied.Integrals->Count(), 1);
  EXPECT_EQ(copied.Integrals->At(0)->Value1, 12.3456f);
}

TEST_F(IntegralsTest, MovingTheSpectrumKeepsEachCurveInItsPlaceOnThePlot) {
  std::unique_ptr<TGraphSpectrum> spectrum = Spectrum();
  spectrum->AddIntegral(6.8, 7.2);
  const TRRect plot = spectrum->PlotRect;
  const TRRect before = spectrum->Integrals->At(0)->Rect;
  spectrum->Rect = {100, 50, 1900, 950};
  spectrum->Update();
  const TRRect after = spectrum->Integrals->At(0)->Rect;
  EXPECT_NEAR(after.Left - spectrum->PlotRect.Left, before.Left - plot.Left, 0.01);
  EXPECT_NEAR(after.Bottom - spectrum->PlotRect.Bottom, before.Bottom - plot.Bottom, 0.01);
}

TEST_F(IntegralsTest, ARangeWhollyBesideTheLabelAreaDrawsNoBarAndNoTick) {
  TGrSpIntegral integrals;
  integrals.Options = kIntegralsShown | kIntegralCurvesHidden;
  integrals.LastPlotRect = {100, 0, 1100, 500};
  integrals.LabelArea = {100, 0, 1100, 500};
  integrals.Insert(Integral(1.5f, 40, 60));    // inside
  integrals.Insert(Integral(2.5f, 120, 140));  // wholly right of the area
  integrals.Insert(Integral(3.5f, -30, -10));  // wholly left of it
  TMetricsPort port;
  integrals.Paint(port);
  int bars = 0;
  for (const auto& shape : port.Shapes) {
    for (const TPoint& p : shape.Points) EXPECT_TRUE(p.X >= 100 && p.X <= 1100) << p.X;
    bars += shape.Kind == 'r';
  }
  EXPECT_EQ(bars, 1);
  // Its label stays, at the edge of the area.
  EXPECT_EQ(port.Texts.size(), 3u);

  // Ranges from a damaged record draw nothing of them, and never raise.
  integrals.Insert(Integral(4.5f, 1e30f, 2e30f));
  integrals.Insert(Integral(5.5f, std::nanf(""), 10));
  EXPECT_NO_THROW(integrals.Paint(port));

  integrals.Options = 0;
  port.Shapes.clear();
  port.Texts.clear();
  integrals.Paint(port);
  EXPECT_TRUE(port.Shapes.empty());
  EXPECT_TRUE(port.Texts.empty());
}

// Integrals that lie close: every value drawn stands clear of its neighbours, at least a full stop's
// width apart, whether the labels are arranged or stay at their own places.
TEST_F(IntegralsTest, LabelsOfCloseIntegralsStandApart) {
  for (const bool arrange : {true, false}) {
    for (const float step : {4.0f, 6.0f, 8.0f, 10.0f, 12.0f, 16.0f}) {
      TGrSpIntegral integrals;
      integrals.Options = kIntegralsShown | kIntegralCurvesHidden;
      integrals.ArrangeLabels = arrange;
      integrals.Decimals = 2;
      integrals.LastPlotRect = {100, 0, 1100, 500};
      integrals.LabelArea = {100, 0, 1100, 500};
      integrals.Insert(Integral(0.58f, 40, 40 + step));
      integrals.Insert(Integral(1.54f, 40 + step, 40 + 2 * step));
      integrals.Insert(Integral(2.07f, 40 + 2 * step, 40 + 3 * step));
      TMetricsPort port;
      port.Font().SetInfo(kFont);
      integrals.Paint(port);
      const std::int32_t gap = port.TextWidth(".");
      std::vector<std::pair<std::int32_t, std::int32_t>> spans;
      for (const auto& text : port.Texts) spans.emplace_back(text.At.X, text.At.X + text.Width);
      std::sort(spans.begin(), spans.end());
      ASSERT_FALSE(spans.empty());
      for (std::size_t i = 1; i < spans.size(); ++i) {
        EXPECT_GE(spans[i].first - spans[i - 1].second, gap)
            << (arrange ? "arranged" : "own places") << ", ranges " << step << " wide";
      }
    }
  }
}

TEST_F(IntegralsTest, ADamagedCountFailsTheRead) {
  TGrSpIntegral integrals;
  integrals.Insert(Integral(1, 10, 20));
  TMemStream stream;
  integrals.StoreRecord(stream, true);
  const auto memory = stream.GetMemory();
  std::string bytes(reinterpret_cast<const char*>(memory.data()), memory.size());
  bytes[35] = static_cast<char>(0xFF);  // count -1
  bytes[36] = static_cast<char>(0xFF);
  TFixedMemStream damaged(bytes);
  EXPECT_THROW(TGrSpIntegral::LoadRecord(damaged), EFail);
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    TFixedMemStream part(std::string_view(reinterpret_cast<const char*>(memory.data()), cut));
    EXPECT_THROW(TGrSpIntegral::LoadRecord(part), EFail) << cut;
  }
}

}  // namespace
}  // namespace ventrolo::test
