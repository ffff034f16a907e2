// The standard Macintosh glyph order of the TrueType "post" table: a subset font names the glyphs of this
// order by their index and spells out only the others.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ventrolo {

inline constexpr std::size_t kMacGlyphCount = 258;
/// Indexes 0 to 2 (.notdef, .null, nonmarkingreturn) stand for no character.
inline constexpr std::int32_t kFirstMacCharacterGlyph = 3;

struct TMacGlyph {
  std::string_view Name;
  char32_t Unicode;
};

const std::array<TMacGlyph, kMacGlyphCount>& MacGlyphOrder();

}  // namespace ventrolo
