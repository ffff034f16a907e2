// How a line, a fill and a text are drawn: the three attribute records that the drawing ports hold and the
// document model stores. Merging the records of several objects marks every field in which they differ as
// mixed; applying a record copies only the fields that are not mixed.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/colors.h"

namespace ventrolo {

class TBaseStream;

enum TPenStyleCode : std::uint8_t {
  kPenNone = 0,
  kPenSolid = 1,
  kPenDash = 2,
  kPenDot = 3,
  kPenDashDot = 4,
  kPenDashDotDot = 5,
  /// In a record to be applied: a visible line whose style is not given.
  kPenVisible = 254,
};

enum TBrushKindCode : std::uint8_t {
  kBrushNone = 0,
  kBrushSolid = 1,
  kBrushHatched = 2,
  kBrushShaded = 3,
  /// In a record to be applied: a fill whose kind is not given.
  kBrushVisible = 254,
};

/// Hatches 0 to 5 are the six line patterns, 6 the 8 x 8 halftone pattern.
inline constexpr std::uint8_t kHatchPattern = 6;

/// The style word of a font: each pair is 1 = on in its lower bit, 2 = mixed in its upper bit.
enum TFontStyleBits : std::uint16_t {
  kFontBold = 0x001,
  kFontBoldMixed = 0x002,
  kFontItalic = 0x004,
  kFontItalicMixed = 0x008,
  kFontUnderline = 0x010,
  kFontUnderlineMixed = 0x020,
  kFontStrikeOut = 0x040,
  kFontStrikeOutMixed = 0x080,
  kFontSuperscript = 0x100,
  kFontSubscript = 0x200,
  kFontScriptMixed = 0x300,
};

struct TGrPenInfo {
  std::int32_t Width = 0;  // in the drawing's units; 0 is the thinnest line of the device
  std::uint8_t Style = kPenSolid;
  TColor Color = 0;
};

struct TGrBrushInfo {
  std::uint8_t Kind = kBrushSolid;
  TColor Color = 0;
  std::uint8_t Hatch = 0;  // kind 2
  std::uint8_t Shade = 0;  // kind 3: which shaded fill
  std::int32_t Level = 0;  // kind 3: -128 darkest to 128 lightest
};

struct TGrFontInfo {
  std::int32_t Size = 0;  // half-points
  std::uint16_t Style = 0;
  TColor Color = 0;
  std::string Name;  // Windows-1252
};

/// The reserved values that mark mixed fields. Stored sizes and widths are 16 bits, so no stored value meets
/// the size and width mark.
inline constexpr std::int32_t kMixedSize = -32767;
inline constexpr TColor kMixedColor = 0x10000000;
inline constexpr std::uint8_t kMixedCode = 255;
inline constexpr std::int32_t kMixedLevel = -32767;
extern const TGrPenInfo MixedPenInfo;
extern const TGrBrushInfo MixedBrushInfo;
extern const TGrFontInfo MixedFontInfo;

/// The program's defaults, copied by every new drawing port and by the document model.
const TGrPenInfo& DefaultPenInfo();
const TGrBrushInfo& DefaultBrushInfo();
const TGrFontInfo& DefaultFontInfo();

/// The vertical resolution of the screen, read once at start-up; font sizes from font dialogs are in its pixels.
int ScreenPixelsPerInch();
void SetScreenPixelsPerInch(int pixels_per_inch);

int CompareFontInfo(const TGrFontInfo& a, const TGrFontInfo& b);
int ComparePenInfo(const TGrPenInfo& a, const TGrPenInfo& b);
int CompareBrushInfo(const TGrBrushInfo& a, const TGrBrushInfo& b);
bool SameFontInfo(const TGrFontInfo& a, const TGrFontInfo& b);
/// One and the same device font: colour does not count, and superscript and subscript share a font.
bool SameFontFace(const TGrFontInfo& a, const TGrFontInfo& b);
bool SamePenInfo(const TGrPenInfo& a, const TGrPenInfo& b);
/// Looks only at the fields that the kind uses.
bool SameBrushInfo(const TGrBrushInfo& a, const TGrBrushInfo& b);

void WritePenInfo(TBaseStream& stream, const TGrPenInfo& info);
void ReadPenInfo(TBaseStream& stream, TGrPenInfo& info);
void WriteBrushInfo(TBaseStream& stream, const TGrBrushInfo& info);
/// The fields that the stored kind does not keep read back as mixed.
void ReadBrushInfo(TBaseStream& stream, TGrBrushInfo& info);
/// A name longer than 255 characters is cut to 255.
void WriteFontInfo(TBaseStream& stream, const TGrFontInfo& info);
/// A stored empty name reads back as "Arial".
void ReadFontInfo(TBaseStream& stream, TGrFontInfo& info);

void MergePenInfo(TGrPenInfo& a, const TGrPenInfo& b);
void MergeBrushInfo(TGrBrushInfo& a, const TGrBrushInfo& b);
void MergeFontInfo(TGrFontInfo& a, const TGrFontInfo& b);
void ApplyPenInfo(TGrPenInfo& dst, const TGrPenInfo& src);
void ApplyBrushInfo(TGrBrushInfo& dst, const TGrBrushInfo& src);
void ApplyFontInfo(TGrFontInfo& dst, const TGrFontInfo& src);

}  // namespace ventrolo
