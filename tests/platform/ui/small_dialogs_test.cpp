// The program's small dialogs, driven through their widgets while they run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "platform/ui/application.h"
#include "platform/ui/atom_dialog.h"
#include "platform/ui/bug_report_dialog.h"
#include "platform/ui/file_types_dialog.h"
#include "platform/ui/name_dictionary_dialog.h"
#include "platform/ui/numbering_dialog.h"
#include "platform/ui/progress_box.h"
#include "platform/ui/property_dialogs.h"
#include "platform/ui/report_dialog.h"
#include "platform/ui/run_macro_dialog.h"
#include "platform/ui/tips_dialog.h"

namespace ventrolo::ui {
namespace {

/// Runs `act` on the dialog with the object name once it runs modally.
class DialogDriver {
 public:
  DialogDriver(QString name, std::function<void(QWidget&)> act) : name_(std::move(name)), act_(std::move(act)) {
    Application::Initialize();
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || dialog->objectName() != name_ || dialog == seen_) return;
      seen_ = dialog;
      act_(*dialog);
    });
    timer_.start(20);
  }

 private:
  QString name_;
  std::function<void(QWidget&)> act_;
  QTimer timer_;
  QWidget* seen_ = nullptr;
};

QPushButton* ButtonCalled(QWidget& dialog, const QString& text) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == text) return button;
  }
  return nullptr;
}

TEST(BugReportDialog, TypingIntoAFieldChoosesItsWayAndOkTakesWhatItShows) {
  DialogDriver driver("bug_report_settings", [](QWidget& dialog) {
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("mail")->isChecked());
    auto* web = dialog.findChild<QLineEdit*>("web_address");
    web->selectAll();
    web->insert("https://other.org");
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("page")->isChecked());
    ButtonCalled(dialog, "OK")->click();
  });
  const std::optional<BugReportWay> way =
      RunBugReportDialog({}, {.sendMail = true, .mailAddress = "bugs@lab.org", .webAddress = "https://lab.org/bugs"});
  ASSERT_TRUE(way);
  EXPECT_FALSE(way->sendMail);
  EXPECT_EQ(way->webAddress, "https://other.org");
  EXPECT_EQ(way->mailAddress, "bugs@lab.org");
}

TEST(BugReportDialog, CancelTakesNothing) {
  DialogDriver driver("bug_report_settings", [](QWidget& dialog) { ButtonCalled(dialog, "Cancel")->click(); });
  EXPECT_FALSE(RunBugReportDialog({}, {}));
}

TEST(TipsDialog, NextStepsRoundTheTipsAndCloseTakesTheStartUpChoice) {
  for (const bool close : {true, false}) {
    DialogDriver driver("tips", [close](QWidget& dialog) {
      QPushButton* next = ButtonCalled(dialog, "&Next Tip");
      next->click();
      next->click();
      dialog.findChild<QCheckBox*>()->setChecked(true);
      if (close) {
        ButtonCalled(dialog, "Close")->click();
      } else {
        dialog.close();
      }
    });
    const TipsState shown = RunTipsDialog({}, {"one", "two", "three"}, {.current = 4, .showAtStartup = false});
    EXPECT_EQ(shown.current, 0u) << "from the second tip two steps on";
    EXPECT_EQ(shown.showAtStartup, close);
  }
}

TEST(ReportDialog, ItsOwnButtonActsWithoutClosingIt) {
  int actions = 0;
  bool openAfterAction = false;
  DialogDriver driver("report", [&](QWidget& dialog) {
    ButtonCalled(dialog, "&CRC")->click();
    openAfterAction = dialog.isVisible();
    ButtonCalled(dialog, "OK")->click();
  });
  RunReportDialog({}, {.title = "Technical Information",
                       .text = "VENTROLO\r\nVersion 1.00",
                       .actionCaption = "&CRC",
                       .action = [&actions] { ++actions; }});
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(openAfterAction);
}

