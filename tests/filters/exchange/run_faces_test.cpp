#include <gtest/gtest.h>

#include <cstdint>

#include "filters/framework/run_faces.h"
#include "ports/port/attribute_records.h"

namespace ventrolo::test {
namespace {

TEST(RunFaces, EachFaceBitGivesItsStyleAndAFormulaFaceNoScript) {
  const struct {
    std::uint16_t face;
    std::uint16_t style;
  } cases[] = {
      {kFaceBold | kFaceItalic, kFontBold | kFontItalic},
      {kFaceUnderline, kFontUnderline},
      {kFaceOutline, kFontStrikeOut},
      {kFaceSubscript, kFontSubscript},
      {kFaceSuperscript | kFaceBold, kFontSuperscript | kFontBold},
      {kFaceFormula | kFaceItalic, kFontItalic},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FontStyleOfFace(c.face), c.style) << c.face;
    if (!IsFormulaFace(c.face)) {
      EXPECT_EQ(FaceOfFontStyle(c.style), c.face) << c.face;
    }
  }
  EXPECT_EQ(FaceOfFontStyle(kFontSubscript | kFontSuperscript), kFaceFormula);
}

}  // namespace
}  // namespace ventrolo::test
