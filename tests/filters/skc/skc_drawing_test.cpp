#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/poly_shapes.h"
#include "document/styles/arrow_style.h"
#include "document/styles/font_style.h"
#include "document/styles/par_format.h"
#include "document/styles/par_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "filters/framework/import_text.h"
#include "filters/skc/skc_processor.h"
#include "skc_sample.h"
#include "support/drawing_kinds.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

/// A page of every shape the format keeps: a rectangle, a rounded rectangle, an ellipse, a reaction arrow,
/// a polyline, a polygon, a text and a group of two lines.
class SkcDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDrawingKinds();
    TGrPenInfo penInfo;
    penInfo.Width = 4;
    penInfo.Color = 0x0000C0;
    pen_ = picture_.AddStyleAs(TPenStyle(penInfo));
    TGrBrushInfo brushInfo;
    brushInfo.Kind = kBrushSolid;
    brushInfo.Color = 0xE0F0FF;
    brush_ = picture_.AddStyleAs(TBrushStyle(brushInfo));
    TArrowHeads heads;
    heads.EndHead = kHeadFull | kHeadFilled;
    heads.HeadLength = 8;
    heads.HeadWidth = 3;
    arrow_ = picture_.AddStyleAs(TArrowStyle(heads, 300));
  }
  void TearDown() override {
    picture_.ReleaseStyle(pen_);
    picture_.ReleaseStyle(brush_);
    picture_.ReleaseStyle(arrow_);
  }

  void AddEveryShape() {
    picture_.Insert(std::make_unique<TDrawRect>(&picture_, 100, 100, 400, 250, pen_, brush_));
    picture_.Insert(std::make_unique<TDrawRoundRect>(&picture_, 500, 100, 800, 250, 0.2f, pen_, brush_));
    picture_.Insert(std::make_unique<TDrawEllipse>(&picture_, 900, 100, 1100, 300, pen_, brush_));
    picture_.Insert(std::make_unique<TDrawLine>(&picture_, 100, 500, 600, 500, pen_, arrow_));
    const std::vector<TRPoint> zigzag{{100, 700}, {200, 800}, {300, 700}, {400, 800}};
    picture_.Insert(std::make_unique<TDrawPolyline>(&picture_, zigzag, pen_, nullptr));
    const std::vector<TRPoint> triangle{{700, 700}, {900, 700}, {800, 850}};
    picture_.Insert(std::make_unique<TDrawPolygon>(&picture_, triangle, pen_, brush_));
    TGrFontInfo font{24, 0, 0, "Arial"};
    picture_.Insert(CreateTextObjectFromString(picture_, "Reflux", {100, 1000, 600, 1100}, font, false, nullptr));
    TPicture members(nullptr, 300);
    TPenStyle* pen = members.AddStyleAs(TPenStyle(pen_->Info));
    members.Insert(std::make_unique<TDrawLine>(&members, 1200, 100, 1400, 100, pen, nullptr));
    members.Insert(std::make_unique<TDrawLine>(&members, 1200, 200, 1400, 200, pen, nullptr));
    members.ReleaseStyle(pen);
    TDrawGroup::GroupAll(members);
    picture_.Insert(members.Objects().At(0)->Clone(picture_));
  }

  TPicture picture_{nullptr, 300};
  TPenStyle* pen_ = nullptr;
  TBrushStyle* brush_ = nullptr;
  TArrowStyle* arrow_ = nullptr;
};

void ExpectNear(const TRRect& got, const TRRect& want, float tolerance) {
  EXPECT_NEAR(got.Left, want.Left, tolerance);
  EXPECT_NEAR(got.Top, want.Top, tolerance);
  EXPECT_NEAR(got.Right, want.Right, tolerance);
  EXPECT_NEAR(got.Bottom, want.Bottom, tolerance);
}

