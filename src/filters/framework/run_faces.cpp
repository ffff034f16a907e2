#include "filters/framework/run_faces.h"

#include <utility>

#include "ports/port/attribute_records.h"

namespace ventrolo {

namespace {

/// Each face bit with the font style bit it stands for.
constexpr std::pair<std::uint16_t, std::uint16_t> kFaceStyles[] = {
    {kFaceBold, kFontBold},         {kFaceItalic, kFontItalic},       {kFaceUnderline, kFontUnderline},
    {kFaceOutline, kFontStrikeOut}, {kFaceSubscript, kFontSubscript}, {kFaceSuperscript, kFontSuperscript},
};

}  // namespace

std::uint16_t FontStyleOfFace(std::uint16_t face) {
  const bool formula = IsFormulaFace(face);
  std::uint16_t style = 0;
  for (const auto& [faceBit, styleBit] : kFaceStyles) {
    const bool script = (faceBit & kFaceFormula) != 0;
    if ((face & faceBit) && !(script && formula)) style |= styleBit;
  }
  return style;
}

std::uint16_t FaceOfFontStyle(std::uint16_t style) {
  std::uint16_t face = 0;
  for (const auto& [faceBit, styleBit] : kFaceStyles)
    if (style & styleBit) face |= faceBit;
  return face;
}

}  // namespace ventrolo
