#include <gtest/gtest.h>

#include "document/pages/picture.h"
#include "document/shapes/geom_shape.h"
#include "document/styles/font_style.h"
#include "document/styles/par_format.h"
#include "document/styles/par_style.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "document/text/macro_editor.h"
#include "exchange_sample.h"
#include "filters/framework/import_text.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

TEST(ImportText, MarkupCharactersSetTheStyleOfTheNextCharacter) {
  const struct {
    const char* text;
    std::optional<char> c;
    TMarkupStyle style;
  } cases[] = {{"^2", '2', TMarkupStyle::Superscript}, {"_3", '3', TMarkupStyle::Subscript},
               {"${a", 'a', TMarkupStyle::Symbol},     {"}", std::nullopt, TMarkupStyle::End},
               {"x", 'x', TMarkupStyle::Normal},       {"^}y", 'y', TMarkupStyle::Normal}};
  for (const auto& c : cases) {
    std::size_t pos = 0;
    TMarkupStyle style = TMarkupStyle::Normal;
    EXPECT_EQ(NextMarkupChar(c.text, pos, style), c.c) << c.text;
    EXPECT_EQ(style, c.style) << c.text;
  }
}

TEST(ImportText, CurvesAreStraightForTwoPointsAndFlatAtTheEndsOfAnOpenPolyline) {
  const std::vector<TPoint> two = {{0, 0}, {100, 0}};
  const std::unique_ptr<TGeomShape> line = BuildCurveShape(two, true, true, 3);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Count(), 2);
  EXPECT_FALSE(line->IsClosed());
  const std::vector<TPoint> three = {{0, 0}, {100, 100}, {200, 0}};
  const std::unique_ptr<TGeomShape> curve = BuildCurveShape(three, true, false, 3);
  ASSERT_TRUE(curve);
  EXPECT_EQ(curve->Count(), 3);
  EXPECT_FALSE(curve->IsClosed());
  EXPECT_TRUE(BuildCurveShape(three, false, true, 3)->IsClosed());
  EXPECT_EQ(BuildCurveShape({}, true, false, 3), nullptr);
}

TEST(ImportText, TextObjectsComeFromStringsWithTheirLines) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  TPicture picture(nullptr, 300);
  const TGrFontInfo font{24, 0, 0, "Arial"};
  EXPECT_EQ(CreateTextObjectFromString(picture, "", {0, 0, 500, 100}, font, false, nullptr), nullptr);
  const std::unique_ptr<TDrawText> text =
      CreateTextObjectFromString(picture, "first\r\nsecond", {0, 0, 500, 100}, font, false, nullptr);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text->PlainText().find("first"), 0u);
  EXPECT_NE(text->Text->PlainText().find("second"), std::string::npos);
  const std::vector<std::string> lines = {"one", "two"};
  const std::unique_ptr<TDrawText> made = CreateTextObject(lines, picture, {0, 0, 500, 100}, {}, font);
  ASSERT_TRUE(made);
  EXPECT_GE(made->CountTextChars(), 6);
}

TEST(ImportText, AStringTextTakesItsLongestLineTheDefaultParagraphAndKeepsAColourCode) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  TPicture picture(nullptr, 300);
  const TGrFontInfo font{24, 0, 0, "Arial"};
  const TRRect rect{100, 0, 3100, 100};
  const std::unique_ptr<TDrawText> text =
      CreateTextObjectFromString(picture, "short\r\na longer line", rect, font, false, nullptr);
  ASSERT_TRUE(text);
  float width = 0, height = 0;
  text->FrameSize(width, height);
  EXPECT_FLOAT_EQ(width, static_cast<float>(text->Text->MaxLineWidth() + 1));
  EXPECT_LT(width, rect.Right - rect.Left);
  EXPECT_FLOAT_EQ(text->GetBounds().Left, rect.Left);
  ASSERT_FALSE(text->ParStyles.empty());
  EXPECT_EQ(text->ParStyles.front()->Format(), DefaultParRecord());

  // The colour code is a piece of its own; the text after it, on the next line too, is in that colour,
  // while a subscript ends with its piece.
  const std::unique_ptr<TDrawText> coloured =
      CreateTextObjectFromString(picture, "|rH_{2}O\nNa", rect, font, true, nullptr);
  ASSERT_TRUE(coloured);
  int redPlain = 0;
  for (const TFontStyle* style : coloured->Fonts) {
    EXPECT_EQ(style->Info().Color, RGBColor(255, 0, 0));
    if (style->Info().Style == 0) ++redPlain;
  }
  EXPECT_GE(redPlain, 1);
  EXPECT_GE(coloured->Fonts.size(), 2u);
}

TEST(ImportText, AFormattedTextGoesInAtTheCaretWithItsStylesSharedByThePicture) {
  Sandbox sandbox;
  RegisterExchangeKinds();
  TPicture picture(nullptr, 300);
  const TGrFontInfo plain{24, 0, 0, "Arial"};
  auto* owner = static_cast<TDrawText*>(
      picture.Insert(CreateTextObjectFromString(picture, "ab", {0, 0, 500, 100}, plain, false, nullptr)));
  ASSERT_NE(owner, nullptr);
  owner->AdoptTextStyles();
  TMacroEditor editor(owner->Text.get(), nullptr);
  editor.GoToIndex(editor.LastIndex());
  EXPECT_FALSE(InsertFormattedText(nullptr, owner, &editor));

  TStyledText inserted;
  TParStyle* par = inserted.Keep(std::make_unique<TParStyle>(DefaultParRecord()));
  TFontStyle* bold = inserted.Keep(std::make_unique<TFontStyle>(TGrFontInfo{24, 0x01, 0, "Arial"}, 300));
  inserted.Text = std::make_unique<TFormatText>(par, 500, bold);
  inserted.Text->InsertText("CD", bold);
  EXPECT_FALSE(InsertFormattedText(&inserted, owner, nullptr));
  ASSERT_TRUE(InsertFormattedText(&inserted, owner, &editor));
  EXPECT_FALSE(inserted.Text);
  EXPECT_EQ(owner->Text->PlainText(), "abCD");
  // The bold font is now the picture's, held once by the object beside the plain one.
  ASSERT_EQ(owner->Fonts.size(), 2u);
  std::unique_ptr<TParStyle> style;
  std::unique_ptr<TFontStyle> font;
  ASSERT_TRUE(owner->Text->GetFormatAt(3, style, font));
  EXPECT_EQ(font->Info().Style, 0x01);
  for (const TFontStyle* held : owner->Fonts) EXPECT_NE(held, bold);
}

}  // namespace
}  // namespace ventrolo::test