TEST(AtomDialog, ShowsTheChoicesAndOkTakesWhatTheCallerAccepts) {
  int asked = 0;
  DialogDriver driver("atom_properties", [](QWidget& dialog) {
    auto* valence = dialog.findChild<QComboBox*>("valence");
    EXPECT_EQ(valence->count(), 3);
    EXPECT_EQ(valence->currentText(), "4");
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("keep_display")->isVisibleTo(&dialog));
    dialog.findChild<QComboBox*>("charge")->setEditText("+9");
    ButtonCalled(dialog, "OK")->click();
    EXPECT_TRUE(dialog.isVisible()) << "a refused text keeps the dialog open";
    dialog.findChild<QComboBox*>("charge")->setEditText("+1");
    dialog.findChild<QLineEdit*>("number_text")->setText("1'");
    dialog.findChild<QCheckBox*>("keep_display")->setChecked(true);
    ButtonCalled(dialog, "OK")->click();
  });
  const std::optional<AtomDialogAnswer> answer =
      RunAtomDialog({}, {.valence = {.entries = {"Auto", "3", "4"}, .selected = 2},
                         .charge = {.entries = {"Auto", "0"}},
                         .isotope = {.entries = {"Auto"}},
                         .offerKeepDisplay = true,
                         .accept = [&asked](const AtomDialogAnswer& typed) {
                           ++asked;
                           return typed.charge != "+9";
                         }});
  EXPECT_EQ(asked, 2);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->valence, "4");
  EXPECT_EQ(answer->charge, "+1");
  EXPECT_EQ(answer->isotope, "Auto");
  EXPECT_EQ(answer->numberText, "1'");
  EXPECT_TRUE(answer->keepDisplay);
}

TEST(AtomDialog, ALabelTakesOnlyItsNumberTextAndCancelTakesNothing) {
  DialogDriver driver("atom_properties", [](QWidget& dialog) {
    for (const char* name : {"valence", "charge", "isotope"}) {
      EXPECT_FALSE(dialog.findChild<QComboBox*>(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("keep_display")->isVisibleTo(&dialog));
    ButtonCalled(dialog, "Cancel")->click();
  });
  EXPECT_FALSE(RunAtomDialog({}, {.valence = {.entries = {"Auto"}}, .takesChemistry = false}));
}

TEST(RunMacroDialog, BrowseFillsTheFileAndRunWaitsForAFileTheCallerTakes) {
  DialogDriver driver("run_macro", [](QWidget& dialog) {
    EXPECT_EQ(dialog.findChild<QLineEdit*>("parameters")->text(), "a b");
    ButtonCalled(dialog, "&Run")->click();
    EXPECT_TRUE(dialog.isVisible());
    ButtonCalled(dialog, "&Browse...")->click();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("macro_file")->text(), "/macros/count.lua");
    ButtonCalled(dialog, "&Run")->click();
  });
  const std::optional<RunMacroFields> fields = RunRunMacroDialog(
      {}, {.fields = {.file = "", .parameters = "a b"},
           .browse = [](const std::string&) { return std::optional<std::string>("/macros/count.lua"); },
           .accept = [](const RunMacroFields& typed) { return !typed.file.empty(); }});
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->file, "/macros/count.lua");
  EXPECT_EQ(fields->parameters, "a b");
}

TEST(ProgressBox, ClosesByItselfWhenTheWorkEndsAndCancelClosesAtOnceWhenTheWorkAllows) {
  int polls = 0;
  const ProgressBoxContent ends{.name = "progress",
                                .lines = {"Converting"},
                                .pollMilliseconds = 10,
                                .running = [&polls](const ProgressLineSetter&) { return ++polls < 3; }};
  EXPECT_EQ(RunProgressBox({}, ends), ProgressEnd::Finished);
  EXPECT_EQ(polls, 3);

  DialogDriver driver("progress", [](QWidget& dialog) { ButtonCalled(dialog, "Cancel")->click(); });
  const ProgressBoxContent endless{.name = "progress",
                                   .lines = {"Converting"},
                                   .running = [](const ProgressLineSetter&) { return true; },
                                   .cancel = [](const ProgressLineSetter&) { return true; }};
  EXPECT_EQ(RunProgressBox({}, endless), ProgressEnd::Cancelled);
}