TEST_F(SkcDrawing, ShapesArrowsTextsAndGroupsReadBackAsTheyWere) {
  Sandbox sandbox;
  AddEveryShape();
  const std::unique_ptr<TPicture> back = ReadSkc(WriteSkc(picture_));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->ObjectCount(), picture_.ObjectCount());
  for (std::int32_t i = 0; i < picture_.ObjectCount(); ++i) {
    const TGraphObject& before = *picture_.Objects().At(i);
    const TGraphObject& after = *back->Objects().At(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(after.GetKind(), before.GetKind());
    // Coordinates pass through 1/720 inch with truncation, and every one read gains a unit.
    if (before.GetKind() != kGraphText) ExpectNear(after.GetBounds(), before.GetBounds(), 2.5f);
  }
  const auto& line = dynamic_cast<const TDrawLine&>(*back->Objects().At(3));
  ASSERT_NE(line.Arrow(), nullptr);
  EXPECT_EQ(line.Arrow()->Heads.EndHead, kHeadFull | kHeadFilled);
  EXPECT_EQ(line.Arrow()->Heads.StartHead, kHeadNone);
  EXPECT_EQ(line.Arrow()->Heads.HeadLength, 8);
  EXPECT_EQ(line.Arrow()->Heads.HeadWidth, 3);
  EXPECT_EQ(line.Pen()->Info.Color, 0x0000C0u);
  const auto& rect = dynamic_cast<const TDrawRect&>(*back->Objects().At(0));
  EXPECT_EQ(rect.Brush()->Info.Color, 0xE0F0FFu);
  const auto& text = dynamic_cast<const TDrawText&>(*back->Objects().At(6));
  EXPECT_EQ(text.Text->PlainText(), "Reflux");
  EXPECT_NEAR(text.GetBounds().Left, 100, 10);
  EXPECT_NEAR(text.GetBounds().Top, 1000, 40);
  const auto& group = dynamic_cast<const TDrawGroup&>(*back->Objects().At(7));
  ASSERT_EQ(group.Members.Count(), 2);
  EXPECT_EQ(group.Members.At(1)->GetKind(), kGraphLine);
}

TEST_F(SkcDrawing, ATextKeepsItsParagraphsAndStylesInOneObject) {
  Sandbox sandbox;
  // "H2O" with a subscript, then a second paragraph.
  TFontStyle normal(TGrFontInfo{24, 0, 0, "Arial"}, 300);
  TFontStyle sub(TGrFontInfo{24, kFontSubscript, 0, "Arial"}, 300);
  TParFormat centred = DefaultParRecord();
  centred.Justification = kJustifyCentre;
  TParStyle paragraph(centred);
  TFormatText formatted(&paragraph, 600, &normal);
  formatted.InsertText("H", &normal);
  formatted.InsertText("2", &sub);
  formatted.InsertText("O", &normal);
  formatted.InsertParagraphBreak(&paragraph, &normal);
  formatted.InsertText(
      "100 \xB0"
      "C",
      &normal);
  picture_.Insert(TDrawText::CreateWithText(picture_, false, formatted, {200, 300, 800, 500}));
  const std::unique_ptr<TPicture> back = ReadSkc(WriteSkc(picture_));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->ObjectCount(), 1);
  const auto& text = dynamic_cast<const TDrawText&>(*back->Objects().At(0));
  EXPECT_EQ(text.Text->PlainText(),
            "H2O\r\n100 \xB0"
            "C");
  const std::vector<TFontStyle*> fonts = text.Text->UsedFonts();
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_TRUE(fonts[1]->Info().Style & kFontSubscript);
  EXPECT_EQ(text.Text->FirstItem()->Style->Format().Justification, kJustifyCentre);
  ExpectNear(text.GetBounds(), picture_.Objects().At(0)->GetBounds(), 3.0f);
}

TEST_F(SkcDrawing, AnEmptyPageWritesAnEmptyListAfterTheHeader) {
  const std::string bytes = WriteSkc(picture_);
  // Version 4, the creator text, then a list that counts no object.
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x03\x00\x04", 4));
  EXPECT_EQ(bytes[4], static_cast<char>(skc::kCreator));
  // The creator record holds a text of the program's, not an empty string.
  EXPECT_GT(static_cast<unsigned char>(bytes[7]), 0);
  EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string("\x02\x04\x00\x00\x00\x14\x02\x00", 8));
}

TEST_F(SkcDrawing, ALongPolylineGoesInPiecesThatMeet) {
  Sandbox sandbox;
  std::vector<TRPoint> points;
  for (int i = 0; i < 300; ++i) points.push_back({static_cast<float>(10 * i), static_cast<float>(i % 2 ? 50 : 0)});
  picture_.Insert(std::make_unique<TDrawPolyline>(&picture_, points, pen_, nullptr));
  const std::unique_ptr<TPicture> back = ReadSkc(WriteSkc(picture_));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->ObjectCount(), 3);
  std::vector<std::size_t> sizes;
  for (std::int32_t i = 0; i < 3; ++i)
    sizes.push_back(dynamic_cast<const TDrawPolyline&>(*back->Objects().At(i)).Points().size());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{128, 128, 46}));
  const auto& first = dynamic_cast<const TDrawPolyline&>(*back->Objects().At(0));
  const auto& second = dynamic_cast<const TDrawPolyline&>(*back->Objects().At(1));
  EXPECT_EQ(first.Points().back(), second.Points().front());
}

