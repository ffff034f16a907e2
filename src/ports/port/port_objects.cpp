#include "ports/port/port_objects.h"

#include <array>

namespace ventrolo {
namespace {

constexpr TBrushPattern kHalftone = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

constexpr std::array kHatches = {THatchStyle::BDiagonal, THatchStyle::Cross,      THatchStyle::DiagCross,
                                 THatchStyle::FDiagonal, THatchStyle::Horizontal, THatchStyle::Vertical};

TPenStyle ThinPenStyle(std::uint8_t style) {
  switch (style) {
    case kPenNone:
      return TPenStyle::Null;
    case kPenDash:
      return TPenStyle::Dash;
    case kPenDot:
      return TPenStyle::Dot;
    case kPenDashDot:
      return TPenStyle::DashDot;
    case kPenDashDotDot:
      return TPenStyle::DashDotDot;
    default:
      return TPenStyle::Solid;
  }
}

}  // namespace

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
  if (info_.Width != 0 && info_.Style != kPenNone) pen.Style = TPenStyle::InsideFrame;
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
  TDeviceBrush brush{.Style = TBrushStyle::Solid, .Color = info_.Color};
  if (info_.Kind == kBrushNone) brush.Style = TBrushStyle::Null;
  if (info_.Kind == kBrushHatched) {
    if (info_.Hatch == kHatchPattern) {
      brush.Style = TBrushStyle::Pattern;
      brush.Pattern = HalftoneBrushPattern();
    } else {
      brush.Style = TBrushStyle::Hatched;
      brush.Hatch = info_.Hatch < kHatches.size() ? kHatches[info_.Hatch] : THatchStyle::Horizontal;
    }
  }
  return brush;
}

}  // namespace ventrolo
