#include <gtest/gtest.h>

#include <map>

#include "base/exceptions.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "document/shapes/draw_object.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "filters/metafile/metafile_reader.h"
#include "metafile_sample.h"
#include "support/reader_fuzz.h"
#include "wmf_bytes.h"

namespace ventrolo::test {
namespace {

class MetafileReader : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterDocument(); }
};

/// A 300 x 300 target (2540 hundredths of a millimetre) with a window of the same size: one unit each.
WmfBytes Plain() {
  WmfBytes w;
  w.Window(300, 300);
  return w;
}

std::unique_ptr<TPicture> Read(const WmfBytes& w) { return ImportMetafile(w.Pict(), 0); }

const TBaseDrawObject& Shape(const TPicture& picture, std::int32_t index = 0) {
  return dynamic_cast<const TBaseDrawObject&>(*picture.Objects().At(index));
}

const TDrawText& Text(const TPicture& picture, std::int32_t index = 0) {
  return dynamic_cast<const TDrawText&>(*picture.Objects().At(index));
}

TGrFontInfo FirstFont(const TDrawText& text) {
  std::unique_ptr<TParStyle> paragraph;
  std::unique_ptr<TFontStyle> font;
  EXPECT_TRUE(text.Text->GetFormatAt(0, paragraph, font));
  return font ? font->Info() : TGrFontInfo{};
}

std::uint8_t FirstJustification(const TDrawText& text) {
  std::unique_ptr<TParStyle> paragraph;
  std::unique_ptr<TFontStyle> font;
  EXPECT_TRUE(text.Text->GetFormatAt(0, paragraph, font));
  return paragraph ? paragraph->Format().Justification : 0;
}

TEST_F(MetafileReader, MapsLogicalPointsThroughWindowOriginAndExtent) {
  WmfBytes w;
  w.Rec(wmf::kSetWindowOrg, {100, 100}).Rec(wmf::kSetWindowExt, {150, 150});
  w.Pen(0, 0).Select(0).Rec(wmf::kMoveTo, {100, 100}).Rec(wmf::kLineTo, {100, 175});
  const std::unique_ptr<TPicture> picture = Read(w);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->ObjectCount(), 1);
  // Mapping mode 8 with extents of 2540 makes a 300-unit target; the window of 150 doubles every length.
  const TRRect bounds = picture->Objects().At(0)->GetBounds();
  EXPECT_EQ(bounds.Left, 0);
  EXPECT_EQ(bounds.Top, 0);
  EXPECT_EQ(bounds.Right, 150);
}

TEST_F(MetafileReader, ThePicturesMappingModeSizesTheTarget) {
  // A window of 100 units wide: a line across it ends at the target width.
  WmfBytes w;
  w.Window(100, 100).Pen(0, 0).Select(0).Rec(wmf::kMoveTo, {0, 0}).Rec(wmf::kLineTo, {0, 100});
  const std::string bytes = w.Bytes();
  struct Case {
    std::int32_t mode;
    std::int32_t extent;
    float width;
  };
  for (const Case c :
       {Case{1, 300, 300}, Case{2, 254, 300}, Case{3, 2540, 300}, Case{4, 100, 300}, Case{5, 1000, 300},
        Case{6, 1440, 300}, Case{7, 2540, 300}, Case{8, -2540, 300}, Case{0, 123, 123}, Case{9, 77, 77}}) {
    const TMetafilePict pict{c.mode, c.extent, c.extent, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
    const std::unique_ptr<TPicture> picture = ImportMetafile(pict, 0);
    ASSERT_TRUE(picture) << c.mode;
    ASSERT_EQ(picture->ObjectCount(), 1) << c.mode;
    EXPECT_EQ(picture->Objects().At(0)->GetBounds().Right, c.width) << "mapping mode " << c.mode;
  }
}

TEST_F(MetafileReader, PolylineOfTwoPointsIsALineAndOfThreeAPolyline) {
  WmfBytes w = Plain();
  w.Pen(0, 0).Select(0);
  w.Points(wmf::kPolyline, {10, 10, 100, 10}).Points(wmf::kPolyline, {10, 20, 50, 60, 90, 20});
  const std::unique_ptr<TPicture> picture = Read(w);
  ASSERT_TRUE(picture);
  EXPECT_EQ(KindCounts(*picture), (std::map<std::uint8_t, int>{{kGraphLine, 1}, {kGraphPolyline, 1}}));
}

TEST_F(MetafileReader, PatternBrushFillsWithBlackCrossHatch) {
  WmfBytes w = Plain();
  w.Brush(wmf::kBrushStylePattern, 0x00FF00).Select(0).Points(wmf::kPolygon, {10, 10, 100, 10, 50, 90});
  const std::unique_ptr<TPicture> picture = Read(w);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->ObjectCount(), 1);
  const TBrushStyle* brush = Shape(*picture).Brush();
  ASSERT_TRUE(brush);
  EXPECT_EQ(brush->Info.Kind, kBrushHatched);
  EXPECT_EQ(brush->Info.Hatch, 1);  // cross
  EXPECT_EQ(brush->Info.Color, 0u);
}

