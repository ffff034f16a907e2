#include "controls/toolbar/toolbar_tail.h"

#include <algorithm>

#include "controls/toolbar/base_toolbar.h"

namespace ventrolo {
namespace {

struct TailButtonEntry {
  std::int32_t Command;
  std::string_view HorizontalBitmap;
  std::string_view VerticalBitmap;
  std::string_view Hint;
};

constexpr std::array<TailButtonEntry, 2> kTailButtons = {{
    {kTailChevronCommand, "TAIL_CHEVRON_H", "TAIL_CHEVRON_V", "More tools"},
    {kTailOptionsCommand, "TAIL_OPTIONS_H", "TAIL_OPTIONS_V", "Show or hide buttons"},
}};

}  // namespace

TTBTailButton::TTBTailButton(TBaseToolbar* owner, std::int32_t command, std::string_view bitmapName,
                             std::string_view hint)
    : TToolButton(owner, {0, 0}, command, TBitmapArg::ByName(bitmapName), hint, false) {}

void TTBTailButton::MouseEnter(TPoint p) {
  MouseIn = true;
  TToolButton::MouseEnter(p);
}

void TTBTailButton::MouseLeave() {
  MouseIn = false;
  TToolButton::MouseLeave();
}

void TTBTailButton::PostCommand(ui::WindowHandle, std::int32_t command) {
  if (!Owner) return;
  if (command == kTailOptionsCommand) {
    Owner->ShowCustomizeMenu({Bounds.Right, Bounds.Bottom});
  } else if (command == kTailChevronCommand) {
    Owner->ShowChevron(true);
  }
}

std::int32_t TTBTailTool::GetWidth() const {
  std::int32_t width = 0;
  for (const auto& button : Buttons) {
    if (!button) continue;
    width = Owner->IsHorizontal() ? std::max(width, button->GetWidth()) : width + button->GetWidth();
  }
  return width;
}

std::int32_t TTBTailTool::GetHeight() const {
  std::int32_t height = 0;
  for (const auto& button : Buttons) {
    if (!button) continue;
    height = Owner->IsHorizontal() ? height + button->GetHeight() : std::max(height, button->GetHeight());
  }
  return height;
}

TRect TTBTailTool::GetBounds() const {
  TRect bounds;
  for (const auto& button : Buttons) {
    if (button) bounds = bounds.IsEmpty() ? button->Bounds : UnionRect(bounds, button->Bounds);
  }
  return bounds;
}

bool TTBTailTool::ContainsPoint(TPoint p) const {
  return std::any_of(Buttons.begin(), Buttons.end(), [p](const auto& b) { return b && b->ContainsPoint(p); });
}

void TTBTailTool::Paint(TDeviceContext& dc, TPaintInfo& info) {
  for (const auto& button : Buttons) {
    if (button) button->Paint(dc, info);
  }
}

// Only the first sub-button under the point is pressed: where the two touch, one click is one command.
void TTBTailTool::MouseDown(TPoint p) {
  for (const auto& button : Buttons) {
    if (button && button->ContainsPoint(p)) {
      button->MouseDown(p);
      return;
    }
  }
}

void TTBTailTool::MouseMove(TPoint p) {
  for (const auto& button : Buttons) {
    if (button && button->Pressed) button->MouseMove(p);
  }
}

bool TTBTailTool::MouseUp(ui::WindowHandle target, TPoint p) {
  bool answer = true;
  // A sub-button's release may open the chevron window or the customise menu, which can free the tail.
  for (int index = 0; index < 2; ++index) {
    TTBTailButton* button = Buttons[static_cast<std::size_t>(index)].get();
    if (button && button->Pressed) answer = button->MouseUp(target, p);
  }
  return answer;
}

void TTBTailTool::SetOrigin(std::int32_t x, std::int32_t y) {
  X = x;
  Y = y;
  if (Buttons[0]) Buttons[0]->SetOrigin(x, y);
  if (!Buttons[1]) return;
  const std::int32_t pad = Owner->GetStyler().Padding;
  if (Owner->IsHorizontal()) {
    Buttons[1]->SetOrigin(x, Owner->ArrangedHeight - Buttons[1]->GetHeight() + pad);
  } else {
    Buttons[1]->SetOrigin(Owner->ArrangedWidth - Buttons[1]->GetWidth() + pad, y);
  }
}

void TTBTailTool::MouseEnter(TPoint p) {
  for (const auto& button : Buttons) {
    if (button && button->ContainsPoint(p)) {
      button->MouseEnter(p);
      return;
    }
  }
}

void TTBTailTool::MouseLeave() {
  for (const auto& button : Buttons) {
    if (button) button->MouseLeave();
  }
}

bool TTBTailTool::UpdateTailButton(int index, bool show) {
  auto& slot = Buttons[static_cast<std::size_t>(index)];
  if (show && !slot) {
    const TailButtonEntry& entry = kTailButtons[static_cast<std::size_t>(index)];
    slot = std::make_unique<TTBTailButton>(
        Owner, entry.Command, Owner->IsHorizontal() ? entry.HorizontalBitmap : entry.VerticalBitmap, entry.Hint);
    SetOrigin(X, Y);
    slot->Invalidate(true);
  } else if (!show && slot) {
    slot->Invalidate(true);
    slot.reset();
  }
  return HasButtons();
}

}  // namespace ventrolo
