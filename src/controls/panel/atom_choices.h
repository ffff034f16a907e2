// The choices of the atom section for several atoms at once: the element list, and the charge list in
// which a radical is written with the charge ("+." is a radical cation).
#pragma once

#include <cstdint>
#include <optional>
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

/// The entries of an atom list and the one that stands for the atoms' value; -1 selects none.
struct TAtomChoiceList {
  std::vector<std::string> entries;
  int selected = -1;
};

/// ".", ":", "..", "+.", "-.", then -4 to 4.
std::vector<std::string> ChargeEntries();
/// The charge list for the atoms' charge and radical, after the mixed entry when `withMixed`. A radical
/// selects its entry ("+." or "-." by the sign of the charge); a charge beyond the listed ones gets an entry
/// of its own, after the others when positive and before -4 when negative. The mixed charge selects the
/// mixed entry.
TAtomChoiceList ChargeList(const TChargeChoice& choice, bool withMixed);
/// The text that shows the charge and radical: a radical entry, else the charge as a number ("2", "-6").
std::string ChargeText(const TChargeChoice& choice);
/// Reads a chosen or typed charge: a radical entry, or a whole number from -8 to 8 without radical.
bool ReadChargeText(std::string_view text, TChargeChoice& choice);

/// The common element symbols; any other is typed.
std::vector<std::string> ElementEntries();
/// The element list: the mixed entry when `withMixed`, the default element's entry, the common symbols and,
/// when the symbol is none of them, the symbol itself. An empty symbol (atoms that differ) selects the
/// mixed entry.
TAtomChoiceList ElementList(std::string_view symbol, bool withMixed);

/// "0" (the element's own rules) to "8" after the mixed entry when `withMixed`; the valence's entry is selected, the
/// mixed valence the mixed entry.
TAtomChoiceList ValenceList(std::int32_t valence, bool withMixed);
/// The valence of a list entry; none for the mixed entry.
std::optional<std::int32_t> ValenceOfEntry(int index, bool withMixed);

/// The largest mass number that an atom takes.
inline constexpr std::int32_t kMaxMassNumber = 300;
/// The mass number of an atom that keeps the natural mix of isotopes.
inline constexpr std::int32_t kNaturalMassNumber = 0;

/// What the mass number list needs of an element: the mass numbers of its known isotopes, ascending.
struct TElementIsotopes {
  std::vector<std::int32_t> massNumbers;
};

/// The mass numbers listed around a number: 21 in steps of 1 from the larger of 1 and the number less 10,
/// so that without a number (the natural mix) the list runs from 1 to 21.
std::vector<std::int32_t> NearMassNumbers(std::int32_t number);
/// Reads a chosen or typed mass number: an empty text keeps the natural mix, else a whole number from 1 to
/// kMaxMassNumber.
bool ReadMassNumberText(std::string_view text, std::int32_t& massNumber);

}  // namespace ventrolo
