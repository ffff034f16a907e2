#include "base/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/exceptions.h"

namespace ventrolo {
namespace {

TEST(Rounding, TrueRoundGoesHalfAwayFromZero) {
  const std::vector<std::pair<double, std::int32_t>> cases = {{0.5, 1},
                                                              {1.5, 2},
                                                              {2.5, 3},
                                                              {-0.5, -1},
                                                              {-2.5, -3},
                                                              {0.49999999999999994, 0},
                                                              {-1.4, -1},
                                                              {1e9 + 0.5, 1000000001},
                                                              {-0.49999999999999994, 0},
                                                              {-1e9 - 0.5, -1000000001},
                                                              {2147483646.5, 2147483647},
                                                              {-2147483646.5, -2147483647},
                                                              {2147483647.0, 2147483647},
                                                              {-7.5000001, -8}};
  for (const auto& [x, expected] : cases) EXPECT_EQ(TrueRound(x), expected) << x;
}

TEST(Rounding, TrueRoundRaisesBeyondThirtyTwoBits) {
  EXPECT_EQ(TrueRound(2147483647.4), 2147483647);
  EXPECT_EQ(TrueRound(-2147483647.4), -2147483647);
  try {
    TrueRound(2147483647.5);
    FAIL() << "no overflow";
  } catch (const EFail& failure) {
    EXPECT_STREQ(failure.what(), "TrueRound overflow");
  }
  try {
    TrueRound(-2147483648.0);
    FAIL() << "no underflow";
  } catch (const EFail& failure) {
    EXPECT_STREQ(failure.what(), "TrueRound underflow");
  }
  EXPECT_THROW(TrueRound(std::nan("")), EFail);
  EXPECT_THROW(RoundSingle(3e9f), EFail);
}

TEST(Rounding, OtherRulesWhereAsked) {
  // Half to even, as the mass and key comparisons expect.
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(7.5), 8);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.6), 3);
  EXPECT_DOUBLE_EQ(RoundToFactor(0.25, 10), 0.2);
  EXPECT_DOUBLE_EQ(RoundToFactor(0.75, 10), 0.8);
  // Truncation and halves toward zero.
  EXPECT_EQ(TruncToInt(-2.9), -2);
  EXPECT_THROW(TruncToInt(3e9), EFail);
  EXPECT_EQ(RoundToWholeSingle(2.5f), 2.0f);
  EXPECT_EQ(RoundToWholeSingle(-2.51f), -3.0f);
  // Clamped forms never raise.
  EXPECT_EQ(RoundSingleClamped(3e9f), 2147483647);
  EXPECT_EQ(RoundSingleClamped(-3e9f), -2147483647);
  EXPECT_EQ(RoundSingleClamped(std::nanf("")), 0);
  EXPECT_EQ(RoundAtLeastOne(0.2f), 1);
  EXPECT_EQ(RoundToMultiple(17, 5), 15);
  EXPECT_EQ(RoundToMultiple(17.5, 5), 20);
}

TEST(Comparisons, SignsAndTolerances) {
  EXPECT_EQ(SignEps(1e-7), 0);
  EXPECT_EQ(SignEps(-2e-6), -1);
  EXPECT_EQ(CompareRelTol(1.0, 1.0 + 1e-12, 1e-9), 0);
  EXPECT_EQ(CompareRelTol(2.0, 1.0, 1e-9), 1);
  EXPECT_EQ(CompareRelTol(0.0, 0.0, 0.0), 0);
  EXPECT_EQ(EnsureRangeInt(12, 10, 5), 10);
  EXPECT_EQ(EnsureIndex(-3, 4), 0);
  EXPECT_TRUE(IntBetween(3, 5, 1));
}

