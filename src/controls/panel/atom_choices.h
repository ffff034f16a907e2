// The choices of the atom section for several atoms at once: the element list, and the charge list in
// which a radical is written with the charge ("+." is a radical cation).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/styles/radical_notation.h"

namespace ventrolo {

/// The charge that stands for atoms whose charges differ.
inline constexpr std::int32_t kMixedCharge = -128;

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

/// The largest mass number that an atom takes.
inline constexpr std::int32_t kMaxMassNumber = 300;
/// The mass number of an atom that keeps the natural mix of isotopes.
inline constexpr std::int32_t kNaturalMassNumber = 0;

/// What the mass number list needs of an element: the mass numbers of its known isotopes, ascending, and
/// that of its most abundant one (kNaturalMassNumber for an unknown element).
struct TElementIsotopes {
  std::vector<std::int32_t> massNumbers;
  std::int32_t principal = kNaturalMassNumber;
};

/// The mass numbers listed around a number: 21 in steps of 1 from the larger of 1 and the number less 10.
std::vector<std::int32_t> NearMassNumbers(std::int32_t number);
/// The number the list is laid around: the atoms' own mass number, else the element's principal isotope.
std::int32_t MassNumberListCentre(std::int32_t shown, const TElementIsotopes& isotopes);
/// Reads a chosen or typed mass number: an empty text keeps the natural mix, else a whole number from 1 to
/// kMaxMassNumber.
bool ReadMassNumberText(std::string_view text, std::int32_t& massNumber);

}  // namespace ventrolo
