// What the picture writers read of a bitmap: its rows from the top and the colour of each pixel, whether the
// pixel is an index into the colour table or a colour of its own.
#pragma once

#include <cstdint>
#include <span>

#include "ports/bitmap/dib.h"

namespace ventrolo {

/// Pixels of 24 and 32 bits carry their own blue, green and red; smaller ones index the colour table.
inline bool HasDirectColor(const TDib& dib) { return dib.BitCount() >= 24; }

/// The colour of pixel x of a row of the bitmap.
TDibColor PixelColor(const TDib& dib, std::span<const std::uint8_t> row, std::int32_t x);

/// A colour as the picture forms store it: red, green, blue.
void WriteRgb(TBaseStream& stream, const TDibColor& color);
/// The 256 entries of an 8-bit bitmap's colour table, each as WriteRgb stores it.
void WriteRgbColorTable(TBaseStream& stream, const TDib& dib);

/// True when the bitmap fits the 16-bit sides of the picture forms; otherwise the stream gets an error.
bool FitsPictureForm(const TDib& dib, TBaseStream& stream);

}  // namespace ventrolo
