#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "spectra/twod_view/d2_label_handler.h"
#include "spectra/twod_view/d2_labels.h"
#include "spectra/twod_view/line_port.h"

namespace ventrolo::test {
namespace {

std::unique_ptr<TD2RealPeaksList> Peaks(const std::vector<std::array<float, 3>>& points) {
  auto list = std::make_unique<TD2RealPeaksList>();
  for (const auto& [x, y, intensity] : points) {
    auto peak = std::make_unique<TD2ExtRealPeakInfo>();
    peak->X = peak->AnchorX = x;
    peak->Y = peak->AnchorY = y;
    peak->Intensity = intensity;
    peak->Name = "P";
    list->Insert(std::move(peak));
  }
  return list;
}

TD2OneSetLabelParams Params(TRRect window) {
  TD2OneSetLabelParams params(300);
  params.SetRect = window;
  return params;
}

TD2AllLabels Labels() {
  TD2AllLabels labels(300);
  labels.Enabled = true;
  labels.Area = {0, 0, 1000, 1000};
  return labels;
}

const TD2AllLabels::TClock kStill = [] { return std::int64_t{0}; };

TEST(D2LabelsTest, ScaleAndMarkerFollowTheResolution) {
  TD2AllLabels labels(98);
  EXPECT_FLOAT_EQ(labels.Scale(), 1);
  EXPECT_EQ(labels.MarkerHalf(), 2);
  labels.SetResolution(300);
  EXPECT_NEAR(labels.Scale(), 3.0612, 1e-4);
  EXPECT_EQ(labels.MarkerHalf(), 6);
}

TEST(D2LabelsTest, PeaksInsideTheWindowAreLabelledEdgesIncluded) {
  TD2AllLabels labels = Labels();
  const auto peaks = Peaks({{50, 50, 3}, {100, 20, 2}, {101, 20, 9}});
  const TD2OneSetLabelParams params = Params({0, 0, 100, 100});
  labels.AddSet(0, peaks.get(), params, nullptr, nullptr);
  ASSERT_EQ(labels.Labels().size(), 2u);
  EXPECT_FLOAT_EQ(labels.Labels()[0].Value, 3);  // strongest first
  EXPECT_EQ(labels.Labels()[0].Anchor, (TPoint{500, 500}));
  EXPECT_EQ(labels.Labels()[1].Anchor, (TPoint{1000, 200}));
}

TEST(D2LabelsTest, ASetWithoutPeaksOrAssignmentsKeepsItsPlace) {
  TD2AllLabels labels = Labels();
  labels.ShowAssignments = labels.SkipPairOnly = true;
  const TD2OneSetLabelParams empty = Params({0, 0, 100, 100});
  TD2OneSetLabelParams second = Params({0, 0, 100, 100});
  second.Font = std::make_unique<TFontStyle>(TGrFontInfo{.Size = 40, .Style = 0, .Color = 0, .Name = "Arial"}, 300);
  const auto peaks = Peaks({{50, 50, 1}});
  labels.AddSet(0, nullptr, empty, nullptr, nullptr);
  labels.AddSet(1, peaks.get(), second, nullptr, nullptr);
  ASSERT_EQ(labels.Labels().size(), 1u);
  EXPECT_EQ(labels.Labels()[0].SetIndex, 1);
  labels.PlaceAll(kStill);
  // The text is measured in the second set's font, twice the default size, with a point of leading.
  ASSERT_TRUE(labels.Labels()[0].TextRect);
  EXPECT_EQ(labels.Labels()[0].TextRect->Height(), second.Font->GetHeight() + 4);
}

TEST(D2LabelsTest, ALoneLabelGoesUpAndLeftFirst) {
  TD2AllLabels labels = Labels();
  const auto peaks = Peaks({{50, 50, 1}});
  const TD2OneSetLabelParams params = Params({0, 0, 100, 100});
  labels.AddSet(0, peaks.get(), params, nullptr, nullptr);
  labels.PlaceAll(kStill);
  const TD2Label& label = labels.Labels()[0];
  ASSERT_TRUE(label.TextRect);
  EXPECT_EQ(label.SignX, -1);
  EXPECT_EQ(label.SignY, -1);
  EXPECT_LE(label.TextRect->Right, 500);
  EXPECT_LE(label.TextRect->Bottom, 500);
}

TEST(D2LabelsTest, ALeaderThatWouldCrossAnotherLabelTriesTheNextQuadrant) {
  // The weakest label's lower-left place is blocked by the label above it: sliding on down would clear the
  // other's leader, but a blocked quadrant is given up, and the label goes to the lower right.
  const auto peaks = Peaks({{56.4622078f, 56.4674835f, 3.58568025f},
                            {42.9250679f, 44.2154121f, 42.6477509f},
                            {52.3684349f, 56.5568924f, 10.7301617f},
                            {52.7042694f, 52.402626f, 47.86026f}});
  const TD2OneSetLabelParams params = Params({0, 0, 100, 100});
  TD2AllLabels labels = Labels();
  labels.AddSet(0, peaks.get(), params, nullptr, nullptr);
  labels.PlaceAll(kStill);
  const TD2Label& weakest = labels.Labels().back();
  EXPECT_EQ(weakest.Anchor, (TPoint{565, 565}));
  ASSERT_TRUE(weakest.TextRect);
  EXPECT_EQ(weakest.SignX, 1);
  EXPECT_EQ(weakest.SignY, 1);
}

TEST(D2LabelsTest, TextsAreDrawnAsBlocksOfLinesInTheirRectangles) {
  TD2AllLabels labels = Labels();
  labels.ShowAnnotations = true;
  const auto peaks = Peaks({{30, 30, 5}, {70, 70, 4}});
  TD2Annotations annotations;
  annotations.AnnotatePeak(0, "NH\r\namide", 0);
  const TD2OneSetLabelParams params = Params({0, 0, 100, 100});
  labels.AddSet(0, peaks.get(), params, &annotations, nullptr);
  labels.PlaceAll(kStill);
  TLinePort port;
  labels.DrawAll(port);
  ASSERT_EQ(port.Blocks.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const TD2Label& label = labels.Labels()[i];
    ASSERT_TRUE(label.TextRect);
    EXPECT_EQ(port.Blocks[i].Rect, *label.TextRect);
    const bool callout = label.Style && label.Style->Callout;
    EXPECT_EQ(port.Blocks[i].Align, callout ? '3' : label.SignX < 0 ? '1' : '2') << label.Text;
  }
  // The annotation's two lines, without their line ends, in a rectangle two leaded lines high.
  const auto note = std::find_if(labels.Labels().begin(), labels.Labels().end(),
                                 [](const TD2Label& label) { return label.Style && label.Style->Callout; });
  ASSERT_NE(note, labels.Labels().end());
  const std::size_t at = static_cast<std::size_t>(note - labels.Labels().begin());
  EXPECT_EQ(port.Blocks[at].Lines, (std::vector<std::string>{"NH", "amide"}));
  EXPECT_EQ(note->TextRect->Height(), std::lround(2 * (params.Font->GetHeight() + 300.0 / 72)));
}

TEST(D2LabelsTest, PlacedTextsNeverOverlapAndTheBudgetStopsPlacement) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(0, 100), height(1, 100);
  std::vector<std::array<float, 3>> points;
  for (int i = 0; i < 300; ++i) points.push_back({at(random), at(random), height(random)});
  const auto peaks = Peaks(points);
  const TD2OneSetLabelParams params = Params({0, 0, 100, 100});
  TD2AllLabels labels = Labels();
  labels.AddSet(0, peaks.get(), params, nullptr, nullptr);
  EXPECT_EQ(labels.PlaceAll(kStill), 300);
  const auto& all = labels.Labels();
  int placed = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i > 0) {
      EXPECT_GE(std::abs(all[i - 1].Value), std::abs(all[i].Value));
    }
    if (!all[i].TextRect) continue;
    ++placed;
    for (std::size_t k = 0; k < i; ++k) {
      if (!all[k].TextRect) continue;
      const TRect& a = *all[i].TextRect;
      const TRect& b = *all[k].TextRect;
      ASSERT_FALSE(a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom) << i << "," << k;
    }
  }
  EXPECT_GT(placed, 20);
  EXPECT_TRUE(all.front().TextRect);  // the strongest always finds room on an empty plot
  // A clock that jumps 600 ms a reading stops after the second label.
  std::int64_t now = 0;
  EXPECT_EQ(labels.PlaceAll([&] { return now += 600; }), 2);
  EXPECT_FALSE(labels.Labels()[2].TextRect);
}

