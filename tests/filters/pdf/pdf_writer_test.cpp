#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "base/dos_stream.h"
#include "base/mem_stream.h"
#include "base/safe_file_stream.h"
#include "chem/convert/ed_molecule.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "filters/pdf/pdf_filter.h"
#include "filters/pdf/pdf_fonts_port.h"
#include "filters/pdf/pdf_graph_port.h"
#include "filters/pdf/pdf_inline_image.h"
#include "filters/pdf/pdf_mol_data.h"
#include "filters/pdf/pdf_patterns.h"
#include "filters/pdf/pdf_processor.h"
#include "graphics/raster_context.h"
#include "pdf_sample.h"
#include "ports/port/dc_port.h"
#include "support/drawing_kinds.h"
#include "support/full_disk.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

/// The bytes of a literal string up to its closing parenthesis, escapes undone.
std::string Unescaped(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size() && text[i] != ')'; ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    const char escaped = text[++i];
    bytes += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped;
  }
  return bytes;
}

std::size_t CountLines(const std::vector<std::string>& lines, std::string_view wanted) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), wanted));
}

/// The content lines that drawing writes into one uncompressed stream of a page 842 points high.
class PageContent : public ::testing::Test {
 protected:
  void SetUp() override {
    processor_.SetPageHeight(842);
    processor_.BeginStream(true, false, false);
    start_ = stream_.GetPos();
    Port().ResetState();
  }
  TPDFGraphPort& Port() { return processor_.Port(); }
  std::vector<std::string> Finish() {
    const std::int64_t end = stream_.GetPos();
    processor_.EndStream();
    return LinesOf(stream_.View().substr(static_cast<std::size_t>(start_), static_cast<std::size_t>(end - start_)));
  }

  TMemStream stream_;
  TPDFProcessor processor_{stream_};
  std::int64_t start_ = 0;
};

TEST_F(PageContent, WritesColourWidthAndDashOnlyOnChange) {
  EXPECT_EQ(Port().Flags() & (kPortPdf | kPortExport), kPortPdf | kPortExport);
  Port().Pen().SetSolid(1, RGBColor(255, 0, 0));
  Port().Line(0, 0, 100, 100);
  Port().Line(100, 0, 0, 100);
  Port().Pen().SetColor(RGBColor(0, 0, 255));
  Port().Line(0, 0, 10, 10);
  Port().Pen().SetAll(kPenDot, 3, RGBColor(0, 0, 255));
  Port().Line(0, 0, 10, 10);
  Port().Pen().SetSolid(0, RGBColor(0, 0, 255));
  Port().Line(0, 0, 10, 10);
  const std::vector<std::string> lines = Finish();
  EXPECT_EQ(CountLines(lines, "1 0 0 RG"), 1u);
  EXPECT_EQ(CountLines(lines, "0 0 1 RG"), 1u);
  EXPECT_EQ(CountLines(lines, "0.24 w"), 1u);
  EXPECT_EQ(CountLines(lines, "[] 0 d"), 2u);
  EXPECT_EQ(CountLines(lines, "[0 1.44] 0 d"), 1u);
  EXPECT_EQ(CountLines(lines, "0.02 w"), 1u);
  EXPECT_EQ(lines[3], "0 842 m");
  EXPECT_EQ(lines[4], "24 818 l");
}

TEST_F(PageContent, LeavesThePatternSpaceBeforeAPlainFill) {
  TGrBrushInfo hatch{kBrushHatched, RGBColor(0, 0, 0), 1};
  Port().FontsPort().Patterns().AddPattern(hatch);
  Port().FontsPort().Patterns().Items()[0]->Name = "/P9";
  Port().Pen().SetNone();
  Port().Brush().SetInfo(hatch);
  Port().Rectangle(0, 0, 10, 10);
  Port().Brush().SetSolid(RGBColor(0, 0, 0));
  Port().Rectangle(0, 0, 10, 10);
  const std::vector<std::string> lines = Finish();
  EXPECT_EQ(lines[0], "/CS1 cs 0 0 0 /P9 scn");
  EXPECT_EQ(CountLines(lines, "/DeviceRGB cs"), 1u);
  EXPECT_EQ(CountLines(lines, "0 0 0 rg"), 1u);
  EXPECT_EQ(CountLines(lines, "f*"), 2u);
}

