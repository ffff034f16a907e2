#include "owl/help_routing.h"

#include "base/files.h"
#include "base/prompt.h"
#include "owl/owl_application.h"
#include "owl/window_handles.h"
#include "platform/ui/application.h"

namespace ventrolo {
namespace {

struct HelpState {
  std::filesystem::path mainFile;
  std::filesystem::path secondFile;
  std::filesystem::path overrideFile;
  std::uint16_t context = 0;
  bool useSecondFile = false;
  std::function<bool()> veto;
};

HelpState& State() {
  static HelpState state;
  return state;
}

ui::WindowHandle OwnerOf(const ui::Control* window) {
  if (const ui::WindowHandle handle = GetWindowHandle(window)) return handle;
  if (const ui::Form* main = ApplicationMainForm(); main && OWLApplication() && main->HandleAllocated()) {
    return main->HandleIfAllocated();
  }
  ui::Application* application = ui::Application::Instance();
  return application && application->HandleAllocated() ? application->Handle() : ui::WindowHandle();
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

void SetWinHelpVeto(std::function<bool()> veto) { State().veto = std::move(veto); }

bool ShowHelp(const ui::Control* window, const std::filesystem::path& file, std::int32_t context,
              std::string_view windowName) {
  if (context == kHelpContextContents) return CallWinHelp(window, file, kHelpContents, 0, windowName);
  // The keyword search with an empty keyword opens the engine's search.
  if (context == kHelpContextSearch) return CallWinHelp(window, file, kHelpKeyword, 0, windowName);
  return CallWinHelp(window, file, kHelpContext, static_cast<std::uintptr_t>(context), windowName);
}

bool ShowContextHelp(const ui::Control* window, std::int32_t context, std::string_view windowName) {
  const HelpState& state = State();
  const std::filesystem::path& file = !state.overrideFile.empty() ? state.overrideFile
                                      : state.useSecondFile       ? state.secondFile
                                                                  : state.mainFile;
  return ShowHelp(window, file, context, windowName);
}

bool ShowCurrentHelp() { return ShowContextHelp(nullptr, State().context); }

bool CallWinHelp(const ui::Control* window, const std::filesystem::path& file, std::uint32_t command,
                 std::uintptr_t data, std::string_view windowName) {
  if (State().veto && !State().veto()) return false;
  if (file.empty() && command != kHelpQuit) return false;
  std::filesystem::path path;
  if (!file.empty()) {
    path = MakeFullPath(GetAppDir(), file);
    if (!windowName.empty()) path += ">" + std::string(windowName);
  }
  return WinHelp(WindowId{OwnerOf(window).Value()}, path, command, data);
}

}  // namespace ventrolo
