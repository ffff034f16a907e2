// The radicals of atoms and the texts by which the charge lists name them: ".", ":", "..", "+.", "-.",
// each with the charge it carries. A doublet may carry one charge; the other radicals carry none.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ventrolo {

/// Radicals as the atoms store them.
enum TRadicalCode : std::uint8_t { kNoRadical = 0, kRadicalDoublet = 1, kRadicalSinglet = 2, kRadicalTriplet = 3 };

struct TRadicalNotation {
  std::string_view text;
  std::int32_t charge = 0;
  TRadicalCode radical = kNoRadical;
};

/// In the order the charge lists show them.
inline constexpr std::array<TRadicalNotation, 5> kRadicalNotations{{
    {".", 0, kRadicalDoublet},
    {":", 0, kRadicalSinglet},
    {"..", 0, kRadicalTriplet},
    {"+.", 1, kRadicalDoublet},
    {"-.", -1, kRadicalDoublet},
}};

/// The text of a radical with its charge; empty without a radical.
std::string_view RadicalText(std::uint8_t radical, std::int32_t charge);

/// The notation that the text is, as it stands; null for any other text.
const TRadicalNotation* FindRadicalNotation(std::string_view text);

}  // namespace ventrolo
