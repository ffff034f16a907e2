#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/styles/font_style.h"
#include "document/text/draw_text.h"
#include "ports/port/graph_port.h"
#include "support/sandbox.h"
#include "table_fixture.h"

namespace ventrolo::test {
namespace {

class TableEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTableTestKinds();
    document = TGraphDocument::Create(1);
  }

  TTableObject& Table(TTableSize size, float columnWidth = 200) {
    TTableSetup setup;
    setup.size = size;
    setup.columnWidth = columnWidth;
    return AddTable(*document->GetPagePicture(0), setup);
  }

  static std::vector<float> Widths(const TTableRow& row) {
    std::vector<float> widths;
    for (const TTableCell* cell : row.Cells) widths.push_back(cell->Width());
    return widths;
  }

  /// The cells of every row lie edge to edge from the frame's left edge.
  static void ExpectCellsJoined(const TTableObject& table) {
    for (const TTableRow* row : table.Rows) {
      float x = table.Rect.Left;
      for (const TTableCell* cell : row->Cells) {
        EXPECT_NEAR(cell->CellRect.Left, x, 0.01);
        x = cell->CellRect.Right;
      }
    }
  }

  std::unique_ptr<TGraphDocument> document;
};

TEST_F(TableEditingTest, InsertRowCopiesTheFirstSelectedRowEmpty) {
  TTableObject& table = Table({3, 6});
  table.SelectCell(table.RowAt(2)->CellAt(0), false, false);
  table.SelectCell(table.RowAt(4)->CellAt(1), false, false);
  ASSERT_TRUE(table.InsertRow(0));
  ASSERT_EQ(table.RowCount(), 7);
  EXPECT_EQ(TagOf(*table.RowAt(2)), -1) << "an empty copy of row 2 before it";
  EXPECT_EQ(TagOf(*table.RowAt(3)), 2);
  EXPECT_FLOAT_EQ(table.RowAt(3)->Bounds().Top, table.RowAt(2)->Bounds().Bottom);

  table.ClearCellSelection();
  ASSERT_TRUE(table.InsertRow(1));
  EXPECT_EQ(table.RowCount(), 8);
  EXPECT_EQ(TagOf(*table.Rows.Last()), -1) << "appended after the last row";
  EXPECT_EQ(TagOf(*table.RowAt(6)), 5);
}

TEST_F(TableEditingTest, RowsAreDeletedAndResizedByTheirSelectedCells) {
  TTableObject& table = Table({2, 5});
  table.SelectCell(table.RowAt(1)->CellAt(0), false, false);
  table.SelectCell(table.RowAt(3)->CellAt(1), false, false);
  EXPECT_FLOAT_EQ(table.MaxMarkedRowHeight(), 60);
  table.SetMarkedRowHeights(100);
  EXPECT_FLOAT_EQ(table.RowAt(1)->Height(), 100);
  EXPECT_FLOAT_EQ(table.RowAt(2)->Height(), 60);
  EXPECT_FLOAT_EQ(table.RowAt(2)->Bounds().Top, table.RowAt(1)->Bounds().Bottom) << "laid out again";

  ASSERT_TRUE(table.DeleteMarkedRows());
  ASSERT_EQ(table.RowCount(), 3);
  EXPECT_EQ(TagOf(*table.RowAt(1)), 2);
  EXPECT_EQ(TagOf(*table.RowAt(2)), 4);
  EXPECT_FALSE(table.HasSelectedCells());
  EXPECT_FALSE(table.DeleteMarkedRows()) << "nothing selected";
}

TEST_F(TableEditingTest, MovingARowBoundaryKeepsBothRowsAboveTwiceTheTolerance) {
  TTableObject& table = Table({2, 3}, 100);
  table.RowAt(0)->AdjustVertical(0, -30);  // rows 30 and 20 high
  table.RowAt(1)->AdjustVertical(-30, -70);
  ASSERT_FLOAT_EQ(table.RowAt(0)->Height(), 30);
  ASSERT_FLOAT_EQ(table.RowAt(1)->Height(), 20);
  float delta = -40;
  EXPECT_TRUE(table.MoveRowBoundary(0, 1, 4, delta));
  EXPECT_FLOAT_EQ(delta, -22);
  EXPECT_FLOAT_EQ(table.RowAt(0)->Height(), 8);
  delta = 25 + 22;  // back to 30 and 20, then 25 more
  EXPECT_TRUE(table.MoveRowBoundary(0, 1, 4, delta));
  EXPECT_FLOAT_EQ(delta, 12 + 22);
  EXPECT_FLOAT_EQ(table.RowAt(1)->Height(), 8);
  delta = 0;
  EXPECT_FALSE(table.MoveRowBoundary(0, 1, 4, delta));
}

