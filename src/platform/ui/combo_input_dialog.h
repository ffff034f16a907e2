// The dialog that asks for one value, chosen from a list of the usual ones or typed: a caption, a label
// beside the field, OK and Cancel. What the text means is the caller's.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace ventrolo::ui {

struct ComboInputRequest {
  /// Code page 1252, as every text.
  std::string caption;
  std::string label;
  std::vector<std::string> entries;
  /// The text in the field when the dialog opens.
  std::string text;
  int maxLength = 32767;
  /// F1 shows it; without one F1 does nothing.
  std::function<void()> help;
};

/// Runs the dialog modally over the owner: the field's text after OK, nothing after Cancel, Escape or
/// closing. While dialogs are not allowed it shows nothing and answers the text unchanged.
std::optional<std::string> RunComboInputDialog(QWidget* owner, const ComboInputRequest& request);

}  // namespace ventrolo::ui
