#include "spectra/oned/graph_spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

#include <fmt/format.h>

#include "base/mem_stream.h"
#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/bridge/import_resize.h"
#include "filters/jcamp/jcamp_filter.h"
#include "filters/pdf/pdf_filter.h"
#include "metrics_port.h"
#include "spectra/oned/spectrum_builder.h"
#include "spectra/register_spectra.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

class GraphSpectrumTest : public ::testing::Test {
 protected:
  GraphSpectrumTest() {
    RegisterDocument();
    RegisterSpectra();
  }
  ~GraphSpectrumTest() override { FreeGraphRegistry(); }

  /// Curves of the given node counts, each a ramp from 0 to 10 in x.
  std::unique_ptr<TGraphSpectrum> Spectrum(std::initializer_list<std::size_t> counts) {
    TSpectrumSource source{
        .Caption = "^{13}C", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = false, .Curves = {}};
    source.Legend = true;
    for (const std::size_t count : counts) {
      TSpectrumCurveSource curve{.Name = "curve " + std::to_string(count), .X = {}, .Y = {}, .Sticks = false};
      for (std::size_t i = 0; i < count; ++i) {
        curve.X.push_back(10.0 * i / (count - 1.0));
        curve.Y.push_back(static_cast<double>(i % 7));
      }
      source.Curves.push_back(std::move(curve));
    }
    return CreateSpectrum1D(picture_, source, {0, 0, 1800, 900});
  }

  std::unique_ptr<TGraphObject> StoreAndLoad(const TGraphObject& object) {
    TMemStream stream;
    WriteGraphObject(stream, &object);
    stream.SeekTo(0);
    return ReadGraphObject(stream, picture_);
  }

  static void ExpectSameContent(const TGraphSpectrum& a, const TGraphSpectrum& b) {
    ASSERT_EQ(a.Curves.size(), b.Curves.size());
    for (std::size_t i = 0; i < a.Curves.size(); ++i) {
      ASSERT_EQ(a.Curves[i]->NodeCount(), b.Curves[i]->NodeCount());
      EXPECT_EQ(a.Curves[i]->Name, b.Curves[i]->Name);
      EXPECT_EQ(a.Curves[i]->DrawMode, b.Curves[i]->DrawMode);
      for (std::size_t n = 0; n < a.Curves[i]->NodeCount(); ++n) {
        EXPECT_EQ(a.Curves[i]->Nodes->Nodes[n].X, b.Curves[i]->Nodes->Nodes[n].X);
        EXPECT_EQ(a.Curves[i]->Nodes->Nodes[n].Y, b.Curves[i]->Nodes->Nodes[n].Y);
      }
    }
    ASSERT_EQ(a.CurvePens.Count(), b.CurvePens.Count());
    for (int i = 0; i < a.CurvePens.Count(); ++i) EXPECT_EQ(a.CurvePens.Value(i), b.CurvePens.Value(i));
    ASSERT_EQ(a.CurveBrushes != nullptr, b.CurveBrushes != nullptr);
    ASSERT_NE(a.Ruller, nullptr);
    ASSERT_NE(b.Ruller, nullptr);
    EXPECT_EQ(a.Ruller->GetFlags(), b.Ruller->GetFlags());
    EXPECT_EQ(a.Ruller->XFrom, b.Ruller->XFrom);
    EXPECT_EQ(a.Ruller->XTo, b.Ruller->XTo);
    EXPECT_EQ(a.Ruller->XTitle(), b.Ruller->XTitle());
    EXPECT_EQ(a.GridPenIndex, b.GridPenIndex);
    EXPECT_EQ(a.BackBrushIndex, b.BackBrushIndex);
    EXPECT_EQ(a.RullerFontIndex, b.RullerFontIndex);
    EXPECT_EQ(a.StyleCount(), b.StyleCount());
    ASSERT_EQ(a.Legend != nullptr, b.Legend != nullptr);
    if (a.Legend) {
      EXPECT_EQ(a.Legend->Flags, b.Legend->Flags);
    }
    ASSERT_EQ(a.Labels != nullptr, b.Labels != nullptr);
    if (a.Labels) {
      EXPECT_EQ(a.Labels->Flags, b.Labels->Flags);
      // Labels of equal key come back in another order, so compare them as a set of texts and points.
      std::multiset<std::tuple<std::string, float, float, float>> left, right;
      for (const auto& l : a.Labels->Labels) left.insert({l->Text, l->Peak.X, l->Peak.Y, l->Height});
      for (const auto& l : b.Labels->Labels) right.insert({l->Text, l->Peak.X, l->Peak.Y, l->Height});
      EXPECT_EQ(left, right);
    }
    ASSERT_EQ(a.Caption != nullptr, b.Caption != nullptr);
    if (a.Caption) {
      EXPECT_EQ(a.Caption->Text, b.Caption->Text);
      EXPECT_EQ(a.Caption->FontIndex, b.Caption->FontIndex);
    }
  }

  Sandbox sandbox_;
  TPicture picture_{nullptr, 300};
};

// The own data of a bare spectrum, byte by byte: every field in its place and width.
TEST_F(GraphSpectrumTest, ABareSpectrumStoresItsFieldsInTheirPlaces) {
  TGraphSpectrum spectrum(&picture_);
  spectrum.Margins = {1, 2, 3, 4};
  spectrum.CurvePenIndex = 5;
  spectrum.RullerFontIndex = -2;
  spectrum.GridPenIndex = 7;
  spectrum.BackBrushIndex = 0x0A0B0C0D;
  for (const bool extended : {false, true}) {
    SCOPED_TRACE(extended);
    spectrum.ExtOption = extended ? 1 : 0;
    TMemStream stream;
    spectrum.StoreData(stream);
    const std::vector<std::uint8_t> bytes = stream.TakeBytes();
    const std::vector<std::uint8_t> first{0x10, 1,    0,    2,    0,    3,    0,    4,    0,    5,    0,    0xFF,
                                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                          0xFF, 0xFE, 0xFF, 0,    0,    0,    0,    0,    7,    0};
    ASSERT_EQ(bytes.size(), extended ? first.size() + 11 : first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), bytes.begin()));
    if (!extended) continue;
    EXPECT_EQ(bytes[34], 0x12);  // second flags: curve extensions and the value block
    EXPECT_EQ(bytes[39], 1);     // the value block's header holds one byte,
    EXPECT_EQ(bytes[40], 0x04);  // the block flags: the background brush alone
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 41, bytes.end()),
              (std::vector<std::uint8_t>{0x0D, 0x0C, 0x0B, 0x0A}));
  }
}

