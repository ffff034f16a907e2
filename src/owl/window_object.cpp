#include "owl/window_object.h"

#include "owl/window_handles.h"
#include "platform/ui/control.h"

namespace ventrolo {

IWindowObject* WindowObjectOf(const Control* control) {
  return dynamic_cast<IWindowObject*>(const_cast<Control*>(control));
}

bool IsFormObject(const Control* control) {
  const IWindowObject* object = WindowObjectOf(control);
  return object && object->IsFlagSet(kWbWindowObject);
}

bool IsAutoCreated(const Control* control) {
  const IWindowObject* object = WindowObjectOf(control);
  return object && object->IsFlagSet(kWbAutoCreate);
}

bool CreateWindowObject(Control* control, bool show) {
  IWindowObject* object = WindowObjectOf(control);
  if (!object || !object->CreateElement()) return false;
  if (show) {
    control->Show();
    if (auto* windowed = dynamic_cast<ui::WinControl*>(control); windowed && windowed->HandleAllocated()) {
      windowed->Repaint();
    }
  }
  return true;
}

void MoveToWindowObject(Control* control, Control* newParent) {
  if (!control) return;
  Control* current = ControlParentOrOwner(control);
  if (current == newParent) return;
  if (IWindowObject* parent = WindowObjectOf(current)) parent->RemoveChild(control);
  if (IWindowObject* parent = WindowObjectOf(newParent)) parent->AddChild(control);
}

}  // namespace ventrolo