TEST(NumberingDialog, TheStartNumberIsWrittenInTheChosenSystemAndOkWaitsForTheCaller) {
  bool refuse = true;
  DialogDriver driver("number_atoms", [&refuse](QWidget& dialog) {
    auto* system = dialog.findChild<QComboBox*>("system");
    EXPECT_EQ(system->currentText(), "II");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("prefix")->maxLength(), 5);
    auto* start = dialog.findChild<QSpinBox*>("start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->text(), "IV");
    EXPECT_EQ(start->maximum(), 20);
    system->setCurrentIndex(2);
    EXPECT_EQ(start->text(), "iv");
    start->stepUp();
    EXPECT_EQ(start->text(), "v");
    ButtonCalled(dialog, "OK")->click();
    EXPECT_TRUE(dialog.isVisible());
    refuse = false;
    // A text that is no number of the system brings the last number back.
    start->findChild<QLineEdit*>()->setText("vx");
    system->setCurrentIndex(0);
    EXPECT_EQ(start->text(), "5");
    start->findChild<QLineEdit*>()->setText("12");
    ButtonCalled(dialog, "OK")->click();
  });
  const std::optional<NumberingFields> fields =
      RunNumberingDialog({}, {.fields = {.prefix = "C", .system = 1, .start = 4},
                              .systems = {"1", "II", "iii"},
                              .startMax = 20,
                              .affixLength = 5,
                              .accept = [&refuse](const NumberingFields&) { return !refuse; }});
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->prefix, "C");
  EXPECT_EQ(fields->system, 0);
  EXPECT_EQ(fields->start, 12);
}

TEST(FileTypesDialog, OneCheckBoxATypeAndTheButtonsFollowTheChecks) {
  const std::vector<FileTypeChoice> types{{"MDL molfile", "mol", "/usr/bin/viewer", true, true},
                                          {"CDX drawing", "cdx", "", false, false}};
  DialogDriver driver("file_types", [](QWidget& dialog) {
    EXPECT_TRUE(dialog.windowTitle().endsWith("(/opt/ventrolo/bin/ventrolo)"));
    auto* mol = dialog.findChild<QCheckBox*>("type_mol");
    auto* cdx = dialog.findChild<QCheckBox*>("type_cdx");
    ASSERT_TRUE(mol && cdx);
    EXPECT_EQ(mol->text(), "MDL molfile (*.mol)");
    EXPECT_TRUE(mol->font().bold());
    EXPECT_FALSE(cdx->font().bold());
    EXPECT_EQ(dialog.findChild<QLabel*>("program")->toolTip(), "/usr/bin/viewer");
    auto* yes = dialog.findChild<QPushButton*>("yes");
    auto* selectAll = dialog.findChild<QPushButton*>("select_all");
    auto* unselectAll = dialog.findChild<QPushButton*>("unselect_all");
    EXPECT_TRUE(yes->isEnabled());
    EXPECT_TRUE(selectAll->isEnabled());
    unselectAll->click();
    EXPECT_FALSE(yes->isEnabled()) << "Yes needs a checked type";
    EXPECT_FALSE(unselectAll->isEnabled());
    cdx->setChecked(true);
    EXPECT_TRUE(yes->isEnabled());
    dialog.findChild<QCheckBox*>("perform_check")->setChecked(false);
    yes->click();
  });
  const FileTypesAnswer answer = RunFileTypesDialog({}, "/opt/ventrolo/bin/ventrolo", types, true);
  EXPECT_EQ(answer.result, 6);
  EXPECT_EQ(answer.checked, (std::vector<bool>{false, true}));
  EXPECT_FALSE(answer.performCheck);

  // No leaves the types with the other programs; Cancel and Escape change nothing.
  const std::pair<std::function<void(QWidget&)>, int> closings[] = {
      {[](QWidget& dialog) { dialog.findChild<QPushButton*>("no")->click(); }, 7},
      {[](QWidget& dialog) { dialog.findChild<QPushButton*>("cancel")->click(); }, 2},
      {[](QWidget& dialog) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&dialog, &escape);
       },
       2},
  };
  for (const auto& [close, result] : closings) {
    DialogDriver closing("file_types", close);
    EXPECT_EQ(RunFileTypesDialog({}, "ventrolo", types, true).result, result);
  }
}

