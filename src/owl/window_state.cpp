#include "owl/window_state.h"

#include <algorithm>

#include "owl/owl_application.h"
#include "owl/window_handles.h"
#include "platform/ui/desktop_metrics.h"

namespace ventrolo {
namespace {

constexpr ui::WParam kDisable = 0;
constexpr ui::WParam kEnable = 1;
/// The part of an answer to the family's disable request that holds the window's state.
constexpr std::uintptr_t kAnswerStateBits = 0xFFFF;

}  // namespace

WindowState DisableWindowSaveState(ui::WindowHandle window) {
  if (!window || !ui::IsWindow(window)) return 0;
  if (const ui::LResult answer = ui::SendMessage(window, EnableDisableMessage(), kDisable)) {
    return static_cast<WindowState>(static_cast<std::uintptr_t>(answer) & kAnswerStateBits);
  }
  if (!ui::IsWindowEnabled(window)) return kWindowLeftAlone;
  ui::EnableWindow(window, false);
  return kWindowWasEnabled;
}

void RestoreWindowState(ui::WindowHandle window, WindowState state) {
  if (state != kWindowWasEnabled || !ui::IsWindow(window)) return;
  if (ui::SendMessage(window, EnableDisableMessage(), kEnable) == 0) ui::EnableWindow(window, true);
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