TEST_F(GraphSpectrumTest, StoresAndCopiesEveryField) {
  const std::unique_ptr<TGraphSpectrum> spectrum = Spectrum({50, 20, 3});
  spectrum->Margins = {4, 5, 6, 7};
  spectrum->Curves[1]->OnTop = true;
  spectrum->AddTriangle(5, 3, 0xC00000);
  spectrum->AddPeakLabel(5, 3, "5.00");
  spectrum->AddPeakLabel(2, 6, "2.00");
  spectrum->Labels->Labels.front()->StyleIndex = spectrum->RullerFontIndex;
  spectrum->AddDeltaItem(2, 1, 4, 1, "2.00");
  spectrum->DeltaStyleIndex1 = spectrum->LabelPenIndex;
  spectrum->DeltaStyleIndex2 = spectrum->RullerFontIndex;
  spectrum->AddFilledRegion(6, 7, std::pair(1.0, 2.0));
  spectrum->AddMarkedRegion(1, 3, 2, "CH2", false);
  spectrum->AddMarkedRegion(4, 5, 3, "CH");
  const std::unique_ptr<TGraphObject> read = StoreAndLoad(*spectrum);
  const auto* loaded = dynamic_cast<const TGraphSpectrum*>(read.get());
  ASSERT_NE(loaded, nullptr);
  ExpectSameContent(*spectrum, *loaded);
  EXPECT_EQ(loaded->Margins, spectrum->Margins);
  EXPECT_TRUE(loaded->Curves[1]->OnTop);
  ASSERT_NE(loaded->Triangles, nullptr);
  ASSERT_EQ(loaded->Triangles->Marks.size(), 1u);
  EXPECT_EQ(loaded->Triangles->Colour, 0xC00000u);
  EXPECT_EQ(loaded->Triangles->Marks[0].At, spectrum->Triangles->Marks[0].At);
  EXPECT_EQ(loaded->Triangles->Marks[0].At, spectrum->FramePoint(5, 3));
  EXPECT_EQ(loaded->Curves[0]->Group, 2);
  ASSERT_NE(loaded->Labels, nullptr);
  EXPECT_TRUE(loaded->Labels->HasStyledLabels());
  ASSERT_NE(loaded->DeltaItems, nullptr);
  ASSERT_EQ(loaded->DeltaItems->Items.size(), 1u);
  EXPECT_EQ(loaded->DeltaItems->Items[0].Text, "2.00");
  EXPECT_EQ(loaded->DeltaItems->Items[0].X2, spectrum->DeltaItems->Items[0].X2);
  EXPECT_EQ(loaded->DeltaStyleIndex1, spectrum->LabelPenIndex);
  EXPECT_EQ(loaded->DeltaStyleIndex2, spectrum->RullerFontIndex);
  ASSERT_NE(loaded->FilledRegions, nullptr);
  ASSERT_EQ(loaded->FilledRegions->Regions.size(), 1u);
  EXPECT_EQ(loaded->FilledRegions->Regions[0].Y, spectrum->FilledRegions->Regions[0].Y);
  const auto& regions = loaded->Labels->Regions->Regions;
  ASSERT_EQ(regions.size(), 2u);
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const TMarkedRegion& written = *spectrum->Labels->Regions->Regions[i];
    EXPECT_EQ(regions[i]->Text, written.Text);
    EXPECT_EQ(regions[i]->Above, written.Above);
    EXPECT_EQ(regions[i]->X1, written.X1);
    EXPECT_EQ(regions[i]->Level, written.Level);
  }
  EXPECT_FALSE(regions[1]->Above);  // the wider one goes last

  const std::unique_ptr<TGraphObject> copy = loaded->Clone(picture_);
  ExpectSameContent(*spectrum, dynamic_cast<const TGraphSpectrum&>(*copy));
}

TEST_F(GraphSpectrumTest, ManyNodesMakeTheOtherKind) {
  for (const auto& [nodes, kind] :
       {std::pair<std::size_t, std::uint8_t>{8189, kGraphSpectrum}, {8190, kGraphSpectrumNodes}}) {
    const std::unique_ptr<TGraphSpectrum> spectrum = Spectrum({10, nodes});
    EXPECT_EQ(spectrum->GetKind(), kind);
    const std::unique_ptr<TGraphObject> read = StoreAndLoad(*spectrum);
    ASSERT_NE(dynamic_cast<const TGraphSpectrum*>(read.get()), nullptr);
    EXPECT_EQ(read->Kind, kind);
    EXPECT_EQ(dynamic_cast<const TGraphSpectrum&>(*read).Curves[1]->NodeCount(), nodes);
  }
}

TEST_F(GraphSpectrumTest, ACopyLeavesOutACurveWithoutNodesTogetherWithItsPenAndBrush) {
  const std::unique_ptr<TGraphSpectrum> spectrum = Spectrum({5, 5, 5});
  spectrum->Curves[1]->Nodes.reset();
  spectrum->CurveBrushes = std::make_unique<TIntegerColl>();
  for (const std::int32_t brush : {-1, 7, 8}) spectrum->CurveBrushes->Add(brush);
  const std::int32_t lastPen = spectrum->CurvePens.Value(2);
  const std::unique_ptr<TGraphObject> copy = spectrum->Clone(picture_);
  const auto& copied = dynamic_cast<const TGraphSpectrum&>(*copy);
  ASSERT_EQ(copied.Curves.size(), 2u);
  ASSERT_EQ(copied.CurvePens.Count(), 2);
  EXPECT_EQ(copied.CurvePens.Value(1), lastPen);
  ASSERT_EQ(copied.CurveBrushes->Count(), 2);
  EXPECT_EQ(copied.CurveBrushes->Value(1), 8);
}

TEST_F(GraphSpectrumTest, MoreCurvesThanTheCountHoldsFailTheStore) {
  std::unique_ptr<TGraphSpectrum> spectrum = Spectrum({3});
  while (spectrum->Curves.size() <= TGraphSpectrum::kMaxStoredCurves) {
    spectrum->AddCurve(std::make_unique<TBaseSpectrum>(*spectrum->Curves[0]), spectrum->CurvePenIndex, -1);
  }
  TMemStream stream;
  EXPECT_THROW(spectrum->Store(stream), EFail);
  EXPECT_EQ(stream.GetSize(), 0);
}

