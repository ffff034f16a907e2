// The nine fields of a paragraph format, which paragraph styles hold and the text, RTF and label code build
// paragraph styles from; the program's default format; and the gathering of formats over a selection.
// Lengths are layout units of the text's resolution.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ventrolo {

enum TJustification : std::uint8_t {
  kJustifyNone = 0,
  kJustifyLeft = 1,
  kJustifyRight = 2,
  kJustifyCentre = 3,
  kJustifyBoth = 4,
};

enum TLineSpacingMode : std::uint8_t {
  kSpacingSingle = 1,
  kSpacingOneAndHalf = 2,
  kSpacingDouble = 3,
  kSpacingAtLeast = 4,
  kSpacingExactly = 5,
  kSpacingMultiple = 6,
};

struct TParFormat {
  std::uint8_t Justification = kJustifyLeft;
  std::int32_t LeftIndent = 0;
  std::int32_t RightIndent = 0;
  /// Relative to the left indent; may be negative.
  std::int32_t FirstLineIndent = 0;
  std::int32_t SpaceBefore = 0;
  std::int32_t SpaceAfter = 0;
  std::uint8_t LineSpacingMode = kSpacingSingle;
  /// For the modes at least, exactly and multiple (per cent).
  std::int32_t LineSpacingAt = 0;
  std::int32_t TabStep = 0;
  friend bool operator==(const TParFormat&, const TParFormat&) = default;
};

/// The widest a paragraph's lines are laid out: a width and the indents and offsets added to it in the
/// layout stay within 32 bits, whatever a stored frame or style holds.
inline constexpr std::int32_t kMaxLayoutWidth = 1 << 30;

/// A paragraph's width with its indents taken off, or added, held to kMaxLayoutWidth either way: a stored
/// style's indents may be anything their field holds, negative too.
inline std::int32_t WidthWithIndents(std::int64_t width, const TParFormat& format, int sign) {
  const std::int64_t indents = std::int64_t{format.LeftIndent} + format.RightIndent;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(width + sign * indents, -kMaxLayoutWidth, kMaxLayoutWidth));
}
inline std::int32_t WidthInsideIndents(std::int64_t width, const TParFormat& format) {
  return WidthWithIndents(width, format, -1);
}
inline std::int32_t WidthAroundIndents(std::int64_t width, const TParFormat& format) {
  return WidthWithIndents(width, format, 1);
}

/// The program's default paragraph: left aligned, no indents, no extra spacing, single lines, a tab every
/// 10 mm at DefaultTextResolution (never 0). Also the template settings of report pages.
const TParFormat& DefaultParRecord();
/// The marker: each field holds the value that means "differs across the selection".
const TParFormat& MixedParRecord();

/// -1, 0 or 1 by the fields in order, bytes unsigned, the others signed.
int CompareParFormat(const TParFormat& a, const TParFormat& b);
inline bool SameParFormat(const TParFormat& a, const TParFormat& b) { return a == b; }
/// Every field of acc that differs from format becomes the marker's field.
void MergeParFormat(TParFormat& acc, const TParFormat& format);
/// Every field of format that is not the marker's is copied into target.
void ApplyDefinedParFormat(TParFormat& target, const TParFormat& format);

}  // namespace ventrolo
