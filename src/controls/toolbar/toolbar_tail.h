// The tail at the end of a toolbar: up to two small sub-buttons, the chevron, shown while tools overflow,
// which opens the chevron window with those tools, and the options button, which opens the customise menu.
// On a horizontal bar they stand one above the other, on a vertical bar side by side.
#pragma once

#include <array>
#include <memory>

#include "controls/toolbar/tools.h"

namespace ventrolo {

/// Commands of the sub-buttons, handled by the toolbar itself.
inline constexpr std::int32_t kTailOptionsCommand = 1;
inline constexpr std::int32_t kTailChevronCommand = 2;
/// Indexes of the sub-buttons.
inline constexpr int kTailChevron = 0;
inline constexpr int kTailOptions = 1;

class TTBTailButton : public TToolButton {
 public:
  TTBTailButton(TBaseToolbar* owner, std::int32_t command, std::string_view bitmapName, std::string_view hint);

  bool MouseIn = false;
  void MouseEnter(TPoint p) override;
  void MouseLeave() override;
  /// Opens the customise menu or the chevron window; nothing goes to the target.
  void PostCommand(ui::WindowHandle target, std::int32_t command) override;
  bool IsHotOrPressed() const override { return TToolButton::IsHotOrPressed() || MouseIn; }
  bool IsHot() const override { return TToolButton::IsHot() || MouseIn; }
};

class TTBTailTool : public TTool {
 public:
  explicit TTBTailTool(TBaseToolbar* owner) : TTool(owner) {}

  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::array<std::unique_ptr<TTBTailButton>, 2> Buttons;

  std::int32_t GetWidth() const override;
  std::int32_t GetHeight() const override;
  TRect GetBounds() const override;
  bool ContainsPoint(TPoint p) const override;
  void Paint(TDeviceContext& dc, TPaintInfo& info) override;
  void MouseDown(TPoint p) override;
  void MouseMove(TPoint p) override;
  bool MouseUp(ui::WindowHandle target, TPoint p) override;
  void SetOrigin(std::int32_t x, std::int32_t y) override;
  void MouseEnter(TPoint p) override;
  void MouseLeave() override;
  bool IsEnabled() const override { return true; }

  /// Makes or frees the sub-button; answers whether any is left.
  bool UpdateTailButton(int index, bool show);
  bool HasButtons() const { return Buttons[0] || Buttons[1]; }
};

}  // namespace ventrolo
