// The raw isotope data of the elements: mass numbers, exact masses, natural abundances and half-lives,
// as the program carries them. The isotope table (isotope_table.h) is built from these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

struct TElement;

struct TElementMassData {
  std::uint16_t MassNumber = 0;
  std::string AbundanceText;  ///< natural abundance in percent; empty for an isotope without one
  std::string MassText;       ///< exact isotopic mass
  std::string HalfLifeText;   ///< a number, a blank and a unit; empty for a stable isotope
  bool ExtraFlag = false;     ///< the nucleus has a spin (NMR active)
  double HalfLife = 0;        ///< seconds, from HalfLifeText
};

using TOneElementMassesData = std::vector<TElementMassData>;

/// Entry N (1..kIsotopeEntries) belongs to the element at table position N - 1: one entry for every
/// position of the table, the 118 elements and the two hydrogen isotopes after them.
inline constexpr std::int32_t kIsotopeEntries = 120;

struct TAtomsMassData {
  std::vector<TOneElementMassesData> Entries;  ///< kIsotopeEntries lists, entry N at index N - 1

  /// Reads the readable form (resources/chem/isotopes.txt) against the element table; raises EFail for
  /// a malformed line, an unknown symbol or an element beyond the stored entries.
  static TAtomsMassData FromText(std::string_view text);
  /// The records of entry N, nullptr outside 1..kIsotopeEntries.
  const TOneElementMassesData* Entry(std::int32_t n) const;
};

/// The program's isotope data, loaded on the first call that finds none; nullptr when it cannot be loaded
/// (a later call tries again).
const TAtomsMassData* GetAtomsMassData();

/// The exact mass of the element's isotope of that mass number; the mass number itself when there is
/// no such record, 0 when its mass text is no number.
double IsotopeMass(const TElement* element, std::int32_t massNumber);

/// Splits at the last blank into a trimmed value and a trimmed unit.
void SplitValueUnit(std::string_view text, std::string& value, std::string& unit);
/// A decimal number, also in the form 1.5 * 10^{-3}.
bool TextToDoubleSci(std::string_view text, double& value);
/// A half-life text ("5730 y", "12 min") in seconds; 0 for an unknown or missing unit.
double ParseHalfLife(std::string_view text);

}  // namespace ventrolo
