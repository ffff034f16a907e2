#include "controls/forms/form_button.h"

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

}  // namespace ventrolo
