#include "owl/panel_object.h"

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

const MessageClass& TPanelObject::StaticClass() {
  static const MessageClass kClass("TPanelObject", &TOWLWrapper::StaticClass(), {});
  return kClass;
}

const MessageClass& TOWLPanel::StaticClass() {
  static const MessageClass kClass("TOWLPanel", &TPanelObject::StaticClass(), {});
  return kClass;
}

void TOWLPanel::SetupWindow() {
  TPanelObject::SetupWindow();
  ArrangeDialogControls(*this);
  ApplyRadioTabOrder(*this);
}

}  // namespace ventrolo
