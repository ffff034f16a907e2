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

/// The finest step of a number on a grid.
constexpr float kSmallestIncrement = 0.000001f;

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

/// A typed length in the edit's unit: a unit word typed with it converts (rounded as the edit rounds).
template <typename Rounding>
bool ReadLength(std::string_view text, LengthUnit unit, Rounding round, float& value) {
  TTypedValue typed;
  if (!ParseValueWithUnit(text, typed)) return false;
  value = typed.unit == LengthUnit::None ? typed.value : round(ConvertLength(typed.value, typed.unit, unit));
  return true;
}

float Unrounded(float value) { return value; }

}  // namespace

std::string UnsetWord() { return LoadResStr(kIdsUnsetValue); }

// ---- Panel edits ------------------------------------------------------------------------------------------

TCommitOutcome TPanelValue::Commit(std::string_view typed) {
  TCommitOutcome outcome;
  if (!ReadValue(typed)) {
    outcome.shown = committed_;
    outcome.refused = true;
    return outcome;
  }
  outcome.shown = ValueText();
  outcome.changed = outcome.shown != committed_;
  committed_ = outcome.shown;
  modified_ = false;
  return outcome;
}

std::string TPanelValue::Step(int count) {
  for (int i = 0; i < std::abs(count); ++i) {
    if (count > 0) {
      Increase();
    } else {
      Decrease();
    }
  }
  committed_ = ValueText();
  modified_ = false;
  return committed_;
}

TLengthValue::TLengthValue(LengthUnit unit, float min, float max, float step)
    : TRangedValue<float>({min, max, step}), unit_(unit) {}

void TLengthValue::SetValue(float value) {
  Store(value);
  ShowValue();
  ClearModified();
}

void TLengthValue::SetUnitAndRange(LengthUnit unit, float min, float max, float step) {
  const float converted = ConvertLength(Value(), unit_, unit);
  unit_ = unit;
  Range() = {min, max, step};
  SetValue(converted);
}

bool TLengthValue::ReadValue(std::string_view text) {
  float value = 0.0f;
  if (!ReadLength(text, unit_, Unrounded, value)) return false;
  StoreClamped(value);
  return true;
}

std::string TLengthValue::ValueText() const { return FormatLength(unit_, RoundForPanelUnit(unit_, Value())); }

void TLengthValue::Increase() { Store(StepOnGrid(Value(), StepSize(), Min(), Max(), 1)); }
void TLengthValue::Decrease() { Store(StepOnGrid(Value(), StepSize(), Min(), Max(), -1)); }

TIntValue::TIntValue(std::int32_t min, std::int32_t max, std::int32_t step)
    : TRangedValue<std::int32_t>({min, max, step}) {}

void TIntValue::SetValue(std::int32_t value) {
  Store(value);
  ShowValue();
  ClearModified();
}

bool TIntValue::ReadValue(std::string_view text) {
  std::int32_t value = 0;
  if (!ReadFilteredInt(text, value)) return false;
  StoreClamped(value);
  return true;
}

std::string TIntValue::ValueText() const { return IntegerText(Value()); }
void TIntValue::Increase() { Store(StepInt(Value(), StepSize(), Min(), Max(), 1)); }
void TIntValue::Decrease() { Store(StepInt(Value(), StepSize(), Min(), Max(), -1)); }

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

bool TMixIntValue::ReadValue(std::string_view text) {
  if (TrimStr(text).empty()) {
    mixed_ = true;
    Store(kMixedInt);
    return true;
  }
  if (!TIntValue::ReadValue(text)) return false;
  mixed_ = false;
  return true;
}

std::string TMixIntValue::ValueText() const { return mixed_ ? std::string() : TIntValue::ValueText(); }

void TMixIntValue::LeaveMixed() {
  if (!mixed_) return;
  mixed_ = false;
  Store(Min());
}

void TMixIntValue::Increase() {
  LeaveMixed();
  TIntValue::Increase();
}

void TMixIntValue::Decrease() {
  LeaveMixed();
  TIntValue::Decrease();
}

// ---- Dialog edits -----------------------------------------------------------------------------------------

const std::string& TDialogValue::ReadText(std::string_view typed) {
  if (ReadValue(typed)) Show();
  return text_;
}

const std::string& TDialogValue::StepUp() {
  Increase();
  Show();
  return text_;
}

