#include "owl/help_routing.h"

#include "base/files.h"
#include "base/prompt.h"
#include "owl/owl_application.h"
#include "owl/window_handles.h"
#include "platform/ui/application.h"
#include "platform/ui/window_ref.h"

namespace ventrolo {
namespace {

/// Consulted before every help call when set.
std::function<bool()>& Veto() {
  static std::function<bool()> veto;
  return veto;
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

void SetWinHelpVeto(std::function<bool()> veto) { Veto() = std::move(veto); }

bool ShowHelp(const ui::Control* window, const std::filesystem::path& file, std::int32_t context,
              std::string_view windowName) {
  if (context == kHelpContextContents) return CallWinHelp(window, file, kHelpContents, 0, windowName);
  // The keyword search with an empty keyword opens the engine's search.
  if (context == kHelpContextSearch) return CallWinHelp(window, file, kHelpKeyword, 0, windowName);
  return CallWinHelp(window, file, kHelpContext, static_cast<std::uintptr_t>(context), windowName);
}

bool ShowContextHelp(const ui::Control* window, std::int32_t context, std::string_view windowName) {
  return ShowHelp(window, CurrentHelpFile(), context, windowName);
}

bool ShowCurrentHelp() { return ShowContextHelp(nullptr, GetHelpContext()); }

bool CallWinHelp(const ui::Control* window, const std::filesystem::path& file, std::uint32_t command,
                 std::uintptr_t data, std::string_view windowName) {
  if (Veto() && !Veto()()) return false;
  if (file.empty() && command != kHelpQuit) return false;
  std::filesystem::path path;
  if (!file.empty()) {
    path = MakeFullPath(GetAppDir(), file);
    if (!windowName.empty()) path += ">" + std::string(windowName);
  }
  return WinHelp(ui::RefOfWidget(ui::WindowWidget(OwnerOf(window))), path, command, data);
}

}  // namespace ventrolo
