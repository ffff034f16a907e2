#include "platform/ui/button.h"

namespace ventrolo::ui {

Button::Button(Component* owner) : WinControl(owner) {
  SetTabStop(true);
  SetBounds(RectOfSize(0, 0, 75, 25));
}

const MessageClass& Button::StaticClass() {
  static const MessageClass kClass("Button", &WinControl::StaticClass(),
                                   {On<&Button::OnReflectedCommand>(kNoticeReflectedCommand)});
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
