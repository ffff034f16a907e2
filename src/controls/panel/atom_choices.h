// The choices of the atom section for several atoms at once: the element list, and the charge list in
// which a radical is written with the charge ("+." is a radical cation).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

/// The charge that stands for atoms whose charges differ.
inline constexpr std::int32_t kMixedCharge = -128;

/// Radicals as the atoms store them.
enum TRadicalCode : std::uint8_t { kNoRadical = 0, kRadicalDoublet = 1, kRadicalSinglet = 2, kRadicalTriplet = 3 };

struct TChargeChoice {
  std::int32_t charge = 0;
  std::uint8_t radical = kNoRadical;
  bool operator==(const TChargeChoice&) const = default;
};

/// ".", ":", "..", "+.", "-.", then -4 to 4.
std::vector<std::string> ChargeEntries();
/// The text that shows the charge and radical: a radical entry, else the charge as a number ("2", "-6").
std::string ChargeText(const TChargeChoice& choice);
/// Reads a chosen or typed charge: a radical entry, or a whole number from -8 to 8 without radical.
bool ReadChargeText(std::string_view text, TChargeChoice& choice);

/// The common element symbols; any other is typed.
std::vector<std::string> ElementEntries();

}  // namespace ventrolo
