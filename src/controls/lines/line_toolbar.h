// A toolbar on a line: the control that frames it and the toolbar itself, which draws no background of its
// own, takes its look from its line, keeps its hidden tools in the line's hidden list and closes the line's
// chevron window after a click.
#pragma once

#include <cstdint>
#include <memory>

#include "controls/lines/line_control.h"
#include "controls/toolbar/base_toolbar.h"

namespace ventrolo {

class TSLToolBar;

/// The rectangle in which a line toolbar lays out its tools: every tool fits.
inline constexpr TRect kLineToolBarRect{0, 0, 10000, 10000};

class TSLToolBarControl : public TSLControl {
 public:
  /// An empty resource name gives a toolbar without tools.
  TSLToolBarControl(Control* parent, TStatusLine* line, const TResId& resName);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  bool CommandEvent(const ui::TCommandEvent& event) override;

  /// A child window object of the control.
  TSLToolBar* ToolBar = nullptr;

  std::int32_t GetWidth() override;
  std::int32_t GetHeight() override;
  bool HasCommand(std::uint16_t command) override;
  bool SetHidden(std::uint16_t command, bool hidden) override;
  void EnableCommand(std::uint16_t command, bool enable) override;
  void EnableControl(bool enable) override;
  void CheckCommand(std::uint16_t command, bool check) override;
  bool IsPaintLocked() override;
  void BeginUpdate() override;
  void EndUpdate(bool redraw) override;

  /// Hides or shows the tool; its command follows into the line's hidden list. Answers whether it changed.
  bool SetToolHidden(TTool& tool, bool hidden);
  /// Lays the toolbar out again and sizes the control to it, keeping its place.
  void RelayoutToolBar();

 private:
  void SizeEvent(const ui::TSizeEvent& event) override;
  void PlaceToolBar();
};

class TSLToolBar : public TBaseToolbar {
 public:
  /// Use TBaseToolbar::Make, which loads the tools once the object is whole.
  TSLToolBar(Control* parent, TStatusLine* line, const TResId& resName);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  /// The window above the line: it decides whether the toolbar tracks the mouse.
  ui::Control* OwnerWindow = nullptr;
  /// The line of the toolbar control (or the chevron window that shows it).
  TStatusLine* Line;

  void PaintBackground(TDeviceContext& dc) override;
  bool DrawsBorderLine() override { return false; }
  void LoadTools() override;
  bool HideRedundantSpacers() override { return false; }
  bool CanTrackHot() override;
  void LoadState() override;
  void ResetHidden() override;
  /// The line shows and hides the tools of its hidden list itself.
  void ApplyProhibited(TTool&, bool) override {}
  /// The line's look stands for the toolbar's own.
  TToolbarStyler& GetStyler() override;
  /// The line decides which tools are hidden.
  void ReapplyProhibited();

 protected:
  /// The line's background, continued across the toolbar.
  void FillBackground(TDeviceContext& dc) override;

 private:
  bool PointerEvent(const ui::TPointerEvent& event) override;
};

}  // namespace ventrolo
