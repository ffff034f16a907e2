#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"
#include "filters/framework/vt2_filter.h"
#include "filters/picture/picture_filters.h"
#include "spectra/register_spectra.h"
#include "spectra/twod_view/d2_style_info.h"
#include "spectra/twod_view/graph_spectrum_2d.h"
#include "system/temp_files.h"

namespace ventrolo::test {
namespace {

std::shared_ptr<TD2ShortIntMatrix> Peak(int columns, int rows, double cx, double cy) {
  auto m = std::make_shared<TD2ShortIntMatrix>();
  m->SetSize(rows, columns);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c)
      m->Put(r, c, static_cast<std::int32_t>(2e8 * std::exp(-((c - cx) * (c - cx) / 8 + (r - cy) * (r - cy) / 6))));
  }
  return m;
}

class D2GraphSpectrumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDocument();
    RegisterSpectra();
    document = TGraphDocument::CreateNamed("map.vt2");
  }

  /// A spectrum of three views, each a peak of its own.
  TD2GraphSpectrum& Insert(bool contours) {
    TPicture& picture = *document->CurrentPicture();
    TSpectrum2DSource source{.Matrix = Peak(60, 40, 40, 10), .Contours = contours};
    source.Peaks = {{.Column = 40, .Row = 10, .Intensity = 1, .Name = "P1"}};
    auto spectrum = CreateSpectrum2D(picture, source, {300, 300, 1500, 1200});
    TD2ThresholdParams threshold;
    threshold.SetLowerFactor(0.05f);
    threshold.SetUpperFactor(1);
    spectrum->Bitmap->AddView(Peak(60, 40, 10, 30), threshold);
    spectrum->Bitmap->AddView(Peak(30, 20, 15, 10), threshold);
    auto& inserted = *spectrum;
    picture.Insert(std::move(spectrum));
    return inserted;
  }

  static std::string Png(TPicture& picture) {
    TMemStream out;
    EXPECT_TRUE(WritePicturePng(picture, out, 150, 0xFFFFFF));
    return out.ToString();
  }

  std::unique_ptr<TGraphDocument> Reloaded() {
    const std::filesystem::path file = sys::PrivateTempFolder() / "map.vt2";
    EXPECT_TRUE(TVt2Filter().Export(file, document.get(), {.quiet = true}));
    TVt2Filter filter;
    filter.QuietImport = true;
    return filter.ImportDocument(file);
  }

  static TD2GraphSpectrum* First(TPicture& picture) {
    for (TGraphObject* object : picture.Objects()) {
      if (auto* spectrum = dynamic_cast<TD2GraphSpectrum*>(object)) return spectrum;
    }
    return nullptr;
  }

  std::unique_ptr<TGraphDocument> document;
};

TEST_F(D2GraphSpectrumTest, StoresAsKind220AndPaintsTheSameReloadedAndPasted) {
  for (const bool contours : {false, true}) {
    SCOPED_TRACE(contours ? "contours" : "colour map");
    document = TGraphDocument::CreateNamed("map.vt2");
    TD2GraphSpectrum& spectrum = Insert(contours);
    EXPECT_EQ(spectrum.GetKind(), 220);
    const std::string painted = Png(*document->CurrentPicture());
    auto again = Reloaded();
    ASSERT_TRUE(again);
    TD2GraphSpectrum* loaded = First(*again->CurrentPicture());
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Bitmap->ViewCount(), 3);
    EXPECT_EQ(loaded->ContourPens.size(), 10u);
    EXPECT_TRUE(Png(*again->CurrentPicture()) == painted);
    // The peak's label came back with the view's switches and was placed again.
    ASSERT_EQ(loaded->LabelHandler->Labels.Labels().size(), 1u);
    EXPECT_TRUE(loaded->LabelHandler->Labels.Labels()[0].TextRect);
    // Pasting is a copy into another picture.
    auto target = TGraphDocument::CreateNamed("pasted.vt2");
    target->CurrentPicture()->Insert(loaded->Clone(*target->CurrentPicture()));
    EXPECT_TRUE(Png(*target->CurrentPicture()) == painted);
  }
}

