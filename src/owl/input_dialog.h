// The dialog that asks for one line of text: a caption, a prompt, an edit field prefilled with the current
// text, OK, Cancel and optionally Help, with an optional validator on the field.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "owl/dialog.h"
#include "owl/validators.h"

namespace ventrolo {

/// Control IDs of the input templates.
inline constexpr std::int32_t kInputPromptId = 100;
inline constexpr std::int32_t kInputEditId = 101;
/// The longest text that InputQueryDialog edits, terminator included.
inline constexpr std::size_t kInputBufferSize = 4096;

/// Takes the templates with the prompt beside the field; off by default.
extern bool AlternateInputTemplates;

class TInputDialog : public TDialog {
 public:
  /// With an empty help file there is no Help button and the help context is not used.
  TInputDialog(Control* parent, std::string_view caption, std::string_view prompt, std::string& text,
               std::size_t bufferSize, const std::filesystem::path& helpFile = {}, std::uint16_t helpContext = 0);
  /// The validator goes to the edit field, which owns it from then on.
  TInputDialog(Control* parent, std::string_view caption, std::string_view prompt, std::string& text,
               std::size_t bufferSize, const std::filesystem::path& helpFile, std::uint16_t helpContext,
               std::unique_ptr<TValidator> validator);

  /// Reads the field into the text when the window object may close.
  bool CanClose() override;
  void SetupWindow() override;

 private:
  void OnHelp();
  std::string caption_;
  std::string prompt_;
  std::string& text_;
  std::size_t bufferSize_;
  std::filesystem::path helpFile_;
};

/// Asks for the text; true and the new text after OK, false and the text unchanged otherwise. EPCharError
/// for a text of kInputBufferSize characters or more, before any dialog is shown.
bool InputQueryDialog(Control* parent, std::string_view caption, std::string_view prompt, std::string& text,
                      const std::filesystem::path& helpFile = {}, std::uint16_t helpContext = 0,
                      std::unique_ptr<TValidator> validator = nullptr);

}  // namespace ventrolo
