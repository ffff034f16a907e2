// The settings of manual atom numbering: the text that the numbering tool gives each atom it clicks is the
// prefix, the atom's number written in the chosen numbering style, and the suffix, counting from the start number.
// The settings are kept in the profile section "MOLEDIT".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/numbering.h"

namespace ventrolo {

/// The numbering systems, numbered as they are stored.
enum class TNumberSystem : std::uint8_t {
  Arabic = 1,        ///< 1, 2, 3
  UpperRoman = 2,    ///< I, II, III
  LowerRoman = 3,    ///< i, ii, iii
  UpperLetter = 4,   ///< A, B, ..., Z, AA
  LowerLetter = 5,   ///< a, b, ..., z, aa
  Primed = 6,        ///< 1', 2', 3'
  DoublePrimed = 7,  ///< 1'', 2'', 3''
};
inline constexpr int kNumberSystemCount = 7;
inline constexpr std::int32_t kMaxStartNumber = 9999;
inline constexpr std::size_t kMaxAffixLength = 50;

/// The names of the numbering styles in the order of their codes.
std::string_view NumberSystemName(NumberingStyle system);

struct TManualNumOptions {
  std::string Prefix;
  std::string Suffix;
  NumberingStyle NumberSystem = NumberingStyle::Decimal;
  std::int32_t StartNumber = 1;

  bool operator==(const TManualNumOptions&) const = default;
};

/// Prefix, the number in the style, and suffix.
std::string AtomNumberText(const TManualNumOptions& options, std::int32_t number);

/// The program's settings, read once from the profile; SetManualNumOptions keeps new ones there.
const TManualNumOptions& ManualNumOptions();
void SetManualNumOptions(const TManualNumOptions& options);

}  // namespace ventrolo
