#include "owl/page_control_object.h"

#include "owl/command_routing.h"
#include "owl/dialog.h"

namespace ventrolo {

namespace {

/// The size of a page control that its owner makes without giving bounds.
constexpr std::int32_t kDefaultExtent = 100;

}  // namespace

TPageControlObject::TPageControlObject(ui::Component* owner) : TOWLWrapper(owner) {
  SetFlags(kWbAutoCreate | kWbWindowObject, true);
}

TPageControlObject::TPageControlObject(Control* parent, std::int32_t id, const TRect& bounds)
    : TPageControlObject(static_cast<ui::Component*>(parent)) {
  InitAt(parent, id, bounds);
}

void TPageControlObject::InitAt(Control* parent, std::int32_t id, const TRect& bounds) {
  SetStyleField(0);
  GetStyle();
  // The style read before the control has a parent lacks WS_CHILD; a control under a parent is its child.
  InitNew(parent, id, bounds, ui::kWsChild);
}

void TPageControlObject::OnCommand(Message& message) { RouteCommand(*this, message, ui::PageControl::StaticClass()); }

void TPageControlObject::OnScroll(Message& message) { RouteScroll(*this, message); }

const MessageClass& TPageControlObject::StaticClass() {
  static const MessageClass kClass(
      "TPageControlObject", &TOWLWrapper::StaticClass(),
      {On<&TPageControlObject::OnCommand>(ui::kWmCommand), On<&TPageControlObject::OnScroll>(ui::kWmHScroll),
       On<&TPageControlObject::OnScroll>(ui::kWmVScroll)});
  return kClass;
}

TOWLPageControl::TOWLPageControl(ui::Component* owner) : TPageControlObject(owner) {
  auto* control = dynamic_cast<Control*>(owner);
  if (!owner || (control && control->IsWindowed())) {
    InitAt(control, 0, ui::RectOfSize(0, 0, kDefaultExtent, kDefaultExtent));
  }
}

const MessageClass& TOWLPageControl::StaticClass() {
  static const MessageClass kClass("TOWLPageControl", &TPageControlObject::StaticClass(), {});
  return kClass;
}

void TOWLPageControl::SetupWindow() {
  TPageControlObject::SetupWindow();
  ArrangeAsDialog(*this);
}

}  // namespace ventrolo
