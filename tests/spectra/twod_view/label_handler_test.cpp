#include <gtest/gtest.h>

#include <cstring>

#include "base/mem_stream.h"
#include "document/styles/pen_brush_styles.h"
#include "spectra/twod/peak_processor.h"
#include "spectra/twod_view/d2_label_handler.h"
#include "spectra/twod_view/line_port.h"

namespace ventrolo::test {
namespace {

/// A handler over the plot (100, 100, 200, 200) inside the view (50, 50, 250, 250), whose one set shows
/// the data window (0, 0, 100, 100): 10 to 0 ppm from left to right, 0 to 10 ppm from top to bottom.
std::unique_ptr<TD2LabelHandler> Shown(float factorA = 1, float factorB = 1) {
  auto handler = std::make_unique<TD2LabelHandler>();
  handler->ShowLabels = true;
  handler->SetFirstSetView(false, {0, 0, 100, 100}, 1, factorB, factorA);
  handler->SetAt(0).Params.SourceRect = {10, 0, 0, 10};
  handler->SetClock([] { return std::int64_t{0}; });
  return handler;
}

/// A window whose invalid part is the given rectangle.
class TWindowLinePort : public TLinePort {
 public:
  explicit TWindowLinePort(const TRect& invalid) : invalid_(invalid) { AddFlags(kPortWindow | kPortDevice); }
  void GetClipRect(TRect& rect) const override { rect = invalid_; }

