// The box that stays while something runs: a title, a few centred lines that the work may change as it
// goes, and Cancel. The box asks the work on a timer whether it still runs and closes by itself once it
// has ended; Cancel either closes it at once or, while the work winds down, says so and waits.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace ventrolo::ui {

/// Changes line `index` of the box; code page 1252, as every text.
using ProgressLineSetter = std::function<void(std::size_t index, const std::string& text)>;

struct ProgressBoxContent {
  std::string title;
  /// The object name of the box, by which tests and scripts find it.
  std::string name;
  std::vector<std::string> lines;
  /// Called once the box shows.
  std::function<void()> started;
  /// How often `running` is asked.
  int pollMilliseconds = 100;
  /// Whether the work still runs; it may change the lines. The box closes once it answers false.
  std::function<bool(const ProgressLineSetter&)> running;
  /// Cancel: true closes the box at once; false disables Cancel and keeps the box until `running` tells
  /// the end.
  std::function<bool(const ProgressLineSetter&)> cancel;
};

enum class ProgressEnd { Finished, Cancelled };

/// Runs the box modally over the owner. While dialogs are not allowed it shows nothing and waits for the
/// work to end, asking as often as the box would.
ProgressEnd RunProgressBox(QWidget* owner, const ProgressBoxContent& content);

}  // namespace ventrolo::ui
