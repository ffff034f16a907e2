// The main bar as data, its transfer to and from the host's bar, the bar server and the bar window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QToolButton>
#include <array>
#include <stdexcept>
#include <vector>

#include "app/host/qor_manager.h"
#include "app/mainbar/bar_transfer.h"
#include "app/mainbar/main_bar.h"
#include "app/mainbar/main_bar_com.h"
#include "app/mainbar/main_bar_window.h"
#include "app/mainbar/served_bar.h"
#include "engines/host/family_host.h"
#include "engines/host/host_main_bar.h"
#include "platform/ui/application.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kHome = 10;
constexpr std::int32_t kOther = 20;

/// A host bar that records every call, and can fail from a given call on.
class RecordingBar : public IQORMainBarCom {
 public:
  void AddItem(std::int32_t id, const std::string& caption, const std::string&, std::int32_t) override {
    Call("AddItem " + std::to_string(id) + " " + caption);
  }
  void SetItemVisible(std::int32_t id, bool visible) override {
    Call("SetItemVisible " + std::to_string(id) + (visible ? " on" : " off"));
  }
  void RemoveItem(std::int32_t id) override { Call("RemoveItem " + std::to_string(id)); }
  bool GetChanged() override { return changed; }
  std::int32_t GetCount() override { return static_cast<std::int32_t>(items.size()); }
  TMainBarItemInfo GetItem(std::int32_t index) override {
    Call("GetItem");
    return items.at(static_cast<std::size_t>(index));
  }
  std::int32_t GetCurrent() override { return 7; }
  void SetCurrent(std::int32_t id) override { Call("SetCurrent " + std::to_string(id)); }
  void ChangeItem(std::int32_t, const std::string&, const std::string&, std::int32_t) override {}
  void AddReference(std::int32_t owner, std::int32_t id) override {
    Call("AddReference " + std::to_string(owner) + " " + std::to_string(id));
  }
  void SetItemMenu(std::int32_t id, const std::string& menu) override {
    Call("SetItemMenu " + std::to_string(id) + " " + menu);
  }
  std::string GetItemMenu(std::int32_t id) override { return id == 1 ? "Open|10" : ""; }
  void ExecuteMenuItem(std::int32_t) override {}

  void Call(std::string call) {
    if (failAt >= 0 && static_cast<int>(calls.size()) >= failAt) throw std::runtime_error("host gone");
    calls.push_back(std::move(call));
  }

  std::vector<TMainBarItemInfo> items;
  std::vector<std::string> calls;
  bool changed = false;
  int failAt = -1;
};

TEST(MainBarTest, ButtonsMoveChangeAndMergeAsTheBarExpects) {
  TMainBar bar;
  bar.AddButton(1, "One", "first", 5, kHome);
  bar.AddButton(2, "Two", "second", 6, kHome);
  bar.TakeChanged();
  // A known id moves to the end and keeps what it had.
  bar.AddButton(1, "Other", "other", 9, kOther);
  EXPECT_TRUE(bar.TakeChanged());
  ASSERT_EQ(bar.Count(), 2);
  EXPECT_EQ(bar.At(1)->Caption, "One");
  EXPECT_EQ(bar.At(1)->Owner, kHome);

  bar.ChangeButton(1, "", "", kKeepHelpContext);
  EXPECT_TRUE(bar.TakeChanged());
  EXPECT_EQ(bar.FindButton(1)->HelpContext, 5);
  bar.ChangeButton(99, "x", "y", 1);
  EXPECT_FALSE(bar.TakeChanged());
  bar.SetMenu(2, "Open|10");
  EXPECT_FALSE(bar.TakeChanged());

  bar.SetVisible(2, false);
  EXPECT_EQ(bar.CountVisible(), 1);
  EXPECT_EQ(bar.VisibleAt(0)->Id, 1);
  EXPECT_EQ(bar.VisibleAt(bar.CountVisible()), nullptr);

  TMainBar source;
  source.AddButton(3, "Three", "", 0, kOther);
  source.AddButton(2, "Renamed", "", 0, kOther);
  bar.Merge(&source);
  ASSERT_EQ(bar.Count(), 3);
  EXPECT_EQ(bar.At(0)->Id, 1);
  EXPECT_EQ(bar.At(1)->Id, 3);
  EXPECT_EQ(bar.At(2)->Caption, "Two");
  EXPECT_TRUE(bar.At(2)->Visible);
  EXPECT_TRUE(bar.At(2)->Menu.empty());
}

