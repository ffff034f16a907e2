// Numbers: the program's rounding rules, small comparisons, and numbers read from and written as text.
//
// Text and numbers meet only through from_chars, to_chars and fmt, never through the C locale: a file
// written under a German desktop reads back under an English one. The decimal point is ".", unless a reader
// says that a comma counts too.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

// ---- Rounding ---------------------------------------------------------------------------------------------

/// The largest magnitude that a 32-bit result may have. The lowest 32-bit value is left out on purpose, so
/// that every result can be negated.
inline constexpr std::int32_t kRoundLimit = 2147483647;

/// Rounds half away from zero. A result above 2147483647 (or a NaN) raises `EFail` "TrueRound overflow", one
/// below -2147483647 "TrueRound underflow".
std::int32_t TrueRound(double x);

/// Rounds half to even, as the few places of the program that say so expect; limits as `TrueRound`.
std::int32_t RoundHalfEven(double x);

/// Drops the fraction (toward zero); limits as `TrueRound`, with "Trunc overflow" and "Trunc underflow".
std::int32_t TruncToInt(double x);

/// A single widened to double and rounded with `TrueRound`.
std::int32_t RoundSingle(float x);

/// `RoundSingle`, but beyond +-2147483547.0 the result is +-2147483647, and a NaN gives 0: never raises.
std::int32_t RoundSingleClamped(float x);

/// `RoundSingleClamped`, but never below 1.
std::int32_t RoundAtLeastOne(float x);

/// TrueRound(x / step) * step; a step of 0 gives `TrueRound`(x).
std::int32_t RoundToMultiple(double x, std::int32_t step);

/// Round(value * factor) / factor with halves to even; a factor of 0 gives the value unchanged.
double RoundToFactor(double value, double factor);

/// The integral part, one further from zero when the fraction is beyond one half: halves go toward zero.
float RoundToWholeSingle(float x);

// ---- Signs, ranges and comparisons -------------------------------------------------------------------------

/// Below this magnitude a geometric value counts as zero.
inline constexpr double kGeometryEpsilon = 1e-6;

/// -1, 0 or +1; 0 for a magnitude up to 1e-6.
int SignEps(double x);

/// -1.0 for a negative value, else 1.0 (zero included).
inline float SignSingle(float x) { return x < 0 ? -1.0f : 1.0f; }

/// -1, 0 or +1 by the sign of an integer.
inline int SignOfInt(std::int64_t n) { return (n > 0) - (n < 0); }

/// -1, 0 or +1; for ordering callbacks.
inline int CompareInts(std::int64_t a, std::int64_t b) { return (a > b) - (a < b); }
/// The same for two values of any one ordered type.
template <std::totally_ordered T>
int CompareValues(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

/// 0 when both are zero or when |a - b| / (|a| + |b|) is below the tolerance; else 1 for a > b, -1 for a < b.
int CompareRelTol(long double a, long double b, long double tolerance);

/// True when the value lies between a and b, both included, whichever of them is the smaller.
inline bool IntBetween(std::int64_t value, std::int64_t a, std::int64_t b) {
  return value >= std::min(a, b) && value <= std::max(a, b);
}
inline bool SingleBetween(float value, float a, float b) { return value >= std::min(a, b) && value <= std::max(a, b); }

/// The value clamped into lo..hi; bounds given the wrong way round are exchanged first.
inline std::int32_t EnsureRangeInt(std::int32_t value, std::int32_t lo, std::int32_t hi) {
  return std::clamp(value, std::min(lo, hi), std::max(lo, hi));
}

/// The value clamped into 0..count-1 (0 for an empty range).
inline std::int32_t EnsureIndex(std::int32_t value, std::int32_t count) {
  return count <= 0 ? 0 : std::clamp(value, 0, count - 1);
}

inline bool IsValidIndex(std::int64_t index, std::int64_t count) { return index >= 0 && index < count; }

// ---- Sorting single values ----------------------------------------------------------------------------------

enum class SortOrder : std::uint8_t { Ascending = 1, Descending = 2 };

/// Sorts values in place.
void SortSingles(std::span<float> values, SortOrder order = SortOrder::Ascending);

/// The index of the first largest value; 0 for fewer than two values.
std::size_t IndexOfMaxSingle(std::span<const float> values);

/// Sorts keys in place, stable, and moves each tag along with its key. The two spans have one length.
template <typename Tag>
void SortSinglesWithTags(std::span<float> keys, std::span<Tag> tags, SortOrder order = SortOrder::Ascending) {
  std::vector<std::size_t> index(keys.size());
  std::iota(index.begin(), index.end(), std::size_t{0});
  std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
    return order == SortOrder::Ascending ? keys[a] < keys[b] : keys[a] > keys[b];
  });
  std::vector<float> sortedKeys;
  std::vector<Tag> sortedTags;
  sortedKeys.reserve(index.size());
  sortedTags.reserve(index.size());
  for (std::size_t i : index) {
    sortedKeys.push_back(keys[i]);
    sortedTags.push_back(std::move(tags[i]));
  }
  std::move(sortedKeys.begin(), sortedKeys.end(), keys.begin());
  std::move(sortedTags.begin(), sortedTags.end(), tags.begin());
}

