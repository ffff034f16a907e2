// The window of the tips: one tip at a time, the next on request, and whether tips show at start-up.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class QWidget;

namespace ventrolo::ui {

struct TipsState {
  /// The tip shown; taken modulo the count.
  std::size_t current = 0;
  bool showAtStartup = false;
};

/// Runs the dialog modally over the owner from the tip given. Close takes the state of the start-up check
/// box; Escape and closing the window keep the one given. The answer names the tip shown last. While
/// dialogs are not allowed it shows nothing and answers the state given.
TipsState RunTipsDialog(QWidget* owner, const std::vector<std::string>& tips, TipsState state);

}  // namespace ventrolo::ui
