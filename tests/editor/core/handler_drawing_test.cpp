#include <gtest/gtest.h>

#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "editor/core/handler_drawing.h"
#include "edmol/molecule_fixture.h"
#include "ports/port/view_prefs.h"
#include "test_handlers.h"

namespace ventrolo::test {
namespace {

/// Keeps the view preferences of a test and puts them back after.
class DrawingServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterDrawingKinds();
    saved_ = ViewPref();
  }
  void TearDown() override { ViewPref() = saved_; }

  TTestBaseHandler handler;

 private:
  TViewPref saved_;
};

TEST_F(DrawingServicesTest, HandlesAreFoundCornersFirstAndSideMiddlesOnlyInsideTheTolerance) {
  TPicture& page = *handler.Page();
  // Bounds 100..300 x 100..200 grow by 2 x tolerance: 80..320 x 80..220.
  TGraphObject* line = page.Insert(std::make_unique<TDrawLine>(&page, 100, 100, 300, 200, nullptr, nullptr));
  constexpr std::int32_t kTol = 10;
  struct Case {
    TPoint p;
    THandleCode code;
  };
  const Case cases[] = {
      {{80, 80}, kHandleLeftTop},     {{320, 220}, kHandleRightBottom}, {{320, 80}, kHandleRightTop},
      {{80, 220}, kHandleLeftBottom}, {{200, 80}, kHandleTop},          {{200, 220}, kHandleBottom},
      {{80, 150}, kHandleLeft},       {{80, 150 + kTol}, kHandleNone},  {{320, 159}, kHandleRight},
      {{90, 90}, kHandleLeftTop},     {{1000, 1000}, kHandleNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTestHandles(*line, c.p, kTol), c.code) << c.p.X << "," << c.p.Y;
  }
  // On the line itself, away from the handles.
  EXPECT_EQ(HitTestHandles(*line, {250, 175}, kTol), kHandleOnObject);
}

TEST_F(DrawingServicesTest, SnappingFollowsTheGridKindAndLeavesPointsAloneWithoutAStep) {
  TViewPref& pref = ViewPref();
  pref.SnapToGrid = 1;
  pref.Units = static_cast<std::uint8_t>(TMeasureUnit::Inch);
  pref.GridStepX = 0.1f;  // 30 page units
  pref.GridStepY = 0.2f;  // 60 page units

  pref.GridKind = static_cast<std::uint8_t>(TGridKind::Rectangular);
  TRPoint p{44.0f, 100.0f};
  SnapToGrid(handler, p);
  EXPECT_NEAR(p.X, 30.0f, 1e-3);
  EXPECT_NEAR(p.Y, 120.0f, 1e-3);

  // Columns 60 x sqrt(0.75) = 51.96 apart; odd columns are shifted by half a step (30).
  pref.GridKind = static_cast<std::uint8_t>(TGridKind::HexColumns);
  TRPoint even{0.0f, 65.0f};
  SnapToGrid(handler, even);
  EXPECT_NEAR(even.Y, 60.0f, 1e-3);
  TRPoint odd{50.0f, 65.0f};
  SnapToGrid(handler, odd);
  EXPECT_NEAR(odd.X, 51.9615f, 1e-2);
  EXPECT_NEAR(odd.Y, 90.0f, 1e-3);

  pref.GridKind = static_cast<std::uint8_t>(TGridKind::HexRows);
  TRPoint row{65.0f, 28.0f};
  SnapToGrid(handler, row);
  EXPECT_NEAR(row.Y, 25.98f, 1e-2);
  EXPECT_NEAR(row.X, 75.0f, 1e-3);

  for (const float step : {0.0f, -1.0f}) {
    for (const auto kind : {TGridKind::HexColumns, TGridKind::HexRows, TGridKind::Rectangular}) {
      pref.GridKind = static_cast<std::uint8_t>(kind);
      pref.GridStepX = step;
      pref.GridStepY = step;
      TRPoint same{44.0f, 100.0f};
      SnapToGrid(handler, same);
      EXPECT_EQ(same, (TRPoint{44.0f, 100.0f}));
      TGridGeometry grid;
      EXPECT_FALSE(GridGeometry(handler, grid));
    }
  }
  pref.SnapToGrid = 0;
  pref.GridStepX = pref.GridStepY = 0.1f;
  TRPoint off{44.0f, 100.0f};
  SnapToGrid(handler, off);
  EXPECT_EQ(off, (TRPoint{44.0f, 100.0f}));
}

TEST_F(DrawingServicesTest, UnitsConvertByTheUsersUnit) {
  TViewPref& pref = ViewPref();
  struct Case {
    TMeasureUnit unit;
    float perUnit;
  };
  for (const Case c : {Case{TMeasureUnit::Inch, 300.0f}, Case{TMeasureUnit::Millimetre, 300.0f / 25.4f},
                       Case{TMeasureUnit::Centimetre, 3000.0f / 25.4f}, Case{TMeasureUnit::Point, 300.0f / 72.0f}}) {
    pref.Units = static_cast<std::uint8_t>(c.unit);
    TRPoint p{2.0f, 3.0f};
    UserUnitsToPage(handler, p);
    EXPECT_NEAR(p.X, 2.0f * c.perUnit, 1e-3);
    PageToUserUnits(handler, p);
    EXPECT_NEAR(p.Y, 3.0f, 1e-4);
  }
  pref.Units = 9;
  TRPoint same{2.0f, 3.0f};
  UserUnitsToPage(handler, same);
  EXPECT_EQ(same, (TRPoint{2.0f, 3.0f}));
}

/// Keeps the areas it is asked to repaint.
class TInvalidationHandler : public TTestBaseHandler {
 public:
  void Invalidate(const TRect& rect, bool erase) override {
    if (!InvalidationEnabled()) {
      PendingInvalidRect() = UnionRect(PendingInvalidRect(), rect);
      return;
    }
    areas.push_back(rect);
    erases.push_back(erase);
    firstObjects.push_back(FirstPaintedObject());
  }
  std::vector<TRect> areas;
  std::vector<bool> erases;
  std::vector<std::int32_t> firstObjects;
};

TEST_F(DrawingServicesTest, SuspendedInvalidationRepaintsOneRectangleThatCoversEverything) {
  TInvalidationHandler base;
  {
    const TSuspendedInvalidation suspended(base);
    base.Invalidate({10, 10, 20, 20}, true);
    base.Invalidate({100, 200, 150, 250}, true);
    EXPECT_TRUE(base.areas.empty());
  }
  ASSERT_EQ(base.areas.size(), 1u);
  EXPECT_EQ(base.areas[0], (TRect{10, 10, 150, 250}));

  TPicture& page = *base.Page();
  page.Insert(std::make_unique<TDrawLine>(&page, 0, 0, 10, 10, nullptr, nullptr));
  TGraphObject* second = page.Insert(std::make_unique<TDrawLine>(&page, 0, 0, 20, 20, nullptr, nullptr));
  // The area of a changed object is painted afresh from the bottom: painting only the object and what lies
  // above it over the old pixels would darken antialiased edges and drop what lies below.
  InvalidateObject(base, {0, 0, 5, 5}, second);
  EXPECT_EQ(base.areas.back(), (TRect{0, 0, 5, 5}));
  EXPECT_TRUE(base.erases.back());
  EXPECT_EQ(base.firstObjects.back(), 0);
}

}  // namespace
}  // namespace ventrolo::test
