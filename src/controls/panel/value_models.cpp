#include "controls/panel/value_models.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/resources.h"
#include "base/strings.h"
#include "controls/panel/panel_strings.h"
#include "controls/small_helpers.h"

namespace ventrolo {

namespace {

std::string IntegerText(std::int32_t value) { return std::to_string(value); }

/// Keeps the signs and digits of a typed whole number.
bool ReadFilteredInt(std::string_view text, std::int32_t& value) {
  std::string kept;
  for (const char c : text) {
    if (c == '+' || c == '-' || (c >= '0' && c <= '9')) kept += c;
  }
  return !kept.empty() && TextToInt(kept, value);
}

std::int32_t StepInt(std::int32_t value, std::int32_t step, std::int32_t min, std::int32_t max, int direction) {
  const std::int64_t next = static_cast<std::int64_t>(value) + static_cast<std::int64_t>(direction) * step;
  std::int64_t result = 0;
  if (direction > 0 && next > max) {
    result = max;
  } else if (direction < 0 && next < min) {
    result = min;
  } else if (step == 0) {
    result = next;
  } else {
    result = static_cast<std::int64_t>(RoundSingleClamped(static_cast<float>(next) / static_cast<float>(step))) * step;
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(result, min, std::max(min, max)));
}

}  // namespace

std::string UnsetWord() { return LoadResStr(kIdsUnsetValue); }

// ---- Panel edits ------------------------------------------------------------------------------------------

TCommitOutcome TPanelValue::Commit(std::string_view typed) {
  TCommitOutcome outcome;
  if (!ParseText(typed)) {
    outcome.shown = committed_;
    outcome.refused = true;
    return outcome;
  }
  outcome.shown = FormatText();
  outcome.changed = outcome.shown != committed_;
  committed_ = outcome.shown;
  modified_ = false;
  return outcome;
}

std::string TPanelValue::Step(int count) {
  for (int i = 0; i < std::abs(count); ++i) {
    if (count > 0) {
      StepUp();
    } else {
      StepDown();
    }
  }
  committed_ = FormatText();
  modified_ = false;
  return committed_;
}

TLengthValue::TLengthValue(LengthUnit unit, float min, float max, float step)
    : value_(min), step_(step), min_(min), max_(max), unit_(unit) {}

void TLengthValue::SetValue(float value) {
  value_ = value;
  ShowValue();
  ClearModified();
}

void TLengthValue::SetUnitAndRange(LengthUnit unit, float min, float max, float step) {
  const float converted = ConvertLength(value_, unit_, unit);
  unit_ = unit;
  min_ = min;
  max_ = max;
  step_ = step;
  SetValue(converted);
}

bool TLengthValue::ParseText(std::string_view text) {
  TTypedValue typed;
  if (!ParseValueWithUnit(text, typed)) return false;
  float value = typed.value;
  if (typed.unit != LengthUnit::None) value = ConvertLength(value, typed.unit, unit_);
  value_ = std::max(std::min(value, max_), min_);
  return true;
}

std::string TLengthValue::FormatText() const { return FormatLength(unit_, RoundForPanelUnit(unit_, value_)); }

void TLengthValue::StepUp() { value_ = StepOnGrid(value_, step_, min_, max_, 1); }
void TLengthValue::StepDown() { value_ = StepOnGrid(value_, step_, min_, max_, -1); }

TIntValue::TIntValue(std::int32_t min, std::int32_t max, std::int32_t step)
    : value_(min), step_(step), min_(min), max_(max) {}

void TIntValue::SetValue(std::int32_t value) {
  value_ = value;
  ShowValue();
  ClearModified();
}

bool TIntValue::ParseText(std::string_view text) {
  std::int32_t value = 0;
  if (!ReadFilteredInt(text, value)) return false;
  value_ = std::max(std::min(value, max_), min_);
  return true;
}

std::string TIntValue::FormatText() const { return IntegerText(value_); }
void TIntValue::StepUp() { value_ = StepInt(value_, step_, min_, max_, 1); }
void TIntValue::StepDown() { value_ = StepInt(value_, step_, min_, max_, -1); }

void TMixIntValue::SetValue(std::int32_t value) {
  if (value == kMixedInt) {
    SetMixed();
    return;
  }
  mixed_ = false;
  TIntValue::SetValue(value);
}

void TMixIntValue::SetMixed() {
  mixed_ = true;
  Store(kMixedInt);
  ShowValue();
  ClearModified();
}

bool TMixIntValue::ParseText(std::string_view text) {
  if (TrimStr(text).empty()) {
    mixed_ = true;
    Store(kMixedInt);
    return true;
  }
  if (!TIntValue::ParseText(text)) return false;
  mixed_ = false;
  return true;
}

std::string TMixIntValue::FormatText() const { return mixed_ ? std::string() : TIntValue::FormatText(); }

void TMixIntValue::LeaveMixed() {
  if (!mixed_) return;
  mixed_ = false;
  Store(Min());
}

void TMixIntValue::StepUp() {
  LeaveMixed();
  TIntValue::StepUp();
}

void TMixIntValue::StepDown() {
  LeaveMixed();
  TIntValue::StepDown();
}

// ---- Dialog edits -----------------------------------------------------------------------------------------

const std::string& TDialogValue::ReadText(std::string_view typed) {
  if (IsValidText(typed)) Show();
  return text_;
}

const std::string& TDialogValue::StepUp() {
  Up();
  Show();
  return text_;
}

const std::string& TDialogValue::StepDown() {
  Down();
  Show();
  return text_;
}

TDialogLength::TDialogLength(LengthUnit unit, float min, float max, TLengthPrecision precision)
    : value_(min),
      step_(DefaultLengthStep(unit, precision)),
      min_(min),
      max_(max),
      unit_(unit),
      precision_(precision) {}

void TDialogLength::SetValue(float value) {
  value_ = Round(value);
  Show();
}

void TDialogLength::SetRange(float min, float max, float step) {
  min_ = min;
  max_ = max;
  step_ = step;
  if (value_ < min_ || value_ > max_) SetValue(std::max(std::min(value_, max_), min_));
}

void TDialogLength::SetUnits(LengthUnit unit, std::string_view typed) {
  ReadText(typed);
  min_ = Round(ConvertLength(min_, unit_, unit));
  max_ = Round(ConvertLength(max_, unit_, unit));
  value_ = ConvertLength(value_, unit_, unit);
  unit_ = unit;
  min_ = Round(min_);
  max_ = Round(max_);
  step_ = DefaultLengthStep(unit_, precision_);
  SetValue(value_);
  SetRange(min_, max_, step_);
}

void TDialogLength::SetPixels(std::int32_t pixels) {
  SetValue(PixelsToUnits(unit_, static_cast<double>(pixels), kPanelPixelsPerInch));
}

std::int32_t TDialogLength::GetPixels(std::string_view typed) {
  ReadText(typed);
  return UnitsToPixels(unit_, value_, kPanelPixelsPerInch);
}

bool TDialogLength::IsValidText(std::string_view text) {
  TTypedValue typed;
  if (!ParseValueWithUnit(text, typed)) return false;
  float value = typed.value;
  if (typed.unit != LengthUnit::None) value = Round(ConvertLength(value, typed.unit, unit_));
  value_ = std::max(std::min(value, max_), min_);
  return true;
}

std::string TDialogLength::FormatText() const { return FormatLength(unit_, value_); }
void TDialogLength::Up() { value_ = StepOnGrid(value_, step_, min_, max_, 1); }
void TDialogLength::Down() { value_ = StepOnGrid(value_, step_, min_, max_, -1); }

void TDialogMixLength::SetMixedAllowed(bool allowed) {
  if (allowed) {
    if (unsetAllowed_) SetUnsetAllowed(false);
    mixedAllowed_ = true;
  } else {
    mixedAllowed_ = false;
    showsMixed_ = false;
  }
}

void TDialogMixLength::SetUnsetAllowed(bool allowed) {
  if (allowed) {
    if (mixedAllowed_) SetMixedAllowed(false);
    unsetAllowed_ = true;
  } else {
    unsetAllowed_ = false;
    showsUnset_ = false;
  }
}

void TDialogMixLength::SetPixelsEx(std::int32_t pixels, bool allowMixed, bool allowUnset) {
  SetMixedAllowed(allowMixed);
  SetUnsetAllowed(allowUnset);
  SetPixels(pixels);
}

void TDialogMixLength::SetPixels(std::int32_t pixels) {
  showsMixed_ = false;
  showsUnset_ = false;
  if (pixels == kMixedInt) {
    SetMixedAllowed(true);
    showsMixed_ = true;
    Show();
  } else if (pixels == kUnsetInt) {
    SetUnsetAllowed(true);
    showsUnset_ = true;
    Show();
  } else {
    TDialogLength::SetPixels(pixels);
  }
}

std::int32_t TDialogMixLength::GetPixels(std::string_view typed) {
  std::int32_t pixels = kUnsetInt;
  GetPixelsIfSet(typed, pixels);
  return pixels;
}

bool TDialogMixLength::GetPixelsIfSet(std::string_view typed, std::int32_t& pixels) {
  ReadText(typed);
  if (showsMixed_) {
    pixels = kMixedInt;
    return true;
  }
  if (showsUnset_) return false;
  SetUnsetAllowed(false);
  pixels = UnitsToPixels(Unit(), Value(), kPanelPixelsPerInch);
  return true;
}

bool TDialogMixLength::IsValidText(std::string_view text) {
  const std::string trimmed = TrimStr(text);
  if (mixedAllowed_ && trimmed.empty()) {
    showsMixed_ = true;
    showsUnset_ = false;
    return true;
  }
  if (unsetAllowed_ && (trimmed.empty() || SameText(trimmed, UnsetWord()))) {
    showsUnset_ = true;
    showsMixed_ = false;
    return true;
  }
  // A refused text leaves the edit in the state it showed; an accepted number ends mixed and unset.
  if (!TDialogLength::IsValidText(text)) return false;
  showsMixed_ = false;
  showsUnset_ = false;
  return true;
}

std::string TDialogMixLength::FormatText() const {
  if (showsMixed_) return {};
  if (showsUnset_) return UnsetWord();
  return TDialogLength::FormatText();
}

void TDialogMixLength::LeaveSpecialState() {
  if (!showsMixed_ && !showsUnset_) return;
  showsMixed_ = false;
  showsUnset_ = false;
  Store(Min() > 0.0f ? Min() : (Min() + Max()) / 2.0f);
}

void TDialogMixLength::Up() {
  LeaveSpecialState();
  TDialogLength::Up();
}

void TDialogMixLength::Down() {
  LeaveSpecialState();
  TDialogLength::Down();
}

TIncrValue::TIncrValue(float min, float max, float step)
    : value_(min), min_(min), max_(max), step_(std::max(step, 0.000001f)) {}

void TIncrValue::SetValue(float value) {
  value_ = RoundToStep(value);
  Show();
}

float TIncrValue::RoundToStep(float value) const {
  return std::clamp(RoundToWholeSingle(value / step_) * step_, min_, std::max(min_, max_));
}

bool TIncrValue::IsValidText(std::string_view text) {
  TTypedValue typed;
  if (!ParseValueWithUnit(text, typed)) return false;
  value_ = RoundToStep(std::max(std::min(typed.value, max_), min_));
  return true;
}

std::string TIncrValue::FormatText() const {
  std::string text = FormatFixed(value_, 4);
  StripTrailingZeros(text);
  return text;
}

void TIncrValue::Up() { value_ = RoundToStep(StepOnGrid(value_, step_, min_, max_, 1)); }
void TIncrValue::Down() { value_ = RoundToStep(StepOnGrid(value_, step_, min_, max_, -1)); }

TStyledNumberValue::TStyledNumberValue(std::int32_t min, std::int32_t max)
    : TIncrValue(static_cast<float>(min), static_cast<float>(max), 1.0f) {}

void TStyledNumberValue::SetNumberStyle(NumberingStyle style) {
  if (static_cast<std::uint8_t>(style) == 0) return;
  style_ = style;
  SetValue(Value());
}

bool TStyledNumberValue::NeedsSymbolFont() const {
  return style_ == NumberingStyle::GreekUpper || style_ == NumberingStyle::GreekLower;
}

bool TStyledNumberValue::IsValidText(std::string_view text) {
  std::int32_t n = 0;
  if (!StyledTextToNumber(text, style_, n)) return false;
  Store(std::max(std::min(static_cast<float>(n), Max()), Min()));
  return true;
}

std::string TStyledNumberValue::FormatText() const { return NumberToStyledText(TrueRound(Value()), style_); }

}  // namespace ventrolo
