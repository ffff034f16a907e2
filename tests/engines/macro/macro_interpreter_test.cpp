#include "engines/macro/macro_interpreter.h"
#include "engines/macro/windowless_libraries.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "app/macro/recorded_macro.h"
#include "base/dates.h"
#include "document/pages/graph_document.h"
#include "filters/document_file.h"
#include "support/sample_molecules.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

LocalDateTime FixedTime() { return {2024, 5, 19, 0, 10, 30, 0, 0, 1'716'114'600}; }

class MacroInterpreter : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterWindowlessLibraries(); }
  void SetUp() override { previousClock_ = SetLocalClock(FixedTime); }
  void TearDown() override { SetLocalClock(previousClock_); }

  TMacroResult Run(std::string_view text, std::vector<MacroValue> params = {}, std::string_view name = "m.lua") {
    const std::filesystem::path file = folder_ / name;
    WriteFile(file, text);
    return RunMacroFile(file, params);
  }

  TempFolder folder_;
  LocalClock previousClock_ = nullptr;
};

TEST_F(MacroInterpreter, RecordedCommandsWriteTheBytesThatTheProgramsOwnRoutinesWrite) {
  const std::filesystem::path input = folder_ / "a.mol";
  WriteFile(input, test::kEthanolMolfile);
  // What the program writes for Open, Save As and Export; the document keeps its file's name, so the
  // reference goes to a file of the same name in another folder.
  const std::filesystem::path reference = folder_ / "reference";
  std::filesystem::create_directory(reference);
  const std::string saved = "b \"quoted\".vt2";
  std::unique_ptr<TGraphDocument> document = ReadDocumentFile(input);
  WriteDocumentFile(*document, reference / saved);
  ExportMolfile(*document->CurrentPicture(), reference / "c.mol");

  TMacroRecorder recorder;
  recorder.Record(*MakeRecordedCommand(macro_cmd::kOpen, (folder_ / "elsewhere.mol").string()));
  recorder.Record(*MakeRecordedCommand(macro_cmd::kSaveAs, (folder_ / saved).string()));
  recorder.Record(*MakeRecordedCommand(macro_cmd::kExport, (folder_ / "c.mol").string()));
  const TMacroResult result = Run(RecordedMacroText(recorder.Commands()), {input.string()});
  ASSERT_FALSE(result.Failed()) << result.Message;
  EXPECT_EQ(result.Message, "3 recorded commands replayed");
  EXPECT_EQ(ReadFile(folder_ / saved), ReadFile(reference / saved));
  EXPECT_EQ(ReadFile(folder_ / "c.mol"), ReadFile(reference / "c.mol"));
}

TEST_F(MacroInterpreter, AReplayedPictureExportAsksNothingAndWritesThePicture) {
  const std::filesystem::path input = folder_ / "a.mol";
  WriteFile(input, test::kEthanolMolfile);
  // The program cannot read a PNG back, and asked so when the export was recorded; the replay has no
  // window to ask in and writes the picture.
  TMacroRecorder recorder;
  recorder.Record(*MakeRecordedCommand(macro_cmd::kOpen, input.string()));
  recorder.Record(*MakeRecordedCommand(macro_cmd::kExport, (folder_ / "d.png").string(), "PNG pictures (*.png)"));
  const TMacroResult result = Run(RecordedMacroText(recorder.Commands()));
  ASSERT_FALSE(result.Failed()) << result.Message;
  EXPECT_EQ(ReadFile(folder_ / "d.png").substr(0, 8), "\x89PNG\r\n\x1A\n");
}

TEST_F(MacroInterpreter, ValuesGoInAndComeOutWithTheirTypes) {
  struct Case {
    std::string_view macro;
    MacroValue expected;
  };
  const Case cases[] = {
      {"return arg[1] + 1", 42},
      {"return arg[2]", std::string("text")},
      {"return arg[3] == true", true},
      {"return arg[4] * 2", 5.0},
      {"return 2^40 // 1", static_cast<double>(1ll << 40)},
      {"return nil", std::monostate{}},
      {"return select('#', ...)", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.macro);
    const TMacroResult result = Run(c.macro, {41, std::string("text"), true, 2.5});
    EXPECT_FALSE(result.Failed()) << result.Message;
    EXPECT_EQ(result.Value, c.expected);
  }
}

