#include "spectra/oned/style_info.h"

#include <gtest/gtest.h>

#include "document/objects/kind_registry.h"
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

  std::unique_ptr<TGraphSpectrum> Spectrum(int curves) {
    TSpectrumSource source{
        .Caption = "", .XTitle = "ppm", .YTitle = "", .XFallsToTheRight = true, .ShowYAxis = true, .Curves = {}};
    for (int c = 0; c < curves; ++c) {
      source.Curves.push_back({.Name = "c", .X = {0, 5, 10}, .Y = {0, 1.0 + c, 0}, .Sticks = false});
    }
    auto spectrum = CreateSpectrum1D(picture_, source, {0, 0, 1800, 900});
    spectrum->AddPeakLabel(5, 1, "5.00");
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
  std::unique_ptr<TGraphSpectrum> spectrum = Spectrum(1);
  spectrum->AddMarkedRegion(3, 7, 1.2, "aromatic");
  spectrum->Labels->Labels.clear();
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

}  // namespace
}  // namespace ventrolo::test
