#include "base/numbering.h"

#include <gtest/gtest.h>

namespace ventrolo {
namespace {

TEST(Numbering, StylesWriteAndReadBack) {
  struct Case {
    std::int32_t n;
    NumberingStyle style;
    const char* text;
  };
  const Case cases[] = {{-5, NumberingStyle::Decimal, "-5"},      {1994, NumberingStyle::RomanUpper, "MCMXCIV"},
                        {4, NumberingStyle::RomanLower, "iv"},    {26, NumberingStyle::LettersUpper, "Z"},
                        {27, NumberingStyle::LettersUpper, "AA"}, {703, NumberingStyle::LettersLower, "aaa"},
                        {3, NumberingStyle::GreekUpper, "G"},     {24, NumberingStyle::GreekLower, "w"},
                        {25, NumberingStyle::GreekUpper, "AA"}};
  for (const Case& c : cases) {
    EXPECT_EQ(NumberToStyledText(c.n, c.style), c.text) << c.n;
    std::int32_t back = 0;
    ASSERT_TRUE(StyledTextToNumber(c.text, c.style, back)) << c.text;
    EXPECT_EQ(back, c.n) << c.text;
  }
}

TEST(Numbering, TextsThatDoNotFitTheStyleFail) {
  EXPECT_EQ(NumberToStyledText(0, NumberingStyle::RomanUpper), "");
  EXPECT_EQ(NumberToStyledText(5, static_cast<NumberingStyle>(9)), "");
  std::int32_t n = 77;
  EXPECT_TRUE(StyledTextToNumber(" xiv ", NumberingStyle::RomanUpper, n));
  EXPECT_EQ(n, 14);
  n = 77;
  for (const char* bad : {"IIII", "VX", "", "I1", "ABC1"})
    EXPECT_FALSE(StyledTextToNumber(bad, NumberingStyle::RomanUpper, n)) << bad;
  EXPECT_FALSE(StyledTextToNumber("J", NumberingStyle::GreekUpper, n));  // no Greek letter sits on J
  EXPECT_FALSE(StyledTextToNumber("ZZZZZZZZ", NumberingStyle::LettersUpper, n));
  EXPECT_EQ(n, 77);
}

}  // namespace
}  // namespace ventrolo