TEST(MainBarTest, BarsOfProgramsDropAnEmptiedBarAndShareReferences) {
  TMainBars bars;
  bars.GetBar(kHome, true)->AddButton(1, "One", "", 0, kOther);
  bars.GetBar(kOther, true)->AddButton(2, "Two", "", 0, kOther);
  bars.ShareReferences(kHome, kOther);
  ASSERT_NE(bars.GetBar(kOther, false)->FindButton(1), nullptr);
  EXPECT_TRUE(bars.GetBar(kOther, false)->FindButton(1)->Reference);
  bars.RemoveButtonFrom(2, {kOther});
  ASSERT_NE(bars.GetBar(kOther, false), nullptr);
  bars.RemoveButtonFrom(1, {kOther, kHome});
  EXPECT_EQ(bars.GetBar(kOther, false), nullptr);
  EXPECT_EQ(bars.GetBar(kHome, false), nullptr);
}

TEST(MainBarTest, MenuDescriptionsStopAtTheFirstBadPair) {
  struct Case {
    std::string_view text;
    std::size_t count;
  };
  for (const Case& c : {Case{"Open|10|Save|20", 2}, Case{"a|1|b|x", 1}, Case{"", 0}, Case{"a", 0}, Case{"a|1|", 1}}) {
    EXPECT_EQ(ParseMainBarMenuList(c.text).size(), c.count) << c.text;
  }
  const TMainBarMenuList list = ParseMainBarMenuList("Open|10|Save|20");
  EXPECT_EQ(list[1].Text, "Save");
  EXPECT_EQ(list[1].Value, 20);
}

TEST(BarTransferTest, WriteSendsReferencesForOtherOwnersAndEveryVisibility) {
  TMainBar bar;
  bar.AddButton(1, "Mine", "", 0, kHome);
  bar.AddButton(2, "Theirs", "", 0, kOther);
  bar.SetVisible(2, false);
  bar.SetMenu(1, "Open|10");
  bar.Current = 2;
  RecordingBar host;
  TBarTransfer::WriteBar(&host, &bar, kHome);
  const std::vector<std::string> expected{"AddItem 1 Mine",    "SetItemVisible 1 on",  "SetItemMenu 1 Open|10",
                                          "AddReference 20 2", "SetItemVisible 2 off", "SetCurrent 2"};
  EXPECT_EQ(host.calls, expected);

  // The first failure stops the transfer and reaches no caller.
  RecordingBar failing;
  failing.failAt = 2;
  TBarTransfer::WriteBar(&failing, &bar, kHome);
  EXPECT_EQ(failing.calls.size(), 2u);
  TBarTransfer::WriteBar(nullptr, &bar, kHome);
}

TEST(BarTransferTest, ReadKeepsVisibleItemsAndTakesTheHostsChangedFlag) {
  RecordingBar host;
  host.items = {{1, "One", "", 0, kHome, true}, {2, "Two", "", 0, kOther, false}};
  std::unique_ptr<TMainBar> read = TBarTransfer::ReadBar(&host, true);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Count(), 1);
  EXPECT_EQ(read->At(0)->Menu, "Open|10");
  EXPECT_EQ(read->Current, 7);
  EXPECT_FALSE(read->Changed);

  host.items[0].Visible = false;
  host.changed = true;
  read = TBarTransfer::ReadBar(&host, false);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->IsEmpty());
  EXPECT_TRUE(read->Changed);

  host.failAt = 0;
  EXPECT_EQ(TBarTransfer::ReadBar(&host, false), nullptr);
  EXPECT_EQ(TBarTransfer::ReadBar(nullptr, false), nullptr);

  RecordingBar others;
  others.items = {{1, "", "", 0, kHome, true}, {2, "", "", 0, kOther, true}, {3, "", "", 0, kOther, false}};
  TBarTransfer::RemoveOtherPrograms(&others, kHome);
  EXPECT_EQ(others.calls.back(), "RemoveItem 2");
}

/// A host of a chosen version; the family host answers everything else.
class VersionHost : public TFamilyHost {
 public:
  VersionHost(std::uint32_t version) : TFamilyHost({{kHome, "Home", "home"}}), version_(version) {}
  std::uint32_t GetVersion() override { return version_; }

