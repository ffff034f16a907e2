#include "owl/window_state.h"

#include "owl/owl_application.h"

namespace ventrolo {

WindowState DisableWindowSaveState(ui::WindowHandle window) {
  if (!window || !ui::IsWindow(window)) return 0;
  if (const FamilyAnswer answer = AskFamilyEnabling(window, false); answer != FamilyAnswer::NotAMember) {
    return static_cast<WindowState>(answer);
  }
  if (!ui::IsWindowEnabled(window)) return kWindowLeftAlone;
  ui::EnableWindow(window, false);
  return kWindowWasEnabled;
}

void RestoreWindowState(ui::WindowHandle window, WindowState state) {
  if (state != kWindowWasEnabled || !ui::IsWindow(window)) return;
  if (AskFamilyEnabling(window, true) == FamilyAnswer::NotAMember) ui::EnableWindow(window, true);
}

}  // namespace ventrolo
