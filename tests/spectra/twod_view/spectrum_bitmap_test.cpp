#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "base/mem_stream.h"
#include "graphics/raster_context.h"
#include "ports/port/attribute_records.h"
#include "ports/port/dc_port.h"
#include "spectra/twod_view/d2_levels.h"
#include "spectra/twod_view/d2_spectrum_bitmap.h"

namespace ventrolo::test {
namespace {

constexpr std::int32_t kFull = 214748364;
constexpr TColor kWhite = 0xFFFFFF;

std::shared_ptr<TD2EnvParams> Env(std::uint8_t style, std::int32_t contours = 6) {
  auto env = std::make_shared<TD2EnvParams>(kPreferencesSection, false);
  env->PlotStyle = style;
  env->Contours = contours;
  env->NegativeContours = contours;
  return env;
}

TD2ThresholdParams Threshold(float lower, float upper) {
  TD2ThresholdParams threshold;
  threshold.SetLowerFactor(lower);
  threshold.SetUpperFactor(upper);
  return threshold;
}

/// A Gaussian of full height at (column, row), or at (row, column) when transposed.
std::shared_ptr<TD2ShortIntMatrix> Gaussian(int columns, int rows, double cx, double cy, double sign = 1) {
  auto m = std::make_shared<TD2ShortIntMatrix>();
  m->SetSize(rows, columns);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const double d2 = (c - cx) * (c - cx) / 18.0 + (r - cy) * (r - cy) / 8.0;
      m->Put(r, c, static_cast<std::int32_t>(sign * kFull * std::exp(-d2)));
    }
  }
  return m;
}

/// Picture coordinates (y down) of the pixels that are not the background.
struct TMarks {
  std::set<std::pair<int, int>> Points;
  double MeanX = 0, MeanY = 0;
};

TMarks Marks(const TExtBitmap& pixels, TColor only = 0xFFFFFFFF) {
  TMarks marks;
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      const TColor c = pixels.PixelColor(x, pixels.Height() - 1 - y);
      if (c == kWhite || (only != 0xFFFFFFFF && c != only)) continue;
      marks.Points.insert({x, y});
      marks.MeanX += x;
      marks.MeanY += y;
    }
  }
  if (!marks.Points.empty()) {
    marks.MeanX /= marks.Points.size();
    marks.MeanY /= marks.Points.size();
  }
  return marks;
}

/// The colour farthest from white.
TColor Darkest(const TExtBitmap& pixels) {
  TColor best = kWhite;
  for (int row = 0; row < pixels.Height(); ++row) {
    for (int x = 0; x < pixels.Width(); ++x) {
      const TColor c = pixels.PixelColor(x, row);
      if (pixels.ColorDistance(c) > pixels.ColorDistance(best)) best = c;
    }
  }
  return best;
}

TEST(D2LevelsTest, ColourForValueTakesTheFirstLevelAtOrAbove) {
  const TD2ScaledIntColl list{{-100, 1}, {0, 2}, {100, 3}};
  for (const auto& [value, colour] : {std::pair{-150.0f, 1u}, {-100.0f, 1u}, {-99.5f, 2u}, {50.0f, 3u}, {500.0f, 3u}})
    EXPECT_EQ(list.ColorForValue(value), colour) << value;
  EXPECT_EQ(list.KeyAt(-1), -kMaxScaledIntensity);
  EXPECT_EQ(list.KeyAt(3), kMaxScaledIntensity);
  EXPECT_EQ(TD2ScaledIntColl({{300000000, 1}}).KeyAt(0), kMaxScaledIntensity);
}

