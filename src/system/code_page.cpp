#include "system/code_page.h"

#include <array>
#include <cstdint>

namespace ventrolo::sys {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr unsigned char kFirstHighControl = 0x80;
constexpr unsigned char kLastHighControl = 0x9F;

// Bytes 0x80..0x9F; every other byte is the Latin-1 code point of the same number.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

char32_t Cp1252ToUnicode(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  if (b >= kFirstHighControl && b <= kLastHighControl) return kHighControls[b - kFirstHighControl];
  return b;
}

bool UnicodeToCp1252(char32_t codePoint, char& byte) {
  if (codePoint < kFirstHighControl || (codePoint > kLastHighControl && codePoint <= 0xFF)) {
    byte = static_cast<char>(codePoint);
    return true;
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) {
      byte = static_cast<char>(kFirstHighControl + i);
      return true;
    }
  }
  return false;
}

std::string FoldCp1252(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    const auto b = static_cast<unsigned char>(c);
    // 0xF7 is the division sign; 0xFF pairs with 0x9F, and 0x9A, 0x9C, 0x9E with 0x8A, 0x8C, 0x8E.
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) {
      c = static_cast<char>(b - 0x20);
    } else if (b == 0x9A || b == 0x9C || b == 0x9E) {
      c = static_cast<char>(b - 0x10);
    } else if (b == 0xFF) {
      c = static_cast<char>(0x9F);
    }
  }
  return folded;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (IsSurrogate(c) || c > kMaxCodePoint) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  ++pos;
  if (lead < 0x80) return lead;
  int trailing = 0;
  char32_t value = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    trailing = 1, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    trailing = 2, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    trailing = 3, value = lead & 0x07, least = 0x10000;
  } else {
    return kReplacement;
  }
  std::size_t next = pos;
  for (int i = 0; i < trailing; ++i, ++next) {
    if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) return kReplacement;
    value = (value << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are malformed; only the lead byte is consumed.
  if (value < least || IsSurrogate(value) || value > kMaxCodePoint) return kReplacement;
  pos = next;
  return value;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char byte : text) AppendUtf8(out, Cp1252ToUnicode(byte));
  return out;
}

std::u16string Cp1252ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  // Every character of the code page lies in the basic plane.
  for (const char byte : text) out += static_cast<char16_t>(Cp1252ToUnicode(byte));
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    char byte = kCodePageDefaultChar;
    const char32_t c = DecodeUtf8(text, pos);
    out += c != kReplacement && UnicodeToCp1252(c, byte) ? byte : kCodePageDefaultChar;
  }
  return out;
}

std::string Utf16ToCp1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    char byte = kCodePageDefaultChar;
    out += !IsSurrogate(c) && UnicodeToCp1252(c, byte) ? byte : kCodePageDefaultChar;
  }
  return out;
}

}  // namespace ventrolo::sys
