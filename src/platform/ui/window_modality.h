// A modal window keeps input from the program's other windows while it shows. The windows that own it
// stay enabled (disabling them would disable the windows they own, the modal one among them); the modal
// state blocks their input instead.
#pragma once

#include <functional>

#include "platform/ui/window.h"

namespace ventrolo::ui {

/// Called before every modal dialog, every message box and the file dialogs: start-up closes its splash.
extern std::function<void()> BeforeModalHook;

/// Takes effect when the window is shown next.
void SetWindowModal(WindowHandle window, bool modal);
/// True when `owner` owns `window`, directly or through the windows that own or hold it.
bool IsOwnerOf(WindowHandle owner, WindowHandle window);

}  // namespace ventrolo::ui
