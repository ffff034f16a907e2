#include "owl/window_state.h"

#include <algorithm>

#include "owl/owl_application.h"
#include "owl/window_handles.h"
#include "platform/ui/desktop_metrics.h"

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

void CenterWindowOnMonitor(ui::WindowHandle window) {
  if (!ui::IsWindow(window)) return;
  const TRect area = ui::WorkAreaOf(window);
  const TRect bounds = ui::WindowRect(window);
  const int width = std::min(bounds.Width(), area.Width());
  const int height = std::min(bounds.Height(), area.Height());
  const int left = area.Left + (area.Width() - width) / 2;
  const int top = area.Top + (area.Height() - height) / 2;
  OWLSetWindowPos(window, ZPlacement::Top(), left, top, 0, 0, kPosNoSize | kPosNoZOrder);
}

}  // namespace ventrolo
