#include <gtest/gtest.h>

#include <numeric>

#include "base/mem_stream.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "table_fixture.h"

namespace ventrolo::test {
namespace {

class TableLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTableTestKinds();
    document = TGraphDocument::Create(1);
  }

  TPicture& FirstPage() { return *document->GetPagePicture(0); }

  static std::vector<std::int32_t> Count(std::int32_t n) {
    std::vector<std::int32_t> tags(static_cast<std::size_t>(n));
    std::iota(tags.begin(), tags.end(), 0);
    return tags;
  }

  std::unique_ptr<TGraphDocument> SavedAndLoaded() {
    TMemStream stream;
    EXPECT_TRUE(document->Store(stream));
    stream.SeekTo(0);
    return TGraphDocument::Load("tables.vt2", stream);
  }

  std::unique_ptr<TGraphDocument> document;
};

TEST_F(TableLayoutTest, TwoHundredRowsFlowOverPagesOnceEachInOrder) {
  TTableSetup setup;
  setup.size = {3, 200};
  AddTable(FirstPage(), setup);

  ASSERT_GT(document->PageCount(), 2);
  EXPECT_EQ(RowTags(*document), Count(200));
  // Every part begins with the header row, and no row reaches below its page's printable area.
  for (std::int32_t page = 0; page < document->PageCount(); ++page) {
    const TRect area = document->GetPage(page)->GetPrintableRect();
    for (const TGraphObject* object : document->GetPagePicture(page)->Objects()) {
      const auto& part = static_cast<const TTableObject&>(*object);
      ASSERT_GT(part.RowCount(), 1);
      EXPECT_EQ(TagOf(*part.FirstRow()), 0);
      EXPECT_EQ(part.FirstRow()->HeaderCopy, page > 0) << "one part a page, the table being as wide as the page";
      EXPECT_LE(part.Rows.Last()->Bounds().Bottom, static_cast<float>(area.Bottom));
      for (const TTableRow* row : part.Rows) {
        ASSERT_EQ(row->Table, &part);
        for (const TTableCell* cell : row->Cells) ASSERT_EQ(cell->Owner, part.Owner) << "cells belong to their page";
      }
    }
  }

  const auto loaded = SavedAndLoaded();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->PageCount(), document->PageCount());
  EXPECT_EQ(RowTags(*loaded), Count(200));

  // Laid out again after loading, the rows stay where they were.
  auto& head = static_cast<TTableObject&>(*loaded->GetPagePicture(0)->GetObject(0));
  EXPECT_TRUE(head.FitToPage(true));
  EXPECT_EQ(RowTags(*loaded), Count(200));
  EXPECT_EQ(loaded->PageCount(), document->PageCount());
}

TEST_F(TableLayoutTest, DeletingRowsPullsTheRowsOfLaterPartsBack) {
  TTableSetup setup;
  setup.size = {2, 80};
  TTableObject& table = AddTable(FirstPage(), setup);
  const std::int32_t pages = document->PageCount();
  ASSERT_GT(pages, 1);

  for (std::int32_t i = 1; i <= 30; ++i) table.SelectCell(table.RowAt(i)->CellAt(1), false, false);
  ASSERT_TRUE(table.DeleteMarkedRows());

  std::vector<std::int32_t> expected{0};
  for (std::int32_t i = 31; i < 80; ++i) expected.push_back(i);
  EXPECT_EQ(RowTags(*document), expected);
  std::int32_t partsWithRows = 0;
  for (std::int32_t page = 0; page < document->PageCount(); ++page) {
    for (const TGraphObject* object : document->GetPagePicture(page)->Objects()) {
      if (!static_cast<const TTableObject&>(*object).Rows.IsEmpty()) ++partsWithRows;
    }
  }
  EXPECT_LT(partsWithRows, pages) << "the emptied parts stay, without rows";
}

