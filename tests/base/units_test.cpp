#include "base/units.h"

#include <gtest/gtest.h>

namespace ventrolo {
namespace {

TEST(Units, LengthsConvertBetweenUnitsAndDots) {
  EXPECT_FLOAT_EQ(ConvertLength(1, LengthUnit::Inch, LengthUnit::Mm), 25.4f);
  EXPECT_FLOAT_EQ(ConvertLength(72, LengthUnit::Point, LengthUnit::Cm), 2.54f);
  EXPECT_FLOAT_EQ(ConvertLength(3, LengthUnit::Degree, LengthUnit::Mm), 3);
  EXPECT_EQ(MmToDots(25.4, 300), 300);
  EXPECT_EQ(InchesToDots(0.5, 301), 151);  // 150.5 rounds away from zero
  EXPECT_EQ(InchesToDots(1e12, 300), 2147483647);
  EXPECT_EQ(UnitsToPixels(LengthUnit::Point, 12, 300), 50);
  EXPECT_EQ(UnitsToPixels(LengthUnit::Percent, 12, 300), 0);
  EXPECT_DOUBLE_EQ(DotsToMm(600, 300), 50.8);
  EXPECT_DOUBLE_EQ(DotsToInches(150, 300), 0.5);
  EXPECT_EQ(DotsToInches(150, 0), 0);
  EXPECT_FLOAT_EQ(PixelsToUnits(LengthUnit::Cm, 300, 300), 2.54f);
  EXPECT_DOUBLE_EQ(MmToInches(50.8), 2);
}

TEST(Units, WordsAndSuffixes) {
  EXPECT_EQ(StrToLengthUnit("mm"), LengthUnit::Mm);
  EXPECT_EQ(StrToLengthUnit("In"), LengthUnit::Inch);
  EXPECT_EQ(StrToLengthUnit("\""), LengthUnit::Inch);
  EXPECT_EQ(StrToLengthUnit("PT"), LengthUnit::Point);
  EXPECT_EQ(StrToLengthUnit(""), LengthUnit::None);
  EXPECT_EQ(StrToLengthUnit("mm "), LengthUnit::None);
  EXPECT_EQ(LengthUnitSuffix(LengthUnit::Inch), "\"");
  EXPECT_EQ(LengthUnitSuffix(LengthUnit::Degree), "\xB0");
  EXPECT_EQ(LengthUnitSuffix(LengthUnit::None), "");
}

}  // namespace
}  // namespace ventrolo
