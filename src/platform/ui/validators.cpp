#include "platform/ui/validators.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/prompt.h"
#include "platform/ui/control.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_ref.h"

namespace ventrolo {
namespace {

constexpr StreamTypeId kFilterValidatorTypeId = 81;
constexpr StreamTypeId kRangeValidatorTypeId = 82;
constexpr std::string_view kErrorCaption = "Error";

TCharSet RangeChars(std::int32_t min) {
  TCharSet set = TCharSet("+-") | TCharSet::Range('0', '9');
  if (min >= 0) set.Remove('-');
  return set;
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

bool TValidator::IsValidInput(std::string&, bool) const { return true; }
bool TValidator::IsValid(std::string&, bool) const { return true; }

bool TValidator::IsValid(std::string_view text) const {
  std::string copy(text);
  return IsValid(copy, false);
}

bool TValidator::Valid(std::string_view text) {
  if (IsValid(text)) return true;
  Error();
  return false;
}

ui::WindowHandle TValidator::OwnerWindowHandle() const {
  const auto* windowed = dynamic_cast<const ui::WinControl*>(control_);
  if (windowed) return windowed->HandleIfAllocated();
  return ownerWindow_;
}

void TValidator::ShowError(std::string_view text) const {
  MessageBoxFunc(ui::RefOfWidget(ui::WindowWidget(OwnerWindowHandle())), text, kErrorCaption, mb::kIconError);
}

QValidator::State TValidator::validate(QString& input, int& position) const {
  std::string text = ui::detail::ToCodePage(input);
  const std::string typed = text;
  if (!IsValidInput(text, false)) return Invalid;
  if (text != typed) {
    input = ui::detail::FromCodePage(text);
    position = std::min(position, static_cast<int>(input.size()));
  }
  return IsValid(std::string_view(text)) ? Acceptable : Intermediate;
}

void TValidator::fixup(QString& input) const {
  std::string text = ui::detail::ToCodePage(input);
  if (IsValid(text, true)) input = ui::detail::FromCodePage(text);
}

// TFilterValidator

StreamTypeId TFilterValidator::ObjectTypeId() const { return kFilterValidatorTypeId; }

void TFilterValidator::Error() { ShowError("Invalid character in input"); }

bool TFilterValidator::AllValid(std::string_view text) const {
  return std::all_of(text.begin(), text.end(), [this](char c) { return validChars_.Contains(c); });
}

bool TFilterValidator::IsValidInput(std::string& text, bool) const { return AllValid(text); }

bool TFilterValidator::IsValid(std::string& text, bool) const { return AllValid(text); }

// TRangeValidator

TRangeValidator::TRangeValidator(std::int32_t min, std::int32_t max, bool allowEmpty)
    : TFilterValidator(RangeChars(min)), min_(min), max_(max), allowEmpty_(allowEmpty) {}

StreamTypeId TRangeValidator::ObjectTypeId() const { return kRangeValidatorTypeId; }

void TRangeValidator::Error() {
  ShowError("Value is not in the range " + IntToText(min_) + " to " + IntToText(max_) + ".");
}

bool TRangeValidator::IsValid(std::string& text, bool) const {
  if (!AllValid(text)) return false;
  if (text.empty()) return allowEmpty_;
  std::int32_t value = 0;
  return TextToInt(text, value) && value >= min_ && value <= max_;
}

}  // namespace ventrolo
