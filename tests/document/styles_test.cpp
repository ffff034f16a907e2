#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "base/settings.h"
#include "document/pages/picture.h"
#include "document/styles/font_style.h"
#include "document/styles/par_format.h"
#include "document/styles/par_style.h"
#include "document/styles/pen_brush_styles.h"
#include "support/sandbox.h"
#include "test_objects.h"

namespace ventrolo::test {
namespace {

TEST(SharedStyles, EqualStylesAreSharedAndTheLastReleaseFreesThem) {
  TPicture picture(nullptr, 300);
  TPenStyle first(Pen(4, 0xFF));
  TPenStyle second(Pen(4, 0xFF));
  TGraphStyle* a = picture.AddStyle(first);
  TGraphStyle* b = picture.AddStyle(second);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, &first) << "the picture holds a copy; the caller keeps its own";
  EXPECT_EQ(a->RefCount, 2);
  EXPECT_EQ(picture.AddStyle(*a), a) << "the held style itself";
  EXPECT_EQ(a->RefCount, 3);
  for (int i = 0; i < 3; ++i) picture.ReleaseStyle(a);
  EXPECT_EQ(picture.Styles().Count(), 0);
  picture.ReleaseStyle(&first);  // not held: ignored
}

TEST(SharedStyles, KindsOrderFirstAndOnlyTheFontRecordDecides) {
  const TPenStyle pen(Pen(1));
  const TBrushStyle brush(SolidBrush(0));
  EXPECT_LT(pen.Compare(brush), 0);
  EXPECT_GT(brush.Compare(pen), 0);
  const TGrFontInfo info{24, kFontBold, 0, "Arial"};
  const TFontStyle at300(info, 300);
  const TFontStyle at600(info, 600);
  EXPECT_EQ(at300.Compare(at600), 0);
  EXPECT_TRUE(at300.IsEqual(at600));
  TGrFontInfo italic = info;
  italic.Style = kFontItalic;
  EXPECT_NE(at300.Compare(TFontStyle(italic, 300)), 0);
}

TEST(SharedStyles, StoredFormsReadBack) {
  TMemStream stream;
  TPenStyle(Pen(9, 0x123456)).Store(stream);
  TBrushStyle(TGrBrushInfo{kBrushHatched, 0xFF00, 3, 0, 0}).Store(stream);
  TFontStyle(TGrFontInfo{20, kFontItalic, 0xFF, "Times New Roman"}, 300).Store(stream);
  stream.SeekTo(0);
  EXPECT_TRUE(TPenStyle(stream).IsEqual(TPenStyle(Pen(9, 0x123456))));
  EXPECT_TRUE(TBrushStyle(stream).IsEqual(TBrushStyle(TGrBrushInfo{kBrushHatched, 0xFF00, 3, 0, 0})));
  const TFontStyle font(stream);
  EXPECT_EQ(font.Info().Name, "Times New Roman");
  EXPECT_EQ(font.Resolution(), 300);
  EXPECT_TRUE(stream.IsOK());
  EXPECT_TRUE(stream.AtEnd());
}

TEST(SharedStyles, RegistryKeepsWholeWidthsAndHasDefaults) {
  Sandbox sandbox;
  TPenStyle(Pen(300, 0xABCDEF)).WriteToRegistry("Common Settings\\DrawStyle\\Pen");
  const auto pen = TPenStyle::CreateFromRegistry("Common Settings\\DrawStyle\\Pen");
  EXPECT_EQ(pen->Info.Width, 300) << "a wide pen is not cut to its low byte";
  EXPECT_EQ(pen->Info.Color, 0xABCDEFu);
  TPenStyle(Pen(255)).WriteToRegistry("Common Settings\\DrawStyle\\Pen");
  EXPECT_EQ(TPenStyle::CreateFromRegistry("Common Settings\\DrawStyle\\Pen")->Info.Width, 255);
  const auto fresh = TPenStyle::CreateFromRegistry("Common Settings\\DrawStyle\\Nothing");
  EXPECT_EQ(fresh->Info.Width, 2);
  EXPECT_EQ(fresh->Info.Style, kPenSolid);
  const auto brush = TBrushStyle::CreateFromRegistry("Common Settings\\DrawStyle\\Nothing");
  EXPECT_EQ(brush->Info.Color, 0xFFFFFFu);
  EXPECT_EQ(brush->Info.Level, -128);
  const auto font = TFontStyle::CreateFromRegistry("Common Settings\\DrawStyle\\Nothing", 300);
  EXPECT_EQ(font->Info().Size, 24);
  EXPECT_EQ(font->Info().Name, "Arial");
}

TEST(SharedStyles, TheStoredFormKeepsAWidePenWhole) {
  TMemStream first;
  TPenStyle(Pen(300, 0x123456)).Store(first);
  first.SeekTo(0);
  const TPenStyle read(first);
  EXPECT_EQ(read.Info.Width, 300);
  TMemStream again;
  read.Store(again);
  EXPECT_EQ(again.ToString(), first.ToString());
}

TEST(FontStyle, MeasuresFromTheWidthTable) {
  const TFontStyle font(TGrFontInfo{20, 0, 0, "Arial"}, 300);
  EXPECT_EQ(font.TextWidth(""), 0);
  EXPECT_GT(font.CharWidth('W'), 0);
  EXPECT_EQ(font.TextWidth("WW"), 2 * font.CharWidth('W'));
  EXPECT_EQ(font.GetWidthOfW(), font.CharWidth('W'));
  // 10 points at 300 dpi: about 42 units of em height.
  EXPECT_GT(font.GetHeight(), 40);
  EXPECT_LT(font.GetHeight(), 60);
  std::int32_t widths[3] = {};
  EXPECT_EQ(font.TextWidthN("AW", 5, widths), font.TextWidth("AW"));
  EXPECT_EQ(widths[1], font.CharWidth('W'));
}

TEST(FontStyle, ACopyOfFreshMeasuresDoesNotMeasureAgain) {
  TFontStyle font(TGrFontInfo{20, 0, 0, "Arial"}, 300);
  const std::int32_t height = font.GetHeight();
  const TFontStyle copy(font);
  EXPECT_FALSE(copy.IsStale());
  EXPECT_EQ(copy.GetHeight(), height);
  font.SetResolution(600);
  EXPECT_TRUE(font.IsStale());
  EXPECT_GT(font.GetHeight(), height);
}

TEST(PenScaling, OnlyAScaledObjectChangesThePen) {
  TRecordingPort port;
  port.Pen().SetWidth(4);
  ApplyPenStyle(port, 4, 1.00005f);
  EXPECT_EQ(port.Pen().Info().Width, 4);
  ApplyPenStyle(port, 4, 0.1f);
  EXPECT_EQ(port.Pen().Info().Width, 1);
  ApplyPenStyle(port, 4, 2.5f);
  EXPECT_EQ(port.Pen().Info().Width, 10);
}

TEST(ParFormat, DefaultHasATabStepAndMergingMarksDifferences) {
  EXPECT_GT(DefaultParRecord().TabStep, 0);
  TParFormat acc = DefaultParRecord();
  TParFormat other = acc;
  other.LeftIndent = 50;
  MergeParFormat(acc, other);
  EXPECT_EQ(acc.LeftIndent, MixedParRecord().LeftIndent);
  EXPECT_EQ(acc.TabStep, DefaultParRecord().TabStep);
  TParFormat target = other;
  ApplyDefinedParFormat(target, acc);
  EXPECT_EQ(target.LeftIndent, 50) << "a mixed field is not applied";
  EXPECT_LT(CompareParFormat(DefaultParRecord(), other), 0);
}

TEST(ParStyle, ANewStyleIsNormalisedAndAStoredOneReadsBackAsItStands) {
  const TParStyle pulledLeft({.LeftIndent = -5, .FirstLineIndent = -20});
  EXPECT_EQ(pulledLeft.Format().LeftIndent, 0);
  EXPECT_EQ(pulledLeft.Format().FirstLineIndent, 0);
  const TParStyle hanging({.LeftIndent = 100, .FirstLineIndent = -150, .SpaceBefore = -3});
  EXPECT_EQ(hanging.Format().FirstLineIndent, -100) << "the first line starts no further left than the paragraph";
  EXPECT_EQ(hanging.Format().SpaceBefore, 0);

  TMemStream stream;
  const TParStyle wide({.LeftIndent = 40000, .TabStep = 118});
  wide.Store(stream);
  EXPECT_EQ(stream.GetSize(), 17);
  // A stored negative spacing is not normalised away: offset 8 holds the space before.
  const std::int16_t negative = -7;
  stream.SeekTo(8);
  stream.WriteSmallInt(negative);
  stream.SeekTo(0);
  const TParStyle read(stream);
  EXPECT_EQ(read.Format().LeftIndent, -25536) << "the low 16 bits, sign-extended";
  EXPECT_EQ(read.Format().SpaceBefore, -7);
  EXPECT_EQ(read.Format().TabStep, 118);
}

TEST(ParStyle, SettingsHaveTheirDefaultsAndStylesOrderByTheirFields) {
  Sandbox sandbox;
  const auto fresh = TParStyle::CreateFromRegistry("Common Settings\\DrawStyle\\Nothing");
  const TParFormat expected{.Justification = kJustifyBoth,
                            .SpaceBefore = 17,
                            .SpaceAfter = 17,
                            .LineSpacingMode = kSpacingSingle,
                            .TabStep = 118};
  EXPECT_EQ(fresh->Format(), expected);
  const TParStyle stored({.LeftIndent = 30, .FirstLineIndent = -10, .LineSpacingMode = 6, .LineSpacingAt = 150});
  stored.WriteToRegistry("Common Settings\\DrawStyle\\Par");
  EXPECT_EQ(TParStyle::CreateFromRegistry("Common Settings\\DrawStyle\\Par")->Format(), stored.Format());

  const TParStyle shortTabs({.TabStep = 100});
  const TParStyle longTabs({.TabStep = 200});
  EXPECT_FALSE(shortTabs.IsEqual(longTabs));
  EXPECT_LT(shortTabs.Compare(longTabs), 0);
  EXPECT_GT(longTabs.Compare(shortTabs), 0);
  const TPenStyle pen(Pen(1));
  EXPECT_GT(shortTabs.Compare(pen), 0) << "kinds order first";

  TParFormat untouched = stored.Format();
  ApplyDefinedParFormat(untouched, MixedParRecord());
  EXPECT_EQ(untouched, stored.Format()) << "a record of mixed fields changes nothing";
}

}  // namespace
}  // namespace ventrolo::test