TEST(D2LevelsTest, GeometricAndLinearSpacingBetweenTheFactors) {
  auto m = std::make_shared<TD2ShortIntMatrix>();
  m->SetSize(2, 2);
  m->Put(0, 0, 1000);
  const TD2ThresholdParams threshold = Threshold(0.01f, 1.0f);
  auto env = Env(2, 3);
  auto keys = [&] {
    const TD2BmpPalette palette = BuildD2IntensityLevels(*env, {{m.get(), &threshold}}, false);
    std::vector<std::int32_t> k;
    for (const auto& item : palette.Levels[0].Items()) k.push_back(item.Key);
    return k;
  };
  EXPECT_EQ(keys(), (std::vector<std::int32_t>{-1000, -100, -10, 0, 10, 100, 1000}));
  env->LinearSpacing = true;
  EXPECT_EQ(keys(), (std::vector<std::int32_t>{-1000, -505, -10, 0, 10, 505, 1000}));
  // Without a lower factor the lowest level rounds to the background's 0 and is raised to 1.
  const TD2ThresholdParams none = Threshold(0, 1);
  const TD2BmpPalette palette = BuildD2IntensityLevels(*Env(2, 3), {{m.get(), &none}}, false);
  EXPECT_TRUE(palette.Levels[0].HasKey(1));
  EXPECT_EQ(palette.Levels[0].ColorForValue(0), kWhite);
  // From the schemes too, the background keeps key 0 when the lowest level rounds to it.
  const TD2BmpPalette fromSchemes = BuildLevelsFromSchemes(*Env(1), {{m.get(), &none}}, false, &DefaultColorSchemes());
  EXPECT_EQ(fromSchemes.Levels[0].ColorForValue(0), kWhite);
  // The colour map has 32 levels on each side whatever the contour count says.
  EXPECT_EQ(BuildD2IntensityLevels(*Env(1, 3), {{m.get(), &threshold}}, false).Levels[0].Count(), 65);
}

TEST(D2LevelsTest, NewBitmapsTakeTheTwentyColourSchemeAndStoredOnesGetSchemesBack) {
  ASSERT_EQ(DefaultColorSchemes().size(), 10u);
  EXPECT_EQ(DefaultColorSchemes()[0].Count(), 20);
  EXPECT_EQ(DefaultColorSchemes()[9], TwoColourScheme());
  // An upper factor of 0 gives percentages of the maximum, not a division by 0.
  auto m = Gaussian(9, 9, 4, 4);
  TD2SpectrumBitmap bitmap(Env(2, 4));
  bitmap.AddView(m, Threshold(0.1f, 0));
  bitmap.MakeDefaultColorSchemes();
  ASSERT_EQ(bitmap.ColorSchemes().size(), 10u);
  const TD2ScaledIntColl& made = bitmap.ColorSchemes()[0];
  ASSERT_GT(made.Count(), 0);
  EXPECT_EQ(made.KeyAt(made.Count() - 1), 100);
  EXPECT_EQ(made.KeyAt(0), -100);
}

/// The colour maximum and the innermost contour of an off-centre Gaussian sit where the peak is, with
/// row 0 at the top; the transposed matrix moves both across the diagonal.
TEST(D2SpectrumBitmapTest, ColourMapAndContoursShowThePeakWhereItIs) {
  for (const bool transposed : {false, true}) {
    SCOPED_TRACE(transposed ? "transposed" : "upright");
    const int columns = transposed ? 41 : 61, rows = transposed ? 61 : 41;
    const double cx = transposed ? 12 : 45, cy = transposed ? 45 : 12;
    const auto m = Gaussian(columns, rows, cx, cy);
    const int width = 3 * (columns - 1), height = 3 * (rows - 1);
    const double px = cx * width / (columns - 1), py = cy * height / (rows - 1);

    TD2SpectrumBitmap map(Env(1));
    map.AddView(m, Threshold(0.05f, 1));
    map.RenderAt(width, height);
    const TMarks top = Marks(map.Pixels(), Darkest(map.Pixels()));
    EXPECT_NEAR(top.MeanX, px, 2);
    EXPECT_NEAR(top.MeanY, py, 2);

    TD2SpectrumBitmap contours(Env(2, 3));
    contours.AddView(m, Threshold(0.05f, 1));
    contours.RenderAt(width, height);
    const TD2ScaledIntColl& levels = contours.Palette().Levels[0];
    const TColor innermost = levels.Items()[static_cast<std::size_t>(levels.Count() - 2)].Color;
    const TMarks ring = Marks(contours.Pixels(), innermost);
    ASSERT_FALSE(ring.Points.empty());
    EXPECT_NEAR(ring.MeanX, px, 2);
    EXPECT_NEAR(ring.MeanY, py, 2);
  }
}

/// One level gives one ring: every pixel of it has two neighbours on it, so it is closed and has no
/// stray line; the intensities of full scale would overflow products of 32 bits.
TEST(D2SpectrumBitmapTest, AContourIsOneClosedRingWithoutStrayLines) {
  for (const int scale : {3, 31}) {
    SCOPED_TRACE(scale);
    TD2SpectrumBitmap bitmap(Env(2, 1));
    bitmap.AddView(Gaussian(61, 41, 40, 15), Threshold(0.3f, 0.3f));
    bitmap.RenderAt(60 * scale, 40 * scale);
    const TMarks ring = Marks(bitmap.Pixels());
    ASSERT_GT(ring.Points.size(), 20u);
    for (const auto& [x, y] : ring.Points) {
      int neighbours = 0;
      for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) neighbours += (ox || oy) && ring.Points.count({x + ox, y + oy});
      ASSERT_GE(neighbours, 2) << x << "," << y;
    }
    // The ring lies about the peak, well clear of the picture's edges.
    for (const auto& [x, y] : ring.Points) {
      EXPECT_GT(x, 0);
      EXPECT_GT(y, 0);
    }
  }
}

