#include "program/converter_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/ui/application.h"
#include "program/spectroscopy_file.h"
#include "store/docman/exe_filter.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

/// Runs `act` on the converter dialog once it runs modally.
class WhenShown {
 public:
  explicit WhenShown(std::function<void(QWidget&)> act) : act_(std::move(act)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog || dialog->objectName() != "converter_programs" || done_) return;
      done_ = true;
      act_(*dialog);
    });
    timer_.start(20);
  }

 private:
  std::function<void(QWidget&)> act_;
  QTimer timer_;
  bool done_ = false;
};

QPushButton* Button(QWidget& dialog, const char* name) { return dialog.findChild<QPushButton*>(name); }

TEST(ConverterDialog, AddIsOfferedOnlyForAWholeEntryAndOkGivesTheManagerTheNewConverter) {
  ui::Application::Initialize();
  const test::Sandbox sandbox;
  RegisterDocumentManager();
  TDocManager& manager = ProgramDocManager();
  const std::size_t before = CollectExeFilterParams(manager, kAllDocTypes).size();
  WhenShown act([](QWidget& dialog) {
    dialog.findChild<QLineEdit*>("name")->setText("Bruker reader");
    dialog.findChild<QLineEdit*>("program")->setText("/usr/bin/true");
    dialog.findChild<QLineEdit*>("masks")->setText("*.fid");
    // Neither import nor export is asked for yet.
    EXPECT_FALSE(Button(dialog, "add")->isEnabled());
    auto* importing = dialog.findChild<QCheckBox*>("import");
    importing->setChecked(true);
    EXPECT_TRUE(dialog.findChild<QComboBox*>("import_filter")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QComboBox*>("export_filter")->isEnabled());
    dialog.findChild<QLineEdit*>("import_command")->setText("  convert %i %o ");
    ASSERT_TRUE(Button(dialog, "add")->isEnabled());
    Button(dialog, "add")->click();
    // The entry is kept as it is stored: masks in capitals, the command trimmed.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("masks")->text(), "*.FID");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("import_command")->text(), "convert %i %o");
    EXPECT_FALSE(Button(dialog, "add")->isEnabled()) << "the same entry twice";
    EXPECT_EQ(dialog.findChild<QListWidget*>("converters")->currentItem()->text(), "Bruker reader");
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == "OK") button->click();
    }
  });
  ASSERT_TRUE(EditConverterPrograms({}, manager));
  const TExeFilterParamsColl records = CollectExeFilterParams(manager, kAllDocTypes);
  ASSERT_EQ(records.size(), before + 1);
  EXPECT_EQ(records.back().Name, "~Bruker reader");
  EXPECT_EQ(records.back().Extension, "*.FID");
  EXPECT_TRUE(records.back().ImportSupport);
}

TEST(ConverterDialog, OpensAgainAtTheSizeTheUserGaveItAndNeverSmallerThanItsFields) {
  ui::Application::Initialize();
  const test::Sandbox sandbox;
  RegisterDocumentManager();
  TDocManager& manager = ProgramDocManager();
  QSize least;
  QSize given;
  {
    const WhenShown grow([&](QWidget& dialog) {
      least = dialog.minimumSize();
      dialog.resize(dialog.width() + 120, dialog.height() + 80);
      given = dialog.size();
      dialog.resize(10, 10);
      EXPECT_EQ(dialog.size().expandedTo(least), dialog.size()) << "the fields keep their room";
      dialog.resize(given);
      QMetaObject::invokeMethod(&dialog, "reject", Qt::QueuedConnection);
    });
    EditConverterPrograms({}, manager);
  }
  ASSERT_FALSE(least.isEmpty());
  QSize again;
  {
    const WhenShown look([&](QWidget& dialog) {
      again = dialog.size();
      QMetaObject::invokeMethod(&dialog, "reject", Qt::QueuedConnection);
    });
    EditConverterPrograms({}, manager);
  }
  EXPECT_EQ(again, given);
}

}  // namespace
}  // namespace ventrolo
