// The older stored real formats, converted to and from double: the 6-byte real and the 10-byte
// extended real. Their layouts are written down in docs/formats.md.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace ventrolo {

using Real48Bytes = std::array<std::uint8_t, 6>;
using Extended80Bytes = std::array<std::uint8_t, 10>;

/// Exact: every 6-byte real is a double.
double Real48ToDouble(const Real48Bytes& bytes);
/// Rounded to nearest (ties to even); magnitudes below the format's smallest give 0. Nothing for
/// an infinite or undefined value and for one above the format's largest (about 1.7e38).
std::optional<Real48Bytes> DoubleToReal48(double value);

/// Rounded to nearest; beyond double's range the result is infinite or 0.
double Extended80ToDouble(const Extended80Bytes& bytes);
/// Exact, infinities and undefined values included.
Extended80Bytes DoubleToExtended80(double value);

}  // namespace ventrolo
