#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {
namespace {

TEST(AttributeRecords, MergedPensApplyOnlyTheCommonFields) {
  TGrPenInfo merged{3, kPenDash, RGBColor(255, 0, 0)};
  MergePenInfo(merged, {3, kPenDash, RGBColor(0, 0, 255)});
  EXPECT_EQ(merged.Width, 3);
  EXPECT_EQ(merged.Style, kPenDash);
  EXPECT_EQ(merged.Color, MixedPenInfo.Color);
  TGrPenInfo third{1, kPenSolid, RGBColor(0, 255, 0)};
  ApplyPenInfo(third, merged);
  EXPECT_TRUE(SamePenInfo(third, {3, kPenDash, RGBColor(0, 255, 0)}));
}

TEST(AttributeRecords, AVisibleLineOrFillOfNoGivenStyle) {
  TGrPenInfo none{5, kPenNone, 0};
  ApplyPenInfo(none, {7, kPenVisible, MixedPenInfo.Color});
  EXPECT_TRUE(SamePenInfo(none, {0, kPenSolid, 0}));
  TGrPenInfo dashed{2, kPenDash, 0};
  ApplyPenInfo(dashed, {MixedPenInfo.Width, kPenVisible, MixedPenInfo.Color});
  EXPECT_EQ(dashed.Style, kPenDash);

  TGrBrushInfo empty{kBrushNone};
  ApplyBrushInfo(
      empty, {kBrushVisible, MixedBrushInfo.Color, MixedBrushInfo.Hatch, MixedBrushInfo.Shade, MixedBrushInfo.Level});
  EXPECT_EQ(empty.Kind, kBrushSolid);
  TGrBrushInfo hatched{kBrushHatched, 0, 3};
  ApplyBrushInfo(
      hatched, {kBrushVisible, MixedBrushInfo.Color, MixedBrushInfo.Hatch, MixedBrushInfo.Shade, MixedBrushInfo.Level});
  EXPECT_EQ(hatched.Kind, kBrushHatched);
  EXPECT_EQ(hatched.Hatch, 3);
}

TEST(AttributeRecords, MergedFontStylesMarkOnlyTheDifferingPairs) {
  TGrFontInfo a{20, kFontBold | kFontItalic | kFontSuperscript, 0, "Arial"};
  MergeFontInfo(a, {20, kFontItalic | kFontSuperscript, 0, "Arial"});
  EXPECT_EQ(a.Style, kFontBoldMixed | kFontItalic | kFontSuperscript);
  TGrFontInfo b{20, kFontStrikeOut | kFontSubscript, 0, "Arial"};
  MergeFontInfo(b, {24, kFontSubscript, 0, "Times"});
  EXPECT_EQ(b.Style, kFontStrikeOutMixed | kFontSubscript);
  EXPECT_EQ(b.Size, MixedFontInfo.Size);
  EXPECT_EQ(b.Name, MixedFontInfo.Name);

  TGrFontInfo target{30, kFontUnderline | kFontBold, 7, "Courier"};
  ApplyFontInfo(target, b);
  EXPECT_EQ(target.Size, 30);
  EXPECT_EQ(target.Name, "Courier");
  // Determined pairs replace the target's (bold and underline off), the mixed strikeout pair leaves it.
  EXPECT_EQ(target.Style, kFontSubscript);
}

TEST(AttributeRecords, StreamFormsAreExact) {
  TMemStream stream;
  WritePenInfo(stream, {40000, kPenDot, 0x00123456});
  WriteBrushInfo(stream, {kBrushSolid, 0x00ABCDEF, 4, 5, 6});
  WriteBrushInfo(stream, {kBrushShaded, 0x01020304, 0, 6, -100});
  WriteBrushInfo(stream, {kBrushNone, 0x01020304});
  WriteFontInfo(stream, {24, kFontBold, 0x000000FF, ""});
  WriteFontInfo(stream, {20, 0, 0, std::string(300, 'x')});
  EXPECT_EQ(stream.GetSize(), 7 + 5 + 8 + 1 + 9 + 9 + 255);
  EXPECT_EQ(stream.View().substr(0, 7), std::string_view("\x40\x9C\x03\x56\x34\x12\x00", 7));

  stream.SeekTo(0);
  TGrPenInfo pen;
  ReadPenInfo(stream, pen);
  EXPECT_NE(pen.Width, 40000);  // 16 bits, signed
  EXPECT_EQ(pen.Width, static_cast<std::int16_t>(40000));
  TGrBrushInfo solid, shaded, none;
  ReadBrushInfo(stream, solid);
  EXPECT_TRUE(SameBrushInfo(solid, {kBrushSolid, 0x00ABCDEF, 4, 5, 6}));
  EXPECT_EQ(CompareBrushInfo(solid, {kBrushSolid, 0x00ABCDEF, 4, 5, 6}), 0);
  EXPECT_EQ(solid.Hatch, MixedBrushInfo.Hatch);
  ReadBrushInfo(stream, shaded);
  EXPECT_EQ(shaded.Level, -100);
  EXPECT_EQ(shaded.Shade, 6);
  ReadBrushInfo(stream, none);
  EXPECT_EQ(none.Color, MixedBrushInfo.Color);
  TGrFontInfo font, long_name;
  ReadFontInfo(stream, font);
  EXPECT_EQ(font.Name, "Arial");
  ReadFontInfo(stream, long_name);
  EXPECT_EQ(long_name.Name.size(), 255u);
  EXPECT_TRUE(stream.IsOK());
}

TEST(AttributeRecords, Ordering) {
  EXPECT_EQ(CompareFontInfo({20, 0, 0, "Zapf"}, {24, 0, 0, "Arial"}), -1);
  EXPECT_EQ(CompareFontInfo({20, 0, 0, "Arial"}, {20, 0, 0, "Arial"}), 0);
  EXPECT_EQ(ComparePenInfo({1, 1, 5}, {1, 1, 4}), 1);
  EXPECT_EQ(CompareBrushInfo({kBrushNone, 1}, {kBrushNone, 2}), 0);
  EXPECT_TRUE(SameFontFace({20, kFontSuperscript, 1, "Arial"}, {20, kFontSubscript, 2, "Arial"}));
  EXPECT_FALSE(SameFontFace({20, kFontSuperscript, 1, "Arial"}, {20, 0, 1, "Arial"}));
}

}  // namespace
}  // namespace ventrolo
