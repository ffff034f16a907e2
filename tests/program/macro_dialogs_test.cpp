#include "program/macro_dialogs.h"

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "support/sandbox.h"
#include "support/window_input.h"
#include "system/folders.h"

namespace ventrolo {
namespace {

using test::TempFolder;
using test::WriteFile;

/// Presses Cancel once the macro has had a moment to start.
class CancellingProgress : public TMacroProgressHandler {
 public:
  using TMacroProgressHandler::TMacroProgressHandler;
  void TimerTick(std::uintptr_t id) override {
    if (++ticks == 3) {
      test::Notify(DialogWindow(), Item(ui::kIdCancel));
    }
    TMacroProgressHandler::TimerTick(id);
  }
  int ticks = 0;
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
  CancellingProgress progress({}, program, "");
  EXPECT_FALSE(progress.Execute());
  EXPECT_TRUE(progress.Stopping());
  EXPECT_FALSE(program.IsRunning());
  ASSERT_NE(program.Result(), nullptr);
  EXPECT_EQ(MacroOutcomeText(macro, *program.Result()), "The macro loop.lua failed: The macro was stopped");
}

TEST_F(MacroDialogs, TheBoxClosesByItselfWhenTheMacroEndsAndTellsWhatItAnswered) {
  const std::filesystem::path macro = folder_ / "count.lua";
  WriteFile(macro, "ventrolo.message('counted'); return #arg");
  TMarvolProgram program(macro);
  program.SetInterpreterPath(sys::ProgramFolder() / kMacroInterpreterFile);
  TMacroProgressHandler progress({}, program, R"(a "b c")");
  EXPECT_TRUE(progress.Execute());
  ASSERT_NE(program.Result(), nullptr);
  EXPECT_EQ(MacroOutcomeText(macro, *program.Result()),
            "The macro count.lua ran to its end and answered 2. It says: counted");
}

}  // namespace
}  // namespace ventrolo