TEST(PdfPatterns, HatchCellsAndTheHalftoneCheckerboard) {
  TMemStream stream;
  TPDFProcessor processor(stream);
  TPDFPatternsColl patterns;
  patterns.AddPattern({kBrushHatched, 0, kHatchPattern});
  patterns.AddPattern({kBrushHatched, 0, 4});
  patterns.AddPattern({kBrushHatched, 0, 1});
  patterns.AddPattern({kBrushHatched, 0, 4});
  ASSERT_EQ(patterns.Items().size(), 3u);
  EXPECT_EQ(patterns.Items()[0]->Hatch, 1);
  TPDFPatternItem cross(1);
  cross.Write(processor);
  TPDFPatternItem halftone(kHatchPattern);
  halftone.Write(processor);
  EXPECT_EQ(cross.Name, "/P2");
  EXPECT_EQ(halftone.Name, "/P4");
  const std::string_view pdf = stream.View();
  EXPECT_NE(pdf.find("/Resources 3 0 R"), std::string_view::npos);
  EXPECT_NE(pdf.find("3 0 obj\r\n<<\r\n/ProcSet [/PDF]\r\n>>"), std::string_view::npos);
  EXPECT_NE(pdf.find("/BBox [0 0 32 32]"), std::string_view::npos);
}

TEST_F(PageContent, SpacesWordsByTheirAdvancesAndSetsTheSpacingBack) {
  const TGrFontInfo font{20, 0, 0, "Arial"};
  Port().FontsPort().Reset();
  Port().FontsPort().Fonts().AddText(font, "a  b");
  Port().Font().SetInfo(font);
  const std::int32_t a = Port().Font().CharWidth('a');
  const std::int32_t blank = Port().Font().CharWidth(' ');
  const std::vector<std::int32_t> advances = {a, blank + 10, blank + 10, a};
  Port().TextOutDx(100, 100, "a  b", advances);
  Port().TextOut(100, 200, "");
  const std::vector<std::string> lines = Finish();
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "BT");
  EXPECT_EQ(lines[3], "(a) Tj");
  EXPECT_EQ(lines[4], PDFUnitsString(blank + 20, 4) + " Tw");
  EXPECT_EQ(lines[5], "( b) Tj");
  EXPECT_EQ(lines[6], "0 Tw");
  EXPECT_EQ(lines[7], "ET");
  EXPECT_EQ(CountLines(lines, "BT"), 1u);
}

TEST_F(PageContent, ATextWithoutItsFontFallsBackToAStandardFont) {
  Port().FontsPort().Reset();
  Port().Font().SetInfo({20, 0, 0, "Arial"});
  Port().TextOut(100, 100, "unseen");
  const std::vector<std::string> lines = Finish();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("/F1 "); }));
  Port().WriteFallbackFont();
  Port().WriteResourceEntries();
  EXPECT_NE(stream_.View().find("/BaseFont /Helvetica"), std::string_view::npos);
  EXPECT_NE(stream_.View().find("/Font <</F1 "), std::string_view::npos);
}

TEST_F(PageContent, TurnsUnderlinesWithTheText) {
  const TGrFontInfo font{40, kFontUnderline, 0, "Arial"};
  Port().FontsPort().Reset();
  Port().FontsPort().Fonts().AddText(font, "turned");
  Port().Font().SetInfo(font);
  Port().Font().SetEscapement(900);
  Port().TextOut(1000, 1000, "turned");
  const std::vector<std::string> lines = Finish();
  const auto move = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with(" m"); });
  ASSERT_NE(move, lines.end());
  // Text turned by 90 degrees runs up the page: its underline keeps one x and spans in y.
  std::istringstream from(*move);
  std::istringstream to(*(move + 1));
  double x1, y1, x2, y2;
  from >> x1 >> y1;
  to >> x2 >> y2;
  EXPECT_NEAR(x1, x2, 0.5);
  EXPECT_GT(y2 - y1, 50);
}

