#include <gtest/gtest.h>

#include "document/objects/kinds.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/draw_group.h"
#include "document/styles/pen_brush_styles.h"
#include "filters/metafile/metafile_filter.h"
#include "metafile_sample.h"
#include "support/drawing_kinds.h"
#include "support/full_disk.h"
#include "support/reader_fuzz.h"
#include "support/sandbox.h"
#include "wmf_bytes.h"

namespace ventrolo::test {
namespace {

std::uint16_t WordAt(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1])
                                                                               << 8);
}

std::string Placeable(std::string_view metafile, std::int16_t right, std::int16_t bottom, std::uint16_t inch) {
  std::vector<std::uint8_t> header = PlaceableHeader(right, bottom);
  header[14] = static_cast<std::uint8_t>(inch);
  header[15] = static_cast<std::uint8_t>(inch >> 8);
  std::uint16_t sum = 0;
  for (std::size_t i = 0; i < 10; ++i) sum ^= static_cast<std::uint16_t>(header[2 * i] | header[2 * i + 1] << 8);
  header[20] = static_cast<std::uint8_t>(sum);
  header[21] = static_cast<std::uint8_t>(sum >> 8);
  return std::string(header.begin(), header.end()) + std::string(metafile);
}

/// A metafile of one line across its 100-unit window.
std::string LineMetafile() {
  WmfBytes w;
  w.Window(100, 100).Pen(0, 0).Select(0).Rec(wmf::kMoveTo, {0, 0}).Rec(wmf::kLineTo, {0, 100});
  return w.Bytes();
}

class MetafileFilter : public ::testing::Test {
 protected:
  void SetUp() override { RegisterDrawingKinds(); }

  std::unique_ptr<TPicture> ReadBytes(std::string_view bytes) {
    return ReadMetafileBytes(*format_, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  }

  Sandbox sandbox_;
  TempFolder folder_;
  std::unique_ptr<TPageStruct> format_ = TPageStruct::CreateDefault();
};

TEST_F(MetafileFilter, ExportWritesAPlaceableMetafileOfThePage) {
  const std::unique_ptr<TGraphDocument> document = SampleDocument();
  const TRect bounds = document->CurrentPicture()->GetBoundsRect();
  TWindMetafileFilter filter;
  ASSERT_TRUE(filter.Export(folder_ / "page.wmf", document.get(), {.quiet = true}));
  const std::string bytes = ReadFile(folder_ / "page.wmf");
  ASSERT_GT(bytes.size(), 22u + 18u);
  EXPECT_EQ(WordAt(bytes, 0) | WordAt(bytes, 2) << 16, 0x9AC6CDD7u);
  EXPECT_EQ(WordAt(bytes, 6), 0);
  EXPECT_EQ(WordAt(bytes, 8), 0);
  EXPECT_EQ(WordAt(bytes, 10), bounds.Width() + 1);
  EXPECT_EQ(WordAt(bytes, 12), bounds.Height() + 1);
  EXPECT_EQ(WordAt(bytes, 14), 300);
  std::uint16_t sum = 0;
  for (std::size_t i = 0; i < 11; ++i) sum ^= WordAt(bytes, 2 * i);
  EXPECT_EQ(sum, 0);
  // The metafile's own header counts every word that follows the placeable header.
  EXPECT_EQ(2u * (WordAt(bytes, 22 + 6) | WordAt(bytes, 22 + 8) << 16), bytes.size() - 22);
}

TEST_F(MetafileFilter, ExportedPageImportsAsOneGroupOfEditableObjects) {
  const std::unique_ptr<TGraphDocument> document = SampleDocument();
  TWindMetafileFilter filter;
  filter.QuietImport = true;
  ASSERT_TRUE(filter.Export(folder_ / "page.wmf", document.get(), {.quiet = true}));

  const std::unique_ptr<TPicture> object = filter.ImportObject(folder_ / "page.wmf");
  ASSERT_TRUE(object);
  ASSERT_EQ(object->ObjectCount(), 1);
  auto* group = dynamic_cast<TDrawGroup*>(object->Objects().At(0));
  ASSERT_TRUE(group);
  const std::unique_ptr<TGraphObject> emptied = group->Ungroup();
  EXPECT_EQ(KindCounts(*object), (std::map<std::uint8_t, int>{{kGraphLine, 10},
                                                              {kGraphPolyline, 5},
                                                              {kGraphRoundRect, 1},
                                                              {kGraphEllipse, 1},
                                                              {kGraphPolygon, 3},
                                                              {kGraphText, 2}}));

  const std::unique_ptr<TGraphDocument> imported = filter.ImportDocument(folder_ / "page.wmf");
  ASSERT_TRUE(imported);
  EXPECT_EQ(imported->CurrentPicture()->ObjectCount(), 1);
  // The drawing starts at the page's margins.
  const TRect at = imported->CurrentPicture()->GetBoundsRect();
  EXPECT_EQ(at.Left, imported->CurrentPageFormat()->marginLeft);
  EXPECT_EQ(at.Top, imported->CurrentPageFormat()->marginTop);
}

TEST_F(MetafileFilter, ASingleObjectImportsAlone) {
  WriteFile(folder_ / "one.wmf", Placeable(LineMetafile(), 300, 300, 300));
  TWindMetafileFilter filter;
  const std::unique_ptr<TPicture> picture = filter.ImportObject(folder_ / "one.wmf");
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->ObjectCount(), 1);
  EXPECT_EQ(picture->Objects().At(0)->Kind, kGraphLine);
}