TEST_F(SkcDrawing, AFullListGoesOnInANestedOne) {
  Sandbox sandbox;
  constexpr int kLines = 65540;
  for (int i = 0; i < kLines; ++i)
    picture_.Insert(std::make_unique<TDrawLine>(&picture_, 10, i % 3000, 200, i % 3000, pen_, nullptr));
  const std::unique_ptr<TPicture> back = ReadSkc(WriteSkc(picture_));
  ASSERT_TRUE(back);
  // Beyond the full list each line goes on in a nested list of its own, which reads back as the line.
  ASSERT_EQ(back->ObjectCount(), kLines);
  for (std::int32_t i = 0; i < kLines; ++i) ASSERT_EQ(back->Objects().At(i)->GetKind(), kGraphLine) << i;
  const std::string bytes = WriteSkc(picture_);
  EXPECT_NE(bytes.find(std::string("\x03\x03\x00\x0a\x13\x02\x00\x02\x04\x00\x01\x00", 12)), std::string::npos);
}

/// A line object of the file with the given arrow records.
std::string ArrowLine(std::uint8_t placement, std::uint8_t head, std::uint8_t variant, float gap) {
  SkcBytes bytes;
  bytes.List().Object(skc::kTypeLine);
  bytes.Record(skc::kBounds,
               SkcBytes::Le(240, 2) + SkcBytes::Le(240, 2) + SkcBytes::Le(1440, 2) + SkcBytes::Le(240, 2));
  if (placement != 255) bytes.Byte(skc::kArrowPlacement, placement);
  if (head != 0) bytes.Byte(skc::kArrowHead, head);
  if (variant != 0) bytes.Byte(skc::kLineVariant, variant);
  bytes.Point(skc::kArrowSize, 80, 60);
  if (gap != 0) {
    std::string data(4, '\0');
    std::memcpy(data.data(), &gap, 4);
    bytes.Record(skc::kArrowGap, data);
  }
  return bytes.End().Str();
}

TEST(SkcShapes, ArrowRecordsGiveTheirHeads) {
  Sandbox sandbox;
  RegisterDrawingKinds();
  struct Case {
    const char* name;
    std::uint8_t placement, head, variant;
    float gap;
    TArrowHeads want;
  };
  const Case cases[] = {
      {"no placement", 255, 1, 0, 0, {kHeadNone, kHeadNone, kHeadNone, kHeadNone, 0, 8, 3}},
      {"open head at both ends", 3, 3, 0, 0, {kHeadFull, kHeadNone, kHeadFull, kHeadNone, 0, 8, 3}},
      {"start only", 2, 1, 0, 0, {kHeadNone, kHeadNone, 0x12, kHeadNone, 0, 8, 3}},
      {"spanning double arrow", 1, 0, 2, 40, {kHeadSpanning, kHeadNone, kHeadNone, kHeadNone, 4, 8, 1}},
      {"equilibrium", 3, 10, 0, 30, {0x11, kHeadNone, kHeadNone, 0x13, 3, 8, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<TPicture> picture = ReadSkc(ArrowLine(c.placement, c.head, c.variant, c.gap));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->ObjectCount(), 1);
    const auto& line = dynamic_cast<const TDrawLine&>(*picture->Objects().At(0));
    ASSERT_NE(line.Arrow(), nullptr);
    EXPECT_EQ(line.Arrow()->Heads, c.want);
  }
}

TEST(SkcShapes, ArrowsOfThePageComeBackWhole) {
  Sandbox sandbox;
  RegisterDrawingKinds();
  const TArrowHeads kinds[] = {
      {0x12, kHeadNone, 0x12, kHeadNone, 0, 10, 3},
      {kHeadNone, kHeadNone, kHeadFull, kHeadNone, 0, 8, 2},
      {0x11, kHeadNone, kHeadNone, 0x13, 4, 8, 3},
      {kHeadSpanning | kHeadFilled, kHeadNone, kHeadNone, kHeadNone, 6, 9, 4},
  };
  for (const TArrowHeads& heads : kinds) {
    TPicture picture(nullptr, 300);
    TPenStyle* pen = picture.AddStyleAs(TPenStyle(TGrPenInfo{3, kPenSolid, 0}));
    TArrowStyle* arrow = picture.AddStyleAs(TArrowStyle(heads, 300));
    picture.Insert(std::make_unique<TDrawLine>(&picture, 100, 100, 700, 100, pen, arrow));
    picture.ReleaseStyle(pen);
    picture.ReleaseStyle(arrow);
    const std::unique_ptr<TPicture> back = ReadSkc(WriteSkc(picture));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->ObjectCount(), 1);
    const auto& line = dynamic_cast<const TDrawLine&>(*back->Objects().At(0));
    EXPECT_EQ(line.Arrow()->Heads, heads);
  }
  // A curved arrow keeps its heads and its course.
  TPicture picture(nullptr, 300);
  TPenStyle* pen = picture.AddStyleAs(TPenStyle(TGrPenInfo{3, kPenSolid, 0}));
  TArrowStyle* arrow = picture.AddStyleAs(TArrowStyle(kinds[0], 300));
  picture.Insert(std::make_unique<TDrawArc>(&picture, 100, 100, 500, 500, 500, 300, 300, 100, pen, arrow));
  picture.ReleaseStyle(pen);
  picture.ReleaseStyle(arrow);
  const std::unique_ptr<TPicture> back = ReadSkc(WriteSkc(picture));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->ObjectCount(), 1);
  const auto& curve = dynamic_cast<const TDrawPolyline&>(*back->Objects().At(0));
  EXPECT_EQ(curve.Arrow()->Heads, kinds[0]);
  const TRRect before = picture.Objects().At(0)->GetBounds();
  const TRRect after = curve.GetBounds();
  EXPECT_NEAR(after.Left, before.Left, 3);
  EXPECT_NEAR(after.Top, before.Top, 3);
  EXPECT_NEAR(after.Right, before.Right, 3);
  EXPECT_NEAR(after.Bottom, before.Bottom, 3);
}