TEST_F(TableEditingTest, SplittingARowKeepsItsContentsInTheUpperPart) {
  TTableObject& table = Table({2, 3}, 100);
  const TRRect row = table.RowAt(1)->Bounds();
  const TPoint near{static_cast<std::int32_t>(row.Left + 150), static_cast<std::int32_t>(row.Top + 5)};
  EXPECT_FALSE(table.SplitRowAt(near, 4)) << "closer than twice the tolerance to the top";
  const TPoint inside{static_cast<std::int32_t>(row.Left + 150), static_cast<std::int32_t>(row.Top + 20)};
  ASSERT_TRUE(table.SplitRowAt(inside, 4));
  ASSERT_EQ(table.RowCount(), 4);
  EXPECT_FLOAT_EQ(table.RowAt(1)->Height(), 20);
  EXPECT_FLOAT_EQ(table.RowAt(2)->Height(), 40);
  EXPECT_EQ(TagOf(*table.RowAt(1)), 1);
  EXPECT_EQ(TagOf(*table.RowAt(2)), -1);
}

TEST_F(TableEditingTest, ColumnsAreInsertedResizedAndDeleted) {
  TTableObject& table = Table({3, 4}, 100);
  for (TTableRow* row : table.Rows) {
    row->CellAt(0)->AdjustHorizontal(0, -40);
    row->CellAt(1)->AdjustHorizontal(-40, -60);
    row->CellAt(2)->AdjustHorizontal(-60, -90);
  }
  ASSERT_EQ(Widths(*table.FirstRow()), (std::vector<float>{60, 80, 70}));

  table.SelectCell(table.RowAt(2)->CellAt(1), false, false);
  EXPECT_FLOAT_EQ(table.MaxMarkedColumnWidth(), 80);
  table.SetMarkedColumnWidths(100);
  EXPECT_EQ(Widths(*table.RowAt(3)), (std::vector<float>{60, 100, 70}));
  ExpectCellsJoined(table);

  ASSERT_TRUE(table.InsertColumn());
  EXPECT_EQ(Widths(*table.RowAt(0)), (std::vector<float>{60, 100, 100, 70}));
  ExpectCellsJoined(table);
  EXPECT_TRUE(table.RowAt(0)->CellAt(1)->Members.IsEmpty());

  table.ClearCellSelection();
  table.SelectCell(table.RowAt(1)->CellAt(0), false, false);
  table.SelectCell(table.RowAt(3)->CellAt(1), false, false);
  ASSERT_TRUE(table.DeleteMarkedColumns());
  EXPECT_EQ(Widths(*table.RowAt(2)), (std::vector<float>{100, 70}));
  ExpectCellsJoined(table);
  EXPECT_EQ(TagOf(*table.RowAt(2)), -1) << "the first column went with its contents";
}

TEST_F(TableEditingTest, DraggingAColumnBoundaryIsClampedInEveryRow) {
  TTableObject& table = Table({2, 3}, 100);
  const TRRect first = table.FirstRow()->CellAt(0)->CellRect;
  TPoint from{static_cast<std::int32_t>(first.Right), static_cast<std::int32_t>(first.Top + 30)};
  ASSERT_EQ(table.HitKind(from, 4), TTableHit::ColumnBoundary);
  ASSERT_TRUE(table.DragColumnBoundary(from, {from.X + 150, from.Y}, 4));
  EXPECT_EQ(Widths(*table.Rows.Last()), (std::vector<float>{192, 8}));
  EXPECT_EQ(from.X, static_cast<std::int32_t>(first.Right) + 92);
}

TEST_F(TableEditingTest, ObjectsGoIntoTheCellUnderTheirCentre) {
  TTableObject& table = Table({2, 3}, 100);
  TPicture& picture = *document->GetPagePicture(0);
  const TRRect cell = table.RowAt(1)->CellAt(1)->CellRect;
  std::unique_ptr<TGraphObject> wide =
      std::make_unique<TTagBox>(picture, TRRect{cell.Left - 30, cell.Top + 10, cell.Left + 80, cell.Top + 30}, 7);
  EXPECT_TRUE(table.PutObjectIntoCell(wide, false)) << "it overlaps the neighbour, but its centre is inside";
  EXPECT_EQ(table.RowAt(1)->CellAt(1)->Members.Count(), 1);

  std::unique_ptr<TGraphObject> onBoundary =
      std::make_unique<TTagBox>(picture, TRRect{cell.Left - 20, cell.Top + 10, cell.Left + 20, cell.Top + 30}, 8);
  EXPECT_FALSE(table.PutObjectIntoCell(onBoundary, false));
  EXPECT_TRUE(onBoundary) << "the caller keeps what was not put in";

  table.SelectCell(table.RowAt(1)->CellAt(1), true, false);
  table.SelectCell(table.RowAt(0)->CellAt(0), false, false);
  TPicture clipboard(nullptr, 300);
  std::vector<std::int32_t> copied;
  for (auto copy = table.FirstSelectedContent(clipboard); copy; copy = table.NextSelectedContent(clipboard)) {
    copied.push_back(static_cast<TTagBox&>(*copy).Tag);
  }
  EXPECT_EQ(copied, (std::vector<std::int32_t>{7, 0}));
}

