// Validators check the text of an edit control of a dialog: while it is typed (IsValidInput), when the
// dialog is accepted (Valid, which tells the user what is wrong) and when the control's value moves
// between the control and a transfer buffer (Transfer). TValidator accepts everything; TFilterValidator
// accepts only characters of a set; TRangeValidator accepts a whole number within bounds.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/base_object.h"
#include "platform/ui/control.h"

namespace ventrolo {

/// Option bits of a validator.
using ValidatorOptions = std::uint16_t;
/// Transfer moves the value as a number rather than as text.
inline constexpr ValidatorOptions kVoTransfer = 0x0002;

/// Directions of a validator's own Transfer.
enum class ValidatorTransfer : std::uint16_t { ToText = 1, FromText = 2 };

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

class TValidator : public TBaseObject {
 public:
  TValidator() = default;

  /// Tells the user that the text is not valid; nothing by default.
  virtual void Error() {}
  /// Checks partial input; may change the text.
  virtual bool IsValidInput(std::string& text, bool suppressFill);
  /// Checks complete input.
  virtual bool IsValid(std::string_view text);
  /// Moves the value between the text and the buffer; 0 means the control moves its text itself.
  virtual std::uint16_t Transfer(std::string& text, std::uint8_t* buffer, ValidatorTransfer direction);

  /// IsValid, and Error when it fails.
  bool Valid(std::string_view text);

  std::uint16_t Status() const { return status_; }
  void SetStatus(std::uint16_t status) { status_ = status; }
  ValidatorOptions Options() const { return options_; }
  void SetOptions(ValidatorOptions options) { options_ = options; }
  /// The control whose window owns the error messages; not owned.
  ui::Control* ValidatedControl() const { return control_; }
  void SetValidatedControl(ui::Control* control) { control_ = control; }
  ui::WindowHandle OwnerWindowHandle() const;

 protected:
  /// Shows an error box owned by the validated control's window.
  void ShowError(std::string_view text) const;

 private:
  std::uint16_t status_ = 0;
  ValidatorOptions options_ = 0;
  ui::Control* control_ = nullptr;
};

class TFilterValidator : public TValidator {
 public:
  explicit TFilterValidator(TCharSet validChars) : validChars_(validChars) {}

  StreamTypeId ObjectTypeId() const override;
  void Error() override;
  bool IsValidInput(std::string& text, bool suppressFill) override;
  bool IsValid(std::string_view text) override;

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

  StreamTypeId ObjectTypeId() const override;
  void Error() override;
  bool IsValid(std::string_view text) override;
  std::uint16_t Transfer(std::string& text, std::uint8_t* buffer, ValidatorTransfer direction) override;

  std::int32_t Min() const { return min_; }
  std::int32_t Max() const { return max_; }
  bool AllowEmpty() const { return allowEmpty_; }

 private:
  std::int32_t min_;
  std::int32_t max_;
  bool allowEmpty_;
};

}  // namespace ventrolo
