// Waking the message loop of the user interface thread from another thread, so that a loop that sleeps
// until something arrives looks again at what it waits for.
#pragma once

namespace ventrolo::ui {

/// Safe to call from any thread.
void WakeMessageLoop();

}  // namespace ventrolo::ui