TEST_F(GraphSpectrumTest, OwnDataThatCannotBeReadAreKeptAsTheyCame) {
  const std::unique_ptr<TGraphSpectrum> spectrum = Spectrum({4});
  spectrum->Labels = std::make_unique<TGraphLabelList>();
  spectrum->Labels->Flags = 0xBEEF;
  TMemStream data;
  spectrum->StoreData(data);
  const auto memory = data.GetMemory();
  std::string own(reinterpret_cast<const char*>(memory.data()), memory.size());
  // The empty label list: its flags, no labels, then the version and count of its marked regions.
  const std::size_t list = own.find(std::string("\xEF\xBE\0\0\0\0\0", 7));
  ASSERT_NE(list, std::string::npos);
  own[list + 5] = 1;  // one marked region is announced, and none follows
  struct TRaw : TGraphSpectrum {
    using TGraphSpectrum::TGraphSpectrum;
    void StoreData(TBaseStream& stream) const override { stream.Write(Raw.data(), Raw.size()); }
    std::string Raw;
  } raw(*spectrum, &picture_);
  raw.Raw = own;
  TMemStream stream;
  WriteGraphObject(stream, &raw);
  stream.SeekTo(0);
  const std::unique_ptr<TGraphObject> read = ReadGraphObject(stream, picture_);
  const auto* stored = dynamic_cast<const TStoredSpectrum*>(read.get());
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->RawData(), own);
}

TEST_F(GraphSpectrumTest, JcampSpectraComeWithTheirUnitsAndDirections) {
  TJcampSpectrum nmr{.Title = "ethanol",
                     .DataType = "NMR SPECTRUM",
                     .XUnits = "PPM",
                     .YUnits = "",
                     .X = {10, 5, 0},
                     .Y = {1, 3, 2},
                     .Peaks = {},
                     .Sticks = false};
  TJcampSpectrum ms{.Title = "ms",
                    .DataType = "MASS SPECTRUM",
                    .XUnits = "M/Z",
                    .YUnits = "RELATIVE ABUNDANCE",
                    .X = {15, 31, 46},
                    .Y = {20, 100, 30},
                    .Peaks = {},
                    .Sticks = true};
  const std::unique_ptr<TPicture> picture = PictureOfSpectra({nmr, ms}, 300);
  ASSERT_EQ(picture->ObjectCount(), 2);
  const auto& first = dynamic_cast<const TGraphSpectrum&>(*picture->Objects().At(0));
  const auto& second = dynamic_cast<const TGraphSpectrum&>(*picture->Objects().At(1));
  EXPECT_TRUE(first.Ruller->GetFlags() & kRulerXLeftwards);
  EXPECT_FALSE(first.Ruller->GetFlags() & kRulerVertical);
  EXPECT_EQ(first.Ruller->XTitle(), "ppm");
  EXPECT_EQ(first.Curves[0]->Name, "ethanol");
  EXPECT_TRUE(second.Ruller->GetFlags() & kRulerXRightwards);
  EXPECT_EQ(second.Curves[0]->DrawMode, kCurveSticks);
  EXPECT_GT(second.Rect.Top, first.Rect.Bottom);
  const TCurveExtent extent = CurveExtentInUnits(first, *first.Curves[0]);
  EXPECT_EQ(extent.Points, 3u);
  EXPECT_NEAR(extent.FirstX, 10, 1e-4);
  EXPECT_NEAR(extent.LastX, 0, 1e-4);
  EXPECT_NEAR(extent.MaxY, 3, 1e-4);
}

TEST_F(GraphSpectrumTest, AnImportedSpectrumShowsTheSampleAndTheAcquisitionInItsParameterBlock) {
  const std::string text =
      "##TITLE=ethyl benzoate\n##JCAMP-DX=5.01\n##DATA TYPE=NMR SPECTRUM\n##ORIGIN=lab 3\n"
      "##.OBSERVE NUCLEUS=^13C\n##.SOLVENT NAME=CDCl3\n##.OBSERVE FREQUENCY=100.6\n##TEMPERATURE=25\n"
      "##LONGDATE=2024/05/01\n##DATE=24/05/01\n##.PULSE SEQUENCE=zgpg30\n##XUNITS=PPM\n##YUNITS=ARBITRARY UNITS\n"
      "##FIRSTX=200\n##LASTX=0\n##NPOINTS=3\n##YFACTOR=1\n##XYDATA=(X++(Y..Y))\n200 1 5 2\n##END=\n";
  const std::vector<TJcampSpectrum> read = ReadJcamp(text);
  const std::unique_ptr<TPicture> picture = PictureOfSpectra(read, 300);
  const auto& spectrum = dynamic_cast<const TGraphSpectrum&>(*picture->Objects().At(0));
  ASSERT_NE(spectrum.Parameters, nullptr);
  using Entries = std::vector<std::pair<std::string, std::string>>;
  // The sample first, then after a block break how it was measured; the later DATE adds no second date.
  EXPECT_EQ(spectrum.Parameters->Entries, (Entries{{"Origin", "lab 3"},
                                                   {"Solvent", "CDCl3"},
                                                   {"Temperature",
                                                    "25 \xB0"
                                                    "C"},
                                                   {"Date", "2024/05/01"},
                                                   {"-", "-"},
                                                   {"Nucleus", "13C"},
                                                   {"Frequency", "100.6 MHz"},
                                                   {"Pulse sequence", "zgpg30"},
                                                   {"Points", "3"}}));
  const auto* names = dynamic_cast<const TFontStyle*>(spectrum.GetStyleAt(spectrum.Parameters->FirstFontIndex));
  const auto* values = dynamic_cast<const TFontStyle*>(spectrum.GetStyleAt(spectrum.Parameters->SecondFontIndex));
  ASSERT_TRUE(names && values);
  EXPECT_TRUE(names->Info().Style & kFontBold);
  EXPECT_FALSE(values->Info().Style & kFontBold);
  // The block stands between the caption and the plot.
  EXPECT_GT(spectrum.PlotRect.Top, spectrum.Caption->CaptionRect.Bottom);
  EXPECT_GE(spectrum.Parameters->Picture->Objects().Count(), 16);

  // A file that names none of these parameters gives a spectrum without a block.
  TJcampSpectrum bare = read[0];
  bare.SampleParameters.clear();
  bare.AcquisitionParameters.clear();
  EXPECT_EQ(dynamic_cast<const TGraphSpectrum&>(*PictureOfSpectra({bare}, 300)->Objects().At(0)).Parameters, nullptr);
}

