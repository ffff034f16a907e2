#include "document/pages/page_struct.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/profile.h"

namespace ventrolo {
namespace {

void ExpectSame(const TPageStruct& a, const TPageStruct& b) {
  EXPECT_EQ(a.pageWidth, b.pageWidth);
  EXPECT_EQ(a.pageHeight, b.pageHeight);
  EXPECT_EQ(a.sheetWidth, b.sheetWidth);
  EXPECT_EQ(a.sheetHeight, b.sheetHeight);
  EXPECT_EQ(a.marginLeft, b.marginLeft);
  EXPECT_EQ(a.marginTop, b.marginTop);
  EXPECT_EQ(a.marginRight, b.marginRight);
  EXPECT_EQ(a.marginBottom, b.marginBottom);
  EXPECT_EQ(a.orientation, b.orientation);
  EXPECT_EQ(a.scaleX, b.scaleX);
  EXPECT_EQ(a.scaleY, b.scaleY);
}

TPageStruct Landscape() { return TPageStruct({2480, 3508}, 2.0f, 1.0f, 2, {10, 20, 30, 40}); }

TEST(PageStruct, ALandscapePageHoldsItsValuesExchanged) {
  const TPageStruct page = Landscape();
  EXPECT_EQ(page.pageWidth, 3508);
  EXPECT_EQ(page.sheetHeight, 2480);
  EXPECT_EQ(page.scaleY, 2.0f);
  EXPECT_EQ(page.marginLeft, 20);
  EXPECT_EQ(page.marginBottom, 30);
  TPageStruct turned = page;
  turned.SetOrientation(1);
  EXPECT_EQ(turned.pageWidth, 2480);
  turned.SetOrientation(3);
  EXPECT_EQ(turned.orientation, 1);
  EXPECT_EQ(TPageStruct({100, 200}, 1, 1, 7, {}).orientation, 1);
}

TEST(PageStruct, TheDefaultPageFollowsTheLocalesPaper) {
  const char* saved = std::getenv("LC_ALL");
  const std::string keep = saved ? saved : "";
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  auto a4 = TPageStruct::CreateDefault();
  setenv("LC_ALL", "en_US.UTF-8", 1);
  auto letter = TPageStruct::CreateDefault();
  if (saved) {
    setenv("LC_ALL", keep.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  EXPECT_EQ(a4->pageWidth, 2480);
  EXPECT_EQ(a4->pageHeight, 3508);
  EXPECT_EQ(letter->pageWidth, 2550);
  EXPECT_EQ(letter->pageHeight, 3300);
  EXPECT_EQ(a4->marginTop, 150);
  EXPECT_EQ(a4->sheetWidth, 0);
}

TEST(PageStruct, TheStreamFormRoundTripsAndTheOlderFormIsRead) {
  TMemStream stream;
  Landscape().Store(stream);
  EXPECT_EQ(stream.GetSize(), 30);
  stream.SeekTo(0);
  ExpectSame(*TPageStruct::Load(stream), Landscape());

  TMemStream older;
  for (const std::int16_t value : {2480, 3508, 150, 151, 152, 153, 1}) older.WriteSmallInt(value);
  older.SeekTo(0);
  const auto page = TPageStruct::Load(older);
  EXPECT_EQ(page->sheetWidth, 2480);
  EXPECT_EQ(page->marginTop, 151);
  EXPECT_EQ(page->scaleX, 1.0f);

  TMemStream cut;
  cut.WriteSmallInt(-1);
  cut.SeekTo(0);
  EXPECT_THROW(TPageStruct::Load(cut), EFail);
  TMemStream tooWide;
  EXPECT_THROW(TPageStruct({40000, 100}, 1, 1, 1, {}).Store(tooWide), EFail);
}

TEST(PageStruct, TheProfileFormKeepsTheFieldsAndRefusesAShortValue) {
  Landscape().WriteProfile("Report");
  const auto read = TPageStruct::ReadProfile("Report");
  ASSERT_NE(read, nullptr);
  TPageStruct expected = Landscape();
  expected.pageWidth = expected.sheetWidth;
  expected.pageHeight = expected.sheetHeight;
  ExpectSame(*read, expected);
  const std::int32_t eight[] = {1, 2, 3, 4, 5, 6, 1, 1};
  WriteProfileInts("PrnPageInfo", "Short", eight);
  EXPECT_EQ(TPageStruct::ReadProfile("Short"), nullptr);
  EXPECT_EQ(TPageStruct::ReadProfile("Missing"), nullptr);
}

TEST(PageStruct, FittingToAPrinterLeavesOutTheEdgesBetweenSheets) {
  TPageStruct page({2480, 3508}, 2.0f, 1.0f, 1, {150, 150, 150, 150});
  const TPrinterPage printer{2100, 2970, PageOrientation::Portrait, 42, 0, 42, 0};
  EXPECT_TRUE(page.FitPageToPrinter(printer));
  EXPECT_EQ(page.pageWidth, 4860);
  EXPECT_EQ(page.pageHeight, 3508);

  TPageStruct huge({14101, 3508}, 1.0f, 1.0f, 1, {150, 150, 150, 150});
  EXPECT_FALSE(huge.FitPageToPrinter(printer));
  EXPECT_EQ(huge.pageWidth, 14101);
  TPageStruct cramped({200, 3508}, 1.0f, 1.0f, 1, {150, 150, 150, 150});
  EXPECT_FALSE(cramped.FitPageToPrinter(printer));

  const auto fromPrinter = TPageStruct::CreateFromPrinter({2970, 2100, PageOrientation::Landscape, 0, 0, 0, 0});
  EXPECT_EQ(fromPrinter->pageWidth, 3508);
  EXPECT_EQ(fromPrinter->orientation, 2);
}

}  // namespace
}  // namespace ventrolo