const std::string& TDialogValue::StepDown() {
  Decrease();
  Show();
  return text_;
}

TDialogLength::TDialogLength(LengthUnit unit, float min, float max, TLengthPrecision precision)
    : TRangedValue<float>({min, max, DefaultLengthStep(unit, precision)}), unit_(unit), precision_(precision) {}

void TDialogLength::SetValue(float value) {
  Store(Round(value));
  Show();
}

void TDialogLength::SetRange(float min, float max, float step) {
  Range() = {min, max, step};
  if (Value() < min || Value() > max) SetValue(Range().Clamp(Value()));
}

void TDialogLength::SetUnits(LengthUnit unit, std::string_view typed) {
  ReadText(typed);
  const float min = Round(ConvertLength(Min(), unit_, unit));
  const float max = Round(ConvertLength(Max(), unit_, unit));
  const float value = ConvertLength(Value(), unit_, unit);
  unit_ = unit;
  const float step = DefaultLengthStep(unit_, precision_);
  Range() = {Round(min), Round(max), step};
  SetValue(value);
  SetRange(Min(), Max(), step);
}

void TDialogLength::SetPixels(std::int32_t pixels) {
  SetValue(PixelsToUnits(unit_, static_cast<double>(pixels), kPanelPixelsPerInch));
}

std::int32_t TDialogLength::GetPixels(std::string_view typed) {
  ReadText(typed);
  return UnitsToPixels(unit_, Value(), kPanelPixelsPerInch);
}

bool TDialogLength::ReadValue(std::string_view text) {
  float value = 0.0f;
  if (!ReadLength(
          text, unit_, [this](float v) { return Round(v); }, value))
    return false;
  StoreClamped(value);
  return true;
}

std::string TDialogLength::ValueText() const { return FormatLength(unit_, Value()); }
void TDialogLength::Increase() { Store(StepOnGrid(Value(), StepSize(), Min(), Max(), 1)); }
void TDialogLength::Decrease() { Store(StepOnGrid(Value(), StepSize(), Min(), Max(), -1)); }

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

bool TDialogMixLength::ReadValue(std::string_view text) {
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
  if (!TDialogLength::ReadValue(text)) return false;
  showsMixed_ = false;
  showsUnset_ = false;
  return true;
}

std::string TDialogMixLength::ValueText() const {
  if (showsMixed_) return {};
  if (showsUnset_) return UnsetWord();
  return TDialogLength::ValueText();
}

void TDialogMixLength::LeaveSpecialState() {
  if (!showsMixed_ && !showsUnset_) return;
  showsMixed_ = false;
  showsUnset_ = false;
  Store(Min() > 0.0f ? Min() : (Min() + Max()) / 2.0f);
}

void TDialogMixLength::Increase() {
  LeaveSpecialState();
  TDialogLength::Increase();
}

void TDialogMixLength::Decrease() {
  LeaveSpecialState();
  TDialogLength::Decrease();
}

TIncrValue::TIncrValue(float min, float max, float step)
    : TRangedValue<float>({min, max, std::max(step, kSmallestIncrement)}) {}

void TIncrValue::SetValue(float value) {
  Store(RoundToStep(value));
  Show();
}

float TIncrValue::RoundToStep(float value) const {
  return std::clamp(RoundToWholeSingle(value / StepSize()) * StepSize(), Min(), std::max(Min(), Max()));
}

bool TIncrValue::ReadValue(std::string_view text) {
  TTypedValue typed;
  if (!ParseValueWithUnit(text, typed)) return false;
  Store(RoundToStep(Range().Clamp(typed.value)));
  return true;
}

std::string TIncrValue::ValueText() const {
  std::string text = FormatFixed(Value(), 4);
  StripTrailingZeros(text);
  return text;
}

void TIncrValue::Increase() { Store(RoundToStep(StepOnGrid(Value(), StepSize(), Min(), Max(), 1))); }
void TIncrValue::Decrease() { Store(RoundToStep(StepOnGrid(Value(), StepSize(), Min(), Max(), -1))); }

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

bool TStyledNumberValue::ReadValue(std::string_view text) {
  std::int32_t n = 0;
  if (!StyledTextToNumber(text, style_, n)) return false;
  StoreClamped(static_cast<float>(n));
  return true;
}

std::string TStyledNumberValue::ValueText() const { return NumberToStyledText(TrueRound(Value()), style_); }

}  // namespace ventrolo