TEST_F(MetafileReader, PenWidthIsInTargetUnits) {
  WmfBytes w;
  w.Window(150, 150).Pen(1, 10).Select(0).Rec(wmf::kMoveTo, {10, 10}).Rec(wmf::kLineTo, {10, 100});
  const std::unique_ptr<TPicture> picture = Read(w);
  ASSERT_TRUE(picture);
  const TPenStyle* pen = Shape(*picture).Pen();
  ASSERT_TRUE(pen);
  EXPECT_EQ(pen->Info.Width, 20);
  EXPECT_EQ(pen->Info.Style, kPenDash);
}

TEST_F(MetafileReader, OnlyWeightsAboveNormalAreBold) {
  for (const auto& [weight, bold] :
       std::map<int, bool>{{0, false}, {300, false}, {400, false}, {401, true}, {700, true}}) {
    WmfBytes w = Plain();
    w.Font(-42, weight).Select(0).TextOut(10, 10, "Ab");
    const std::unique_ptr<TPicture> picture = Read(w);
    ASSERT_TRUE(picture);
    const TGrFontInfo font = FirstFont(Text(*picture));
    EXPECT_EQ((font.Style & kFontBold) != 0, bold) << "weight " << weight;
    EXPECT_EQ(font.Size, 20) << "weight " << weight;
  }
}

TEST_F(MetafileReader, BottomAndBaselineTextMovesUpByTheFontHeight) {
  struct Case {
    std::uint16_t align;
    bool extended;
    float shift;
  };
  const auto top = [](std::uint16_t align, bool extended) {
    WmfBytes w = Plain();
    w.Font(-42, 400).Select(0).Rec(wmf::kSetTextAlign, {align});
    extended ? w.ExtTextOut(100, 200, "Text") : w.TextOut(100, 200, "Text");
    const std::unique_ptr<TPicture> picture = Read(w);
    return picture ? picture->Objects().At(0)->GetBounds().Top : -1.0f;
  };
  // A 10-point font is 42 units high at 300 units an inch.
  for (const Case& c : {Case{8, false, 42}, Case{8, true, 42}, Case{24, false, 38}, Case{24, true, 34}}) {
    EXPECT_FLOAT_EQ(top(0, c.extended) - top(c.align, c.extended), c.shift)
        << "align " << c.align << (c.extended ? " EXTTEXTOUT" : " TEXTOUT");
  }
}

TEST_F(MetafileReader, CentredTextIsCentredParagraph) {
  WmfBytes w = Plain();
  w.Font(-42, 400).Select(0).Rec(wmf::kSetTextAlign, {6}).TextOut(100, 100, "Mid");
  const std::unique_ptr<TPicture> picture = Read(w);
  ASSERT_TRUE(picture);
  EXPECT_EQ(FirstJustification(Text(*picture)), kJustifyCentre);
}

TEST_F(MetafileReader, EscapementTurnsTextCounterClockwise) {
  WmfBytes w = Plain();
  w.Font(-42, 400, "Arial", 900).Select(0).TextOut(100, 200, "Rising text");
  const std::unique_ptr<TPicture> picture = Read(w);
  ASSERT_TRUE(picture);
  // Turned a quarter to the left about its top-left corner, the text runs upwards from there.
  const TRRect bounds = picture->Objects().At(0)->GetBounds();
  EXPECT_LT(bounds.Top, 200 - 100);
  EXPECT_NEAR(bounds.Bottom, 200, 2);
  EXPECT_NEAR(bounds.Left, 100, 2);
}

TEST_F(MetafileReader, ScaleRecordsWithZeroDivisorsAreIgnored) {
  const auto lineRight = [](std::uint16_t function, std::initializer_list<int> params) {
    WmfBytes w = Plain();
    w.Rec(function, params).Pen(0, 0).Select(0).Rec(wmf::kMoveTo, {0, 0}).Rec(wmf::kLineTo, {0, 100});
    const std::unique_ptr<TPicture> picture = Read(w);
    return picture ? picture->Objects().At(0)->GetBounds().Right : -1.0f;
  };
  // yDenom, yNum, xDenom, xNum.
  EXPECT_EQ(lineRight(wmf::kScaleWindowExt, {1, 0, 1, 0}), 100);
  EXPECT_EQ(lineRight(wmf::kScaleWindowExt, {1, 1, 1, 2}), 50);
  EXPECT_EQ(lineRight(wmf::kScaleViewportExt, {0, 1, 0, 1}), 100);
  EXPECT_EQ(lineRight(wmf::kScaleViewportExt, {1, 1, 1, 2}), 200);
}

