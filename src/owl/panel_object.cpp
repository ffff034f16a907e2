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
  InitNew(parent, id, bounds, {});
  SetStyle(ui::WindowFrame(ui::FrameKind::Child, {ui::FrameOption::Visible}));
}

TPanelObject::TPanelObject(TFromResource, Control* parent, std::int32_t id) : TOWLWrapper(parent) {
  Control* found = InitResource(parent, id);
  if (auto* same = dynamic_cast<TOWLPanel*>(found)) {
    SetText(same->Text());
    TakeStyleOf(*same);
  }
  delete found;
}

bool TPanelObject::ControlNotify(const ui::TControlNotice& notice) {
  RouteNotice(*this, notice);
  return true;
}

bool TPanelObject::CommandEvent(const ui::TCommandEvent& event) {
  return RouteCommand(*this, event) || TOWLWrapper::CommandEvent(event);
}

bool TPanelObject::ScrollEvent(const ui::TScrollEvent& event) {
  return RouteScroll(*this, event, [this](const ui::TScrollEvent& own) { return TOWLWrapper::ScrollEvent(own); });
}

const MessageClass& TPanelObject::StaticClass() {
  static const MessageClass kClass("TPanelObject", &TOWLWrapper::StaticClass());
  return kClass;
}

const MessageClass& TOWLPanel::StaticClass() {
  static const MessageClass kClass("TOWLPanel", &TPanelObject::StaticClass());
  return kClass;
}

void TOWLPanel::SetupWindow() {
  TPanelObject::SetupWindow();
  ArrangeAsDialog(*this);
}

}  // namespace ventrolo