/// The pieces that the pixels other than white make, neighbours counted in all eight directions.
int Pieces(const TRasterImage& image) {
  std::set<std::pair<int, int>> left;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.Pixel(x, y) != kWhite) left.insert({x, y});
  int pieces = 0;
  while (!left.empty()) {
    ++pieces;
    std::vector<std::pair<int, int>> open{*left.begin()};
    left.erase(left.begin());
    while (!open.empty()) {
      const auto [x, y] = open.back();
      open.pop_back();
      for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
          if (left.erase({x + ox, y + oy})) open.push_back({x + ox, y + oy});
    }
  }
  return pieces;
}

/// Painted through a port onto a picture of any resolution, coarser or finer than the page, the ring of one
/// level stays one piece: the map is made at the pixels it lands on, not shrunk onto them.
TEST(D2SpectrumBitmapTest, AContourPaintedAtAnyResolutionIsOnePiece) {
  constexpr std::int32_t kPage = 300;
  const TRect map{0, 0, 1499, 999};
  for (const bool low : {false, true}) {
    for (const int dpi : {72, 96, 150, 300, 600}) {
      SCOPED_TRACE(testing::Message() << dpi << " dpi, low resolution " << low);
      auto env = Env(2, 1);
      env->LowResolution = low;
      TD2SpectrumBitmap bitmap(env);
      bitmap.AddView(Gaussian(21, 15, 10, 7), Threshold(0.3f, 0.3f));
      TRasterImage image((map.Right + 1) * dpi / kPage, (map.Bottom + 1) * dpi / kPage);
      image.Fill(kWhite);
      {
        const std::unique_ptr<TDeviceContext> dc = CreateRasterContext(image, dpi);
        dc->SetMapping({.WindowExt = {map.Right + 1, map.Bottom + 1}, .ViewportExt = {image.Width(), image.Height()}});
        TDCPort port;
        port.BeginDraw(dc.get());
        bitmap.Paint(port, map, kPage);
        port.EndDraw();
      }
      EXPECT_EQ(Pieces(image), 1);
    }
  }
}

TEST(D2SpectrumBitmapTest, EveryLevelButTheBackgroundIsContoured) {
  // Outside the solid colour mode the negative levels are the scheme's, not "Negative Contours" of them.
  auto env = Env(3, 6);
  TD2SpectrumBitmap bitmap(env);
  bitmap.AddView(Gaussian(61, 41, 30, 20, -1), Threshold(0.005f, 1));
  bitmap.RenderAt(240, 160);
  std::set<TColor> drawn;
  for (const auto& point : Marks(bitmap.Pixels()).Points)
    drawn.insert(bitmap.Pixels().PixelColor(point.first, bitmap.Pixels().Height() - 1 - point.second));
  std::set<TColor> expected;
  for (const auto& item : bitmap.Palette().Levels[0].Items()) {
    if (item.Key < 0 && item.Key > -kFull) expected.insert(item.Color);
  }
  for (const TColor colour : expected) EXPECT_TRUE(drawn.count(colour)) << std::hex << colour;
}

TEST(D2SpectrumBitmapTest, NonDrawingStylesLeaveTheBackground) {
  for (const std::uint8_t style : {0, 4}) {
    TD2SpectrumBitmap bitmap(Env(style));
    bitmap.AddView(Gaussian(11, 11, 5, 5), Threshold(0.05f, 1));
    bitmap.RenderAt(20, 20);
    EXPECT_TRUE(Marks(bitmap.Pixels()).Points.empty());
  }
}

