#include "owl/validators.h"

#include <cstring>
#include <limits>

#include "base/numbers.h"
#include "base/prompt.h"
#include "owl/window_handles.h"

namespace ventrolo {
namespace {

constexpr StreamTypeId kFilterValidatorTypeId = 81;
constexpr StreamTypeId kRangeValidatorTypeId = 82;
constexpr std::uint16_t kNumberSize = 4;
constexpr std::string_view kErrorCaption = "Error";

/// The whole number at the start of the text (blanks, a sign, digits), as far as it reads; clamped to
/// 32 bits. What follows the digits is ignored.
std::int32_t LeadingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

void PutNumber(std::uint8_t* buffer, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int byte = 0; byte < kNumberSize; ++byte) buffer[byte] = static_cast<std::uint8_t>(bits >> (8 * byte));
}

std::int32_t GetNumber(const std::uint8_t* buffer) {
  std::uint32_t bits = 0;
  for (int byte = 0; byte < kNumberSize; ++byte) bits |= static_cast<std::uint32_t>(buffer[byte]) << (8 * byte);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

TCharSet::TCharSet(std::string_view characters) {
  for (const char c : characters) Add(c);
}

TCharSet TCharSet::Range(char first, char last) {
  TCharSet set;
  for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(last); ++c) {
    set.Add(static_cast<char>(c));
  }
  return set;
}

TCharSet TCharSet::operator|(const TCharSet& other) const {
  TCharSet set = *this;
  set.bits_ |= other.bits_;
  return set;
}

// TValidator

bool TValidator::IsValidInput(std::string&, bool) { return true; }
bool TValidator::IsValid(std::string_view) { return true; }
std::uint16_t TValidator::Transfer(std::string&, std::uint8_t*, ValidatorTransfer) { return 0; }

bool TValidator::Valid(std::string_view text) {
  if (IsValid(text)) return true;
  Error();
  return false;
}

ui::WindowHandle TValidator::OwnerWindowHandle() const { return GetWindowHandle(control_); }

void TValidator::ShowError(std::string_view text) const {
  MessageBoxFunc(WindowId{OwnerWindowHandle().Value()}, text, kErrorCaption, mb::kIconError);
}

// TFilterValidator

StreamTypeId TFilterValidator::ObjectTypeId() const { return kFilterValidatorTypeId; }

void TFilterValidator::Error() { ShowError("Invalid character in input"); }

bool TFilterValidator::AllValid(std::string_view text) const {
  for (const char c : text) {
    if (!validChars_.Contains(c)) return false;
  }
  return true;
}

bool TFilterValidator::IsValidInput(std::string& text, bool) { return AllValid(text); }

bool TFilterValidator::IsValid(std::string_view text) { return AllValid(text); }

// TRangeValidator

namespace {
TCharSet RangeChars(std::int32_t min) {
  TCharSet set = TCharSet("+-") | TCharSet::Range('0', '9');
  if (min >= 0) set.Remove('-');
  return set;
}
}  // namespace

TRangeValidator::TRangeValidator(std::int32_t min, std::int32_t max, bool allowEmpty)
    : TFilterValidator(RangeChars(min)), min_(min), max_(max), allowEmpty_(allowEmpty) {}

StreamTypeId TRangeValidator::ObjectTypeId() const { return kRangeValidatorTypeId; }

void TRangeValidator::Error() {
  ShowError("Value is not in the range " + IntToText(min_) + " to " + IntToText(max_) + ".");
}

bool TRangeValidator::IsValid(std::string_view text) {
  if (!AllValid(text)) return false;
  if (text.empty()) return allowEmpty_;
  std::int32_t value = 0;
  return TextToInt(text, value) && value >= min_ && value <= max_;
}

std::uint16_t TRangeValidator::Transfer(std::string& text, std::uint8_t* buffer, ValidatorTransfer direction) {
  if ((Options() & kVoTransfer) == 0) return 0;
  if (!buffer) return kNumberSize;
  switch (direction) {
    case ValidatorTransfer::ToText:
      text = IntToText(GetNumber(buffer));
      break;
    case ValidatorTransfer::FromText: {
      std::int32_t value = 0;
      if (!TextToInt(text, value)) value = LeadingNumber(text);
      PutNumber(buffer, value);
      break;
    }
  }
  return kNumberSize;
}

}  // namespace ventrolo