TEST_F(MetafileReader, RecordsThatDoNotFitAreSkippedAndOnesPastTheEndStopTheWalk) {
  struct Case {
    const char* name;
    std::function<void(WmfBytes&)> damage;
    int rectangles;  // the good rectangle after the damaged record
  };
  const std::string twoPoints = std::string("\x32\x00", 2) + std::string(8, '\0');  // claims 50 points
  const std::string longText = std::string("\xE8\x03", 2) + "abcd" + std::string(4, '\0');
  const Case cases[] = {
      {"points beyond the record", [&](WmfBytes& w) { w.Raw(wmf::kPolyline, twoPoints); }, 1},
      {"polygon beyond the record", [&](WmfBytes& w) { w.Raw(wmf::kPolygon, twoPoints); }, 1},
      {"text beyond the record", [&](WmfBytes& w) { w.Raw(wmf::kTextOut, longText); }, 1},
      {"extended text beyond the record",
       [](WmfBytes& w) { w.Raw(wmf::kExtTextOut, std::string("\x0a\x00\x0a\x00\xE8\x03\x00\x00", 8) + "ab"); }, 1},
      {"polygons beyond the record",
       [](WmfBytes& w) {
         w.Rec(wmf::kPolyPolygon, {2, 30, 30, 0, 0});
       },
       1},
      {"short font record",
       [](WmfBytes& w) {
         w.Rec(wmf::kCreateFontIndirect, {-42, 0});
       },
       1},
      {"short rectangle", [](WmfBytes& w) { w.Rec(wmf::kRectangle, {10}); }, 1},
      {"record of 10,000,000 bytes",
       [](WmfBytes& w) {
         w.Raw(wmf::kRectangle, std::string("\x5a\x00\x5a\x00\x0a\x00\x0a\x00", 8) + std::string(9'999'986, '\0'));
       },
       1},
      {"record past the end", [](WmfBytes& w) { w.Sized(wmf::kPolyline, 100000, ""); }, 0},
      {"record of size 0", [](WmfBytes& w) { w.Sized(wmf::kRectangle, 0, ""); }, 0},
  };
  for (const Case& c : cases) {
    WmfBytes w = Plain();
    w.Pen(0, 0).Select(0).Rec(wmf::kMoveTo, {0, 0}).Rec(wmf::kLineTo, {0, 100});
    c.damage(w);
    w.Rec(wmf::kRectangle, {90, 90, 10, 10});
    const std::unique_ptr<TPicture> picture = Read(w);
    ASSERT_TRUE(picture) << c.name;
    const std::map<std::uint8_t, int> counts = KindCounts(*picture);
    EXPECT_EQ(counts.count(kGraphLine) ? counts.at(kGraphLine) : 0, 1) << c.name;
    EXPECT_EQ(counts.count(kGraphRect) ? counts.at(kGraphRect) : 0, c.rectangles) << c.name;
  }
}

TEST_F(MetafileReader, PieChordAndCommentsLeaveNoObject) {
  WmfBytes w = Plain();
  w.Rec(wmf::kPie, {0, 0, 0, 0, 90, 90, 10, 10}).Rec(wmf::kChord, {0, 0, 0, 0, 90, 90, 10, 10});
  EXPECT_EQ(Read(w), nullptr);
  w.Raw(wmf::kEscape, std::string("\x0f\x00\x04\x00note", 8));
  const std::unique_ptr<TPicture> withComment = Read(w);
  ASSERT_TRUE(withComment);
  EXPECT_EQ(withComment->ObjectCount(), 0);
}

TEST_F(MetafileReader, MissingObjectsFirstStateRestoresAndDeepNestingFail) {
  WmfBytes select = Plain();
  select.Select(8);
  EXPECT_THROW(Read(select), EColl);
  WmfBytes nested = Plain();
  for (int i = 0; i < 100000; ++i) nested.Rec(wmf::kSaveDC, {});
  EXPECT_THROW(Read(nested), EFail);
  WmfBytes restore = Plain();
  restore.Rec(wmf::kSaveDC, {}).Rec(wmf::kRestoreDC, {-1}).Rec(wmf::kRestoreDC, {-1});
  EXPECT_THROW(Read(restore), EColl);
}

