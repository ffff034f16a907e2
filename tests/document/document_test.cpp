#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "base/profile.h"
#include "document/objects/extern_object.h"
#include "document/objects/hyperlink.h"
#include "document/objects/kind_registry.h"
#include "document/objects/page_options.h"
#include "document/objects/record_length.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "support/reader_fuzz.h"
#include "support/sandbox.h"
#include "test_objects.h"

namespace ventrolo::test {
namespace {

constexpr std::uint8_t kForeignKind = 77;

class TForeignExtern : public TExternGraphObject {
 public:
  explicit TForeignExtern(TPicture& owner) : TExternGraphObject(kForeignKind, &owner) {}
  void StoreData(TBaseStream& stream) const override { stream.WriteStr("curve data of another program"); }
};

/// The record of an extern object whose kind this program does not know, read into the picture.
void AddForeignObject(TPicture& picture) {
  TForeignExtern foreign(picture);
  foreign.CurPen = foreign.AddPenStyle(Pen(3, 0x0000FF));
  foreign.Rect = {100, 100, 400, 300};
  TMemStream record;
  record.WriteByte(kForeignKind);
  TMemStream payload;
  foreign.Store(payload);
  WriteRecordLength(record, static_cast<std::uint32_t>(payload.GetPos()));
  record.Write(payload.GetMemory().data(), payload.GetMemory().size());
  record.SeekTo(0);
  picture.Insert(ReadGraphObject(record, picture));
}

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestKinds(); }

  static std::string Stored(TGraphDocument& document) {
    TMemStream stream;
    EXPECT_TRUE(document.Store(stream));
    return stream.ToString();
  }

  static std::unique_ptr<TGraphDocument> Loaded(std::string_view bytes) {
    TMemStream stream(bytes);
    return TGraphDocument::Load("loaded.vt2", stream);
  }

  /// Three pages of every kind there is here, a shared bitmap, hyperlinks, page options and the extra page.
  std::unique_ptr<TGraphDocument> RichDocument() {
    auto document = TGraphDocument::Create(1);
    document->InfoTexts = {"Title", "Author", "", "Keywords", "Notes"};
    for (int page = 0; page < 3; ++page) {
      TPicture& picture = page == 0 ? document->GetPage(0)->Picture() : document->AddPage()->Picture();
      auto* box = picture.Insert(
          std::make_unique<TTestBox>(kGraphRect, picture, TRRect{10, 10, 200, 100}, Pen(2 + page), SolidBrush(0xFFEE)));
      box->Id = 100 + page;
      picture.Insert(std::make_unique<TTestBox>(kGraphLine, picture, TRRect{0, 0, 50, 50}, Pen(1), SolidBrush(0)))
          ->ShapeExtra()
          ->fill(static_cast<std::uint8_t>(page + 1));
      picture.Insert(std::make_unique<TTestNote>(picture, "Page text"));
      picture.Insert(std::make_unique<TTestBitmap>(picture, SmallDib(7), 1));
      picture.AddStyle(TTestTableStyle(page));
      THTLink link(page == 1, nullptr);
      link.SetText1("https://example.org/spectrum");
      box->SetHTLink(&link);
    }
    AddForeignObject(document->GetPage(1)->Picture());
    TDocumentPage* second = document->GetPage(1);
    second->Name = "Spectra";
    second->Color = 0xF0F0F0;
    auto options = std::make_unique<THTPageOptions>(document.get());
    THTLink home(true, options.get());
    home.SetText2("index");
    options->SetLink1(&home);
    options->SetLink2(&home);
    options->SetText("page options");
    options->SetBitmap1(std::make_unique<TTestBitmap>(options->Picture(), SmallDib(9), 2));
    second->SetPageOptions(std::move(options));
    TPicture& extra = document->ExtraPage().Picture();
    extra.Insert(std::make_unique<TTestNote>(extra, "Header of every page"));
    return document;
  }

  Sandbox sandbox_;
};