TEST_F(TableEditingTest, PointsAreClassifiedByTheBoundariesNearThem) {
  TTableObject& table = Table({3, 4}, 100);
  const TRRect cell = table.RowAt(1)->CellAt(1)->CellRect;
  const auto at = [](float x, float y) { return TPoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}; };
  EXPECT_EQ(table.HitKind(at(cell.Left + 5, cell.Top + 20), 4), TTableHit::ColumnBoundary);
  EXPECT_EQ(table.HitKind(at(table.Rect.Left + 5, cell.Top + 20), 4), TTableHit::LeftEdge);
  EXPECT_EQ(table.HitKind(at(cell.Left + 50, cell.Top + 30), 4), TTableHit::Cell);
  EXPECT_EQ(table.HitKind(at(cell.Left + 50, cell.Top + 2), 4), TTableHit::RowBoundary);
  EXPECT_EQ(table.HitKind(at(cell.Left + 2, cell.Top + 2), 4), TTableHit::Crossing);
  EXPECT_EQ(table.HitKind(at(cell.Left + 50, table.Rect.Top + 3), 4), TTableHit::TopEdge);
  EXPECT_EQ(table.HitKind(at(cell.Left + 50, table.Rect.Top - 100), 4), TTableHit::None);

  table.ClickSelect(at(table.Rect.Left + 3, cell.Top + 30), 4, false);
  EXPECT_EQ(table.Selection.Count(), 3) << "the left edge selects the row";
  table.ClickSelect(at(cell.Left + 50, table.Rect.Top + 3), 4, false);
  EXPECT_EQ(table.Selection.Count(), 4) << "the top edge selects the column";
  table.ClickSelect(at(cell.Left + 50, cell.Top + 30), 4, true);
  EXPECT_EQ(table.Selection.Count(), 3) << "a toggle deselects";

  const TRect band{static_cast<std::int32_t>(table.Rect.Left), static_cast<std::int32_t>(cell.Top),
                   static_cast<std::int32_t>(cell.Right + 50), static_cast<std::int32_t>(cell.Bottom)};
  EXPECT_TRUE(table.InRect(band));
  EXPECT_EQ(table.Selection.Count(), 2) << "only the cells wholly inside";
}

}  // namespace
}  // namespace ventrolo::test

namespace ventrolo::test {
namespace {

TEST(TableText, CellTextsAreWrittenARowALine) {
  const Sandbox sandbox;
  RegisterTableTestKinds();
  RegisterGraphObjectClass(kGraphText, LoadDrawText);
  auto document = TGraphDocument::Create(1);
  TTableSetup setup;
  setup.size = {3, 2};
  setup.tagRows = false;
  setup.cell = {.Align = 0x33, .Fit = kCellFitCell};
  TTableObject& table = AddTable(*document->GetPagePicture(0), setup);
  TGrFontInfo font = DefaultFontInfo();
  font.Style = kFontBold;
  table.RowAt(0)->CellAt(0)->AddText("a", font, false, kAlignCentre);
  table.RowAt(0)->CellAt(1)->AddText("b\nc", DefaultFontInfo(), true, kAlignLeft);
  table.RowAt(1)->CellAt(2)->AddText("d", DefaultFontInfo(), false, kAlignRight);
  EXPECT_EQ(document->GetPagePicture(0)->ObjectCount(), 1) << "the texts live in the cells only";

  const auto& made = static_cast<const TDrawText&>(*table.RowAt(0)->CellAt(0)->FirstObject());
  EXPECT_TRUE(made.ScaleText);
  ASSERT_FALSE(made.Fonts.empty());
  EXPECT_EQ(made.Fonts.front()->Info().Style & kFontBold, kFontBold);

  TMemStream stream;
  table.WriteTableText(stream);
  EXPECT_EQ(stream.ToString(), "a\tb\r\nc\t\r\n\t\td\r\n");
  table.Recalc();
  EXPECT_GT(table.RowAt(0)->Height(), table.RowAt(1)->Height()) << "the two lines make the first row taller";
}

}  // namespace
}  // namespace ventrolo::test