 private:
  TRect invalid_;
};

void Lay(TD2LabelHandler& handler) { handler.SetRects({100, 100, 200, 200}, {50, 50, 250, 250}); }

std::unique_ptr<TD2LabelHandler> Reloaded(const TD2LabelHandler& handler, TMemStream& stream) {
  handler.Store(stream);
  stream.SeekTo(0);
  return TD2LabelHandler::Load(stream);
}

TEST(D2LabelHandlerTest, StoresEverySetAndTakesSetZeroFromTheOlderLayout) {
  TD2LabelHandler handler;
  handler.SetFirstSetView(true, {0.5f, 1.5f, 100.25f, 200}, 0.5f, 2, 3);
  handler.SetAt(0).Grid = std::make_unique<TD2Grid>();
  handler.SetAt(0).Params.AnnotationColor = 0x123456;
  handler.AddSet().Params.FactorA = 7;
  handler.AddSet().Params.SetRect = {1, 2, 3, 4};
  TMemStream stream;
  auto copy = Reloaded(handler, stream);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.Remaining(), 0);
  ASSERT_EQ(copy->SetCount(), 3);
  const TD2OneSetLabelParams& first = copy->SetAt(0).Params;
  EXPECT_TRUE(first.Swapped);
  EXPECT_FLOAT_EQ(first.SetRect.Right, 100.25f);  // the window of the newer block, not the 16-bit one
  EXPECT_EQ(first.AnnotationColor, 0x123456u);
  EXPECT_FLOAT_EQ(first.FactorA, 3);
  EXPECT_TRUE(copy->SetAt(0).Grid);
  EXPECT_FLOAT_EQ(copy->SetAt(1).Params.FactorA, 7);
  EXPECT_FLOAT_EQ(copy->SetAt(2).Params.SetRect.Bottom, 4);
  EXPECT_EQ(copy->Clone()->SetCount(), 3);
}

TEST(D2LabelHandlerTest, AnOlderHandlerWithoutItsNewerBlocksTakesTheWholeNumberWindow) {
  TD2LabelHandler handler;
  handler.SetFirstSetView(false, {0.4f, 1.6f, 99.6f, 50}, 1, 1, 1);
  handler.SetAt(0).Annotations = std::make_unique<TD2Annotations>();
  handler.AddSet();
  TMemStream stream;
  handler.Store(stream);
  const std::string newest = stream.ToString();
  // The older writer left the second block empty: no further sets, no window of Singles, no annotations.
  std::uint32_t second = 0;
  std::memcpy(&second, newest.data() + 4, 4);
  std::string older = newest.substr(0, 4) + std::string("\x04\0\0\0", 4) + newest.substr(4 + second);
  const auto total = static_cast<std::uint32_t>(older.size());
  std::memcpy(older.data(), &total, 4);
  TMemStream in;
  in.Write(older.data(), older.size());
  in.SeekTo(0);
  auto read = TD2LabelHandler::Load(in);
  ASSERT_TRUE(in.IsOK());
  EXPECT_EQ(in.Remaining(), 0);
  ASSERT_EQ(read->SetCount(), 1);
  EXPECT_EQ(read->SetAt(0).Params.SetRect, (TRRect{0, 2, 100, 50}));
  EXPECT_FALSE(read->SetAt(0).Annotations);
}

TEST(D2LabelHandlerTest, NoSpectraLeaveOneEmptySet) {
  TD2LabelHandler handler;
  handler.AddSet();
  handler.SetFromSpectra({});
  ASSERT_EQ(handler.SetCount(), 1);
  EXPECT_FALSE(handler.SetAt(0).PeakList);
  EXPECT_EQ(&handler.SetAt(5), &handler.SetAt(0));
  TMemStream stream;
  EXPECT_EQ(Reloaded(handler, stream)->SetCount(), 1);
  EXPECT_TRUE(stream.IsOK());
}

TEST(D2LabelHandlerTest, ADamagedFormIsReportedAndKeepsSetZero) {
  TD2LabelHandler handler;
  handler.AddSet();
  TMemStream stream;
  handler.Store(stream);
  const std::string bytes = stream.ToString();
  for (std::size_t cut = 0; cut < bytes.size(); cut += 37) {
    TMemStream in;
    in.Write(bytes.data(), cut);
    in.SeekTo(0);
    auto copy = TD2LabelHandler::Load(in);
    EXPECT_FALSE(in.IsOK()) << cut;
    EXPECT_GE(copy->SetCount(), 1);
  }
}

TEST(D2LabelHandlerTest, AHomonuclearSetHasADiagonal) {
  struct TCase {
    float FactorA, FactorB;
    bool Diagonal;
  };
  for (const TCase c : {TCase{400, 400, true}, TCase{1, 1.05f, true}, TCase{1, 1.2f, false}, TCase{400, 100, false}}) {
    auto handler = Shown(c.FactorA, c.FactorB);
    handler->ShowDiagonal = true;
    Lay(*handler);
    TLinePort port;
    handler->Paint(port);
    ASSERT_EQ(port.Lines.size(), c.Diagonal ? 1u : 0u) << c.FactorB;
    if (!c.Diagonal) continue;
    // From 10 ppm on both axes at the bottom left corner to 0 ppm at the top right.
    EXPECT_EQ(port.Lines[0].first, (TPoint{100, 200}));
    EXPECT_EQ(port.Lines[0].second, (TPoint{200, 100}));
  }
  auto off = Shown();
  Lay(*off);
  TLinePort port;
  off->Paint(port);
  EXPECT_TRUE(port.Lines.empty());
}

TEST(D2LabelHandlerTest, GridLinesInsideThePlotRunAcrossItAndTheMargins) {
  auto handler = Shown();
  handler->ShowGrid = true;
  auto grid = std::make_unique<TD2Grid>();
  grid->Lines[1].AddPlainLine(false, 0, 20, 0);
  grid->Lines[1].AddPlainLine(false, 0, 20.2f, 0);  // rounds onto the line before it
  grid->Lines[1].AddPlainLine(false, 0, 150, 0);    // below the plot: not even in the margins
  grid->Lines[0].AddPlainLine(true, 0x0000FF, 30, 0);
  handler->SetAt(0).Grid = std::move(grid);
  struct TCase {
    bool Full;
    std::vector<std::pair<TPoint, TPoint>> Lines;
  };
  const std::vector<TCase> cases{
      {true,
       {{{100, 120}, {200, 120}},
        {{50, 120}, {99, 120}},
        {{201, 120}, {250, 120}},
        {{130, 100}, {130, 200}},
        {{130, 50}, {130, 99}},
        {{130, 201}, {130, 250}}}},
      // Lines that join no peaks keep only their margin parts.
      {false, {{{50, 120}, {99, 120}}, {{201, 120}, {250, 120}}, {{130, 50}, {130, 99}}, {{130, 201}, {130, 250}}}}};
  for (const TCase& c : cases) {
    handler->FullGridLines = c.Full;
    Lay(*handler);
    TLinePort port;
    handler->Paint(port);
    EXPECT_EQ(port.Lines, c.Lines) << c.Full;
  }
}

TEST(D2LabelHandlerTest, AGridLineOfItsOwnColourKeepsTheWidthAndStyleOfTheSetPen) {
  /// Keeps the pen of every line drawn.
  class TPenLinePort : public TLinePort {
   public:
    void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
      Pens.push_back(Pen().Info());
      TLinePort::Line(x1, y1, x2, y2);
    }
    std::vector<TGrPenInfo> Pens;
  };
  auto handler = Shown();
  handler->ShowGrid = true;
  handler->FullGridLines = true;
  const TGrPenInfo dashed{.Width = 3, .Style = kPenDash, .Color = 0x00FF00};
  handler->SetAt(0).Params.Pen = std::make_unique<TPenStyle>(dashed);
  auto grid = std::make_unique<TD2Grid>();
  grid->Lines[1].AddPlainLine(true, 0x0000FF, 20, 0);
  grid->Lines[0].AddPlainLine(false, 0, 30, 0);
  handler->SetAt(0).Grid = std::move(grid);
  Lay(*handler);
  TPenLinePort port;
  handler->Paint(port);
  // The coloured line across, in the plot and both margins, then the plain line down.
  ASSERT_EQ(port.Pens.size(), 6u);
  for (std::size_t i = 0; i < port.Pens.size(); ++i) {
    EXPECT_EQ(port.Pens[i].Width, 3) << i;
    EXPECT_EQ(port.Pens[i].Style, kPenDash) << i;
    EXPECT_EQ(port.Pens[i].Color, i < 3 ? 0x0000FFu : 0x00FF00u) << i;
  }
}

