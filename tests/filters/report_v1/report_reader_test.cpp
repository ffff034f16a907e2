#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "base/mem_stream.h"
#include "document/objects/kinds.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "document/shapes/draw_object.h"
#include "document/styles/arrow_style.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/report_v1/report_filter.h"
#include "filters/report_v1/report_reader.h"
#include "old_chain_sample.h"
#include "report_sample.h"
#include "support/drawing_kinds.h"
#include "support/reader_fuzz.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

std::unique_ptr<TGraphDocument> Read(std::string_view bytes) {
  TMemStream stream(bytes);
  TRPTReader reader;
  if (!reader.ReadStream(stream, "report.vt2")) return nullptr;
  return reader.ExtractResult();
}

std::map<std::uint8_t, int> KindCounts(const TPicture& picture) {
  std::map<std::uint8_t, int> counts;
  for (std::int32_t i = 0; i < picture.ObjectCount(); ++i) ++counts[picture.Objects().At(i)->Kind];
  return counts;
}

class ReportReader : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterDrawingKinds(); }
  Sandbox sandbox_;
};

TEST_F(ReportReader, HandMadeReportOpensWithItsShapesTextsAndStructure) {
  const std::unique_ptr<TGraphDocument> document = Read(FullReport());
  ASSERT_TRUE(document);
  EXPECT_EQ(document->PageCount(), 3);
  EXPECT_EQ(document->CurrentIndex(), 0);
  const TPageStruct& format = *document->CurrentPageFormat();
  EXPECT_EQ(format.pageWidth, 2400);
  EXPECT_EQ(format.marginLeft, 100);
  EXPECT_EQ(format.marginBottom, 160);
  const TPicture& page = *document->CurrentPicture();
  EXPECT_EQ(KindCounts(page), (std::map<std::uint8_t, int>{{kGraphLine, 2},
                                                           {kGraphRect, 2},
                                                           {kGraphRoundRect, 1},
                                                           {kGraphEllipse, 1},
                                                           {kGraphArc, 1},
                                                           {kGraphPolygon, 1},
                                                           {kGraphText, 1},
                                                           {kGraphGroup, 2},
                                                           {kGraphEdMol, 1}}));

  // The shared pen reaches the later objects.
  const auto& ellipse = dynamic_cast<const TBaseDrawObject&>(*page.Objects().At(1));
  ASSERT_TRUE(ellipse.Pen());
  EXPECT_EQ(ellipse.Pen()->Info.Width, 4);
  EXPECT_EQ(ellipse.Pen()->Info.Color, 0x000080u);
  ASSERT_TRUE(ellipse.Brush());
  EXPECT_EQ(ellipse.Brush()->Info.Color, 0x00FFFFu);
  const TRRect rect = page.Objects().At(0)->GetBounds();
  EXPECT_FLOAT_EQ(rect.Left, 100);
  EXPECT_FLOAT_EQ(rect.Right, 400);
  EXPECT_FLOAT_EQ(rect.Bottom, 300);

  const auto& arrow = dynamic_cast<const TBaseDrawObject&>(*page.Objects().At(4));
  ASSERT_TRUE(arrow.Arrow());
  EXPECT_EQ(arrow.Arrow()->Heads.EndHead, 3);
  EXPECT_EQ(arrow.Arrow()->Heads.HeadLength, 12);

  // The text H~d2~nO: H, a subscript 2, O.
  const auto& text = dynamic_cast<const TDrawText&>(*page.Objects().At(7));
  EXPECT_EQ(text.Text->PlainText(), "H2O");
  std::unique_ptr<TParStyle> paragraph;
  std::unique_ptr<TFontStyle> font;
  for (const auto& [offset, subscript] : std::map<int, bool>{{0, false}, {1, true}, {2, false}}) {
    ASSERT_TRUE(text.Text->GetFormatAt(offset, paragraph, font));
    EXPECT_EQ((font->Info().Style & kFontSubscript) != 0, subscript) << offset;
    EXPECT_EQ(font->Info().Size, 20);
    EXPECT_EQ(font->Info().Style & kFontBold, 0);
  }

  // The embedded metafile's one rectangle fills the picture's frame.
  const TGraphObject& picture = *page.Objects().At(10);
  EXPECT_EQ(picture.Kind, kGraphRect);
  const TRRect frame = picture.GetDrawBounds();
  EXPECT_NEAR(frame.Left, 1300, 1);
  EXPECT_NEAR(frame.Top, 1200, 1);
  EXPECT_NEAR(frame.Right, 1700, 1);
  EXPECT_NEAR(frame.Bottom, 1500, 1);

  const auto& mol = dynamic_cast<const TEdMol&>(*page.Objects().At(11));
  EXPECT_EQ(mol.Atoms().Count(), 3);
  EXPECT_EQ(mol.Bonds().Count(), 2);
  const TRRect molBounds = mol.GetBounds();
  EXPECT_GE(molBounds.Left, 1300 - 1);
  EXPECT_LE(molBounds.Right, 1900 + 1);
}

