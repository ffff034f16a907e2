#include "base/numbers.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "base/exceptions.h"
#include "base/strings.h"

namespace ventrolo {

// ---- Rounding ---------------------------------------------------------------------------------------------

namespace {

/// Beyond this magnitude the clamped roundings give the limit itself; the margin keeps the float, whose
/// step there is 256, from reaching the 32-bit edge.
constexpr float kClampedRoundLimit = 2147483547.0f;

std::int32_t CheckedInt32(double rounded, const char* overflow, const char* underflow) {
  if (std::isnan(rounded) || rounded > kRoundLimit) throw EFail(std::string(overflow));
  if (rounded < -kRoundLimit) throw EFail(std::string(underflow));
  return static_cast<std::int32_t>(rounded);
}

/// Halves to even, on doubles of any size.
double HalfEven(double x) {
  const double whole = std::trunc(x);
  if (std::fabs(x - whole) != 0.5) return std::round(x);
  return std::fmod(whole, 2.0) == 0.0 ? whole : whole + std::copysign(1.0, x);
}

}  // namespace

std::int32_t TrueRound(double x) {
  // Within the 32-bit range the whole part fits a 64-bit integer and x minus it is exact, so the fraction
  // decides the rounding without the library's round; the edges, NaN included, go to it.
  if (std::fabs(x) <= kRoundLimit) {
    const auto whole = static_cast<std::int64_t>(x);
    const double fraction = x - static_cast<double>(whole);
    const std::int64_t rounded = whole + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
    if (std::abs(rounded) <= kRoundLimit) return static_cast<std::int32_t>(rounded);
  }
  return CheckedInt32(std::round(x), "TrueRound overflow", "TrueRound underflow");
}

std::int32_t RoundHalfEven(double x) {
  return CheckedInt32(HalfEven(x), "RoundHalfEven overflow", "RoundHalfEven underflow");
}

std::int32_t TruncToInt(double x) { return CheckedInt32(std::trunc(x), "Trunc overflow", "Trunc underflow"); }

std::int32_t RoundSingle(float x) { return TrueRound(static_cast<double>(x)); }

std::int32_t RoundSingleClamped(float x) {
  if (std::isnan(x)) return 0;
  if (x > kClampedRoundLimit) return kRoundLimit;
  if (x < -kClampedRoundLimit) return -kRoundLimit;
  return RoundSingle(x);
}

std::int32_t RoundAtLeastOne(float x) { return std::max(RoundSingleClamped(x), 1); }

std::int32_t RoundToMultiple(double x, std::int32_t step) {
  if (step == 0) return TrueRound(x);
  return TrueRound(static_cast<double>(TrueRound(x / step)) * step);
}

double RoundToFactor(double value, double factor) {
  if (factor == 0.0) return value;
  return HalfEven(value * factor) / factor;
}

float RoundToWholeSingle(float x) {
  const float whole = std::trunc(x);
  const float fraction = x - whole;
  if (fraction > 0.5f) return whole + 1.0f;
  if (fraction < -0.5f) return whole - 1.0f;
  return whole;
}

// ---- Signs and comparisons -----------------------------------------------------------------------------------

int SignEps(double x) {
  if (std::fabs(x) <= kGeometryEpsilon) return 0;
  return x > 0 ? 1 : -1;
}

int CompareRelTol(long double a, long double b, long double tolerance) {
  if (a == 0 && b == 0) return 0;
  if (std::fabs((a - b) / (std::fabs(a) + std::fabs(b))) < tolerance) return 0;
  return a > b ? 1 : -1;
}

void SortSingles(std::span<float> values, SortOrder order) {
  if (order == SortOrder::Ascending) {
    std::sort(values.begin(), values.end());
  } else {
    std::sort(values.begin(), values.end(), std::greater<float>());
  }
}

std::size_t IndexOfMaxSingle(std::span<const float> values) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < values.size(); ++i)
    if (values[i] > values[best]) best = i;
  return best;
}

// ---- Integers as text ----------------------------------------------------------------------------------------

std::string IntToText(std::int64_t value) {
  std::string text;
  AppendIntText(text, value);
  return text;
}

void AppendIntText(std::string& text, std::int64_t value) {
  std::array<char, std::numeric_limits<std::int64_t>::digits10 + 2> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  text.append(buffer.data(), result.ptr);
}

std::string DWordToHex(std::uint32_t value) { return fmt::format("{:08X}", value); }

