// The pen widths that the panels offer, in quarter points as the user sees them, and the one conversion
// between quarter points and the page's own units.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ventrolo {

/// 0 is the thinnest line of the device; then 0.25 pt to 2 pt by quarters, and 2.5 pt up to 8 pt.
std::span<const std::int32_t> PenWidthEntries();

/// "0.25 pt", "1.5 pt", "8 pt"; the hairline text for 0.
std::string PenWidthCaption(std::int32_t quarterPoints);

/// The entry nearest to the width, the first on a tie; none for an empty list.
std::optional<std::size_t> NearestPenWidthEntry(std::int32_t quarterPoints);

/// Quarter points as a pen width of a page at the resolution (units per inch), rounded; and back.
std::int32_t QuarterPointsToPageUnits(std::int32_t quarterPoints, std::int32_t resolution);
std::int32_t PageUnitsToQuarterPoints(std::int32_t units, std::int32_t resolution);

}  // namespace ventrolo
