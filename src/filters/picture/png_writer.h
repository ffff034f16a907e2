// PNG files written from a raster image: 8-bit RGB rows, the physical pixel size, an optional transparent
// colour and text chunks.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/colors.h"

namespace ventrolo {

class TBaseStream;
class TRasterImage;

struct TPngOptions {
  /// Dots per inch, written as dots per metre; 0 writes no pixel size.
  std::int32_t Resolution = 0;
  std::optional<TColor> Transparent;
  /// Keyword and text of each text chunk, in code page 1252 (which is the chunk's Latin-1 but for 128..159).
  std::vector<std::pair<std::string, std::string>> Texts;
};

/// Dots per inch as dots per metre, rounded.
std::uint32_t DotsPerMetre(std::int32_t dotsPerInch);
/// Writes the image at the stream's position; false for an empty image or when the stream fails.
bool WritePngImage(const TRasterImage& image, TBaseStream& stream, const TPngOptions& options);

}  // namespace ventrolo