TEST_F(ReportReader, TagMustMatchExactly) {
  for (const std::string_view tag : {".RPT.( V 1.1 )", ".rpt.( v 1.0 )", ".RPT.( V 1.0 ) ", ""}) {
    RptBytes r(tag);
    r.Objects(1).Line(0, 0, 100, 100);
    EXPECT_FALSE(Read(r.Str())) << "'" << tag << "'";
  }
  RptBytes good;
  good.Objects(1).Line(0, 0, 100, 100);
  EXPECT_TRUE(Read(good.Str()));
}

TEST_F(ReportReader, OnlyWeightsAboveNormalAreBold) {
  for (const auto& [weight, bold] :
       std::map<int, bool>{{0, false}, {300, false}, {400, false}, {401, true}, {700, true}}) {
    RptBytes r;
    r.Objects(1)
        .Header(3, 0, 0, 600, 100, kIndexed, 4)
        .Index(-1)
        .TextStyle(42, static_cast<std::int16_t>(weight))
        .Str("x");
    const std::unique_ptr<TGraphDocument> document = Read(r.Str());
    ASSERT_TRUE(document);
    const auto& text = dynamic_cast<const TDrawText&>(*document->CurrentPicture()->Objects().At(0));
    std::unique_ptr<TParStyle> paragraph;
    std::unique_ptr<TFontStyle> font;
    ASSERT_TRUE(text.Text->GetFormatAt(0, paragraph, font));
    EXPECT_EQ((font->Info().Style & kFontBold) != 0, bold) << "weight " << weight;
  }
}

TEST_F(ReportReader, IndexedStylesAreSharedAndPrivateOnesAreNot) {
  const auto secondPen = [](std::uint8_t firstMode) {
    RptBytes r;
    r.Objects(2);
    r.Header(1, 0, 0, 100, 0, firstMode, 1);
    if (firstMode == kIndexed) r.Index(-1);
    r.Pen(0, 9);
    r.Header(1, 0, 50, 100, 0, kIndexed, 1).Index(0);
    const std::unique_ptr<TGraphDocument> document = Read(r.Str());
    EXPECT_TRUE(document);
    if (!document) return -2;
    const auto& line = dynamic_cast<const TBaseDrawObject&>(*document->CurrentPicture()->Objects().At(1));
    return line.Pen() ? line.Pen()->Info.Width : -1;
  };
  EXPECT_EQ(secondPen(kIndexed), 9);
  EXPECT_EQ(secondPen(kPrivate), -1);
}

TEST_F(ReportReader, TextLinesEndAtCarriageReturnsAndTildesSwitchFonts) {
  struct Case {
    std::string_view stored;
    std::string_view plain;
    int paragraphs;
  };
  for (const Case& c :
       {Case{"A\r\nB", "A\nB", 2}, Case{"A\rxB", "A\nB", 2}, Case{"a~xb", "ab", 1}, Case{"x~u2~Ny", "x2y", 1}}) {
    RptBytes r;
    r.Objects(1).Header(3, 0, 0, 600, 100, kIndexed, 4).Index(-1).TextStyle(42, 700).Str(c.stored);
    const std::unique_ptr<TGraphDocument> document = Read(r.Str());
    ASSERT_TRUE(document) << c.stored;
    const auto& text = dynamic_cast<const TDrawText&>(*document->CurrentPicture()->Objects().At(0));
    EXPECT_EQ(text.Text->Count(), c.paragraphs) << c.stored;
    std::string plain = text.Text->PlainText();
    std::erase(plain, '\r');
    EXPECT_EQ(plain, c.plain) << c.stored;
  }
}

TEST_F(ReportReader, ArrowNibblesBecomeHeads) {
  struct Case {
    std::uint8_t a, b, c;
    TArrowHeads heads;
  };
  const auto heads = [](std::uint8_t end, std::uint8_t start, std::uint8_t end2, std::uint8_t start2) {
    TArrowHeads h;
    h.EndHead = end;
    h.StartHead = start;
    h.EndHead2 = end2;
    h.StartHead2 = start2;
    return h;
  };
  for (const Case& c :
       {Case{0, 0x02, 0, heads(3, 0, 0, 0)}, Case{0, 0x08, 0, heads(4, 0, 0, 0)}, Case{0, 0x80, 0, heads(4, 0, 0, 0)},
        Case{1, 0x37, 0, heads(0x13, 0x11, 0, 0)}, Case{0, 0x00, 0x59, heads(0, 0, 0x14, 0)}}) {
    RptBytes r;
    r.Objects(1).Header(17, 0, 0, 400, 0, kIndexed, 0).Bytes({c.a, c.b, c.c}).Shorts({10, 5});
    const std::unique_ptr<TGraphDocument> document = Read(r.Str());
    ASSERT_TRUE(document);
    const auto& line = dynamic_cast<const TBaseDrawObject&>(*document->CurrentPicture()->Objects().At(0));
    ASSERT_TRUE(line.Arrow());
    const TArrowHeads& got = line.Arrow()->Heads;
    EXPECT_EQ(got.EndHead, c.heads.EndHead) << int(c.b) << " " << int(c.c);
    EXPECT_EQ(got.StartHead, c.heads.StartHead) << int(c.b) << " " << int(c.c);
    EXPECT_EQ(got.EndHead2, c.heads.EndHead2) << int(c.b) << " " << int(c.c);
    EXPECT_EQ(got.StartHead2, c.heads.StartHead2) << int(c.b) << " " << int(c.c);
  }
}