namespace {

/// An optional sign and decimal digits, all of the trimmed text, as a 64-bit value.
bool ParseDecimal(std::string_view text, std::int64_t& value) {
  text = TrimView(text);
  std::string_view digits = text;
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    digits = text;
  } else if (!text.empty() && text.front() == '-') {
    digits = text.substr(1);
  }
  if (digits.empty() || !IsDecDigit(digits.front())) return false;
  std::int64_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

template <typename T>
bool ParseInRange(std::string_view text, T& value) {
  std::int64_t parsed = 0;
  if (!ParseDecimal(text, parsed)) return false;
  if (parsed < std::numeric_limits<T>::min() || parsed > std::numeric_limits<T>::max()) return false;
  value = static_cast<T>(parsed);
  return true;
}

}  // namespace

bool TextToInt(std::string_view text, std::int32_t& value) { return ParseInRange(text, value); }
bool TextToSmallInt(std::string_view text, std::int16_t& value) { return ParseInRange(text, value); }
bool TextToByte(std::string_view text, std::uint8_t& value) { return ParseInRange(text, value); }
bool TextToWord(std::string_view text, std::uint16_t& value) { return ParseInRange(text, value); }
bool TextToCardinal(std::string_view text, std::uint32_t& value) { return ParseInRange(text, value); }

bool TextToIntHex(std::string_view text, std::int32_t& value) {
  const std::string_view trimmed = TrimView(text);
  if (trimmed.empty() || trimmed.front() != '$') return TextToInt(trimmed, value);
  const std::string_view digits = trimmed.substr(1);
  std::uint64_t parsed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed, 16);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return false;
  if (parsed > std::numeric_limits<std::uint32_t>::max()) return false;
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(parsed));
  return true;
}

// ---- Floating values as text ---------------------------------------------------------------------------------

namespace {

/// The longest text of a number that the readers take; longer ones are no number of ours.
constexpr std::size_t kMaxNumberText = 400;

/// Checks the form [sign] digits [point digits] [e [sign] digits] with at least one mantissa digit, and
/// copies it without a leading "+" and with a comma turned into the point. Also finds whether the value lies
/// below 1 in magnitude (so that a result out of range is an underflow, not an overflow).
struct NumberText {
  std::array<char, kMaxNumberText> chars{};
  std::size_t length = 0;
  bool belowOne = false;
};

bool CopyNumberText(std::string_view text, DecimalComma comma, NumberText& out) {
  text = TrimView(text);
  if (text.size() >= kMaxNumberText) return false;
  std::size_t at = 0;
  auto put = [&](char c) { out.chars[out.length++] = c; };
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    if (text[at] == '-') put('-');
    ++at;
  }
  std::size_t mantissaDigits = 0;
  std::size_t significantIntegerDigits = 0;
  std::size_t zerosAfterPoint = 0;
  bool seenNonZeroFraction = false;
  for (; at < text.size() && IsDecDigit(text[at]); ++at, ++mantissaDigits) {
    if (text[at] != '0' || significantIntegerDigits > 0) ++significantIntegerDigits;
    put(text[at]);
  }
  if (at < text.size() && (text[at] == '.' || (text[at] == ',' && comma == DecimalComma::Yes))) {
    put('.');
    for (++at; at < text.size() && IsDecDigit(text[at]); ++at, ++mantissaDigits) {
      if (text[at] != '0') seenNonZeroFraction = true;
      if (!seenNonZeroFraction) ++zerosAfterPoint;
      put(text[at]);
    }
  }
  if (mantissaDigits == 0) return false;
  long exponent = 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    put('e');
    ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      negative = text[at] == '-';
      if (negative) put('-');
      ++at;
    }
    const std::size_t exponentStart = at;
    for (; at < text.size() && IsDecDigit(text[at]); ++at) {
      put(text[at]);
      if (exponent < 100000) exponent = exponent * 10 + (text[at] - '0');
    }
    if (at == exponentStart) return false;
    if (negative) exponent = -exponent;
  }
  if (at != text.size()) return false;
  // The decimal magnitude: how many digits stand before the point once the exponent is applied.
  const long magnitude = significantIntegerDigits > 0 ? static_cast<long>(significantIntegerDigits) + exponent
                                                      : exponent - static_cast<long>(zerosAfterPoint);
  out.belowOne = magnitude <= 0;
  return true;
}

