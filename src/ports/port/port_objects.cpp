#include "ports/port/port_objects.h"

#include <array>

namespace ventrolo {
namespace {

constexpr TBrushPattern kHalftone = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

constexpr std::array kHatches = {THatchStyle::BDiagonal, THatchStyle::Cross,      THatchStyle::DiagCross,
                                 THatchStyle::FDiagonal, THatchStyle::Horizontal, THatchStyle::Vertical};

}  // namespace

TDevicePenStyle ThinPenStyle(std::uint8_t style) {
  switch (style) {
    case kPenNone:
      return TDevicePenStyle::Null;
    case kPenDash:
      return TDevicePenStyle::Dash;
    case kPenDot:
      return TDevicePenStyle::Dot;
    case kPenDashDot:
      return TDevicePenStyle::DashDot;
    case kPenDashDotDot:
      return TDevicePenStyle::DashDotDot;
    default:
      return TDevicePenStyle::Solid;
  }
}

THatchStyle HatchStyleOf(std::uint8_t hatch) {
  return hatch < kHatches.size() ? kHatches[hatch] : THatchStyle::Horizontal;
}

TPortPen::TPortPen(TGraphPort* port) : TPortObject(port) { SetDefault(); }

void TPortPen::SetDefault() {
  info_ = DefaultPenInfo();
  SetChanged(true);
}

void TPortPen::SetInfo(const TGrPenInfo& info) {
  if (SamePenInfo(info_, info)) return;
  info_ = info;
  SetChanged(true);
}

void TPortPen::SetAll(std::uint8_t style, std::int32_t width, TColor color) {
  Store(info_.Style, style);
  Store(info_.Width, width);
  Store(info_.Color, color);
}

TDevicePen TPortPen::DevicePen() const {
  TDevicePen pen{.Style = ThinPenStyle(info_.Style), .Width = info_.Width, .Color = info_.Color};
  if (info_.Width != 0 && info_.Style != kPenNone) pen.Style = TDevicePenStyle::InsideFrame;
  return pen;
}

const TBrushPattern& HalftoneBrushPattern() { return kHalftone; }

TPortBrush::TPortBrush(TGraphPort* port) : TPortObject(port) { SetDefault(); }

void TPortBrush::SetDefault() {
  info_ = DefaultBrushInfo();
  SetChanged(true);
}

void TPortBrush::SetInfo(const TGrBrushInfo& info) {
  if (SameBrushInfo(info_, info)) return;
  info_ = info;
  SetChanged(true);
}

void TPortBrush::SetSolid(TColor color) {
  Store(info_.Kind, std::uint8_t{kBrushSolid});
  Store(info_.Color, color);
}

void TPortBrush::SetHatch(std::uint8_t hatch, TColor color) {
  Store(info_.Kind, std::uint8_t{kBrushHatched});
  Store(info_.Hatch, hatch);
  Store(info_.Color, color);
}

void TPortBrush::SetKind3(std::uint8_t shade, TColor color, std::int32_t level) {
  Store(info_.Kind, std::uint8_t{kBrushShaded});
  Store(info_.Shade, shade);
  Store(info_.Color, color);
  Store(info_.Level, level);
}

TDeviceBrush TPortBrush::DeviceBrush() const {
  TDeviceBrush brush{.Style = TDeviceBrushStyle::Solid, .Color = info_.Color};
  if (info_.Kind == kBrushNone) brush.Style = TDeviceBrushStyle::Null;
  if (info_.Kind == kBrushHatched) {
    if (info_.Hatch == kHatchPattern) {
      brush.Style = TDeviceBrushStyle::Pattern;
      brush.Pattern = HalftoneBrushPattern();
    } else {
      brush.Style = TDeviceBrushStyle::Hatched;
      brush.Hatch = HatchStyleOf(info_.Hatch);
    }
  }
  return brush;
}

}  // namespace ventrolo