TEST_F(GraphSpectrumTest, ManySpectraGoOnToFurtherPagesAndALargeDrawingIsShrunkOntoThePage) {
  const TJcampSpectrum ms{.Title = "ms",
                          .DataType = "MASS SPECTRUM",
                          .XUnits = "M/Z",
                          .YUnits = "RELATIVE ABUNDANCE",
                          .X = {15, 31, 46},
                          .Y = {20, 100, 30},
                          .Peaks = {},
                          .Sticks = true};
  const std::unique_ptr<TGraphDocument> document = TGraphDocument::CreateNamed("stack.jdx");
  PlaceSpectraOnPages(std::vector<TJcampSpectrum>(20, ms), *document);
  EXPECT_GT(document->PageCount(), 4);
  int placed = 0;
  for (std::int32_t index = 0; index < document->PageCount(); ++index) {
    const TPageStruct& format = *document->GetPageFormat(index);
    const TPicture& page = *document->GetPagePicture(index);
    EXPECT_GT(page.ObjectCount(), 0) << "page " << index;
    placed += page.ObjectCount();
    EXPECT_LE(page.GetBounds().Bottom, static_cast<float>(format.pageHeight - format.marginBottom)) << index;
  }
  EXPECT_EQ(placed, 20);

  TPicture drawing(nullptr, 300);
  TSpectrumSource wide{.Caption = "wide", .XTitle = "ppm", .YTitle = "", .Curves = {}};
  wide.Curves.push_back({.Name = "c", .X = {0, 1, 2}, .Y = {0, 1, 0}, .Sticks = false});
  drawing.Insert(CreateSpectrum1D(drawing, wide, {-2000, 500, 9000, 6000}));
  const std::unique_ptr<TPageStruct> format = TPageStruct::CreateDefault();
  FitOntoPage(drawing, format.get());
  const TRRect bounds = drawing.GetBounds();
  EXPECT_GE(bounds.Left, 0);
  EXPECT_LE(bounds.Right, static_cast<float>(format->pageWidth));
  EXPECT_LE(bounds.Bottom, static_cast<float>(format->pageHeight));
}

TEST_F(GraphSpectrumTest, APdfExportAsksOnlyAboutA2DSpectrumOnAColouredBackground) {
  struct TBackground : TSpecGraphObject {
    using TSpecGraphObject::TSpecGraphObject;
    std::int32_t BackgroundPenIndex() const override { return Pen; }
    std::int32_t Pen = -1;
  };
  const struct {
    std::uint8_t kind;
    TColor color;
    bool coloured;
  } cases[] = {
      {kGraphSpectrum2D, 0x0000FF, true},  {kGraphSpectrum2D, 0x808080, false}, {kGraphSpectrum2D, 0xFFFFFF, false},
      {kGraphSpectrum2D, 0x000000, false}, {kGraphSpectrum, 0x0000FF, false},
  };
  RegisterSpectrumFilters();
  for (const auto& c : cases) {
    std::unique_ptr<TGraphDocument> document = TGraphDocument::CreateNamed("spectra");
    auto spectrum = std::make_unique<TBackground>(c.kind, document->CurrentPicture());
    EXPECT_FALSE(spectrum->HasColouredBackground());  // no background pen yet
    spectrum->Pen = spectrum->AddPenStyle({.Width = 1, .Style = kPenSolid, .Color = c.color});
    EXPECT_EQ(spectrum->HasColouredBackground(), c.coloured) << std::hex << c.color;
    document->CurrentPicture()->Insert(std::move(spectrum));
    EXPECT_EQ(HasColouredSpectra(*document), c.coloured);
  }
}

TEST_F(GraphSpectrumTest, ACaptionWithoutAFontStyleTakesNoRoom) {
  TGraphSpecCaption caption;
  caption.Text = "caption";
  const TFontStyle font({.Size = 20, .Style = 0, .Color = 0, .Name = "Arial"}, 300);
  for (const auto& [text, style, visible, taken] : {std::tuple{"caption", &font, true, 3 * font.GetHeight() / 2},
                                                    {"caption", nullptr, true, 0},
                                                    {"", &font, true, 0},
                                                    {"caption", &font, false, 0}}) {
    caption.Text = text;
    caption.Visible = visible;
    TRRect area{0, 100, 500, 400};
    caption.TakeSpace(area, style);
    EXPECT_EQ(area.Top, 100.0f + static_cast<float>(taken)) << text << " " << visible;
  }
}

TEST_F(GraphSpectrumTest, TheLegendListsCurvesWithNodesAndTakesTheBottomBand) {
  const TFontStyle font({.Size = 20, .Style = 0, .Color = 0, .Name = "Arial"}, 300);
  TGraphSpecLegend legend;
  const std::vector<TGraphSpecLegend::TCandidate> curves{{"", true}, {"hidden", false}, {"", true}, {"", true}};
  TRRect area{0, 0, 3000, 900};
  legend.TakeSpace(area, curves, &font, 300);
  ASSERT_EQ(legend.Entries.size(), 3u);
  EXPECT_EQ(legend.Entries[0].Name, "Curve1");
  EXPECT_EQ(legend.Entries[2].Name, "Curve4");
  EXPECT_EQ(legend.Entries[1].TextAt.Y, legend.Entries[0].TextAt.Y);  // one row on a wide plot
  EXPECT_GT(legend.Entries[1].TextAt.X, legend.Entries[0].TextAt.X);
  EXPECT_LT(area.Bottom, 900.0f);
  EXPECT_GE(legend.Entries[0].Sample.Top, static_cast<std::int32_t>(area.Bottom));

  legend.Flags = kLegendShown | kLegendRowEach;
  area = {0, 0, 3000, 900};
  legend.TakeSpace(area, curves, &font, 300);
  EXPECT_GT(legend.Entries[1].TextAt.Y, legend.Entries[0].TextAt.Y);

  for (const auto& [flags, style] : {std::pair<std::uint8_t, const TFontStyle*>{0, &font}, {kLegendShown, nullptr}}) {
    legend.Flags = flags;
    area = {0, 0, 3000, 900};
    legend.TakeSpace(area, curves, style, 300);
    EXPECT_EQ(area.Bottom, 900.0f);
    EXPECT_TRUE(legend.Entries.empty());
  }
}

