// What the exchange filters ask of the user beyond a message box (the prompt interface's, or the remembered
// question of the model): a value chosen from a list of the usual ones or typed, as the resolution of the
// picture formats is. The window layer installs its dialogs at start-up; until then every question has the
// quiet answer, Cancel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ventrolo {

/// A value chosen from a list or typed: the dialog's caption, the label beside the field, the usual
/// values, the text that the field starts with, the longest text it takes, and the help context of F1
/// (0: none).
struct TListedValueQuestion {
  std::string Caption;
  std::string Label;
  std::vector<std::string> Entries;
  std::string Text;
  std::int32_t MaxLength = 0;
  std::uint16_t HelpContext = 0;
};

class IFilterDialogs {
 public:
  virtual ~IFilterDialogs() = default;
  /// The text taken; nothing after Cancel.
  virtual std::optional<std::string> AskListedValue(const TListedValueQuestion& question) = 0;
};

/// The dialogs that the window layer installed, else the quiet ones.
IFilterDialogs& FilterDialogs();
/// Installs the dialogs, not owned; null brings back the quiet answers.
void SetFilterDialogs(IFilterDialogs* dialogs);

}  // namespace ventrolo
