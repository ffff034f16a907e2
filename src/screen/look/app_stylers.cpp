#include "screen/look/app_stylers.h"

#include <algorithm>

#include "base/settings.h"
#include "ports/port/dc_port.h"
#include "ports/port/port_geometry.h"
#include "screen/look/image_lists.h"
#include "screen/look/look_colors.h"

namespace ventrolo {
namespace {

constexpr std::string_view kToolbarsKey = "Common Settings\\ToolBars";
constexpr std::string_view kGrayScaleValue = "GrayScale";
constexpr std::string_view kColoredHilightValue = "ColoredHilight";

using S = TSystemColor;

/// The desktop colour that the system styler answers for each colour of the look.
constexpr std::array<TSystemColor, kStyleColorCount> kSystemColorOfIndex = {
    S::ButtonFace,    S::ButtonHighlight, S::ButtonShadow, S::DarkShadow3D,        S::ButtonText,
    S::MenuText,      S::MenuText,        S::MenuText,     S::Highlight,           S::ButtonShadow,
    S::ActiveCaption, S::InactiveCaption, S::CaptionText,  S::InactiveCaptionText, S::Highlight,
    S::ButtonFace,    S::HighlightText,   S::Highlight,    S::Highlight,           S::Highlight,
    S::Highlight,     S::Highlight,       S::Highlight,    S::ButtonFace,          S::MenuText,
    S::ButtonFace,    S::MenuText,        S::ButtonFace,   S::ButtonFace};

TColor Sys(TSystemColor which) { return ResolveColor(SystemColorRef(which)); }

void FillOn(TDeviceContext& dc, const TRect& rect, const TDeviceBrush& brush) {
  const TDeviceBrush kept = dc.Brush();
  dc.SetBrush(brush);
  dc.FillRect(rect);
  dc.SetBrush(kept);
}

}  // namespace

void TAppStyler::FillRectOnPort(TDCPort* port, const TRect& rect, TColor color) {
  if (!port) return;
  port->Pen().SetNone();
  port->Brush().SetSolid(color);
  port->FillRect(rect);
}

void TAppStyler::DrawEtchedLine(TDCPort& port, const TRect& rect, TColor first, TColor second) {
  const std::int32_t y = (rect.Top + rect.Bottom) / 2;
  port.Pen().SetSolid(0, first);
  port.Line(rect.Left + 2, y, rect.Right - 2, y);
  port.Pen().SetSolid(0, second);
  port.Line(rect.Left + 2, y + 1, rect.Right - 2, y + 1);
}

TUsualStyler::TUsualStyler() : options_(ReadToolbarOptions()) {}

TToolbarOptions TUsualStyler::ReadToolbarOptions() {
  TToolbarOptions options;
  options.GrayScale = UserRegReadBoolDef(kToolbarsKey, kGrayScaleValue, false);
  options.ColoredHilight = UserRegReadBoolDef(kToolbarsKey, kColoredHilightValue, false);
  options.Third = 1;
  return options;
}

TColor TUsualStyler::ElementColor(std::uint8_t index) const {
  if (index >= kStyleColorCount) return 0;
  return index == kStyleHighlightFrame ? HighlightColor() : Sys(kSystemColorOfIndex[index]);
}

TGradientRecord TUsualStyler::GetElementGradient(std::uint8_t) const {
  TGradientRecord record;
  record.Steps = 0;
  record.Parts = 2;
  record.Half[0] = {kGradientVertical, kGradientLinear, 0, 0};
  record.Half[1] = record.Half[0];
  return record;
}

void TUsualStyler::FillWorkspace(TDCPort& port, const TRect& rect) {
  FillRectOnPort(&port, rect, Sys(S::AppWorkspace));
}

void TUsualStyler::FillTabBackground(TDCPort& port, const TRect& rect) {
  FillRectOnPort(&port, rect, ElementColor(kStyleShadow));
}

void TUsualStyler::FillBarBackground(TDeviceContext& dc, const TRect& rect, bool on_bar, bool enabled,
                                     std::uint8_t highlight) {
  FillOn(dc, rect, BarBackgroundBrush(enabled, highlight, on_bar));
}

void TUsualStyler::DrawSeparator(TDCPort& port, const TRect& rect) {
  DrawEtchedLine(port, rect, Sys(S::ButtonShadow), Sys(S::ButtonHighlight));
}

void TUsualStyler::FillElement(TDeviceContext& dc, const TRect&, const TRect& clip, std::uint8_t, std::uint8_t) {
  FillOn(dc, clip, StyleFaceBrush());
}

void TUsualStyler::FillButtonHighlight(TDeviceContext& dc, const TRect&, const TRect& clip, bool active, bool pressed,
                                       bool hot, std::uint8_t, std::uint8_t) {
  TDeviceBrush brush;
  ButtonHighlightBrush(active, pressed, hot, brush);
  FillOn(dc, clip, brush);
}

void TUsualStyler::DrawSpinButton(TDCPort& port, const TRect& rect, bool up, bool enabled, bool pressed) {
  ventrolo::DrawSpinButton(port, rect, up, enabled, pressed);
}

void TUsualStyler::DrawTab(TDeviceContext& dc, const TRect& rect, bool, bool hot, bool active, bool) {
  FillOn(dc, rect, ColorBrush(active ? named_colors::kWhite : ElementColor(hot ? kStyleLight : kStyleFace)));
}

bool TUsualStyler::ReloadSettings() {
  const TToolbarOptions fresh = ReadToolbarOptions();
  if (fresh.GrayScale == options_.GrayScale && fresh.ColoredHilight == options_.ColoredHilight) return false;
  options_ = fresh;
  return true;
}

void TUsualStyler::SetToolbarOptions(const TToolbarOptions& options) {
  options_ = options;
  UserRegWriteBool(kToolbarsKey, kColoredHilightValue, options.ColoredHilight);
  UserRegWriteBool(kToolbarsKey, kGrayScaleValue, options.GrayScale);
}

TGROffice2007Styler::TGROffice2007Styler() : params_(TOffice2007StyleParams::DefaultSet()) {}

TGROffice2007Styler::~TGROffice2007Styler() = default;

void TGROffice2007Styler::PaintGradient(TDeviceContext& dc, const TRect& rect, const TGradientRecord& record,
                                        const TRect& clip) {
  if (const auto filler = CreateGradientFiller(record, brushes_)) filler->Paint(dc, rect, clip);
}

TColor TGROffice2007Styler::ElementColor(std::uint8_t index) const {
  return index < kStyleColorCount ? params_.Colors[index] : 0;
}

TGradientRecord TGROffice2007Styler::GetElementGradient(std::uint8_t index) const {
  return index < kStyleElementCount ? params_.Elements[index] : TGradientRecord{};
}

void TGROffice2007Styler::PaintElement(TDeviceContext& dc, const TRect& rect, std::uint8_t index) {
  PaintGradient(dc, rect, GetElementGradient(index), rect);
}

void TGROffice2007Styler::FillWorkspace(TDCPort& port, const TRect& rect) {
  if (!port.DC()) return;
  PaintGradient(*port.DC(), rect, GetElementGradient(kElementWorkspace), rect);
  if (port.Recording()) port.AddRecordedBounds(rect);
}

bool TGROffice2007Styler::FillDialogBackground(TDeviceContext& dc, const TRect& rect) {
  PaintGradient(dc, rect, GetElementGradient(kElementDialog), rect);
  return true;
}

void TGROffice2007Styler::FillTabBackground(TDCPort& port, const TRect& rect) {
  if (port.DC()) PaintGradient(*port.DC(), rect, GetElementGradient(kElementTabBack), rect);
}

void TGROffice2007Styler::FillBarBackground(TDeviceContext& dc, const TRect& rect, bool on_bar, bool enabled,
                                            std::uint8_t highlight) {
  std::uint8_t element = kElementPopupMenu;
  if (on_bar) {
    element = highlight == kHighlightOpen && enabled ? kElementOpenBarItem : kElementMenuBar;
  } else if (highlight == kHighlightHot && enabled) {
    element = kElementHotPopupItem;
  }
  PaintGradient(dc, rect, GetElementGradient(element), rect);
}

void TGROffice2007Styler::DrawSeparator(TDCPort& port, const TRect& rect) {
  const TGradientHalf& half = params_.Elements[kElementPopupMenu].Half[0];
  const TColor from = ResolveColor(half.From);
  const TColor to = ResolveColor(half.To);
  const TColor darkest = RGBColor(std::min(RedOf(from), RedOf(to)), std::min(GreenOf(from), GreenOf(to)),
                                  std::min(BlueOf(from), BlueOf(to)));
  const std::int32_t y = (rect.Top + rect.Bottom) / 2;
  port.Pen().SetSolid(0, DarkerColor(darkest));
  port.Line(rect.Left + 2, y, rect.Right - 2, y);
}

void TGROffice2007Styler::FillElement(TDeviceContext& dc, const TRect& gradient, const TRect& clip,
                                      std::uint8_t direction, std::uint8_t index) {
  TGradientRecord record = GetElementGradient(index);
  record.Half[0].Direction = direction;
  record.Half[1].Direction = direction;
  PaintGradient(dc, gradient, record, clip);
}

void TGROffice2007Styler::FillButtonHighlight(TDeviceContext& dc, const TRect& gradient, const TRect& clip, bool, bool,
                                              bool, std::uint8_t direction, std::uint8_t index) {
  FillElement(dc, index == kElementToolbar ? gradient : clip, clip, direction, index);
}

void TGROffice2007Styler::DrawSpinButton(TDCPort& port, const TRect& rect, bool up, bool enabled, bool pressed) {
  ventrolo::DrawSpinButton(port, rect, up, enabled, pressed);
}

void TGROffice2007Styler::DrawTab(TDeviceContext& dc, const TRect& rect, bool at_bottom, bool hot, bool active,
                                  bool grouped) {
  std::uint8_t element = kElementTabActive;
  if (!active) {
    element = hot ? (grouped ? kElementTabHotGroup : kElementTabHot)
                  : (grouped ? kElementTabInactiveGroup : kElementTabInactive);
  }
  const TGradientRecord& record = params_.Elements[element];
  TRect body = rect;
  TRect edge = rect;
  if (at_bottom) {
    body.Top += 1;
    edge = {rect.Left + 1, rect.Top, rect.Right - 1, rect.Top + 1};
  } else {
    body.Bottom -= 1;
    edge = {rect.Left + 1, rect.Bottom - 1, rect.Right - 1, rect.Bottom};
  }
  if (record.Half[0].Direction == kGradientVertical) {
    // The edge continues the gradient in one colour.
    const TColor color = at_bottom ? record.Half[0].From : (record.Parts == 1 ? record.Half[0].To : record.Half[1].To);
    FillOn(dc, edge, brushes_.GetBrush(color));
  } else {
    PaintGradient(dc, edge, record, edge);
  }
  PaintGradient(dc, body, record, body);
}

bool TGROffice2007Styler::ReloadSettings() {
  TOffice2007StyleParams fresh = TOffice2007StyleParams::DefaultSet();
  if (fresh.SameAs(params_)) return false;
  params_ = fresh;
  return true;
}

bool TGROffice2007Styler::UsesParentColor(bool parent_color_flag, std::optional<TColor> parent, TColor own) const {
  if (parent_color_flag) return true;
  return parent && *parent == own;
}

}  // namespace ventrolo
