// The stored form of 16-bit metafiles, as their writer and their reader both know it. A metafile is an
// 18-byte header and records; a record is a 32-bit size in 16-bit words (its own six header bytes
// included), a 16-bit function and its parameters, 16-bit words unless said otherwise, most of them in
// reverse order (y before x, bottom before top). The last record is the three-word record of function 0.
// A placeable metafile puts a 22-byte header before all of it that tells other readers the picture's size.
#pragma once

#include <cstdint>

namespace ventrolo::wmf {

enum TRecordFunction : std::uint16_t {
  kEof = 0x0000,
  kSaveDC = 0x001E,
  kCreatePalette = 0x00F7,
  kCreateBrush = 0x00F8,
  kSetBkMode = 0x0102,
  kSetMapMode = 0x0103,
  kSetRop2 = 0x0104,
  kRestoreDC = 0x0127,
  kSelectObject = 0x012D,
  kSetTextAlign = 0x012E,
  kDibCreatePatternBrush = 0x0142,
  kDeleteObject = 0x01F0,
  kCreatePatternBrush = 0x01F9,
  kSetTextColor = 0x0209,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kOffsetWindowOrg = 0x020F,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kCreatePenIndirect = 0x02FA,
  kCreateFontIndirect = 0x02FB,
  kCreateBrushIndirect = 0x02FC,
  kCreateBitmapIndirect = 0x02FD,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kScaleWindowExt = 0x0410,
  kScaleViewportExt = 0x0412,
  kIntersectClipRect = 0x0416,
  kEllipse = 0x0418,
  kRectangle = 0x041B,
  kSetPixel = 0x041F,
  kTextOut = 0x0521,
  kPolyPolygon = 0x0538,
  kRoundRect = 0x061C,
  kPatBlt = 0x061D,
  kEscape = 0x0626,
  kCreateBitmap = 0x06FE,
  kCreateRegion = 0x06FF,
  kArc = 0x0817,
  kPie = 0x081A,
  kChord = 0x0830,
  kDibBitBlt = 0x0940,
  kExtTextOut = 0x0A32,
  kStretchDib = 0x0F43,
};

/// Bytes of the metafile header and of a record's size and function.
inline constexpr std::uint32_t kHeaderBytes = 18;
inline constexpr std::uint32_t kHeaderWords = kHeaderBytes / 2;
inline constexpr std::uint32_t kRecordHeaderBytes = 6;
inline constexpr std::uint32_t kEofRecordWords = 3;
/// The header's type of a metafile in memory and its version.
inline constexpr std::uint16_t kMemoryMetafile = 1;
inline constexpr std::uint16_t kMetafileVersion = 0x0300;

/// The placeable header: its key, its size and where its checksum stands.
inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
inline constexpr std::uint32_t kPlaceableBytes = 22;
inline constexpr std::uint32_t kPlaceableChecksumWords = 10;

inline constexpr std::uint16_t kMapAnisotropic = 8;
inline constexpr std::uint16_t kMapLoMetric = 2;
inline constexpr std::uint16_t kBkTransparent = 1;
inline constexpr std::uint16_t kEscapeComment = 15;

/// Raster operations of the blit records.
inline constexpr std::uint32_t kRopPatCopy = 0x00F00021;
inline constexpr std::uint32_t kRopPatInvert = 0x005A0049;
inline constexpr std::uint32_t kRopSrcCopy = 0x00CC0020;

/// Pen and brush styles of the stored object records.
inline constexpr std::uint16_t kPenStyleSolid = 0;
inline constexpr std::uint16_t kPenStyleNull = 5;
inline constexpr std::uint16_t kPenStyleInsideFrame = 6;
inline constexpr std::uint16_t kBrushStyleSolid = 0;
inline constexpr std::uint16_t kBrushStyleNull = 1;
inline constexpr std::uint16_t kBrushStyleHatched = 2;
inline constexpr std::uint16_t kBrushStylePattern = 3;
inline constexpr std::uint16_t kBrushStyleDibPattern = 5;

/// The font record: five words, eight bytes, then the face name of at most 32 bytes with its zero.
inline constexpr std::uint32_t kFontFixedBytes = 18;
inline constexpr std::uint32_t kFaceNameBytes = 32;
inline constexpr std::uint8_t kAnsiCharset = 0;
inline constexpr std::uint8_t kSymbolCharset = 2;

/// Bytes of a bitmap info header.
inline constexpr std::uint32_t kBitmapInfoHeaderBytes = 40;

}  // namespace ventrolo::wmf
