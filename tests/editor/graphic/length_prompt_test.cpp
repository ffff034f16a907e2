// Lengths typed by the user.

#include "editor/graphic/length_prompt.h"

#include <gtest/gtest.h>

#include "ports/port/view_prefs.h"

namespace ventrolo::test {

TEST(ParseLengthText, ReadsNumbersWithUnits) {
  struct Case {
    const char* text;
    float expected;
  };
  const Case cases[] = {
      {"12.5", 12.5f},  {" 10 mm", 10.0f}, {"1in", 25.4f},   {"2\"", 50.8f}, {"1 cm", 10.0f},
      {"-3", -3.0f},    {"+4", 4.0f},      {"7 xyz", 7.0f},  {"", -1.0f},    {"mm", -1.0f},
      {"1.2.3", -1.0f}, {"1,5", -1.0f},    {"1 m 5", -1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(ParseLengthText(c.text, LengthUnit::Mm), c.expected, 1e-3f) << c.text;
}

TEST(AskLength, ConvertsTheAnswerFromTheUsersUnit) {
  const std::uint8_t saved = ViewPref().Units;
  ViewPref().Units = static_cast<std::uint8_t>(TMeasureUnit::Millimetre);
  std::string shown;
  const auto answer = [&shown](std::string reply) {
    return [&shown, reply](std::string_view, std::string_view, const std::string& text) {
      shown = text;
      return std::optional<std::string>(reply);
    };
  };
  float value = 1.0f;
  EXPECT_TRUE(AskLengthWith(value, 64751, 64720, answer("10 mm")));
  EXPECT_EQ(shown, "25.4 mm");
  EXPECT_NEAR(value, 0.3937f, 1e-4f);
  EXPECT_TRUE(AskLengthWith(value, 64751, 64720, answer("1 in")));
  EXPECT_NEAR(value, 1.0f, 1e-6f);
  EXPECT_FALSE(AskLengthWith(value, 64751, 64720, answer("-2")));
  EXPECT_FALSE(AskLengthWith(value, 64751, 64720, answer("")));
  EXPECT_FALSE(AskLengthWith(value, 64751, 64720, answer("1,5")));
  EXPECT_NEAR(value, 1.0f, 1e-6f);
  EXPECT_TRUE(AskLengthWith(value, 64751, 64720, answer("0")));
  EXPECT_EQ(value, 0.0f);
  const TLengthAsker cancel = [](std::string_view, std::string_view, const std::string&) {
    return std::optional<std::string>();
  };
  value = 2.0f;
  EXPECT_FALSE(AskLengthWith(value, 64751, 64720, cancel));
  EXPECT_EQ(value, 2.0f);
  ViewPref().Units = saved;
}

}  // namespace ventrolo::test