TEST(Sorting, TagsFollowTheirKeysAndEqualKeysKeepTheirOrder) {
  std::vector<float> keys = {3, 1, 2, 1};
  std::vector<std::string> tags = {"c", "a1", "b", "a2"};
  SortSinglesWithTags<std::string>(keys, tags);
  EXPECT_EQ(keys, (std::vector<float>{1, 1, 2, 3}));
  EXPECT_EQ(tags, (std::vector<std::string>{"a1", "a2", "b", "c"}));
  SortSinglesWithTags<std::string>(keys, tags, SortOrder::Descending);
  EXPECT_EQ(tags, (std::vector<std::string>{"c", "b", "a1", "a2"}));
  EXPECT_EQ(IndexOfMaxSingle(std::vector<float>{1, 5, 5, 2}), 1u);
}

TEST(IntegerText, ReadsTrimmedWholeNumbersAndLeavesTheValueOnFailure) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
  };
  const Case cases[] = {{" 42 ", true, 42},
                        {"-17", true, -17},
                        {"+5", true, 5},
                        {"2147483647", true, 2147483647},
                        {"-2147483648", true, -2147483647 - 1},
                        {"2147483648", false, 99},
                        {"", false, 99},
                        {"   ", false, 99},
                        {"12a", false, 99},
                        {"1 2", false, 99},
                        {"+-3", false, 99},
                        {"-", false, 99},
                        {"1.0", false, 99},
                        {"$10", false, 99}};
  for (const Case& c : cases) {
    std::int32_t value = 99;
    EXPECT_EQ(TextToInt(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  std::uint16_t word = 7;
  EXPECT_FALSE(TextToWord("65536", word));
  EXPECT_FALSE(TextToWord("-1", word));
  EXPECT_TRUE(TextToWord("65535", word));
  EXPECT_EQ(word, 65535);
  std::uint8_t byte = 0;
  EXPECT_FALSE(TextToByte("256", byte));
  std::int16_t small = 0;
  EXPECT_TRUE(TextToSmallInt("-32768", small));
  std::uint32_t cardinal = 0;
  EXPECT_TRUE(TextToCardinal("4294967295", cardinal));
  EXPECT_EQ(cardinal, 4294967295u);
}

TEST(IntegerText, HexadecimalAfterDollarUsesTheUnsignedRange) {
  std::int32_t value = 0;
  EXPECT_TRUE(TextToIntHex("$FF0000", value));
  EXPECT_EQ(value, 0xFF0000);
  EXPECT_TRUE(TextToIntHex(" $ffffffff", value));
  EXPECT_EQ(value, -1);
  EXPECT_TRUE(TextToIntHex("-12", value));
  EXPECT_EQ(value, -12);
  value = 5;
  EXPECT_FALSE(TextToIntHex("$100000000", value));
  EXPECT_FALSE(TextToIntHex("$", value));
  EXPECT_FALSE(TextToIntHex("$G1", value));
  EXPECT_EQ(value, 5);
  EXPECT_EQ(IntToText(-2147483648LL), "-2147483648");
  EXPECT_EQ(DWordToHex(0xABCDEF), "00ABCDEF");
}

TEST(FloatText, ReadsPointAndOptionallyComma) {
  double value = 0;
  EXPECT_TRUE(TextToDouble(" 1.5 ", value));
  EXPECT_EQ(value, 1.5);
  EXPECT_TRUE(TextToDouble("-.25e2", value));
  EXPECT_EQ(value, -25.0);
  EXPECT_TRUE(TextToDouble("+3.", value));
  EXPECT_EQ(value, 3.0);
  EXPECT_FALSE(TextToDouble("1,5", value));
  EXPECT_TRUE(TextToDouble("1,5", value, DecimalComma::Yes));
  EXPECT_EQ(value, 1.5);
  value = 7;
  for (const char* bad : {"", " ", "1,5.2", "1.5.2", "e5", "1e", "inf", "nan", "0x10", "1e999", "--1", "1 5"}) {
    EXPECT_FALSE(TextToDouble(bad, value, DecimalComma::Yes)) << bad;
    EXPECT_EQ(value, 7) << bad;
  }
  EXPECT_TRUE(TextToDouble("1e-999", value));
  EXPECT_EQ(value, 0.0);
  float single = 0;
  EXPECT_FALSE(TextToSingle("1e39", single));
  EXPECT_TRUE(TextToSingle("0.1", single));
  EXPECT_EQ(single, 0.1f);
  long double extended = 0;
  EXPECT_TRUE(TextToExtended("1e4000", extended));
  EXPECT_FALSE(TextToExtended("abc", extended));
}

TEST(FloatText, FixedFormRoundsTiesAwayAndHandlesNegativeZero) {
  EXPECT_EQ(FormatFixed(1.5, 4), "1.5000");
  EXPECT_EQ(FormatFixed(-12.25, 4), "-12.2500");
  EXPECT_EQ(FormatFixed(0.125, 2), "0.13");  // an exact binary tie
  EXPECT_EQ(FormatFixed(-0.125, 2), "-0.13");
  EXPECT_EQ(FormatFixed(1.03125, 4), "1.0313");
  EXPECT_EQ(FormatFixed(2.5, 0), "3");
  EXPECT_EQ(FormatFixed(-0.0, 4), "0.0000");
  EXPECT_EQ(FormatFixed(-0.00001, 4), "0.0000");
  EXPECT_EQ(FormatFixed(-0.0, 4, NegativeZero::Keep), "-0.0000");
  EXPECT_EQ(FormatFixed(-0.00001, 4, NegativeZero::Keep), "-0.0000");
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 2), "INF");
  EXPECT_EQ(FormatFixed(1e300, 1).size(), 303u);
}

