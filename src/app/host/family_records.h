// The drawing records as the family's interfaces carry them, and their counterparts of this program. Points
// and rectangles travel as floats, pens, fills and fonts as plain 32-bit fields with their own codes.
#pragma once

#include <cstdint>
#include <string>

#include "base/geometry.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

struct TQORPoint {
  float X = 0.0f;
  float Y = 0.0f;
};

struct TQORRect {
  float Left = 0.0f;
  float Top = 0.0f;
  float Right = 0.0f;
  float Bottom = 0.0f;
};

/// Styles 1 to 5 are the program's line styles; any other is no line.
struct TQORPen {
  std::int32_t Width = 0;
  std::int32_t Style = 0;
  std::uint32_t Color = 0;
};

/// Kind 1 solid, 2 to 7 the six hatches, 8 to 15 the eight shaded fills, any other none; Value is the
/// shade level, -128 darkest to 128 lightest.
struct TQORBrush {
  std::int32_t Kind = 0;
  std::int32_t Value = 0;
  std::uint32_t Color = 0;
};

/// Size in points; style bits 1 bold, 2 italic, 4 underline, 8 strikeout, 16 superscript, 32 subscript.
struct TQORFont {
  std::u16string Name;
  std::int32_t Size = 0;
  std::int32_t Style = 0;
  std::uint32_t Color = 0;
};

/// Rounded to the nearest integer, ties to even; values beyond the integers are held at their ends and a
/// value that is no number becomes 0.
TPoint PointFromFamily(const TQORPoint& point);
TQORPoint PointToFamily(const TPoint& point);
TRect RectFromFamily(const TQORRect& rect);
TQORRect RectToFamily(const TRect& rect);

/// A width below 1 becomes 1; the colour keeps its low 24 bits.
TGrPenInfo PenFromFamily(const TQORPen& pen);
TQORPen PenToFamily(const TGrPenInfo& pen);
/// Starts from the program's default fill.
TGrBrushInfo BrushFromFamily(const TQORBrush& brush);
TQORBrush BrushToFamily(const TGrBrushInfo& brush);
/// The program counts font sizes in half points.
TGrFontInfo FontFromFamily(const TQORFont& font);
TQORFont FontToFamily(const TGrFontInfo& font);

}  // namespace ventrolo
