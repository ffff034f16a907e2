// Helpers that dialogs and control wrappers share: the child window object with a control ID, placing a
// control at the rectangle of a template item, shortcuts to a window's dialog items, and the exception
// raised when a dialog or one of its controls cannot be built.
#pragma once

#include <cstdint>

#include "base/exceptions.h"
#include "owl/dialog_template.h"
#include "platform/ui/control.h"

namespace ventrolo {

class ECreateDialog : public EFail {
 public:
  using EFail::EFail;
};

/// The parent's child with the control ID, from its child list or its controls; never nullptr: a nullptr
/// parent or a missing child raise ECreateDialog.
ui::Control* DialogChildById(ui::Control* parent, std::int32_t id);
/// Raises ECreateDialog for a template item of a window class that no wrapper stands for.
[[noreturn]] void RaiseUnknownDialogClass(std::string_view className);

/// Places the control at the item's rectangle, converted with the reader's base units; nothing for a
/// nullptr control or one without a parent.
void SetBoundsFromDialogItem(ui::Control* control, const TDialogItem& item, TDialogResourceReader& reader);

/// The dialog item's window; a null handle when the control has no window (none is made by asking).
ui::WindowHandle GetDlgItemHandle(const ui::WinControl* control, std::int32_t id);
/// Sends to the dialog item of the control's window; 0 when there is no such window.
ui::LResult SendDlgItemMsg(const ui::WinControl* control, std::int32_t id, ui::MessageId msg, ui::WParam wParam = 0,
                           ui::LParam lParam = 0);
/// Hands the message to the object's default handler.
void CallDefaultHandler(ui::MessageObject& object, ui::Message& message);

}  // namespace ventrolo
