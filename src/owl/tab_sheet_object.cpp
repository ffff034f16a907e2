#include "owl/tab_sheet_object.h"

#include "owl/command_routing.h"
#include "owl/dialog.h"

namespace ventrolo {

TTabSheetObject::TTabSheetObject(ui::Component* owner) : TOWLWrapper(owner) { SetTabVisible(false); }

TTabSheetObject::TTabSheetObject(Control* parent, std::int32_t id, const TRect& bounds)
    : TTabSheetObject(static_cast<ui::Component*>(parent)) {
  InitNewChild(parent, id, bounds);
}

TTabSheetObject::TTabSheetObject(Control* parent, const TResId& templateId)
    : TTabSheetObject(static_cast<ui::Component*>(parent)) {
  TDialogResourceReader reader(templateId);
  BuildFrom(parent, reader);
}

TTabSheetObject::TTabSheetObject(Control* parent, TDialogResourceReader& reader)
    : TTabSheetObject(static_cast<ui::Component*>(parent)) {
  BuildFrom(parent, reader);
}

void TTabSheetObject::BuildFrom(Control* parent, TDialogResourceReader& reader) {
  if (IWindowObject* holder = WindowObjectOf(parent)) holder->AddChild(this);
  SetFlags(kWbAutoCreate | kWbWindowObject, true);
  BuildControlsFromTemplate(*this, reader);
  SetFlags(kWbKeyboardHandler, true);
}

TTabSheetObject::TTabSheetObject(TFromResource, Control* parent, std::int32_t id)
    : TTabSheetObject(static_cast<ui::Component*>(parent)) {
  Control* found = InitResource(parent, id);
  if (auto* sheet = dynamic_cast<ui::TabSheet*>(found)) {
    SetText(sheet->Text());
    TakePlaceOf(*sheet);
  }
  if (auto* same = dynamic_cast<TTabSheetObject*>(found)) SetStyle(same->GetStyle());
  delete found;
}

TTabSheetObject::~TTabSheetObject() {
  // Before the window-object part frees the controls on the sheet.
  LeavePageControl();
}

bool TTabSheetObject::ControlNotify(const ui::TControlNotice& notice) {
  RouteNotice(*this, notice);
  return true;
}

bool TTabSheetObject::CommandEvent(const ui::TCommandEvent& event) {
  return RouteCommand(*this, event) || TOWLWrapper::CommandEvent(event);
}

bool TTabSheetObject::ScrollEvent(const ui::TScrollEvent& event) {
  return RouteScroll(*this, event, [this](const ui::TScrollEvent& own) { return TOWLWrapper::ScrollEvent(own); });
}

const MessageClass& TTabSheetObject::StaticClass() {
  static const MessageClass kClass("TTabSheetObject", &TOWLWrapper::StaticClass());
  return kClass;
}

void TTabSheetObject::SetPageControl(ui::PageControl* pageControl) {
  MoveToWindowObject(this, pageControl);
  ui::TabSheet::SetPageControl(pageControl);
}

void TTabSheetObject::SetupWindow() {
  SetTabVisible(true);
  TOWLWrapper::SetupWindow();
}

TOWLTabSheet::TOWLTabSheet(ui::Component* owner) : TTabSheetObject(owner) { InitUnderOwner(owner); }

const MessageClass& TOWLTabSheet::StaticClass() {
  static const MessageClass kClass("TOWLTabSheet", &TTabSheetObject::StaticClass());
  return kClass;
}

void TOWLTabSheet::SetupWindow() {
  TTabSheetObject::SetupWindow();
  ArrangeAsDialog(*this);
}

}  // namespace ventrolo