/// A text object whose block holds the characters in one style, with the given number of styles claimed.
std::string TextObject(std::string_view chars, std::uint16_t claimedStyles = 1) {
  std::string block = SkcBytes::Le(0, 2) + std::string(12, '\0') +
                      SkcBytes::Le(static_cast<std::uint32_t>(chars.size()), 2) + SkcBytes::Le(0, 2) +
                      SkcBytes::Le(claimedStyles, 2) + SkcBytes::Le(0, 2) + SkcBytes::Le(0xC000, 4) +
                      SkcBytes::Le(0x11, 2);
  std::string face = "Arial";
  face.resize(32, '\0');
  block += face + SkcBytes::Le(1, 1) + SkcBytes::Le(120, 2);
  for (const char c : chars) block += std::string(1, c) + SkcBytes::Le(0, 1);
  SkcBytes bytes;
  bytes.List().Object(skc::kTypeText).Record(skc::kTextBlock, block);
  bytes.Record(skc::kBounds,
               SkcBytes::Le(240, 2) + SkcBytes::Le(240, 2) + SkcBytes::Le(1440, 2) + SkcBytes::Le(480, 2));
  return bytes.End().Str();
}

TEST(SkcTexts, ALongTextIsOneParagraphAndLineEndsStartNewOnes) {
  Sandbox sandbox;
  RegisterDrawingKinds();
  const std::string longText(300, 'x');
  const std::unique_ptr<TPicture> one = ReadSkc(TextObject(longText));
  ASSERT_TRUE(one);
  ASSERT_EQ(one->ObjectCount(), 1);
  const auto& text = dynamic_cast<const TDrawText&>(*one->Objects().At(0));
  EXPECT_EQ(text.Text->PlainText(), longText);
  EXPECT_TRUE(text.Text->UsedFonts().front()->Info().Style & kFontBold);
  EXPECT_EQ(text.Text->UsedFonts().front()->Info().Size, 24);

  const std::unique_ptr<TPicture> lines = ReadSkc(TextObject("CH3\r\nOH"));
  ASSERT_TRUE(lines);
  EXPECT_EQ(dynamic_cast<const TDrawText&>(*lines->Objects().At(0)).Text->PlainText(), "CH3\r\nOH");
}

