#include "controls/forms/form_button.h"

#include <string>

#include "owl/help_routing.h"
#include "platform/ui/form.h"

namespace ventrolo {

void ShowFormHelp(ui::Control& control) {
  ui::Form* form = nullptr;
  for (ui::Control* at = &control; at; at = at->Parent())
    if (auto* found = dynamic_cast<ui::Form*>(at)) form = found;
  if (form) ShowContextHelp(form, form->HelpContext());
}

void TQORCustomButton::Click() {
  if (kind_ == TQORButtonKind::bkHelp) {
    ShowFormHelp(*this);
    return;
  }
  ui::Button::Click();
}

TQORButton* AddFormButton(ui::WinControl& parent, std::string_view caption, const TRect& bounds) {
  auto* button = new TQORButton(&parent);
  button->SetParent(&parent);
  button->SetText(std::string(caption));
  button->SetBounds(bounds);
  return button;
}

}  // namespace ventrolo
