// The check-mark list: a click on a mark toggles its entry, the context menu checks or clears all, and
// an entry that cannot change keeps its mark.
#include "controls/panel/check_mark_list.h"

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/window.h"

namespace ventrolo::test {
namespace {

class FixedItem : public TCheckMarkItem {
 public:
  std::string ItemText() const override { return "fixed"; }
  bool IsChecked() const override { return false; }
  bool ToggleCheck() override { return false; }
};

TEST(CheckMarkListTest, MarksFollowTheEntriesAndAllCanBeCheckedOrCleared) {
  ui::Application::Initialize();
  const ui::WindowHandle host = ui::CreateWindow(ui::WindowSpec{.text = "list", .bounds = {0, 0, 200, 200}});
  {
    TCheckMarkList list(host);
    list.AddItem(std::make_unique<TSimpleCheckMarkItem>("logP", true));
    list.AddItem(std::make_unique<TSimpleCheckMarkItem>("TPSA", false));
    list.AddItem(std::make_unique<FixedItem>());
    std::vector<std::size_t> toggled;
    list.OnToggled = [&toggled](std::size_t index) { toggled.push_back(index); };
    list.Refill();
    ASSERT_EQ(list.View().Count(), 3);
    EXPECT_TRUE(list.View().Checked(0));
    list.View().ClickMark(1);
    EXPECT_TRUE(list.Item(1).IsChecked());
    EXPECT_TRUE(list.View().Checked(1));
    list.View().ClickMark(2);
    EXPECT_FALSE(list.View().Checked(2));
    EXPECT_EQ(toggled, (std::vector<std::size_t>{1}));
    list.View().ChooseAll(false);
    EXPECT_EQ(list.CheckedCount(), 0u);
    list.View().ChooseAll(true);
    EXPECT_EQ(list.CheckedCount(), 2u) << "the fixed entry stays as it is";
    list.SelectItem(nullptr);
    EXPECT_EQ(list.SelectedItem(), &list.Item(0));
  }
  ui::DestroyWindow(host);
}

}  // namespace
}  // namespace ventrolo::test
