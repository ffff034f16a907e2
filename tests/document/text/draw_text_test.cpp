#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/mem_stream.h"
#include "base/numbers.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "document/text/draw_text.h"
#include "document/text/macro_editor.h"
#include "document/text/rtf/rtf_conversions.h"
#include "support/reader_fuzz.h"
#include "support/stored_bytes.h"
#include "text_fixture.h"

namespace ventrolo::test {
namespace {

using Strings = std::vector<std::string>;

class DrawText : public TextFixture {
 protected:
  void SetUp() override { RegisterDocument(); }

  /// A text object whose text holds the runs, each in its font.
  TDrawText* Add(TPicture& picture, const std::vector<std::pair<std::string, TFontStyle*>>& runs, bool scale = false) {
    auto object = std::make_unique<TDrawText>(picture, scale, *Font(20, 0, "Arial"), *Par(kJustifyLeft),
                                              TRRect{100, 100, 700, 200});
    TMacroEditor editor(object->Text.get(), nullptr);
    for (const auto& [chars, font] : runs) {
      if (font) editor.SetInsertFont(font);
      editor.InsertString(chars);
    }
    object->AdoptTextStyles();
    object->Update();
    return static_cast<TDrawText*>(picture.Insert(std::move(object)));
  }
  static std::unique_ptr<TPicture> Loaded(std::string_view bytes) {
    TMemStream stream(bytes);
    return TPicture::Load(nullptr, stream);
  }
};

TEST_F(DrawText, StoresItsStylesOnceAndLoadsTheSameSharing) {
  TPicture picture(nullptr, kResolution);
  TFontStyle* bold = Font(20, kFontBold, "Arial");
  TDrawText* object = Add(picture, {{"one ", nullptr}, {"two ", bold}, {"three", Font(20, 0, "Arial")}});
  ASSERT_EQ(object->Fonts.size(), 2u);
  ASSERT_EQ(object->ParStyles.size(), 1u);
  const std::string bytes = Stored(picture);
  auto loaded = Loaded(bytes);
  ASSERT_EQ(loaded->ObjectCount(), 1);
  auto* text = dynamic_cast<TDrawText*>(loaded->GetObject(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Lines(*text->Text), Lines(*object->Text));
  EXPECT_EQ(text->Fonts.size(), 2u);
  const TFormatLine& line = *text->Text->FirstItem()->FirstItem();
  EXPECT_EQ(line.FirstItem()->Font, line.LastItem()->Font) << "the first and the last run share one style";
  EXPECT_EQ(line.FirstItem()->Font->RefCount, 1);
  EXPECT_FALSE(text->ScaleText);
  EXPECT_EQ(text->ScaleX, 1.0f);
  EXPECT_EQ(Stored(*loaded), bytes);
}

TEST_F(DrawText, ScaleModeStoresItsFactors) {
  TPicture picture(nullptr, kResolution);
  TDrawText* object = Add(picture, {{"scaled", nullptr}}, true);
  object->SetFrameSize(object->FrameWidth * 2, object->FrameHeight);
  const float scaleX = object->ScaleX;
  auto loaded = Loaded(Stored(picture));
  auto* text = dynamic_cast<TDrawText*>(loaded->GetObject(0));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->ScaleText);
  EXPECT_FLOAT_EQ(text->ScaleX, scaleX);
}

TEST_F(DrawText, DamagedRecordsAreSkippedAndReleaseTheirStyles) {
  TPicture picture(nullptr, kResolution);
  Add(picture, {{"Hello ", nullptr}, {"world", Font(24, kFontItalic, "Times New Roman")}});
  FuzzReader(Stored(picture), [](std::string_view bytes) {
    TMemStream stream(bytes);
    std::unique_ptr<TPicture> loaded = TPicture::Load(nullptr, stream);
  });
}

TEST_F(DrawText, FieldCodesTakeThePageNumber) {
  TPicture picture(nullptr, kResolution);
  TDrawText* object = Add(picture, {{"Page {$N} of {$n}, {$X} and {$N", nullptr}});
  EXPECT_TRUE(object->ExpandFieldCodes(true, 2));
  EXPECT_EQ(object->Text->PlainText(), "Page {$N} of {$n}, {$X} and {$N");
  EXPECT_TRUE(object->ExpandFields(2));
  EXPECT_EQ(object->Text->PlainText(), "Page 3 of 3, {$X} and {$N");
  EXPECT_FALSE(object->HasFields(2));
}

TEST_F(DrawText, FontAndParagraphEditsReplaceTheStylesAndRefitTheFrame) {
  TPicture picture(nullptr, kResolution);
  TDrawText* small = Add(picture, {{"small text that wraps in its frame", nullptr}});
  TDrawText* large = Add(picture, {{"large", Font(40, 0, "Arial")}});
  TGrFontInfo gathered;
  bool first = true;
  small->GetStyle(first, kStyleFont, TStyleRecordRef(gathered));
  large->GetStyle(first, kStyleFont, TStyleRecordRef(gathered));
  EXPECT_EQ(gathered.Size, kMixedSize);

  const float height = small->FrameHeight;
  TGrFontInfo bigger = MixedFontInfo;
  bigger.Size = 40;
  small->SetStyle(kStyleFont, TStyleRecordRef(bigger));
  EXPECT_EQ(small->Fonts.front()->Info().Size, 40);
  EXPECT_EQ(small->Fonts.front()->Info().Name, "Arial") << "fields that are mixed stay";
  EXPECT_GT(small->FrameHeight, height);

  TParFormat centred = MixedParRecord();
  centred.Justification = kJustifyCentre;
  small->SetStyle(kStylePar, TStyleRecordRef(centred));
  EXPECT_EQ(small->ParStyles.front()->Format().Justification, kJustifyCentre);
  EXPECT_EQ(small->ParStyles.front()->Format().TabStep, DefaultParRecord().TabStep);
}

TEST_F(DrawText, UpdatingDoesNotWidenTheFrame) {
  TPicture picture(nullptr, kResolution);
  TDrawText* object = Add(picture, {{"a text of a few words", nullptr}});
  const float width = object->FrameWidth;
  for (int i = 0; i < 3; ++i) object->Update();
  EXPECT_FLOAT_EQ(object->FrameWidth, width);
  object->SetFrameSize(1, object->FrameHeight);
  object->Update();
  EXPECT_EQ(object->Text->Width, object->Text->GetMinWidth()) << "narrowed to the widest first character";
}

TEST_F(DrawText, TurnsAboutItsMiddleAndStaysARectangle) {
  TPicture picture(nullptr, kResolution);
  TDrawText* object = Add(picture, {{"turned", nullptr}});
  float width = 0, height = 0;
  object->FrameSize(width, height);
  const float angle = 30.0f / 180.0f * std::numbers::pi_v<float>;
  object->Rotate(RBoundsCenter(object->Bounds), std::sin(angle), std::cos(angle));
  TTextFrameInfo info;
  object->GetFrameInfo(info);
  EXPECT_EQ(info.Angle, 300);
  object->SetFrameInfo({.ScaleText = kFrameInfoKeep, .Angle = 0});
  object->GetFrameInfo(info);
  EXPECT_EQ(info.Angle, 0);
  float after = 0, afterHeight = 0;
  object->FrameSize(after, afterHeight);
  EXPECT_NEAR(after, width, 0.01f);
  EXPECT_NEAR(afterHeight, height, 0.01f);
  object->Rotate(RBoundsCenter(object->Bounds), std::sin(angle * 1.5f), std::cos(angle * 1.5f));
  object->Scale({2, 1}, {0, 0});
  object->FrameSize(after, afterHeight);
  const TRPoint c = object->Center;
  const TRPoint a{2 * c.X - object->Corner1.X, 2 * c.Y - object->Corner1.Y};
  const float dot = (object->Corner2.X - object->Corner1.X) * (a.X - object->Corner2.X) +
                    (object->Corner2.Y - object->Corner1.Y) * (a.Y - object->Corner2.Y);
  EXPECT_NEAR(dot / (after * afterHeight), 0.0f, 1e-3f) << "the sides stay at right angles";
}

TEST_F(DrawText, ANewFrameHeightKeepsTheTopEdgeAndTheOutlineFollows) {
  TPicture picture(nullptr, kResolution);
  TDrawText* object = Add(picture, {{"height", nullptr}});
  const TRRect before = object->Bounds;
  object->SetFrameHeight(300);
  float width = 0, height = 0;
  object->FrameSize(width, height);
  EXPECT_NEAR(height, 300.0f, 0.01f);
  EXPECT_NEAR(object->Bounds.Top, before.Top, 0.01f) << "the frame grows downwards from its top edge";
  EXPECT_NEAR(object->Bounds.Bottom, before.Top + 300.0f, 0.01f);
  const std::unique_ptr<TGeomShape> shape = object->MakeFrameShape();
  EXPECT_TRUE(shape->IsClosed());
  EXPECT_EQ(shape->Count(), 4);
  EXPECT_EQ(shape->GetBounds(), object->Bounds);
}

TEST_F(DrawText, AScaledFrameWithoutHeightScalesByOne) {
  TPicture picture(nullptr, kResolution);
  TDrawText* object = Add(picture, {{"flat", nullptr}}, true);
  object->FrameHeight = 0;
  object->FrameWidth = 0;
  object->SetFrameSize(200, 50);
  EXPECT_TRUE(std::isfinite(object->ScaleX));
  EXPECT_TRUE(std::isfinite(object->ScaleY));
}

TEST_F(DrawText, AStretchedScaledFrameRescalesItsFontsAndAnOversizedTextGrowsNoFurther) {
  TPicture picture(nullptr, kResolution);
  TDrawText* object = Add(picture, {{"stretched", nullptr}});
  object->SetFrameInfo({.ScaleText = 1, .Angle = kFrameAngleKeep});
  ASSERT_TRUE(object->ScaleText);
  const float scaleX = object->ScaleX;
  const float scaleY = object->ScaleY;
  float width = 0, height = 0;
  object->FrameSize(width, height);
  TRPoint origin, xAxis, yAxis;
  object->FrameAxes(origin, xAxis, yAxis);
  // The frame is pulled to twice its height as a handle drag does, then fitted.
  object->Center = {object->Center.X + yAxis.X * height / 2, object->Center.Y + yAxis.Y * height / 2};
  object->RebuildFrame();
  object->Update();
  EXPECT_EQ(object->Fonts.front()->Info().Size, 40) << "the glyphs grow with the frame";
  EXPECT_NEAR(object->ScaleY, scaleY, 0.1f * scaleY);
  EXPECT_NEAR(object->ScaleX, scaleX / 2, 0.1f * scaleX);

  TDrawText* tall = Add(picture, {{std::string(400, 'W'), nullptr}});
  tall->SetFrameSize(40, tall->FrameHeight);
  tall->Update();
  ASSERT_GT(tall->Text->TextHeight(), 7050);
  TGrFontInfo bigger = MixedFontInfo;
  bigger.Size = 30;
  tall->SetStyle(kStyleFont, TStyleRecordRef(bigger));
  EXPECT_EQ(tall->Fonts.front()->Info().Size, 20) << "a text already taller than the limit keeps its sizes";
}

TEST_F(DrawText, OnlyTheFrameItselfIsHit) {
  TPicture picture(nullptr, kResolution);
  TDrawText* object = Add(picture, {{"hit", nullptr}});
  const float angle = 45.0f / 180.0f * std::numbers::pi_v<float>;
  object->Rotate(RBoundsCenter(object->Bounds), std::sin(angle), std::cos(angle));
  // The corner of the bounds lies outside the turned frame but within GetBoundsRect.
  const TRect bounds = object->GetBoundsRect();
  const TPoint corner{RoundSingle(object->Bounds.Left) + 2, RoundSingle(object->Bounds.Top) + 2};
  ASSERT_TRUE(bounds.Contains(corner));
  EXPECT_FALSE(object->HitTest(corner, 100));
  EXPECT_TRUE(object->HitTest({RoundSingle(object->Center.X), RoundSingle(object->Center.Y)}, 0));
}

TEST_F(DrawText, IsMadeFromARangeOfRtf) {
  TPicture picture(nullptr, kResolution);
  TRect rect{50, 60, 650, 70};
  const std::string_view rtf = "{\\rtf1 first\\par {\\b second} paragraph\\par}";
  EXPECT_EQ(CreateDrawTextFromRtf(rtf, 0, 3, rect, nullptr, 0), nullptr);
  EXPECT_EQ(CreateDrawTextFromRtf("{\\rtf1 broken}}", 0, 3, rect, &picture, 0), nullptr);
  TDrawText* object = CreateDrawTextFromRtf(rtf, 6, 13, rect, &picture, 0);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(picture.ObjectCount(), 1);
  EXPECT_EQ(object->Text->PlainText(), "second paragr");
  EXPECT_EQ(object->Text->FirstItem()->FirstItem()->FirstItem()->Font->Info().Style, kFontBold);
  EXPECT_NEAR(object->Bounds.Left, 50, 0.01f);
  EXPECT_NEAR(object->Bounds.Top, 60, 0.01f);
  EXPECT_EQ(rect.Bottom, RoundSingle(object->Bounds.Bottom));
  EXPECT_GT(rect.Bottom, 60 + object->Text->TextHeight() / 2);
}

}  // namespace
}  // namespace ventrolo::test
