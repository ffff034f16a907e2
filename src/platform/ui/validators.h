// The program's one family of validators, on Qt's QValidator, so that a line edit takes one directly. A
// validator checks the text of an edit: while it is typed (IsValidInput: a character that it refuses does
// not go in), when it is finished (IsValid, which may correct the text into one it accepts) and when the
// user confirms it (Valid, which tells the user what is wrong). TValidator accepts everything;
// TFilterValidator accepts only characters of a set; TRangeValidator a whole number within bounds. The
// validators of the form edits derive from TValidator too.
#pragma once

#include <QValidator>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/base_object.h"
#include "platform/ui/window_handle.h"

namespace ventrolo {

namespace ui {
class Control;
}

/// A set of 8-bit characters.
class TCharSet {
 public:
  TCharSet() = default;
  TCharSet(std::string_view characters);  // NOLINT: a text lists the members.
  static TCharSet Range(char first, char last);

  bool Contains(char c) const { return bits_.test(static_cast<unsigned char>(c)); }
  void Add(char c) { bits_.set(static_cast<unsigned char>(c)); }
  void Remove(char c) { bits_.reset(static_cast<unsigned char>(c)); }
  TCharSet operator|(const TCharSet& other) const;

 private:
  std::bitset<256> bits_;
};

class TValidator : public QValidator, public TBaseObject {
 public:
  TValidator() = default;

  /// Tells the user that the text is not valid; nothing by default.
  virtual void Error() {}
  /// The check of a text being typed or pasted; it may change the text.
  virtual bool IsValidInput(std::string& text, bool suppressFill) const;
  /// The check of a finished text; with `correct` it may rewrite the text into one it accepts.
  virtual bool IsValid(std::string& text, bool correct) const;
  /// The check of a finished text as it stands.
  bool IsValid(std::string_view text) const;
  /// IsValid, and Error when it fails.
  bool Valid(std::string_view text);

  std::uint16_t Status() const { return status_; }
  void SetStatus(std::uint16_t status) { status_ = status; }
  /// The control whose window owns the error messages; not owned.
  ui::Control* ValidatedControl() const { return control_; }
  void SetValidatedControl(ui::Control* control) { control_ = control; }
  /// The window that owns the error messages: the validated control's, else the one set for a plain widget.
  ui::WindowHandle OwnerWindowHandle() const;
  void SetOwnerWindow(ui::WindowHandle window) { ownerWindow_ = window; }

  /// A text that the character check refuses is Invalid; one that passes it but is no finished value yet
  /// is Intermediate.
  State validate(QString& input, int& position) const override;
  /// The finished check with correction.
  void fixup(QString& input) const override;

 protected:
  /// Shows an error box owned by OwnerWindowHandle.
  void ShowError(std::string_view text) const;

 private:
  std::uint16_t status_ = 0;
  ui::Control* control_ = nullptr;
  ui::WindowHandle ownerWindow_;
};

class TFilterValidator : public TValidator {
 public:
  explicit TFilterValidator(TCharSet validChars) : validChars_(validChars) {}

  using TValidator::IsValid;
  StreamTypeId ObjectTypeId() const override;
  void Error() override;
  bool IsValidInput(std::string& text, bool suppressFill) const override;
  bool IsValid(std::string& text, bool correct) const override;

  const TCharSet& ValidChars() const { return validChars_; }

 protected:
  bool AllValid(std::string_view text) const;

 private:
  TCharSet validChars_;
};

class TRangeValidator : public TFilterValidator {
 public:
  /// Signs and digits; no minus sign when min is 0 or more.
  TRangeValidator(std::int32_t min, std::int32_t max, bool allowEmpty = false);

  using TValidator::IsValid;
  StreamTypeId ObjectTypeId() const override;
  void Error() override;
  bool IsValid(std::string& text, bool correct) const override;

  std::int32_t Min() const { return min_; }
  std::int32_t Max() const { return max_; }
  bool AllowEmpty() const { return allowEmpty_; }

 private:
  std::int32_t min_;
  std::int32_t max_;
  bool allowEmpty_;
};

}  // namespace ventrolo