TEST_F(D2GraphSpectrumTest, ReloadingAddsNoStyles) {
  const int styles = Insert(false).StyleCount();
  for (int round = 0; round < 3; ++round) {
    document = Reloaded();
    ASSERT_TRUE(document);
    ASSERT_TRUE(First(*document->CurrentPicture()));
    EXPECT_EQ(First(*document->CurrentPicture())->StyleCount(), styles) << round;
  }
}

TEST_F(D2GraphSpectrumTest, AxisKindsBeyondTheThreeReadAsFrequencyAndDamagedDataStayStored) {
  TD2GraphSpectrum& spectrum = Insert(false);
  spectrum.F1AxisKind = 1;
  spectrum.F2AxisKind = 2;
  TMemStream own;
  spectrum.StoreData(own);
  std::string bytes = own.ToString();
  // Eight block lengths, the empty ninth block and the value block of the embedded objects, then the
  // block of the ruler's titles; the axis kinds follow it.
  const std::size_t titlesAt = 8 * 4 + 4 + 6;
  std::uint32_t titlesLength = 0;
  std::memcpy(&titlesLength, bytes.data() + titlesAt, 4);
  const std::size_t kindsAt = titlesAt + titlesLength;
  ASSERT_EQ(bytes[kindsAt], 1);
  ASSERT_EQ(bytes[kindsAt + 1], 2);
  bytes[kindsAt] = 7;
  TFixedMemStream in(bytes);
  TD2GraphSpectrum read(220, document->CurrentPicture());
  ASSERT_TRUE(read.LoadData(in, static_cast<std::uint32_t>(bytes.size())));
  EXPECT_EQ(read.F1AxisKind, 0);
  EXPECT_EQ(read.F2AxisKind, 2);
  // Own data cut short are refused, so that the record stays a stored spectrum, written back as it came.
  for (std::size_t cut = 0; cut < bytes.size(); cut += 53) {
    TFixedMemStream part(std::string_view(bytes).substr(0, cut));
    TD2GraphSpectrum partial(220, document->CurrentPicture());
    bool read = true;
    try {
      read = partial.LoadData(part, static_cast<std::uint32_t>(cut));
    } catch (const EFail&) {
      read = false;
    }
    EXPECT_FALSE(read) << cut;
  }
}

TEST_F(D2GraphSpectrumTest, TheOldestFormTakesTheWholeNumberWindowAndMakesItsSettingsNew) {
  TD2GraphSpectrum& spectrum = Insert(false);
  spectrum.ViewRect = {0.4f, 1.6f, 58.6f, 38};
  TMemStream own;
  spectrum.StoreData(own);
  const std::string newest = own.ToString();
  // The oldest writer left the second block empty: only the fields of the outermost block follow it.
  std::uint32_t secondLength = 0;
  std::memcpy(&secondLength, newest.data() + 4, 4);
  std::string oldest = std::string(4, '\0') + std::string("\x04\0\0\0", 4) + newest.substr(4 + secondLength);
  const auto total = static_cast<std::uint32_t>(oldest.size());
  std::memcpy(oldest.data(), &total, 4);
  TFixedMemStream in(oldest);
  TD2GraphSpectrum read(220, document->CurrentPicture());
  ASSERT_TRUE(read.LoadData(in, total));
  EXPECT_EQ(read.ViewRect, (TRRect{0, 2, 59, 38}));
  ASSERT_TRUE(read.EnvParams && read.SharedShowParams && read.IndividualShowParams);
  EXPECT_NE(read.EnvParams.get(), spectrum.EnvParams.get());
  EXPECT_EQ(read.Bitmap->ViewCount(), 3);
  // One pen pair came from the stream; the other nine were made at a width of a 54th of an inch.
  ASSERT_EQ(read.ContourPens.size(), 10u);
  const std::int32_t resolution = document->CurrentPicture()->Resolution();
  const auto& pen = dynamic_cast<const TPenStyle&>(*read.GetStyleAt(read.ContourPens[5].second));
  EXPECT_EQ(pen.Info.Width, std::lround(resolution / 54.0));
}