TEST(PdfBitmaps, RunLengthAndRowsOfEveryDepth) {
  EXPECT_EQ(EncodeRunLength(std::vector<std::uint8_t>(9, 255)), (std::vector<std::uint8_t>{248, 255, 128}));
  EXPECT_EQ(EncodeRunLength(std::vector<std::uint8_t>{10, 20, 30, 10, 20, 30}),
            (std::vector<std::uint8_t>{5, 10, 20, 30, 10, 20, 30, 128}));
  const std::vector<std::uint8_t> tail = EncodeRunLength(std::vector<std::uint8_t>{1, 2, 7, 7, 7, 7, 3});
  EXPECT_EQ(tail, (std::vector<std::uint8_t>{1, 1, 2, 253, 7, 0, 3, 128}));

  // Two rows of one 16-bit pixel, stored top row first (negative height): pure red above pure blue.
  const std::vector<std::uint8_t> pixels = {0x00, 0x7C, 0, 0, 0x1F, 0x00, 0, 0};
  const TPackedImage topDown{1, -2, 16, {}, pixels};
  EXPECT_EQ(PackedImageToRgb(topDown).value(), (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 255}));
  const TPackedImage bottomUp{1, 2, 16, {}, pixels};
  EXPECT_EQ(PackedImageToRgb(bottomUp).value(), (std::vector<std::uint8_t>{0, 0, 255, 255, 0, 0}));
  const TPackedImage cut{4, 4, 24, {}, pixels};
  EXPECT_FALSE(PackedImageToRgb(cut));
  const TPackedImage odd{1, 1, 12, {}, pixels};
  EXPECT_FALSE(PackedImageToRgb(odd));
}

TEST(PdfNames, FontNamesEscapeDelimitersAndKeysCompareWithoutCase) {
  EXPECT_EQ(PDFNameText("My (Font)/[x]%#"), "My#20#28Font#29#2F#5Bx#5D#25#23");
  EXPECT_EQ(PDFFontKey({20, kFontBold | kFontItalic, 0, "Arial"}), "Arial ,BoldItalic");
  TPDFFontsColl fonts;
  fonts.AddText({20, 0, 0, "Arial"}, "x");
  fonts.AddText({20, 0, 0, "arial"}, "y");
  fonts.AddText({20, kFontBold, 0, "Times New Roman"}, "");
  ASSERT_EQ(fonts.Items().size(), 2u);
  EXPECT_EQ(fonts.Items()[0]->SubsetTag, "AAAAAA+");
  EXPECT_EQ(fonts.Items()[1]->SubsetTag, "AAAAAB+");
  EXPECT_TRUE(fonts.Items()[0]->Glyphs.contains("120 /x"));
  EXPECT_TRUE(fonts.Items()[0]->Glyphs.contains("121 /y"));
  EXPECT_EQ(GlyphNameForChar('a', true), "alpha");
  EXPECT_EQ(GlyphNameForChar(0x80, false), "Euro");
}

