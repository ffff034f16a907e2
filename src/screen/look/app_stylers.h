// The stylers: what paints the parts of the user interface that the program draws itself (workspace and
// dialog backgrounds, menu bars and popup menus, toolbar buttons and highlights, separators, tabs, spin
// buttons) and answers the colours of the look. The system styler paints with the desktop's colours, the
// gradient styler with the elements and colours of the style parameter set. One styler serves the process;
// callers reach it through TConcreteStyler.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "screen/look/gradients.h"
#include "screen/look/menu_animation.h"
#include "screen/look/style_params.h"

namespace ventrolo {

class TDCPort;

struct TToolbarOptions {
  bool GrayScale = false;
  bool ColoredHilight = false;
  std::uint8_t Third = 1;
  friend bool operator==(const TToolbarOptions&, const TToolbarOptions&) = default;
};

/// How an entry of a bar or menu is highlighted.
enum THighlightKind : std::uint8_t { kHighlightNone = 0, kHighlightHot = 1, kHighlightOpen = 2 };

class TAppStyler {
 public:
  TAppStyler() = default;
  virtual ~TAppStyler() = default;
  TAppStyler(const TAppStyler&) = delete;
  TAppStyler& operator=(const TAppStyler&) = delete;

  /// A colour of the look by its index (TStyleColor).
  virtual TColor ElementColor(std::uint8_t index) const = 0;
  virtual TGradientRecord GetElementGradient(std::uint8_t index) const = 0;
  virtual void PaintElement(TDeviceContext& dc, const TRect& rect, std::uint8_t index) = 0;
  virtual void FillWorkspace(TDCPort& port, const TRect& rect) = 0;
  /// True when it painted.
  virtual bool FillDialogBackground(TDeviceContext& dc, const TRect& rect) = 0;
  virtual void FillTabBackground(TDCPort& port, const TRect& rect) = 0;
  /// The background of a bar or popup entry.
  virtual void FillBarBackground(TDeviceContext& dc, const TRect& rect, bool on_bar, bool enabled,
                                 std::uint8_t highlight) = 0;
  virtual void DrawSeparator(TDCPort& port, const TRect& rect) = 0;
  /// An element with both halves turned to the direction, laid out over gradient and painted inside clip.
  virtual void FillElement(TDeviceContext& dc, const TRect& gradient, const TRect& clip, std::uint8_t direction,
                           std::uint8_t index) = 0;
  virtual void FillButtonHighlight(TDeviceContext& dc, const TRect& gradient, const TRect& clip, bool active,
                                   bool pressed, bool hot, std::uint8_t direction, std::uint8_t index) = 0;
  virtual void DrawSpinButton(TDCPort& port, const TRect& rect, bool up, bool enabled, bool pressed) = 0;
  virtual void DrawTab(TDeviceContext& dc, const TRect& rect, bool at_bottom, bool hot, bool active, bool grouped) = 0;
  /// True when something changed.
  virtual bool ReloadSettings() { return false; }
  virtual bool IsGradientStyle() const { return false; }
  /// Whether a control shows its parent's colour: by its own flag, else by comparing the colours.
  virtual bool UsesParentColor(bool parent_color_flag, std::optional<TColor> parent, TColor own) const = 0;
  virtual TToolbarOptions GetToolbarOptions() const = 0;
  virtual void SetToolbarOptions(const TToolbarOptions& options) = 0;

  /// No pen, a solid brush of the colour, the rectangle; nothing without a port.
  static void FillRectOnPort(TDCPort* port, const TRect& rect, TColor color);
  /// Two one-pixel lines across the middle, the second one pixel lower.
  static void DrawEtchedLine(TDCPort& port, const TRect& rect, TColor first, TColor second);
};

class TUsualStyler : public TAppStyler {
 public:
  TUsualStyler();