TEST_F(D2GraphSpectrumTest, StripsTakeRoomOnlyWhenTheyHaveSomethingToShow) {
  TD2GraphSpectrum& spectrum = Insert(false);
  struct TCase {
    bool Top, Left, TopNodes, LeftNodes;
  };
  for (const TCase c : {TCase{false, false, true, true}, TCase{true, true, false, false},
                        TCase{true, false, true, true}, TCase{true, true, true, true}}) {
    spectrum.ShowHorzTrace = c.Top;
    spectrum.ShowVertTrace = c.Left;
    if (!c.TopNodes) spectrum.HorzProjection->Nodes.reset();
    if (!c.LeftNodes) spectrum.VertProjection->Nodes->Clear();
    spectrum.Relayout();
    const TRRect& area = spectrum.PlotArea;
    const bool top = c.Top && c.TopNodes, left = c.Left && c.LeftNodes;
    const float h = top ? std::round(area.Height() * spectrum.EnvParams->HorzCurveWidth) : 0;
    const float w = left ? std::round(area.Width() * spectrum.EnvParams->VertCurveWidth) : 0;
    // The map shares its edge with each strip; without strips it starts a unit left of and above the area.
    EXPECT_EQ(spectrum.BitmapRect, RRectToRect({area.Left + w - 1, area.Top + h - 1, area.Right, area.Bottom}))
        << c.Top << c.Left << c.TopNodes;
    EXPECT_EQ(top, h > 0);
    if (!c.TopNodes || !c.LeftNodes) {
      // Give the next case its projections back.
      const TD2GraphSpectrum& fresh = Insert(false);
      spectrum.HorzProjection = std::make_unique<TD2Projection>(*fresh.HorzProjection);
      spectrum.VertProjection = std::make_unique<TD2Projection>(*fresh.VertProjection);
    }
  }
}

TEST_F(D2GraphSpectrumTest, AStyleAppliesWhatTheSpectraShareAndLeavesTheRest) {
  TD2GraphSpectrum& a = Insert(false);
  TD2GraphSpectrum& b = Insert(false);
  TD2GraphSpectrum& target = Insert(false);
  a.EnvParams->Contours = 6;
  b.EnvParams->Contours = 8;
  a.EnvParams->NegativeContours = b.EnvParams->NegativeContours = 9;
  target.EnvParams->Contours = 3;
  target.EnvParams->NegativeContours = 2;
  TD2GraphSpectrumStyleInfo info;
  info.Gather(a);
  info.Gather(b);
  info.ApplyTo(target);
  EXPECT_EQ(target.EnvParams->Contours, 3);  // mixed: the target's own
  EXPECT_EQ(target.EnvParams->NegativeContours, 9);
  TD2GraphSpectrumStyleInfo none;
  none.ApplyTo(target);
  EXPECT_EQ(target.EnvParams->Contours, 3);  // never gathered
  EXPECT_EQ(target.EnvParams->NegativeContours, 9);
}

