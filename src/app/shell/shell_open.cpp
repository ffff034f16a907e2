#include "app/shell/shell_open.h"

#include <chrono>
#include <system_error>

#include "system/process.h"

namespace ventrolo {
namespace {

constexpr std::string_view kDefaultOpener = "xdg-open";
constexpr std::string_view kSchemeMark = "://";
/// The opener's exit code when no program handles the type.
constexpr int kExitActionFailed = 4;
constexpr int kExitNoTool = 3;
/// An opener still running after this has handed the target over to a viewer that stays in front.
constexpr std::chrono::milliseconds kOpenerWait{2000};

std::filesystem::path& Opener() {
  static std::filesystem::path program;
  return program;
}

/// A web address ("https://host/..."): its host name's last part is no file type.
bool IsWebAddress(std::string_view target) { return target.find(kSchemeMark) != std::string_view::npos; }

std::string ExtensionWithDot(std::string_view target) {
  const std::size_t dot = target.rfind('.');
  const std::size_t slash = target.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return std::string(target.substr(dot));
}

}  // namespace

void SetShellOpener(std::filesystem::path program) { Opener() = std::move(program); }

ShellOpenResult ShellOpen(std::string_view target) {
  if (target.empty()) return ShellOpenResult::Failed;
  const std::filesystem::path program = Opener().empty() ? std::filesystem::path(kDefaultOpener) : Opener();
  try {
    // A target that starts with "-" would read as an option of the opener.
    const std::string argument = target.front() == '-' ? "./" + std::string(target) : std::string(target);
    sys::Process opener = sys::Process::Start(program, {argument});
    const std::optional<sys::ProcessExit> exit = opener.Wait(kOpenerWait);
    if (!exit || exit->Succeeded()) return ShellOpenResult::Opened;
    return exit->code == kExitActionFailed || exit->code == kExitNoTool ? ShellOpenResult::NoViewer
                                                                        : ShellOpenResult::Failed;
  } catch (const std::system_error&) {
    return ShellOpenResult::Failed;
  }
}

std::string ShellOpenFailureText(std::string_view target, ShellOpenResult result) {
  switch (result) {
    case ShellOpenResult::Opened:
      return {};
    case ShellOpenResult::NoViewer:
      if (IsWebAddress(target)) return "There is no web browser installed to open " + std::string(target);
      if (const std::string ext = ExtensionWithDot(target); !ext.empty())
        return "There is no viewer for " + ext + " files installed";
      [[fallthrough]];
    case ShellOpenResult::Failed:
      break;
  }
  return "Cannot open " + std::string(target);
}

}  // namespace ventrolo
