#include "spectra/marked_regions.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/styles/font_style.h"
#include "metrics_port.h"
#include "spectra/oned/peak_labels.h"
#include "spectra/rotation_port.h"

namespace ventrolo::test {
namespace {

std::unique_ptr<TMarkedRegion> Region(float x1, float x2, std::string text, bool above = true) {
  auto region = std::make_unique<TMarkedRegion>();
  region->X1 = x1;
  region->X2 = x2;
  region->Level = 50;  // the middle of the world frame
  region->Text = std::move(text);
  region->Above = above;
  return region;
}

TEST(MarkedRegionsTest, AListComesBackWithTextStyleAndFrameEndAndStopsAtADamagedRegion) {
  TGraphLabelList labels;
  labels.Regions->Insert(Region(100, 400, "aromatic\n2 H"));
  auto framed = Region(10, 20, "CH3", false);
  framed->GetStyle().Framed = true;
  framed->GetStyle().Callout = false;
  framed->FrameEnd = 750;
  labels.Regions->Insert(std::move(framed));
  TMemStream stream;
  labels.Store(stream);
  labels.StoreRegionSides(stream);
  stream.SeekTo(0);
  const std::unique_ptr<TGraphLabelList> read = TGraphLabelList::Load(stream);
  read->LoadRegionSides(stream);
  ASSERT_EQ(read->Regions->Regions.size(), 2u);
  const TMarkedRegion& narrow = *read->Regions->Regions[0];  // narrower first
  EXPECT_EQ(narrow.Text, "CH3");
  EXPECT_FALSE(narrow.Above);
  EXPECT_FLOAT_EQ(narrow.FrameEnd, 750);
  ASSERT_TRUE(narrow.HasStyle());
  EXPECT_TRUE(narrow.Style->Framed);
  EXPECT_FALSE(narrow.Style->Callout);
  EXPECT_EQ(read->Regions->Regions[1]->Text, "aromatic\n2 H");
  EXPECT_TRUE(read->Regions->Regions[1]->Above);

  // Cut inside the second region: the first is kept.
  TMemStream list;
  labels.Regions->Store(list);
  TMemStream cut(list.View().substr(0, list.View().size() - 5));
  const std::unique_ptr<TGrRegionList> partial = TGrRegionList::Load(cut);
  ASSERT_EQ(partial->Regions.size(), 1u);
  EXPECT_EQ(partial->Regions[0]->Text, "CH3");
}

TEST(MarkedRegionsTest, AnOlderRegionWithoutExtensionReadsWithADefaultStyle) {
  TMemStream stream;
  stream.WriteByte(0);
  stream.WriteSingle(1);
  stream.WriteSingle(2);
  stream.WriteSingle(3);
  stream.WriteStr("old");
  stream.SeekTo(0);
  const std::unique_ptr<TMarkedRegion> region = TMarkedRegion::Load(stream);
  EXPECT_EQ(region->Text, "old");
  EXPECT_FALSE(region->HasStyle());
  EXPECT_FLOAT_EQ(region->FrameEnd, 0);
  EXPECT_TRUE(region->GetStyle().Callout);
}

TEST(MarkedRegionsTest, MarginsNeverTakeMoreThanHalfTheHeightAndZeroMarginsOverAnInvertedRectangleStayZero) {
  const TFontStyle font({20, 0, 0, "Arial"}, 96);
  struct Case {
    TRRect rect;
    float bottom, top;
    TRRect expected;
  } cases[] = {
      {{0, 0, 100, 100}, 10, 20, {0, 20, 100, 90}},  // room enough: as asked
      {{0, 0, 100, 100}, 60, 90, {0, 30, 100, 80}},  // scaled to half the height
      {{0, 100, 100, 40}, 0, 0, {0, 100, 100, 40}},  // inverted, no margins: no division by zero
  };
  for (const Case& c : cases) {
    TGrRegionList list;
    list.Insert(Region(0, 1, "a", true));
    list.Insert(Region(0, 2, "b", false));
    TRRect r = c.rect;
    list.ReserveMargins(r, &font, 2.0f, c.bottom, c.top);
    EXPECT_TRUE(list.HasRegions);
    EXPECT_FLOAT_EQ(r.Top, c.expected.Top);
    EXPECT_FLOAT_EQ(r.Bottom, c.expected.Bottom);
  }
}

TEST(MarkedRegionsTest, RegionsStackClearOfEachOtherAndATooWideTextLeavesOnlyTheBracket) {
  const TFontStyle font({20, 0, 0, "Arial"}, 300);
  TGraphLabelList labels;
  labels.Regions->Insert(Region(10, 30, "inner"));
  labels.Regions->Insert(Region(5, 60, "outer"));
  labels.Regions->Insert(Region(70, 72, std::string(400, 'W')));
  labels.Flags = 0x2111;
  TRRect plot{0, 0, 1000, 1000};
  labels.Layout(plot, &font);
  const auto& regions = labels.Regions->Regions;
  ASSERT_EQ(regions.size(), 3u);
  const TMarkedRegion& tooWide = *regions[0];
  const TMarkedRegion& inner = *regions[1];
  const TMarkedRegion& outer = *regions[2];
  EXPECT_TRUE(inner.Visible);
  EXPECT_TRUE(outer.Visible);
  EXPECT_FALSE(tooWide.Visible);
  EXPECT_LE(outer.Box.Bottom, inner.Box.Top);  // the wider one sits beyond the narrower

  TMetricsPort port;
  port.Font().SetInfo(font.Info());
  labels.Paint(port);
  std::size_t texts = 0;
  for (const auto& text : port.Texts) texts += text.Text == "inner" || text.Text == "outer";
  EXPECT_EQ(texts, 2u);
  for (const auto& text : port.Texts) EXPECT_NE(text.Text, tooWide.Text);
  EXPECT_FALSE(port.Shapes.empty());  // brackets and callouts
}

TEST(MarkedRegionsTest, ABoxAtNegativeYIsLeftOutOnTheDeviceButDrawnThroughATurningPort) {
  // In a turned spectrum the layout's frame is the unturned one around the object's centre, where the room
  // above the plot may lie at negative y and still fall on the page.
  const TFontStyle font({20, 0, 0, "Arial"}, 300);
  TGraphLabelList labels;
  labels.Flags = 0x2111;
  labels.Regions->Insert(Region(10, 30, "CH3"));
  TRRect plot{0, -1000, 1000, -100};
  labels.Layout(plot, &font);
  const TMarkedRegion& region = *labels.Regions->Regions[0];
  ASSERT_TRUE(region.Visible);
  ASSERT_LT(region.Box.Bottom, 0);
  const auto wrote = [](const TMetricsPort& port) {
    return std::ranges::any_of(port.Texts, [](const auto& text) { return text.Text == "CH3"; });
  };
  TMetricsPort device;
  device.Font().SetInfo(font.Info());
  labels.Paint(device);
  EXPECT_FALSE(wrote(device)) << "off the device";
  TMetricsPort page;
  page.Font().SetInfo(font.Info());
  TRotationPort turned;
  turned.SetOrientation(TSpecOrientation::Left);
  turned.SetCentre(500, 100);
  turned.SetTarget(&page);
  labels.Paint(turned);
  EXPECT_TRUE(wrote(page)) << "on the page once turned";
}

TEST(MarkedRegionsTest, AFilledTextBackgroundTakesThePortsBrushAndAFrameStandsForTheBracket) {
  const TFontStyle font({20, 0, 0, "Arial"}, 300);
  TGraphLabelList labels;
  labels.Flags = 0x2111;
  auto plain = Region(10, 30, "plain");
  plain->GetStyle().Callout = false;
  plain->GetStyle().Transparent = false;
  labels.Regions->Insert(std::move(plain));
  TRRect plot{0, 0, 1000, 1000};
  labels.Layout(plot, &font);
  ASSERT_TRUE(labels.Regions->Regions[0]->Visible);

  TMetricsPort port;
  port.Font().SetInfo(font.Info());
  port.Brush().SetSolid(0xE0F0FF);  // the spectrum's background brush
  labels.Paint(port);
  const auto fill = std::find_if(port.Shapes.begin(), port.Shapes.end(), [](const auto& s) { return s.Kind == 'r'; });
  ASSERT_NE(fill, port.Shapes.end());
  EXPECT_EQ(fill->Brush.Kind, kBrushSolid);
  EXPECT_EQ(fill->Brush.Color, 0xE0F0FFu);
  EXPECT_EQ(fill->Pen.Style, kPenNone);
  EXPECT_EQ(port.Brush().Info().Color, 0xE0F0FFu);  // put back after the label

  labels.Regions->Regions[0]->GetStyle().Framed = true;
  labels.Regions->Regions[0]->GetStyle().FramePen = {3, kPenSolid, 0x0000FF};
  port.Shapes.clear();
  labels.Paint(port);
  const auto frame = std::find_if(port.Shapes.begin(), port.Shapes.end(),
                                  [](const auto& s) { return s.Kind == 'l' && s.Pen.Color == 0x0000FFu; });
  EXPECT_NE(frame, port.Shapes.end());
  EXPECT_NE(port.Pen().Info().Color, 0x0000FFu);  // the frame pen goes after the frame
}

TEST(MarkedRegionsTest, ATextOfSeveralLinesIsMeasuredAndDrawnLineUnderLineEachCentred) {
  const TFontStyle font({20, 0, 0, "Arial"}, 300);
  TGraphLabelList labels;
  labels.Flags = 0x2111;
  labels.Regions->Insert(Region(10, 30, "OCH2\r\n3.70"));
  labels.Regions->Insert(Region(50, 70, "OCH2"));
  TRRect plot{0, 0, 1000, 1000};
  labels.Layout(plot, &font);
  const TMarkedRegion& one = *labels.Regions->Regions[0];
  const TMarkedRegion& two = *labels.Regions->Regions[1];
  ASSERT_EQ(two.Text.size(), 10u);
  EXPECT_GT(two.Box.Height(), one.Box.Height());  // room for both lines
  EXPECT_EQ(two.TextWidth, one.TextWidth);        // the widest line, not the whole text

  TMetricsPort port;
  port.Font().SetInfo(font.Info());
  labels.Paint(port);
  std::vector<TMetricsPort::TText> lines;
  for (const auto& text : port.Texts) {
    if (text.At.X < two.Box.Left - 10 || text.At.X > two.Box.Right) continue;
    lines.push_back(text);
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Text, "OCH2");
  EXPECT_EQ(lines[1].Text, "3.70");
  EXPECT_GT(lines[1].At.Y, lines[0].At.Y);
  // Each line has a band of the whole text width, one measured line step under the other, to be centred in.
  EXPECT_EQ(lines[1].At.X, lines[0].At.X);
  EXPECT_EQ(lines[1].At.Y - lines[0].At.Y, RoundHalfEven(font.GetHeight() + 300 / 72.0));
  for (const auto& line : lines) {
    EXPECT_GE(line.At.Y, two.Box.Top);
    EXPECT_LE(line.At.Y + font.GetHeight(), two.Box.Bottom);
  }
}

}  // namespace
}  // namespace ventrolo::test
