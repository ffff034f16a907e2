#include "owl/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <functional>

#include "base/settings.h"
#include "owl/help_routing.h"
#include "owl/input_dialog.h"
#include "owl_fixture.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/form.h"

namespace ventrolo {
namespace {

using namespace ui;

/// Answers each box (or dialog of the name given) by running `act` on it once it shows, from the event loop.
class BoxDriver {
 public:
  explicit BoxDriver(std::function<void(QWidget&)> act, QString name = QStringLiteral("message_box"))
      : act_(std::move(act)), name_(std::move(name)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(20);
  }
  int shown = 0;

 private:
  void Poll() {
    QWidget* box = QApplication::activeModalWidget();
    if (!box || box->objectName() != name_ || !box->isVisible() || box == seen_) return;
    seen_ = box;
    ++shown;
    act_(*box);
  }
  std::function<void(QWidget&)> act_;
  QString name_;
  QTimer timer_;
  QWidget* seen_ = nullptr;
};

QPushButton* ButtonOf(QWidget& box, int id) { return box.findChild<QPushButton*>(QString("button_%1").arg(id)); }

void Press(QWidget& box, int id) {
  if (QPushButton* button = ButtonOf(box, id)) button->click();
}

void Type(QWidget& box, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &press);
}

/// The box's buttons in their order, each as "id" with "*" when it is the default.
std::vector<std::string> ButtonsOf(QWidget& box) {
  std::vector<std::string> buttons;
  for (const QPushButton* button : box.findChildren<QPushButton*>()) {
    buttons.push_back(button->objectName().mid(7).toStdString() + (button->isDefault() ? "*" : ""));
  }
  return buttons;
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
  EXPECT_EQ(CountDownText(4000), "Time left: 59:59");
  EXPECT_EQ(CountDownText(3), "Time left: 00:03");
}

TEST_F(MessageBoxTest, TheCodeListDecidesButtonsDefaultAndCancel) {
  struct Case {
    std::vector<std::int32_t> codes;
    /// Result IDs in order; "*" marks the default, "!" the cancel button.
    std::vector<std::string> buttons;
  };
  const auto marks = [](const MessageBoxContent& content) {
    std::vector<std::string> buttons;
    for (const MessageBoxButton& button : content.buttons) {
      buttons.push_back(std::to_string(button.id) + (button.isDefault ? "*" : "") + (button.isCancel ? "!" : ""));
    }
    return buttons;
  };
  const Case cases[] = {
      {{mbc::kWarning}, {"2*!"}},                                 // no button: a Cancel that is both
      {{mbc::kHelp}, {"9", "2*!"}},                               // Help alone ends nothing: Cancel is added
      {{mbc::kOk, mbc::kInformation}, {"1*!"}},                   // a sole answer is default and cancel
      {{mbc::kOk, mbc::kHelp}, {"1*!", "9"}},                     // Help beside it changes nothing
      {{mbc::kOkCancel}, {"1*", "2!"}},                           //
      {{mbc::kAbortRetryIgnore}, {"3!", "4*", "5"}},              //
      {{mbc::kYes, mbc::kNo}, {"6*", "7!"}},                      // as every dialog: Yes, and No for Escape
      {{mbc::kYes, mbc::kNo | mbc::kFlagDefault}, {"6", "7*!"}},  // a flagged default wins
      {{mbc::kYes, mbc::kNo, mbc::kCancel}, {"6*", "7", "2!"}},   // Cancel before No
      {{mbc::kYes, mbc::kIgnore}, {"6*", "5!"}},                  // Ignore stands in for a cancel button
  };
  for (const Case& c : cases) {
    TMessageDialog dialog({}, "Text", "", {}, nullptr, c.codes);
    dialog.ApplyCodes();
    dialog.Prepare();
    EXPECT_EQ(marks(dialog.Content()), c.buttons) << c.codes.front();
  }
}

TEST_F(MessageBoxTest, EscapeGivesTheCancelButtonsAnswer) {
  for (const auto& [codes, answer] : std::vector<std::pair<std::vector<std::int32_t>, std::int32_t>>{
           {{mbc::kWarning}, mbc::kCancel}, {{mbc::kOk, mbc::kHelp}, mbc::kOk}, {{mbc::kYesNo}, mbc::kNo}}) {
    BoxDriver driver([](QWidget& box) { Type(box, Qt::Key_Escape); });
    EXPECT_EQ(MsgBoxNoOwner("Done.", "", codes), answer) << codes.front();
    EXPECT_EQ(driver.shown, 1);
  }
}

TEST_F(MessageBoxTest, TheLaterKindDecidesTheCaptionAndTheClassicFlagsMapToButtons) {
  BoxDriver driver([](QWidget& box) {
    EXPECT_EQ(box.windowTitle(), "Question");
    EXPECT_EQ(ButtonsOf(box), (std::vector<std::string>{"6", "7*"}));  // MB_DEFBUTTON2 picks No
    Press(box, 6);
  });
  EXPECT_EQ(MsgBoxAsMessageBox({}, "Save the changes?", "", mb::kYesNo | mb::kDefaultButton2 | mb::kIconQuestion),
            mb::kIdYes);
  EXPECT_EQ(driver.shown, 1);
}

TEST_F(MessageBoxTest, ATopMostBoxStaysOnTopAndOnlyABoxWithCancelHasACloseBox) {
  for (const bool topMost : {true, false}) {
    BoxDriver driver([&](QWidget& box) {
      EXPECT_EQ(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint), topMost);
      EXPECT_EQ(box.windowFlags().testFlag(Qt::WindowCloseButtonHint), !topMost);
      Press(box, 1);
    });
    const std::uint32_t flags = topMost ? mb::kOk | mb::kTopMost : mb::kOkCancel;
    EXPECT_EQ(MsgBoxAsMessageBox({}, "Stay?", "", flags), mb::kIdOk);
    EXPECT_EQ(driver.shown, 1);
  }
}

