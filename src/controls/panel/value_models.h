// What the value edits of the panels and dialogs hold apart from their window: the last accepted text, the
// value behind it, its range and step, and the mixed and unset states. The window shows the text that these
// answer and reports typing, leaving, Enter and steps to them; so every rule here is tested without one.
//
// Values outside the range are clamped, never refused, and a step always ends inside the range. A text
// that cannot be read gives the last accepted text back and changes nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/numbering.h"
#include "base/units.h"
#include "controls/panel/value_text.h"

namespace ventrolo {

/// The mixed and the unset integer of the panels: several objects differ, or the field stays as it is.
inline constexpr std::int32_t kMixedInt = -32767;
inline constexpr std::int32_t kUnsetInt = 32767;
/// Lengths pass between dialogs and edits in units of 1/300 inch.
inline constexpr double kPanelPixelsPerInch = 300.0;

/// What leaving an edit, or Enter, did with the typed text.
struct TCommitOutcome {
  /// The text the edit shows now: the typed value formatted, or the last accepted text after a refusal.
  std::string shown;
  /// The value changed and was accepted: the edit tells its owner once.
  bool changed = false;
  bool refused = false;
};

/// A value behind an edit: the text it reads (the value is taken when it can be read), the text it shows,
/// and its steps. The panels' and the dialogs' edits differ only in what they do with the text.
class TValueModel {
 public:
  virtual ~TValueModel() = default;

 protected:
  /// True when the text can be read; the value has been stored then.
  virtual bool ReadValue(std::string_view text) = 0;
  virtual std::string ValueText() const = 0;
  virtual void Increase() = 0;
  virtual void Decrease() = 0;
};

/// The range and step of a value; a value outside the range is clamped, never refused.
template <typename T>
struct TValueRange {
  T min;
  T max;
  T step;
  T Clamp(T value) const { return std::max(std::min(value, max), min); }
};

/// A value in a range with its step: the state that every kind of number edit keeps.
template <typename T>
class TRangedValue {
 public:
  T Value() const { return value_; }

 protected:
  explicit TRangedValue(TValueRange<T> range) : value_(range.min), range_(range) {}
  T Min() const { return range_.min; }
  T Max() const { return range_.max; }
  T StepSize() const { return range_.step; }
  void Store(T value) { value_ = value; }
  void StoreClamped(T value) { value_ = range_.Clamp(value); }
  TValueRange<T>& Range() { return range_; }
  const TValueRange<T>& Range() const { return range_; }

 private:
  T value_;
  TValueRange<T> range_;
};

/// A panel value edit: parses, clamps and formats; its kinds say how.
class TPanelValue : public TValueModel {
 public:
  /// The text last shown for an accepted value.
  const std::string& Committed() const { return committed_; }
  /// The user typed since the last commit.
  bool Modified() const { return modified_; }
  void MarkModified() { modified_ = true; }

  /// Takes the typed text over when it can be read.
  TCommitOutcome Commit(std::string_view typed);
  /// Steps up (count > 0) or down; the text to show. A step is a change the owner is told of.
  std::string Step(int count);

 protected:
  /// Shows the current value as the accepted text.
  void ShowValue() { committed_ = ValueText(); }
  void ClearModified() { modified_ = false; }

 private:
  std::string committed_;
  bool modified_ = false;
};

/// A length in a unit, as the panels' line widths and sizes are.
class TLengthValue : public TPanelValue, public TRangedValue<float> {
 public:
  TLengthValue(LengthUnit unit, float min, float max, float step);

  LengthUnit Unit() const { return unit_; }
  /// Shows the value as it is (not clamped) and forgets what was typed.
  void SetValue(float value);
  void SetValueRounded(float value) { SetValue(RoundForPanelUnit(unit_, value)); }
  /// The value goes over into the new unit; the range and step are taken as given.
  void SetUnitAndRange(LengthUnit unit, float min, float max, float step);

 protected:
  bool ReadValue(std::string_view text) override;
  std::string ValueText() const override;
  void Increase() override;
  void Decrease() override;

 private:
  LengthUnit unit_;
};

/// A whole number; only signs and digits of a typed text count ("-12x3" reads as -123).
class TIntValue : public TPanelValue, public TRangedValue<std::int32_t> {
 public:
  TIntValue(std::int32_t min, std::int32_t max, std::int32_t step);

  virtual void SetValue(std::int32_t value);