TEST(D2LabelHandlerTest, AGridLineBetweenPeaksRunsBetweenItsLimitsWidenedByTheOverhang) {
  // A line across runs from its second limit to its first, a line down from its first to its second; the
  // data window maps one point onto one unit, so the overhang of 2 points widens each end by 2 units.
  auto handler = Shown();
  handler->ShowGrid = true;
  auto grid = std::make_unique<TD2Grid>();
  TD2Gridline& across = grid->Lines[1].AddPlainLine(false, 0, 20, 0);
  across.LineData1 = 60;
  across.LineData2 = 40;
  TD2Gridline& down = grid->Lines[0].AddPlainLine(false, 0, 30, 0);
  down.LineData1 = 40;
  down.LineData2 = 70;
  handler->SetAt(0).Grid = std::move(grid);
  Lay(*handler);
  TLinePort port;
  handler->Paint(port);
  const std::vector<std::pair<TPoint, TPoint>> expected{{{142, 120}, {158, 120}}, {{50, 120}, {99, 120}},
                                                        {{201, 120}, {250, 120}}, {{130, 138}, {130, 172}},
                                                        {{130, 50}, {130, 99}},   {{130, 201}, {130, 250}}};
  EXPECT_EQ(port.Lines, expected);
}

TEST(D2LabelHandlerTest, DarkRegionsAndRangesBecomeBands) {
  auto handler = Shown();
  handler->SetAt(0).Params.SourceRect = {0, 0, 100, 100};
  handler->DarkFill.Color = 0x112233;
  auto dark = std::make_unique<TD2DarkRegionsColl>();
  dark->Insert(std::make_unique<TD2DarkRegion>(TRange{10, 20}, TRange{30, 40}, "solvent", 0, true));
  dark->Insert(std::make_unique<TD2DarkRegion>(TRange{50, 60}, TRange{50, 60}, "off", 0, false));
  handler->SetAt(0).DarkRegions = std::move(dark);
  auto ranges = std::make_unique<TD2PPArea>();
  auto along = std::make_unique<TD2RangesColl>();
  along->Insert(std::make_unique<TD2PPRange>(TD2PPRange{.From = 60, .To = 50}));
  ranges->SetRanges(2, std::move(along));
  handler->SetAt(0).RangeArea = std::move(ranges);
  const TD2Band darkBand{{130, 110, 140, 120}, 0x112233};
  for (const bool showRanges : {false, true}) {
    handler->ShowRanges = showRanges;
    Lay(*handler);
    std::vector<TD2Band> expected{darkBand};
    if (showRanges) expected.push_back({{150, 100, 160, 200}, TD2LabelHandler::kRangeBandColor});
    EXPECT_EQ(handler->Bands(), expected) << showRanges;
  }
  // A copy keeps the ranges, which are never stored, but starts with its switches cleared.
  auto copy = handler->Clone();
  EXPECT_FALSE(copy->ShowRanges);
  copy->ShowRanges = true;
  copy->DarkFill.Color = handler->DarkFill.Color;  // the owner's to set
  Lay(*copy);
  EXPECT_EQ(copy->Bands(), handler->Bands());
}

