// The one styler of the process and the front end through which toolbars, panels, menus and dialogs reach
// it. The styler is made on first use from the installation's styler kind. A style change is saved, then
// announced to every running program (Notify); each of them refreshes: it replaces or reloads its styler and
// has all its windows and menus drawn again (Refresh).
#pragma once

#include <array>
#include <memory>

#include "screen/look/app_stylers.h"

namespace ventrolo {

class TConcreteStyler {
 public:
  static TAppStyler& Styler();
  /// Whether a styler exists now.
  static bool HasStyler();

  static TColor ElementColor(std::uint8_t index) { return Styler().ElementColor(index); }
  static TColor FaceColor() { return ElementColor(kStyleFace); }
  static TColor LightColor() { return ElementColor(kStyleLight); }
  static TColor ShadowColor() { return ElementColor(kStyleShadow); }
  static TColor DarkShadowColor() { return ElementColor(kStyleDarkShadow); }
  static TColor TextColor() { return ElementColor(kStyleText); }
  static void FillWorkspace(TDCPort& port, const TRect& rect) { Styler().FillWorkspace(port, rect); }
  static bool FillDialogBackground(TDeviceContext& dc, const TRect& rect) {
    return Styler().FillDialogBackground(dc, rect);
  }
  static void FillBarBackground(TDeviceContext& dc, const TRect& rect, bool on_bar, bool enabled,
                                std::uint8_t highlight) {
    Styler().FillBarBackground(dc, rect, on_bar, enabled, highlight);
  }
  static void DrawSeparator(TDCPort& port, const TRect& rect) { Styler().DrawSeparator(port, rect); }
  static void FillElement(TDeviceContext& dc, const TRect& gradient, const TRect& clip, std::uint8_t direction,
                          std::uint8_t index) {
    Styler().FillElement(dc, gradient, clip, direction, index);
  }
  static void FillButtonHighlight(TDeviceContext& dc, const TRect& gradient, const TRect& clip, bool active,
                                  bool pressed, bool hot, std::uint8_t direction, std::uint8_t index) {
    Styler().FillButtonHighlight(dc, gradient, clip, active, pressed, hot, direction, index);
  }
  static void DrawSpinButton(TDCPort& port, const TRect& rect, bool up, bool enabled, bool pressed) {
    Styler().DrawSpinButton(port, rect, up, enabled, pressed);
  }
  static bool IsGradientStyle() { return Styler().IsGradientStyle(); }
  static TToolbarOptions GetToolbarOptions() { return Styler().GetToolbarOptions(); }
  static void SetToolbarOptions(const TToolbarOptions& options);
  static void FillWhite(TDCPort& port, const TRect& rect);
  /// A face-coloured grip with shadow lines along its long sides.
  static void DrawBarGrip(TDeviceContext& dc, const TRect& rect, bool vertical);

  /// Tells every running program of the change; each, this one too, refreshes.
  static void Notify(bool kind_changed);
  /// Replaces the styler when the stored kind differs, else reloads its settings; then draws every window
  /// and menu again when something changed.
  static void Refresh();
  /// Frees the styler; at shutdown and in tests.
  static void Release();
};

/// The state behind the style settings dialog: as loaded, as saved, as edited.
class TStyleDlgHelper {
 public:
  TStyleDlgHelper();

  TOffice2007StyleParams& EditedParams() { return params_[kEdited]; }
  TStylerParams& EditedStylerParams() { return kinds_[kEdited]; }
  bool IsModified() const;
  /// Writes set and kind of the index and announces the change.
  void SaveSet(std::size_t index);
  void SaveRegistrySet() { SaveSet(kLoaded); }
  void SaveEditedSet() { SaveSet(kEdited); }
  /// Saves the edited state, which becomes the saved one.
  void Apply();

 private:
  static constexpr std::size_t kLoaded = 0;
  static constexpr std::size_t kSaved = 1;
  static constexpr std::size_t kEdited = 2;
  std::array<TOffice2007StyleParams, 3> params_;
  std::array<TStylerParams, 3> kinds_;
};

}  // namespace ventrolo
