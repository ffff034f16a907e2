#include "spectra/oned/style_info.h"

#include <gtest/gtest.h>

#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/objects/style_record.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "document/styles/pen_brush_styles.h"
#include "spectra/oned/spectrum_builder.h"
#include "spectra/register_spectra.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

class StyleInfoTest : public ::testing::Test {
 protected:
  StyleInfoTest() {
    RegisterDocument();
    RegisterSpectra();
  }
  ~StyleInfoTest() override { FreeGraphRegistry(); }

  std::unique_ptr<TGraphSpectrum> Spectrum(int curves, bool labelled = true) {
    TSpectrumSource source{
        .Caption = "", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = true, .Curves = {}};
    for (int c = 0; c < curves; ++c) {
      source.Curves.push_back({.Name = "c", .X = {0, 5, 10}, .Y = {0, 1.0 + c, 0}, .Sticks = false});
    }
    auto spectrum = CreateSpectrum1D(picture_, source, {0, 0, 1800, 900});
    if (labelled) spectrum->AddPeakLabel(5, 1, "5.00");
    return spectrum;
  }

  static const TGrPenInfo& Pen(const TGraphSpectrum& s, std::int32_t index) {
    return dynamic_cast<const TPenStyle&>(*s.GetStyleAt(index)).Info;
  }

  Sandbox sandbox_;
  TPicture picture_{nullptr, 300};
};

TEST_F(StyleInfoTest, GatheringOneSpectrumAndApplyingItChangesNothing) {
  std::unique_ptr<TGraphSpectrum> spectrum = Spectrum(2);
  TGraphLabel& label = *spectrum->Labels->Labels.front();
  label.Anchor = {label.Anchor.X + 3, label.Anchor.Y};  // moved by hand
  const TRPoint anchor = label.Anchor;
  const std::int32_t styles = spectrum->StyleCount();
  const std::uint16_t ruler = spectrum->GetRullerOptions(), labels = spectrum->GetLabelOptions();
  spectrum->AuxPenIndex1 = 99;  // no style there: skipped
  TGraphSpectrumStyleInfo info;
  info.Gather(*spectrum);
  EXPECT_FALSE(info.AuxPen1);
  info.Apply(*spectrum);
  EXPECT_EQ(spectrum->StyleCount(), styles);
  EXPECT_EQ(spectrum->GetRullerOptions(), ruler);
  EXPECT_EQ(spectrum->GetLabelOptions(), labels);
  // The labels' word did not change, so the label keeps the place it was moved to.
  EXPECT_EQ(spectrum->Labels->Labels.front()->Anchor, anchor);
}

TEST_F(StyleInfoTest, ValuesTheSpectraDisagreeOnAreMixedAndLeftAsTheyWere) {
  std::unique_ptr<TGraphSpectrum> two = Spectrum(2), three = Spectrum(3);
  three->SetRullerOptions(0x01, static_cast<std::uint16_t>(~two->GetRullerOptions() & 0x01));
  TGrPenInfo wide = Pen(*three, three->CurvePenIndex);
  wide.Width = Pen(*two, two->CurvePenIndex).Width + 1;
  three->SetPenStyleAt(wide, three->CurvePenIndex);

  TGraphSpectrumStyleInfo info;
  info.Gather(*two);
  info.Gather(*three);
  EXPECT_EQ(info.RullerSwitch1, TGraphSpectrumStyleInfo::kMixed);
  ASSERT_EQ(info.CurvePens->size(), 3u);
  ASSERT_TRUE(info.CurvePen);
  // The first curve's own pen is the curve pen: both entries take the colour.
  info.CurvePen->Color = 0x00A000;
  ASSERT_TRUE((*info.CurvePens)[0]);
  (*info.CurvePens)[0]->Color = 0x00A000;
  const std::uint16_t rulerTwo = two->GetRullerOptions(), rulerThree = three->GetRullerOptions();
  const std::int32_t widthTwo = Pen(*two, two->CurvePenIndex).Width;
  info.Apply(*two);
  info.Apply(*three);
  EXPECT_EQ(two->GetRullerOptions(), rulerTwo);
  EXPECT_EQ(three->GetRullerOptions(), rulerThree);
  EXPECT_EQ(Pen(*two, two->CurvePenIndex).Color, 0x00A000u);
  EXPECT_EQ(Pen(*three, three->CurvePenIndex).Color, 0x00A000u);
  EXPECT_EQ(Pen(*two, two->CurvePenIndex).Width, widthTwo);
  EXPECT_EQ(Pen(*three, three->CurvePenIndex).Width, wide.Width);
}

