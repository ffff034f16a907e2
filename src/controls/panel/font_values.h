// The font size and style of the panels' text section, with the states of a field for several objects:
// mixed (they differ) and unset (each keeps its own). Sizes are kept in half-points and shown in points.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ventrolo {

/// A typed size in points as half-points: signs and digits count, other characters are dropped, but a
/// point or comma between two digits makes the text unreadable (10.5 is no size, never 105). None for an
/// unreadable text and for a size outside 1..1000 points.
std::optional<std::int32_t> ReadFontSize(std::string_view typed);

/// The style word of the text section: bit 0 bold, bit 2 italic; 0xFFFF mixed, 0x7FFF unset.
inline constexpr std::uint16_t kFontWordMixed = 0xFFFF;
inline constexpr std::uint16_t kFontWordUnset = 0x7FFF;
inline constexpr std::uint16_t kFontWordBold = 0x0001;
inline constexpr std::uint16_t kFontWordItalic = 0x0004;

/// A bold or italic switch turned on or off; from the mixed or unset word it becomes exactly that bit.
std::uint16_t SwitchFontWord(std::uint16_t word, std::uint16_t bit, bool on);
/// Whether the switch shows as on: never for the mixed or unset word.
bool FontWordHas(std::uint16_t word, std::uint16_t bit);

}  // namespace ventrolo
