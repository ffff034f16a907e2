#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/menu_tree.h"
#include "support/ui_environment.h"

namespace ventrolo {
namespace {

const testing::Environment* const kUi = test::RegisterUiEnvironment();

std::unique_ptr<TQORMenuItem> Command(std::string_view caption, std::int32_t command) {
  return TQORMenuItem::CreateEx(caption, nullptr, 0, command);
}

std::unique_ptr<TQORMenuItem> Separator() { return TQORMenuItem::CreateEx("", nullptr, kMfSeparator, 0); }

std::unique_ptr<TQORMenuItem> Submenu(std::string_view caption, std::vector<std::unique_ptr<TQORMenuItem>> items,
                                      std::int32_t command = 0) {
  auto sub = TQORMenuItem::CreateEx(caption, nullptr, kMfPopup, command);
  for (auto& item : items) sub->Add(std::move(item));
  return sub;
}

template <typename... T>
std::vector<std::unique_ptr<TQORMenuItem>> Items(T... items) {
  std::vector<std::unique_ptr<TQORMenuItem>> list;
  (list.push_back(std::move(items)), ...);
  return list;
}

std::string Captions(const TQORMenuItem& menu) {
  std::string text;
  for (int i = 0; i < menu.Count(); ++i) text += (i ? "," : "") + menu.Item(i)->Caption;
  return text;
}

TEST(MenuItems, NumbersAreGivenToSubmenusAndRestBeforeReuse) {
  EXPECT_EQ(Command("-", 0)->Command(), 0);
  auto sub = Submenu("&File", {});
  EXPECT_TRUE(sub->HasAutoId());
  const std::uint16_t first = sub->Command();
  auto other = TQORMenuItem::CreateAutoId();
  const std::uint16_t second = other->Command();
  sub.reset();
  other.reset();
  const auto& pool = FreeIdPool();
  EXPECT_EQ(std::count(pool.begin(), pool.end(), first), 1);
  EXPECT_EQ(std::count(pool.begin(), pool.end(), second), 1);
  const std::size_t pooled = pool.size();
  Command("Open", 100).reset();
  EXPECT_EQ(FreeIdPool().size(), pooled);
  EXPECT_NE(TQORMenuItem::CreateAutoId()->Command(), first);
  EXPECT_EQ(Separator()->Caption, "-");
}

TEST(MenuTree, LookupStatesAndChanges) {
  auto menu = TQORMenuItem::CreateAutoId();
  menu->Add(Command("&Open\tCtrl+O", 10));
  menu->Add(Submenu("&Recent", Items(Command("a.vt2", 11))));
  EXPECT_EQ(MenuItemIdAt(menu.get(), 0), 10);
  EXPECT_EQ(MenuItemIdAt(menu.get(), 1), kNoItem);
  EXPECT_EQ(MenuGetState(menu.get(), 1, kMfByPosition), 0x10 | (1 << 8));
  EXPECT_EQ(MenuCheckItem(menu.get(), 10, kMfChecked), 0);
  EXPECT_EQ(MenuGetState(menu.get(), 10, 0), 8);
  EXPECT_EQ(MenuEnableItem(menu.get(), 11, kMfGrayed), 0);
  EXPECT_EQ(MenuEnableItem(menu.get(), 11, 0), 3);
  EXPECT_EQ(MenuGetString(menu.get(), 10, 0, 5), "&Open");
  EXPECT_EQ(MenuFindCaptionItem(menu.get(), "open", false).Command, 10);
  EXPECT_EQ(MenuFindCaptionItem(menu.get(), "RECENT", true).Submenu, menu->Item(1));
  EXPECT_EQ(CaptionCompare("&Save\tCtrl+S", "save"), 0);
  EXPECT_NE(CaptionCompare("Save", "Saves"), 0);

  EXPECT_FALSE(MenuAppendItem(menu.get(), 0, 11, nullptr, "Again"));
  EXPECT_TRUE(MenuInsertItem(menu.get(), 2, 0, nullptr, "Close", 12));
  EXPECT_EQ(Captions(*menu), "&Open\tCtrl+O,&Recent,Close");
  EXPECT_TRUE(MenuModifyItem(menu.get(), 12, 0, nullptr, "Close all", 12));
  // A change refused as a duplicate keeps the item that it was to replace.
  EXPECT_FALSE(MenuModifyItem(menu.get(), 12, 0, nullptr, "Open", 10));
  EXPECT_EQ(Captions(*menu), "&Open\tCtrl+O,&Recent,Close all");
  EXPECT_TRUE(MenuDeleteItem(menu.get(), 11, 0));
  EXPECT_EQ(MenuItemCount(menu->Item(1)), 0);
}

TEST(MenuTree, TidyingAndRemovingEmptySubmenus) {
  auto menu = TQORMenuItem::CreateAutoId();
  for (auto& item : Items(Separator(), Command("A", 1), Separator(), Separator(), Command("B", 2), Separator())) {
    menu->Add(std::move(item));
  }
  MenuTidySeparators(menu.get());
  EXPECT_EQ(Captions(*menu), "A,-,B");

  auto tree = TQORMenuItem::CreateAutoId();
  tree->Add(Submenu("Empty", {}));
  tree->Add(Separator());
  tree->Add(Submenu("Tools", Items(Command("Ruler", 30)), 500));
  tree->Add(Submenu("Gone", Items(Separator()), 501));
  tree->Add(Separator());
  EXPECT_FALSE(MenuRemoveEmpty(tree.get()));
  EXPECT_EQ(Captions(*tree), "Tools");
  auto nothing = TQORMenuItem::CreateAutoId();
  nothing->Add(Submenu("Empty", {}));
  EXPECT_TRUE(MenuRemoveEmpty(nothing.get()));
}

TEST(MenuTree, MergingAddsWhatIsMissingWithItsSeparators) {
  auto target = TQORMenuItem::CreateAutoId();
  target->Add(Submenu("&File", Items(Command("&Open", 10))));
  target->Add(Command("Help", 90));
  auto source = TQORMenuItem::CreateAutoId();
  source->Add(Submenu("File", Items(Command("Export", 20))));
  source->Add(Command("Help", 90));
  source->Add(Separator());
  source->Add(Command("Spectra", 40));
  source->Add(Submenu("&Tools", Items(Command("Options", 50))));
  EXPECT_FALSE(MenuMergeItems(target.get(), source.get()));
  EXPECT_EQ(Captions(*target), "&File,Help,-,Spectra,&Tools");
  EXPECT_EQ(Captions(*target->Item(0)), "&Open");
  EXPECT_TRUE(MenuFindById(target.get(), 50));

  EXPECT_FALSE(MenuMergeInto(target.get(), "&File", source->Item(0), false));
  EXPECT_EQ(Captions(*target->Item(0)), "&Open,Export");
}

class StylerTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Initialize();
    TConcreteStyler::Release();
  }
  void TearDown() override { TConcreteStyler::Release(); }
};

