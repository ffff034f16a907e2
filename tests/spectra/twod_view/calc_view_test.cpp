#include "spectra/twod_view/d2_calc_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "filters/framework/vt2_filter.h"
#include "spectra/register_spectra.h"
#include "spectra/twod_view/d2_annotate.h"
#include "spectra/twod_view/graph_spectrum_2d.h"
#include "system/temp_files.h"

namespace ventrolo::test {
namespace {

constexpr int kColumns = 50, kRows = 40;

/// Gaussian peaks of the given heights (a fraction of full scale, negative ones below zero) at cells.
std::shared_ptr<TD2ShortIntMatrix> Peaks(std::initializer_list<std::array<double, 3>> peaks) {
  auto m = std::make_shared<TD2ShortIntMatrix>();
  m->SetSize(kRows, kColumns);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      double v = 0;
      for (const auto& [x, y, height] : peaks) v += height * std::exp(-((c - x) * (c - x) + (r - y) * (r - y)) / 6);
      m->Put(r, c, static_cast<std::int32_t>(v * 2e8));
    }
  }
  return m;
}

class CalcViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDocument();
    RegisterSpectra();
    document = TGraphDocument::CreateNamed("calc.vt2");
  }

  /// F2 from 10 ppm at column 0 to 0 ppm, F1 from 0 ppm at row 0 to 200 ppm: a column is 10/49 ppm.
  TD2GraphSpectrum& Insert(std::shared_ptr<TD2ShortIntMatrix> matrix, bool pickPeaks = true) {
    TPicture& picture = *document->CurrentPicture();
    TSpectrum2DSource source{
        .Matrix = std::move(matrix), .F1From = 0, .F1To = 200, .F2Frequency = 400, .F1Frequency = 100};
    source.PickPeaks = pickPeaks;
    return static_cast<TD2GraphSpectrum&>(*picture.Insert(CreateSpectrum2D(picture, source, {300, 300, 1500, 1200})));
  }
  static float F2Of(double column) { return static_cast<float>(10 - 10 * column / (kColumns - 1)); }
  static float F1Of(double row) { return static_cast<float>(200 * row / (kRows - 1)); }

  std::unique_ptr<TGraphDocument> document;
};

TEST_F(CalcViewTest, TheProcessorPicksTheCrossPeaksAndTheLabelSetsComeFromTheEntry) {
  TD2GraphSpectrum& spectrum = Insert(Peaks({{10, 30, 1.0}, {35, 8, 0.5}, {20, 20, 0.05}}));
  ASSERT_NE(spectrum.Calc, nullptr);
  TD2PeakProcessor* processor = spectrum.Calc->Entry.GetProcessor();
  ASSERT_NE(processor, nullptr);
  EXPECT_EQ(processor, spectrum.Calc->Entry.GetProcessor()) << "kept once made";
  // The third peak lies below a tenth of the largest value.
  ASSERT_EQ(processor->PeaksA.Count(), 2);
  const TD2OneLabelSet& set = spectrum.LabelHandler->SetAt(0);
  ASSERT_TRUE(set.PeakList);
  ASSERT_EQ(set.PeakList->Count(), 2);
  std::vector<std::string> names;
  for (const TD2ExtRealPeakInfo* peak : *set.PeakList) names.push_back(peak->Name);
  std::ranges::sort(names);
  // Named by F2 and F1, a proton axis with two decimals and a carbon axis with one.
  EXPECT_EQ(names, (std::vector<std::string>{"2.86/41.0", "7.96/153.8"}));
  const TD2ExtRealPeakInfo& strongest = *set.PeakList->At(set.PeakList->At(0)->Name == "7.96/153.8" ? 0 : 1);
  EXPECT_EQ(strongest.X, 10);
  EXPECT_EQ(strongest.Y, 30);
  // The set keeps the units of the rulers and the frequencies of the axes.
  EXPECT_EQ(set.Params.SourceRect, (TRRect{10, 0, 0, 200}));
  EXPECT_EQ(set.Params.FactorA, 100);
  EXPECT_EQ(set.Params.FactorB, 400);
  EXPECT_FALSE(set.Params.Swapped);
  // The annotating commands reach the picked peaks.
  EXPECT_TRUE(AnnotateNearestPeak2D(spectrum, F2Of(10), F1Of(30), "CH"));
  EXPECT_FALSE(AnnotateNearestPeak2D(spectrum, F2Of(25), F1Of(20), "none here"));

  // A peak below zero is picked as one above it is.
  TD2GraphSpectrum& edited = Insert(Peaks({{10, 30, 1.0}, {35, 8, -0.5}}));
  ASSERT_EQ(edited.LabelHandler->SetAt(0).PeakList->Count(), 2);
  EXPECT_LT(std::min(edited.LabelHandler->SetAt(0).PeakList->At(0)->Intensity,
                     edited.LabelHandler->SetAt(0).PeakList->At(1)->Intensity),
            0);

  // A spectrum given its peaks is no calculated one.
  EXPECT_EQ(Insert(Peaks({{10, 30, 1.0}}), false).Calc, nullptr);
}

