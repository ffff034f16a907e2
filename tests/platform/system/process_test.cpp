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

TEST(Process, CapturedOutputIsDrainedWhileTheProgramRunsAndItsInputIsEmpty) {
  // More than a pipe holds: a program whose output were read only after its end would block for ever.
  auto writer =
      Process::Start("sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' x; cat; echo end"}, {.captureOutput = true});
  const auto exit = writer.Wait(10s);
  ASSERT_TRUE(exit);
  EXPECT_TRUE(exit->Succeeded());
  const std::string output = writer.TakeOutput();
  EXPECT_EQ(output.size(), 300000u + 4u);
  EXPECT_EQ(output.substr(output.size() - 4), "end\n");

  auto reader = Process::Start("sh", {"-c", "cat; echo done"}, {.emptyInput = true, .captureOutput = false});
  const auto read = reader.Wait(10s);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->Succeeded());
}

}  // namespace
}  // namespace ventrolo::sys