TEST(PdfWriter, AnEmptyPageGivesTheSmallestFile) {
  RegisterDrawingKinds();
  auto document = TGraphDocument::CreateNamed(std::string("empty.vt2"));
  TMemStream stream;
  ASSERT_TRUE(WritePDFDocument(stream, *document, "empty.pdf", false));
  const std::vector<std::string> lines = LinesOf(stream.View());
  EXPECT_EQ(lines[0], "%PDF-1.3");
  EXPECT_EQ(lines[1].size(), 23u);
  EXPECT_EQ(CountLines(lines, "/Size 7"), 1u);
  EXPECT_EQ(CountLines(lines, "0000000000 65535 f"), 1u);
  EXPECT_EQ(CountLines(lines, "/ProcSet [/PDF /Text]"), 1u);
  EXPECT_EQ(lines.back(), "%%EOF");
  EXPECT_EQ(stream.View().find("/QORMolInfo"), std::string_view::npos);
  const std::size_t xref = stream.View().find("xref\r\n0 7\r\n");
  ASSERT_NE(xref, std::string_view::npos);
  // Each cross-reference line is 20 bytes with its CR LF.
  EXPECT_EQ(stream.View().substr(xref + 11 + 20, 20).substr(10, 10), " 00000 n\r\n");
}

TEST(PdfWriter, KidsBreakAfterEveryEighthReference) {
  TMemStream stream;
  TPDFProcessor processor(stream);
  const std::vector<std::int32_t> pages = {5, 11, 17, 23, 29, 35, 41, 47, 53};
  processor.WriteRefArray(pages, kKeyKids);
  const std::vector<std::string> lines = LinesOf(stream.View());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("/Kids [5 0 R 11 0 R"));
  EXPECT_TRUE(lines[0].ends_with("47 0 R"));
  EXPECT_EQ(lines[1], "53 0 R ]");
}

TEST(PdfWriter, EscapesBinaryStrings) {
  TMemStream stream;
  TPDFProcessor processor(stream);
  const std::vector<std::uint8_t> data = {'a', '(', ')', '\\', '\n', '\r', 0, 200};
  processor.WriteBinaryString(data, kKeyMolData);
  constexpr char kExpected[] = "/QORData (a\\(\\)\\\\\\n\\r\0\xC8)\r\n";
  EXPECT_EQ(stream.ToString(), std::string(kExpected, sizeof kExpected - 1));
}

TEST(PdfWriter, SampleDocumentEmbedsItsFontsAndPatterns) {
  const std::unique_ptr<TGraphDocument> document = MakeSampleDocument();
  TMemStream stream;
  ASSERT_TRUE(WritePDFDocument(stream, *document, "sample.pdf", false));
  const std::string_view pdf = stream.View();
  EXPECT_NE(pdf.find("/BaseFont /AAAAAA+Arial "), std::string_view::npos);
  EXPECT_NE(pdf.find("/FontFile2"), std::string_view::npos);
  EXPECT_NE(pdf.find("97 /alpha"), std::string_view::npos);
  EXPECT_NE(pdf.find("/ColorSpace << /CS1 [/Pattern /DeviceRGB] >>"), std::string_view::npos);
  EXPECT_NE(pdf.find("/Count 3"), std::string_view::npos);
  EXPECT_EQ(pdf.find("/Helvetica"), std::string_view::npos);
  // Pages 1 and 2 carry their structure; page 3 has none.
  std::size_t carried = 0;
  for (std::size_t at = pdf.find("/QORMolInfo "); at != std::string_view::npos; at = pdf.find("/QORMolInfo ", at + 1)) {
    ++carried;
  }
  EXPECT_EQ(carried, 2u);
  const std::size_t data = pdf.find("/QORData (");
  ASSERT_NE(data, std::string_view::npos);
  TMemStream carriedData(Unescaped(pdf.substr(data + 10)));
  carriedData.Skip(5);
  EXPECT_EQ(carriedData.ReadLong(), 1);
  carriedData.Skip(5);
  const std::unique_ptr<TEdMolecule> molecule = TEdMolecule::CreateFromStream(carriedData);
  EXPECT_EQ(molecule->Count(), 9);

  // The check script reads the sample's document, the PDF and the page drawn by the raster port.
  const char* folder = std::getenv("VENTROLO_PDF_SAMPLE_DIR");
  if (!folder) return;
  const std::filesystem::path out(folder);
  TSafeFileStream vt2(out / "sample.vt2");
  ASSERT_TRUE(document->SaveToStream("sample.vt2", vt2) && vt2.Close());
  // Drawn as read back, as the program draws the file that the check converts.
  TDosStream in(out / "sample.vt2", FileOpenMode::Read);
  const std::unique_ptr<TGraphDocument> loaded = TGraphDocument::Load("sample.vt2", in);
  const TDocumentPage& page = *loaded->GetPage(0);
  TRasterImage image(page.PageFormat().pageWidth, page.PageFormat().pageHeight);
  image.Fill(RGBColor(255, 255, 255));
  {
    const std::unique_ptr<TDeviceContext> dc = CreateRasterContext(image, 300);
    TDCPort port;
    port.BeginDraw(dc.get());
    page.Picture().Paint(port);
    port.EndDraw();
  }
  ASSERT_TRUE(image.SavePng(out / "sample_page1.png"));
}