TEST_F(MetafileReader, SavedStatesKeepTheirPenAndScale) {
  WmfBytes w = Plain();
  w.Pen(0, 4).Select(0).Rec(wmf::kSaveDC, {}).Rec(wmf::kSetWindowExt, {150, 150}).Pen(0, 8).Select(1);
  w.Rec(wmf::kMoveTo, {0, 0}).Rec(wmf::kLineTo, {0, 10}).Rec(wmf::kRestoreDC, {-1});
  w.Rec(wmf::kMoveTo, {0, 0}).Rec(wmf::kLineTo, {0, 10});
  const std::unique_ptr<TPicture> picture = Read(w);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->ObjectCount(), 2);
  EXPECT_EQ(Shape(*picture, 0).Pen()->Info.Width, 16);
  EXPECT_EQ(picture->Objects().At(0)->GetBounds().Right, 20);
  EXPECT_EQ(Shape(*picture, 1).Pen()->Info.Width, 4);
  EXPECT_EQ(picture->Objects().At(1)->GetBounds().Right, 10);
}

/// A metafile with a record of every kind that the reader knows.
std::string EveryRecord() {
  std::string dib;
  for (const std::uint32_t v : {40u, 2u, 2u}) dib += std::string(reinterpret_cast<const char*>(&v), 4);
  dib += std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0') + std::string(16, '\x7f');
  WmfBytes w(12);
  w.Window(300, 300).Rec(wmf::kCreatePalette, {0}).Pen(2, 3, 0xFF).Brush(wmf::kBrushStyleHatched, 0xFF00, 3);
  w.Font(-42, 700, "Times New Roman", 450).Select(1).Select(2).Select(3).Rec(wmf::kDeleteObject, {0});
  w.Rec(wmf::kSetTextColor, {0xFF, 0}).Rec(wmf::kSetRop2, {7}).Rec(wmf::kSetMapMode, {8}).Rec(wmf::kSaveDC, {});
  w.Rec(wmf::kOffsetWindowOrg, {5, 5})
      .Rec(wmf::kScaleWindowExt, {1, 1, 1, 1})
      .Rec(wmf::kScaleViewportExt, {2, 2, 2, 2});
  w.Rec(wmf::kMoveTo, {10, 10}).Rec(wmf::kLineTo, {20, 20}).Points(wmf::kPolygon, {0, 0, 10, 0, 5, 5});
  w.Rec(wmf::kPolyPolygon, {2, 3, 3, 0, 0, 10, 0, 5, 5, 20, 20, 30, 20, 25, 25});
  w.Rec(wmf::kEllipse, {50, 50, 10, 10}).Rec(wmf::kRectangle, {50, 50, 10, 10});
  w.Rec(wmf::kRoundRect, {8, 8, 50, 50, 10, 10}).Rec(wmf::kPatBlt, {0x21, 0xF0, 20, 20, 5, 5});
  w.Rec(wmf::kArc, {0, 50, 50, 0, 50, 50, 0, 0}).Rec(wmf::kRestoreDC, {-1});
  w.Rec(wmf::kSetTextAlign, {24}).TextOut(30, 30, "odd").ExtTextOut(40, 40, "even");
  w.Raw(wmf::kExtTextOut, std::string("\x0a\x00\x0a\x00\x02\x00\x04\x00", 8) + std::string(8, '\0') + "ab");
  w.Raw(wmf::kEscape, std::string("\x0f\x00\x02\x00hi", 6));
  w.Raw(wmf::kStretchDib, std::string("\x20\x00\xcc\x00\x00\x00\x02\x00\x02\x00\x00\x00\x00\x00"
                                      "\x14\x00\x14\x00\x0a\x00\x0a\x00",
                                      22) +
                              dib);
  w.Raw(wmf::kDibBitBlt, std::string("\x20\x00\xcc\x00\x00\x00\x00\x00\x14\x00\x14\x00\x1e\x00\x1e\x00", 16) + dib);
  return w.Bytes();
}

TEST_F(MetafileReader, EveryKnownRecordReadsAndDamagedCopiesFailCleanly) {
  const std::string good = EveryRecord();
  const auto read = [](std::string_view bytes) {
    const TMetafilePict pict{wmf::kMapAnisotropic, 2540, 2540, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
    return ImportMetafile(pict, 0);
  };
  const std::unique_ptr<TPicture> picture = read(good);
  ASSERT_TRUE(picture);
  EXPECT_EQ(KindCounts(*picture), (std::map<std::uint8_t, int>{{kGraphLine, 1},
                                                               {kGraphPolygon, 3},
                                                               {kGraphEllipse, 1},
                                                               {kGraphRect, 2},
                                                               {kGraphRoundRect, 1},
                                                               {kGraphArc, 1},
                                                               {kGraphText, 3},
                                                               {kGraphBitmap, 2}}));
  FuzzReader(good, [&](std::string_view bytes) { read(bytes); }, {.mutations = 2000});
}

}  // namespace
}  // namespace ventrolo::test
