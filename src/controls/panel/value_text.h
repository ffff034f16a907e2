// Numbers as the panels and dialogs read and show them: a typed length split into its number and unit
// word, a length written in its unit, and the rounding and step that each unit gets.
#pragma once

#include <string>
#include <string_view>

#include "base/units.h"

namespace ventrolo {

/// A number and the unit word typed with it, gathered apart: "2 mm", "2mm" and "mm2" all give 2 and mm.
struct TTypedValue {
  float value = 0.0f;
  /// `LengthUnit::None` when no unit word (or an unknown one) was typed.
  LengthUnit unit = LengthUnit::None;
};

/// Signs, points, commas and digits form the number (a comma is a decimal point), blanks are skipped and
/// every other character belongs to the unit word. False when the number cannot be read.
bool ParseValueWithUnit(std::string_view text, TTypedValue& typed);

/// The value with four decimals, trailing zeros and a bare point cut, then a blank and the unit's suffix
/// when it has one: "12.5 mm", "3 \"", "2".
std::string FormatLength(LengthUnit unit, float value);

/// The value rounded to the multiple of 1 / factor, halves toward zero; a factor of 0 leaves it alone.
float RoundToPrecision(float value, float factor);

/// The rounding of the panels' length edits: hundredths of an inch or a centimetre, tenths of a
/// millimetre, halves of a point; other units unchanged.
float RoundForPanelUnit(LengthUnit unit, float value);

/// How finely a dialog's length edit steps and rounds.
enum class TLengthPrecision : bool { Normal = false, Accurate = true };

/// The step of a dialog's length edit in its unit.
float DefaultLengthStep(LengthUnit unit, TLengthPrecision precision);
/// The rounding of a dialog's length edit: inch to 0.01, mm to 0.1, cm to 0.01, pt to 0.1 (one decimal
/// more when accurate); degrees, percent and plain numbers are not rounded.
float RoundDialogLength(LengthUnit unit, float value, TLengthPrecision precision);

/// The next multiple of the step above (or below) the value, kept inside min..max. Halves of the step go
/// toward zero, so a value off the grid snaps onto it.
float StepOnGrid(float value, float step, float min, float max, int direction);

}  // namespace ventrolo
