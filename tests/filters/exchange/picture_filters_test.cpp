#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "base/profile.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/table/table_object.h"
#include "exchange_sample.h"
#include "filters/framework/filter_dialogs.h"
#include "filters/picture/bitmap_ports.h"
#include "filters/picture/picture_filters.h"
#include "filters/picture/png_writer.h"
#include "filters/picture/resolution_choice.h"
#include "filters/structure/exchange_file.h"
#include "ports/bitmap/dib.h"
#include "support/full_disk.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

/// The chunks of a PNG file: type and data.
std::vector<std::pair<std::string, std::string>> PngChunks(const std::string& png) {
  std::vector<std::pair<std::string, std::string>> chunks;
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(png[i])); };
    const std::uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    chunks.emplace_back(png.substr(at + 4, 4), png.substr(at + 8, length));
    at += 12 + length;
  }
  return chunks;
}

std::string ChunkData(const std::string& png, std::string_view type) {
  for (const auto& [name, data] : PngChunks(png))
    if (name == type) return data;
  return {};
}

TEST(PictureFilters, SizeAndResolutionFollowTheChosenDensity) {
  EXPECT_EQ(PixelExtent(2400, 300, 96), 768);
  EXPECT_EQ(PixelExtent(1500, 300, 96), 480);
  EXPECT_EQ(DotsPerMetre(96), 3780u);
  for (const char* bad : {"0", "-5", "abc", "", "12x"}) EXPECT_FALSE(ParseResolution(bad)) << bad;
  EXPECT_EQ(ParseResolution("150"), 150);
  const TMapping mapping = PageToBitmapMapping({0, 0, 2400, 1500}, 768, 480);
  EXPECT_EQ(mapping.WindowExt, (TPoint{2400, 1500}));
  EXPECT_EQ(mapping.ViewportExt, (TPoint{768, 480}));
}

TEST(PictureFilters, TheResolutionListOffersTheStandardValuesUpToTheFormatsLargest) {
  const std::vector<std::string> newer = ResolutionChoices(300, 720);
  ASSERT_EQ(newer.size(), 14u);
  EXPECT_EQ(newer.front(), "72");
  EXPECT_EQ(newer.back(), "720");
  EXPECT_EQ(ResolutionChoices(300, 0).size(), kStandardResolutions.size());
  // A resolution of its own heads the list.
  const std::vector<std::string> own = ResolutionChoices(250, 0);
  ASSERT_EQ(own.size(), kStandardResolutions.size() + 1);
  EXPECT_EQ(own.front(), "250");
  EXPECT_EQ(ResolutionChoices(1200, 720).front(), "1200");
}

/// Answers the filters' question as told and keeps what it was asked.
class TAnsweringDialogs : public IFilterDialogs {
 public:
  std::optional<std::string> AskListedValue(const TListedValueQuestion& question) override {
    asked = question;
    return answer;
  }
  std::optional<std::string> answer;
  TListedValueQuestion asked;
};

TEST(PictureFilters, TheOptionsAskThroughTheInstalledDialogAndKeepANumberAboveZero) {
  Sandbox sandbox;
  std::int32_t resolution = 250;
  // Without a window layer the question is cancelled.
  EXPECT_FALSE(AskResolution(resolution, "PNG pictures (*.png)", kMaxPictureResolution));
  TAnsweringDialogs dialogs;
  SetFilterDialogs(&dialogs);
  dialogs.answer = "450";
  EXPECT_TRUE(AskResolution(resolution, "PNG pictures (*.png)", kMaxPictureResolution));
  EXPECT_EQ(dialogs.asked.Caption, "Export options for PNG pictures");
  EXPECT_EQ(dialogs.asked.Label, "Resolution (dots per inch):");
  EXPECT_EQ(dialogs.asked.Text, "250");
  EXPECT_EQ(dialogs.asked.Entries, ResolutionChoices(250, kMaxPictureResolution));
  EXPECT_EQ(dialogs.asked.HelpContext, 227);
  EXPECT_EQ(resolution, 450);
  EXPECT_EQ(ReadVentroInt(kResolutionSetting, 0), 450);
  for (const char* refused : {"-5", "0", "dpi"}) {
    dialogs.answer = refused;
    EXPECT_TRUE(AskResolution(resolution, "Tiff", 0)) << refused;
    EXPECT_EQ(resolution, 450) << refused;
  }
  dialogs.answer.reset();
  EXPECT_FALSE(AskResolution(resolution, "Tiff", 0));
  SetFilterDialogs(nullptr);
}

