// The macro interpreter's executable, which the program starts beside itself:
//
//   marvol [-j2] -p<block id> -q MACRO [-nointegr ARG...]
//
// It reads the parameters from the shared block of that id, runs the macro, honours the stop event and
// writes the result into the block. Started without "-p" it runs the macro on the arguments after its file
// and prints the message; that is for trying a macro by hand. It asks nothing and shows no window.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/macro/macro_block.h"
#include "engines/macro/macro_interpreter.h"
#include "engines/macro/windowless_libraries.h"
#include "system/shared_block.h"

namespace {

using namespace ventrolo;

constexpr std::string_view kUsage =
    "usage: marvol [-j2] -p<block id> -q MACRO [-nointegr ARG...] | marvol MACRO [ARG...]";
constexpr int kExitFailed = 1;
constexpr int kExitNoBlock = 2;

struct CommandLine {
  std::string blockId;
  std::string macro;
  std::vector<std::string> extra;
};

bool ParseCommandLine(int argc, char** argv, CommandLine& line) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!line.macro.empty()) {
      if (argument != "-nointegr") line.extra.emplace_back(argument);
    } else if (argument.starts_with(kMacroBlockSwitch) && line.blockId.empty()) {
      line.blockId = argument.substr(kMacroBlockSwitch.size());
      if (!IsMacroBlockId(line.blockId)) return false;
    } else if (argument == kMacroQuietSwitch || argument == "-j2") {
      continue;
    } else {
      line.macro = argument;
    }
  }
  return !line.macro.empty();
}

int RunByHand(const CommandLine& line) {
  std::vector<MacroValue> params(line.extra.begin(), line.extra.end());
  const TMacroResult result = RunMacroFile(line.macro, params);
  if (!result.Message.empty()) std::fprintf(result.Failed() ? stderr : stdout, "%s\n", result.Message.c_str());
  return result.Failed() ? kExitFailed : 0;
}

int RunForProgram(const CommandLine& line) {
  try {
    sys::SharedMemoryBlock block = sys::SharedMemoryBlock::Open(MacroBlockDataName(line.blockId));
    const sys::NamedEvent stop = sys::NamedEvent::Open(MacroBlockTermName(line.blockId));
    TMacroResult result;
    const std::optional<std::string> payload = ReadMacroBlock(block.Bytes(), MacroBlockKind::Parameters);
    const std::optional<std::vector<MacroValue>> params = payload ? ReadMacroParamPayload(*payload) : std::nullopt;
    if (!params) {
      result.Flags = kMacroFailedFlag;
      result.Message = "The macro's parameters could not be read";
    } else {
      std::vector<MacroValue> all = *params;
      all.insert(all.end(), line.extra.begin(), line.extra.end());
      result = RunMacroFile(line.macro, all, [&stop] { return stop.IsSet(); });
    }
    std::string reply = MacroResultPayload(result);
    if (reply.size() > kMaxMacroPayload) {
      result.Message = "The macro's result was too long to be passed back";
      result.Value = std::monostate{};
      result.Text.clear();
      result.Flags |= kMacroFailedFlag;
      reply = MacroResultPayload(result);
    }
    return WriteMacroBlock(block.Bytes(), MacroBlockKind::Result, reply) ? 0 : kExitFailed;
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "marvol: %s\n", error.what());
    return kExitNoBlock;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  if (!ParseCommandLine(argc, argv, line)) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(kUsage.size()), kUsage.data());
    return kExitFailed;
  }
  std::signal(SIGPIPE, SIG_IGN);
  // Drawn structures measure their labels with fonts; the interpreter shows no window.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  RegisterWindowlessLibraries();
  return line.blockId.empty() ? RunByHand(line) : RunForProgram(line);
}