 private:
  std::uint32_t version_;
};

TEST(ServedBarTest, OnlyAHostWithABarPerProgramGetsAServerThatActsOnTheHomeBar) {
  EXPECT_EQ(CreateBarServer(std::make_shared<VersionHost>(0x10108), kHome), nullptr);
  EXPECT_EQ(CreateBarServer(nullptr, kHome), nullptr);
  auto host = std::make_shared<VersionHost>(kHostVersionBarPerProgram);
  std::unique_ptr<TAbstractBar> server = CreateBarServer(host, kHome);
  ASSERT_NE(dynamic_cast<THostServedBar*>(server.get()), nullptr);
  server->AddItem(5, "Five", "hint", 0, 0);
  server->AddItem(6, "Six", "hint", 0, kHome);
  server->RemoveItem(5, 0);
  // A program the host does not know has no bar: nothing happens.
  server->AddItem(7, "Seven", "", 0, kOther);
  std::unique_ptr<TMainBar> read = server->ReadBar(0);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Count(), 1);
  EXPECT_EQ(read->At(0)->Caption, "Six");
  EXPECT_EQ(server->ReadBar(kOther), nullptr);

  auto shown = std::make_unique<TMainBar>();
  server->ApplyVisibility(0, std::move(shown));
  EXPECT_EQ(server->ReadBar(0)->Count(), 0);
}

class MainBarWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::Application::Initialize();
    InstallQORManager(std::make_unique<TQORManager>());
    host = std::make_shared<TFamilyHost>(std::vector<TProgramInfo>{{kHome, "Home", "home"}});
    QORManager().DisableRun(kHome, "Home");
    QORManager().SetHost(host);
    hostBar = std::dynamic_pointer_cast<THostMainBar>(host->GetMainBar(kHome));
  }
  void TearDown() override { InstallQORManager(nullptr); }

  std::shared_ptr<TFamilyHost> host;
  std::shared_ptr<THostMainBar> hostBar;
};

TEST_F(MainBarWindowTest, CaptionsAreNumberedAndLoseTheirAmpersands) {
  EXPECT_EQ(TQORMainBar::MakeCaption(" &Draw ", 0, true), "&1-Draw");
  EXPECT_EQ(TQORMainBar::MakeCaption("A&&B", 8, true), "&9-AB");
  EXPECT_EQ(TQORMainBar::MakeCaption("Tenth", 9, true), "Tenth");
  EXPECT_EQ(TQORMainBar::MakeCaption("&Plain", 0, false), "Plain");
  EXPECT_EQ(ParseMainBarMenuList(TQORMainBar::OptionsMenuDescription()).size(), 3u);
}

TEST_F(MainBarWindowTest, TheBarShowsTheHostsItemsAndHidesASingleOne) {
  TQORMainBar bar(nullptr, {}, 0x56A, true);
  EXPECT_EQ(GetMainBarWindow(), &bar);
  hostBar->AddItem(1, "One", "", 0);
  bar.Refresh(hostBar, true);
  EXPECT_EQ(bar.BarHeight(), 0);
  ASSERT_EQ(bar.Buttons().size(), 1u);

  hostBar->AddItem(2, "Two", "", 0);
  hostBar->SetItemMenu(2, "Open|10|Save|20");
  hostBar->SetCurrent(2);
  bar.Refresh(hostBar, false);
  EXPECT_GT(bar.BarHeight(), 0);
  ASSERT_EQ(bar.Buttons().size(), 3u);
  EXPECT_EQ(bar.Buttons()[1].Caption, "&2-Two");
  EXPECT_EQ(bar.Buttons()[1].Menu.size(), 2u);
  EXPECT_EQ(bar.Buttons()[2].Id, kMainBarOptionsCommand);
  EXPECT_EQ(bar.CurrentId(), 2);

  hostBar->RemoveItem(1);
  hostBar->RemoveItem(2);
  bar.Refresh(hostBar, true);
  EXPECT_EQ(bar.BarHeight(), 0);
  EXPECT_TRUE(bar.Buttons().empty());
  EXPECT_FALSE(bar.HandleAltDigit('1'));
}

/// Records the program messages that reach it.
struct RecordingTarget : IProgramMessageTarget {
  void ProgramMessageArrived(std::uint32_t number, const TProgramMessage& message) override {
    arrived.push_back({static_cast<std::int32_t>(number), message.windowId, message.programId});
  }
  std::vector<std::array<std::int32_t, 3>> arrived;
};

