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

void ButtonDialogKey(MessageObject& object, Message& message) {
  auto& button = static_cast<Button&>(object);
  const auto virtualKey = static_cast<int>(message.wParam);
  const bool plain = (CurrentModifiers() & (kAccelShift | kAccelControl | kAccelAlt)) == 0;
  const bool pressed =
      (virtualKey == key::kReturn && TakesEnter(button)) || (virtualKey == key::kEscape && button.Cancel());
  if (!plain || !pressed || !button.CanFocus()) return;
  button.Click();
  message.result = 1;
}

void ButtonDialogChar(MessageObject& object, Message& message) {
  auto& button = static_cast<Button&>(object);
  if (!IsAccelerator(static_cast<char>(message.wParam), button.Text()) || !button.CanFocus()) return;
  button.Click();
  message.result = 1;
}

}  // namespace

Button::Button(Component* owner) : WinControl(owner) {
  SetTabStop(true);
  SetBounds(RectOfSize(0, 0, 75, 25));
}

const MessageClass& Button::StaticClass() {
  static const MessageClass kClass("Button", &WinControl::StaticClass(),
                                   {On<&Button::OnReflectedCommand>(kNoticeReflectedCommand),
                                    {static_cast<std::uint16_t>(kNoticeDialogKey), &ButtonDialogKey},
                                    {static_cast<std::uint16_t>(kNoticeDialogChar), &ButtonDialogChar}});
  return kClass;
}

void Button::SetDefault(bool value) {
  if (value == default_) return;
  default_ = value;
  if (HandleAllocated()) {
    const Style style = (StyleOf(HandleIfAllocated()) & ~kBsTypeMask) | (value ? kBsDefPushButton : kBsPushButton);
    ui::SetStyle(HandleIfAllocated(), style);
  }
}

void Button::GetCreateParams(CreateParams& params) {
  WinControl::GetCreateParams(params);
  params.kind = WindowKind::Button;
  params.style |= default_ ? kBsDefPushButton : kBsPushButton;
}

void Button::Click() {
  if (clicksSuppressed_) return;
  if (Form* form = ParentFormOf(this); form && modalResult_ != kModalNone) form->SetModalResult(modalResult_);
  if (onClick) onClick();
}

void Button::OnReflectedCommand(Message& message) {
  if (HiWord(message.wParam) == kButtonClicked) Click();
}

}  // namespace ventrolo::ui
