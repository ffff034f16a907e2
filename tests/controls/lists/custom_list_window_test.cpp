#include "controls/lists/custom_list_window.h"

#include "controls/lists/float_list_box.h"
#include "list_fixture.h"
#include "platform/ui/desktop_metrics.h"

namespace ventrolo::test {
namespace {

using CustomListTest = ListTest;

/// Five cells in two columns of 28 points, with the top line.
TCustomIndexListWnd* OpenCells(ListOwner& owner, std::int32_t index = 1, bool topLine = true) {
  auto* list = new TCustomIndexListWnd(&owner, 2, 5, {28, 28}, index, topLine);
  list->DropDown();
  return list;
}

TEST_F(CustomListTest, CellsAreSizedAndHitTested) {
  TCustomIndexListWnd* list = OpenCells(*owner_);
  ASSERT_TRUE(list->Window());
  const std::int32_t cell = list->CellWidth;
  EXPECT_GT(cell, 20);
  EXPECT_EQ(list->Rows, 3);
  const std::int32_t top = list->TopLineHeight();
  EXPECT_EQ(list->Bounds().Width(), 2 * cell + 3);
  struct Case {
    TPoint p;
    std::int32_t index;
  };
  for (const Case& c : {Case{{5, 2}, kTopLineIndex}, Case{{5, top + 5}, 0}, Case{{cell + 5, top + 5}, 1},
                        Case{{5, top + 2 * cell + 5}, 4},
                        // Right of the last cell of a partly filled row: the last cell.
                        Case{{cell + 5, top + 2 * cell + 5}, 4},
                        // The column right of the cells belongs to no cell, not to the next row.
                        Case{{2 * cell + 1, top + 5}, -1}, Case{{5, top + 3 * cell + 1}, -1}}) {
    EXPECT_EQ(list->IndexAtPoint(c.p), c.index) << c.p.X << "," << c.p.Y;
  }
  list->CloseWindow();
  Settle();
}

TEST_F(CustomListTest, PointingFramesAndAReleaseChoosesAndCloses) {
  TCustomIndexListWnd* list = OpenCells(*owner_);
  const ui::WindowHandle window = list->Window();
  const std::int32_t top = list->TopLineHeight();
  Send(window, ui::PointerAction::Move, {list->CellWidth + 3, top + 3});
  EXPECT_EQ(list->HotIndex, 1);
  Send(window, ui::PointerAction::Move, {3, 2});
  EXPECT_EQ(list->HotIndex, kTopLineIndex);
  list->MouseLeft();
  EXPECT_EQ(list->HotIndex, 1);
  // A right release does nothing on a cell list.
  Send(window, ui::PointerAction::Release, {3, 2}, ui::kRightButton);
  Settle();
  EXPECT_EQ(owner_->closed, 0);
  Send(window, ui::PointerAction::Release, {3, 2});
  Settle();
  EXPECT_EQ(owner_->chosen, std::vector<std::intptr_t>{kTopLineIndex});
  EXPECT_EQ(owner_->closed, 1);
  EXPECT_FALSE(ui::IsWindow(window));
}

TEST_F(CustomListTest, AReleaseOnNoCellClosesWithoutAChoiceAndAnOwnerCloseTellsOnce) {
  TCustomIndexListWnd* list = OpenCells(*owner_, -1, false);
  Send(list->Window(), ui::PointerAction::Release, {2 * list->CellWidth + 1, 1});
  Settle();
  EXPECT_TRUE(owner_->chosen.empty());
  EXPECT_EQ(owner_->closed, 1);
  list = OpenCells(*owner_);
  // Two reasons to close before the list goes: it closes once.
  list->RequestClose();
  list->RequestClose();
  list = nullptr;
  Settle();
  EXPECT_EQ(owner_->closed, 2);
  EXPECT_TRUE(owner_->chosen.empty());
}

TEST_F(CustomListTest, AListOpensUpwardOrShiftsLeftAtTheMonitorsEdges) {
  const TRect monitor{0, 0, 1000, 800};
  struct Case {
    TRect owner;
    TPoint at;
  };
  for (const Case& c : {Case{{100, 100, 200, 120}, {100, 119}}, Case{{100, 700, 200, 720}, {100, 601}},
                        Case{{950, 100, 990, 120}, {899, 119}}, Case{{-50, 100, 0, 120}, {-50, 119}}}) {
    EXPECT_EQ(TCustomListWnd::PlaceBelow(c.owner, 100, 100, monitor), c.at) << c.owner.Left << "," << c.owner.Top;
  }
}

using FloatListTest = ListTest;

TEST_F(FloatListTest, TheListIsSizedByItsItems) {
  struct Case {
    std::size_t count;
    std::int32_t rows;
  };
  for (const Case& c : {Case{0, 1}, Case{3, 3}, Case{40, kFloatListMaxRows}}) {
    auto* list = new TFloatListBox(owner_.get(), kFloatListMinChars);
    const std::vector<std::string> items(c.count, "x");
    list->DropDown(&items, -1, true);
    ASSERT_TRUE(list->Window());
    EXPECT_EQ(list->Bounds().Height(), list->RowHeight() * c.rows + 2) << c.count;
    EXPECT_GE(list->Bounds().Width(), list->Port->Font().CharWidthW() * kFloatListMinChars);
    list->CloseWindow();
    Settle();
  }
  EXPECT_EQ(owner_->closed, 3);
}

TEST_F(FloatListTest, KeysMoveAndEnterChoosesWhileEscapeLeavesItOpen) {
  auto* list = new TFloatListBox(owner_.get(), kFloatListMinChars);
  const std::vector<std::string> items{"alpha", "beta", "gamma"};
  list->DropDown(&items, 0, false);
  const ui::WindowHandle window = list->Window();
  EXPECT_EQ(list->GetItemText(1), "beta");
  EXPECT_EQ(list->GetItemText(-1), "");
  EXPECT_EQ(list->GetItemText(3), "");
  Key(window, ui::key::kDown);
  Key(window, ui::key::kDown);
  Key(window, ui::key::kDown);
  EXPECT_EQ(list->GetSelIndex(), 2);
  Key(window, ui::key::kEscape);
  Settle();
  EXPECT_TRUE(ui::IsWindow(window));
  Key(window, ui::key::kReturn);
  Settle();
  EXPECT_EQ(owner_->chosen, std::vector<std::intptr_t>{2});
  EXPECT_EQ(owner_->closed, 1);
  EXPECT_FALSE(ui::IsWindow(window));
}

TEST_F(FloatListTest, DraggingScrollsAndSelectsAndChoosingNothingSendsMinusOne) {
  auto* list = new TFloatListBox(owner_.get(), kFloatListMinChars);
  std::vector<std::string> items;
  for (int i = 0; i < 40; ++i) items.push_back("item " + std::to_string(i));
  list->DropDown(&items, -1, false);
  const ui::WindowHandle window = list->Window();
  const std::int32_t row = list->RowHeight();
  Send(window, ui::PointerAction::Press, {5, row + 2});
  EXPECT_EQ(list->GetSelIndex(), 1);
  const std::int32_t below = ui::ClientRect(window).Bottom + 5;
  Send(window, ui::PointerAction::Move, {5, below});
  Send(window, ui::PointerAction::Move, {5, below});
  EXPECT_EQ(list->GetTopIndex(), 2);
  EXPECT_EQ(list->GetSelIndex(), list->LastFullyVisible());
  Send(window, ui::PointerAction::Release, {5, below});
  Settle();
  EXPECT_EQ(owner_->chosen, std::vector<std::intptr_t>{2 + kFloatListMaxRows - 1});

  list = new TFloatListBox(owner_.get(), kFloatListMinChars);
  list->DropDown(nullptr, -1, false);
  Key(list->Window(), ui::key::kReturn);
  Settle();
  EXPECT_EQ(owner_->chosen.back(), -1);
  EXPECT_EQ(owner_->closed, 2);
}

TEST_F(FloatListTest, FreeingTheOwnerFreesAnOpenList) {
  auto* list = new TFloatListBox(owner_.get(), kFloatListMinChars);
  list->DropDown(nullptr, -1, false);
  const ui::WindowHandle window = list->Window();
  owner_.reset();
  Settle();
  EXPECT_FALSE(ui::IsWindow(window));
}

}  // namespace
}  // namespace ventrolo::test