TEST_F(MainBarWindowTest, AClickReachesTheTargetAfterItsHandler) {
  RecordingTarget target;
  TQORMainBar bar(nullptr, &target, 0x56A, false);
  hostBar->AddItem(1, "One", "", 0);
  hostBar->AddItem(2, "Two", "", 0);
  bar.Refresh(hostBar, true);
  bar.ButtonWidget(0)->click();
  EXPECT_TRUE(target.arrived.empty()) << "the message waits for the click's handler";
  QCoreApplication::processEvents();
  ASSERT_EQ(target.arrived.size(), 1u);
  EXPECT_EQ(target.arrived[0], (std::array<std::int32_t, 3>{0x56A, 1, bar.Buttons()[0].Owner}));
  // A click whose bar is gone before the message runs is dropped.
  auto* gone = new TQORMainBar(nullptr, &target, 0x56A, false);
  gone->Refresh(hostBar, true);
  gone->ButtonWidget(1)->click();
  delete gone;
  QCoreApplication::processEvents();
  EXPECT_EQ(target.arrived.size(), 1u);
}

TEST_F(MainBarWindowTest, RebuiltButtonsLeaveNoHotButtonBehind) {
  TQORMainBar bar(nullptr, {}, 0x56A, false);
  hostBar->AddItem(1, "One", "", 0);
  hostBar->AddItem(2, "Two", "", 0);
  bar.Refresh(hostBar, true);
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(bar.ButtonWidget(0), &enter);
  ASSERT_NE(bar.HotButton(), nullptr);
  EXPECT_EQ(bar.HotButton()->Id, 1);
  bar.Refresh(hostBar, true);
  EXPECT_EQ(bar.HotButton(), nullptr);
  // Alt+0 and a digit past the buttons are left alone.
  EXPECT_FALSE(bar.HandleAltDigit('0'));
  EXPECT_FALSE(bar.HandleAltDigit('5'));
}

TEST_F(MainBarWindowTest, ButtonsShowTheCurrentItemPressedAndTheOptionsAtTheRightEnd) {
  TQORMainBar bar(nullptr, {}, 0x56A, false);
  hostBar->AddItem(1, "One", "The first", 0);
  hostBar->AddItem(2, "Two", "", 0);
  hostBar->SetCurrent(2);
  bar.resize(600, 30);
  bar.Refresh(hostBar, true);
  ASSERT_EQ(bar.Buttons().size(), 3u);
  EXPECT_FALSE(bar.ButtonWidget(0)->isChecked());
  EXPECT_TRUE(bar.ButtonWidget(1)->isChecked());
  EXPECT_EQ(bar.ButtonWidget(0)->text(), "&1-One");
  EXPECT_EQ(bar.ButtonWidget(0)->toolTip(), "The first");
  bar.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(bar.ButtonWidget(2)->geometry().right(), bar.width() - 3) << "the options button ends the bar";

  // A click on a button keeps the pressed one as the host says, until the host's bar changes.
  bar.ButtonWidget(0)->click();
  EXPECT_TRUE(bar.ButtonWidget(1)->isChecked());
  EXPECT_FALSE(bar.ButtonWidget(0)->isChecked());
  hostBar->SetCurrent(1);
  bar.Refresh(hostBar, false);
  EXPECT_TRUE(bar.ButtonWidget(0)->isChecked());
}

