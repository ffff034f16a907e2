// Settings of richer kinds: points and rectangles as text ("%d %d", "%d %d %d %d"), and protected byte
// strings, which are kept in parts with a header that lets a reader tell a damaged value from a good one.
// Keys are relative to the maker's branch, as in base/settings.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/geometry.h"
#include "base/stream.h"

namespace ventrolo {

/// False when the value is absent or not two integers; the point is then unchanged.
bool UserRegReadPoint(std::string_view key, std::string_view name, TPoint& point);
TPoint UserRegReadPointDef(std::string_view key, std::string_view name, TPoint defaultValue);
bool UserRegWritePoint(std::string_view key, std::string_view name, TPoint point);
/// False when the value is absent or not four integers (left, top, right, bottom).
bool UserRegReadRect(std::string_view key, std::string_view name, TRect& rect);
bool UserRegWriteRect(std::string_view key, std::string_view name, const TRect& rect);

/// The largest part of a protected value.
inline constexpr std::size_t kProtectedPartSize = 0x8000;

/// Writes count bytes of the stream from its position (-1: the rest) as a protected value: the parts name,
/// name + "_1", ... and the header name + "_hdr". False when the stream fails or the value cannot be written.
bool UserRegWriteStrings(std::string_view key, std::string_view name, TBaseStream& stream, std::int64_t count = -1);
/// Writes the bytes of a protected value to the stream at its position; false, and nothing written, when
/// the value is missing or damaged.
bool UserRegReadStrings(std::string_view key, std::string_view name, TBaseStream& stream);

}  // namespace ventrolo
