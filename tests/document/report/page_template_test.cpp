#include "document/report/page_template.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "document/pages/picture.h"
#include "document/register_document.h"
#include "document/shapes/basic_shapes.h"
#include "document/text/draw_text.h"
#include "graphics/raster_context.h"
#include "ports/port/dc_port.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

constexpr std::int32_t kResolution = 300;
constexpr TRect kArea{150, 150, 2400, 3300};

class PageTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterDocument(); }

  static std::vector<const TDrawText*> Texts(const TPicture& picture) {
    std::vector<const TDrawText*> texts;
    for (const TGraphObject* object : picture.Objects()) {
      if (const auto* text = dynamic_cast<const TDrawText*>(object)) texts.push_back(text);
    }
    return texts;
  }

  static std::int32_t Frames(const TPicture& picture) {
    std::int32_t frames = 0;
    for (const TGraphObject* object : picture.Objects()) frames += dynamic_cast<const TDrawRect*>(object) ? 1 : 0;
    return frames;
  }

  const Sandbox sandbox;
  TPicture picture{nullptr, kResolution};
};

TEST_F(PageTemplateTest, FontsFollowTheBaseRecord) {
  const TRpPageTemplate plain;
  EXPECT_EQ(plain.GetBodyFont().Size, 16);
  EXPECT_EQ(plain.GetBodyFont().Name, DefaultFontInfo().Name);
  EXPECT_EQ(plain.GetNameFont().Style, kFontBold | kFontItalic);
  EXPECT_EQ(plain.GetTitleFont().Size, 32);
  EXPECT_EQ(plain.GetTitleFont().Style, kFontBold);
  EXPECT_EQ(plain.SubtitleFont.Size, 24);
  ASSERT_EQ(plain.Sections.size(), 1u) << "one empty section to start with";

  TFontRequest times;
  times.Height = -20;
  times.Italic = true;
  times.Face = "Times New Roman";
  const TRpPageTemplate fromDescription(&times);
  EXPECT_EQ(fromDescription.GetValueFont().Name, "Times New Roman");
  EXPECT_EQ(fromDescription.GetValueFont().Style, kFontItalic);
  EXPECT_EQ(fromDescription.GetValueFont().Size, 16);
  EXPECT_EQ(fromDescription.GetNameFont().Style, kFontBold | kFontItalic);
}

TEST_F(PageTemplateTest, EntriesFlowInCellsAndIncompleteOnesAreLeftOut) {
  TRpPageTemplate page;
  page.AddEntry("Solvent", "CDCl3");
  page.AddEntry("Frequency", "400 MHz");
  page.AddEntry("Nucleus", std::nullopt);
  page.AddEntry(std::nullopt, "orphan");
  page.AddEntry("Temperature", "298 K");
  TRect area = kArea;
  page.BuildPage(area, picture);

  const auto texts = Texts(picture);
  ASSERT_EQ(texts.size(), 6u) << "three names and three values";
  EXPECT_EQ(Frames(picture), 3);
  EXPECT_EQ(texts[0]->Text->PlainText(), "CDCl3");
  EXPECT_EQ(texts[1]->Text->PlainText(), "Solvent");
  // The first entry starts at the area's top; names lie left of their values, on the same row.
  EXPECT_NEAR(texts[1]->GetBounds().Top, kArea.Top, 1);
  EXPECT_LT(texts[1]->GetBounds().Left, texts[0]->GetBounds().Left);
  EXPECT_NEAR(texts[1]->GetBounds().Top, texts[0]->GetBounds().Top, 1);
  EXPECT_GT(area.Top, kArea.Top);
  for (const TDrawText* text : texts) {
    EXPECT_GE(text->GetBounds().Left, kArea.Left - 1);
    EXPECT_LE(text->GetBounds().Right, kArea.Right + 1);
  }
}

TEST_F(PageTemplateTest, TitleAndFooterTakeTheirPlacesAndTheEntriesStartBelowTheContent) {
  picture.Insert(std::make_unique<TDrawRect>(&picture, 150.f, 150.f, 600.f, 500.f, nullptr, nullptr));
  TRpPageTemplate page;
  page.Title = "Spectrum report";
  page.Footer = "Printed by the lab";
  page.DrawFrames = false;
  page.ShowNames = false;
  page.AddEntry("Solvent", "CDCl3");
  TRect area = kArea;
  page.BuildPage(area, picture);

  const auto texts = Texts(picture);
  ASSERT_EQ(texts.size(), 3u);
  const TRRect title = texts[0]->GetBounds();
  EXPECT_GE(title.Left, 599) << "the content holds the left part: the title goes right of it";
  EXPECT_NEAR(title.Top, kArea.Top, 1);
  const TRRect footer = texts[1]->GetBounds();
  EXPECT_NEAR(footer.Bottom, kArea.Bottom, 1);
  EXPECT_NEAR(footer.Left, kArea.Left, 1);
  EXPECT_LT(area.Bottom, footer.Top);
  const TRRect value = texts[2]->GetBounds();
  EXPECT_GE(value.Top, 500) << "at least four points below what the picture held";
  EXPECT_NEAR(value.Left, kArea.Left + kResolution / 72.0 * 4, 2) << "without names, 4 points into the cell";
  EXPECT_EQ(Frames(picture), 1) << "only the rectangle that was there";
}

TEST_F(PageTemplateTest, MarkupChangesTheFontOfWhatFollowsAndLinesBecomeParagraphs) {
  TRpPageTemplate page;
  TDrawText* text = page.MakeText(picture, page.GetValueFont(), true, "CH_{3}\nsecond line", DefaultParRecord());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text->PlainText(), "CH3\r\nsecond line");
  EXPECT_GE(text->Fonts.size(), 2u) << "the subscript has a font of its own";
  EXPECT_FALSE(page.MakeText(picture, page.GetValueFont(), false, "", DefaultParRecord()));
  EXPECT_FALSE(MakeTemplateText(page, nullptr, page.GetValueFont(), false, "x", DefaultParRecord()));
}

TEST_F(PageTemplateTest, DrawsAReportPage) {
  const TempFolder folder;
  TRpPageTemplate page;
  page.Title = "1H NMR";
  page.HeaderItems = {{"Sample 42", false}, {"2026-12-28", true}};
  page.Footer = "Ventrolo";
  for (const char* name : {"Solvent", "Frequency", "Temperature", "Scans", "Pulse", "Relaxation delay"}) {
    page.AddEntry(name, std::string(name) == "Solvent" ? "CDCl_{3}" : "value of " + std::string(name));
  }
  TRect area{0, 0, 2400, 1500};
  page.BuildPage(area, picture);

  TRasterImage image(800, 500);
  image.Fill(0xFFFFFF);
  auto dc = CreateRasterContext(image, 100);
  dc->SetMapping({.WindowExt = {kResolution, kResolution}, .ViewportExt = {100, 100}});
  TDCPort port;
  port.BeginDraw(dc.get());
  port.SetResolution(kResolution);
  picture.Paint(port);
  port.EndDraw();
  dc.reset();
  const char* kept = std::getenv("VENTROLO_SHEET_DIR");
  EXPECT_TRUE(image.SavePng((kept ? std::filesystem::path(kept) : folder.Path()) / "report-page.png"));
  std::int32_t inked = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) inked += image.Pixel(x, y) != 0xFFFFFF ? 1 : 0;
  }
  EXPECT_GT(inked, 500);
}

}  // namespace
}  // namespace ventrolo::test