TEST_F(StyleInfoTest, ASpectrumWithoutLabelsGivesNoLabelSwitchesAndASwitchTurnsItsPartOff) {
  std::unique_ptr<TGraphSpectrum> spectrum = Spectrum(1);
  spectrum->Labels.reset();
  spectrum->AddIntegral(4, 6);
  TGraphSpectrumStyleInfo info;
  info.Gather(*spectrum);
  EXPECT_EQ(info.LabelSwitch, TGraphSpectrumStyleInfo::kNotGathered);
  EXPECT_EQ(info.LabelMode, TGraphSpectrumStyleInfo::kNotGathered);
  EXPECT_EQ(info.IntegralSwitch, 1);
  info.IntegralSwitch = 0;
  info.Apply(*spectrum);
  EXPECT_EQ(spectrum->GetIntegralOptions() & kIntegralsShown, 0);
}

TEST_F(StyleInfoTest, MarkedRegionsAloneCountAsLabels) {
  std::unique_ptr<TGraphSpectrum> spectrum = Spectrum(1, false);
  spectrum->AddMarkedRegion(3, 7, 1.2, "aromatic");
  ASSERT_TRUE(spectrum->HasLabels());
  const std::uint16_t word = spectrum->GetLabelOptions();
  ASSERT_NE(word, 0);
  TGraphSpectrumStyleInfo info;
  info.Gather(*spectrum);
  EXPECT_EQ(info.LabelSwitch, (word & 0x0F) == 1 ? 1 : 0);
  EXPECT_NE(info.LabelPlacement, TGraphSpectrumStyleInfo::kNotGathered);
  info.Apply(*spectrum);
  EXPECT_EQ(spectrum->GetLabelOptions(), word);
  EXPECT_EQ(spectrum->Labels->Regions->Regions.size(), 1u);
}

// The selection's look: the panel reads the pens and fonts of selected spectra through the object's style
// protocol, and a change there reaches every curve's pen and every text's font of each spectrum.
TEST_F(StyleInfoTest, SelectedSpectraShowTheirCurvePensAndFontsMixedWhereTheyDiffer) {
  std::unique_ptr<TGraphSpectrum> two = Spectrum(2), three = Spectrum(3);
  TGrPenInfo red = Pen(*three, three->CurvePens.Value(2));
  red.Color = 0x0000FF;
  three->SetPenStyleAt(red, three->CurvePens.Value(2));

  const auto gather = [](std::initializer_list<const TGraphSpectrum*> spectra, std::uint8_t kind, auto record) {
    bool first = true;
    for (const TGraphSpectrum* spectrum : spectra) spectrum->GetStyle(first, kind, TStyleRecordRef(record));
    EXPECT_FALSE(first) << "the spectrum offers no style of kind " << int(kind);
    return record;
  };
  const TGrPenInfo pens = gather({two.get(), three.get()}, kStylePen, MixedPenInfo);
  EXPECT_EQ(pens.Color, kMixedColor);
  EXPECT_EQ(pens.Width, Pen(*two, two->CurvePenIndex).Width);
  const TGrFontInfo fonts = gather({two.get(), three.get()}, kStyleFont, MixedFontInfo);
  EXPECT_FALSE(fonts.Name.empty());
  EXPECT_NE(fonts.Size, kMixedSize);

  // A change that sets the colour alone leaves the widths and the other fields as they were.
  TGrPenInfo green = MixedPenInfo;
  green.Color = 0x00A000;
  TGrFontInfo larger = MixedFontInfo;
  larger.Size = fonts.Size + 4;
  for (TGraphSpectrum* spectrum : {two.get(), three.get()}) {
    spectrum->SetStyle(kStylePen, TStyleRecordRef(green));
    spectrum->SetStyle(kStyleFont, TStyleRecordRef(larger));
  }
  const TGrPenInfo after = gather({two.get(), three.get()}, kStylePen, MixedPenInfo);
  EXPECT_EQ(after.Color, 0x00A000u);
  EXPECT_EQ(after.Width, pens.Width);
  for (int c = 0; c < three->CurvePens.Count(); ++c) EXPECT_EQ(Pen(*three, three->CurvePens.Value(c)).Color, 0x00A000u);
  const TGrFontInfo fontsAfter = gather({two.get(), three.get()}, kStyleFont, MixedFontInfo);
  EXPECT_EQ(fontsAfter.Size, fonts.Size + 4);
  EXPECT_EQ(fontsAfter.Name, fonts.Name);
}

}  // namespace
}  // namespace ventrolo::test