TEST_F(GraphSpectrumTest, LegendNamesAreWrittenWithTheirMarkupAndLineBreaks) {
  const TFontStyle font({.Size = 20, .Style = 0, .Color = 0, .Name = "Arial"}, 300);
  EXPECT_LT(TGraphSpecLegend::NameWidth(font, "^{13}C"), font.TextWidth("^{13}C"));
  EXPECT_EQ(TGraphSpecLegend::NameWidth(font, "CDCl_{3}\r\nbroad"), TGraphSpecLegend::NameWidth(font, "CDCl_{3}"));
  TGraphSpecLegend legend;
  const std::vector<TGraphSpecLegend::TCandidate> curves{{"^{13}C", true}, {"CDCl_{3}\r\nbroad", true}};
  TRRect area{0, 0, 3000, 900};
  legend.TakeSpace(area, curves, &font, 300);
  ASSERT_EQ(legend.Entries.size(), 2u);
  // The two-line name makes the band two lines high, and its sample as high as its name.
  EXPECT_EQ(legend.Entries[1].Sample.Bottom - legend.Entries[1].Sample.Top, 2 * font.GetHeight());
  TMetricsPort port;
  legend.PaintNames(port, font.Info(), font.GetHeight());
  ASSERT_EQ(port.Texts.size(), 5u);  // "13", "C"; "CDCl", "3"; "broad"
  EXPECT_EQ(port.Texts[0].Text, "13");
  EXPECT_TRUE(port.Texts[0].Style & kFontSuperscript);
  EXPECT_EQ(port.Texts[1].Text, "C");
  EXPECT_EQ(port.Texts[1].At.X, port.Texts[0].At.X + port.Texts[0].Width);
  EXPECT_TRUE(port.Texts[3].Style & kFontSubscript);
  EXPECT_EQ(port.Texts[4].Text, "broad");
  EXPECT_EQ(port.Texts[4].At.Y, port.Texts[2].At.Y + font.GetHeight());
}

TEST_F(GraphSpectrumTest, ATriangleMarkHangsATenthOfAnInchBelowItsPointInsideThePlot) {
  EXPECT_EQ(TGrTriangles::Outline({100, 100}, 300),
            (std::vector<TPoint>{{100, 100}, {85, 130}, {115, 130}, {100, 100}}));
  // Half a tenth of an inch is 4.5 pixels at 90 dpi and 7.5 at 150: each corner rounds half away from zero.
  EXPECT_EQ(TGrTriangles::Outline({100, 100}, 90),
            (std::vector<TPoint>{{100, 100}, {96, 109}, {105, 109}, {100, 100}}));
  EXPECT_EQ(TGrTriangles::Outline({100, 100}, 150),
            (std::vector<TPoint>{{100, 100}, {93, 115}, {108, 115}, {100, 100}}));
  EXPECT_EQ(TGrTriangles::Outline({-100, 0}, 90), (std::vector<TPoint>{{-100, 0}, {-105, 9}, {-96, 9}, {-100, 0}}));
  TGrTriangles marks;
  marks.Add(0, 0);
  marks.Add(100, 100);  // on the plot's right and bottom edges: outside
  marks.Layout({10, 20, 110, 220});
  EXPECT_EQ(marks.Marks[0].Dev, (TPoint{10, 20}));
  EXPECT_EQ(marks.Marks[1].Dev, (TPoint{110, 220}));
  TMemStream stream;
  marks.Store(stream);
  stream.SeekTo(0);
  EXPECT_EQ(TGrTriangles::Load(stream)->Marks.size(), 2u);
  // A list cut short keeps the marks read before the cut; one cut inside its header is refused.
  const auto memory = stream.GetMemory();
  const std::string_view bytes(reinterpret_cast<const char*>(memory.data()), memory.size());
  for (const auto& [keep, marks] : std::vector<std::pair<std::size_t, std::size_t>>{{9, 1}, {5, 1}, {14, 0}}) {
    TFixedMemStream cut(bytes.substr(0, bytes.size() - keep));
    EXPECT_EQ(TGrTriangles::Load(cut)->Marks.size(), marks) << keep;
  }
  TFixedMemStream header(bytes.substr(0, 6));
  EXPECT_THROW(TGrTriangles::Load(header), EFail);
}

TEST_F(GraphSpectrumTest, WidthMarksDrawInsideThePlotOnlyAndComeBackReversed) {
  TGraphFWHHList list;
  list.Flags = 1;
  TGraphFWHH inside{.Flags = 1, .Key = -1, .PeakX = 50, .X1 = 40, .Y1 = 80, .X2 = 60, .Y2 = 20, .HalfY = 50};
  TGraphFWHH beside = inside;  // wholly right of the plot
  beside.PeakX = 150;
  beside.X1 = 140;
  beside.X2 = 160;
  TGraphFWHH above = inside;  // wholly above it
  above.Y1 = -30;
  above.Y2 = -10;
  above.HalfY = -20;
  for (const TGraphFWHH& mark : {inside, beside, above}) list.Insert(mark);
  list.Layout({0, 0, 1000, 1000});
  TMetricsPort port;
  list.Paint(port);
  // The half-height line with its two end bars and the vertical line with its tick at the bottom.
  ASSERT_EQ(port.Shapes.size(), 5u);
  for (const auto& shape : port.Shapes) {
    for (const TPoint& p : shape.Points) EXPECT_TRUE(p.X >= 0 && p.X <= 1000 && p.Y >= 0 && p.Y <= 1000);
  }
  list.Flags = 0x10;  // none of the shown bits
  port.Shapes.clear();
  list.Paint(port);
  EXPECT_TRUE(port.Shapes.empty());

  TMemStream stream;
  list.Store(stream);
  stream.SeekTo(0);
  const std::unique_ptr<TGraphFWHHList> read = TGraphFWHHList::Load(stream);
  ASSERT_EQ(read->Marks.size(), 3u);
  EXPECT_EQ(read->Marks[0].PeakX, list.Marks[2].PeakX);
  EXPECT_EQ(read->Marks[2].PeakX, list.Marks[0].PeakX);
}

TEST_F(GraphSpectrumTest, TheParameterBlockTakesTheTopOfThePlotInTheDefaultFontWithoutAFontStyle) {
  const std::unique_ptr<TGraphSpectrum> spectrum = Spectrum({50});
  const TRRect plain = spectrum->PlotRect;
  spectrum->Parameters = std::make_unique<TGraphSpecParameters>();
  spectrum->Parameters->FirstFontIndex = 99;  // no style there
  spectrum->Parameters->SecondFontIndex = spectrum->RullerFontIndex;
  for (const auto& [name, value] : {std::pair{"Frequency", "400 MHz"}, {"-", "-"}, {"Scans", "16"}}) {
    spectrum->Parameters->Add(name, value);
  }
  spectrum->Parameters->Visible = false;
  spectrum->Relayout();
  EXPECT_EQ(spectrum->PlotRect, plain);
  spectrum->Parameters->Visible = true;
  spectrum->Relayout();
  EXPECT_EQ(spectrum->Parameters->FirstFont.Name, DefaultFontInfo().Name);
  EXPECT_EQ(spectrum->Parameters->FirstFont.Size, DefaultFontInfo().Size);
  EXPECT_EQ(spectrum->Parameters->SecondFont.Size, 18);
  EXPECT_GT(spectrum->PlotRect.Top, plain.Top);
  EXPECT_EQ(spectrum->PlotRect.Bottom, plain.Bottom);
  // Two blocks of one line each: the names and values of both are on the picture.
  EXPECT_GE(spectrum->Parameters->Picture->Objects().Count(), 4);
  const std::unique_ptr<TGraphObject> copy = spectrum->Clone(picture_);
  const auto& copied = dynamic_cast<const TGraphSpectrum&>(*copy);
  ASSERT_NE(copied.Parameters, nullptr);
  EXPECT_EQ(copied.PlotRect, spectrum->PlotRect);
}