TEST_F(MetafileFilter, SizeComesFromThePlaceableHeaderOrElseFromThePage) {
  struct Case {
    const char* name;
    std::string bytes;
    float length;  // of the line across the window
  };
  std::string badChecksum = Placeable(LineMetafile(), 300, 300, 300);
  badChecksum[20] ^= 1;
  const Case cases[] = {
      {"300 units an inch", Placeable(LineMetafile(), 300, 300, 300), 300},
      {"600 units an inch", Placeable(LineMetafile(), 300, 300, 600), 150},
      {"0 units an inch read as 254", Placeable(LineMetafile(), 254, 254, 0), 300},
      // Without a valid placeable header the bytes are taken as a plain metafile, which this one is not.
      {"damaged checksum", badChecksum, -1},
      {"plain metafile", LineMetafile(), static_cast<float>(format_->pageWidth)},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<TPicture> picture = ReadBytes(c.bytes);
    if (c.length < 0) {
      EXPECT_FALSE(picture) << c.name;
      continue;
    }
    ASSERT_TRUE(picture) << c.name;
    const TRRect bounds = picture->Objects().At(0)->GetBounds();
    EXPECT_NEAR(bounds.Right - bounds.Left, c.length, 1.0f) << c.name;
  }
}

TEST_F(MetafileFilter, ExportFailsWithoutWritingWhatItCannotWriteWhole) {
  const std::unique_ptr<TGraphDocument> document = SampleDocument();
  TWindMetafileFilter filter;
  EXPECT_FALSE(filter.Export(folder_ / "none.wmf", nullptr, {.quiet = true}));

  // Beyond the format's 16-bit coordinates.
  const std::unique_ptr<TGraphDocument> wide = SampleDocument();
  TPicture& page = *wide->CurrentPicture();
  const TPenStyle pen(TGrPenInfo{});
  page.Insert(std::make_unique<TDrawRect>(&page, 0, 0, 40000, 100, &pen, nullptr));
  WriteFile(folder_ / "kept.wmf", "old");
  EXPECT_FALSE(filter.Export(folder_ / "kept.wmf", wide.get(), {.quiet = true}));
  EXPECT_EQ(ReadFile(folder_ / "kept.wmf"), "old");

  const int written =
      RunWithFullDisk(64, [&] { return filter.Export(folder_ / "kept.wmf", document.get(), {.quiet = true}) ? 1 : 0; });
  EXPECT_EQ(written, 0);
  EXPECT_EQ(ReadFile(folder_ / "kept.wmf"), "old");
}

TEST_F(MetafileFilter, TruncatedAndDamagedFilesGiveNothingOrAPicture) {
  const std::unique_ptr<TGraphDocument> document = SampleDocument();
  TWindMetafileFilter filter;
  ASSERT_TRUE(filter.Export(folder_ / "page.wmf", document.get(), {.quiet = true}));
  const std::string good = ReadFile(folder_ / "page.wmf");
  for (std::size_t cut = 0; cut < good.size(); cut += 7) EXPECT_FALSE(ReadBytes(good.substr(0, cut))) << cut;
  const FuzzReport report = FuzzReader(good, [&](std::string_view bytes) { ReadBytes(bytes); });
  EXPECT_GT(report.cases, 256);
}

}  // namespace
}  // namespace ventrolo::test
