// The check-mark list: a change of a mark in the view toggles its entry, the context menu checks or clears
// all, and an entry that cannot change keeps its mark.
#include "controls/panel/check_mark_list.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "platform/ui/application.h"

namespace ventrolo::test {
namespace {

class FixedItem : public TCheckMarkItem {
 public:
  std::string ItemText() const override { return "fixed"; }
  bool IsChecked() const override { return false; }
  bool ToggleCheck() override { return false; }
};

Qt::CheckState Mark(const TCheckMarkList& list, int row) {
  return list.model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
}

void ChooseFromMenu(TCheckMarkList& list, const QString& text) {
  const std::unique_ptr<QMenu> menu = list.MakeContextMenu();
  for (QAction* action : menu->actions()) {
    if (action->text() == text) action->trigger();
  }
}

TEST(CheckMarkListTest, MarksFollowTheEntriesAndAllCanBeCheckedOrCleared) {
  ui::Application::Initialize();
  TCheckMarkList list;
  list.AddItem(std::make_unique<TSimpleCheckMarkItem>("logP", true));
  list.AddItem(std::make_unique<TSimpleCheckMarkItem>("TPSA \xB5", false));
  list.AddItem(std::make_unique<FixedItem>());
  std::vector<std::size_t> toggled;
  list.OnToggled = [&toggled](std::size_t index) { toggled.push_back(index); };
  ASSERT_EQ(list.model()->rowCount(), 3);
  EXPECT_EQ(list.model()->index(1, 0).data().toString(), QStringLiteral("TPSA \u00B5"));
  EXPECT_EQ(Mark(list, 0), Qt::Checked);
  EXPECT_TRUE(list.model()->setData(list.model()->index(1, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_TRUE(list.Item(1).IsChecked());
  EXPECT_EQ(Mark(list, 1), Qt::Checked);
  EXPECT_FALSE(list.model()->setData(list.model()->index(2, 0), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(Mark(list, 2), Qt::Unchecked);
  EXPECT_EQ(toggled, (std::vector<std::size_t>{1}));
  ChooseFromMenu(list, QStringLiteral("Unselect All"));
  EXPECT_EQ(list.CheckedCount(), 0u);
  EXPECT_EQ(Mark(list, 0), Qt::Unchecked);
  ChooseFromMenu(list, QStringLiteral("Select All"));
  EXPECT_EQ(list.CheckedCount(), 2u) << "the fixed entry stays as it is";
}

TEST(CheckMarkListTest, SelectingAnItemOutsideTheListTakesTheFirstAndTellsEvenWhenEmpty) {
  ui::Application::Initialize();
  TCheckMarkList list;
  int told = 0;
  list.OnSelectionChanged = [&told] { ++told; };
  list.SelectItem(nullptr);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(list.SelectedItem(), nullptr);
  EXPECT_EQ(list.CheckedCount(), 0u);
  list.AddItem(std::make_unique<TSimpleCheckMarkItem>("logP", false));
  list.AddItem(std::make_unique<TSimpleCheckMarkItem>("TPSA", false));
  list.SelectItem(&list.Item(1));
  EXPECT_EQ(list.SelectedItem(), &list.Item(1));
  list.SelectItem(nullptr);
  EXPECT_EQ(list.SelectedItem(), &list.Item(0));
  EXPECT_EQ(told, 3);
}

}  // namespace
}  // namespace ventrolo::test
