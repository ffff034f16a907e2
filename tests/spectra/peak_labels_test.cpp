#include "spectra/oned/peak_labels.h"

#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "base/numbers.h"
#include "document/styles/font_style.h"
#include "metrics_port.h"
#include "spectra/oned/graph_spectrum.h"
#include "spectra/view_frame.h"

namespace ventrolo::test {
namespace {

constexpr std::uint16_t kRotatedAbove = 0x2111;
const TGrFontInfo kFont{.Size = 20, .Style = 0, .Color = 0, .Name = "Arial"};

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TEST(PeakLabels, ReadBackInReverseOrderWithTheirStyleIndices) {
  TGraphLabelList list;
  list.Flags = kRotatedAbove;
  for (const char* text : {"C", "B", "A"}) list.Add({50, 40}, 10, text).StyleIndex = text[0] - 'A';
  ASSERT_EQ(list.Labels.front()->Text, "A") << "a label of equal key goes before the ones there";
  TMemStream stream;
  list.Store(stream);
  list.StoreStyleIndices(stream);
  stream.SeekTo(0);
  std::unique_ptr<TGraphLabelList> read = TGraphLabelList::Load(stream);
  read->LoadStyleIndices(stream);
  EXPECT_EQ(stream.GetPos(), stream.GetSize());
  ASSERT_EQ(read->Labels.size(), 3u);
  EXPECT_EQ(read->Flags, kRotatedAbove);
  // Every key read is -1, so each label read goes before the ones before it.
  std::string order;
  for (const auto& label : read->Labels) {
    order += label->Text;
    EXPECT_EQ(label->StyleIndex, label->Text[0] - 'A') << "the index stays with its label";
    EXPECT_EQ(label->Anchor.Y, kViewFrame.Top - 1.0f) << "anchored above the frame";
  }
  EXPECT_EQ(order, "CBA") << "stored as A, B, C";
}

TEST(PeakLabels, ACutOrDamagedListFails) {
  TGraphLabelList list;
  list.Flags = kRotatedAbove;
  list.Add({20, 30}, 5, "1.20");
  TMemStream whole;
  list.Store(whole);
  const std::string bytes = whole.ToString();
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    TMemStream stream(std::string_view(bytes).substr(0, cut));
    EXPECT_THROW(TGraphLabelList::Load(stream), EFail) << cut;
  }
}

TEST(PeakLabels, SetFlagsPutsEveryAnchorBackOnItsPeak) {
  TGraphLabelList list;
  list.Flags = kRotatedAbove;
  TGraphLabel& label = list.Add({30, 60}, 40, "3.70");
  EXPECT_EQ(label.Anchor.Y, -1.0f);
  list.SetFlags(0x2311);  // the label's own level
  EXPECT_EQ(label.Anchor.X, 30.0f);
  EXPECT_EQ(label.Anchor.Y, 60.0f);
  EXPECT_EQ(label.Direction, 1);
}

TEST(PeakLabels, CrowdedLabelsNeverOverlapWhateverTheirPlacement) {
  const TFontStyle font(kFont, 300);
  // Rotated, centred and side texts above the frame; side texts at the peaks' own level.
  for (const std::uint16_t flags :
       {kRotatedAbove, std::uint16_t{0x2131}, std::uint16_t{0x2121}, std::uint16_t{0x2321}}) {
    TGraphLabelList list;
    list.Flags = flags;
    for (int i = 0; i < 30; ++i) list.Add({40.0f + 0.4f * static_cast<float>(i), 70}, 10.0f + i % 4, "4.00");
    TRRect plot{0, 0, 1800, 900};
    list.Layout(plot, &font);
    ASSERT_TRUE(list.LabelsFit) << flags;
    std::vector<const TGraphLabel*> placed;
    for (const auto& label : list.Labels) {
      if (!label->Placed) continue;
      if (flags == kRotatedAbove) {
        EXPECT_LE(std::abs((label->TextRect.Left + label->TextRect.Right) / 2 - label->DevAnchor.X),
                  4 * font.GetHeight());
      }
      EXPECT_GE(label->TextRect.Top, RoundSingleClamped(list.LabelArea.Top)) << flags;
      for (const TGraphLabel* other : placed) {
        EXPECT_FALSE(Overlap(label->TextRect, other->TextRect)) << flags;
        // Centred numbers in one row stand a character apart, or they would read as one ("7.497.44").
        const TRect& a = label->TextRect;
        const TRect& b = other->TextRect;
        if (flags == 0x2131 && a.Top < b.Bottom && b.Top < a.Bottom) {
          EXPECT_GE(std::abs((a.Left + a.Right) / 2 - (b.Left + b.Right) / 2),
                    font.TextWidth(label->Text) + font.GetAveCharWidth() - 1);
        }
      }
      placed.push_back(label.get());
    }
    EXPECT_GT(placed.size(), 2u) << flags;
  }
}

TEST(PeakLabels, AHiddenListOrNoFontLeavesThePlotAlone) {
  const TFontStyle font(kFont, 300);
  TGraphLabelList list;
  list.Add({50, 50}, 10, "5.00");
  auto region = std::make_unique<TMarkedRegion>();
  region->X1 = 20;
  region->X2 = 40;
  region->Text = "aromatic";
  list.Regions->Insert(std::move(region));
  for (const auto& [flags, style] : {std::pair{std::uint16_t{0x2110}, &font}, {kRotatedAbove, nullptr}}) {
    list.Flags = flags;
    TRRect plot{0, 0, 1800, 900};
    list.Layout(plot, style);
    EXPECT_EQ(plot.Top, 0.0f);
    EXPECT_EQ(plot.Bottom, 900.0f);
  }
  // The hidden list hides its marked regions with its labels.
  list.Flags = 0x2110;
  TMetricsPort port;
  list.Paint(port);
  EXPECT_TRUE(port.Shapes.empty());
  EXPECT_TRUE(port.Texts.empty());
}

TEST(PeakLabels, OneLabelTakesItsRectangleAndLimitsFromItsPlacement) {
  const TFontStyle font(kFont, 300);
  const std::int32_t h = font.GetHeight();
  const TRRect area{100, 200, 1900, 1000};
  TRPoint scale, offset;
  CalcRRectMapping(kViewFrame, area, scale, offset);
  const auto laidOut = [&](std::uint16_t flags, TRPoint anchor, float textLevel) {
    TGraphLabel label;
    label.Flags = flags;
    label.Text = "7.26";
    label.Peak = anchor;
    label.Anchor = anchor;
    label.TextLevel = textLevel;
    label.UpdateDirection();
    label.Map(scale, offset);
    label.Layout(area, font);
    return label;
  };
  // Rotated, own level, pointing down from above the frame: it hangs from the top of the area, and its
  // text may move at most four text heights either way.
  const TGraphLabel hanging = laidOut(0x2311, {50, -5}, -10);
  EXPECT_EQ(hanging.Direction, -1);
  EXPECT_EQ(hanging.Anchor.Y, kViewFrame.Top - 1.0f);
  EXPECT_EQ(hanging.TextRect.Top, 200 + h);
  EXPECT_EQ(hanging.Limits.Left, 1000 - 4 * h);
  EXPECT_EQ(hanging.Limits.Right, 1000 + 4 * h);
  // Centred: four text widths either way.
  const std::int32_t w = font.TextWidth("7.26");
  const TGraphLabel centred = laidOut(0x2131, {50, 50}, 60);
  EXPECT_EQ(centred.Limits.Left, 1000 - 4 * w);
  EXPECT_EQ(centred.Limits.Right, 1000 + 4 * w);
  EXPECT_EQ(centred.TextRect.Width(), (w + font.GetAveCharWidth()) / 2 * 2) << "half a character either side";
  // Beside the anchor, first on the left; a tick label is one unit wide and one text height long.
  const TGraphLabel beside = laidOut(0x2121, {50, 50}, 60);
  EXPECT_EQ(beside.TextRect.Right, 1000);
  EXPECT_EQ(beside.TextRect.Width(), w + h / 6 + font.GetAveCharWidth());
  const TGraphLabel tick = laidOut(0x1121, {50, 50}, 60);
  EXPECT_EQ(tick.TextRect, (TRect{1000, 600 - h, 1001, 600}));
}

TEST(PeakLabels, OfEqualHeightsTheLaterLabelComesFirst) {
  TGraphLabel a, b, c;
  a.Height = 5;
  b.Height = -5;
  c.Height = 9;
  std::vector<TGraphLabel*> list;
  for (TGraphLabel* label : {&a, &b, &c}) InsertByHeight(list, label);
  EXPECT_EQ(list, (std::vector<TGraphLabel*>{&c, &b, &a}));
}

TEST(PeakLabels, FittingMovesIntoTheBoundsAndSplitsTheOverhangOfAWideRect) {
  const struct {
    TRect r, bounds, moved;
    bool fits;
  } cases[] = {{{-5, 10, 5, 20}, {0, 0, 100, 100}, {0, 10, 10, 20}, true},
               {{95, 95, 105, 105}, {0, 0, 100, 100}, {90, 90, 100, 100}, true},
               {{-10, 0, 110, 10}, {0, 0, 100, 100}, {-10, 0, 110, 10}, false}};
  for (const auto& c : cases) {
    TRect r = c.r;
    EXPECT_EQ(FitRectInto(r, c.bounds), c.fits);
    EXPECT_EQ(r, c.moved) << r.Left << " " << r.Top;
  }
}

}  // namespace
}  // namespace ventrolo::test
