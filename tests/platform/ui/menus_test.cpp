#include "platform/ui/menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/window.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace {

class MenusTest : public testing::Test {
 protected:
  void SetUp() override { app_ = &Application::Initialize(); }
  void TearDown() override {
    SetCommandStateQuery({});
    app_->ProcessMessages();
  }

  static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  static void Press(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
  }
  static QAction* ActionNamed(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }

  Application* app_ = nullptr;
};

TEST_F(MenusTest, AnEntryThatStaysOpenFlipsAndTheOthersCloseAfterTheChoiceIsTold) {
  std::vector<std::pair<std::int32_t, bool>> chosen;
  int closed = 0;
  const std::vector<MenuEntry> entries = {
      {.command = 20, .caption = "&Grid", .checked = true, .checkable = true, .staysOpen = true, .tag = 0},
      {.caption = "-"},
      {.command = 3, .caption = "Delete", .tag = 1},
      {.command = 4, .caption = "Paste", .enabled = false, .tag = 2}};
  OpenPopupMenu(entries, {50, 50}, false, 0,
                {.chosen = [&](std::int32_t tag, bool checked) { chosen.emplace_back(tag, checked); },
                 .closed = [&] { ++closed; }});
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->activeAction(), ActionNamed(*menu, "&Grid"));
  EXPECT_FALSE(ActionNamed(*menu, "Paste")->isEnabled());

  Press(menu, Qt::Key_Space);
  Press(menu, Qt::Key_Space);
  app_->ProcessMessages();
  EXPECT_EQ(chosen, (std::vector<std::pair<std::int32_t, bool>>{{0, false}, {0, true}}));
  EXPECT_EQ(OpenMenu(), menu);
  EXPECT_EQ(closed, 0);

  menu->setActiveAction(ActionNamed(*menu, "Delete"));
  Press(menu, Qt::Key_Return);
  EXPECT_EQ(chosen.back(), std::make_pair(1, false));
  app_->ProcessMessages();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(OpenMenu(), nullptr);
}

TEST_F(MenusTest, TheOwnerClosesTheMenuAndAnUpwardMenuEndsAtThePoint) {
  int closed = 0;
  const std::function<void()> close =
      OpenPopupMenu({{.command = 1, .caption = "Copy", .tag = 0}, {.command = 2, .caption = "Cut", .tag = 1}},
                    {60, 400}, true, -1, {.closed = [&] { ++closed; }});
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_NEAR(menu->geometry().bottom(), 400, 2);
  close();
  app_->ProcessMessages();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(OpenMenu(), nullptr);
  close();  // a second call finds the menu gone
  app_->ProcessMessages();
  EXPECT_EQ(closed, 1);
}

TEST_F(MenusTest, AMenuOfTheBarAsksTheCommandStatesAsItOpens) {
  WindowSpec spec;
  spec.frame = WindowFrame(FrameKind::Popup);
  const WindowHandle window = CreateWindow(spec);
  std::vector<WindowHandle> askedFrom;
  SetCommandStateQuery([&](WindowHandle from, std::uint16_t command) -> std::optional<CommandState> {
    askedFrom.push_back(from);
    if (command == 10) return CommandState{.enabled = false};
    if (command == 11) return CommandState{.enabled = true, .checked = true};
    return std::nullopt;
  });
  SetWindowMenu(window, {{.caption = "&Edit",
                          .popup = true,
                          .items = {{.command = 10, .caption = "&Undo"},
                                    {.command = 11, .caption = "&Grid"},
                                    {.command = 12, .caption = "&Other", .enabled = false}}}});
  QMenuBar* bar = detail::WidgetOf(window)->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QMenu* edit = bar->actions().at(0)->menu();
  ASSERT_NE(edit, nullptr);
  edit->popup({10, 10});
  EXPECT_FALSE(ActionNamed(*edit, "&Undo")->isEnabled());
  EXPECT_TRUE(ActionNamed(*edit, "&Grid")->isChecked());
  // A command that no window knows keeps what the menu was given.
  EXPECT_FALSE(ActionNamed(*edit, "&Other")->isEnabled());
  EXPECT_EQ(askedFrom, (std::vector<WindowHandle>{window, window, window}));
  edit->hide();
  DestroyWindow(window);
}

}  // namespace
}  // namespace ventrolo::ui
