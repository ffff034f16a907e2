// The dialog that asks which macro to run: the macro file, typed or found through Browse, and its line of
// parameters. What Browse offers and whether a file may run is the caller's.
#pragma once

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace ventrolo::ui {

struct RunMacroFields {
  /// Code page 1252, as every text.
  std::string file;
  std::string parameters;
};

struct RunMacroContent {
  RunMacroFields fields;
  /// Browse: the file chosen from the one in the field, or nothing.
  std::function<std::optional<std::string>(const std::string& file)> browse;
  /// Run: false keeps the dialog open with the file field in focus.
  std::function<bool(const RunMacroFields&)> accept;
};

/// Runs the dialog modally over the owner: the fields after a Run that the caller accepted, nothing after
/// Cancel, Escape or closing. While dialogs are not allowed it shows nothing and answers nothing.
std::optional<RunMacroFields> RunRunMacroDialog(QWidget* owner, const RunMacroContent& content);

}  // namespace ventrolo::ui