TEST(D2SpectrumBitmapTest, ReducedDataFollowTheSizeOfThePicture) {
  TD2SpectrumBitmap bitmap(Env(1));
  auto& view = bitmap.AddView(Gaussian(101, 81, 50, 40), Threshold(0.05f, 1));
  bitmap.RenderAt(40, 30);
  ASSERT_TRUE(view.ReducedMatrix);
  EXPECT_EQ(view.ReducedMatrix->ColCount(), 40);
  const TD2ShortIntMatrix* first = view.ReducedMatrix.get();
  bitmap.RenderAt(60, 50);
  EXPECT_EQ(view.ReducedMatrix.get(), first);
  EXPECT_EQ(view.ReducedMatrix->ColCount(), 60);
  EXPECT_EQ(view.ReducedMatrix->RowCount(), 50);
  // Larger than the data in one direction only: reduced to the picture's size all the same.
  bitmap.RenderAt(200, 50);
  EXPECT_EQ(view.ReducedMatrix->ColCount(), 200);
}

TEST(D2SpectrumBitmapTest, TheSumAddsViewsOfOtherSizesWhereTheirDataAre) {
  TD2SpectrumBitmap bitmap(Env(1));
  EXPECT_EQ(bitmap.FindView(nullptr), nullptr);
  auto small = std::make_shared<TD2ShortIntMatrix>();
  small->SetSize(3, 3);
  small->Put(2, 2, 1000);  // the far corner
  auto large = std::make_shared<TD2ShortIntMatrix>();
  large->SetSize(5, 5);
  large->Put(0, 0, 400);
  bitmap.AddView(large, Threshold(0.05f, 1));
  bitmap.AddView(small, Threshold(0.05f, 1));
  EXPECT_EQ(bitmap.FindView(small.get()), &bitmap.View(1));
  EXPECT_EQ(bitmap.FindView(Gaussian(2, 2, 0, 0).get()), nullptr);
  bitmap.SetSumView(true);
  const TD2ShortIntMatrix& sum = *bitmap.SumMatrix();
  ASSERT_EQ(sum.RowCount(), 5);
  EXPECT_EQ(sum.Get(4, 4), 1000);
  EXPECT_EQ(sum.Get(0, 0), 400);
  // The maximum is that of the finished sum, the last view included.
  EXPECT_EQ(sum.MaxAbs(), 1000);
}

std::unique_ptr<TD2SpectrumBitmap> Reloaded(const TD2SpectrumBitmap& bitmap, D2MatrixStoreForm form,
                                            TMemStream& stream) {
  bitmap.Store(stream, form);
  stream.SeekTo(0);
  return TD2SpectrumBitmap::Load(stream);
}

TEST(D2SpectrumBitmapTest, StoresItsViewsSchemesAndSettingsAndPaintsTheSameAfterLoading) {
  TD2ColorSchemes schemes = DefaultColorSchemes();
  schemes[1] = TD2ScaledIntColl{{100, 0x00FF00}, {0, 0x0000FF}, {-100, 0xFF00FF}};
  TD2SpectrumBitmap bitmap(Env(1), &schemes);
  bitmap.AddView(Gaussian(61, 41, 45, 12), Threshold(0.05f, 1));
  bitmap.AddView(Gaussian(31, 21, 5, 15, -1), Threshold(0.1f, 0.8f));
  bitmap.RenderAt(180, 120);
  for (const auto form : {D2MatrixStoreForm::Newer, D2MatrixStoreForm::Older}) {
    TMemStream stream;
    auto copy = Reloaded(bitmap, form, stream);
    ASSERT_TRUE(stream.IsOK());
    EXPECT_EQ(stream.Remaining(), 0);
    ASSERT_EQ(copy->ViewCount(), 2);
    EXPECT_EQ(copy->View(1).Matrix->ColCount(), 31);
    EXPECT_FLOAT_EQ(copy->View(1).Threshold.Upper(), 0.8f);
    EXPECT_EQ(copy->ColorSchemes(), schemes);
    copy->RenderAt(180, 120);
    // The older form keeps 16-bit cells, so only the newer one paints pixel for pixel the same.
    if (form == D2MatrixStoreForm::Newer) {
      const auto a = copy->Pixels().Bits(), b = bitmap.Pixels().Bits();
      EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
    }
  }
}

TEST(D2SpectrumBitmapTest, ABitmapStoredWithoutSchemesGetsThemFromItsLevels) {
  TD2SpectrumBitmap bitmap(Env(2, 3));
  bitmap.AddView(Gaussian(21, 21, 10, 10), Threshold(0.05f, 1));
  TMemStream stream;
  bitmap.Store(stream, D2MatrixStoreForm::Newer);
  // The default schemes are stored with the map; a writer that kept none leaves the flag after the three
  // outer lengths and the empty innermost block clear.
  std::string bytes = stream.ToString();
  ASSERT_EQ(bytes[16], 1);
  stream.SeekTo(0);
  EXPECT_EQ(TD2SpectrumBitmap::Load(stream)->ColorSchemes(), DefaultColorSchemes());
  bytes[16] = 0;
  TMemStream older;
  older.Write(bytes.data(), bytes.size());
  older.SeekTo(0);
  auto copy = TD2SpectrumBitmap::Load(older);
  ASSERT_TRUE(older.IsOK());
  ASSERT_EQ(copy->ColorSchemes().size(), 10u);
  EXPECT_EQ(copy->ColorSchemes()[3], TwoColourScheme());
  EXPECT_NE(copy->ColorSchemes()[0], MultiColourScheme());
}

