#include "base/real_formats.h"

#include <cmath>
#include <limits>

namespace ventrolo {

namespace {

constexpr int kReal48Bias = 129;
constexpr int kReal48FractionBits = 39;
constexpr int kReal48MaxExponent = 255;
constexpr std::uint8_t kSignBit = 0x80;

constexpr int kExtendedBias = 16383;
constexpr int kExtendedMantissaBits = 64;
constexpr std::uint16_t kExtendedSpecialExponent = 0x7FFF;
constexpr std::uint64_t kExtendedIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kExtendedQuietNaN = std::uint64_t{3} << 62;

}  // namespace

double Real48ToDouble(const Real48Bytes& bytes) {
  const int exponent = bytes[0];
  if (exponent == 0) return 0.0;
  std::uint64_t fraction = bytes[5] & ~kSignBit;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  const std::uint64_t mantissa = (std::uint64_t{1} << kReal48FractionBits) | fraction;
  const double magnitude = std::ldexp(static_cast<double>(mantissa), exponent - kReal48Bias - kReal48FractionBits);
  return (bytes[5] & kSignBit) != 0 ? -magnitude : magnitude;
}

std::optional<Real48Bytes> DoubleToReal48(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  Real48Bytes bytes{};
  if (value == 0.0) return bytes;
  int power = 0;
  const double fraction = std::frexp(std::fabs(value), &power);  // value = fraction * 2^power, fraction in [0.5, 1)
  auto mantissa = static_cast<std::uint64_t>(std::nearbyint(std::ldexp(fraction, kReal48FractionBits + 1)));
  int exponent = power + kReal48Bias - 1;
  if (mantissa == (std::uint64_t{1} << (kReal48FractionBits + 1))) {
    mantissa >>= 1;
    ++exponent;
  }
  if (exponent > kReal48MaxExponent) return std::nullopt;
  if (exponent < 1) return bytes;
  bytes[0] = static_cast<std::uint8_t>(exponent);
  for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * (i - 1)));
  bytes[5] = static_cast<std::uint8_t>((bytes[5] & ~kSignBit) | (value < 0 ? kSignBit : 0));
  return bytes;
}

double Extended80ToDouble(const Extended80Bytes& bytes) {
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | bytes[i];
  const auto signAndExponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
  const bool negative = (signAndExponent & 0x8000) != 0;
  const int exponent = signAndExponent & kExtendedSpecialExponent;
  double magnitude = 0.0;
  if (exponent == kExtendedSpecialExponent) {
    magnitude =
        (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
  } else {
    // A denormal has exponent 0 and stands for 2^(1 - bias).
    const int power = (exponent == 0 ? 1 : exponent) - kExtendedBias - (kExtendedMantissaBits - 1);
    magnitude = std::ldexp(static_cast<double>(mantissa), power);
  }
  return negative ? -magnitude : magnitude;
}

Extended80Bytes DoubleToExtended80(double value) {
  std::uint64_t mantissa = 0;
  int exponent = 0;
  if (std::isnan(value)) {
    mantissa = kExtendedQuietNaN;
    exponent = kExtendedSpecialExponent;
  } else if (std::isinf(value)) {
    mantissa = kExtendedIntegerBit;
    exponent = kExtendedSpecialExponent;
  } else if (value != 0.0) {
    int power = 0;
    const double fraction = std::frexp(std::fabs(value), &power);
    mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, kExtendedMantissaBits));
    exponent = power + kExtendedBias - 1;
  }
  Extended80Bytes bytes{};
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  const auto signAndExponent = static_cast<std::uint16_t>(exponent | (std::signbit(value) ? 0x8000 : 0));
  bytes[8] = static_cast<std::uint8_t>(signAndExponent);
  bytes[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
  return bytes;
}

}  // namespace ventrolo
