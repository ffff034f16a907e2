// A TrueType font file that holds only the glyphs of up to 255 character codes of an installed font, as a
// PDF file embeds it. The glyphs are renumbered in their source order, with the missing glyph (0) always
// first; composite glyphs bring in their components. Each glyph is read from "glyf" at its own "loca"
// offset: the whole "glyf" table is never loaded. The file gets new "glyf", "loca", "cmap" (platform 3,
// encoding 1, format 4), "maxp", "head", "hmtx", "hhea", "name" and "post" tables and copies "cvt ",
// "fpgm" and "prep"; its checksums are those of the new tables and of the whole file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "filters/fonts/sfnt_bytes.h"
#include "filters/fonts/sorted_int_map.h"

namespace ventrolo {

/// Where the builder reads the tables of the source font.
class TSfntSource {
 public:
  virtual ~TSfntSource() = default;
  /// The whole table, empty when the font has none.
  virtual const TFontBytes& Table(std::uint32_t tag) const = 0;
  /// The length bytes of the table from offset; nothing when they do not lie wholly inside the table.
  virtual std::optional<TFontBytes> TableRange(std::uint32_t tag, std::uint32_t offset, std::uint32_t length) const = 0;
};

/// Subset fonts are cut at this many codes.
inline constexpr std::int32_t kSubsetCodeLimit = 255;

/// The subset font name: "AAAA", two letters counting the subsets of a font, "+", the PostScript name.
std::string SubsetFontName(std::int32_t subsetNumber, std::string_view postScriptName);

/// The font file for the codes (ascending) through the character map; nothing when the source lacks
/// "head", "hhea" or "loca".
std::optional<TFontBytes> BuildTrueTypeSubset(const TSfntSource& source, const THashInt& charMap,
                                              std::span<const std::int32_t> codes, std::string_view fontName);

}  // namespace ventrolo