TEST(D2LabelsTest, TheHandlerLabelsOnlyWhileShowingLabels) {
  TD2LabelHandler handler;
  handler.SetAt(0).PeakList = Peaks({{50, 50, 1}});
  handler.SetFirstSetView(false, {0, 0, 100, 100}, 1, 1, 1);
  handler.SetClock(kStill);
  handler.SetRects({0, 0, 500, 500}, {0, 0, 600, 600});
  EXPECT_TRUE(handler.Labels.Labels().empty());
  handler.ShowLabels = true;
  handler.SetRects({0, 0, 500, 500}, {0, 0, 600, 600});
  ASSERT_EQ(handler.Labels.Labels().size(), 1u);
  EXPECT_TRUE(handler.Labels.Labels()[0].TextRect);
}

TEST(D2LabelsTest, IntegralOutlinesAreMappedOntoThePlotAndClosed) {
  TD2LabelHandler handler;
  handler.SetAt(0).PeakList = Peaks({{50, 50, 1}, {10, 10, 1}});
  auto integral = std::make_unique<TD2RealIntInfo>();
  // An open triangle, as the older lists keep it.
  for (const auto& [x, y] : {std::pair{40.0f, 40.0f}, {60.0f, 40.0f}, {50.0f, 60.0f}}) integral->Region.AddXY(x, y);
  handler.SetAt(0).PeakList->At(0)->Integral = std::move(integral);
  handler.SetFirstSetView(false, {0, 0, 100, 100}, 1, 1, 1);
  handler.SetRects({0, 0, 1000, 1000}, {0, 0, 1100, 1100});
  const TD2RealPeaksList& mapped = handler.Integrals.List1.Peaks();
  ASSERT_EQ(mapped.Count(), 2);
  const TD2ExtRealPeakInfo* withIntegral = mapped.At(0)->Integral ? mapped.At(0) : mapped.At(1);
  ASSERT_TRUE(withIntegral->Integral);
  const TD2RPointCollection& region = withIntegral->Integral->Region;
  ASSERT_EQ(region.Count(), 4);  // the first point again closes the triangle
  EXPECT_FLOAT_EQ(region.At(1).X, 600);
  EXPECT_FLOAT_EQ(region.At(3).Y, 400);
  EXPECT_FLOAT_EQ(region.Bounds.Bottom, 600);
  // The set's own peaks keep their data points.
  EXPECT_FLOAT_EQ(handler.SetAt(0).PeakList->At(0)->Integral->Region.At(1).X, 60);
  EXPECT_EQ(handler.Integrals.List2.Peaks().Count(), 0);
}

