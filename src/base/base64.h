// Base64 of the standard alphabet ("A".."Z", "a".."z", "0".."9", "+", "/", padding "="), as text tables
// travel in database fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ventrolo {

/// The bytes that the text encodes. Blanks and line breaks are skipped, and the padding may be left out.
/// Nothing for a character outside the alphabet, for text after the padding and for a lone last character,
/// which can encode no byte.
std::optional<std::string> Base64DecodeStr(std::string_view text);
/// The text of the bytes, padded with "=" to a multiple of four characters, on one line.
std::string Base64EncodeStr(std::string_view bytes);

}  // namespace ventrolo
