#include "controls/forms/edit_validators.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "base/numbers.h"
#include "base/strings.h"

namespace ventrolo {

namespace {

constexpr int kFirstStoredChar = 32;
constexpr int kLastChar = 255;
constexpr int kExponentDigitsDefault = 5;
constexpr int kMaxExponentDigits = 255;
constexpr int kFixedDecimalsDefault = 5;
constexpr int kStoredRealDecimals = 10;

TCharSet PredefinedSet(FilterSet kind) {
  switch (kind) {
    case FilterSet::Integer:
      return TCharSet(" +-0123456789");
    case FilterSet::Real:
      return TCharSet(" +,-.0123456789Ee");
    case FilterSet::Letters:
      return TCharSet(" ") | TCharSet::Range('A', 'z');
    case FilterSet::Printable:
      return TCharSet::Range(' ', static_cast<char>(kLastChar));
    case FilterSet::Explicit:
      break;
  }
  return TCharSet();
}

void AddLine(TSettingLines& lines, std::string_view key, std::string_view value) {
  lines.push_back(fmt::format("{}={}", key, value));
}

/// A present, non-empty setting.
bool FindFilled(const TSettingLines& lines, std::string_view key, std::string& value) {
  return FindSetting(lines, key, value) && !value.empty();
}

bool FindInt(const TSettingLines& lines, std::string_view key, std::int32_t& value) {
  std::string text;
  return FindFilled(lines, key, text) && TextToInt(text, value);
}

/// Stored reals must read back to the same value; ten decimals lose small steps, so those take the shortest
/// exact text instead.
std::string StoredRealText(double value) {
  std::string text = FloatToTextDigits(kStoredRealDecimals, value);
  double back = 0;
  if (TextToDouble(text, back) && back == value) return text;
  return fmt::format("{}", value);
}

std::int32_t Clamp32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

/// Above the top gives the top, then below the bottom the bottom, also when the two are crossed.
double ClampReal(double value, double bottom, double top) {
  if (value > top) return top;
  if (value < bottom) return bottom;
  return value;
}

}  // namespace

// ---- Text helpers ----------------------------------------------------------------------------------------------

std::string BoolToSettingText(bool value) { return value ? "TRUE" : "FALSE"; }

bool SettingTextToBool(std::string_view text) { return SameText(text, "TRUE"); }

std::string CharSetToText(const TCharSet& set) {
  std::string text;
  for (int code = kFirstStoredChar; code <= kLastChar; ++code)
    if (set.Contains(static_cast<char>(code))) text += static_cast<char>(code);
  return text;
}

TCharSet TextToCharSet(std::string_view text) { return TCharSet(text); }

std::string FloatToTextByFormat(std::uint8_t floatFormat, int digits, int precision, double value) {
  switch (static_cast<FloatFormat>(floatFormat)) {
    case FloatFormat::Exponent:
      return FloatToTextExp(precision < 0 || precision > kMaxExponentDigits ? kExponentDigitsDefault : precision,
                            value);
    case FloatFormat::Fixed:
      return FloatToTextPrec(std::max(digits, 0), precision < 0 ? kFixedDecimalsDefault : precision, value);
    case FloatFormat::Short:
      break;
  }
  return TrimFloatZeros(FloatToTextPrec(digits, precision, value));
}

std::int64_t NextPower(std::int32_t value, int base) {
  if (value < 1) return 1;
  std::int64_t power = base;
  while (power <= value) power *= base;
  return power;
}

std::int32_t PrevPower(std::int32_t value, int base) {
  if (value <= 1) return 0;
  std::int64_t power = 1;
  while (power * base < value) power *= base;
  return static_cast<std::int32_t>(power);
}

bool FindSetting(const TSettingLines& lines, std::string_view key, std::string& value) {
  for (const std::string& line : lines) {
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    if (SameText(std::string_view(line).substr(0, equals), key)) {
      value = line.substr(equals + 1);
      return true;
    }
  }
  return false;
}

// ---- TQORValidator ---------------------------------------------------------------------------------------------

bool TQORValidator::IsValid(std::string& text, bool /*correct*/) const { return CanBeEmpty || !text.empty(); }

bool TQORValidator::IsValidInput(std::string& /*text*/, bool /*correct*/) const { return true; }

void TQORValidator::Error(const std::string& message) { throw EValidatorError(message); }

bool TQORValidator::ReadWrite(bool write, TSettingLines& lines) {
  if (write) {
    AddLine(lines, "SuppressFill", BoolToSettingText(SuppressFill));
    AddLine(lines, "CanBeEmpty", BoolToSettingText(CanBeEmpty));
    return true;
  }
  std::string value;
  if (!FindFilled(lines, "SuppressFill", value)) return false;
  SuppressFill = SettingTextToBool(value);
  if (!FindFilled(lines, "CanBeEmpty", value)) return false;
  CanBeEmpty = SettingTextToBool(value);
  return true;
}

bool TQORValidator::Validate(std::string& text) {
  if (IsValid(text, SuppressFill)) return true;
  if (!SuppressFill) return false;
  text = DefaultText;
  return true;
}

bool TQORValidator::ValidateInput(std::string& text) { return IsValidInput(text, SuppressFill); }

void TQORValidator::SetDefaultText(const std::string& text) {
  std::string probe = text;
  if (IsValid(probe, SuppressFill)) DefaultText = text;
}

// ---- TQORFilterValidator ---------------------------------------------------------------------------------------

TQORFilterValidator::TQORFilterValidator(TQORCustomEdit* owner)
    : TQORValidator(owner),
      Filter(PredefinedSet(FilterSet::Printable)),
      DefType(static_cast<std::uint8_t>(FilterSet::Printable)) {}

bool TQORFilterValidator::IsValid(std::string& text, bool correct) const {
  return IsValidInput(text, correct) && (CanBeEmpty || !text.empty());
}

bool TQORFilterValidator::IsValidInput(std::string& text, bool /*correct*/) const {
  return std::all_of(text.begin(), text.end(), [this](char c) { return Filter.Contains(c); });
}

bool TQORFilterValidator::ReadWrite(bool write, TSettingLines& lines) {
  if (!TQORValidator::ReadWrite(write, lines)) return false;
  if (write) {
    AddLine(lines, "DefType", fmt::format("{}", DefType));
    if (DefType == static_cast<std::uint8_t>(FilterSet::Explicit)) AddLine(lines, "Filter", CharSetToText(Filter));
    return true;
  }
  std::int32_t defType = 0;
  if (!FindInt(lines, "DefType", defType) || defType < 0 || defType > kLastFilterSet) return false;
  SetDefType(static_cast<std::uint8_t>(defType));
  if (DefType == static_cast<std::uint8_t>(FilterSet::Explicit)) {
    std::string filter;
    if (!FindFilled(lines, "Filter", filter)) return false;
    Filter = TextToCharSet(filter);
  }
  return true;
}

void TQORFilterValidator::SetDefType(std::uint8_t defType) {
  if (defType == DefType) return;
  if (defType >= 1 && defType <= kLastFilterSet) Filter = PredefinedSet(static_cast<FilterSet>(defType));
  DefType = defType;
}

// ---- TQORRangeValidator ----------------------------------------------------------------------------------------

bool TQORRangeValidator::StepUp(std::string& /*text*/) { return true; }

bool TQORRangeValidator::StepDown(std::string& /*text*/) { return true; }

// ---- TQORLongRangeValidator ------------------------------------------------------------------------------------

TQORLongRangeValidator::TQORLongRangeValidator(TQORCustomEdit* owner) : TQORRangeValidator(owner) {
  SetDefType(static_cast<std::uint8_t>(FilterSet::Integer));
}

bool TQORLongRangeValidator::IsValid(std::string& text, bool correct) const {
  if (!TQORFilterValidator::IsValid(text, correct)) return false;
  if (text.empty() && CanBeEmpty) return true;
  std::int32_t value = 0;
  if (!TextToInt(text, value)) return false;
  if (value >= MinValue && value <= MaxValue) return true;
  if (!correct) return false;
  text = fmt::format("{}", value > MaxValue ? MaxValue : MinValue);
  return true;
}

bool TQORLongRangeValidator::ReadWrite(bool write, TSettingLines& lines) {
  if (!TQORFilterValidator::ReadWrite(write, lines)) return false;
  if (write) {
    AddLine(lines, "MaxValue", fmt::format("{}", MaxValue));
    AddLine(lines, "MinValue", fmt::format("{}", MinValue));
    AddLine(lines, "DefStep", fmt::format("{}", DefStep));
    if (DefStep == static_cast<std::uint8_t>(IntegerStep::Explicit)) AddLine(lines, "Step", fmt::format("{}", Step));
    return true;
  }
  if (!FindInt(lines, "MaxValue", MaxValue) || !FindInt(lines, "MinValue", MinValue)) return false;
  std::int32_t defStep = 0;
  if (!FindInt(lines, "DefStep", defStep) || defStep < 0 || defStep > kLastIntegerStep) return false;
  SetDefStep(static_cast<std::uint8_t>(defStep));
  if (DefStep == static_cast<std::uint8_t>(IntegerStep::Explicit) && !FindInt(lines, "Step", Step)) return false;
  return true;
}

void TQORLongRangeValidator::SetDefStep(std::uint8_t defStep) {
  if (defStep == DefStep) return;
  switch (static_cast<IntegerStep>(defStep)) {
    case IntegerStep::Ones:
      Step = 1;
      break;
    case IntegerStep::PowersOfTwo:
    case IntegerStep::PowersOfThree:
      Step = 0;
      break;
    case IntegerStep::Explicit:
      break;
  }
  DefStep = defStep;
}

std::int64_t TQORLongRangeValidator::NextValue(std::int32_t value, bool up) const {
  switch (static_cast<IntegerStep>(DefStep)) {
    case IntegerStep::PowersOfTwo:
      return up ? NextPower(value, 2) : PrevPower(value, 2);
    case IntegerStep::PowersOfThree:
      return up ? NextPower(value, 3) : PrevPower(value, 3);
    case IntegerStep::Explicit:
    case IntegerStep::Ones:
      break;
  }
  return up ? std::int64_t{value} + Step : std::int64_t{value} - Step;
}

void TQORLongRangeValidator::StepTo(std::string& text, bool up) {
  std::int32_t value = 0;
  if (!TextToInt(text, value)) {
    if (Step != 0) text = fmt::format("{}", up ? MinValue : MaxValue);
    return;
  }
  std::int32_t next = value;
  bool inside = up ? (value >= MinValue && value < MaxValue) : (value > MinValue && value <= MaxValue);
  if (inside) {
    std::int64_t wide = NextValue(value, up);
    // A result outside 32 bits goes to the end of the range it left; one outside the range stays put.
    if (wide > std::numeric_limits<std::int32_t>::max())
      next = MaxValue;
    else if (wide < std::numeric_limits<std::int32_t>::min())
      next = MinValue;
    else if (wide >= MinValue && wide <= MaxValue)
      next = Clamp32(wide);
  } else if (value > MaxValue) {
    next = MaxValue;
  } else if (value < MinValue) {
    next = MinValue;
  }
  if (next != value) text = fmt::format("{}", next);
}

bool TQORLongRangeValidator::StepUp(std::string& text) {
  StepTo(text, true);
  return true;
}

bool TQORLongRangeValidator::StepDown(std::string& text) {
  StepTo(text, false);
  return true;
}

// ---- TQORRealRangeValidator ------------------------------------------------------------------------------------

TQORRealRangeValidator::TQORRealRangeValidator(TQORCustomEdit* owner) : TQORRangeValidator(owner) {
  SetDefType(static_cast<std::uint8_t>(FilterSet::Real));
}

bool TQORRealRangeValidator::IsValid(std::string& text, bool correct) const {
  if (!TQORFilterValidator::IsValid(text, correct)) return false;
  if (text.empty() && CanBeEmpty) return true;
  double value = 0;
  if (!TextToDouble(text, value)) return false;
  bool inside = value >= MinValue && value <= MaxValue;
  if (!inside && !correct) return false;
  if (correct) text = FloatToTextByFormat(FloatFormat, Digits, Precision, ClampReal(value, MinValue, MaxValue));
  return true;
}

bool TQORRealRangeValidator::ReadWrite(bool write, TSettingLines& lines) {
  if (!TQORFilterValidator::ReadWrite(write, lines)) return false;
  if (write) {
    AddLine(lines, "MaxValue", StoredRealText(MaxValue));
    AddLine(lines, "MinValue", StoredRealText(MinValue));
    AddLine(lines, "Step", StoredRealText(Step));
    AddLine(lines, "FloatFormat", fmt::format("{}", FloatFormat));
    AddLine(lines, "Precision", fmt::format("{}", Precision));
    AddLine(lines, "Digits", fmt::format("{}", Digits));
    return true;
  }
  std::string maxText, minText, stepText;
  if (!FindFilled(lines, "MaxValue", maxText) || !FindFilled(lines, "MinValue", minText) ||
      !FindFilled(lines, "Step", stepText))
    return false;
  bool converted = TextToDouble(maxText, MaxValue);
  converted = TextToDouble(minText, MinValue) && converted;
  converted = TextToDouble(stepText, Step) && converted;
  std::int32_t floatFormat = 0;
  if (!FindInt(lines, "FloatFormat", floatFormat)) return false;
  if (floatFormat >= 0 && floatFormat <= kLastFloatFormat) FloatFormat = static_cast<std::uint8_t>(floatFormat);
  if (!FindInt(lines, "Precision", Precision) || !FindInt(lines, "Digits", Digits)) return false;
  return converted;
}

void TQORRealRangeValidator::StepTo(std::string& text, bool up) {
  double value = 0;
  if (!TextToDouble(text, value)) {
    if (Step != 0) text = FloatToTextByFormat(FloatFormat, Digits, Precision, up ? MinValue : MaxValue);
    return;
  }
  double next = ClampReal(up ? value + Step : value - Step, MinValue, MaxValue);
  if (next != value) text = FloatToTextByFormat(FloatFormat, Digits, Precision, next);
}

bool TQORRealRangeValidator::StepUp(std::string& text) {
  StepTo(text, true);
  return true;
}

bool TQORRealRangeValidator::StepDown(std::string& text) {
  StepTo(text, false);
  return true;
}

}  // namespace ventrolo