TEST(D2SpectrumBitmapTest, ADamagedFormIsReportedAndLoadsNoMore) {
  TD2SpectrumBitmap bitmap(Env(1));
  bitmap.AddView(Gaussian(11, 11, 5, 5), Threshold(0.05f, 1));
  bitmap.AddView(Gaussian(11, 11, 5, 5), Threshold(0.05f, 1));
  TMemStream stream;
  bitmap.Store(stream, D2MatrixStoreForm::Newer);
  const std::string bytes = stream.ToString();
  // The view count follows the closed schemes block (its length, empty block, false).
  const std::size_t countAt = 8 + 4 + 4 + 1;
  for (const std::int32_t count : {-3, 1000000}) {
    std::string damaged = bytes;
    std::memcpy(damaged.data() + countAt, &count, 4);
    TMemStream in;
    in.Write(damaged.data(), damaged.size());
    in.SeekTo(0);
    auto copy = TD2SpectrumBitmap::Load(in);
    EXPECT_FALSE(in.IsOK()) << count;
    EXPECT_LE(copy->ViewCount(), 2);
  }
  for (std::size_t cut = 0; cut < bytes.size(); cut += 97) {
    TMemStream in;
    in.Write(bytes.data(), cut);
    in.SeekTo(0);
    EXPECT_NO_THROW(TD2SpectrumBitmap::Load(in)) << cut;
    EXPECT_FALSE(in.IsOK()) << cut;
  }
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

TEST(D2SpectrumBitmapTest, BandsLieUnderTheMapAndANewBandRendersAgain) {
  TD2SpectrumBitmap map(Env(1));
  map.AddView(Gaussian(100, 100, 80, 80), Threshold(0.05f, 1));
  constexpr TColor kBand = 0x3366CC;
  map.SetBands({{{20, 30, 40, 50}, kBand}}, {0, 0, 99, 99});
  map.RenderAt(100, 100);
  const auto at = [&](int x, int y) { return map.Pixels().PixelColor(x, map.Pixels().Height() - 1 - y); };
  EXPECT_EQ(at(20, 30), kBand);
  EXPECT_EQ(at(40, 50), kBand);
  EXPECT_EQ(at(41, 50), kWhite);
  EXPECT_EQ(at(30, 51), kWhite);
  EXPECT_NE(at(80, 80), kBand);  // the peak is drawn over whatever lies below
  map.SetBands({{{20, 30, 40, 50}, kBand}}, {0, 0, 99, 99});
  EXPECT_FALSE(map.NeedsRender());
  map.SetBands({}, {0, 0, 99, 99});
  EXPECT_TRUE(map.NeedsRender());
  map.RenderAt(100, 100);
  EXPECT_EQ(at(30, 40), kWhite);
}

TEST(D2SpectrumBitmapTest, LowResolutionRendersAtScreenPixelsUnlessTheDeviceHasFewer) {
  const int saved = ScreenPixelsPerInch();
  SetScreenPixelsPerInch(96);
  struct TCase {
    bool Low;
    TPoint Device, Expected;
  };
  // A map 3000 by 1500 units of a page of 300 units an inch: 10 by 5 inches.
  for (const TCase c : {TCase{false, {3000, 1500}, {3000, 1500}}, TCase{true, {3000, 1500}, {960, 480}},
                        TCase{true, {6000, 3000}, {960, 480}}, TCase{true, {500, 250}, {500, 250}}}) {
    EXPECT_EQ(TD2SpectrumBitmap::RenderSize(c.Low, 300, {3000, 1500}, c.Device), c.Expected)
        << c.Low << " " << c.Device.X;
  }
  EXPECT_EQ(TD2SpectrumBitmap::RenderSize(true, 0, {3000, 1500}, {3000, 1500}), (TPoint{3000, 1500}));
  SetScreenPixelsPerInch(saved);
}

}  // namespace
}  // namespace ventrolo::test
