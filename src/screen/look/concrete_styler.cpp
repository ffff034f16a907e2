#include "screen/look/concrete_styler.h"

#include <optional>

#include "platform/ui/menus.h"
#include "platform/ui/window.h"
#include "ports/port/dc_port.h"
#include "screen/look/look_colors.h"
#include "screen/look/theme_manager.h"

namespace ventrolo {
namespace {

struct TStylerState {
  std::unique_ptr<TAppStyler> styler;
};

TStylerState& State() {
  static TStylerState state;
  return state;
}

std::unique_ptr<TAppStyler> MakeStyler(TStylerKind kind) {
  std::unique_ptr<TAppStyler> styler;
  if (kind == TStylerKind::System) {
    styler = std::make_unique<TUsualStyler>();
  } else {
    styler = std::make_unique<TGROffice2007Styler>();
  }
  return styler;
}

bool IsOfKind(const TAppStyler& styler, TStylerKind kind) {
  return kind == TStylerKind::System ? dynamic_cast<const TUsualStyler*>(&styler) != nullptr
                                     : dynamic_cast<const TGROffice2007Styler*>(&styler) != nullptr;
}

}  // namespace

TAppStyler& TConcreteStyler::Styler() {
  TStylerState& state = State();
  if (!state.styler) state.styler = MakeStyler(TStylerParams().Kind);
  return *state.styler;
}

bool TConcreteStyler::HasStyler() { return State().styler != nullptr; }

void TConcreteStyler::SetToolbarOptions(const TToolbarOptions& options) {
  Styler().SetToolbarOptions(options);
  Notify(false);
}

void TConcreteStyler::FillWhite(TDCPort& port, const TRect& rect) {
  TAppStyler::FillRectOnPort(&port, rect, named_colors::kWhite);
}

void TConcreteStyler::DrawBarGrip(TDeviceContext& dc, const TRect& rect, bool vertical) {
  const TDeviceBrush kept_brush = dc.Brush();
  const TDevicePen kept_pen = dc.Pen();
  dc.SetBrush({.Style = TDeviceBrushStyle::Solid, .Color = FaceColor()});
  dc.FillRect(rect);
  dc.SetPen(ColorPen(ShadowColor()));
  const std::int32_t right = rect.Width();
  const std::int32_t bottom = rect.Height();
  auto line = [&](TPoint a, TPoint b) {
    dc.MoveTo({rect.Left + a.X, rect.Top + a.Y});
    dc.LineTo({rect.Left + b.X, rect.Top + b.Y});
  };
  if (vertical) {
    line({0, 0}, {0, bottom});
    line({right - 1, 0}, {right - 1, bottom});
  } else {
    line({0, 0}, {right, 0});
    line({0, bottom - 1}, {right, bottom - 1});
  }
  dc.SetPen(kept_pen);
  dc.SetBrush(kept_brush);
}

void TConcreteStyler::Notify(bool kind_changed) { TQORThemeMgr::BroadcastStyleChange(kind_changed); }

void TConcreteStyler::Refresh() {
  TStylerState& state = State();
  bool changed = true;
  if (state.styler) {
    const TStylerKind kind = TStylerParams().Kind;
    if (IsOfKind(*state.styler, kind)) {
      changed = state.styler->ReloadSettings();
    } else {
      // The next use makes the new kind.
      state.styler.reset();
    }
  }
  const std::vector<ui::WindowHandle> windows = ui::TopLevelWindows();
  for (const ui::WindowHandle window : windows) {
    ui::DeliverLookChanged(window);
  }
  if (!changed) return;
  for (const ui::WindowHandle window : windows) {
    if (!ui::IsWindow(window) || !ui::IsWindowVisible(window)) continue;
    ui::InvalidateWindow(window);
    for (const ui::WindowHandle child : ui::ChildWindows(window)) ui::InvalidateWindow(child);
  }
  ui::RepaintMenus();
}

void TConcreteStyler::Release() { State().styler.reset(); }

TStyleDlgHelper::TStyleDlgHelper() {
  params_[kLoaded] = TOffice2007StyleParams::DefaultSet();
  params_[kSaved] = params_[kLoaded];
  params_[kEdited] = params_[kLoaded];
  kinds_[kSaved] = kinds_[kLoaded];
  kinds_[kEdited] = kinds_[kLoaded];
}

bool TStyleDlgHelper::IsModified() const {
  return !params_[kSaved].SameAs(params_[kEdited]) || !kinds_[kSaved].SameKind(kinds_[kEdited]);
}

void TStyleDlgHelper::SaveSet(std::size_t index) {
  params_[index].SaveStyleBin();
  kinds_[index].Save();
  TConcreteStyler::Notify(!kinds_[index].SameKind(kinds_[kSaved]));
}

void TStyleDlgHelper::Apply() {
  SaveSet(kEdited);
  params_[kSaved] = params_[kEdited];
  kinds_[kSaved] = kinds_[kEdited];
}

}  // namespace ventrolo
