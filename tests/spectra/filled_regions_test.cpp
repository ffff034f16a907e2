#include "spectra/filled_regions.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "graphics/raster_context.h"
#include "graphics/raster_image.h"
#include "metrics_port.h"
#include "ports/port/dc_port.h"

namespace ventrolo::test {
namespace {

TEST(FilledRegionsTest, ARegionCoversItsRangeAndWithoutAYRangeTheWholeHeight) {
  TFilledRegionList list;
  list.Add(10, 20);
  list.Add(30, 40, {50, 60});
  list.Add(90, 120);  // runs past the right of the frame: cut at the area
  list.MapAll({100, 200, 1100, 700});
  TMetricsPort port;
  const TColor brush = port.Brush().Info().Color;
  list.Paint(port, false);
  ASSERT_EQ(port.Shapes.size(), 3u);
  EXPECT_EQ(port.Shapes[0].Points, (std::vector<TPoint>{{200, 200}, {300, 700}}));
  EXPECT_EQ(port.Shapes[1].Points, (std::vector<TPoint>{{400, 450}, {500, 500}}));
  EXPECT_EQ(port.Shapes[2].Points, (std::vector<TPoint>{{1000, 200}, {1100, 700}}));
  EXPECT_EQ(port.Brush().Info().Color, brush);  // the port's brush comes back
}

TEST(FilledRegionsTest, TheListComesBackWithItsColourAndStopsAtADamagedRegion) {
  TFilledRegionList list;
  list.Color = 0xC0FFFF;
  list.Add(10, 20);
  list.Add(30, 40, {50, 60});
  TMemStream stream;
  list.Store(stream);
  stream.SeekTo(0);
  const std::unique_ptr<TFilledRegionList> read = TFilledRegionList::Load(stream);
  EXPECT_EQ(read->Color, 0xC0FFFFu);
  ASSERT_EQ(read->Regions.size(), 2u);
  EXPECT_EQ(read->Regions[0].X2, 20);
  EXPECT_TRUE(read->Regions[0].Y.IsEmpty());
  EXPECT_EQ(read->Regions[1].Y, (TRange{50, 60}));
  EXPECT_EQ(stream.GetPos(), stream.GetSize());

  const auto memory = stream.GetMemory();
  for (std::size_t cut = 7; cut < memory.size(); ++cut) {
    TFixedMemStream part(std::string_view(reinterpret_cast<const char*>(memory.data()), cut));
    EXPECT_LT(TFilledRegionList::Load(part)->Regions.size(), 2u) << cut;
  }
  TFixedMemStream header(std::string_view(reinterpret_cast<const char*>(memory.data()), 5));
  EXPECT_THROW(TFilledRegionList::Load(header), EFail);
}

TEST(FilledRegionsTest, InXorModeARegionShowsItsColourOverWhiteAndDrawnTwiceIsGone) {
  TRasterImage image(200, 100);
  image.Fill(0xFFFFFF);
  auto dc = CreateRasterContext(image, 300);
  TDCPort port;
  port.BeginDraw(dc.get());
  port.SetResolution(300);
  TFilledRegionList list;
  list.Color = 0x40C0FF;
  list.Add(20, 40);
  list.MapAll({0, 0, 200, 100});
  list.Paint(port, true);
  EXPECT_EQ(image.Pixel(60, 50), 0x40C0FFu);
  EXPECT_EQ(image.Pixel(10, 50), 0xFFFFFFu);
  list.Paint(port, true);
  EXPECT_EQ(image.Pixel(60, 50), 0xFFFFFFu);
  port.EndDraw();
}

}  // namespace
}  // namespace ventrolo::test
