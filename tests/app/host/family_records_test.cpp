#include "app/host/family_records.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ventrolo {
namespace {

TEST(FamilyRecords, PointsAndRectanglesRoundTiesToEvenAndStayInRange) {
  EXPECT_EQ(PointFromFamily({2.5f, -3.5f}), (TPoint{2, -4}));
  EXPECT_EQ(PointFromFamily({1.49f, 1.51f}), (TPoint{1, 2}));
  EXPECT_EQ(PointFromFamily({std::nanf(""), 1e20f}), (TPoint{0, 2147483647}));
  EXPECT_EQ(RectFromFamily({0.5f, 1.5f, 10.4f, -1e20f}), (TRect{0, 2, 10, -2147483647 - 1}));
  const TQORRect back = RectToFamily({1, 2, 3, 4});
  EXPECT_FLOAT_EQ(back.Right, 3.0f);
}

TEST(FamilyRecords, PensFillsAndFontsTakeTheProgramsCodes) {
  for (const std::int32_t width : {0, -5}) EXPECT_EQ(PenFromFamily({width, 1, 0}).Width, 1);
  const TGrPenInfo pen = PenFromFamily({3, 9, 0xFF123456});
  EXPECT_EQ(pen.Style, kPenNone) << "a style the program does not know is no line";
  EXPECT_EQ(pen.Color, 0x123456u);
  EXPECT_EQ(PenToFamily({2, kPenVisible, 0x10}).Style, 0);

  struct TBrushCase {
    std::int32_t kind;
    std::uint8_t fill;
    std::uint8_t index;
  };
  for (const TBrushCase& c :
       {TBrushCase{1, kBrushSolid, 0}, TBrushCase{4, kBrushHatched, 2}, TBrushCase{15, kBrushShaded, 7},
        TBrushCase{16, kBrushNone, 0}, TBrushCase{0, kBrushNone, 0}}) {
    SCOPED_TRACE(c.kind);
    const TGrBrushInfo fill = BrushFromFamily({c.kind, 400, 0xAB000001});
    EXPECT_EQ(fill.Kind, c.fill);
    if (c.fill == kBrushHatched) {
      EXPECT_EQ(fill.Hatch, c.index);
    }
    if (c.fill == kBrushShaded) {
      EXPECT_EQ(fill.Shade, c.index);
    }
    EXPECT_EQ(fill.Level, 128);
    EXPECT_EQ(fill.Color, 0x000001u);
    if (c.fill != kBrushNone) {
      EXPECT_EQ(BrushToFamily(fill).Kind, c.kind);
    }
  }

  const TGrFontInfo font = FontFromFamily({u"Arial", 11, 1 | 4 | 16 | 32, 0xFF0000FF});
  EXPECT_EQ(font.Size, 22);
  EXPECT_EQ(font.Name, "Arial");
  EXPECT_EQ(font.Style, kFontBold | kFontUnderline | kFontSuperscript) << "superscript wins over subscript";
  EXPECT_EQ(font.Color, 0x0000FFu);
  const TQORFont back = FontToFamily({23, kFontItalic | kFontSubscript, 0x10, "Times"});
  EXPECT_EQ(back.Size, 11);
  EXPECT_EQ(back.Style, 2 | 32);
  EXPECT_EQ(back.Name, u"Times");
}

}  // namespace
}  // namespace ventrolo