TEST_F(CalcViewTest, SlicesThroughAPointReplaceTheProjectionsAndComeBackFromAStoredDocument) {
  TD2GraphSpectrum& spectrum = Insert(Peaks({{10, 30, 1.0}, {35, 8, 0.5}}));
  ASSERT_TRUE(spectrum.HasHorzCurve());
  EXPECT_FALSE(ShowSlices2D(spectrum, 12, 100)) << "beyond the F2 axis";
  EXPECT_FALSE(spectrum.HorzSlice);
  ASSERT_TRUE(ShowSlices2D(spectrum, F2Of(35), F1Of(8)));
  EXPECT_FALSE(spectrum.HasHorzCurve());
  ASSERT_TRUE(spectrum.HorzSlice && spectrum.VertSlice);
  spectrum.Relayout();
  EXPECT_TRUE(spectrum.HasHorzTrace() && spectrum.HasVertTrace());
  const auto highest = [](const std::vector<TPoint>& points, bool across) {
    // The top strip's peak is its smallest y; the left strip's its smallest x.
    const auto at = std::ranges::min_element(
        points, [across](const TPoint& a, const TPoint& b) { return across ? a.Y < b.Y : a.X < b.X; });
    return static_cast<int>(at - points.begin());
  };
  // The slices pass through the weaker peak: row 8 peaks at column 35, column 35 at row 8.
  ASSERT_EQ(spectrum.HorzSlice->Points1.size(), static_cast<std::size_t>(kColumns));
  ASSERT_EQ(spectrum.VertSlice->Points1.size(), static_cast<std::size_t>(kRows));
  EXPECT_EQ(highest(spectrum.HorzSlice->Points1, true), 35);
  EXPECT_EQ(highest(spectrum.VertSlice->Points1, false), 8);
  // Column 35 runs from left to right across the strip, as across the map.
  const TRect map = spectrum.BitmapRect;
  EXPECT_NEAR(spectrum.HorzSlice->Points1[35].X, map.Left + (map.Right - map.Left) * 35.0 / (kColumns - 1), 3);

  // The stored slices keep their traces without the data.
  const std::filesystem::path file = sys::PrivateTempFolder() / "slices.vt2";
  ASSERT_TRUE(TVt2Filter().Export(file, document.get(), {.quiet = true}));
  TVt2Filter filter;
  filter.QuietImport = true;
  std::unique_ptr<TGraphDocument> again = filter.ImportDocument(file);
  ASSERT_TRUE(again);
  auto* loaded = dynamic_cast<TD2GraphSpectrum*>(again->CurrentPicture()->Objects().At(0));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Calc, nullptr);
  loaded->Relayout();
  ASSERT_TRUE(loaded->HorzSlice && loaded->HasHorzTrace());
  EXPECT_EQ(highest(loaded->HorzSlice->Points1, true), 35);

  // A loaded spectrum makes its data set again from its map to move the slices.
  ASSERT_TRUE(ShowSlices2D(*loaded, F2Of(10), F1Of(30)));
  EXPECT_NE(loaded->Calc, nullptr);
  loaded->Relayout();
  EXPECT_EQ(highest(loaded->HorzSlice->Points1, true), 10);
  ShowProjections2D(*loaded);
  EXPECT_FALSE(loaded->HorzSlice || loaded->VertSlice);
  EXPECT_TRUE(loaded->HasHorzCurve() && loaded->HasVertCurve());
}

TEST_F(CalcViewTest, MovingTheSlicesOfACopyLeavesTheOriginalsAsTheyWere) {
  TD2GraphSpectrum& spectrum = Insert(Peaks({{10, 30, 1.0}, {35, 8, 0.5}}));
  ASSERT_TRUE(ShowSlices2D(spectrum, F2Of(35), F1Of(8)));
  const std::unique_ptr<TGraphObject> copy = spectrum.Clone(*document->CurrentPicture());
  auto& moved = static_cast<TD2GraphSpectrum&>(*copy);
  ASSERT_TRUE(ShowSlices2D(moved, F2Of(10), F1Of(30)));
  moved.Relayout();
  spectrum.Relayout();
  const auto peakColumn = [](const TD2GraphSpectrum& s) {
    const std::vector<TPoint>& points = s.HorzSlice->Points1;
    return std::ranges::min_element(points, {}, &TPoint::Y) - points.begin();
  };
  EXPECT_EQ(peakColumn(moved), 10);
  EXPECT_EQ(peakColumn(spectrum), 35) << "what undo brings back";
}

TEST_F(CalcViewTest, DataAboveAndBelowZeroSplitTheStripAtZero) {
  // Three times as much above zero as below it.
  TD2GraphSpectrum& spectrum = Insert(Peaks({{10, 20, 0.9}, {30, 20, -0.3}}));
  ASSERT_TRUE(ShowSlices2D(spectrum, F2Of(10), F1Of(20)));
  spectrum.Relayout();
  const TD2SliceHandler& across = *spectrum.HorzSlice;
  EXPECT_TRUE(across.TwoTraces);
  EXPECT_TRUE(across.DrawTrace1 && across.DrawTrace2);
  EXPECT_NEAR(across.UpperExtent / -across.LowerExtent, 3, 0.05);
  // The part above zero stays in the upper three quarters of the strip, the part below in the lowest quarter.
  const auto [top1, bottom1] = std::ranges::minmax(across.Points1, {}, &TPoint::Y);
  const auto [top2, bottom2] = std::ranges::minmax(across.Points2, {}, &TPoint::Y);
  EXPECT_LE(bottom1.Y, top2.Y + 1);
  EXPECT_LT(top1.Y, top2.Y);
  EXPECT_GT(bottom2.Y, bottom1.Y);
}

}  // namespace
}  // namespace ventrolo::test
