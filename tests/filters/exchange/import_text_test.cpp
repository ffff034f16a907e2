#include <gtest/gtest.h>

#include "document/pages/picture.h"
#include "document/shapes/geom_shape.h"
#include "document/styles/par_format.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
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

}  // namespace
}  // namespace ventrolo::test