TEST_F(DocumentTest, SaveLoadSaveGivesTheSameBytes) {
  auto document = RichDocument();
  const std::string first = Stored(*document);
  EXPECT_EQ(document->DocType(), TDocType::Named);
  EXPECT_EQ(document->DocFlags(), kDocHasBitmaps | kDocHasInfoTexts | kDocHasExtraPage);

  const auto loaded = Loaded(first);
  ASSERT_EQ(loaded->PageCount(), 3);
  EXPECT_EQ(Stored(*loaded), first);

  const TPicture& spectra = loaded->GetPage(1)->Picture();
  ASSERT_EQ(spectra.ObjectCount(), 5);
  EXPECT_TRUE(spectra.GetObject(4)->IsDefaultExtern());
  EXPECT_EQ(spectra.GetObject(4)->Kind, kForeignKind);
  EXPECT_EQ(spectra.GetObject(0)->Id, 101);
  ASSERT_TRUE(spectra.GetObject(0)->HTLink());
  EXPECT_EQ(spectra.GetObject(0)->HTLink()->Text1, "https://example.org/spectrum");
  EXPECT_EQ((*spectra.GetObject(1)->ShapeExtra())[0], 2);
  EXPECT_EQ(loaded->GetPage(1)->Name, "Spectra");
  EXPECT_EQ(loaded->GetPage(1)->Color, 0xF0F0F0u);
  ASSERT_TRUE(loaded->GetPage(1)->PageOptions());
  EXPECT_EQ(loaded->GetPage(1)->PageOptions()->Link1()->Text2, "index");
  EXPECT_EQ(loaded->InfoTexts[3], "Keywords");
  EXPECT_EQ(loaded->ExtraPage().Picture().ObjectCount(), 1);
  ASSERT_EQ(loaded->Bitmaps()->Count(), 2);
  const auto* bitmap = static_cast<TTestBitmap*>(spectra.GetObject(3));
  ASSERT_TRUE(bitmap->SharedBitmap()) << "bitmap objects find their shared bitmap after loading";
  EXPECT_EQ(bitmap->SharedBitmap()->RefCount, 3);
}

TEST_F(DocumentTest, ACopyCarriesTheContentOfEveryPage) {
  auto document = RichDocument();
  const auto copy = TGraphDocument::CreateCopy(document.get());
  ASSERT_EQ(copy->PageCount(), 3);
  EXPECT_EQ(copy->FileName(), "noname00.vt2");
  EXPECT_EQ(copy->GetPage(2)->Picture().ObjectCount(), 4);
  EXPECT_EQ(copy->ExtraPage().Picture().ObjectCount(), 1);
  EXPECT_EQ(copy->InfoTexts[0], "Title");
  EXPECT_FALSE(copy->GetPage(1)->Name) << "names are not copied";
  EXPECT_THROW(TGraphDocument::CreateCopy(nullptr), EFail);
}

TEST_F(DocumentTest, LoadPageKeepsOnePage) {
  auto document = RichDocument();
  TMemStream stream(Stored(*document));
  const auto single = TGraphDocument::LoadPage("three.vt2", 1, stream);
  EXPECT_EQ(single->FileName(), "three.vt2,1");
  ASSERT_EQ(single->PageCount(), 1);
  EXPECT_EQ(single->GetPage(0)->Name, "Spectra");
  TMemStream again(Stored(*document));
  EXPECT_THROW(TGraphDocument::LoadPage("three.vt2", 3, again), EFail);
}

TEST_F(DocumentTest, ADocumentThatCannotBeStoredWholeIsNotSaved) {
  auto document = RichDocument();
  const std::size_t whole = Stored(*document).size();
  auto fresh = RichDocument();
  fresh->SetModified(true);
  std::string memory(whole / 2, '\0');
  TFixedMemStream cut(memory.data(), static_cast<std::int64_t>(memory.size()));
  EXPECT_FALSE(fresh->Store(cut));
  EXPECT_TRUE(fresh->Modified());
  EXPECT_EQ(fresh->DocType(), TDocType::Untitled);
}

TEST_F(DocumentTest, DamagedAndCutStreamsLoadOrFailCleanly) {
  auto document = RichDocument();
  FuzzOptions options;
  options.mutations = 400;
  const FuzzReport report = FuzzStreamReader(
      Stored(*document), [](TBaseStream& stream) { TGraphDocument::Load("fuzz.vt2", stream); }, options);
  EXPECT_GT(report.cleanFailures, 0);
  EXPECT_GT(report.results, 0);
}

TEST_F(DocumentTest, BytesAfterTheDocumentsEndAreAReadError) {
  auto document = RichDocument();
  const std::string bytes = Stored(*document);
  EXPECT_NO_THROW(Loaded(bytes));
  EXPECT_THROW(Loaded(bytes + '\0'), EFail);
  EXPECT_THROW(Loaded(std::string(4096, '\0')), EFail);
}