template <typename T>
bool ParseFloat(std::string_view text, T& value, DecimalComma comma) {
  NumberText number;
  if (!CopyNumberText(text, comma, number)) return false;
  T parsed{};
  const char* first = number.chars.data();
  const char* last = first + number.length;
  const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
  if (end != last) return false;
  if (error == std::errc::result_out_of_range) {
    if (!number.belowOne) return false;
    parsed = number.chars[0] == '-' ? -T(0) : T(0);
  } else if (error != std::errc() || !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

/// Removes the leading zeros of the exponent that to_chars writes ("1.5e-05" becomes "1.5e-5").
std::string ShortExponent(std::string text) {
  const std::size_t e = text.find('e');
  if (e == std::string::npos || e + 2 >= text.size()) return text;
  std::size_t digits = e + 2;
  while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
  return text;
}

/// Significant digits of the general exponent form, as many as a double holds.
constexpr int kGeneralDigits = 15;
constexpr double kGeneralFixedLow = 0.0001;
constexpr double kGeneralFixedHigh = 1e15;
constexpr int kGeneralFixedDecimals = 4;
constexpr int kMaxDecimals = 30;

std::string GeneralText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0.0) return "0";
  const double magnitude = std::fabs(value);
  if (magnitude >= kGeneralFixedLow && magnitude < kGeneralFixedHigh) {
    return TrimFloatZeros(FormatFixed(value, kGeneralFixedDecimals));
  }
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific,
                                    kGeneralDigits - 1);
  return ShortExponent(TrimFloatZeros(std::string(buffer.data(), result.ptr)));
}

}  // namespace

bool TextToDouble(std::string_view text, double& value, DecimalComma comma) { return ParseFloat(text, value, comma); }
bool TextToSingle(std::string_view text, float& value, DecimalComma comma) { return ParseFloat(text, value, comma); }
bool TextToExtended(std::string_view text, long double& value, DecimalComma comma) {
  return ParseFloat(text, value, comma);
}

std::string FormatFixed(double value, int decimals, NegativeZero negativeZero) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  double magnitude = std::fabs(value);
  // to_chars rounds an exact tie of the last digit to even; the program rounds it away from zero. A tie is
  // a value whose scaling by 2^(decimals + 1) is an odd integer; its next double lies beyond the tie.
  const double scaled = std::ldexp(magnitude, decimals + 1);
  if (std::isfinite(scaled) && scaled == std::trunc(scaled) && std::fmod(scaled, 2.0) == 1.0) {
    magnitude = std::nextafter(magnitude, std::numeric_limits<double>::infinity());
  }
  std::array<char, 400> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed, decimals);
  std::string digits(buffer.data(), result.ptr);
  const bool allZero = digits.find_first_not_of("0.") == std::string::npos;
  const bool minus = std::signbit(value) && (!allZero || negativeZero == NegativeZero::Keep);
  return minus ? "-" + digits : digits;
}

double RoundToDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  // Below this scaled magnitude the fractions of a double are fine enough that only a product lying exactly on
  // a half can round to the other side of it; powers of ten up to 10^22 are exact doubles.
  constexpr double kFineFractions = 0x1p52;
  constexpr int kExactPowers = 22;
  const double scale = decimals <= kExactPowers ? std::pow(10.0, decimals) : 0;
  const double scaled = value * scale;
  if (scale == 0 || !(std::fabs(scaled) < kFineFractions)) {
    double parsed = 0;
    return TextToDouble(FormatFixed(value, decimals), parsed) ? parsed : value;
  }
  double whole = std::round(scaled);
  // std::round takes a half away from zero, as FormatFixed does with an exact tie; a product that only its
  // rounding put on the half lies, exactly, short of it or beyond it.
  if (std::fabs(scaled - whole) == 0.5) {
    const double error = std::fma(value, scale, -scaled);
    if (error != 0 && (error < 0) == (scaled > 0)) whole -= std::copysign(1.0, scaled);
  }
  return whole == 0 ? 0.0 : whole / scale;
}

std::string FloatToTextPrec(int width, int decimals, double value) {
  std::string text = decimals >= 0 ? FormatFixed(value, decimals) : GeneralText(value);
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string FloatToTextDigits(int digits, double value) { return TrimFloatZeros(FormatFixed(value, digits)); }

std::string FloatToTextExp(int digits, double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific,
                                    std::clamp(digits, 0, kMaxDecimals));
  return ShortExponent(std::string(buffer.data(), result.ptr));
}

std::string TrimFloatZeros(std::string_view text) {
  const std::size_t e = text.find_first_of("eE");
  std::string mantissa(text.substr(0, e));
  if (mantissa.find('.') != std::string::npos) {
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  }
  if (mantissa == "-0") mantissa = "0";
  return e == std::string_view::npos ? mantissa : mantissa + std::string(text.substr(e));
}

bool XMLTextToBool(std::string_view text) { return SameText(TrimView(text), "True"); }

}  // namespace ventrolo