TEST(PictureFilters, TheNearestPaletteColourStandsForAColourNotInIt) {
  TDib dib(4, 4, 256);
  const TDibColor red = dib.ColorAt(NearestColorIndex(dib, RGBColor(250, 10, 5)));
  EXPECT_EQ(red, (TDibColor{0, 0, 255, 0}));
}

TEST(PngFilter, CarriesTheInChIThePixelSizeAndTheTransparentPage) {
  Sandbox sandbox;
  TempFolder folder;
  const std::unique_ptr<TGraphDocument> document = DocumentWith(kEthanolMolfile);
  TPNGFilter png;
  png.Resolution = 96;
  ASSERT_TRUE(png.Export(folder / "a.png", document.get(), {.quiet = true}));
  const std::string file = ReadFile(folder / "a.png");
  EXPECT_EQ(ChunkData(file, "tEXt"), std::string("InChI\0InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3", 39));
  EXPECT_EQ(ChunkData(file, "pHYs"), std::string("\0\0\x0e\xc4\0\0\x0e\xc4\x01", 9));
  // A black drawing on a white page is written as a grey image, whose transparent key is one grey value.
  EXPECT_EQ(ChunkData(file, "IHDR")[9], '\0');
  EXPECT_EQ(ChunkData(file, "tRNS"), std::string("\0\xff", 2));
  // A page of colour needs the colour image and the key of all three components.
  document->CurrentPage()->Color = 0x80FFFF;
  ASSERT_TRUE(png.Export(folder / "b.png", document.get(), {.quiet = true}));
  const std::string coloured = ReadFile(folder / "b.png");
  EXPECT_EQ(ChunkData(coloured, "IHDR")[9], '\2');
  EXPECT_EQ(ChunkData(coloured, "tRNS"), std::string("\0\xff\0\xff\0\x80", 6));

  // A page of graphics only has no InChI.
  const std::unique_ptr<TGraphDocument> plain = DocumentWith(kEthanolMolfile);
  plain->CurrentPicture()->FreeObjectAt(0);
  EXPECT_EQ(GetPictureInChI(*plain->CurrentPicture()), "");
}

TEST(PictureFilters, APictureLeavesOutTheDashedFrameOfATable) {
  const std::unique_ptr<TGraphDocument> document = DocumentWith(kEthanolMolfile);
  TPicture& picture = *document->CurrentPicture();
  const TRRect molecule = picture.GetBounds();
  // Cells without lines, in a frame that reaches an inch below them: only the editing frame would show there.
  constexpr float kBelowCells = 300.0f;
  const TRRect cells{molecule.Left, molecule.Bottom + 100, molecule.Right, molecule.Bottom + 200};
  auto table = std::make_unique<TTableObject>(&picture, nullptr, nullptr, nullptr, nullptr, TTableSize{1, 1}, cells);
  table->Rect.Bottom += kBelowCells;
  picture.Insert(std::move(table));
  constexpr std::int32_t kScreen = 96;
  constexpr TColor kWhite = RGBColor(255, 255, 255);
  const TRasterImage image = RenderPictureImage(picture, kScreen, kWhite);
  ASSERT_FALSE(image.IsEmpty());
  int lowestInk = -1;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.Pixel(x, y) != kWhite) lowestInk = y;
    }
  }
  EXPECT_LT(lowestInk, image.Height() - kScreen / 2) << "the frame's lower edge is drawn";
}

