// Picture files written from a bitmap: PCX with its run-length packing, TIFF (PackBits for colour-table
// pictures, uncompressed for true colour) and GIF87a with LZW codes. Each writes at the stream's position
// and cuts the stream after what it wrote. The forms hold at most 65,535 pixels each way; a larger bitmap is
// not written and leaves an error in the stream.
#pragma once

#include <cstdint>

namespace ventrolo {

class TBaseStream;
class TDib;

inline constexpr std::int32_t kMaxPictureSide = 65535;

/// Nothing for an empty bitmap or one of fewer than 4 bits a pixel.
void WritePcxFile(const TDib& dib, TBaseStream& stream);
/// With the resolution in dots per inch both ways; nothing for an empty bitmap.
void WriteTiffFile(const TDib& dib, TBaseStream& stream, std::int32_t resolution);
/// Only a bitmap of exactly 256 colours; any other writes nothing.
void WriteGifFile(const TDib& dib, TBaseStream& stream);
/// The image data of a GIF (its minimum-code-size byte, then the LZW codes in sub-blocks ending in an empty
/// one) for pixels of init_bits bits. A code size of 1 is taken as 2, the form's smallest; one outside 1..9
/// writes nothing.
void GifLzwCompress(const TDib& dib, TBaseStream& stream, int init_bits);

}  // namespace ventrolo
