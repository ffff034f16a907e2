#include "controls/forms/edit_validators.h"

#include <gtest/gtest.h>

#include <limits>

namespace ventrolo {
namespace {

std::string Validated(TQORValidator& v, std::string text) {
  EXPECT_TRUE(v.Validate(text));
  return text;
}

TEST(EditValidators, LongRangeRefusesLettersAndCorrectsOutOfRange) {
  TQORLongRangeValidator v(nullptr);
  v.MinValue = 0;
  v.MaxValue = 100;
  EXPECT_EQ(Validated(v, "12x"), "");  // the character check fails: the default text goes in
  v.SetDefaultText("7");
  EXPECT_EQ(Validated(v, "12x"), "7");
  EXPECT_EQ(Validated(v, "150"), "100");
  EXPECT_EQ(Validated(v, "-3"), "0");
  EXPECT_EQ(Validated(v, " 50"), " 50");  // a valid text is never rewritten

  v.SuppressFill = false;
  std::string text = "150";
  EXPECT_FALSE(v.Validate(text));
  EXPECT_EQ(text, "150");
}

TEST(EditValidators, EmptyTextFollowsCanBeEmpty) {
  TQORValidator plain(nullptr);
  TQORFilterValidator filter(nullptr);
  TQORLongRangeValidator integer(nullptr);
  TQORRealRangeValidator real(nullptr);
  for (TQORValidator* v : {static_cast<TQORValidator*>(&plain), static_cast<TQORValidator*>(&filter),
                           static_cast<TQORValidator*>(&integer), static_cast<TQORValidator*>(&real)}) {
    std::string empty;
    EXPECT_TRUE(v->IsValid(empty, false));
    v->CanBeEmpty = false;
    EXPECT_FALSE(v->IsValid(empty, true));
    v->DefaultText = "1";
    EXPECT_TRUE(v->Validate(empty));
    EXPECT_EQ(empty, "1");
  }
}

TEST(EditValidators, RealRangeWritesBackItsTextForm) {
  TQORRealRangeValidator v(nullptr);
  v.MinValue = 0;
  v.MaxValue = 100;
  EXPECT_EQ(Validated(v, "50.500"), "50.5");
  EXPECT_EQ(Validated(v, "150"), "100");
  EXPECT_EQ(Validated(v, "-1e3"), "0");
  std::string comma = "1,5";
  EXPECT_FALSE(v.IsValid(comma, false));
  v.FloatFormat = 2;
  EXPECT_EQ(Validated(v, "2"), "2.00000");
  v.FloatFormat = 1;
  v.Precision = 2;
  EXPECT_EQ(Validated(v, "12.345"), "1.23e+1");
}

struct StepCase {
  std::uint8_t defStep;
  const char* from;
  bool up;
  const char* to;
};

TEST(EditValidators, LongRangeSteps) {
  const StepCase cases[] = {
      {1, "5", true, "6"},     {1, "100", true, "100"}, {1, "abc", true, "-5"}, {1, "abc", false, "100"},
      {1, "200", true, "100"}, {1, "-9", false, "-5"},  {1, "-5", false, "-5"}, {2, "5", true, "8"},
      {2, "8", true, "16"},    {2, "0", true, "1"},     {2, "8", false, "4"},   {2, "1", false, "0"},
      {3, "3", true, "9"},     {3, "10", false, "9"},   {3, "81", true, "81"},  {3, "abc", true, "abc"},
  };
  for (const StepCase& c : cases) {
    TQORLongRangeValidator v(nullptr);
    v.MinValue = -5;
    v.MaxValue = 100;
    v.SetDefStep(c.defStep);
    std::string text = c.from;
    EXPECT_TRUE(c.up ? v.StepUp(text) : v.StepDown(text));
    EXPECT_EQ(text, c.to) << int{c.defStep} << " " << c.from << (c.up ? " up" : " down");
  }
}

TEST(EditValidators, LongRangeStepsOutside32BitsGoToTheEndTheyLeft) {
  TQORLongRangeValidator v(nullptr);
  v.SetDefStep(0);
  v.Step = 10;
  v.MaxValue = std::numeric_limits<std::int32_t>::max() - 1;
  std::string up = "2147483640";
  v.StepUp(up);
  EXPECT_EQ(up, "2147483646");
  v.MinValue = std::numeric_limits<std::int32_t>::min() + 1;
  std::string down = "-2147483640";
  v.StepDown(down);
  EXPECT_EQ(down, "-2147483647");  // MinValue, not MaxValue
  v.SetDefStep(2);
  std::string power = "2000000000";
  v.StepUp(power);
  EXPECT_EQ(power, "2147483646");
}

TEST(EditValidators, RealRangeStepsAndClamps) {
  TQORRealRangeValidator v(nullptr);
  v.MinValue = 0;
  v.MaxValue = 1;
  v.Step = 0.25;
  std::string text = "0.9";
  v.StepUp(text);
  EXPECT_EQ(text, "1");
  v.StepDown(text);
  EXPECT_EQ(text, "0.75");
  std::string bad = "x";
  v.StepUp(bad);
  EXPECT_EQ(bad, "0");
  bad = "x";
  v.StepDown(bad);
  EXPECT_EQ(bad, "1");
}

TEST(EditValidators, FilterSettingsLines) {
  TQORFilterValidator v(nullptr);
  v.SetDefType(0);
  v.Filter = TextToCharSet(std::string("0123456789\x07", 11));
  TSettingLines lines;
  ASSERT_TRUE(v.ReadWrite(true, lines));
  EXPECT_EQ(lines, (TSettingLines{"SuppressFill=TRUE", "CanBeEmpty=TRUE", "DefType=0", "Filter=0123456789"}));

  TQORFilterValidator back(nullptr);
  ASSERT_TRUE(back.ReadWrite(false, lines));
  EXPECT_EQ(back.DefType, 0);
  EXPECT_FALSE(back.Filter.Contains('\x07'));  // below blank: lost on the way
  std::string digits = "42", letters = "4a";
  EXPECT_TRUE(back.IsValidInput(digits, false));
  EXPECT_FALSE(back.IsValidInput(letters, false));

  v.SetDefType(1);
  lines.clear();
  v.ReadWrite(true, lines);
  EXPECT_EQ(lines.size(), 3u);
}

TEST(EditValidators, ReadingSettings) {
  TQORValidator v(nullptr);
  TSettingLines lines{"suppressfill=true", "CANBEEMPTY=yes"};
  v.SuppressFill = false;
  ASSERT_TRUE(v.ReadWrite(false, lines));
  EXPECT_TRUE(v.SuppressFill);
  EXPECT_FALSE(v.CanBeEmpty);

  TSettingLines partial{"SuppressFill=FALSE"};
  TQORValidator w(nullptr);
  EXPECT_FALSE(w.ReadWrite(false, partial));
  EXPECT_FALSE(w.SuppressFill);  // read before the missing key

  TQORLongRangeValidator integer(nullptr);
  TSettingLines badStep{"SuppressFill=TRUE", "CanBeEmpty=TRUE", "DefType=1", "MaxValue=9", "MinValue=1", "DefStep=7"};
  EXPECT_FALSE(integer.ReadWrite(false, badStep));
  EXPECT_EQ(integer.MaxValue, 9);
  TSettingLines badDefType{"SuppressFill=TRUE", "CanBeEmpty=TRUE", "DefType=5"};
  EXPECT_FALSE(integer.ReadWrite(false, badDefType));
}

TEST(EditValidators, RangeSettingsRoundTrip) {
  TQORLongRangeValidator integer(nullptr);
  integer.MinValue = -4;
  integer.MaxValue = 40;
  integer.SetDefStep(0);
  integer.Step = 4;
  TSettingLines lines;
  integer.ReadWrite(true, lines);
  TQORLongRangeValidator integerBack(nullptr);
  ASSERT_TRUE(integerBack.ReadWrite(false, lines));
  EXPECT_EQ(integerBack.MinValue, -4);
  EXPECT_EQ(integerBack.MaxValue, 40);
  EXPECT_EQ(integerBack.Step, 4);

  TQORRealRangeValidator real(nullptr);  // the extreme defaults and a step too small for ten decimals
  real.Step = 1e-12;
  real.FloatFormat = 2;
  real.Precision = 3;
  lines.clear();
  real.ReadWrite(true, lines);
  TQORRealRangeValidator realBack(nullptr);
  ASSERT_TRUE(realBack.ReadWrite(false, lines));
  EXPECT_EQ(realBack.MaxValue, 1.7e308);
  EXPECT_EQ(realBack.MinValue, -1.7e308);
  EXPECT_EQ(realBack.Step, 1e-12);
  EXPECT_EQ(realBack.FloatFormat, 2);
  EXPECT_EQ(realBack.Precision, 3);

  std::string value;
  ASSERT_TRUE(FindSetting(lines, "floatformat", value));
  TSettingLines badNumber = lines;
  badNumber[3] = "MaxValue=abc";
  EXPECT_FALSE(realBack.ReadWrite(false, badNumber));
}

TEST(EditValidators, Powers) {
  EXPECT_EQ(NextPower(1, 2), 2);
  EXPECT_EQ(NextPower(8, 2), 16);
  EXPECT_EQ(NextPower(-4, 3), 1);
  EXPECT_EQ(PrevPower(2, 2), 1);
  EXPECT_EQ(PrevPower(9, 3), 3);
  EXPECT_EQ(PrevPower(10, 3), 9);
}

TEST(EditValidators, ErrorRaises) {
  TQORValidator v(nullptr);
  EXPECT_THROW(v.Error("bad"), EValidatorError);
}

}  // namespace
}  // namespace ventrolo
