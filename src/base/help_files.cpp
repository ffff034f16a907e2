#include "base/help_files.h"

namespace ventrolo {
namespace {

struct HelpState {
  std::filesystem::path mainFile;
  std::filesystem::path secondFile;
  std::filesystem::path overrideFile;
  std::uint16_t context = 0;
  bool useSecondFile = false;
};

HelpState& State() {
  static HelpState state;
  return state;
}

}  // namespace

const std::filesystem::path& GetHelpFile() { return State().mainFile; }
void SetHelpFile(const std::filesystem::path& file) { State().mainFile = file; }
void SetSecondHelpFile(const std::filesystem::path& file) { State().secondFile = file; }

void SetHelpContext(std::uint16_t context, const std::filesystem::path& file) {
  State().useSecondFile = false;
  State().context = context;
  State().overrideFile = file;
}

void SetSecondHelpContext(std::uint16_t context) {
  State().useSecondFile = true;
  State().context = context;
}

std::uint16_t GetHelpContext() { return State().context; }

const std::filesystem::path& CurrentHelpFile() {
  const HelpState& state = State();
  return !state.overrideFile.empty() ? state.overrideFile : state.useSecondFile ? state.secondFile : state.mainFile;
}

}  // namespace ventrolo
