// The dialog in which the user chooses how the message boxes use remembered answers (answer at once, show
// every box with the answer preselected, show the box when the answer was given today) and forgets
// today's or all remembered answers. The store of the answers is the caller's.
#pragma once

#include <functional>
#include <optional>

class QWidget;

namespace ventrolo::ui {

struct ShowingModeActions {
  /// "Forget today's" and "Forget all"; each asks and tells the user itself.
  std::function<void()> forgetToday;
  std::function<void()> forgetAll;
  /// F1.
  std::function<void()> help;
};

/// Runs the dialog modally over the owner with the mode (0 to 2) chosen; the mode chosen after OK, nothing
/// after Cancel. While dialogs are not allowed it shows nothing and answers the mode unchanged.
std::optional<int> RunShowingModeDialog(QWidget* owner, int mode, const ShowingModeActions& actions);

}  // namespace ventrolo::ui