TEST_F(TableLayoutTest, RowsThatFitStayInTheFrameAlignedToItsLeftEdge) {
  TTableSetup setup;
  setup.size = {3, 5};
  setup.columnWidth = 200;
  TTableObject& table = AddTable(FirstPage(), setup);
  const TRRect frame = table.Rect;
  table.RowAt(2)->Move(37, 55);
  EXPECT_TRUE(table.FitToPage(true));
  EXPECT_EQ(table.Rect, frame);
  for (std::int32_t i = 0; i < table.RowCount(); ++i) {
    EXPECT_FLOAT_EQ(table.RowAt(i)->Bounds().Left, frame.Left);
    EXPECT_FLOAT_EQ(table.RowAt(i)->Bounds().Top, frame.Top + 60.0f * static_cast<float>(i));
  }
  EXPECT_EQ(document->PageCount(), 1);
}

TEST_F(TableLayoutTest, OverflowingRowsStartABlockToTheRightWithAHeaderCopy) {
  TTableSetup setup;
  setup.table = {.UseHeader = 1, .Protect = 0, .Move2Right = 1, .Move2Next = 0, .RowsAlign = 0};
  setup.size = {2, 10};
  setup.columnWidth = 100;
  TTableObject& table = AddTable(FirstPage(), setup);
  // A frame twice as wide as the rows plus the gap, and six rows high.
  table.Rect.Right = table.Rect.Left + 2 * 200 + kCellMargin + 1;
  table.Rect.Bottom = table.Rect.Top + 6 * 60;
  ASSERT_TRUE(table.FitToPage(true));

  ASSERT_EQ(table.RowCount(), 11);
  const TTableRow& header = *table.RowAt(6);
  EXPECT_TRUE(header.HeaderCopy);
  EXPECT_EQ(TagOf(header), 0);
  EXPECT_FLOAT_EQ(header.Bounds().Top, table.Rect.Top);
  EXPECT_FLOAT_EQ(header.Bounds().Left, table.Rect.Left + 200 + kCellMargin);
  EXPECT_EQ(TagOf(*table.RowAt(7)), 6);
  EXPECT_FLOAT_EQ(table.RowAt(7)->Bounds().Top, table.Rect.Top + 60);
}

TEST_F(TableLayoutTest, BalancedRowsSplitEvenlyOverTheBlocks) {
  TTableSetup setup;
  setup.table = {.UseHeader = 0, .Protect = 0, .Move2Right = 1, .Move2Next = 0, .RowsAlign = 1};
  setup.size = {2, 10};
  setup.columnWidth = 100;
  TTableObject& table = AddTable(FirstPage(), setup);
  table.Rect.Right = table.Rect.Left + 2 * 200 + kCellMargin + 1;
  ASSERT_TRUE(table.FitToPage(true));
  std::int32_t firstBlock = 0;
  for (const TTableRow* row : table.Rows) {
    if (row->Bounds().Left == table.Rect.Left) ++firstBlock;
  }
  EXPECT_EQ(firstBlock, 5);
  EXPECT_EQ(table.RowCount(), 10);
}

TEST_F(TableLayoutTest, RowsGoOnToAnotherPartBeforeThePageEndsNotWhereTheFrameEnds) {
  // Frames as a drag draws them, the rows sharing the frame's height: one that the rows fill exactly, and
  // one that reaches past the page's printable area.
  const TRect area = FirstPage().Owner()->GetPage(0)->GetPrintableRect();
  const float bottom = static_cast<float>(area.Bottom);
  struct Case {
    float top, bottom;
    std::int32_t rows, pages, partsOnFirstPage;
  };
  const Case cases[] = {
      {400, 600, 3, 1, 1},
      {bottom - 150, bottom + 600, 10, 2, 1},
  };
  for (const Case& c : cases) {
    document = TGraphDocument::Create(1);
    const TTableStyle tableStyle(TTableStyleData{.UseHeader = 1, .Protect = 0, .Move2Right = 0, .Move2Next = 1});
    const TCellStyle cellStyle(TCellStyleData{.Align = 0x11, .Fit = kCellFitNone});
    const TPenStyle pen({.Width = 2, .Style = kPenSolid, .Color = 0});
    const TBrushStyle brush({.Kind = kBrushSolid, .Color = 0xFFFFFF});
    const TRRect frame{100, c.top, 500, c.bottom};
    auto& table = static_cast<TTableObject&>(*FirstPage().Insert(std::make_unique<TTableObject>(
        &FirstPage(), &cellStyle, &pen, &brush, &tableStyle, TTableSize{3, c.rows}, frame)));
    EXPECT_TRUE(table.FitToPage(true)) << c.top;
    EXPECT_EQ(document->PageCount(), c.pages) << c.top;
    EXPECT_EQ(FirstPage().ObjectCount(), c.partsOnFirstPage) << c.top;
    std::int32_t rows = 0;
    for (std::int32_t page = 0; page < document->PageCount(); ++page) {
      const float pageBottom = static_cast<float>(document->GetPage(page)->GetPrintableRect().Bottom);
      for (const TGraphObject* object : document->GetPagePicture(page)->Objects()) {
        for (const TTableRow* row : static_cast<const TTableObject&>(*object).Rows) {
          rows += row->HeaderCopy ? 0 : 1;
          EXPECT_LE(row->Bounds().Bottom, pageBottom + 0.5f) << c.top << ": a row runs off page " << page;
        }
      }
    }
    EXPECT_EQ(rows, c.rows) << c.top;
  }
}