TEST(FileTypesDialog, WithoutTypesOnlyTheCheckAndOk) {
  DialogDriver driver("file_types", [](QWidget& dialog) {
    EXPECT_FALSE(dialog.findChild<QWidget*>("types")->isVisible());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("cancel")->isVisible());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("no")->isVisible());
    QPushButton* ok = dialog.findChild<QPushButton*>("yes");
    EXPECT_EQ(ok->text(), "Ok");
    EXPECT_TRUE(ok->isEnabled());
    dialog.findChild<QCheckBox*>("perform_check")->setChecked(true);
    ok->click();
  });
  const FileTypesAnswer answer = RunFileTypesDialog({}, "ventrolo", {}, false);
  EXPECT_EQ(answer.result, 6);
  EXPECT_TRUE(answer.performCheck);
}

TEST(PropertyDialogs, ChooseRelistsTheValuesAndPasteAnswersThePickedLinesOfTheNewList) {
  // The choice hides all but the first property; the values are listed again from what it answers.
  DialogDriver choice("choose_properties", [](QWidget& dialog) {
    auto* list = dialog.findChild<QListWidget*>("properties");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    ButtonCalled(dialog, "&Show All")->click();
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    ButtonCalled(dialog, "&Hide All")->click();
    list->item(0)->setCheckState(Qt::Checked);
    ButtonCalled(dialog, "OK")->click();
  });
  std::vector<bool> marks;
  const StructureValuesContent content{
      .lines = {"Formula: C2H6O", "Weight: 46.07", "logP: -0.14"},
      .choose = [&marks]() -> std::optional<std::vector<std::string>> {
        const auto chosen = RunChoosePropertiesDialog({}, {{"Formula", true}, {"Weight", false}, {"logP", true}}, {});
        if (!chosen) return std::nullopt;
        marks = *chosen;
        return std::vector<std::string>{"Formula: C2H6O"};
      }};
  DialogDriver values("structure_properties", [](QWidget& dialog) {
    auto* list = dialog.findChild<QListWidget*>("values");
    EXPECT_EQ(list->count(), 3);
    dialog.findChild<QPushButton*>("choose")->click();
    ASSERT_EQ(list->count(), 1);
    list->item(0)->setSelected(true);
    dialog.findChild<QPushButton*>("paste")->click();
  });
  const std::optional<StructureValuesAnswer> answer = RunStructureValuesDialog({}, content);
  ASSERT_TRUE(answer);
  EXPECT_EQ(marks, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(answer->lines, std::vector<std::string>{"Formula: C2H6O"});
  EXPECT_EQ(answer->picked, std::vector<int>{0});
}

TEST(PropertyDialogs, CloseAnswersNothing) {
  DialogDriver values("structure_properties", [](QWidget& dialog) { ButtonCalled(dialog, "Close")->click(); });
  EXPECT_FALSE(RunStructureValuesDialog({}, {.lines = {"Formula: CH4"}}));
}

TEST(NameDictionaryDialog, AddTakesEachNewNameOnceAndNoBlankOne) {
  DialogDriver driver("name_dictionary", [](QWidget& dialog) {
    auto* field = dialog.findChild<QLineEdit*>("new_name");
    auto* add = dialog.findChild<QPushButton*>("add");
    for (const char* typed : {"  ethanol ", "Ethyl alcohol", "ethanol", "   "}) {
      field->setText(QString::fromLatin1(typed));
      add->click();
    }
    EXPECT_EQ(dialog.findChild<QListWidget*>("names")->count(), 2);
    ButtonCalled(dialog, "Close")->click();
  });
  EXPECT_EQ(RunNameDictionaryDialog({}, "LFQSCWFLJHTTHZ-UHFFFAOYSA-N", {"Ethyl alcohol"}),
            std::vector<std::string>{"ethanol"});
}

}  // namespace
}  // namespace ventrolo::ui