TEST_F(StylerTest, TheGradientStylerPutsBackTheAnimationItFound) {
  ui::SetMenuAnimation(true);
  TStylerParams kind;
  kind.Kind = TStylerKind::Gradient;
  kind.Save();
  TConcreteStyler::Styler();
  EXPECT_FALSE(ui::MenuAnimation());
  {
    TGROffice2007Styler second;
    EXPECT_FALSE(ui::MenuAnimation());
  }
  EXPECT_FALSE(ui::MenuAnimation());
  TConcreteStyler::Release();
  EXPECT_TRUE(ui::MenuAnimation());
}

TEST_F(StylerTest, ARefreshReplacesTheStylerWhenTheKindChanged) {
  TStylerParams kind;
  kind.Kind = TStylerKind::Gradient;
  kind.Save();
  EXPECT_TRUE(TConcreteStyler::IsGradientStyle());
  kind.Kind = TStylerKind::System;
  kind.Save();
  TConcreteStyler::Refresh();
  EXPECT_FALSE(TConcreteStyler::IsGradientStyle());
  EXPECT_EQ(TConcreteStyler::FaceColor(), ResolveColor(SystemColorRef(TSystemColor::ButtonFace)));
  kind.Kind = TStylerKind::Gradient;
  kind.Save();
}

}  // namespace
}  // namespace ventrolo