TEST_F(D2GraphSpectrumTest, AStyleCarriesLabelFontsAndPensToTheSettingsAndTheLabels) {
  TD2GraphSpectrum& source = Insert(false);
  TD2GraphSpectrum& target = Insert(false);
  const auto font = [](const TD2GraphSpectrum& s, std::int32_t index) {
    return dynamic_cast<const TFontStyle&>(*s.GetStyleAt(index)).Info();
  };
  const auto pen = [](const TD2GraphSpectrum& s, std::int32_t index) {
    return dynamic_cast<const TPenStyle&>(*s.GetStyleAt(index)).Info;
  };
  TGrFontInfo big = font(source, source.LabelSetStyles[1].second);
  big.Size = 30;
  big.Color = 0x0000C0;
  source.SetFontStyleAt(big, source.LabelSetStyles[1].second);
  TGrPenInfo red = pen(source, source.LabelSetStyles[0].first);
  red.Color = 0x0000FF;
  source.SetPenStyleAt(red, source.LabelSetStyles[0].first);
  TGrFontInfo scale = font(source, source.ScaleFont);
  scale.Name = "Times New Roman";
  source.SetFontStyleAt(scale, source.ScaleFont);

  TD2GraphSpectrumStyleInfo info;
  info.Gather(source);
  ASSERT_EQ(info.LabelSetStyles.size(), source.LabelSetStyles.size());
  target.EnvParams->SetNegativeColor(2, 0x123456);
  target.EnvParams->BackgroundColor = 0xF0F0F0;
  info.ApplyTo(target);

  EXPECT_EQ(font(target, target.LabelSetStyles[1].second).Size, 30);
  EXPECT_EQ(target.EnvParams->LabelFont(1).Color, 0x0000C0u);
  EXPECT_EQ(target.EnvParams->LabelPen(0).Color, 0x0000FFu);
  EXPECT_EQ(font(target, target.ScaleFont).Name, "Times New Roman");
  // The contour and background pens follow the settings' colours.
  EXPECT_EQ(pen(target, target.ContourPens[2].first).Color, 0x123456u);
  EXPECT_EQ(pen(target, target.BackgroundPen).Color, 0xF0F0F0u);
  // The labels take their pens and the fill of callouts from the settings.
  const TD2LabelHandler& labels = *target.LabelHandler;
  EXPECT_EQ(labels.SetAt(0).Params.Pen->Info.Color, 0x0000FFu);
  EXPECT_EQ(labels.IntegralPen->Info.Color, 0x0000FFu);
  EXPECT_EQ(labels.SetAt(0).Params.AnnotationColor, 0xF0F0F0u);
}

TEST_F(D2GraphSpectrumTest, ANewResolutionGivesTheLabelsTheirFontsAtIt) {
  TD2GraphSpectrum& spectrum = Insert(false);
  spectrum.SetResolution(600);
  const TD2LabelHandler& labels = *spectrum.LabelHandler;
  EXPECT_EQ(labels.Resolution, 600);
  EXPECT_EQ(labels.SetAt(0).Params.Font->Resolution(), 600);
  EXPECT_EQ(labels.SetAt(0).Params.Font->Info().Size, spectrum.EnvParams->LabelFont(0).Size);
}

