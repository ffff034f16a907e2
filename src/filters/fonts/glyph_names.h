// PostScript glyph names of Unicode characters, as PDF encodings and the "post" table of subset fonts name
// them. The names come from the program's glyph list resource "PDFGLYPHLIST" (lines of four hexadecimal
// digits, one separator and the name); a character that the list does not name is "uni" and its code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ventrolo {

/// The name of a character in the glyph list, else "uni" and four upper-case hexadecimal digits.
std::string GlyphNameOf(char32_t code);

/// The index of a character in the standard Macintosh glyph order: codes 32 to 126 give code - 29, others
/// their place in the order (3 to 257), 0 when the order has no glyph for them.
std::int32_t MacGlyphIndex(char32_t code);

}  // namespace ventrolo
