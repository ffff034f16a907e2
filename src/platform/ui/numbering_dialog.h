// The dialog of manual atom numbering: prefix, numbering system, suffix and start number. The start number
// is written in the chosen numbering system and follows a change of the system at once; the arrows step it
// by one inside its range, and a text that is no number of the system brings the last number back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/numbering.h"

class QWidget;

namespace ventrolo::ui {

struct NumberingFields {
  /// Code page 1252, as every text.
  std::string prefix;
  /// The entry of `systems` chosen.
  int system = 0;
  std::string suffix;
  std::int32_t start = 1;
};

struct NumberingContent {
  NumberingFields fields;
  /// The names of the numbering systems in the order of their style codes: entry i writes the start number
  /// in NumberingStyle i + 1.
  std::vector<std::string> systems;
  /// The range of the start number.
  std::int32_t startMin = 0;
  std::int32_t startMax = 9999;
  /// The most characters the prefix and the suffix take.
  int affixLength = 50;
  /// OK: false keeps the dialog open.
  std::function<bool(const NumberingFields&)> accept;
  /// F1 shows it; without one F1 does nothing.
  std::function<void()> help;
};

/// Runs the dialog modally over the owner: the fields after an OK that the caller accepted, nothing after
/// Cancel, Escape or closing. While dialogs are not allowed it shows nothing and answers nothing.
std::optional<NumberingFields> RunNumberingDialog(QWidget* owner, const NumberingContent& content);

}  // namespace ventrolo::ui
