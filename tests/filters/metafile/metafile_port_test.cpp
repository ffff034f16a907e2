#include <gtest/gtest.h>

#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_bitmap.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "filters/metafile/metafile_port.h"
#include "filters/metafile/metafile_reader.h"
#include "metafile_sample.h"
#include "ports/bitmap/dib.h"
#include "support/drawing_kinds.h"

namespace ventrolo::test {
namespace {

TMetafilePict Record(TPicture& picture) {
  const TRect bounds = picture.GetBoundsRect();
  TMetafilePort port(300, 1);
  port.BeginRecording({bounds.Right + 1, bounds.Bottom + 1}, {0, 0});
  picture.Paint(port);
  port.EndDraw();
  std::optional<TMetafilePict> pict = port.GetMetafilePict();
  return pict ? *pict : TMetafilePict{};
}

TEST(MetafilePort, ExtentsAreHundredthsOfAMillimetreUpTo300Millimetres) {
  struct Case {
    TPoint clip;
    std::int32_t x;
    std::int32_t y;
  };
  for (const Case& c : {Case{{600, 300}, 5080, 2540}, Case{{6000, 3000}, 30000, 15000},
                        Case{{3000, 6000}, 15000, 30000}, Case{{0, 300}, 100, 2540}}) {
    TMetafilePort port(300, 1);
    port.BeginRecording(c.clip, {0, 0});
    port.EndDraw();
    const std::optional<TMetafilePict> pict = port.GetMetafilePict();
    ASSERT_TRUE(pict);
    EXPECT_EQ(pict->MapMode, 8);
    EXPECT_EQ(pict->XExt, c.x) << c.clip.X << " x " << c.clip.Y;
    EXPECT_EQ(pict->YExt, c.y) << c.clip.X << " x " << c.clip.Y;
  }
}

TEST(MetafilePort, KeepsItsResolutionAndHandsTheMetafileOverOnce) {
  TMetafilePort port(300, 1);
  EXPECT_TRUE(port.Flags() & kPortMetafile);
  EXPECT_FALSE(port.GetMetafilePict());
  port.BeginRecording({100, 100}, {0, 0});
  EXPECT_EQ(port.Resolution(), 300);
  port.Line(0, 0, 50, 50);
  port.EndDraw();
  const std::size_t first = port.GetMetafilePict()->Bits.size();
  // A second recording replaces the first metafile.
  port.BeginRecording({100, 100}, {0, 0});
  EXPECT_FALSE(port.HasMetafile());
  port.EndDraw();
  EXPECT_LT(port.GetMetafilePict()->Bits.size(), first);
  EXPECT_FALSE(port.DetachMetafile().empty());
  EXPECT_FALSE(port.GetMetafilePict());
  EXPECT_TRUE(port.DetachMetafile().empty());
}

TEST(MetafilePort, RecordedPageReadsBackAsEditableObjects) {
  const std::unique_ptr<TGraphDocument> document = SampleDocument();
  TPicture& page = *document->CurrentPicture();
  const std::unique_ptr<TPicture> back = ImportMetafile(Record(page), 0);
  ASSERT_TRUE(back);
  std::map<std::uint8_t, int> counts = KindCounts(*back);
  // Bonds, the second strokes of double bonds and the plain line come back as lines; the fills of the
  // rectangle, the triangle and the arrowhead as polygons with their outlines as polylines, and the arc as
  // two runs of a polyline; the ellipse and the rounded rectangle as one each; the oxygen label and the
  // caption as texts.
  EXPECT_EQ(counts[kGraphLine], 10);
  EXPECT_EQ(counts[kGraphPolygon], 3);
  EXPECT_EQ(counts[kGraphPolyline], 5);
  EXPECT_EQ(counts[kGraphEllipse], 1);
  EXPECT_EQ(counts[kGraphRoundRect], 1);
  EXPECT_EQ(counts[kGraphText], 2);
  std::vector<std::string> texts;
  for (std::int32_t i = 0; i < back->ObjectCount(); ++i) {
    const auto* text = dynamic_cast<const TDrawText*>(back->Objects().At(i));
    if (!text) continue;
    texts.push_back(text->Text->PlainText());
    if (texts.back() != "Pyran, then on") continue;
    // The caption's 12-point Arial comes back as it was.
    std::unique_ptr<TParStyle> paragraph;
    std::unique_ptr<TFontStyle> font;
    ASSERT_TRUE(text->Text->GetFormatAt(0, paragraph, font));
    EXPECT_EQ(font->Info().Size, 24);
    EXPECT_EQ(font->Info().Name, "Arial");
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Pyran, then on"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "O"), texts.end());
  // The page comes back where it was drawn, give or take a pen.
  const TRect drawn = page.GetBoundsRect();
  const TRect read = back->GetBoundsRect();
  EXPECT_NEAR(read.Left, drawn.Left, 6);
  EXPECT_NEAR(read.Right, drawn.Right, 6);
  EXPECT_NEAR(read.Top, drawn.Top, 6);
  EXPECT_NEAR(read.Bottom, drawn.Bottom, 12);
}

TEST(MetafilePort, BitmapsTravelAsStretchedBitmaps) {
  RegisterDrawingKinds();
  TPicture picture(nullptr, 300);
  std::unique_ptr<TDib> dib = TDib::CreateDirect(4, 3, 24);
  for (std::int32_t y = 0; y < 3; ++y) {
    std::span<std::uint8_t> row = dib->PictureRow(y);
    for (std::int32_t x = 0; x < 4; ++x)
      row[3 * static_cast<std::size_t>(x) + 2] = static_cast<std::uint8_t>(60 * x + y);
  }
  picture.Insert(std::make_unique<TDrawBitmap>(&picture, 100.0f, std::move(dib), TRRect{20, 30, 220, 180}));
  const std::unique_ptr<TPicture> back = ImportMetafile(Record(picture), 0);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->ObjectCount(), 1);
  const auto* bitmap = dynamic_cast<const TDrawBitmap*>(back->Objects().At(0));
  ASSERT_TRUE(bitmap);
  const TRRect bounds = bitmap->GetBounds();
  EXPECT_NEAR(bounds.Left, 20, 1);
  EXPECT_NEAR(bounds.Top, 30, 1);
  EXPECT_NEAR(bounds.Right, 220, 2);
  EXPECT_NEAR(bounds.Bottom, 180, 2);
}

}  // namespace
}  // namespace ventrolo::test