TEST(PictureFilters, EveryFormatWritesAndAFailedWriteKeepsTheOldFile) {
  Sandbox sandbox;
  TempFolder folder;
  const std::unique_ptr<TGraphDocument> document = DocumentWith(kEthanolMolfile);
  TPaintbrushFilter pcx;
  TTiffFilter tiff;
  TGIFFilter gif;
  TWindBitmapFilter bmp;
  TPNGFilter png;
  const struct {
    TGrExpImpFilter* filter;
    const char* name;
    std::string_view magic;
  } formats[] = {{&pcx, "a.pcx", "\x0a"},
                 {&tiff, "a.tif", "II*"},
                 {&gif, "a.gif", "GIF87a"},
                 {&bmp, "a.bmp", "BM"},
                 {&png, "a.png", "\x89PNG"}};
  for (const auto& f : formats) {
    ASSERT_TRUE(f.filter->Export(folder / f.name, document.get(), {.quiet = true})) << f.name;
    EXPECT_TRUE(ReadFile(folder / f.name).starts_with(f.magic)) << f.name;
    const std::filesystem::path kept = folder / (std::string("kept_") + f.name);
    WriteFile(kept, "old");
    const int written =
        RunWithFullDisk(64, [&] { return f.filter->Export(kept, document.get(), {.quiet = true}) ? 1 : 0; });
    EXPECT_EQ(written, 0) << f.name;
    EXPECT_EQ(ReadFile(kept), "old") << f.name;
  }

  const std::filesystem::path locked = folder / "locked";
  std::filesystem::create_directory(locked);
  chmod(locked.c_str(), 0500);
  if (access(locked.c_str(), W_OK) != 0) {
    for (const auto& f : formats) EXPECT_FALSE(f.filter->Export(locked / f.name, document.get(), {.quiet = true}));
  }
  chmod(locked.c_str(), 0700);

  const std::unique_ptr<TGraphDocument> empty = DocumentWith(kEthanolMolfile);
  empty->CurrentPicture()->FreeObjectAt(0);
  EXPECT_FALSE(png.Export(folder / "empty.png", empty.get(), {.quiet = true}));
  EXPECT_FALSE(gif.Export(folder / "empty.gif", empty.get(), {.quiet = true}));
}

TEST(ExchangeFiles, RelativePathsStartInTheFolderOfTheBase) {
  struct Case {
    const char* base;
    const char* target;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/docs/file.vt2", "/data/pict/a.bmp", "../pict/a.bmp"},
      {"/file.vt2", "/a/b.bmp", "a/b.bmp"},
      {"/data/docs/file.vt2", "/data/docs/sub/./c.png", "sub/c.png"},
      {"/data/docs/file.vt2", "/srv/x.bmp", "../../srv/x.bmp"},
      // Names differing in case are other files.
      {"/Data/file.vt2", "/data/a.bmp", "../data/a.bmp"},
      {"relative/file.vt2", "/data/a.bmp", "/data/a.bmp"},
      {"", "/data/a.bmp", "/data/a.bmp"},
      {"/data/file.vt2", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RelativePath(c.base, c.target), std::filesystem::path(c.expected)) << c.base;
}

TEST(ExchangeFile, TheFixedNameStaysAndNoFileIsLeft) {
  Sandbox sandbox;
  EXPECT_EQ(TempFileName("QOR_XCHG.TMP"), TempFileName("QOR_XCHG.TMP"));
  EXPECT_NE(TempFileName(""), TempFileName(""));
  const std::unique_ptr<TGraphDocument> document = DocumentWith(kEthanolMolfile);
  EXPECT_EQ(GetPictureInChI(*document->CurrentPicture()), "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3");
  EXPECT_FALSE(std::filesystem::exists(TempFileName("QOR_XCHG.TMP")));
}

}  // namespace
}  // namespace ventrolo::test
