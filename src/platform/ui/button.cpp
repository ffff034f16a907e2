#include "platform/ui/button.h"

#include "platform/ui/accelerators.h"
#include "platform/ui/dialog_keys.h"

namespace ventrolo::ui {
namespace {

/// The button that Enter presses: the focused push button, else the default one.
bool TakesEnter(Button& button) {
  if (button.Focused()) return true;
  if (!button.Default()) return false;
  return !dynamic_cast<Button*>(ControlOfWindow(FocusWindow()));
}

}  // namespace

Button::Button(Component* owner) : WinControl(owner) {
  SetTabStop(true);
  SetBounds(RectOfSize(0, 0, 75, 25));
}

const MessageClass& Button::StaticClass() {
  static const MessageClass kClass("Button", &WinControl::StaticClass());
  return kClass;
}

bool Button::DialogKey(int virtualKey) {
  const bool plain = (CurrentModifiers() & (kAccelShift | kAccelControl | kAccelAlt)) == 0;
  const bool pressed = (virtualKey == key::kReturn && TakesEnter(*this)) || (virtualKey == key::kEscape && Cancel());
  if (!plain || !pressed || !CanFocus()) return false;
  Click();
  return true;
}

bool Button::DialogChar(char character) {
  if (!IsAccelerator(character, Text()) || !CanFocus()) return false;
  Click();
  return true;
}

void Button::SetDefault(bool value) {
  if (value == default_) return;
  default_ = value;
  if (HandleAllocated()) {
    ControlOptions options = ControlOptionsOf(HandleIfAllocated());
    options.button = value ? ButtonType::DefaultPush : ButtonType::Push;
    SetControlOptions(HandleIfAllocated(), options);
  }
}

void Button::GetCreateParams(CreateParams& params) {
  WinControl::GetCreateParams(params);
  params.kind = WindowKind::Button;
  params.options.button = default_ ? ButtonType::DefaultPush : ButtonType::Push;
}

void Button::Click() {
  if (clicksSuppressed_) return;
  if (Form* form = ParentFormOf(this); form && modalResult_ != kModalNone) form->SetModalResult(modalResult_);
  if (onClick) onClick();
}

void Button::OwnNotice(const TControlNotice& notice) {
  if (notice.code == kButtonClicked) Click();
}

}  // namespace ventrolo::ui
