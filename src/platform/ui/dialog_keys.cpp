#include "platform/ui/dialog_keys.h"

#include <algorithm>

#include "platform/ui/accelerators.h"
#include "platform/ui/control_content.h"
#include "platform/ui/dialog_results.h"
#include "platform/ui/form.h"

namespace ventrolo::ui {
namespace {

bool IsInside(WindowHandle window, WindowHandle ancestor) {
  for (WindowHandle current = window; current; current = ParentOf(current)) {
    if (current == ancestor) return true;
  }
  return false;
}

ButtonType TypeOfButton(WindowHandle window) { return ControlOptionsOf(window).button; }

bool IsPushButton(WindowHandle window) {
  return KindOf(window) == WindowKind::Button && IsPushType(TypeOfButton(window));
}

bool IsRadio(WindowHandle window) { return KindOf(window) == WindowKind::Button && IsRadioType(TypeOfButton(window)); }

bool Usable(WindowHandle window) { return IsWindowVisible(window) && IsWindowEnabled(window); }

void Descendants(WindowHandle window, std::vector<WindowHandle>& out) {
  for (const WindowHandle child : ChildWindows(window)) {
    out.push_back(child);
    Descendants(child, out);
  }
}

void Press(WindowHandle dialog, int id, WindowHandle button) {
  DeliverEvent(dialog, TControlNotice{button, static_cast<std::uint16_t>(id), kButtonClicked});
}

/// The radio buttons of the group that holds `radio`: its siblings between two group marks.
std::vector<WindowHandle> RadioGroupOf(WindowHandle radio) {
  const std::vector<WindowHandle> siblings = ChildWindows(ParentOf(radio));
  const auto at = std::find(siblings.begin(), siblings.end(), radio);
  std::vector<WindowHandle> group;
  if (at == siblings.end()) return group;
  auto first = at;
  while (first != siblings.begin() && !FrameOf(*first).Has(FrameOption::Group)) --first;
  for (auto it = first; it != siblings.end(); ++it) {
    if (it != first && FrameOf(*it).Has(FrameOption::Group)) break;
    if (IsRadio(*it) && Usable(*it)) group.push_back(*it);
  }
  return group;
}

bool MoveInRadioGroup(WindowHandle dialog, WindowHandle radio, bool forward) {
  const std::vector<WindowHandle> group = RadioGroupOf(radio);
  if (group.size() < 2) return false;
  const auto at = std::find(group.begin(), group.end(), radio);
  if (at == group.end()) return false;
  const std::size_t index = static_cast<std::size_t>(at - group.begin());
  const std::size_t next = forward ? (index + 1) % group.size() : (index + group.size() - 1) % group.size();
  const WindowHandle target = group[next];
  SetFocus(target);
  if (TypeOfButton(target) == ButtonType::AutoRadio) {
    SetCheckState(target, CheckState::Checked);
    for (const WindowHandle other : group) {
      if (other != target && TypeOfButton(other) == ButtonType::AutoRadio) SetCheckState(other, CheckState::Unchecked);
    }
  }
  Press(dialog, ControlIdOf(target), target);
  return true;
}

}  // namespace

WindowHandle DefaultButtonOf(WindowHandle dialog) {
  const WindowHandle focus = FocusWindow();
  if (focus && IsInside(focus, dialog) && IsPushButton(focus)) return focus;
  std::vector<WindowHandle> all;
  Descendants(dialog, all);
  for (const WindowHandle window : all) {
    if (IsPushButton(window) && TypeOfButton(window) == ButtonType::DefaultPush) return window;
  }
  return {};
}

bool IsDialogKey(WindowHandle dialog, WindowHandle target, const TKeyEvent& event) {
  if (event.action != KeyAction::Press || !IsWindow(dialog) || !IsInside(target, dialog)) return false;
  const DialogCodes wants = target == dialog ? 0 : DialogCodesOf(target);
  if (wants & kDialogCodeWantAllKeys) return false;
  switch (event.key) {
    case key::kReturn: {
      const WindowHandle button = DefaultButtonOf(dialog);
      if (button && !IsWindowEnabled(button)) return true;
      Press(dialog, button ? ControlIdOf(button) : kIdOk, button);
      return true;
    }
    case key::kEscape: {
      const WindowHandle cancel = DialogItem(dialog, kIdCancel);
      if (cancel && !IsWindowEnabled(cancel)) return true;
      Press(dialog, kIdCancel, cancel);
      return true;
    }
    case key::kLeft:
    case key::kUp:
    case key::kRight:
    case key::kDown: {
      if (!IsRadio(target)) return false;
      const bool forward = event.key == key::kRight || event.key == key::kDown;
      return MoveInRadioGroup(dialog, target, forward);
    }
    default:
      return false;
  }
}

}  // namespace ventrolo::ui

namespace ventrolo::ui {
namespace {

DialogCodes DialogCodeMaskOf(int virtualKey) {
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

DialogCodes DialogCodeOf(WinControl& control) { return DialogCodesOf(control.HandleIfAllocated()); }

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

bool PreviewDialogKey(WinControl& control, const TKeyEvent& event) {
  if (event.action != KeyAction::Press) return false;
  Form* form = ParentFormOf(&control);
  if (!form) return false;
  if (form->KeyPreview(event.key)) return true;
  const DialogCodes mask = DialogCodeMaskOf(event.key);
  if (mask == 0 || (DialogCodeOf(control) & mask) != 0) return false;
  return form->DialogKey(event.key);
}

bool PreviewDialogChar(WinControl& control, const TCharEvent& event) {
  const bool alt = (CurrentModifiers() & kAccelAlt) != 0;
  if (event.Code() < ' ') return false;
  if (!alt && (DialogCodeOf(control) & (kDialogCodeWantChars | kDialogCodeWantAllKeys)) != 0) return false;
  Form* form = ParentFormOf(&control);
  return form && form->DialogChar(static_cast<char>(event.Code()));
}

}  // namespace ventrolo::ui
