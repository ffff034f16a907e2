// The values that every part of the document model starts from: the resolutions of pages and formatted
// text, the drawing mode, the drop-shadow offset, the table and cell records and the markers of mixed fields
// in gathered style records. The default paragraph is DefaultParRecord (par_format.h); the pen, brush and
// font records are the drawing ports' (DefaultPenInfo and its kin).
#pragma once

#include <cstdint>
#include <limits>

#include "ports/port/attribute_records.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

struct TTableStyleData;
struct TCellStyleData;

/// Page units per inch of every picture, page and object.
inline constexpr std::int32_t kPageResolution = 300;
/// Layout units per inch of formatted text in documents.
inline constexpr std::int32_t DefaultTextResolution = 300;
/// The raster operation that objects draw with unless they keep another.
inline constexpr std::int32_t kDefaultDrawMode = kRopCopy;

/// One millimetre in units of the resolution, rounded: the default drop-shadow offset.
std::int32_t DefaultShadowOffset(std::int32_t resolution);

/// A new table: a header row, not protected, overflowing rows go to the next part, no balancing.
const TTableStyleData& DefaultTableStyleData();
/// A new cell: contents centred both ways, the cell following its contents.
const TCellStyleData& DefaultCellStyleData();

// Mixed markers: a gathered style record holds them in the fields that differ across a selection. Fields
// stored in 16 bits use kMixedSize (no stored value meets it), bytes and codes kMixedCode, colours
// kMixedColor (attribute_records.h); these complete the set for the other field widths.
inline constexpr std::int32_t kMixedLong = std::numeric_limits<std::int32_t>::min();
inline constexpr float kMixedSingle = -32767.0f;
inline constexpr std::uint16_t kMixedWord = 0xFFFF;

/// The two field rules of gathered records, called as rule(field, value, mixed) for each field: gathering
/// marks a field that differs from the next record's value as mixed; applying copies every value that is not
/// mixed into the target.
inline constexpr auto kMarkDifferentField = [](auto& field, auto value, auto mixed) {
  if (field != value) field = mixed;
};
inline constexpr auto kTakeDefinedField = [](auto& field, auto value, auto mixed) {
  if (value != mixed) field = value;
};

}  // namespace ventrolo