TEST_F(GraphSpectrumTest, PartsArePaintedInTheirOrderWithTheirOwnStyles) {
  constexpr TColor kLabelText = 0x0000C0, kLabelPen = 0x00C000, kWidthPen = 0xC00000, kTriangle = 0x406080,
                   kBack = 0xF0E0D0;
  for (const bool withLabels : {true, false}) {
    const std::unique_ptr<TGraphSpectrum> spectrum = Spectrum({200});
    if (withLabels) spectrum->AddPeakLabel(5, 3, "5.00");
    spectrum->AddWidthMark(5, 1.5, 4.5, 5.5, 0, 3);
    spectrum->AddTriangle(5, 3, kTriangle);
    spectrum->LabelPenIndex = spectrum->AddPenStyle({.Width = 0, .Style = kPenSolid, .Color = kLabelPen});
    TGrFontInfo font = dynamic_cast<const TFontStyle&>(*spectrum->GetStyleAt(spectrum->LabelFontIndex)).Info();
    font.Color = kLabelText;
    spectrum->LabelFontIndex = spectrum->AddFontStyle(font);
    spectrum->FWHHPenIndex = spectrum->AddPenStyle({.Width = 0, .Style = kPenSolid, .Color = kWidthPen});
    spectrum->BackBrushIndex = spectrum->AddBrushStyle({.Kind = kBrushSolid, .Color = kBack});
    // No integrals: their pen and font are selected all the same, and the label step goes on from them.
    spectrum->IntegralPenIndex = spectrum->AddPenStyle({.Width = 7, .Style = kPenSolid, .Color = 0x123456});
    spectrum->ClearRectOn = true;
    spectrum->ClearRect = {100, 100, 300, 200};
    spectrum->Relayout();
    TMetricsPort port;
    spectrum->Paint(port);

    const auto first = [&](const std::function<bool(const TMetricsPort::TShape&)>& is) {
      const auto at = std::find_if(port.Shapes.begin(), port.Shapes.end(), is);
      return at == port.Shapes.end() ? -1 : static_cast<int>(at - port.Shapes.begin());
    };
    const int clear = first([](const auto& s) { return s.Kind == 'r' && s.Points[0] == TPoint{100, 100}; });
    ASSERT_GE(clear, 0);
    EXPECT_EQ(port.Shapes[clear].Pen.Style, kPenNone);
    EXPECT_EQ(port.Shapes[clear].Brush.Color, kBack);
    const int curve = first([&](const auto& s) { return s.Pen.Color == 0 && s.Points.size() > 20; });
    EXPECT_LT(clear, curve);
    const int widths = first([](const auto& s) { return s.Pen.Color == kWidthPen; });
    const int triangle = first([](const auto& s) { return s.Kind == 'p' && s.Brush.Color == kTriangle; });
    ASSERT_GE(widths, 0);
    EXPECT_LT(widths, triangle);
    if (withLabels) {
      // The label's tick and leader take the colour of its text, and come before the marks.
      const int label = first([](const auto& s) { return s.Pen.Color == kLabelText; });
      ASSERT_GE(label, 0);
      EXPECT_LT(label, widths);
      EXPECT_EQ(port.Shapes[label].Pen.Width, 0);
      EXPECT_EQ(first([](const auto& s) { return s.Pen.Color == kLabelPen; }), -1);
    }
  }
}

TEST_F(GraphSpectrumTest, CurvesOnTopComeLastInTheirRunAndTheCurrentCurveLastOfAll) {
  struct TCase {
    std::vector<std::uint8_t> groups;
    std::vector<bool> onTop;
    std::int32_t current;
    std::vector<std::size_t> order;
  };
  const std::vector<TCase> cases{{{2, 2, 2}, {false, true, false}, -1, {0, 2, 1}},
                                 {{2, 2, 2}, {false, true, false}, 0, {2, 1, 0}},
                                 {{1, 2, 1}, {true, true, true}, -1, {0, 1, 2}}};
  for (const TCase& c : cases) {
    const std::unique_ptr<TGraphSpectrum> spectrum = Spectrum({50, 50, 50});
    for (std::size_t i = 0; i < 3; ++i) {
      spectrum->Curves[i]->Group = c.groups[i];
      spectrum->Curves[i]->OnTop = c.onTop[i];
      spectrum->CurvePens.AtPut(
          static_cast<int>(i),
          spectrum->AddPenStyle({.Width = 0, .Style = kPenSolid, .Color = static_cast<TColor>(0x10 + i)}));
    }
    spectrum->CurrentCurve = c.current;
    spectrum->Legend.reset();  // whose samples come after the curves
    TMetricsPort port;
    spectrum->Paint(port);
    std::vector<std::size_t> painted;
    for (const auto& shape : port.Shapes) {
      const TColor colour = shape.Pen.Color;
      if (colour >= 0x10 && colour < 0x13 && (painted.empty() || painted.back() != colour - 0x10))
        painted.push_back(colour - 0x10);
    }
    EXPECT_EQ(painted, c.order) << c.current;
  }
}

TEST_F(GraphSpectrumTest, MarginsNeedTwiceTheirRoomAndTheBackgroundShowsOnlyInXorMode) {
  for (const auto& [rect, plot] : std::vector<std::pair<TRRect, TRRect>>{
           {{0, 0, 40, 30}, {0, 0, 40, 30}}, {{0, 0, 41, 41}, {10, 10, 31, 31}}, {{0, 0, 41, 30}, {10, 0, 31, 30}}}) {
    TGraphSpectrum bare(&picture_);
    bare.Rect = rect;
    bare.Margins = {10, 10, 10, 10};
    bare.Relayout();
    EXPECT_EQ(bare.PlotRect, plot);
    bare.MarginsFromSync = true;
    bare.Relayout();
    EXPECT_EQ(bare.PlotRect, rect);
    EXPECT_EQ(bare.Margins, (std::array<std::int32_t, 4>{10, 10, 10, 10}));
  }
  TGraphSpectrum bare(&picture_);
  bare.Rect = {0, 0, 400, 300};
  bare.BackBrushIndex = bare.AddBrushStyle({.Kind = kBrushSolid, .Color = 0xFFFFF0});
  TMetricsPort plain;
  bare.Paint(plain);
  EXPECT_TRUE(plain.Shapes.empty());
  bare.XorMode = true;
  TMetricsPort inverted;
  bare.Paint(inverted);
  ASSERT_EQ(inverted.Shapes.size(), 1u);
  EXPECT_EQ(inverted.Shapes[0].Brush.Color, 0x00000Fu);
  EXPECT_EQ(inverted.Shapes[0].Points[1], (TPoint{400, 300}));
}

