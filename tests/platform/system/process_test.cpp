#include "platform/system/process.h"

#include <gtest/gtest.h>

#include "support/sandbox.h"

namespace ventrolo::sys {
namespace {

using namespace std::chrono_literals;
using test::ReadFile;
using test::TempFolder;

TEST(Process, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
  const TempFolder folder;
  const std::vector<std::string> arguments = {
      "-c", "printf '%s|' \"$@\"; printf '%s' \"$EXTRA\"", "sh", "two words", "$(touch pwned)", "; rm -rf /", "*"};
  const auto exit = RunProcess("/bin/sh", arguments,
                               {.workingFolder = folder.Path(),
                                .environment = {{"EXTRA", "extra value"}},
                                .standardOutput = folder / "out.txt"});
  EXPECT_TRUE(exit.Succeeded());
  EXPECT_EQ(ReadFile(folder / "out.txt"), "two words|$(touch pwned)|; rm -rf /|*|extra value");
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

TEST(Process, ReportsExitCodesSignalsAndProgramsThatAreNotThere) {
  EXPECT_EQ(RunProcess("sh", {"-c", "exit 3"}).code, 3);
  auto sleeper = Process::Start("sleep", {"30"});
  EXPECT_EQ(sleeper.Wait(20ms), std::nullopt);
  EXPECT_TRUE(sleeper.Kill());
  const auto killed = sleeper.Wait(5s);
  ASSERT_TRUE(killed);
  EXPECT_EQ(killed->signal, SIGKILL);
  EXPECT_EQ(killed->code, 128 + SIGKILL);
  EXPECT_FALSE(killed->Succeeded());
  EXPECT_FALSE(sleeper.Kill());
  EXPECT_THROW(Process::Start("/nonexistent/program", {}), std::system_error);
  EXPECT_THROW(Process::Start("no-such-program-anywhere", {}), std::system_error);
}

}  // namespace
}  // namespace ventrolo::sys