TEST_F(D2GraphSpectrumTest, TheRulerTakesItsSidesRangesAndTitlesFromTheShowSettings) {
  TD2GraphSpectrum& spectrum = Insert(false);
  const auto bit = [](int number) { return 1u << number; };
  constexpr int kRaised = 16, kF2Name = 20, kF1Name = 19, kF2Unit = 22, kF1Unit = 21;
  spectrum.SharedShowParams->Mask |= bit(kRaised);
  // Only the vertical scale shown, to the right of the map; the horizontal scale would go to the top.
  spectrum.IndividualShowParams->ShowMask = (spectrum.IndividualShowParams->ShowMask & ~0x06) | 0x02 | 0x0100 | 0x0400;
  const TRRect ranges{10, 0, 2, 5};
  spectrum.SetupRuler(&ranges);
  const TSpRuller& ruler = *spectrum.Ruller;
  EXPECT_FALSE(spectrum.SharedShowParams->Bit(kRaised));
  EXPECT_FALSE(ruler.GetFlags() & kRulerRaised);
  EXPECT_TRUE(ruler.GetFlags() & kRulerVertical);
  EXPECT_FALSE(ruler.GetFlags() & kRulerHorizontal);
  EXPECT_TRUE(ruler.GetFlags() & kRulerVerticalAtRight);
  EXPECT_TRUE(ruler.GetFlags() & kRulerHorizontalAtTop);
  EXPECT_EQ(ruler.XFrom, 2);
  EXPECT_EQ(ruler.XTo, 10);
  EXPECT_EQ(ruler.YFrom, 0);
  EXPECT_EQ(ruler.YTo, 5);
  // Transposed, the same flag governs the horizontal scale.
  spectrum.Transposed = true;
  spectrum.SetupRuler(nullptr);
  EXPECT_FALSE(spectrum.Ruller->GetFlags() & kRulerVertical);
  EXPECT_TRUE(spectrum.Ruller->GetFlags() & kRulerHorizontal);
  spectrum.Transposed = false;
  // A title with neither its name nor its unit switched on is hidden; a name alone is shown bare.
  spectrum.SharedShowParams->Mask &= ~(bit(kF2Name) | bit(kF2Unit) | bit(kF1Unit));
  spectrum.SharedShowParams->Mask |= bit(kF1Name);
  spectrum.SetupRuler(nullptr);
  EXPECT_TRUE(spectrum.Ruller->HideXTitle);
  EXPECT_FALSE(spectrum.Ruller->HideYTitle);
  ASSERT_TRUE(spectrum.Ruller->YTitle());
  EXPECT_EQ(spectrum.Ruller->YTitle()->find('['), std::string::npos) << *spectrum.Ruller->YTitle();
}

TEST_F(D2GraphSpectrumTest, LabelSwitchesThatTheSpectraShareReachTheirLabels) {
  TD2GraphSpectrum& a = Insert(false);
  TD2GraphSpectrum& b = Insert(false);
  TD2GraphSpectrum& target = Insert(false);
  constexpr int kGrid = 10, kDiagonal = 6;
  const auto bit = [](int number) { return 1u << number; };
  a.SharedShowParams->Mask = (a.SharedShowParams->Mask & ~bit(kGrid)) | bit(kDiagonal);
  b.SharedShowParams->Mask &= ~(bit(kGrid) | bit(kDiagonal));
  target.SharedShowParams->Mask |= bit(kGrid) | bit(kDiagonal);
  TD2GraphSpectrumStyleInfo info;
  info.Gather(a);
  info.Gather(b);
  info.ApplyTo(target);
  EXPECT_FALSE(target.LabelHandler->ShowGrid);
  EXPECT_TRUE(target.LabelHandler->ShowDiagonal);  // mixed: the target's own
  const auto& bits = TD2GraphSpectrumStyleInfo::kLabelBits;
  info.LabelBits[static_cast<std::size_t>(std::find(bits.begin(), bits.end(), kDiagonal) - bits.begin())].Choose(false);
  info.ApplyTo(target);
  EXPECT_FALSE(target.LabelHandler->ShowDiagonal);
  target.EnvParams->BackgroundColor = 0x102030;
  target.UpdateLabelHandler();
  EXPECT_EQ(target.LabelHandler->SetAt(0).Params.AnnotationColor, 0x102030u);
}

TEST_F(D2GraphSpectrumTest, TracesFollowTheirDimensionAndAnUntouchedSwitchStays) {
  TD2GraphSpectrum& source = Insert(false);
  TD2GraphSpectrum& target = Insert(false);
  // Only the source's F2 trace (along the top) is there to gather.
  source.VertProjection->Nodes.reset();
  source.ShowHorzTrace = true;
  target.Transposed = true;
  target.ShowVertTrace = false;
  target.ShowHorzTrace = true;
  TD2GraphSpectrumStyleInfo info;
  info.Gather(source);
  info.ApplyTo(target);
  EXPECT_TRUE(target.ShowVertTrace);  // F2 runs vertically when transposed
  EXPECT_TRUE(target.ShowHorzTrace);  // F1 was not gathered
}

}  // namespace
}  // namespace ventrolo::test