TEST_F(GraphSpectrumTest, ANewResolutionScalesTheOwnPensOnly) {
  const std::unique_ptr<TGraphSpectrum> spectrum = Spectrum({20});
  const std::int32_t thin = spectrum->AddPenStyle({.Width = 1, .Style = kPenSolid, .Color = 0});
  const std::int32_t wide = spectrum->AddPenStyle({.Width = 3, .Style = kPenSolid, .Color = 0});
  const auto width = [&](std::int32_t index) {
    return dynamic_cast<const TPenStyle&>(*spectrum->GetStyleAt(index)).Info.Width;
  };
  spectrum->SetResolution(600);
  EXPECT_EQ(width(thin), 2);
  EXPECT_EQ(width(wide), 6);
  spectrum->SetResolution(100);
  EXPECT_EQ(width(thin), 0);  // 2 * 100 / 300, truncated
  EXPECT_EQ(width(wide), 2);
}

TEST_F(GraphSpectrumTest, ASpectrumBeyondAnyPageDrawsNothing) {
  const std::unique_ptr<TGraphSpectrum> spectrum = Spectrum({50});
  spectrum->AddIntegral(2, 4);
  spectrum->Rect = {-2.1e9f, 0, 2.1e9f, 900};
  TMetricsPort port;
  spectrum->Paint(port);
  EXPECT_TRUE(port.Shapes.empty());
  EXPECT_TRUE(port.Texts.empty());
}

