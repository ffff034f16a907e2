#include "owl/dialog_items.h"

#include <string>

#include "owl/owl_dispatch.h"
#include "platform/ui/control_content.h"

namespace ventrolo {

ui::Control* DialogChildById(ui::Control* parent, std::int32_t id) {
  if (!parent) throw ECreateDialog("A dialog control is looked for in no dialog");
  const IWindowObject* holder = WindowObjectOf(parent);
  ui::Control* child = holder ? holder->ChildWithId(id) : nullptr;
  if (!child) throw ECreateDialog("The dialog has no control with ID {}", id);
  return child;
}

void RaiseUnknownDialogClass(std::string_view className) {
  throw ECreateDialog("A dialog template names the window class \"{}\", which no control stands for",
                      std::string(className));
}

void SetBoundsFromDialogItem(ui::Control* control, const TDialogItem& item, TDialogResourceReader& reader) {
  if (!control || !control->Parent()) return;
  TRect rect = item.UnitRect();
  reader.MapRect(rect);
  control->SetBounds(rect);
}

ui::WindowHandle GetDlgItemHandle(const ui::WinControl* control, std::int32_t id) {
  if (!control || !control->HandleAllocated()) return {};
  return ui::DialogItem(control->HandleIfAllocated(), id);
}

bool IsDlgItemChecked(const ui::WinControl* control, std::int32_t id) {
  const ui::WindowHandle item = GetDlgItemHandle(control, id);
  return item && ui::CheckStateOf(item) == ui::CheckState::Checked;
}

void CheckDlgItem(const ui::WinControl* control, std::int32_t id, bool checked) {
  if (const ui::WindowHandle item = GetDlgItemHandle(control, id))
    ui::SetCheckState(item, checked ? ui::CheckState::Checked : ui::CheckState::Unchecked);
}

}  // namespace ventrolo
