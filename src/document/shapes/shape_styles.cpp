#include "document/shapes/shape_styles.h"

#include "document/styles/style_defaults.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

void TDropShadow::Gather(bool& first, TShadowInfo& info) const {
  const bool has = Brush != nullptr;
  if (first) {
    info = has ? TShadowInfo{kShadowOn, Brush->Info.Color, DX, DY} : TShadowInfo{kShadowNone, 0, DX, DY};
  } else if (info.Mode == kShadowNone) {
    if (has) info = {kShadowMixed, Brush->Info.Color, DX, DY};
  } else if (!has) {
    info.Mode = kShadowMixed;
  } else {
    if (info.DX != DX) info.DX = kMixedSize;
    if (info.DY != DY) info.DY = kMixedSize;
    if (info.Color != Brush->Info.Color) info.Color = kMixedColor;
  }
  first = false;
}

void TDropShadow::Apply(TPicture* owner, const TShadowInfo& info) {
  if (info.Mode == kShadowNone) {
    ReplaceStyle<TBrushStyle>(owner, Brush, nullptr);
    return;
  }
  if (info.Mode != kShadowOn && info.Mode != kShadowMixed) return;
  if (info.Mode == kShadowMixed && !Brush) return;
  TGrBrushInfo fill = DefaultBrushInfo();
  fill.Color = kDefaultShadowColor;
  if (Brush) fill = Brush->Info;
  if (info.Color != kMixedColor) fill.Color = info.Color;
  const TBrushStyle style(fill);
  ReplaceStyle(owner, Brush, &style);
  if (info.DX != kMixedSize) DX = info.DX;
  if (info.DY != kMixedSize) DY = info.DY;
}

void TDropShadow::ExtendBounds(TRect& rect) const {
  if (!Brush) return;
  std::int32_t& x = DX <= 0 ? rect.Left : rect.Right;
  std::int32_t& y = DY <= 0 ? rect.Top : rect.Bottom;
  x = SaturatedAdd(x, DX);
  y = SaturatedAdd(y, DY);
}

void GatherPenBrush(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record, const TPenStyle* pen,
                    const TBrushStyle* brush) {
  if (styleKind == kStylePen) {
    TGrPenInfo* info = record.Get<TGrPenInfo>();
    if (!info || !pen) return;
    if (first) {
      *info = pen->Info;
    } else {
      MergePenInfo(*info, pen->Info);
    }
    first = false;
  } else if (styleKind == kStyleBrush) {
    TGrBrushInfo* info = record.Get<TGrBrushInfo>();
    if (!info || !brush) return;
    if (first) {
      *info = brush->Info;
    } else {
      MergeBrushInfo(*info, brush->Info);
    }
    first = false;
  }
}

void ApplyPenBrush(TPicture* owner, std::uint8_t styleKind, const TStyleRecordRef& record, TPenStyle*& pen,
                   TBrushStyle*& brush) {
  if (styleKind == kStylePen) {
    const TGrPenInfo* info = record.Get<TGrPenInfo>();
    if (!info || !pen) return;
    TGrPenInfo changed = pen->Info;
    ApplyPenInfo(changed, *info);
    const TPenStyle style(changed);
    ReplaceStyle(owner, pen, &style);
  } else if (styleKind == kStyleBrush) {
    const TGrBrushInfo* info = record.Get<TGrBrushInfo>();
    if (!info || !brush) return;
    TGrBrushInfo changed = brush->Info;
    ApplyBrushInfo(changed, *info);
    const TBrushStyle style(changed);
    ReplaceStyle(owner, brush, &style);
  }
}

void SelectPen(TGraphPort& port, const TPenStyle& pen, float scale) {
  port.Pen().SetInfo(pen.Info);
  ApplyPenStyle(port, pen.Info.Width, scale);
}

bool SelectShadowStyles(TGraphPort& port, const TPenStyle* pen, const TBrushStyle* brush, const TDropShadow& shadow,
                        float scale) {
  if (!shadow.Brush || !(IsVisible(pen) || IsVisible(brush))) return false;
  if (IsVisible(brush)) {
    port.Pen().SetNone();
    port.Brush().SetInfo(shadow.Brush->Info);
  } else {
    port.Brush().SetNone();
    SelectPen(port, *pen, scale);
    port.Pen().SetColor(shadow.Brush->Info.Color);
  }
  return true;
}

TRRect DrawBoundsOf(TRRect bounds) {
  if (bounds.Right == bounds.Left) bounds.Right = bounds.Left + 1;
  if (bounds.Bottom == bounds.Top) bounds.Bottom = bounds.Top + 1;
  return bounds;
}

TRect StyledBoundsRect(const TRRect& ordered, const TPenStyle* pen, const TDropShadow& shadow) {
  TRect r = RRectToRect(ordered);
  if (IsVisible(pen)) {
    const std::int32_t grow = pen->Info.Width / 2 + 1;
    InflateRectSigned(r, grow, grow);
  }
  shadow.ExtendBounds(r);
  return r;
}

bool BoundsInRect(const TRRect& ordered, const TRect& rect) {
  TRect own = RRectToRect(ordered);
  if (own.IsEmpty()) {
    own.Right = SaturatedAdd(own.Right, 1);
    own.Bottom = SaturatedAdd(own.Bottom, 1);
  }
  return UnionRect(own, rect) == rect;
}

std::int32_t PenReach(std::int32_t tolerance, const TPenStyle* pen) {
  return IsVisible(pen) ? SaturatedAdd(tolerance, pen->Info.Width / 2) : tolerance;
}

TRopGuard::TRopGuard(TGraphPort& port, std::int32_t mode) : port_(port), active_(port.IsDevicePort()) {
  if (active_) saved_ = port_.SetRop(mode);
}

TRopGuard::~TRopGuard() {
  if (active_) port_.SetRop(saved_);
}

}  // namespace ventrolo
