#include "owl/panel_object.h"

#include "owl/command_routing.h"
#include "owl/dialog.h"

namespace ventrolo {

TPanelObject::TPanelObject(Control* parent, std::int32_t id, std::string_view caption, const TRect& bounds)
    : TOWLWrapper(parent) {
  InitAt(parent, id, caption, bounds);
}

void TPanelObject::InitAt(Control* parent, std::int32_t id, std::string_view caption, const TRect& bounds) {
  SetText(caption);
  InitNew(parent, id, bounds, 0);
  SetStyle(ui::kWsChild | ui::kWsVisible);
}

TPanelObject::TPanelObject(TFromResource, Control* parent, std::int32_t id) : TOWLWrapper(parent) {
  Control* found = InitResource(parent, id);
  if (auto* same = dynamic_cast<TOWLPanel*>(found)) {
    SetText(same->Text());
    SetStyle(same->GetStyle());
  }
  delete found;
}

void TPanelObject::OnCommand(Message& message) { RouteCommand(*this, message, ui::Panel::StaticClass()); }

bool TPanelObject::CommandEvent(const ui::TCommandEvent& event) {
  return RouteCommand(*this, event, ui::Panel::StaticClass()) || TOWLWrapper::CommandEvent(event);
}

void TPanelObject::OnScroll(Message& message) { RouteScroll(*this, message); }

const MessageClass& TPanelObject::StaticClass() {
  static const MessageClass kClass(
      "TPanelObject", &TOWLWrapper::StaticClass(),
      {On<&TPanelObject::OnCommand>(ui::kWmCommand), On<&TPanelObject::OnScroll>(ui::kWmHScroll),
       On<&TPanelObject::OnScroll>(ui::kWmVScroll)});
  return kClass;
}

const MessageClass& TOWLPanel::StaticClass() {
  static const MessageClass kClass("TOWLPanel", &TPanelObject::StaticClass(), {});
  return kClass;
}

void TOWLPanel::SetupWindow() {
  TPanelObject::SetupWindow();
  ArrangeAsDialog(*this);
}

}  // namespace ventrolo
