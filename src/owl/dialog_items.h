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
/// Whether the check box or radio button among the dialog items is checked; false when there is none.
bool IsDlgItemChecked(const ui::WinControl* control, std::int32_t id);
/// Checks or clears the check box or radio button among the dialog items; nothing when there is none.
void CheckDlgItem(const ui::WinControl* control, std::int32_t id, bool checked);

}  // namespace ventrolo
