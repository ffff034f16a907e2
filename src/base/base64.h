// Base64 with the standard alphabet and "=" padding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ventrolo {

std::string Base64EncodeStr(std::string_view bytes);
/// The bytes of a Base64 text; white space is skipped. Nothing for a character outside the alphabet,
/// for padding inside the text and for a length that no encoding has.
std::optional<std::string> Base64DecodeStr(std::string_view text);

}  // namespace ventrolo
