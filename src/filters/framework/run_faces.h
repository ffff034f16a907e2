// The face bits by which the binary structure formats mark a text style run, and the font style bits
// they stand for. Subscript and superscript together mark a chemical formula, whose digits are
// subscripts; such a run sets neither script bit itself.
#pragma once

#include <cstdint>

namespace ventrolo {

/// The values are stored in files.
enum TFaceBit : std::uint16_t {
  kFaceBold = 0x01,
  kFaceItalic = 0x02,
  kFaceUnderline = 0x04,
  kFaceOutline = 0x08,
  kFaceSubscript = 0x20,
  kFaceSuperscript = 0x40,
  kFaceFormula = kFaceSubscript | kFaceSuperscript,
};

constexpr bool IsFormulaFace(std::uint16_t face) { return (face & kFaceFormula) == kFaceFormula; }

/// The font style of a run's face; outline stands for strike-out, a formula face sets no script bit.
std::uint16_t FontStyleOfFace(std::uint16_t face);

/// The face bits of a font style.
std::uint16_t FaceOfFontStyle(std::uint16_t style);

}  // namespace ventrolo
