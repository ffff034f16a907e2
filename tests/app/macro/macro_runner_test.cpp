#include "app/macro/macro_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "support/sandbox.h"
#include "system/folders.h"

namespace ventrolo {
namespace {

using namespace std::chrono_literals;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

/// The program's own interpreter, built beside the tests.
std::filesystem::path Interpreter() { return sys::ProgramFolder() / kMacroInterpreterFile; }

/// A stand-in interpreter: a shell script that does what the test needs of it.
std::filesystem::path Script(const TempFolder& folder, std::string_view name, std::string_view body) {
  const std::filesystem::path path = folder / name;
  WriteFile(path, "#!/bin/sh\n" + std::string(body) + "\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

/// The shared blocks and stop events of this process that are still there.
int SharedObjectsLeft() {
  const std::string mark = fmt::format("{:08X}", static_cast<std::uint32_t>(sys::CurrentProcessId()));
  int left = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/shm")) {
    const std::string name = entry.path().filename().string();
    if (name.find("MV_ZHSA_") != std::string::npos && name.find(mark) != std::string::npos) ++left;
  }
  return left;
}

const TMacroResult& WaitForResult(TMarvolProgram& program, std::chrono::milliseconds limit = 20s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (program.IsRunning() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(program.IsRunning());
  return *program.Result();
}

TEST(MacroBlock, PayloadsComeBackAsWrittenAndWrongBlocksAreRefused) {
  const std::vector<MacroValue> params = {std::monostate{}, 7, std::string("b c\0d", 5), true, 2.5, -1};
  const auto back = ReadMacroParamPayload(MacroParamPayload(params));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, params);
  EXPECT_FALSE(ReadMacroParamPayload(MacroParamPayload(params).substr(0, 20)));

  TMacroResult result{"done", std::string("x"), kMacroFailedFlag, 3, -1, "more"};
  std::vector<std::byte> block(kMacroBlockSize);
  ASSERT_TRUE(WriteMacroBlock(block, MacroBlockKind::Result, MacroResultPayload(result)));
  EXPECT_FALSE(ReadMacroBlock(block, MacroBlockKind::Parameters));
  const auto read = ReadMacroResultPayload(*ReadMacroBlock(block, MacroBlockKind::Result));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Message, "done");
  EXPECT_EQ(read->Value, MacroValue(std::string("x")));
  EXPECT_TRUE(read->Failed());
  EXPECT_EQ(read->Int1, 3);
  EXPECT_EQ(read->Text, "more");
  block[4] = std::byte{0xF9};  // a size beyond the block
  block[5] = std::byte{0xFF};
  EXPECT_FALSE(ReadMacroBlock(block, MacroBlockKind::Result));
  EXPECT_FALSE(WriteMacroBlock(block, MacroBlockKind::Parameters, std::string(kMaxMacroPayload + 1, 'x')));
}

TEST(MacroRunner, TheLongestPayloadReachesTheInterpreterAndOneByteMoreStartsNothing) {
  const TempFolder folder;
  const std::filesystem::path macro = folder / "length.lua";
  WriteFile(macro, "return #arg[1]");
  // A payload of the reserved word, the count, a type byte and a text's length: 13 bytes besides the text.
  const std::size_t longest = kMaxMacroPayload - 13;
  TMarvolProgram program(macro);
  program.SetInterpreterPath(Interpreter());
  const std::vector<MacroValue> fits = {std::string(longest, 'x')};
  ASSERT_TRUE(program.Run(fits));
  const TMacroResult& result = WaitForResult(program);
  EXPECT_FALSE(result.Failed()) << result.Message;
  EXPECT_EQ(result.Value, MacroValue(static_cast<std::int32_t>(longest)));

  const std::filesystem::path marker = folder / "started";
  program.SetInterpreterPath(Script(folder, "marker", "touch '" + marker.string() + "'"));
  const std::vector<MacroValue> tooLong = {std::string(longest + 1, 'x')};
  ASSERT_TRUE(program.Run(tooLong));
  const TMacroResult& refused = WaitForResult(program);
  EXPECT_TRUE(refused.Failed());
  EXPECT_EQ(refused.Message, kTooLongParameters);
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(SharedObjectsLeft(), 2);  // the block and the event of the last run, until the next one
  ASSERT_TRUE(program.Run({}));
  WaitForResult(program);
  EXPECT_EQ(SharedObjectsLeft(), 2);
}

TEST(MacroRunner, ParametersSplitAsACommandLineAndATextResultBecomesTheMessage) {
  const TempFolder folder;
  const std::filesystem::path macro = folder / "join.lua";
  WriteFile(macro, "return #arg .. ':' .. table.concat(arg, '|')");
  TMarvolProgram program(macro);
  program.SetInterpreterPath(Interpreter());
  ASSERT_TRUE(program.RunWithStrings(R"(a "b c" "")"));
  EXPECT_FALSE(program.RunWithStrings("again"));  // one run at a time
  const TMacroResult& result = WaitForResult(program);
  EXPECT_FALSE(result.Failed());
  EXPECT_EQ(result.Message, "\"2:a|b c\"");
}

TEST(MacroRunner, TheMacroFileIsOneArgumentWhateverItsNameHolds) {
  const TempFolder folder;
  const std::filesystem::path arguments = folder / "arguments";
  const std::filesystem::path interpreter =
      Script(folder, "interpreter with blank", "printf '%s\\n' \"$@\" > '" + arguments.string() + "'");
  TMarvolProgram program(folder / "a\" -x \"b c.lua");
  program.SetInterpreterPath(interpreter);
  ASSERT_TRUE(program.Run({}));
  const TMacroResult& result = WaitForResult(program);
  // The stand-in wrote no result block.
  EXPECT_TRUE(result.Failed());
  EXPECT_TRUE(result.Message.starts_with("Cannot get result from \"marvol\"")) << result.Message;
  const std::string lines = ReadFile(arguments);
  const std::string expected = "-q\n" + (folder / "a\" -x \"b c.lua").string() + "\n";
  EXPECT_TRUE(lines.starts_with("-p"));
  EXPECT_TRUE(lines.ends_with(expected)) << lines;
}

TEST(MacroRunner, AStopEndsTheMacroAndAnInterpreterThatIgnoresItIsKilledAfterASecond) {
  const TempFolder folder;
  const std::filesystem::path macro = folder / "loop.lua";
  WriteFile(macro, "while true do end");
  TMarvolProgram program(macro);
  program.SetInterpreterPath(Interpreter());
  ASSERT_TRUE(program.Run({}));
  std::this_thread::sleep_for(200ms);
  EXPECT_TRUE(program.IsRunning());
  program.Terminate();
  const TMacroResult& stopped = WaitForResult(program, 5s);
  EXPECT_TRUE(stopped.Failed());
  EXPECT_EQ(stopped.Message, "The macro was stopped");

  program.SetInterpreterPath(Script(folder, "deaf", "trap '' TERM; exec sleep 30"));
  ASSERT_TRUE(program.Run({}));
  std::this_thread::sleep_for(200ms);
  const auto asked = std::chrono::steady_clock::now();
  program.Terminate();
  const TMacroResult& killed = WaitForResult(program, 5s);
  const auto waited = std::chrono::steady_clock::now() - asked;
  EXPECT_TRUE(killed.Failed());
  EXPECT_EQ(killed.Message, kProgramTerminated);
  EXPECT_GE(waited, 900ms);
  EXPECT_LT(waited, 5s);
}

TEST(MacroRunner, NoSharedObjectOutlivesTheRunnerWhateverTheRunsCameTo) {
  const TempFolder folder;
  {
    TMarvolProgram program(folder / "none.lua");
    program.SetInterpreterPath(Script(folder, "deaf", "exec sleep 30"));
    ASSERT_TRUE(program.Run({}));
    EXPECT_EQ(SharedObjectsLeft(), 2);
    // Destroyed while the interpreter runs: it is stopped, then ended.
  }
  EXPECT_EQ(SharedObjectsLeft(), 0);
}

TEST(MacroRunner, AMissingInterpreterIsToldWithItsPath) {
  TMarvolProgram program("x.lua");
  program.SetInterpreterPath("/nonexistent/marvol");
  ASSERT_TRUE(program.Run({}));
  const TMacroResult& result = WaitForResult(program);
  EXPECT_TRUE(result.Failed());
  EXPECT_TRUE(result.Message.starts_with("Cannot start \"/nonexistent/marvol\". ")) << result.Message;
}

TEST(ApplicationExecutor, StartsOneFileWithoutAShellAndAKilledProgramHasFailed) {
  const TempFolder folder;
  const std::filesystem::path marker = folder / "other";
  // A blank in the path must not start the program named by its first part.
  Script(folder, "tool", "touch '" + marker.string() + "'");
  std::filesystem::create_directory(folder / "tool dir");
  const std::filesystem::path tool = Script(folder, "tool dir/run", "cat; echo \"[$1]\"");
  TApplicationExecutor executor("\"" + tool.string() + "\"", "\"one arg\" ; $(true)");
  executor.CaptureOutput = true;
  ASSERT_TRUE(executor.StartProcess(ShowMode::Normal, true, 10s));
  EXPECT_EQ(executor.ExitCode(), 0);
  EXPECT_EQ(executor.OutputText(), "[one arg]\n");
  EXPECT_EQ(executor.Arguments().size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(marker));

  TApplicationExecutor sleeper("sleep", "30");
  sleeper.KillOnTimeout = true;
  ASSERT_TRUE(sleeper.Execute(false, false, 0ms));
  EXPECT_FALSE(sleeper.WaitFor());
  EXPECT_FALSE(sleeper.IsRunning());
  EXPECT_NE(sleeper.ExitCode(), 0);

  TApplicationExecutor missing("/nonexistent/tool", "");
  EXPECT_FALSE(missing.StartProcess(ShowMode::Normal, false, 0ms));
  EXPECT_FALSE(missing.TakeErrorText().empty());
}

}  // namespace
}  // namespace ventrolo
