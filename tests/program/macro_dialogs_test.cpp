#include "program/macro_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/application.h"
#include "support/sandbox.h"
#include "system/folders.h"

namespace ventrolo {
namespace {

using test::TempFolder;
using test::WriteFile;

/// Presses Cancel in the progress box once the macro has had a moment to start.
class CancelWhenRunning {
 public:
  CancelWhenRunning() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box || box->objectName() != "macro_progress" || ++ticks_ != 3) return;
      for (QPushButton* button : box->findChildren<QPushButton*>()) {
        if (button->text() == "Cancel") button->click();
      }
    });
    timer_.start(100);
  }

 private:
  QTimer timer_;
  int ticks_ = 0;
};

class MacroDialogs : public testing::Test {
 protected:
  void SetUp() override { ui::Application::Initialize(); }
  TempFolder folder_;
};

TEST_F(MacroDialogs, CancelInTheProgressBoxStopsTheMacroAndTheBoxWaitsForItsEnd) {
  const std::filesystem::path macro = folder_ / "loop.lua";
  WriteFile(macro, "while true do end");
  TMarvolProgram program(macro);
  program.SetInterpreterPath(sys::ProgramFolder() / kMacroInterpreterFile);
  const CancelWhenRunning cancel;
  EXPECT_FALSE(RunMacroWithProgress({}, program, ""));
  EXPECT_FALSE(program.IsRunning());
  ASSERT_NE(program.Result(), nullptr);
  EXPECT_EQ(MacroOutcomeText(macro, *program.Result()), "The macro loop.lua failed: The macro was stopped");
}

TEST_F(MacroDialogs, TheBoxClosesByItselfWhenTheMacroEndsAndTellsWhatItAnswered) {
  const std::filesystem::path macro = folder_ / "count.lua";
  WriteFile(macro, "ventrolo.message('counted'); return #arg");
  TMarvolProgram program(macro);
  program.SetInterpreterPath(sys::ProgramFolder() / kMacroInterpreterFile);
  EXPECT_TRUE(RunMacroWithProgress({}, program, R"(a "b c")"));
  ASSERT_NE(program.Result(), nullptr);
  EXPECT_EQ(MacroOutcomeText(macro, *program.Result()),
            "The macro count.lua ran to its end and answered 2. It says: counted");
}

}  // namespace
}  // namespace ventrolo
