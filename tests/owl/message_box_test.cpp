#include "owl/message_box.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/settings.h"
#include "owl_fixture.h"
#include "platform/ui/application.h"
#include "platform/ui/check_controls.h"
#include "platform/ui/clipboard.h"
#include "support/window_input.h"

namespace ventrolo {
namespace {

using namespace ui;

/// Answers each box by running `act` on it once it shows, from the event loop.
class BoxDriver : public WindowEvents {
 public:
  explicit BoxDriver(std::function<void(TMessageDialog&)> act) : act_(std::move(act)) {
    timer_ = Application::Initialize().Handle();
    previous_ = EventsOfWindow(timer_);
    SetWindowEvents(timer_, this);
    SetTimer(timer_, kTimerId, 20);
  }
  ~BoxDriver() {
    KillTimer(timer_, kTimerId);
    SetWindowEvents(timer_, previous_);
  }
  void TimerEvent(const TTimerEvent& event) override {
    if (event.id == kTimerId) Poll();
  }
  int shown = 0;

 private:
  void Poll() {
    for (const WindowHandle window : TopLevelWindows()) {
      auto* dialog = dynamic_cast<TMessageDialog*>(ControlOfWindow(window));
      if (!dialog || !IsWindowVisible(window) || seen_ == dialog) continue;
      seen_ = dialog;
      ++shown;
      act_(*dialog);
    }
  }
  static constexpr std::uintptr_t kTimerId = 0x7E57;
  std::function<void(TMessageDialog&)> act_;
  WindowHandle timer_;
  WindowEvents* previous_ = nullptr;
  TMessageDialog* seen_ = nullptr;
};

void Press(TMessageDialog& dialog, std::int32_t id) {
  for (TOWLButton* button : dialog.Buttons()) {
    if (button->GetControlId() == id) ClickButton(button->Handle());
  }
}

class MessageBoxTest : public test::OwlTest {
 protected:
  void SetUp() override {
    OwlTest::SetUp();
    UserRegDeleteKeyTree(kAutoMessageBoxesKey);
  }
};

TEST_F(MessageBoxTest, CodesMapToResultIdsAndBack) {
  for (const std::int32_t code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
    EXPECT_EQ(IDToButtonCode(ButtonCodeToID(code)), code) << code;
  }
  EXPECT_EQ(ButtonCodeToID(40), 0);
  EXPECT_EQ(IDToButtonCode(8), 0);
  EXPECT_EQ(TMessageDialog::CountDownText(4000), "Time left: 59:59");
  EXPECT_EQ(TMessageDialog::CountDownText(3), "Time left: 00:03");
}

TEST_F(MessageBoxTest, ABoxWithoutButtonsGetsCancelAsDefaultAndCancel) {
  BoxDriver driver([](TMessageDialog& dialog) {
    ASSERT_EQ(dialog.Buttons().size(), 1u);
    EXPECT_EQ(dialog.Buttons()[0]->GetControlId(), kIdCancel);
    EXPECT_TRUE(dialog.Buttons()[0]->Default());
    EXPECT_TRUE(dialog.Buttons()[0]->Cancel());
    Press(dialog, kIdCancel);
  });
  const std::int32_t codes[] = {mbc::kWarning};
  EXPECT_EQ(MsgBoxNoOwner("Nothing to choose", "", codes), mbc::kCancel);
  EXPECT_EQ(driver.shown, 1);
}

TEST_F(MessageBoxTest, EscapeGivesTheSoleAnswerAndNothingWhereTheBoxAsksForAChoice) {
  struct Case {
    std::vector<std::int32_t> codes;
    std::int32_t sole;
    std::int32_t answer;
  };
  const Case cases[] = {
      {{mbc::kOk, mbc::kInformation}, kIdOk, mbc::kOk},
      {{mbc::kOk, mbc::kHelp}, kIdOk, mbc::kOk},
      {{mbc::kOkCancel}, 0, mbc::kCancel},
  };
  for (const Case& c : cases) {
    std::int32_t sole = -1;
    bool closed = false;
    BoxDriver driver([&](TMessageDialog& dialog) {
      sole = dialog.SoleAnswerId();
      test::PressKey(FocusWindow(), key::kEscape);
      closed = dialog.GetModalResult() != kModalNone;
      if (!closed) Press(dialog, dialog.Buttons().front()->GetControlId());
    });
    EXPECT_EQ(MsgBoxNoOwner("Done.", "", c.codes), c.answer) << c.codes.size();
    EXPECT_TRUE(closed);
    EXPECT_EQ(sole, c.sole);
  }
}

TEST_F(MessageBoxTest, TheLaterKindDecidesTheCaptionAndTheClassicFlagsMapToButtons) {
  BoxDriver driver([](TMessageDialog& dialog) {
    EXPECT_EQ(dialog.Text(), "Question");
    ASSERT_EQ(dialog.Buttons().size(), 2u);
    EXPECT_TRUE(dialog.Buttons()[1]->Default());  // MB_DEFBUTTON2 picks No
    EXPECT_EQ(dialog.DefaultId(), 7);
    Press(dialog, 6);
  });
  EXPECT_EQ(MsgBoxAsMessageBox({}, "Save the changes?", "", mb::kYesNo | mb::kDefaultButton2 | mb::kIconQuestion),
            mb::kIdYes);
}

TEST_F(MessageBoxTest, ATopMostBoxStaysOnTopAndAPlainOneDoesNot) {
  for (const bool topMost : {true, false}) {
    bool onTop = !topMost;
    BoxDriver driver([&onTop](TMessageDialog& dialog) {
      onTop = FrameOf(dialog.Handle()).Has(FrameOption::StayOnTop);
      Press(dialog, 1);
    });
    const std::uint32_t flags = mb::kOk | (topMost ? mb::kTopMost : 0);
    EXPECT_EQ(MsgBoxAsMessageBox({}, "Stay?", "", flags), mb::kIdOk);
    EXPECT_EQ(driver.shown, 1);
    EXPECT_EQ(onTop, topMost);
  }
}

TEST_F(MessageBoxTest, ARememberedYesIsAnsweredWithoutABoxUntilItIsCleared) {
  BoxDriver driver([](TMessageDialog& dialog) {
    ASSERT_NE(dialog.RememberBox(), nullptr);
    dialog.RememberBox()->SetCheck(kBfChecked);
    Press(dialog, 6);
  });
  const std::int32_t codes[] = {mbc::kYesNo, mbc::kQuestion};
  EXPECT_EQ(MsgBoxKeyed("Overwrite?", "", codes, 0, "Test_Overwrite"), mbc::kYes);
  EXPECT_EQ(driver.shown, 1);
  EXPECT_EQ(MsgBoxKeyed("Overwrite?", "", codes, 0, "Test_Overwrite"), mbc::kYes);
  EXPECT_EQ(driver.shown, 1);
  EXPECT_EQ(CountDefaultChoices(), 1);
  EXPECT_EQ(ClearDefaultChoices(true), 1);
  EXPECT_EQ(CountDefaultChoices(), 0);
}

TEST_F(MessageBoxTest, RememberedAnswersFollowTheShowingModeAndTheRun) {
  WriteDefaultChoice("Key", 6, false);
  TDefaultChoice choice;
  ASSERT_TRUE(ReadDefaultChoice("Key", choice, false, false));
  EXPECT_FALSE(choice.showDialog);
  SetShowingMode(1);
  ReadDefaultChoice("Key", choice, false, false);
  EXPECT_TRUE(choice.showDialog);
  SetShowingMode(2);
  ReadDefaultChoice("Key", choice, false, false);
  EXPECT_TRUE(choice.showDialog);  // stored today
  SetShowingMode(7);
  EXPECT_EQ(ReadShowingMode(), ShowingMode::ShowTodays);
  SetShowingMode(0);
  UserRegWriteStr("Common Settings\\Auto MessageBoxes\\Default Choices", "Key", "6 01-Jan-2001 0000ABCD");
  ReadDefaultChoice("Key", choice, true, false);
  EXPECT_TRUE(choice.showDialog);  // an earlier run's answer
  WriteDefaultChoice("Key", 6, true);
  ReadDefaultChoice("Key", choice, true, false);
  EXPECT_FALSE(choice.showDialog);
  EXPECT_EQ(choice.date, "01-Jan-2001");
  WriteDefaultChoice("Cancelled", 2, false);
  ReadDefaultChoice("Cancelled", choice, false, false);
  EXPECT_TRUE(choice.showDialog);
  UserRegWriteStr("Common Settings\\Auto MessageBoxes\\Default Choices", "Broken", "abc");
  EXPECT_FALSE(ReadDefaultChoice("Broken", choice, false, false));
  EXPECT_TRUE(choice.showDialog);
  EXPECT_EQ(ClearDefaultChoices(false), 3);
}

TEST_F(MessageBoxTest, TheCheckListKeepsOneEnabledItemCheckedAndReportsIt) {
  BoxDriver driver([](TMessageDialog& dialog) {
    ASSERT_NE(dialog.CheckList(), nullptr);
    const WindowHandle list = dialog.CheckList()->Handle();
    EXPECT_TRUE(ItemChecked(list, 1));  // the disabled preset gives way to the first enabled item
    EXPECT_FALSE(ItemChecked(list, 0));
    dialog.CheckList()->onClickCheck(2);
    EXPECT_TRUE(ItemChecked(list, 2));
    EXPECT_FALSE(ItemChecked(list, 1));
    Press(dialog, 1);
  });
  std::int32_t index = 0;
  const std::int32_t codes[] = {mbc::kOkCancel};
  EXPECT_EQ(ShowMsgBoxEx({}, "Pick one", "Pick", codes, 0, {}, {"~&Disabled", "&First", "&Second"}, index,
                         StandardIcon::None),
            mbc::kOk);
  EXPECT_EQ(index, 2);
}

TEST_F(MessageBoxTest, CtrlACopiesEveryLineWithCrLf) {
  BoxDriver driver([](TMessageDialog& dialog) {
    dialog.CopyAll();
    Press(dialog, 1);
  });
  const std::int32_t codes[] = {mbc::kOk};
  MsgBoxNoOwner("first line\nsecond line", "Copy", codes);
  EXPECT_EQ(ClipboardText(), "first line\r\nsecond line\r\n");
}

TEST_F(MessageBoxTest, ALineWiderThanTheBoxWrapsInsteadOfRunningOutOfIt) {
  std::string text = "start";
  for (int word = 0; word < 8; ++word) text += " " + std::string(30, 'w');
  BoxDriver driver([&](TMessageDialog& dialog) {
    const WindowHandle area = dialog.TextArea()->Handle();
    EXPECT_LT(ClientRect(area).Width(), TextExtent(area, text).X) << "the text needs more than one line";
    EXPECT_FALSE(ControlOptionsOf(area).edit.autoHScroll) << "so the box must wrap it";
    Press(dialog, 1);
  });
  const std::int32_t codes[] = {mbc::kOk};
  MsgBoxNoOwner(text, "Wrap", codes);
  EXPECT_EQ(driver.shown, 1);
}

TEST_F(MessageBoxTest, QuietRunsAnswerTheDefaultButton) {
  NoDialogs = 1;
  const std::int32_t codes[] = {mbc::kYes, mbc::kNo | mbc::kFlagDefault};
  EXPECT_EQ(MsgBoxNoOwner("Quiet?", "", codes), mbc::kNo);
  NoDialogs = 0;
}

}  // namespace
}  // namespace ventrolo
