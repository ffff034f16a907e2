// The dialog that asks for one line of text: a caption, a prompt, an edit field prefilled with the current
// text, OK, Cancel and, with a help file, Help; an optional validator guards the field.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/control.h"

namespace ventrolo {

class TValidator;

/// The longest text that InputQueryDialog edits, terminator included.
inline constexpr std::size_t kInputBufferSize = 4096;

/// Puts the prompt beside the field; off by default.
extern bool AlternateInputTemplates;

class TInputDialog {
 public:
  /// The field takes at most bufferSize - 1 characters. With an empty help file there is no Help button,
  /// the help context is not used and F1 does nothing.
  TInputDialog(ui::Control* parent, std::string_view caption, std::string_view prompt, std::string& text,
               std::size_t bufferSize, const std::filesystem::path& helpFile = {}, std::uint16_t helpContext = 0);
  TInputDialog(ui::Control* parent, std::string_view caption, std::string_view prompt, std::string& text,
               std::size_t bufferSize, const std::filesystem::path& helpFile, std::uint16_t helpContext,
               std::unique_ptr<TValidator> validator);
  ~TInputDialog();
  TInputDialog(const TInputDialog&) = delete;
  TInputDialog& operator=(const TInputDialog&) = delete;

  /// Runs the dialog modally: 1 after OK, with the text taken; 2 after Cancel, Escape or closing, with the
  /// text as it was.
  int Execute();
  std::uint16_t HelpContext() const { return helpContext_; }

 private:
  ui::Control* parent_;
  std::string caption_;
  std::string prompt_;
  std::string& text_;
  std::size_t bufferSize_;
  std::filesystem::path helpFile_;
  std::uint16_t helpContext_ = 0;
  std::unique_ptr<TValidator> validator_;
};

/// Asks for the text; true and the new text after OK, false and the text unchanged otherwise. EPCharError
/// for a text of kInputBufferSize characters or more, before any dialog is shown.
bool InputQueryDialog(ui::Control* parent, std::string_view caption, std::string_view prompt, std::string& text,
                      const std::filesystem::path& helpFile = {}, std::uint16_t helpContext = 0);
/// The same with a validator on the field.
bool InputQueryDialog(ui::Control* parent, std::string_view caption, std::string_view prompt, std::string& text,
                      const std::filesystem::path& helpFile, std::uint16_t helpContext,
                      std::unique_ptr<TValidator> validator);

}  // namespace ventrolo