// ---- Integers as text ----------------------------------------------------------------------------------------

/// Decimal text, "-" before negatives.
std::string IntToText(std::int64_t value);
/// Appends the text of IntToText, without a string of its own.
void AppendIntText(std::string& text, std::int64_t value);

/// Eight upper-case hexadecimal digits, high word first.
std::string DWordToHex(std::uint32_t value);

// Each reader takes the text without leading and trailing characters up to the blank, and answers False, the
// value untouched, when that is empty, is not a whole number or lies outside the type. Readers rely on the
// failure for a blank field. An optional "+" or "-" may lead.
bool TextToInt(std::string_view text, std::int32_t& value);
bool TextToSmallInt(std::string_view text, std::int16_t& value);
bool TextToByte(std::string_view text, std::uint8_t& value);
bool TextToWord(std::string_view text, std::uint16_t& value);
bool TextToCardinal(std::string_view text, std::uint32_t& value);

/// As `TextToInt`; a text starting with "$" is hexadecimal and may use the whole unsigned 32-bit range, whose
/// bit pattern the value takes ("$FFFFFFFF" gives -1).
bool TextToIntHex(std::string_view text, std::int32_t& value);

// ---- Floating values as text ---------------------------------------------------------------------------------

/// Whether a comma counts as the decimal point as well as ".".
enum class DecimalComma : bool { No = false, Yes = true };

// Each reader trims the text and reads an optional sign, digits with one decimal point and an optional
// exponent ("e" or "E"). It answers False, the value untouched, for anything else and for a result that is
// infinite or undefined in the target type; a result too small for the type reads as zero.
bool TextToDouble(std::string_view text, double& value, DecimalComma comma = DecimalComma::No);
bool TextToSingle(std::string_view text, float& value, DecimalComma comma = DecimalComma::No);
bool TextToExtended(std::string_view text, long double& value, DecimalComma comma = DecimalComma::No);

/// What fixed-point text does with a value that rounds to zero but has its sign bit set.
enum class NegativeZero : std::uint8_t {
  Drop,  ///< "0.0000": the text never reads as minus zero
  Keep,  ///< "-0.0000": the sign bit decides, as the connection-table writer needs
};

/// Fixed-point text with exactly that many decimals (0 to 30), "." as decimal point. Halves of the last
/// digit go away from zero. Infinite and undefined values give "INF", "-INF" and "NAN".
std::string FormatFixed(double value, int decimals, NegativeZero negativeZero = NegativeZero::Drop);

/// The value that the text of `FormatFixed` with those decimals reads back as (the double nearest to the
/// rounded decimal, never minus zero), found without the text. Infinite and undefined values stay as they are.
double RoundToDecimals(double value, int decimals);

/// The general text of a value. With decimals of 0 or more: `FormatFixed` with that many decimals. With a
/// negative decimals: "0" for zero, a magnitude from 0.0001 up to 1e15 in fixed form with at most four
/// decimals (trailing zeros and a bare "." removed), any other in the exponent form with "e" and at most 15
/// significant digits, trailing zeros removed. Never minus zero. A width of 0 or more pads with leading
/// blanks to at least that many characters; a negative width adds nothing.
std::string FloatToTextPrec(int width, int decimals, double value);

/// Fixed-point text with at most that many decimals, trailing zeros of the fraction and a bare "." removed:
/// 2.50 gives "2.5", 3.00 gives "3". Reads back with `TextToDouble`.
std::string FloatToTextDigits(int digits, double value);

/// Exponent notation: a mantissa with that many decimals, "e", the exponent's sign and its digits
/// (1234.5 with 2 gives "1.23e+3").
std::string FloatToTextExp(int digits, double value);

/// The text without trailing zeros of its fraction (before an "e") and without a bare ".".
std::string TrimFloatZeros(std::string_view text);

// ---- Booleans as text ----------------------------------------------------------------------------------------

inline std::string_view BoolToXMLText(bool value) { return value ? "True" : "False"; }

/// True for "True" in any case, blanks around it ignored; anything else is False.
bool XMLTextToBool(std::string_view text);

}  // namespace ventrolo