TEST_F(GraphSpectrumTest, ATurnedSpectrumStaysInsideItsRectangleWithItsPeakLabelsTheRightWayUp) {
  // A half turn draws the spectrum upright, as any angle but a quarter turn either way does.
  const auto normal = [](std::int32_t tenths) { return (tenths % 3600 + 3600) % 3600; };
  for (const std::int32_t angle : {900, -900, 1800}) {
    std::unique_ptr<TGraphSpectrum> spectrum = Spectrum({200, 50});
    spectrum->AddTriangle(5, 3, 0xC00000);
    spectrum->AddIntegral(2, 4);
    spectrum->AddIntegral(0.5, 1.5);
    spectrum->AddFilledRegion(6, 8);
    spectrum->AddDeltaItem(6, 2, 8, 2, "2.0");
    spectrum->AddPeakLabel(5, 3, "5.00");
    spectrum->AddPeakLabel(2, 6, "2.00");
    spectrum->Rotation = std::make_unique<TRotationPort>();
    spectrum->Rotation->SetAngle(angle);
    spectrum->Relayout();
    TMetricsPort port;
    spectrum->Paint(port);
    ASSERT_FALSE(port.Shapes.empty());
    const TRect bounds = RRectToRect(spectrum->Rect);
    const auto inside = [&](TPoint p, std::int32_t slack) {
      return p.X >= bounds.Left - slack && p.X <= bounds.Right + slack && p.Y >= bounds.Top - slack &&
             p.Y <= bounds.Bottom + slack;
    };
    for (const auto& shape : port.Shapes) {
      for (const TPoint& p : shape.Points) EXPECT_TRUE(inside(p, 1)) << angle << " " << shape.Kind;
    }
    std::int32_t labels = 0;
    for (const auto& text : port.Texts) {
      EXPECT_TRUE(inside(text.At, 0)) << angle << " " << text.Text << " at " << text.At.X << "," << text.At.Y;
      if (text.Text == "5.00" || text.Text == "2.00") {
        // Level, or upward when the turned box stands: never upside down or downward.
        EXPECT_TRUE(normal(text.Escapement) == 0 || normal(text.Escapement) == TRotationPort::kQuarterTurn) << angle;
        ++labels;
      } else {
        // The rest turns with the drawing.
        EXPECT_EQ(normal(text.Escapement), spectrum->IsRotated() ? normal(angle) : 0) << text.Text;
      }
    }
    EXPECT_EQ(labels, 2) << angle;
  }
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

TEST_F(GraphSpectrumTest, ThirtyCrowdedPeakLabelsAreAllPlacedApart) {
  // Six main lines and a run of small ones closer than their labels are wide, with main lines inside and at
  // both ends of the run, on a spectrum of 6 by 3 inches: the texts that find no room beside their neighbours
  // must still be placed.
  const double main[] = {1.2, 2.05, 3.7, 7.26, 7.31, 9.8};
  for (const double spacing : {0.195, 0.12}) {
    std::unique_ptr<TGraphSpectrum> spectrum = Spectrum({2000});
    for (std::size_t k = 0; k < std::size(main); ++k) {
      spectrum->AddPeakLabel(main[k], 1.0 + k % 3, fmt::format("{:.2f}", main[k]));
    }
    for (int j = 0; j < 24; ++j) {
      const double x = 2.25 + spacing * j;
      spectrum->AddPeakLabel(x, 0.3 + 0.1 * (j % 4), fmt::format("{:.2f}", x));
    }
    spectrum->Relayout();
    const TGraphLabelList& list = *spectrum->Labels;
    ASSERT_TRUE(list.LabelsFit) << spacing;
    const TRect area = RRectToRect(list.LabelArea);
    for (std::size_t i = 0; i < list.Labels.size(); ++i) {
      const TGraphLabel& label = *list.Labels[i];
      EXPECT_TRUE(label.Placed) << spacing << " " << label.Text;
      EXPECT_GE(label.TextRect.Top, area.Top) << label.Text;
      EXPECT_LE(label.TextRect.Right, area.Right) << label.Text;
      for (std::size_t j = 0; j < i; ++j) {
        const TRect& a = label.TextRect;
        const TRect& b = list.Labels[j]->TextRect;
        EXPECT_FALSE(a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
            << label.Text << " over " << list.Labels[j]->Text;
      }
    }
  }
}

TEST_F(GraphSpectrumTest, SheetOfAnAnnotatedSpectrumShowsEveryRegionTextClearOfThePeakLabels) {
  // Three Lorentzian lines with their labels, integrals under two of them, a marked region in a callout
  // above, one framed below, a filled region and a delta, on a sheet of 6 by 3 inches at 300 dpi.
  TSpectrumSource source{
      .Caption = "^{1}H", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = false, .Curves = {}};
  TSpectrumCurveSource curve{.Name = "sample", .X = {}, .Y = {}, .Sticks = false};
  const double lines[][2] = {{7.26, 6}, {3.70, 3}, {1.20, 9}};
  for (int i = 0; i < 2000; ++i) {
    const double x = 10.0 * i / 1999.0;
    double y = 0;
    for (const auto& [at, height] : lines) y += height / (1 + ((x - at) / 0.03) * ((x - at) / 0.03));
    curve.X.push_back(x);
    curve.Y.push_back(y);
  }
  source.Curves.push_back(std::move(curve));
  std::unique_ptr<TGraphSpectrum> spectrum = CreateSpectrum1D(picture_, source, {0, 0, 1800, 900});
  for (const auto& [at, height] : lines) spectrum->AddPeakLabel(at, height, fmt::format("{:.2f}", at));
  spectrum->AddIntegral(3.5, 3.9);
  spectrum->AddIntegral(1.0, 1.4);
  spectrum->AddMarkedRegion(6.8, 7.6, 6, "aromatic");
  TMarkedRegion& below = spectrum->AddMarkedRegion(3.4, 4.0, 0, "OCH2\r\n2H", false);
  below.GetStyle().Callout = false;
  below.GetStyle().Framed = true;
  spectrum->AddFilledRegion(4.6, 5.0);
  spectrum->AddDeltaItem(1.0, 8, 1.4, 8, "0.4");
  spectrum->Relayout();
  const TempFolder folder;
  EXPECT_TRUE(SaveSheet(folder.Path(), "annotated-spectrum-300.png", 1800, 900, 300,
                        [&spectrum](TGraphPort& port) { spectrum->Paint(port); }));

  TMetricsPort port;
  spectrum->Paint(port);
  for (const char* text : {"aromatic", "7.26", "3.70", "1.20"}) {
    const auto drawn =
        std::find_if(port.Texts.begin(), port.Texts.end(), [text](const auto& t) { return t.Text == text; });
    EXPECT_NE(drawn, port.Texts.end()) << text;
  }
  const TGraphLabelList& list = *spectrum->Labels;
  for (const auto& region : list.Regions->Regions) {
    ASSERT_TRUE(region->Visible) << region->Text;
    for (const auto& label : list.Labels) {
      if (!label->Placed) continue;
      const TRect& a = label->TextRect;
      const TRect& b = region->Box;
      EXPECT_FALSE(a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
          << region->Text << " over " << label->Text;
    }
  }
}

TEST_F(GraphSpectrumTest, SheetOfCrowdedLinesWithStackedRegionsKeepsEveryBoxInsideAndClearOfTheLabels) {
  // Fourteen aromatic lines closer than their labels, a wide region over them with a narrow one inside,
  // a region of two lines over a close pair and one under the curve, on 6 by 4.5 inches at 300 dpi.
  TSpectrumSource source{
      .Caption = "", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = false, .Curves = {}};
  TSpectrumCurveSource curve{.Name = "sample", .X = {}, .Y = {}, .Sticks = false};
  std::vector<std::pair<double, double>> lines;
  for (int k = 0; k < 14; ++k) lines.push_back({6.9 + 0.045 * k, 2 + (k * 7) % 5});
  lines.push_back({3.7, 6});
  lines.push_back({1.25, 9});
  lines.push_back({1.21, 8});
  for (int i = 0; i < 4000; ++i) {
    const double x = 10.0 * i / 3999.0;
    double y = 0;
    for (const auto& [at, height] : lines) y += height / (1 + ((x - at) / 0.008) * ((x - at) / 0.008));
    curve.X.push_back(x);
    curve.Y.push_back(y);
  }
  source.Curves.push_back(std::move(curve));
  std::unique_ptr<TGraphSpectrum> spectrum = CreateSpectrum1D(picture_, source, {0, 0, 1800, 1350});
  for (const auto& [at, height] : lines) spectrum->AddPeakLabel(at, height, fmt::format("{:.2f}", at));
  spectrum->AddMarkedRegion(6.85, 7.55, 6, "aromatic CH");
  spectrum->AddMarkedRegion(7.0, 7.2, 6, "ortho");
  spectrum->AddMarkedRegion(1.1, 1.35, 9, "CH3\r\nt, 3H");
  spectrum->AddMarkedRegion(3.5, 3.9, 0, "OCH2", false);
  spectrum->Relayout();
  const TempFolder folder;
  EXPECT_TRUE(SaveSheet(folder.Path(), "crowded-300.png", 1800, 1350, 300,
                        [&spectrum](TGraphPort& port) { spectrum->Paint(port); }));

  const TGraphLabelList& list = *spectrum->Labels;
  const TRect area = RRectToRect(list.Regions->Area);
  const auto& regions = list.Regions->Regions;
  ASSERT_EQ(regions.size(), 4u);
  for (const auto& region : regions) {
    EXPECT_TRUE(region->Visible) << region->Text;
    EXPECT_GE(region->Box.Top, area.Top - 1) << region->Text;
    EXPECT_LE(region->Box.Bottom, area.Bottom + 1) << region->Text;
    for (const auto& label : list.Labels) {
      if (!label->Placed) continue;
      const TRect& a = label->TextRect;
      const TRect& b = region->Box;
      EXPECT_FALSE(a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
          << region->Text << " over " << label->Text;
    }
  }
  const auto named = [&regions](std::string_view text) {
    return std::find_if(regions.begin(), regions.end(), [text](const auto& r) { return r->Text == text; })->get();
  };
  EXPECT_LE(named("aromatic CH")->Box.Bottom, named("ortho")->Box.Top);  // the wider one beyond the narrower

  // Side texts at their peaks' own levels climb as the plot shrinks for the regions; the regions still find
  // room inside, where they are drawn, and so they do over centred texts.
  for (const std::uint16_t flags : {std::uint16_t{0x2321}, std::uint16_t{0x2131}}) {
    spectrum->Labels->SetFlags(flags);
    spectrum->Relayout();
    for (const auto& region : regions) {
      EXPECT_GE(region->Box.Top, area.Top - 1) << flags << " " << region->Text;
      EXPECT_LE(region->Box.Bottom, area.Bottom + 1) << flags << " " << region->Text;
    }
  }
}

}  // namespace
}  // namespace ventrolo::test
