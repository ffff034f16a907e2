// The shaded fill that the readers of other programs' drawing formats give their "shaded" shapes: the
// dotted shade at the middle level, in the shape's colour.
#pragma once

#include <cstdint>

#include "ports/port/attribute_records.h"

namespace ventrolo {

inline constexpr std::uint8_t kImportShadeDots = 7;
inline constexpr std::int32_t kImportShadeLevel = 128;

/// Turns the brush into the shaded fill; its colour stays.
inline void MakeShadedBrush(TGrBrushInfo& brush) {
  brush.Kind = kBrushShaded;
  brush.Shade = kImportShadeDots;
  brush.Level = kImportShadeLevel;
}

}  // namespace ventrolo