TEST_F(TableLayoutTest, WithoutAnyWayOnRowsAreLeftBelowTheFrame) {
  TTableSetup setup;
  setup.table = {};
  setup.size = {2, 30};
  setup.columnWidth = 200;
  TTableObject& table = AddTable(FirstPage(), setup);
  table.Rect.Bottom = table.Rect.Top + 300;
  EXPECT_TRUE(table.FitToPage(true));
  EXPECT_EQ(document->PageCount(), 1);
  EXPECT_GT(table.Rows.Last()->Bounds().Bottom, table.Rect.Bottom);
  // Cells below the frame cannot be selected.
  TTableCell* below = table.Rows.Last()->CellAt(0);
  EXPECT_FALSE(below->LiesInTable());
}

TEST_F(TableLayoutTest, AFullDocumentEndsTheLayoutWithFalseAndKeepsTheRows) {
  while (document->AddPage()) {
  }
  TPicture& last = *document->GetPagePicture(document->PageCount() - 1);
  TTableSetup setup;
  setup.size = {2, 60};
  TTableObject& table = AddTable(last, setup);
  EXPECT_FALSE(table.FitToPage(true)) << "no further part can be had";
  EXPECT_EQ(RowTags(*document), Count(60)) << "the rows that found no part stay in this one";
}

TEST_F(TableLayoutTest, FittingAPictureLaysOutEveryTableEvenAfterOneFoundNoRoom) {
  while (document->AddPage()) {
  }
  TPicture& last = *document->GetPagePicture(document->PageCount() - 1);
  TTableSetup overflowing;
  overflowing.size = {2, 60};
  AddTable(last, overflowing);
  TTableSetup small;
  small.size = {2, 3};
  small.columnWidth = 200;
  TTableObject& second = AddTable(last, small);
  second.RowAt(1)->Move(40, 70);
  EXPECT_FALSE(FitTablesOfPicture(last));
  EXPECT_FLOAT_EQ(second.RowAt(1)->Bounds().Left, second.Rect.Left) << "the second table is laid out all the same";
  EXPECT_FLOAT_EQ(second.RowAt(1)->Bounds().Top, second.RowAt(0)->Bounds().Bottom);

  TPicture loose(nullptr, 300);
  EXPECT_TRUE(FitTablesOfPicture(loose)) << "no table, nothing to fail";
}

TEST_F(TableLayoutTest, AnOrdinaryCopyOfAPartHoldsTheWholeTable) {
  TTableSetup setup;
  setup.size = {2, 90};
  AddTable(FirstPage(), setup);
  ASSERT_GT(document->PageCount(), 1);
  const auto& second = static_cast<const TTableObject&>(*document->GetPagePicture(1)->GetObject(0));
  TPicture clipboard(nullptr, 300);
  auto copy = second.Clone(clipboard);
  const auto& table = static_cast<const TTableObject&>(*copy);
  std::vector<std::int32_t> tags;
  for (const TTableRow* row : table.Rows) {
    if (!row->HeaderCopy) tags.push_back(TagOf(*row));
  }
  EXPECT_EQ(tags, Count(90));
  // Its own rows stay where they are, the others stack above it.
  EXPECT_FLOAT_EQ(table.Rows.Last()->Bounds().Bottom, second.Rows.Last()->Bounds().Bottom);
}

}  // namespace
}  // namespace ventrolo::test