  TColor ElementColor(std::uint8_t index) const override;
  TGradientRecord GetElementGradient(std::uint8_t index) const override;
  void PaintElement(TDeviceContext&, const TRect&, std::uint8_t) override {}
  void FillWorkspace(TDCPort& port, const TRect& rect) override;
  bool FillDialogBackground(TDeviceContext&, const TRect&) override { return false; }
  void FillTabBackground(TDCPort& port, const TRect& rect) override;
  void FillBarBackground(TDeviceContext& dc, const TRect& rect, bool on_bar, bool enabled,
                         std::uint8_t highlight) override;
  void DrawSeparator(TDCPort& port, const TRect& rect) override;
  void FillElement(TDeviceContext& dc, const TRect& gradient, const TRect& clip, std::uint8_t direction,
                   std::uint8_t index) override;
  void FillButtonHighlight(TDeviceContext& dc, const TRect& gradient, const TRect& clip, bool active, bool pressed,
                           bool hot, std::uint8_t direction, std::uint8_t index) override;
  void DrawSpinButton(TDCPort& port, const TRect& rect, bool up, bool enabled, bool pressed) override;
  void DrawTab(TDeviceContext& dc, const TRect& rect, bool at_bottom, bool hot, bool active, bool grouped) override;
  bool ReloadSettings() override;
  bool UsesParentColor(bool, std::optional<TColor>, TColor) const override { return false; }
  TToolbarOptions GetToolbarOptions() const override { return options_; }
  void SetToolbarOptions(const TToolbarOptions& options) override;

  /// "Common Settings\ToolBars": "GrayScale" and "ColoredHilight".
  static TToolbarOptions ReadToolbarOptions();

 private:
  TToolbarOptions options_;
};

class TGROffice2007Styler : public TAppStyler {
 public:
  TGROffice2007Styler();
  ~TGROffice2007Styler() override;

  TColor ElementColor(std::uint8_t index) const override;
  TGradientRecord GetElementGradient(std::uint8_t index) const override;
  void PaintElement(TDeviceContext& dc, const TRect& rect, std::uint8_t index) override;
  void FillWorkspace(TDCPort& port, const TRect& rect) override;
  bool FillDialogBackground(TDeviceContext& dc, const TRect& rect) override;
  void FillTabBackground(TDCPort& port, const TRect& rect) override;
  void FillBarBackground(TDeviceContext& dc, const TRect& rect, bool on_bar, bool enabled,
                         std::uint8_t highlight) override;
  void DrawSeparator(TDCPort& port, const TRect& rect) override;
  void FillElement(TDeviceContext& dc, const TRect& gradient, const TRect& clip, std::uint8_t direction,
                   std::uint8_t index) override;
  void FillButtonHighlight(TDeviceContext& dc, const TRect& gradient, const TRect& clip, bool active, bool pressed,
                           bool hot, std::uint8_t direction, std::uint8_t index) override;
  void DrawSpinButton(TDCPort& port, const TRect& rect, bool up, bool enabled, bool pressed) override;
  void DrawTab(TDeviceContext& dc, const TRect& rect, bool at_bottom, bool hot, bool active, bool grouped) override;
  bool ReloadSettings() override;
  bool IsGradientStyle() const override { return true; }
  bool UsesParentColor(bool parent_color_flag, std::optional<TColor> parent, TColor own) const override;
  TToolbarOptions GetToolbarOptions() const override { return {}; }
  void SetToolbarOptions(const TToolbarOptions&) override {}

  const TOffice2007StyleParams& Params() const { return params_; }
  TGRBrushCache& BrushCache() { return brushes_; }

 private:
  /// The record's gradient over rect, painted inside clip.
  void PaintGradient(TDeviceContext& dc, const TRect& rect, const TGradientRecord& record, const TRect& clip);

  TOffice2007StyleParams params_;
  TGRBrushCache brushes_;
  TMenuAnimationGuard animation_;
};

}  // namespace ventrolo
