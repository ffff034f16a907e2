// The title bar that a floating panel draws itself. The desktop's own frame has no room for buttons of the
// program, so a panel without a frame carries this bar along its top edge: its title, its close button and
// the caption buttons added to it, right to left. Dragging the bar moves the panel.
//
// A caption button owns its place in the bar and is told of clicks; the hide-panel button collapses the
// panel to its bar and expands it again, and can keep that state in the settings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/check_controls.h"
#include "platform/ui/form.h"

namespace ventrolo {

class TDCPort;
class TQORCaptionBar;

/// What a panel that wants to know hears from its hide-panel button, before and after the button collapses
/// or expands it.
class ICollapsingPanel {
 public:
  virtual void CollapseChanging(bool collapsing) = 0;
  virtual void CollapseChanged(bool collapsed) = 0;

 protected:
  ~ICollapsingPanel() = default;
};

/// The settings of the hide-panel button below its key.
inline constexpr std::string_view kHideButtonPressedValue = "HideButtonPressed";
inline constexpr std::string_view kHideButtonSavedHeightValue = "HideButtonSavedHeight";

class TQORCaptionButton {
 public:
  /// The button's look: pressed, under the pointer, on an inactive panel.
  static constexpr std::uint8_t kPressed = 1;
  static constexpr std::uint8_t kHot = 2;
  static constexpr std::uint8_t kInactive = 4;

  /// The bar takes the button, to the left of those it holds.
  explicit TQORCaptionButton(TQORCaptionBar& bar);
  virtual ~TQORCaptionButton();
  TQORCaptionButton(const TQORCaptionButton&) = delete;
  TQORCaptionButton& operator=(const TQORCaptionButton&) = delete;

  /// Tells OnButtonClick; kinds with an action of their own do it instead.
  virtual void Click();
  /// Draws the glyph inside the bounds.
  virtual void PaintGlyph(TDCPort& port, const TRect& bounds) const = 0;
  virtual std::string Tip() const { return {}; }

  /// Unique among the buttons of the run; what a hit test of the bar answers over this button.
  std::uint16_t HitCode() const { return hitCode_; }
  /// In the bar's client coordinates.
  const TRect& Bounds() const { return bounds_; }
  std::uint8_t State() const { return state_; }
  ui::Form& Form() const;
  TQORCaptionBar& Bar() const { return bar_; }

  std::function<void()> OnButtonClick;

 private:
  friend class TQORCaptionBar;

  TQORCaptionBar& bar_;
  std::uint16_t hitCode_;
  TRect bounds_{};
  std::uint8_t state_ = 0;
};

/// Closes the panel.
class TQORCloseCaptionButton : public TQORCaptionButton {
 public:
  using TQORCaptionButton::TQORCaptionButton;
  void Click() override;
  void PaintGlyph(TDCPort& port, const TRect& bounds) const override;
  std::string Tip() const override { return "Close"; }
};

/// Collapses the panel to its title bar and expands it again.
class TQORHidePanelButton : public TQORCaptionButton {
 public:
  using TQORCaptionButton::TQORCaptionButton;
  void Click() override { Toggle(); }
  void PaintGlyph(TDCPort& port, const TRect& bounds) const override;
  std::string Tip() const override { return collapsed_ ? "Show the panel" : "Hide the panel"; }

  bool Collapsed() const { return collapsed_; }
  /// A maximized or minimized panel is first shown normally. Collapsing keeps the size it had; expanding
  /// gives it back. A panel that is an ICollapsingPanel hears of it before and after.
  void SetCollapsed(bool collapsed);
  void Toggle() { SetCollapsed(!collapsed_); }
  /// Under the key, or "Common Settings\Dialogs\" and the panel's class name when it is empty.
  void SaveState(std::string_view key) const;
  /// Changes nothing unless both values are stored; the stored height is given back by the next expansion.
  void LoadState(std::string_view key);
  std::int32_t SavedWidth() const { return savedWidth_; }
  std::int32_t SavedHeight() const { return savedHeight_; }

 private:
  std::string StateKey(std::string_view key) const;

  bool collapsed_ = false;
  std::int32_t savedWidth_ = 0;
  std::int32_t savedHeight_ = 0;
};

class TQORCaptionBar : public ui::Panel {
 public:
  /// Along the top of the form, which owns it; with a close button.
  explicit TQORCaptionBar(ui::Form& form);
  ~TQORCaptionBar() override;

  static const ui::MessageClass& StaticClass();
  const ui::MessageClass& Class() const override { return StaticClass(); }

  bool PointerEvent(const ui::TPointerEvent& event) override;
  void PaintEvent(const ui::TPaintEvent& event) override;

  /// The height of the bar, which is what a collapsed panel keeps of itself.
  static std::int32_t BarHeight();
  /// As wide as the form's client area again; the buttons follow the right edge.
  void FitToForm();
  /// The button's hit code over a button, 0 elsewhere.
  std::uint16_t HitTest(TPoint point) const;
  void SetInactive(bool inactive);

  ui::Form& OwnerForm() const { return form_; }
  const std::vector<TQORCaptionButton*>& Buttons() const { return buttons_; }
  TQORCloseCaptionButton& CloseButton() const { return *close_; }

 private:
  friend class TQORCaptionButton;
  void Attach(TQORCaptionButton& button);
  void Detach(TQORCaptionButton& button);
  void LayoutButtons();
  void SetButtonState(TQORCaptionButton& button, std::uint8_t state);
  TQORCaptionButton* ButtonAt(TPoint point) const;

  void Pressed(TPoint at);
  void Moved(TPoint at);
  void Released(TPoint at);
  void Paint();

  ui::Form& form_;
  std::vector<TQORCaptionButton*> buttons_;
  std::unique_ptr<TQORCloseCaptionButton> close_;
  /// The button pressed and holding the pointer; null while the bar is dragged or at rest.
  TQORCaptionButton* pressed_ = nullptr;
  bool dragging_ = false;
  TPoint dragStart_{};
  TRect formAtDragStart_{};
  bool inactive_ = false;
};

}  // namespace ventrolo
