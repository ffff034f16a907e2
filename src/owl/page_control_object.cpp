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

bool TPageControlObject::ControlNotify(const ui::TControlNotice& notice) {
  RouteNotice(*this, notice);
  return true;
}

bool TPageControlObject::CommandEvent(const ui::TCommandEvent& event) {
  return RouteCommand(*this, event) || TOWLWrapper::CommandEvent(event);
}

bool TPageControlObject::ScrollEvent(const ui::TScrollEvent& event) {
  return RouteScroll(*this, event, [this](const ui::TScrollEvent& own) { return TOWLWrapper::ScrollEvent(own); });
}

const MessageClass& TPageControlObject::StaticClass() {
  static const MessageClass kClass("TPageControlObject", &TOWLWrapper::StaticClass());
  return kClass;
}

TOWLPageControl::TOWLPageControl(ui::Component* owner) : TPageControlObject(owner) { InitUnderOwner(owner); }

const MessageClass& TOWLPageControl::StaticClass() {
  static const MessageClass kClass("TOWLPageControl", &TPageControlObject::StaticClass());
  return kClass;
}

void TOWLPageControl::SetupWindow() {
  TPageControlObject::SetupWindow();
  ArrangeAsDialog(*this);
}

}  // namespace ventrolo