TEST(FloatText, RoundingToDecimalsGivesWhatTheFixedTextReadsAs) {
  const auto readBack = [](double value, int decimals) {
    double parsed = 0;
    EXPECT_TRUE(TextToDouble(FormatFixed(value, decimals), parsed)) << value;
    return parsed;
  };
  const auto same = [&](double value, int decimals) {
    const double rounded = RoundToDecimals(value, decimals);
    const double expected = readBack(value, decimals);
    EXPECT_TRUE(rounded == expected && std::signbit(rounded) == std::signbit(expected))
        << std::setprecision(17) << value << " to " << decimals << ": " << rounded << ", the text " << expected;
  };
  // Exact binary ties, products that fall on a half only by their rounding (0.15 lies below it, 2.675 too),
  // minus zero and values rounding to it, decimals beyond the exact powers of ten, magnitudes whose scaled
  // product has no fraction left, and values that are no numbers.
  const std::pair<double, int> cases[] = {
      {0.125, 2},    {-0.125, 2},      {2.5, 0},
      {-2.5, 0},     {1.03125, 4},     {1.0 / 2048, 10},
      {0.15, 1},     {-0.15, 1},       {2.675, 2},
      {1.005, 2},    {46.069, 10},     {-0.0, 4},
      {-0.00001, 4}, {0.49999, 0},     {1e-40, 25},
      {0.1, 31},     {123456.789, -3}, {987654321.123456, 10},
      {1e300, 2},    {-4.5e15, 1},     {std::numeric_limits<double>::infinity(), 2}};
  for (const auto& [value, decimals] : cases) {
    if (std::isfinite(value)) same(value, decimals);
  }
  EXPECT_TRUE(std::isinf(RoundToDecimals(std::numeric_limits<double>::infinity(), 2)));
  EXPECT_TRUE(std::isnan(RoundToDecimals(std::numeric_limits<double>::quiet_NaN(), 2)));
  // Sums of atomic weights as a formula adds them, and values spread over the magnitudes, at every decimals.
  std::mt19937_64 random(7);
  const double weights[] = {12.011, 1.008, 15.999, 14.007, 126.90447, 18.9984032, 30.973762, 0.00054857990946};
  for (int round = 0; round < 20000; ++round) {
    double sum = 0;
    for (double weight : weights) sum += weight * static_cast<double>(random() % 40);
    same(sum, static_cast<int>(random() % 13));
    same(
        std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 60) * (random() % 2 ? 1 : -1),
        static_cast<int>(random() % 16));
  }
}