TEST_F(MacroInterpreter, FailuresAreToldWithTheFileAndTheReason) {
  struct Case {
    std::string_view macro;
    std::string_view name;
    std::string_view message;
  };
  const Case cases[] = {
      {"ventrolo.open(arg[1] .. '/none.mol')", "m.lua", "none.mol is no file that can be read"},
      {"ventrolo.new():save()", "m.lua", "no file of its own"},
      {"ventrolo.new():export(arg[1] .. '/x.unknown')", "m.lua", "cannot write"},
      {"error('own reason')", "m.lua", "own reason"},
      {"local x = = 1", "m.lua", "could not be read"},
      {"Sub Main\n  Beep\nEnd Sub\n", "old.bas",
       "is no Lua macro, and this interpreter runs only macros written in Lua"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.macro);
    const TMacroResult result = Run(c.macro, {folder_.Path().string()}, c.name);
    EXPECT_TRUE(result.Failed());
    EXPECT_NE(result.Message.find(c.message), std::string::npos) << result.Message;
  }
  const TMacroResult missing = RunMacroFile(folder_ / "nothing.lua", {});
  EXPECT_TRUE(missing.Failed());
  EXPECT_NE(missing.Message.find("nothing.lua"), std::string::npos);
}

TEST_F(MacroInterpreter, AStopRequestHoldsWhateverTheMacroDoes) {
  const char* const macros[] = {
      "ventrolo.message('never'); while true do end",
      "debug.sethook(); while true do end",
      "while true do pcall(function() while true do end end) end",
      "local function spin() while true do end end\n"
      "while true do debug.sethook(); xpcall(spin, function() debug.sethook() return 'caught' end) end",
      "pcall(function() while true do end end); return 'finished anyway'",
      "local co = coroutine.wrap(function() while true do coroutine.yield() end end); while true do pcall(co) end",
  };
  for (const char* macro : macros) {
    SCOPED_TRACE(macro);
    const std::filesystem::path file = folder_ / "loop.lua";
    WriteFile(file, macro);
    std::atomic<int> asked = 0;
    const auto start = std::chrono::steady_clock::now();
    const TMacroResult result = RunMacroFile(file, {}, [&asked] { return ++asked > 3; });
    EXPECT_TRUE(result.Failed());
    EXPECT_EQ(result.Message, "The macro was stopped");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
}

TEST_F(MacroInterpreter, ChunksAreLoadedAsTextOnly) {
  WriteFile(folder_ / "compiled.lua", "");
  const std::string binary = "local dumped = string.dump(function() return 1 end)\n";
  struct Case {
    std::string_view macro;
    std::string_view message;
  };
  const Case cases[] = {
      {"return select(2, load(dumped))", "attempt to load a binary chunk"},
      {"return select(2, load(dumped, 'x', 'b'))", "attempt to load a binary chunk"},
      {"local f = io.open(arg[1] .. '/compiled.lua', 'wb'); f:write(dumped); f:close()\n"
       "return select(2, loadfile(arg[1] .. '/compiled.lua', 'bt'))",
       "attempt to load a binary chunk"},
      {"local f = io.open(arg[1] .. '/compiled.lua', 'wb'); f:write(dumped); f:close()\n"
       "return select(2, pcall(dofile, arg[1] .. '/compiled.lua'))",
       "attempt to load a binary chunk"},
      {"local f = io.open(arg[1] .. '/compiled.lua', 'wb'); f:write(dumped); f:close()\n"
       "package.path = arg[1] .. '/?.lua'; return select(2, pcall(require, 'compiled'))",
       "attempt to load a binary chunk"},
      {"return load('return 6 * 7')()", "42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.macro);
    const TMacroResult result = Run(binary + std::string(c.macro), {folder_.Path().string()});
    ASSERT_FALSE(result.Failed()) << result.Message;
    const std::string* text = std::get_if<std::string>(&result.Value);
    const std::string value = text ? *text : std::to_string(std::get<std::int32_t>(result.Value));
    EXPECT_NE(value.find(c.message), std::string::npos) << value;
  }
}

}  // namespace
}  // namespace ventrolo
