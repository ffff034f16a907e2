// Windows code page 1252, in which documents, streams and settings keep their text, converted to and from
// Unicode. The table is exact for all 256 bytes: the five bytes that the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same number, as Windows maps them, so that any byte
// string survives a trip through UTF-8 or UTF-16 and back.
#pragma once

#include <string>
#include <string_view>

namespace ventrolo::sys {

/// What a character outside the code page becomes.
inline constexpr char kCodePageDefaultChar = '?';

char32_t Cp1252ToUnicode(char byte);
/// False when the code point has no byte in the code page.
bool UnicodeToCp1252(char32_t codePoint, char& byte);

std::string Cp1252ToUtf8(std::string_view text);
std::u16string Cp1252ToUtf16(std::string_view text);
/// Characters outside the code page, and bytes that are no valid UTF-8, become kCodePageDefaultChar.
std::string Utf8ToCp1252(std::string_view text);
/// Characters outside the code page, and unpaired surrogates, become kCodePageDefaultChar.
std::string Utf16ToCp1252(std::u16string_view text);

/// The text with the code page's letters in upper case (a..z, the accented letters, š, œ, ž and ÿ), as
/// names that are matched without regard to case are compared.
std::string FoldCp1252(std::string_view text);

/// Appends the UTF-8 form of one code point (U+FFFD for a surrogate or a value beyond U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);
/// Decodes the code point at text[pos] and advances pos; U+FFFD and one byte for a malformed sequence.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace ventrolo::sys