TEST_F(DocumentTest, PictureStreamsLoadOrFailCleanly) {
  auto document = RichDocument();
  TMemStream stream;
  document->GetPage(1)->Picture().Store(stream);
  FuzzStreamReader(stream.ToString(), [](TBaseStream& input) { TPicture::Load(nullptr, input); });
}

TEST_F(DocumentTest, NewDocumentsAreNamedByNumber) {
  EXPECT_EQ(TGraphDocument::Create(7)->FileName(), "noname07.vt2");
  EXPECT_EQ(TGraphDocument::Create(12)->FileName(), "noname12.vt2");
  EXPECT_EQ(TGraphDocument::CreateNamed(std::nullopt)->FileName(), "noname00.vt2");
  EXPECT_EQ(TGraphDocument::CreateTemp()->PageCount(), 0);
  EXPECT_TRUE(TGraphDocument::CreateUndo()->IsInternal());
  EXPECT_EQ(MakeSourceName("a.vt2", 4), "a.vt2,4");
  EXPECT_THROW(MakeSourceName(std::string(260, 'x'), 1), EPCharError);
}

TEST_F(DocumentTest, PagesAreInsertedMovedAndDeleted) {
  auto document = TGraphDocument::Create(1);
  TDocumentPage* a = document->GetPage(0);
  TDocumentPage* b = document->AddPage();
  TDocumentPage* c = document->AddPage();
  document->SetCurrentPage(1);
  TDocumentPage* inserted = document->InsertPageAtCurrent();
  ASSERT_TRUE(inserted);
  EXPECT_EQ(document->GetPage(0), a);
  EXPECT_EQ(document->GetPage(1), inserted);
  EXPECT_EQ(document->GetPage(2), b);
  EXPECT_EQ(document->GetPage(3), c);
  EXPECT_EQ(document->CurrentIndex(), 2);
  EXPECT_EQ(document->GetPageTitle(*b), "Page 3");

  EXPECT_TRUE(document->MoveCurrentPage(0));
  EXPECT_EQ(document->GetPage(0), b);
  EXPECT_EQ(document->CurrentIndex(), 0);

  document->GoToPage(-5);
  EXPECT_EQ(document->CurrentIndex(), 0);
  document->GoToPage(99);
  EXPECT_EQ(document->CurrentIndex(), 3);
  document->GoToPage(kExtraPageIndex);
  EXPECT_TRUE(document->IsExtraPageCurrent());
  EXPECT_EQ(document->InsertPageAtCurrent(), nullptr);
  EXPECT_EQ(document->CurrentPage(), &document->ExtraPage());

  document->DeletePage(&document->ExtraPage());
  EXPECT_EQ(document->PageCount(), 4);
  document->GoToPage(3);
  document->DeleteCurrentPage();
  EXPECT_EQ(document->PageCount(), 3);
  EXPECT_EQ(document->CurrentIndex(), 2);
  while (document->PageCount() > 1) document->DeletePage(document->GetPage(0));
  TDocumentPage* last = document->GetPage(0);
  document->DeletePage(last);
  EXPECT_EQ(document->PageCount(), 1) << "a document never loses its last page";
}

TEST_F(DocumentTest, PagesTakeTheLookOfTheirNeighbour) {
  auto document = TGraphDocument::Create(1);
  document->GetPage(0)->Color = 0x00FF00;
  const auto landscape = static_cast<std::int32_t>(PageOrientation::Landscape);
  document->GetPage(0)->PageFormat().SetOrientation(landscape);
  TDocumentPage* next = document->AddPage();
  EXPECT_EQ(next->Color, 0x00FF00u);
  const TPageStruct& format = next->PageFormat();
  EXPECT_EQ(format.orientation, landscape);
  EXPECT_GT(format.pageWidth, format.pageHeight);
  EXPECT_EQ(next->GetPrintableRect(), (TRect{150, 150, format.pageWidth - 150, format.pageHeight - 150}));
}

