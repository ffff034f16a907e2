#include "controls/small_helpers.h"

#include <cstring>

namespace ventrolo {
namespace {

constexpr std::string_view kSeparators = "/\\";
constexpr std::string_view kEllipsis = "...";
/// The part of the maximum that the ellipsis and the head's separator take.
constexpr std::int32_t kShortenReserve = 4;

}  // namespace

TZeroBlock AllocZeroMem(std::size_t size) { return std::make_unique<std::byte[]>(size); }

PChar StrNewFromBuf(const char* buffer, std::int32_t length) {
  if (!buffer || length <= 0) return nullptr;
  const std::size_t count = strnlen(buffer, static_cast<std::size_t>(length));
  if (count == 0) return nullptr;
  return StrNewMax(std::string_view(buffer, count));
}

void StripTrailingZeros(std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return;
  std::size_t keep = point;
  for (std::size_t i = text.size(); i > point + 1; --i) {
    const char c = text[i - 1];
    if (c != ' ' && c != '.' && c != '0') {
      keep = i;
      break;
    }
  }
  text.resize(keep);
}

std::string ShortenPath(std::string_view path, std::int32_t maxLength) {
  std::string whole = std::string(path) + ' ';
  if (static_cast<std::int64_t>(whole.size()) <= maxLength || maxLength < kShortenReserve) return whole;
  const std::size_t headEnd = whole.find_first_of(kSeparators);
  if (headEnd == std::string::npos) return whole;
  const std::size_t lastPart = whole.size() - static_cast<std::size_t>(maxLength - kShortenReserve);
  const std::size_t tailStart = whole.find_first_of(kSeparators, lastPart);
  const std::string tail = tailStart == std::string::npos ? std::string() : whole.substr(tailStart);
  return whole.substr(0, headEnd + 1) + std::string(kEllipsis) + tail;
}

}  // namespace ventrolo