TEST(FloatText, PrecisionWidthAndGeneralForm) {
  EXPECT_EQ(FloatToTextPrec(10, 4, 1.5), "    1.5000");
  EXPECT_EQ(FloatToTextPrec(0, 4, 1.33), "1.3300");
  EXPECT_EQ(FloatToTextPrec(0, 4, -0.665), "-0.6650");
  EXPECT_EQ(FloatToTextPrec(0, 4, -0.00001), "0.0000");
  EXPECT_EQ(FloatToTextPrec(0, 0, 2.5), "3");
  EXPECT_EQ(FloatToTextPrec(3, 2, 1234.5), "1234.50");
  EXPECT_EQ(FloatToTextPrec(-1, -1, 0.0), "0");
  EXPECT_EQ(FloatToTextPrec(-1, -1, 12.5), "12.5");
  EXPECT_EQ(FloatToTextPrec(-1, -1, -3.0), "-3");
  EXPECT_EQ(FloatToTextPrec(-1, -1, 0.00016), "0.0002");
  EXPECT_EQ(FloatToTextPrec(-1, -1, 0.000015), "1.5e-5");
  EXPECT_EQ(FloatToTextPrec(-1, -1, 2e20), "2e+20");
  EXPECT_EQ(FloatToTextDigits(2, 2.50), "2.5");
  EXPECT_EQ(FloatToTextDigits(2, 3.0), "3");
  EXPECT_EQ(FloatToTextDigits(3, -0.0001), "0");
  EXPECT_EQ(FloatToTextExp(2, 1234.5), "1.23e+3");
  EXPECT_EQ(FloatToTextExp(1, -0.00042), "-4.2e-4");
  EXPECT_EQ(TrimFloatZeros("1.2500e+10"), "1.25e+10");
  EXPECT_EQ(TrimFloatZeros("100"), "100");
}

TEST(FloatText, DigitsReadBackAsTheyWereWritten) {
  for (double value : {0.1, -123.456789, 1e-8, 98765.4321, 1.0 / 3.0}) {
    double back = 0;
    ASSERT_TRUE(TextToDouble(FloatToTextDigits(10, value), back));
    EXPECT_NEAR(back, value, 5e-11) << value;
  }
}

TEST(BooleanText, TrueAndFalse) {
  EXPECT_EQ(BoolToXMLText(true), "True");
  EXPECT_TRUE(XMLTextToBool(" true "));
  EXPECT_FALSE(XMLTextToBool("yes"));
}

/// Switches the C locale to German for one test, generating the locale into a private folder when the
/// system has none, and restores the "C" locale afterwards.
class GermanLocale {
 public:
  GermanLocale() {
    if (Select()) return;
    const std::string folder = testing::TempDir() + "ventrolo-locales";
    const std::string command =
        "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) {
      setenv("LOCPATH", folder.c_str(), 1);
      Select();
    }
  }
  ~GermanLocale() {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
  }
  bool Active() const { return active_; }

 private:
  bool Select() {
    active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    return active_;
  }
  bool active_ = false;
};

TEST(FloatText, ReadAndWriteAlikeUnderADecimalCommaLocale) {
  const GermanLocale german;
  if (!german.Active()) GTEST_SKIP() << "no de_DE.UTF-8 locale and localedef could not make one";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(FloatToTextPrec(10, 4, 1.5), "    1.5000");
  EXPECT_EQ(FloatToTextPrec(-1, -1, 0.000015), "1.5e-5");
  EXPECT_EQ(FloatToTextDigits(3, 2.25), "2.25");
  EXPECT_EQ(FloatToTextExp(2, 1234.5), "1.23e+3");
  double value = 0;
  EXPECT_TRUE(TextToDouble("1.25", value));
  EXPECT_EQ(value, 1.25);
  EXPECT_FALSE(TextToDouble("1,25", value));
  long double extended = 0;
  EXPECT_TRUE(TextToExtended("2.5", extended));
  EXPECT_EQ(extended, 2.5L);
  std::int32_t integer = 0;
  EXPECT_TRUE(TextToInt("1234567", integer));
  EXPECT_EQ(IntToText(1234567), "1234567");
}

}  // namespace
}  // namespace ventrolo
