#include "platform/ui/dialog_keys.h"

#include "platform/ui/accelerators.h"
#include "platform/ui/form.h"

namespace ventrolo::ui {
namespace {

LResult DialogCodeMaskOf(int virtualKey) {
  switch (virtualKey) {
    case key::kTab:
      return kDialogCodeWantTab;
    case key::kLeft:
    case key::kUp:
    case key::kRight:
    case key::kDown:
      return kDialogCodeWantArrows;
    case key::kReturn:
    case key::kEscape:
      return kDialogCodeWantAllKeys;
    default:
      return 0;
  }
}

LResult DialogCodeOf(WinControl& control) {
  const WindowHandle window = control.HandleIfAllocated();
  return window ? SendMessage(window, kWmGetDialogCode) : 0;
}

bool AskForm(WinControl& control, MessageId notice, const Message& message) {
  Form* form = ParentFormOf(&control);
  if (!form) return false;
  return form->Perform(notice, message.wParam, message.lParam) != 0;
}

}  // namespace

bool IsAccelerator(char character, std::string_view caption) {
  for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
    if (caption[at] != '&') continue;
    if (caption[at + 1] == '&') {
      ++at;
      continue;
    }
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return fold(caption[at + 1]) == fold(character);
  }
  return false;
}

bool PreviewDialogInput(WinControl& control, Message& message) {
  if (message.msg == kWmKeyDown) {
    if (AskForm(control, kNoticeKeyPreview, message)) return true;
    const LResult mask = DialogCodeMaskOf(static_cast<int>(message.wParam));
    if (mask == 0 || (DialogCodeOf(control) & mask) != 0) return false;
    return AskForm(control, kNoticeDialogKey, message);
  }
  if (message.msg == kWmChar) {
    const bool alt = (CurrentModifiers() & kAccelAlt) != 0;
    if (message.wParam < ' ') return false;
    if (!alt && (DialogCodeOf(control) & (kDialogCodeWantChars | kDialogCodeWantAllKeys)) != 0) return false;
    return AskForm(control, kNoticeDialogChar, message);
  }
  return false;
}

void BroadcastDialogNotice(WinControl& control, Message& message) {
  message.result = 0;
  control.Broadcast(message);
}

}  // namespace ventrolo::ui