TEST(SkcLists, TheFirstLineColourWinsAndNestedListsGiveTheirObjects) {
  Sandbox sandbox;
  RegisterDrawingKinds();
  const auto rect = SkcBytes::Le(0, 2) + SkcBytes::Le(0, 2) + SkcBytes::Le(720, 2) + SkcBytes::Le(720, 2);
  const std::string blue("\0\0\xFF", 3);
  const std::string red("\xFF\0\0", 3);
  SkcBytes bytes;
  bytes.List();
  // A nested list of one rectangle, whose list-level colour is the first of the file; the second one at the
  // top level is ignored.
  bytes.Empty(skc::kNestedList).List().Record(skc::kLineColor, blue);
  bytes.Object(skc::kTypeRectangle).Record(skc::kBounds, rect).End();
  bytes.Record(skc::kLineColor, red);
  // A nested list of two lines, and an empty one.
  bytes.Empty(skc::kNestedList).List();
  bytes.Object(skc::kTypeLine).Record(skc::kBounds, rect).Object(skc::kTypeLine).Record(skc::kBounds, rect).End();
  bytes.Empty(skc::kNestedList).List().End();
  // A line at the file's origin, with a pen that draws no line.
  bytes.Object(skc::kTypeLine).Record(skc::kBounds, std::string(8, '\0')).Byte(skc::kLineStyle, 0);
  const std::unique_ptr<TPicture> picture = ReadSkc(bytes.End().Str());
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->ObjectCount(), 3) << "the empty list gives nothing";
  const auto* single = dynamic_cast<const TDrawRect*>(picture->Objects().At(0));
  ASSERT_NE(single, nullptr) << "a list of one object is that object";
  EXPECT_EQ(single->Pen()->Info.Color, 0xFF0000u) << "blue, red + 256 green + 65536 blue";
  const auto* group = dynamic_cast<const TDrawGroup*>(picture->Objects().At(1));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Members.Count(), 2);
  // Every integer read gains a unit: the origin of the file is (1, 1) on the page; style 0 is the solid pen.
  const auto* origin = dynamic_cast<const TDrawLine*>(picture->Objects().At(2));
  ASSERT_NE(origin, nullptr);
  EXPECT_NEAR(origin->GetBounds().Left, 1, 0.01);
  EXPECT_NEAR(origin->GetBounds().Top, 1, 0.01);
  EXPECT_EQ(origin->Pen()->Info.Style, kPenSolid);
  EXPECT_EQ(origin->Pen()->Info.Color, 0xFF0000u) << "the default line colour is the first one read";
}

TEST(SkcShapes, AnArcOfFourPointsRunsThroughItsThirdPoint) {
  Sandbox sandbox;
  RegisterDrawingKinds();
  // A circle of radius 240 file units about (240, 240); the arc's ends east and north of the centre, its third
  // point either on the short way between them or on the long way round.
  const auto arc = [](std::int16_t x2, std::int16_t y2) {
    const auto word = [](std::int16_t v) { return SkcBytes::Le(static_cast<std::uint16_t>(v), 2); };
    SkcBytes bytes;
    bytes.List().Object(skc::kTypeArc).Record(skc::kBounds, word(0) + word(0) + word(480) + word(480));
    bytes.Record(skc::kArcPoints,
                 word(480) + word(240) + word(240) + word(0) + word(x2) + word(y2) + word(x2) + word(y2));
    return ReadSkc(bytes.End().Str());
  };
  const std::unique_ptr<TPicture> shortWay = arc(410, 70);
  const std::unique_ptr<TPicture> longWay = arc(70, 410);
  ASSERT_TRUE(shortWay && shortWay->ObjectCount() == 1);
  ASSERT_TRUE(longWay && longWay->ObjectCount() == 1);
  // 480 file units are 200 picture units: the short arc spans a quarter of the circle, the long one three.
  const TRRect quarter = shortWay->Objects().At(0)->GetBounds();
  const TRRect threeQuarters = longWay->Objects().At(0)->GetBounds();
  EXPECT_NEAR(quarter.Width(), 100, 5);
  EXPECT_NEAR(quarter.Height(), 100, 5);
  EXPECT_NEAR(threeQuarters.Width(), 200, 5);
  EXPECT_NEAR(threeQuarters.Height(), 200, 5);
}

TEST(SkcTexts, AChiralLabelWithANumberReadsAsTwoLines) {
  Sandbox sandbox;
  RegisterDrawingKinds();
  SkcBytes bytes;
  bytes.List().Object(skc::kTypeChiralLabel);
  bytes.Record(skc::kBounds, SkcBytes::Le(240, 2) + SkcBytes::Le(240, 2) + SkcBytes::Le(960, 2) + SkcBytes::Le(480, 2));
  bytes.Point(skc::kLabelNumber, 7, 0);
  const std::unique_ptr<TPicture> picture = ReadSkc(bytes.End().Str());
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->ObjectCount(), 1);
  EXPECT_EQ(dynamic_cast<const TDrawText&>(*picture->Objects().At(0)).Text->PlainText(), "Chiral\r\n[7]");
}

}  // namespace
}  // namespace ventrolo::test
