#include "owl/page_control_object.h"

#include "owl/command_routing.h"
#include "owl/dialog.h"

namespace ventrolo {

TPageControlObject::TPageControlObject(ui::Component* owner) : TOWLWrapper(owner) {
  SetFlags(kWbAutoCreate | kWbWindowObject, true);
}

TPageControlObject::TPageControlObject(Control* parent, std::int32_t id, const TRect& bounds)
    : TPageControlObject(static_cast<ui::Component*>(parent)) {
  InitNewChild(parent, id, bounds);
}

void TPageControlObject::OnCommand(Message& message) { RouteCommand(*this, message, ui::PageControl::StaticClass()); }

bool TPageControlObject::CommandEvent(const ui::TCommandEvent& event) {
  return RouteCommand(*this, event, ui::PageControl::StaticClass()) || TOWLWrapper::CommandEvent(event);
}

void TPageControlObject::OnScroll(Message& message) { RouteScroll(*this, message); }

const MessageClass& TPageControlObject::StaticClass() {
  static const MessageClass kClass(
      "TPageControlObject", &TOWLWrapper::StaticClass(),
      {On<&TPageControlObject::OnCommand>(ui::kWmCommand), On<&TPageControlObject::OnScroll>(ui::kWmHScroll),
       On<&TPageControlObject::OnScroll>(ui::kWmVScroll)});
  return kClass;
}

TOWLPageControl::TOWLPageControl(ui::Component* owner) : TPageControlObject(owner) { InitUnderOwner(owner); }

const MessageClass& TOWLPageControl::StaticClass() {
  static const MessageClass kClass("TOWLPageControl", &TPageControlObject::StaticClass(), {});
  return kClass;
}

void TOWLPageControl::SetupWindow() {
  TPageControlObject::SetupWindow();
  ArrangeAsDialog(*this);
}

}  // namespace ventrolo