TEST(D2LabelsTest, AnnotationsArePlacedAsCalloutsAndAnAnnotatedAreaAsItsOutline) {
  TD2AllLabels labels = Labels();
  labels.ShowAnnotations = true;
  const auto peaks = Peaks({{30, 30, 5}});
  TD2Annotations annotations;
  annotations.AnnotatePeak(0, "NH", 0);
  auto square = std::make_unique<TD2RPointCollection>();
  for (const auto& [x, y] : {std::pair{60.0f, 60.0f}, {80.0f, 60.0f}, {80.0f, 80.0f}, {60.0f, 80.0f}})
    square->AddVertex(x, y);
  annotations.AnnotatedAreas.Insert(std::move(square));
  annotations.AnnotateArea(0, "CH3", 0);
  const TD2OneSetLabelParams params = Params({0, 0, 100, 100});
  labels.AddSet(0, peaks.get(), params, &annotations, nullptr);
  labels.PlaceAll(kStill);
  ASSERT_EQ(labels.Labels().size(), 3u);
  const TD2Label& area = labels.Labels()[2];  // an area weighs nothing
  EXPECT_EQ(area.Text, "CH3");
  EXPECT_EQ(area.Anchor, (TPoint{700, 700}));
  EXPECT_EQ(area.Shape.size(), 5u);
  for (const TD2Label& label : labels.Labels()) EXPECT_TRUE(label.TextRect) << label.Text;

  TLinePort port;
  labels.DrawAll(port);
  // The peak's own label: an open marker and a leader; each annotation: a callout box of six corners, the
  // peak's with a filled marker, the area's with the area's outline in place of a marker.
  ASSERT_EQ(port.Polylines.size(), 2u);
  EXPECT_EQ(port.Polylines[0].size(), 4u);
  EXPECT_EQ(port.Polylines[1].size(), 3u);
  ASSERT_EQ(port.Polygons.size(), 3u);
  EXPECT_EQ(port.Polygons[0].size(), 4u);
  EXPECT_EQ(port.Polygons[1].size(), 6u);
  EXPECT_EQ(port.Polygons[2].size(), 6u);
  EXPECT_EQ(port.Lines.size(), 4u);
  for (const std::size_t i : {1u, 2u}) {
    const TD2Label& label = labels.Labels()[i];
    EXPECT_EQ(port.Polygons[i][1], (TPoint{label.Anchor.X + labels.MarkerHalf() * label.SignX,
                                           label.Anchor.Y + labels.MarkerHalf() * label.SignY}));
  }
}

}  // namespace
}  // namespace ventrolo::test
