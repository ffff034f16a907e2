#include "base/settings_values.h"

#include <string>

#include "base/crc.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "base/text_words.h"

namespace ventrolo {

namespace {

constexpr std::string_view kNumberDelimiters = " ";
constexpr std::string_view kHeaderSuffix = "_hdr";
/// The header of a protected value: version, length, number of parts, CRC-32 of the bytes; 32 bits each.
constexpr std::uint32_t kProtectedVersion = 1;
constexpr std::size_t kHeaderFields = 4;
constexpr std::size_t kFieldSize = 4;

/// Reads exactly count integers separated by blanks.
bool ReadIntegers(std::string_view key, std::string_view name, std::span<std::int32_t> values) {
  std::string text;
  if (!UserRegReadStr(key, name, text) || WordCount(text, kNumberDelimiters) != values.size()) return false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!TextToInt(ExtractWord(i + 1, text, kNumberDelimiters), values[i])) return false;
  }
  return true;
}

bool WriteIntegers(std::string_view key, std::string_view name, std::span<const std::int32_t> values) {
  std::string text;
  for (const auto value : values) text += (text.empty() ? "" : " ") + IntToText(value);
  return UserRegWriteStr(key, name, text);
}

std::string PartName(std::string_view name, std::size_t index) {
  return index == 0 ? std::string(name) : std::string(name) + "_" + std::to_string(index);
}

void PutField(std::string& out, std::uint32_t value) {
  for (std::size_t i = 0; i < kFieldSize; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t GetField(std::string_view bytes, std::size_t index) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < kFieldSize; ++i) {
    value |= std::uint32_t{static_cast<unsigned char>(bytes[index * kFieldSize + i])} << (8 * i);
  }
  return value;
}

}  // namespace

bool UserRegReadPoint(std::string_view key, std::string_view name, TPoint& point) {
  std::int32_t values[2];
  if (!ReadIntegers(key, name, values)) return false;
  point = {values[0], values[1]};
  return true;
}

TPoint UserRegReadPointDef(std::string_view key, std::string_view name, TPoint defaultValue) {
  UserRegReadPoint(key, name, defaultValue);
  return defaultValue;
}

bool UserRegWritePoint(std::string_view key, std::string_view name, TPoint point) {
  const std::int32_t values[] = {point.X, point.Y};
  return WriteIntegers(key, name, values);
}

bool UserRegReadRect(std::string_view key, std::string_view name, TRect& rect) {
  std::int32_t values[4];
  if (!ReadIntegers(key, name, values)) return false;
  rect = {values[0], values[1], values[2], values[3]};
  return true;
}

bool UserRegWriteRect(std::string_view key, std::string_view name, const TRect& rect) {
  const std::int32_t values[] = {rect.Left, rect.Top, rect.Right, rect.Bottom};
  return WriteIntegers(key, name, values);
}

bool UserRegWriteStrings(std::string_view key, std::string_view name, TBaseStream& stream, std::int64_t count) {
  const std::int64_t available = stream.Remaining();
  if (count < 0) count = available;
  if (count < 0 || (available >= 0 && count > available) || count > std::int64_t{UINT32_MAX}) return false;
  const std::string bytes = stream.ReadBytes(static_cast<std::size_t>(count));
  if (!stream.IsOK()) return false;
  const std::size_t parts = bytes.empty() ? 1 : (bytes.size() + kProtectedPartSize - 1) / kProtectedPartSize;
  UserRegDeleteValue(key, name);
  for (std::size_t i = 0; i < parts; ++i) {
    if (!UserRegWriteBinary(key, PartName(name, i),
                            std::string_view(bytes).substr(i * kProtectedPartSize, kProtectedPartSize))) {
      return false;
    }
  }
  std::string header;
  PutField(header, kProtectedVersion);
  PutField(header, static_cast<std::uint32_t>(bytes.size()));
  PutField(header, static_cast<std::uint32_t>(parts));
  PutField(header, Crc32Buf(bytes.data(), bytes.size()));
  return UserRegWriteBinary(key, std::string(name) + std::string(kHeaderSuffix), header);
}

bool UserRegReadStrings(std::string_view key, std::string_view name, TBaseStream& stream) {
  std::string header;
  if (!UserRegReadBinary(key, std::string(name) + std::string(kHeaderSuffix), header) ||
      header.size() != kHeaderFields * kFieldSize || GetField(header, 0) != kProtectedVersion) {
    return false;
  }
  const std::uint32_t length = GetField(header, 1);
  const std::uint32_t parts = GetField(header, 2);
  // The header's numbers are checked against each other before any part is read.
  const std::uint64_t wantedParts =
      length == 0 ? 1 : (std::uint64_t{length} + kProtectedPartSize - 1) / kProtectedPartSize;
  if (parts != wantedParts) return false;
  std::string bytes;
  for (std::uint32_t i = 0; i < parts; ++i) {
    std::string part;
    if (!UserRegReadBinary(key, PartName(name, i), part) || bytes.size() + part.size() > length) return false;
    bytes += part;
  }
  if (bytes.size() != length || Crc32Buf(bytes.data(), bytes.size()) != GetField(header, 3)) return false;
  stream.Write(bytes.data(), bytes.size());
  return stream.IsOK();
}

}  // namespace ventrolo
