#include "ports/port/attribute_records.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/stream.h"

namespace ventrolo {
namespace {

constexpr std::size_t kMaxStoredName = 255;
constexpr std::string_view kStoredFallbackFace = "Arial";
constexpr int kDefaultScreenPixelsPerInch = 96;
constexpr std::uint16_t kScriptBits = kFontScriptMixed;

int screen_pixels_per_inch = kDefaultScreenPixelsPerInch;

// The four on/mixed pairs of the style word, and the script pair.
struct TStylePair {
  std::uint16_t mask;
  std::uint16_t mixed;
};
constexpr TStylePair kStylePairs[] = {
    {kFontBold | kFontBoldMixed, kFontBoldMixed},
    {kFontItalic | kFontItalicMixed, kFontItalicMixed},
    {kFontUnderline | kFontUnderlineMixed, kFontUnderlineMixed},
    {kFontStrikeOut | kFontStrikeOutMixed, kFontStrikeOutMixed},
    {kScriptBits, kFontScriptMixed},
};

}  // namespace

const TGrPenInfo MixedPenInfo = {kMixedSize, kMixedCode, kMixedColor};
const TGrBrushInfo MixedBrushInfo = {kMixedCode, kMixedColor, kMixedCode, kMixedCode, kMixedLevel};
const TGrFontInfo MixedFontInfo = {
    kMixedSize, kFontBoldMixed | kFontItalicMixed | kFontUnderlineMixed | kFontStrikeOutMixed | kFontScriptMixed,
    kMixedColor, ""};

const TGrPenInfo& DefaultPenInfo() {
  static const TGrPenInfo pen{0, kPenSolid, RGBColor(0, 0, 0)};
  return pen;
}

const TGrBrushInfo& DefaultBrushInfo() {
  static const TGrBrushInfo brush{kBrushSolid, RGBColor(255, 255, 255), 0, 0, 0};
  return brush;
}

const TGrFontInfo& DefaultFontInfo() {
  static const TGrFontInfo font{20, 0, RGBColor(0, 0, 0), "Arial"};
  return font;
}

int ScreenPixelsPerInch() { return screen_pixels_per_inch; }
void SetScreenPixelsPerInch(int pixels_per_inch) {
  screen_pixels_per_inch = pixels_per_inch > 0 ? pixels_per_inch : kDefaultScreenPixelsPerInch;
}

int CompareFontInfo(const TGrFontInfo& a, const TGrFontInfo& b) {
  if (int order = CompareValues(a.Size, b.Size)) return order;
  if (int order = CompareValues(a.Style, b.Style)) return order;
  if (int order = CompareValues(a.Color, b.Color)) return order;
  return CompareValues(a.Name, b.Name);
}

int ComparePenInfo(const TGrPenInfo& a, const TGrPenInfo& b) {
  if (int order = CompareValues(a.Width, b.Width)) return order;
  if (int order = CompareValues(a.Style, b.Style)) return order;
  return CompareValues(a.Color, b.Color);
}

int CompareBrushInfo(const TGrBrushInfo& a, const TGrBrushInfo& b) {
  if (a.Kind != b.Kind) return a.Kind < b.Kind ? -1 : 1;
  switch (a.Kind) {
    case kBrushSolid:
      return CompareValues(a.Color, b.Color);
    case kBrushHatched:
      if (int order = CompareValues(a.Color, b.Color)) return order;
      return CompareValues(a.Hatch, b.Hatch);
    case kBrushShaded:
      if (int order = CompareValues(a.Color, b.Color)) return order;
      if (int order = CompareValues(a.Shade, b.Shade)) return order;
      return CompareValues(a.Level, b.Level);
    default:
      return 0;
  }
}

bool SameFontInfo(const TGrFontInfo& a, const TGrFontInfo& b) {
  return a.Style == b.Style && a.Size == b.Size && a.Color == b.Color && a.Name == b.Name;
}

bool SameFontFace(const TGrFontInfo& a, const TGrFontInfo& b) {
  if (a.Name != b.Name || a.Size != b.Size) return false;
  if (a.Style == b.Style) return true;
  return (a.Style & kScriptBits) != 0 && (b.Style & kScriptBits) != 0 &&
         (a.Style & ~kScriptBits) == (b.Style & ~kScriptBits);
}

bool SamePenInfo(const TGrPenInfo& a, const TGrPenInfo& b) {
  return a.Width == b.Width && a.Style == b.Style && a.Color == b.Color;
}

bool SameBrushInfo(const TGrBrushInfo& a, const TGrBrushInfo& b) { return CompareBrushInfo(a, b) == 0; }

void WritePenInfo(TBaseStream& stream, const TGrPenInfo& info) {
  stream.WriteSmallInt(static_cast<std::int16_t>(info.Width));
  stream.WriteByte(info.Style);
  stream.WriteDWord(info.Color);
}

void ReadPenInfo(TBaseStream& stream, TGrPenInfo& info) {
  info.Width = stream.ReadSmallInt();
  info.Style = stream.ReadByte();
  info.Color = stream.ReadDWord();
}

void WriteBrushInfo(TBaseStream& stream, const TGrBrushInfo& info) {
  stream.WriteByte(info.Kind);
  if (info.Kind != kBrushSolid && info.Kind != kBrushHatched && info.Kind != kBrushShaded) return;
  stream.WriteDWord(info.Color);
  if (info.Kind == kBrushHatched) stream.WriteByte(info.Hatch);
  if (info.Kind == kBrushShaded) {
    stream.WriteByte(info.Shade);
    stream.WriteSmallInt(static_cast<std::int16_t>(info.Level));
  }
}

void ReadBrushInfo(TBaseStream& stream, TGrBrushInfo& info) {
  info = MixedBrushInfo;
  info.Kind = stream.ReadByte();
  if (info.Kind != kBrushSolid && info.Kind != kBrushHatched && info.Kind != kBrushShaded) return;
  info.Color = stream.ReadDWord();
  if (info.Kind == kBrushHatched) info.Hatch = stream.ReadByte();
  if (info.Kind == kBrushShaded) {
    info.Shade = stream.ReadByte();
    info.Level = stream.ReadSmallInt();
  }
}

void WriteFontInfo(TBaseStream& stream, const TGrFontInfo& info) {
  stream.WriteSmallInt(static_cast<std::int16_t>(info.Size));
  stream.WriteWord(info.Style);
  stream.WriteDWord(info.Color);
  const std::size_t length = std::min(info.Name.size(), kMaxStoredName);
  stream.WriteByte(static_cast<std::uint8_t>(length));
  stream.Write(info.Name.data(), length);
}

void ReadFontInfo(TBaseStream& stream, TGrFontInfo& info) {
  info.Size = stream.ReadSmallInt();
  info.Style = stream.ReadWord();
  info.Color = stream.ReadDWord();
  const std::uint8_t length = stream.ReadByte();
  info.Name = stream.ReadBytes(length);
  if (info.Name.empty()) info.Name = kStoredFallbackFace;
}

void MergePenInfo(TGrPenInfo& a, const TGrPenInfo& b) {
  if (a.Width != b.Width) a.Width = MixedPenInfo.Width;
  if (a.Style != b.Style) a.Style = MixedPenInfo.Style;
  if (a.Color != b.Color) a.Color = MixedPenInfo.Color;
}

void MergeBrushInfo(TGrBrushInfo& a, const TGrBrushInfo& b) {
  if (a.Kind != b.Kind) a.Kind = MixedBrushInfo.Kind;
  if (a.Color != b.Color) a.Color = MixedBrushInfo.Color;
  if (a.Hatch != b.Hatch) a.Hatch = MixedBrushInfo.Hatch;
  if (a.Shade != b.Shade) a.Shade = MixedBrushInfo.Shade;
  if (a.Level != b.Level) a.Level = MixedBrushInfo.Level;
}

void MergeFontInfo(TGrFontInfo& a, const TGrFontInfo& b) {
  if (a.Size != b.Size) a.Size = MixedFontInfo.Size;
  if (a.Color != b.Color) a.Color = MixedFontInfo.Color;
  if (a.Name != b.Name) a.Name = MixedFontInfo.Name;
  for (const TStylePair& pair : kStylePairs) {
    if ((a.Style & pair.mask) != (b.Style & pair.mask)) {
      a.Style = static_cast<std::uint16_t>((a.Style & ~pair.mask) | pair.mixed);
    }
  }
}

void ApplyPenInfo(TGrPenInfo& dst, const TGrPenInfo& src) {
  if (src.Style != MixedPenInfo.Style && src.Style != kPenVisible) dst.Style = src.Style;
  if (src.Width != MixedPenInfo.Width) dst.Width = src.Width;
  if (src.Color != MixedPenInfo.Color) dst.Color = src.Color;
  if (src.Style == kPenVisible && dst.Style == kPenNone) {
    dst.Style = kPenSolid;
    dst.Width = 0;
  }
}

void ApplyBrushInfo(TGrBrushInfo& dst, const TGrBrushInfo& src) {
  if (src.Kind != MixedBrushInfo.Kind && src.Kind != kBrushVisible) dst.Kind = src.Kind;
  if (src.Kind == kBrushVisible && dst.Kind == kBrushNone) dst.Kind = kBrushSolid;
  if (src.Color != MixedBrushInfo.Color) dst.Color = src.Color;
  if (src.Hatch != MixedBrushInfo.Hatch) dst.Hatch = src.Hatch;
  if (src.Shade != MixedBrushInfo.Shade) dst.Shade = src.Shade;
  if (src.Level != MixedBrushInfo.Level) dst.Level = src.Level;
}

void ApplyFontInfo(TGrFontInfo& dst, const TGrFontInfo& src) {
  if (src.Size != MixedFontInfo.Size) dst.Size = src.Size;
  for (const TStylePair& pair : kStylePairs) {
    if ((src.Style & pair.mask) == pair.mixed) continue;
    dst.Style = static_cast<std::uint16_t>((dst.Style & ~pair.mask) | (src.Style & pair.mask));
  }
  if (src.Color != MixedFontInfo.Color) dst.Color = src.Color;
  if (src.Name != MixedFontInfo.Name) dst.Name = src.Name;
}

}  // namespace ventrolo