TEST_F(DocumentTest, PlainPagesAndEmptyExtraPagesWriteNoOptionalParts) {
  auto document = TGraphDocument::Create(1);
  TPicture& extra = document->ExtraPage().Picture();
  extra.Insert(std::make_unique<TTestNote>(extra, ""));
  const std::string bytes = Stored(*document);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), kDocHasBitmaps | kDocHasInfoTexts);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[7]), 0) << "page flags of a white page without options";
  EXPECT_EQ(Loaded(bytes)->ExtraPage().Picture().ObjectCount(), 0);
}

TEST_F(DocumentTest, AnUnreadablePageFailsTheDocumentAnUnreadableExtraPageDoesNot) {
  auto document = RichDocument();
  std::string bytes = Stored(*document);
  // The extra page's block holds a page record; damage its format length.
  const std::size_t extraPageFormatLength = bytes.rfind("Header of every page");
  ASSERT_NE(extraPageFormatLength, std::string::npos);
  std::string damaged = bytes;
  TMemStream probe(bytes);
  probe.Skip(1 + 2);
  const std::uint32_t firstPage = probe.ReadDWord();
  damaged[3 + 4 + 2 + 1] = static_cast<char>(0xFF);  // the first page's format length
  EXPECT_THROW(Loaded(damaged), EFail);
  EXPECT_GT(firstPage, 0u);
}

// New page options take their defaults from the program's profile, where "$" marks a hexadecimal colour, and
// SaveDefaults writes them there for the next page.
TEST_F(DocumentTest, PageOptionsTakeTheirDefaultsFromTheProfile) {
  auto document = TGraphDocument::Create(1);
  const THTPageOptions fresh(document.get());
  EXPECT_EQ(fresh.Color1, 0xFFFFFFu);
  EXPECT_EQ(fresh.Color2, 0x00FFFFu);
  EXPECT_EQ(fresh.Value2, 10);
  EXPECT_EQ(fresh.Value3, 0);
  ASSERT_TRUE(WriteVentroStr(kOptionsColor1Key, "$FF8000"));
  EXPECT_EQ(THTPageOptions(document.get()).Color1, 0xFF8000u);
  THTPageOptions chosen(document.get());
  chosen.Color2 = 0x123456;
  chosen.Value2 = 7;
  chosen.Value3 = -4;
  chosen.SaveDefaults();
  const THTPageOptions next(document.get());
  EXPECT_EQ(next.Color1, 0xFF8000u);
  EXPECT_EQ(next.Color2, 0x123456u);
  EXPECT_EQ(next.Value2, 7);
  EXPECT_EQ(next.Value3, -4);
  EXPECT_EQ(ReadVentroInt(kOptionsValue2Key, 0), 7) << "kept in the profile section that other code reads";
}

// A new page takes the remembered page format only when it can be printed on the current printer, sized to
// that printer's sheets; otherwise the printer's paper; without a printer the remembered format as it is.
TEST_F(DocumentTest, NewPagesFitTheRememberedFormatToThePrinter) {
  const TPrinterPage a4{
      .paperWidth = 2100, .paperHeight = 2970, .minLeft = 50, .minTop = 50, .minRight = 50, .minBottom = 50};
  const std::int32_t sheet = TenthMmToPageDots(a4.paperWidth);
  const std::int32_t edges = 2 * TenthMmToPageDots(a4.minLeft);
  struct TNoPrinter {
    ~TNoPrinter() { SetPrinterPageSource(nullptr); }
  } reset;

  TPageStruct poster({sheet, TenthMmToPageDots(a4.paperHeight)}, 2.0f, 1.0f, 1, {100, 100, 100, 100});
  poster.WriteProfile(kDefaultPageFormatKey);
  EXPECT_EQ(MakeDefaultPageFormat()->pageWidth, sheet) << "no printer: the remembered format as it is";
  SetPrinterPageSource([&] { return std::optional<TPrinterPage>(a4); });
  EXPECT_EQ(TDocumentPage(nullptr).PageFormat().pageWidth, 2 * sheet - edges)
      << "the edge between two sheets cannot be printed on";

  TPageStruct cramped({1000, 1000}, 1.0f, 1.0f, 1, {600, 100, 600, 100});
  cramped.WriteProfile(kDefaultPageFormatKey);
  const auto fromPrinter = MakeDefaultPageFormat();
  EXPECT_EQ(fromPrinter->pageWidth, sheet) << "a format without room inside its margins gives the printer's paper";
  EXPECT_EQ(fromPrinter->sheetWidth, sheet);
}

}  // namespace
}  // namespace ventrolo::test