TEST_F(ReportReader, ObjectsThatCannotBeMadeFailTheRead) {
  const std::map<std::string_view, std::function<void(RptBytes&)>> cases = {
      {"kind 0", [](RptBytes& r) { r.Header(0, 0, 0, 10, 10); }},
      {"kind 6", [](RptBytes& r) { r.Header(6, 0, 0, 10, 10); }},
      {"kind 12", [](RptBytes& r) { r.Header(12, 0, 0, 10, 10); }},
      {"kind 25", [](RptBytes& r) { r.Header(25, 0, 0, 10, 10); }},
      {"text without a style", [](RptBytes& r) { r.Header(3, 0, 0, 10, 10).Str("x"); }},
      {"text without characters",
       [](RptBytes& r) { r.Header(3, 0, 0, 10, 10, kIndexed, 4).Index(-1).TextStyle(42, 400).Str(""); }},
      {"polygon without points", [](RptBytes& r) { r.Header(8, 0, 0, 10, 10).Shorts({0}); }},
      {"group with a failing member",
       [](RptBytes& r) {
         r.Bytes({16, 0}).Shorts({2}).Line(0, 0, 10, 10).Header(0, 0, 0, 10, 10);
       }},
      {"picture that yields nothing",
       [](RptBytes& r) {
         r.Bytes({0x21})
             .Shorts({0, 0, 10, 10})
             .Str("")
             .Raw(std::string(4, '\0'))
             .Shorts({8, 100, 100, 0})
             .Raw(std::string(4, '\0'));
       }},
      {"skip beyond the file",
       [](RptBytes& r) {
         r.Bytes({0x21}).Shorts({0, 0, 10, 10}).Str("").Raw("\xff\xff\xff\x7f");
       }},
      {"negative object count",
       [](RptBytes& r) {
         r.Bytes({16, 0}).Shorts({-3});
       }},
  };
  for (const auto& [name, write] : cases) {
    RptBytes r;
    r.Objects(1);
    write(r);
    EXPECT_FALSE(Read(r.Str())) << name;
  }
}

TEST_F(ReportReader, TruncatedDamagedAndDeeplyNestedFilesGiveTheReadError) {
  const std::string good = FullReport();
  for (std::size_t cut = 0; cut < good.size(); cut += 11) EXPECT_FALSE(Read(good.substr(0, cut))) << cut;
  FuzzReader(good, [](std::string_view bytes) { Read(bytes); });

  RptBytes nested;
  nested.Objects(1);
  for (int i = 0; i < 100000; ++i) nested.Bytes({16, 0}).Shorts({1});
  nested.Line(0, 0, 10, 10);
  EXPECT_FALSE(Read(nested.Str()));
  RptBytes deepEnough;
  deepEnough.Objects(1);
  for (int i = 0; i < kMaxReportGroupDepth; ++i) deepEnough.Bytes({16, 0}).Shorts({1});
  deepEnough.Line(0, 0, 10, 10);
  EXPECT_TRUE(Read(deepEnough.Str()));
}

TEST_F(ReportReader, FilterReadsFilesAndReportsWhatItCannotRead) {
  TempFolder folder;
  WriteFile(folder / "good.rpt", FullReport());
  WriteFile(folder / "bad.rpt", FullReport().substr(0, 100));
  TVentrolo10Filter filter;
  filter.QuietImport = true;
  EXPECT_EQ(filter.GetImportKind(), kImportDocument);
  const std::unique_ptr<TGraphDocument> document = filter.ImportDocument(folder / "good.rpt");
  ASSERT_TRUE(document);
  EXPECT_EQ(document->PageCount(), 3);
  EXPECT_FALSE(filter.ImportDocument(folder / "bad.rpt"));
  EXPECT_FALSE(filter.ImportDocument(folder / "missing.rpt"));
}

}  // namespace
}  // namespace ventrolo::test