TEST_F(MainBarWindowTest, InClickModeAClickOpensTheMenuAndItsEntryIsRemembered) {
  TQORMainBarOptions options;
  options.Set(TQORMainBarOptions::Hover, false);
  options.Set(TQORMainBarOptions::Recall, true);
  options.Save();
  TQORMainBar bar(nullptr, {}, 0x56A, false);
  hostBar->AddItem(1, "One", "", 0);
  hostBar->AddItem(2, "Two", "", 0);
  hostBar->SetItemMenu(2, "Open|10|Save|20");
  bar.Refresh(hostBar, true);
  bar.show();
  ASSERT_EQ(bar.Buttons().size(), 3u);
  bar.ButtonClicked(bar.Buttons()[1]);
  QMenu* menu = bar.OpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[1]->text(), "Save");
  EXPECT_TRUE(bar.ButtonWidget(1)->isChecked()) << "the button of the open menu is shown pressed";
  menu->actions()[1]->trigger();
  menu->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(bar.OpenMenu(), nullptr);
  EXPECT_EQ(TQORMainBarMenuState::Recall(&bar.Buttons()[1]), 1);

  // The next menu opens on the entry chosen last.
  bar.ButtonClicked(bar.Buttons()[1]);
  ASSERT_NE(bar.OpenMenu(), nullptr);
  EXPECT_EQ(bar.OpenMenu()->activeAction(), bar.OpenMenu()->actions()[1]);
  bar.OpenMenu()->close();

  // The options menu checks the options and switches them.
  bar.ButtonClicked(bar.Buttons()[2]);
  ASSERT_NE(bar.OpenMenu(), nullptr);
  const QList<QAction*> entries = bar.OpenMenu()->actions();
  ASSERT_EQ(entries.size(), 3);
  EXPECT_FALSE(entries[0]->isChecked());
  EXPECT_TRUE(entries[1]->isChecked());
  entries[0]->trigger();
  bar.OpenMenu()->close();
  TQORMainBarOptions after;
  EXPECT_TRUE(after.Get(TQORMainBarOptions::Hover));
  after.Set(TQORMainBarOptions::Recall, false);
  after.Save();
}

TEST_F(MainBarWindowTest, InHoverModeAClickOpensNoMenuButTheKeyboardDoes) {
  TQORMainBarOptions options;
  options.Set(TQORMainBarOptions::Hover, true);
  options.Save();
  TQORMainBar bar(nullptr, {}, 0x56A, false);
  hostBar->AddItem(1, "One", "", 0);
  hostBar->SetItemMenu(1, "Open|10");
  hostBar->AddItem(2, "Two", "", 0);
  bar.Refresh(hostBar, true);
  bar.show();
  bar.ButtonClicked(bar.Buttons()[0]);
  EXPECT_EQ(bar.OpenMenu(), nullptr);
  EXPECT_TRUE(bar.HandleAltDigit('1'));
  ASSERT_NE(bar.OpenMenu(), nullptr);
  bar.OpenMenu()->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(bar.OpenMenu(), nullptr);
}

TEST(MainBarLayout, ManyDocumentsShareTheBarsWidthAndTheOptionsKeepTheirs) {
  // Twelve documents of 200 pixels and the options button on a bar of 800.
  std::vector<std::int32_t> widths(12, 200);
  widths.push_back(70);
  FitButtonWidths(widths, 800, true);
  std::int32_t total = 0;
  for (const std::int32_t width : widths) total += width + 2;
  EXPECT_LE(total, 800 + 2) << "every button stays on the bar";
  EXPECT_EQ(widths.back(), 70);
  EXPECT_GE(widths.front(), 48);
  std::vector<std::int32_t> few{120, 90, 70};
  FitButtonWidths(few, 800, true);
  EXPECT_EQ(few, (std::vector<std::int32_t>{120, 90, 70})) << "buttons that fit keep their widths";
}

TEST(MainBarOptionsTest, OptionsAreKeptUnderTheirNames) {
  TQORMainBarOptions options;
  EXPECT_TRUE(options.Get(TQORMainBarOptions::Hover));
  EXPECT_FALSE(options.Get(TQORMainBarOptions::Recall));
  options.Set(TQORMainBarOptions::Recall, true);
  options.Save();
  TQORMainBarOptions again;
  EXPECT_TRUE(again.GetOption(TQORMainBarOptions::Name(TQORMainBarOptions::Recall)));
  EXPECT_FALSE(again.GetOption("no such option"));
  again.Set(TQORMainBarOptions::Recall, false);
  again.Save();

  TQORMainBarButton button;
  button.Id = 4;
  button.Owner = kHome;
  button.Menu = ParseMainBarMenuList("Open|10|Save|20");
  EXPECT_EQ(TQORMainBarMenuState::Recall(&button), -1);
  TQORMainBarMenuState::Remember(button, 1);
  EXPECT_EQ(TQORMainBarMenuState::Recall(&button), 1);
  // A menu that gained an entry has forgotten the choice.
  button.Menu.push_back({"Close", 30});
  EXPECT_EQ(TQORMainBarMenuState::Recall(&button), -1);
  EXPECT_EQ(TQORMainBarMenuState::Recall(nullptr), -1);
}

}  // namespace
}  // namespace ventrolo
