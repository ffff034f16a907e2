#include "spectra/sync_group.h"

#include <gtest/gtest.h>

#include "base/numbers.h"
#include "document/objects/kind_registry.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "spectra/oned/spectrum_builder.h"
#include "spectra/register_spectra.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

struct TCountingItem : TGraphSpecSyncItem {
  using TGraphSpecSyncItem::TGraphSpecSyncItem;
  void GroupChanged() override { ++Changes; }
  int Changes = 0;
};

/// A window whose client area starts at the offset on the screen.
struct TShiftedWindow : TSyncWindow {
  explicit TShiftedWindow(TPoint offset) : Offset(offset) {}
  TPoint ClientToScreen(TPoint p) const override { return {p.X + Offset.X, p.Y + Offset.Y}; }
  TPoint ScreenToClient(TPoint p) const override { return {p.X - Offset.X, p.Y - Offset.Y}; }
  TPoint Offset;
};

TEST(SyncGroupTest, MembersNarrowToTheCommonRangeAndTheLastOneLeavingStopsTheTimer) {
  std::vector<bool> timer;
  TGraphSpecSyncGroup group(nullptr, [&timer](bool run) { timer.push_back(run); });
  auto first = std::make_unique<TCountingItem>(&group, nullptr);
  auto second = std::make_unique<TCountingItem>(&group, nullptr);
  EXPECT_EQ(timer, std::vector<bool>{true});
  TRect a{100, 0, 500, 300}, b{150, 0, 450, 300};
  first->Adjust(a);
  second->Adjust(b);
  EXPECT_EQ(group.Left, 150);
  EXPECT_EQ(group.Right, 450);
  first->Adjust(a);
  EXPECT_EQ(a, (TRect{150, 0, 450, 300}));
  EXPECT_EQ(first->LastRect, a);

  // Too narrow to count: left alone and the range untouched.
  for (const auto& [width, clamped] : {std::pair{19, false}, {20, true}}) {
    TRect narrow{100, 0, 100 + width, 300};
    group.Changed = false;
    first->Adjust(narrow);
    EXPECT_EQ(group.Changed, clamped) << width;
  }

  group.Changed = true;
  group.Tick();
  EXPECT_EQ(first->Changes, 1);
  group.Tick();  // nothing changed since
  EXPECT_EQ(second->Changes, 1);
  first.reset();
  second.reset();
  EXPECT_EQ(timer, (std::vector<bool>{true, false}));
}

TEST(SyncGroupTest, MembersOfAnotherWindowCompareThroughTheScreen) {
  const TShiftedWindow groupWindow({0, 0}), memberWindow({1000, 0});
  TGraphSpecSyncGroup group(&groupWindow);
  group.Left = 1100;
  group.Right = 1400;
  TCountingItem item(&group, &memberWindow);
  TRect r{0, 0, 500, 100};
  item.Adjust(r);
  EXPECT_EQ(r, (TRect{100, 0, 400, 100}));
  EXPECT_EQ(item.LastRect, (TRect{1100, 0, 1400, 100}));
}

TEST(SyncGroupTest, SpectraInAGroupShareTheirPlotRange) {
  RegisterDocument();
  RegisterSpectra();
  {
    Sandbox sandbox;
    TPicture picture{nullptr, 300};
    TSpectrumSource source{
        .Caption = "", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = true, .Curves = {}};
    source.Curves.push_back({.Name = "c", .X = {0, 5, 10}, .Y = {0, 1, 0}, .Sticks = false});
    auto wide = CreateSpectrum1D(picture, source, {0, 0, 2000, 600});
    auto narrow = CreateSpectrum1D(picture, source, {200, 700, 1600, 1300});
    TGraphSpecSyncGroup group;
    wide->SetSyncItem(&group);
    narrow->SetSyncItem(&group);
    group.Tick();
    EXPECT_EQ(wide->PlotRect.Left, narrow->PlotRect.Left);
    EXPECT_EQ(wide->PlotRect.Right, narrow->PlotRect.Right);
    narrow.reset();
    EXPECT_EQ(group.Count(), 1u);
  }
  FreeGraphRegistry();
}

TEST(SyncGroupTest, ATurnedSpectrumIsClampedOnItsTurnedVertical) {
  RegisterDocument();
  RegisterSpectra();
  {
    Sandbox sandbox;
    TPicture picture{nullptr, 300};
    TSpectrumSource source{
        .Caption = "", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = true, .Curves = {}};
    source.Curves.push_back({.Name = "c", .X = {0, 5, 10}, .Y = {0, 1, 0}, .Sticks = false});
    auto turned = CreateSpectrum1D(picture, source, {0, 0, 2000, 2000});
    turned->Rotation = std::make_unique<TRotationPort>();
    turned->Rotation->SetAngle(900);
    TGraphSpecSyncGroup group;
    group.Top = 400;
    group.Bottom = 1200;
    turned->SetSyncItem(&group);
    // The horizontal range is not touched although the group keeps the horizontal extent in step.
    EXPECT_EQ(group.Left, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(group.Right, std::numeric_limits<std::int32_t>::max());
    std::array<TPoint, 2> corners{
        TPoint{RoundSingleClamped(turned->PlotRect.Left), RoundSingleClamped(turned->PlotRect.Top)},
        TPoint{RoundSingleClamped(turned->PlotRect.Right), RoundSingleClamped(turned->PlotRect.Bottom)}};
    turned->Rotation->RotatePoints(corners);
    EXPECT_EQ(std::min(corners[0].Y, corners[1].Y), 400);
    EXPECT_EQ(std::max(corners[0].Y, corners[1].Y), 1200);
  }
  FreeGraphRegistry();
}

}  // namespace
}  // namespace ventrolo::test