 protected:
  bool ReadValue(std::string_view text) override;
  std::string ValueText() const override;
  void Increase() override;
  void Decrease() override;
};

/// A whole number that may stand for several differing ones: then it shows an empty text and its value is
/// `kMixedInt`. Emptying the edit makes it mixed; a step from mixed starts at the minimum.
class TMixIntValue : public TIntValue {
 public:
  using TIntValue::TIntValue;

  bool Mixed() const { return mixed_; }
  void SetValue(std::int32_t value) override;
  void SetMixed();

 protected:
  bool ReadValue(std::string_view text) override;
  std::string ValueText() const override;
  void Increase() override;
  void Decrease() override;

 private:
  void LeaveMixed();
  bool mixed_ = false;
};

// ---- Dialog value edits ---------------------------------------------------------------------------------------

/// The edits of the property dialogs: the dialog reads the text when the edit reports (left, Enter,
/// stepped), and a refused text brings the last accepted one back.
class TDialogValue : public TValueModel {
 public:
  /// The text the edit shows now.
  const std::string& Text() const { return text_; }
  /// Reads the window's text: formatted when accepted, else the last accepted text; answers what to show.
  const std::string& ReadText(std::string_view typed);
  const std::string& StepUp();
  const std::string& StepDown();

 protected:
  void Show() { text_ = ValueText(); }

 private:
  std::string text_;
};

/// A length in a unit; degrees and percent only show their sign.
class TDialogLength : public TDialogValue, public TRangedValue<float> {
 public:
  TDialogLength(LengthUnit unit, float min, float max, TLengthPrecision precision = TLengthPrecision::Normal);

  float Step() const { return StepSize(); }
  LengthUnit Unit() const { return unit_; }
  void SetValue(float value);
  /// A value outside the new range is clamped and shown.
  void SetRange(float min, float max, float step);
  /// Reads the text, then converts the value and range to the new unit with its step.
  void SetUnits(LengthUnit unit, std::string_view typed);
  /// In 1/300 inch; a unit that is no length gives 0.
  virtual void SetPixels(std::int32_t pixels);
  virtual std::int32_t GetPixels(std::string_view typed);

 protected:
  bool ReadValue(std::string_view text) override;
  std::string ValueText() const override;
  void Increase() override;
  void Decrease() override;
  float Round(float value) const { return RoundDialogLength(unit_, value, precision_); }

 private:
  LengthUnit unit_;
  TLengthPrecision precision_;
};

/// A length that may also stand for differing values (an empty text) or for "leave as it is" (the unset
/// word). At most one of the two is allowed at a time; pixels -32767 and 32767 carry them.
class TDialogMixLength : public TDialogLength {
 public:
  using TDialogLength::TDialogLength;

  bool ShowsMixed() const { return showsMixed_; }
  bool ShowsUnset() const { return showsUnset_; }
  void SetMixedAllowed(bool allowed);
  void SetUnsetAllowed(bool allowed);
  void SetPixelsEx(std::int32_t pixels, bool allowMixed, bool allowUnset);
  void SetPixels(std::int32_t pixels) override;
  /// -32767 for mixed; for unset the pixels stay as given.
  std::int32_t GetPixels(std::string_view typed) override;
  bool GetPixelsIfSet(std::string_view typed, std::int32_t& pixels);

 protected:
  bool ReadValue(std::string_view text) override;
  std::string ValueText() const override;
  void Increase() override;
  void Decrease() override;

 private:
  void LeaveSpecialState();
  bool mixedAllowed_ = false;
  bool unsetAllowed_ = false;
  bool showsMixed_ = false;
  bool showsUnset_ = false;
};

/// A number on a grid of steps (at least 0.000001).
class TIncrValue : public TDialogValue, public TRangedValue<float> {
 public:
  TIncrValue(float min, float max, float step);

  void SetValue(float value);
  /// The value rounded to a multiple of the step and kept inside the range.
  float RoundToStep(float value) const;

 protected:
  bool ReadValue(std::string_view text) override;
  std::string ValueText() const override;
  void Increase() override;
  void Decrease() override;
};

/// A whole number written in a numbering style: decimal, Roman, letters or Greek letters.
class TStyledNumberValue : public TIncrValue {
 public:
  TStyledNumberValue(std::int32_t min, std::int32_t max);

  NumberingStyle Style() const { return style_; }
  void SetNumberStyle(NumberingStyle style);
  /// The Greek styles are drawn in the symbol font.
  bool NeedsSymbolFont() const;

 protected:
  bool ReadValue(std::string_view text) override;
  std::string ValueText() const override;

 private:
  NumberingStyle style_ = NumberingStyle::Decimal;
};

/// The word that stands for a field left unchanged.
std::string UnsetWord();

}  // namespace ventrolo
