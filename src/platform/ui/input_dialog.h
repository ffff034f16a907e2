// The dialog that asks for one line of text: a caption, a prompt, an edit field prefilled with the current
// text, OK, Cancel and, when the caller has help for it, Help; a validator may guard the field. The field
// takes at most `bufferSize - 1` characters, as the buffer it fills holds them and their terminator.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace ventrolo {
class TValidator;
}

namespace ventrolo::ui {

struct InputRequest {
  /// Code page 1252, as every text.
  std::string caption;
  std::string prompt;
  std::string text;
  std::size_t bufferSize = 4096;
  /// The prompt beside the field rather than above it.
  bool promptBeside = false;
  /// Shows the dialog's help; without one there is no Help button and F1 does nothing.
  std::function<void()> help;
  /// Refuses characters as they are typed and, on OK, a text that it does not accept; not owned.
  TValidator* validator = nullptr;
};

/// Runs the dialog modally over the owner, centred on its monitor: the text after OK, nothing after Cancel,
/// Escape or closing. While dialogs are not allowed it shows nothing and answers the text unchanged.
std::optional<std::string> RunInputDialog(QWidget* owner, const InputRequest& request);

}  // namespace ventrolo::ui
