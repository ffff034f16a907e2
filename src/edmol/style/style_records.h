// Gathering and applying the look of several atoms and bonds at once. Collecting merges each object's
// setting into a panel record and marks every setting in which the objects differ as mixed; applying writes
// only what is not mixed, leaving mixed settings as each object has them. Sizes are page units scaled by the
// object's size factor and rounded half away from zero.
//
// Mixed markers: a tri-state byte 255 (0 all off, 1 all on); sizes and widths kMixedSize; colours kMixedColor;
// a font name empty; a font style word kMixedFontStyle.
#pragma once

#include <cstdint>

#include "ports/port/attribute_records.h"

namespace ventrolo {

inline constexpr std::uint8_t kTriOff = 0;
inline constexpr std::uint8_t kTriOn = 1;
inline constexpr std::uint8_t kTriMixed = 255;
inline constexpr std::uint16_t kMixedFontStyle = 65535;

/// A byte of 0 meeting a true value, or 1 meeting a false one, becomes mixed.
void MergeTriState(std::uint8_t& panel, bool value);
/// 0 sets false, 1 true; anything else leaves the value.
void ApplyTriState(bool& value, std::uint8_t panel);
/// Mixed when the rounded source times the factor differs from the panel.
void MergeScaledInt(std::int32_t& panel, std::int32_t source, double factor);
void MergeFontRecord(TGrFontInfo& panel, const TGrFontInfo& source, double factor);
void MergePenRecord(TGrPenInfo& panel, const TGrPenInfo& source, double factor);
/// The first object sets the panel (its size, or width, at least 1), later ones merge.
void CollectFontRecord(bool first, TGrFontInfo& panel, const TGrFontInfo& source, double factor);
void CollectPenRecord(bool first, TGrPenInfo& panel, const TGrPenInfo& source, double factor);
/// A mixed panel value scales the object's own value by the factor, any other replaces it.
void ApplyScaledInt(std::int32_t& value, std::int32_t panel, double factor);
void ApplyFontRecord(TGrFontInfo& font, const TGrFontInfo& panel, double factor);
void ApplyPenRecord(TGrPenInfo& pen, const TGrPenInfo& panel, double factor);

}  // namespace ventrolo