TEST_F(MessageBoxTest, ARememberedYesIsAnsweredWithoutABoxUntilItIsCleared) {
  BoxDriver driver([](QWidget& box) {
    auto* remember = box.findChild<QCheckBox*>("remember");
    ASSERT_NE(remember, nullptr);
    EXPECT_EQ(remember->text(), "&Do not ask again; always give this answer");
    remember->setChecked(true);
    Press(box, 6);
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

TEST_F(MessageBoxTest, ShowingEveryBoxPreselectsTheRememberedAnswer) {
  WriteDefaultChoice("Test_Preselect", 7, false);
  SetShowingMode(1);
  BoxDriver driver([](QWidget& box) {
    EXPECT_EQ(ButtonsOf(box), (std::vector<std::string>{"6", "7*"}));
    EXPECT_TRUE(box.findChild<QCheckBox*>("remember")->isChecked());
    EXPECT_EQ(box.focusWidget(), ButtonOf(box, 7));
    box.findChild<QCheckBox*>("remember")->setChecked(false);
    Press(box, 6);
  });
  const std::int32_t codes[] = {mbc::kYesNo};
  EXPECT_EQ(MsgBoxKeyed("Replace?", "", codes, 0, "Test_Preselect"), mbc::kYes);
  SetShowingMode(0);
  // Answered with the box unticked: nothing is remembered any more.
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

TEST_F(MessageBoxTest, TheChoicesKeepOneEnabledItemPickedAndReportIt) {
  BoxDriver driver([](QWidget& box) {
    auto* disabled = box.findChild<QRadioButton*>("choice_0");
    auto* first = box.findChild<QRadioButton*>("choice_1");
    auto* second = box.findChild<QRadioButton*>("choice_2");
    ASSERT_TRUE(disabled && first && second);
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_EQ(disabled->text(), "&Disabled");
    EXPECT_TRUE(first->isChecked());  // the disabled preset gives way to the first enabled item
    // A letter alone picks the choice whose mnemonic it is.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, "s");
    QApplication::sendEvent(first, &letter);
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(first->isChecked());
    Press(box, 1);
  });
  std::int32_t index = 0;
  const std::int32_t codes[] = {mbc::kOkCancel};
  EXPECT_EQ(ShowMsgBoxEx({}, "Pick one", "Pick", codes, 0, {}, {"~&Disabled", "&First", "&Second"}, index,
                         StandardIcon::None),
            mbc::kOk);
  EXPECT_EQ(index, 2);
}

TEST_F(MessageBoxTest, CtrlACopiesEveryLineWithCrLf) {
  BoxDriver driver([](QWidget& box) {
    Type(box, Qt::Key_A, Qt::ControlModifier);
    Press(box, 1);
  });
  const std::int32_t codes[] = {mbc::kOk};
  MsgBoxNoOwner("first line\nsecond line", "Copy", codes);
  EXPECT_EQ(ClipboardText(), "first line\r\nsecond line\r\n");
}

TEST_F(MessageBoxTest, ALineWiderThanTheBoxWrapsInsteadOfRunningOutOfIt) {
  std::string text = "start";
  for (int word = 0; word < 8; ++word) text += " " + std::string(30, 'w');
  BoxDriver driver([&](QWidget& box) {
    auto* area = box.findChild<QPlainTextEdit*>("message_text");
    ASSERT_NE(area, nullptr);
    EXPECT_LT(area->width(), area->fontMetrics().horizontalAdvance(QString::fromStdString(text)))
        << "the text needs more than one line";
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "so the box must wrap it";
    Press(box, 1);
  });
  const std::int32_t codes[] = {mbc::kOk};
  MsgBoxNoOwner(text, "Wrap", codes);
  EXPECT_EQ(driver.shown, 1);
}

TEST_F(MessageBoxTest, TheCountDownPressesTheDefaultButtonWhenItRunsOut) {
  std::string label;
  BoxDriver driver([&](QWidget& box) {
    if (auto* countDown = box.findChild<QLabel*>("count_down")) label = countDown->text().toStdString();
  });
  const std::int32_t codes[] = {mbc::kOkCancel, mbc::kCountDown, 1};
  EXPECT_EQ(MsgBoxNoOwner("Going on by itself", "", codes), mbc::kOk);
  EXPECT_EQ(label, "Time left: 00:01");
}

TEST_F(MessageBoxTest, HelpShowsItsContextAndLeavesTheBoxOpen) {
  int helpCalls = 0;
  SetWinHelpVeto([&helpCalls] {
    ++helpCalls;
    return false;
  });
  BoxDriver driver([](QWidget& box) {
    Press(box, 9);
    EXPECT_TRUE(box.isVisible());
    Press(box, 1);
  });
  const std::int32_t codes[] = {mbc::kOk};
  EXPECT_EQ(ShowMsgBox({}, "With help", "", codes, 77, {}), mbc::kOk);
  SetWinHelpVeto(nullptr);
  EXPECT_EQ(helpCalls, 1);
}

TEST_F(MessageBoxTest, QuietRunsAnswerTheDefaultButton) {
  NoDialogs = 1;
  const std::int32_t codes[] = {mbc::kYes, mbc::kNo | mbc::kFlagDefault};
  EXPECT_EQ(MsgBoxNoOwner("Quiet?", "", codes), mbc::kNo);
  NoDialogs = 0;
}

using InputDialogTest = test::OwlTest;

TEST_F(InputDialogTest, HelpAsksTheDialogsOwnHelpFileAndWithoutOneDoesNothing) {
  int helpCalls = 0;
  SetWinHelpVeto([&helpCalls] {
    ++helpCalls;
    return false;
  });
  AlwaysShowHelp = true;
  struct TCase {
    const char* helpFile;
    int helpCalls;
  };
  for (const TCase& c : {TCase{"", 0}, TCase{"formula.hlp", 2}}) {
    helpCalls = 0;
    BoxDriver driver(
        [](QWidget& dialog) {
          Type(dialog, Qt::Key_F1);
          for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == "Help") button->click();
          }
          EXPECT_TRUE(dialog.isVisible());
          Type(dialog, Qt::Key_Escape);
        },
        QStringLiteral("input"));
    std::string text = "C6H6";
    EXPECT_FALSE(InputQueryDialog(nullptr, "Formula", "Formula:", text, c.helpFile, 12));
    EXPECT_EQ(text, "C6H6");
    EXPECT_EQ(helpCalls, c.helpCalls) << c.helpFile;
  }
  AlwaysShowHelp = false;
  SetWinHelpVeto(nullptr);
}

}  // namespace
}  // namespace ventrolo