TEST(PdfWriter, AStructureInsideAGroupIsCarriedAndPagesGetTheirBoxInPoints) {
  const std::unique_ptr<TGraphDocument> document = MakeSampleDocument();
  TPicture& second = document->GetPage(1)->Picture();
  ASSERT_NE(TDrawGroup::GroupAll(second), nullptr);
  ASSERT_EQ(second.ObjectCount(), 1);
  const std::optional<std::vector<std::uint8_t>> data = BuildMolData(second);
  ASSERT_TRUE(data);
  TMemStream carried(std::string(data->begin(), data->end()));
  carried.Skip(5);
  EXPECT_EQ(carried.ReadLong(), 1);
  EXPECT_FALSE(BuildMolData(document->GetPage(2)->Picture()));

  // A4 and Letter in dots of 1/300 inch.
  const std::int32_t sizes[][2] = {{2480, 3508}, {2550, 3300}, {2480, 3510}};
  for (std::int32_t i = 0; i < 3; ++i) {
    document->GetPage(i)->PageFormat().pageWidth = sizes[i][0];
    document->GetPage(i)->PageFormat().pageHeight = sizes[i][1];
  }
  TMemStream stream;
  ASSERT_TRUE(WritePDFDocument(stream, *document, "grouped.pdf", false));
  const std::vector<std::string> lines = LinesOf(stream.View());
  EXPECT_EQ(CountLines(lines, "/MediaBox [0 0 595.2 841.92]"), 1u);
  EXPECT_EQ(CountLines(lines, "/MediaBox [0 0 612 792]"), 1u);
  EXPECT_EQ(CountLines(lines, "/MediaBox [0 0 595.2 842.4]"), 1u);
  // Pages 1 and 2 still carry their structure.
  EXPECT_NE(stream.View().find("/QORMolInfo "), stream.View().rfind("/QORMolInfo "));
}

TEST(PdfFilter, ReportsAFileThatWasNotWrittenAndKeepsTheOldOne) {
  Sandbox sandbox;
  TempFolder folder;
  const std::unique_ptr<TGraphDocument> document = MakeSampleDocument();
  TPDFFilter filter;
  EXPECT_EQ(filter.GetExportKind(*document, true), kExportDocument);
  EXPECT_FALSE(filter.Export(folder / "none.pdf", nullptr, {.quiet = true}));
  EXPECT_FALSE(filter.Export(folder / "missing" / "x.pdf", document.get(), {.quiet = true}));
  const std::filesystem::path target = folder / "kept.pdf";
  WriteFile(target, "old content");
  const int result =
      RunWithFullDisk(4096, [&] { return filter.Export(target, document.get(), {.quiet = true}) ? 1 : 0; });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(target), "old content");
  ASSERT_TRUE(filter.Export(target, document.get(), {.quiet = true}));
  EXPECT_TRUE(ReadFile(target).starts_with("%PDF-1.3"));
}

}  // namespace
}  // namespace ventrolo::test
