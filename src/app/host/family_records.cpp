#include "app/host/family_records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "system/code_page.h"

namespace ventrolo {
namespace {

constexpr std::uint32_t kColorMask = 0xFFFFFF;
constexpr std::int32_t kFirstLineStyle = kPenSolid;
constexpr std::int32_t kLastLineStyle = kPenDashDotDot;
constexpr std::int32_t kFamilySolid = 1;
constexpr std::int32_t kFamilyFirstHatch = 2;
constexpr std::int32_t kFamilyHatches = 6;
constexpr std::int32_t kFamilyFirstShade = kFamilyFirstHatch + kFamilyHatches;
constexpr std::int32_t kFamilyShades = 8;
constexpr std::int32_t kDarkestLevel = -128;
constexpr std::int32_t kLightestLevel = 128;
constexpr std::int32_t kHalfPointsPerPoint = 2;

/// Family style bit, program style bit.
constexpr std::array<std::pair<std::int32_t, std::uint16_t>, 4> kFaceBits{
    {{1, kFontBold}, {2, kFontItalic}, {4, kFontUnderline}, {8, kFontStrikeOut}}};
constexpr std::int32_t kFamilySuperscript = 16;
constexpr std::int32_t kFamilySubscript = 32;

std::int32_t RoundToInt(float value) {
  if (std::isnan(value)) return 0;
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(std::nearbyint(static_cast<double>(value)), kLow, kHigh));
}

std::uint8_t LineStyle(std::int32_t style) {
  if (style < kFirstLineStyle || style > kLastLineStyle) return kPenNone;
  return static_cast<std::uint8_t>(style);
}

}  // namespace

TPoint PointFromFamily(const TQORPoint& point) { return {RoundToInt(point.X), RoundToInt(point.Y)}; }

TQORPoint PointToFamily(const TPoint& point) { return {static_cast<float>(point.X), static_cast<float>(point.Y)}; }

TRect RectFromFamily(const TQORRect& rect) {
  return {RoundToInt(rect.Left), RoundToInt(rect.Top), RoundToInt(rect.Right), RoundToInt(rect.Bottom)};
}

TQORRect RectToFamily(const TRect& rect) {
  return {static_cast<float>(rect.Left), static_cast<float>(rect.Top), static_cast<float>(rect.Right),
          static_cast<float>(rect.Bottom)};
}

TGrPenInfo PenFromFamily(const TQORPen& pen) {
  return {std::max(pen.Width, 1), LineStyle(pen.Style), static_cast<TColor>(pen.Color & kColorMask)};
}

TQORPen PenToFamily(const TGrPenInfo& pen) {
  return {pen.Width, LineStyle(pen.Style), static_cast<std::uint32_t>(pen.Color)};
}

TGrBrushInfo BrushFromFamily(const TQORBrush& brush) {
  TGrBrushInfo info = DefaultBrushInfo();
  info.Color = static_cast<TColor>(brush.Color & kColorMask);
  info.Level = std::clamp(brush.Value, kDarkestLevel, kLightestLevel);
  if (brush.Kind == kFamilySolid) {
    info.Kind = kBrushSolid;
  } else if (brush.Kind >= kFamilyFirstHatch && brush.Kind < kFamilyFirstShade) {
    info.Kind = kBrushHatched;
    info.Hatch = static_cast<std::uint8_t>(brush.Kind - kFamilyFirstHatch);
  } else if (brush.Kind >= kFamilyFirstShade && brush.Kind < kFamilyFirstShade + kFamilyShades) {
    info.Kind = kBrushShaded;
    info.Shade = static_cast<std::uint8_t>(brush.Kind - kFamilyFirstShade);
  } else {
    info.Kind = kBrushNone;
  }
  return info;
}

TQORBrush BrushToFamily(const TGrBrushInfo& brush) {
  std::int32_t kind = 0;
  if (brush.Kind == kBrushSolid) {
    kind = kFamilySolid;
  } else if (brush.Kind == kBrushHatched && brush.Hatch < kFamilyHatches) {
    kind = kFamilyFirstHatch + brush.Hatch;
  } else if (brush.Kind == kBrushShaded && brush.Shade < kFamilyShades) {
    kind = kFamilyFirstShade + brush.Shade;
  }
  return {kind, brush.Level, static_cast<std::uint32_t>(brush.Color)};
}

TGrFontInfo FontFromFamily(const TQORFont& font) {
  TGrFontInfo info;
  info.Size = font.Size * kHalfPointsPerPoint;
  info.Color = static_cast<TColor>(font.Color & kColorMask);
  info.Name = sys::Utf16ToCp1252(font.Name);
  for (const auto& [family, own] : kFaceBits) {
    if ((font.Style & family) != 0) info.Style |= own;
  }
  if ((font.Style & kFamilySuperscript) != 0) {
    info.Style |= kFontSuperscript;
  } else if ((font.Style & kFamilySubscript) != 0) {
    info.Style |= kFontSubscript;
  }
  return info;
}

TQORFont FontToFamily(const TGrFontInfo& font) {
  TQORFont out;
  out.Size = font.Size / kHalfPointsPerPoint;
  out.Color = static_cast<std::uint32_t>(font.Color);
  out.Name = sys::Cp1252ToUtf16(font.Name);
  for (const auto& [family, own] : kFaceBits) {
    if ((font.Style & own) != 0) out.Style |= family;
  }
  if ((font.Style & kFontSuperscript) != 0) {
    out.Style |= kFamilySuperscript;
  } else if ((font.Style & kFontSubscript) != 0) {
    out.Style |= kFamilySubscript;
  }
  return out;
}

}  // namespace ventrolo
