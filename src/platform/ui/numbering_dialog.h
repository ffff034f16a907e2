// The dialog of manual atom numbering: prefix, numbering system, suffix and start number. What the texts
// mean is the caller's: it checks them when OK is pressed and may keep the dialog open.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace ventrolo::ui {

struct NumberingFields {
  /// Code page 1252, as every text.
  std::string prefix;
  /// The entry of `systems` chosen.
  int system = 0;
  std::string suffix;
  std::string start;
};

struct NumberingContent {
  NumberingFields fields;
  std::vector<std::string> systems;
  /// The most characters the prefix and the suffix take.
  int affixLength = 50;
  /// OK: false keeps the dialog open.
  std::function<bool(const NumberingFields&)> accept;
  /// F1 shows it; without one F1 does nothing.
  std::function<void()> help;
};

/// Runs the dialog modally over the owner: the fields after an OK that the caller accepted, nothing after
/// Cancel, Escape or closing. While dialogs are not allowed it shows nothing and answers nothing.
std::optional<NumberingFields> RunNumberingDialog(WindowHandle owner, const NumberingContent& content);

}  // namespace ventrolo::ui
