#include "system/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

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

TEST(Process, AGroupOfItsOwnEndsWithItsLeader) {
  const TempFolder folder;
  const auto pidFile = folder / "child.pid";
  auto leader = Process::Start("/bin/sh", {"-c", "sleep 30 & echo $! > \"$0\"; wait", pidFile.string()},
                               {.ownProcessGroup = true});
  const auto written = [&] { return std::filesystem::exists(pidFile) && ReadFile(pidFile).ends_with('\n'); };
  for (int i = 0; i < 500 && !written(); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(written());
  const int child = std::stoi(ReadFile(pidFile));
  EXPECT_EQ(::getpgid(child), leader.Id());
  EXPECT_TRUE(leader.Kill());
  ASSERT_TRUE(leader.Wait(5s));
  bool gone = false;
  for (int i = 0; i < 500 && !gone; ++i) {
    gone =
        ::kill(child, 0) != 0 || ReadFile("/proc/" + std::to_string(child) + "/stat").find(") Z") != std::string::npos;
    if (!gone) std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace ventrolo::sys