TEST(D2LabelHandlerTest, EachCalculatedSpectrumGivesASetOfCopies) {
  TD2CalcParams params;
  params.Dims[0].Points = 2;
  params.Dims[1].Points = 3;
  params.Dims[0].Frequency = 500;
  params.Dims[1].Frequency = 125;
  const std::vector<float> cells = {1, -8, 2, 3, 4, 5};
  std::array<TD2CalcSpectrumEntry, 2> entries;
  for (TD2CalcSpectrumEntry& entry : entries) {
    entry.CalcData = CreateCalcSpectrumData(params, 3, 2, cells);
    entry.Window = {0, 0, 2, 1};
    auto peak = std::make_unique<TD2ExtRealPeakInfo>();
    peak->X = 1;
    peak->Name = "P";
    entry.ProcessorPeaks()->Insert(std::move(peak));
    entry.GetProcessor()->RangeArea = std::make_unique<TD2PPArea>();
  }
  TD2LabelHandler handler;
  std::array<TD2CalcSpectrumEntry*, 2> given{&entries[0], &entries[1]};
  handler.SetFromSpectra(given);
  ASSERT_EQ(handler.SetCount(), 2);
  const TD2OneLabelSet& set = handler.SetAt(1);
  ASSERT_TRUE(set.PeakList);
  EXPECT_NE(set.PeakList.get(), entries[1].ProcessorPeaks());  // a copy
  EXPECT_EQ(set.PeakList->At(0)->Name, "P");
  ASSERT_TRUE(set.PeakList2);
  EXPECT_TRUE(set.PeakList2->IsEmpty());
  EXPECT_TRUE(set.AssignList && set.Annotations && set.Grid && set.RangeArea);
  EXPECT_EQ(set.Params.SetRect, (TRRect{0, 0, 2, 1}));
  EXPECT_EQ(set.Params.FactorA, 500);
  EXPECT_EQ(set.Params.FactorB, 125);
  EXPECT_FLOAT_EQ(set.Params.IntensityFactor, 1.0f / 8);
  EXPECT_FALSE(set.Params.Swapped);
}

TEST(D2LabelHandlerTest, IntegralsAndAreasAreOutlinedEdgeByEdgeWhereTheyShow) {
  const auto triangle = [](float x, float y) {
    auto polygon = std::make_unique<TD2RPointCollection>();
    for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {20.0f, 0.0f}, {10.0f, 20.0f}})
      polygon->AddVertex(x + dx, y + dy);
    return polygon;
  };
  auto handler = Shown();
  auto peaks = std::make_unique<TD2RealPeaksList>();
  auto peak = std::make_unique<TD2ExtRealPeakInfo>();
  peak->X = peak->Y = 30;
  peak->Integral = std::make_unique<TD2RealIntInfo>();
  peak->Integral->Region.Assign(*triangle(20, 20));
  peaks->Insert(std::move(peak));
  handler->SetAt(0).PeakList = std::move(peaks);
  auto annotations = std::make_unique<TD2Annotations>();
  annotations->AnnotatedAreas.Insert(triangle(60, 60));
  annotations->AnnotatedAreas.Insert(triangle(60, 10));
  // The areas keep their order by position, so the one at 60, 10 comes first; the other's label draws
  // its outline.
  annotations->AnnotateArea(1, "CH2", 0);
  handler->SetAt(0).Annotations = std::move(annotations);
  Lay(*handler);
  for (const bool visible : {true, false}) {
    handler->Integrals.Visible = visible;
    TLinePort port;
    handler->Paint(port);
    // The integral and the area, each closed: three edges; the annotated area: none. The port is no
    // window, so nothing is skipped as out of sight.
    std::vector<std::pair<TPoint, TPoint>> expected{
        {{160, 110}, {180, 110}}, {{180, 110}, {170, 130}}, {{170, 130}, {160, 110}}};
    if (visible) {
      expected.insert(expected.begin(), {{{120, 120}, {140, 120}}, {{140, 120}, {130, 140}}, {{130, 140}, {120, 120}}});
    }
    EXPECT_EQ(port.Lines, expected) << visible;
  }
  // Without the master switch the area outlines go too; in a window an integral out of sight is skipped.
  handler->ShowLabels = false;
  handler->Integrals.Visible = true;
  TLinePort port;
  handler->Paint(port);
  EXPECT_EQ(port.Lines.size(), 3u);
  TWindowLinePort window({0, 0, 110, 110});
  handler->Paint(window);
  EXPECT_TRUE(window.Lines.empty());
}

TEST(D2LabelHandlerTest, AnOpenAreaIsOutlinedWithoutItsClosingEdge) {
  auto handler = Shown();
  auto open = std::make_unique<TD2RPointCollection>();
  for (const auto& [x, y] : {std::pair{60.0f, 60.0f}, {80.0f, 60.0f}, {70.0f, 80.0f}}) open->AddXY(x, y);
  auto annotations = std::make_unique<TD2Annotations>();
  annotations->AnnotatedAreas.Insert(std::move(open));
  handler->SetAt(0).Annotations = std::move(annotations);
  Lay(*handler);
  TLinePort port;
  handler->Paint(port);
  const std::vector<std::pair<TPoint, TPoint>> expected{{{160, 160}, {180, 160}}, {{180, 160}, {170, 180}}};
  EXPECT_EQ(port.Lines, expected);
}

}  // namespace
}  // namespace ventrolo::test
