// Validators of the form edits. A validator tells its edit which keystrokes and pastes it accepts (the
// character check), whether a finished text is acceptable, optionally correcting it (the value check), and what
// the up and down buttons step to. Its settings travel as "key=value" lines in the edit's stored "Validator"
// property. They belong to the program's one validator family (platform/ui/validators.h), so a line edit
// takes them as they are.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/validators.h"

namespace ventrolo {

class TQORCustomEdit;

/// The settings of a validator as lines of the form key, "=", value.
using TSettingLines = std::vector<std::string>;

/// Raised by `TQORValidator::Error`; carries only its message.
class EValidatorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Accepts every character; an empty text only with `CanBeEmpty`.
class TQORValidator : public TValidator {
 public:
  explicit TQORValidator(TQORCustomEdit* owner) : Owner(owner) {}

  using TValidator::Error;
  using TValidator::IsValid;
  /// The value check; with correct set it may rewrite text.
  bool IsValid(std::string& text, bool correct) const override;
  /// The character check of a text being typed or pasted.
  bool IsValidInput(std::string& text, bool correct) const override;
  [[noreturn]] virtual void Error(const std::string& message);
  /// Appends the settings to lines (write) or takes them from lines; false when a setting is missing or bad.
  virtual bool ReadWrite(bool write, TSettingLines& lines);

  /// The value check with `SuppressFill` as correction; a text that still fails becomes `DefaultText` then.
  bool Validate(std::string& text);
  bool ValidateInput(std::string& text);
  /// Takes text as the default when it passes the value check.
  void SetDefaultText(const std::string& text);

  bool CanBeEmpty = true;
  bool SuppressFill = true;
  TQORCustomEdit* Owner;
  std::string DefaultText;
};

/// The predefined character sets of a filter validator; `Explicit` keeps whatever `Filter` holds.
enum class FilterSet : std::uint8_t { Explicit = 0, Integer = 1, Real = 2, Letters = 3, Printable = 4 };
inline constexpr int kLastFilterSet = 4;

/// Accepts only the characters of `Filter`.
class TQORFilterValidator : public TQORValidator {
 public:
  explicit TQORFilterValidator(TQORCustomEdit* owner);

  using TValidator::IsValid;
  bool IsValid(std::string& text, bool correct) const override;
  bool IsValidInput(std::string& text, bool correct) const override;
  bool ReadWrite(bool write, TSettingLines& lines) override;

  /// Copies the predefined set into `Filter` (nothing for `Explicit`, or when the kind does not change).
  void SetDefType(std::uint8_t defType);

  TCharSet Filter;
  std::uint8_t DefType = 0;
};

/// A filter validator that can step its text; the steps here change nothing.
class TQORRangeValidator : public TQORFilterValidator {
 public:
  using TQORFilterValidator::TQORFilterValidator;

  virtual bool StepUp(std::string& text);
  virtual bool StepDown(std::string& text);
};

/// Stepping kinds of the integer validator.
enum class IntegerStep : std::uint8_t { Explicit = 0, Ones = 1, PowersOfTwo = 2, PowersOfThree = 3 };
inline constexpr int kLastIntegerStep = 3;

/// A 32-bit whole number within `MinValue` and `MaxValue`.
class TQORLongRangeValidator : public TQORRangeValidator {
 public:
  explicit TQORLongRangeValidator(TQORCustomEdit* owner);

  using TValidator::IsValid;
  bool IsValid(std::string& text, bool correct) const override;
  bool ReadWrite(bool write, TSettingLines& lines) override;
  bool StepUp(std::string& text) override;
  bool StepDown(std::string& text) override;

  void SetDefStep(std::uint8_t defStep);

  std::int32_t MaxValue = INT32_MAX;
  std::int32_t MinValue = INT32_MIN;
  std::int32_t Step = 1;
  std::uint8_t DefStep = static_cast<std::uint8_t>(IntegerStep::Ones);

 private:
  std::int64_t NextValue(std::int32_t value, bool up) const;
  void StepTo(std::string& text, bool up);
};

/// Text forms of the numbers that the real validator writes back.
enum class FloatFormat : std::uint8_t { Short = 0, Exponent = 1, Fixed = 2 };
inline constexpr int kLastFloatFormat = 2;

/// A floating value within `MinValue` and `MaxValue`.
class TQORRealRangeValidator : public TQORRangeValidator {
 public:
  explicit TQORRealRangeValidator(TQORCustomEdit* owner);

  using TValidator::IsValid;
  bool IsValid(std::string& text, bool correct) const override;
  bool ReadWrite(bool write, TSettingLines& lines) override;
  bool StepUp(std::string& text) override;
  bool StepDown(std::string& text) override;

  double MaxValue = 1.7e308;
  double MinValue = -1.7e308;
  double Step = 1.0;
  std::int32_t Digits = -1;
  std::int32_t Precision = -1;
  std::uint8_t FloatFormat = 0;

 private:
  void StepTo(std::string& text, bool up);
};

std::string BoolToSettingText(bool value);
/// True only for "TRUE", letter case ignored.
bool SettingTextToBool(std::string_view text);
/// The members from code 32 to 255 in ascending order.
std::string CharSetToText(const TCharSet& set);
TCharSet TextToCharSet(std::string_view text);
std::string FloatToTextByFormat(std::uint8_t floatFormat, int digits, int precision, double value);

/// The smallest power of base above value (1 below 1); 0 when it does not fit in 32 bits.
std::int64_t NextPower(std::int32_t value, int base);
/// The largest power of base below value (0 for value up to 1).
std::int32_t PrevPower(std::int32_t value, int base);

/// The value of the first line whose key (before its first "=") equals key, letter case ignored; false when
/// no line has that key.
bool FindSetting(const TSettingLines& lines, std::string_view key, std::string& value);

}  // namespace ventrolo
