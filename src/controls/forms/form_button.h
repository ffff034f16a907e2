// The push button of the forms. Its kind says what the button is for; a dialog finds its OK and Cancel
// buttons by their modal results and hides a Help button when it has no help.
#pragma once

#include <cstdint>
#include <string_view>

#include "controls/forms/validating_edit.h"
#include "platform/ui/button.h"

namespace ventrolo {

enum class TQORButtonKind : std::uint8_t { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose };

class TQORCustomButton : public ui::Button, public TQORControl {
 public:
  using ui::Button::Button;

  TQORButtonKind Kind() const { return kind_; }
  void SetKind(TQORButtonKind kind) { kind_ = kind; }
  /// A Help button opens its form's help and does nothing else; the others click as push buttons do.
  void Click() override;

 private:
  TQORButtonKind kind_ = TQORButtonKind::bkCustom;
};

/// Opens the help of the form that holds the control, by the form's help context; nothing without a form.
void ShowFormHelp(ui::Control& control);

class TQORButton : public TQORCustomButton {
 public:
  using TQORCustomButton::TQORCustomButton;
};

/// A push button with the caption at the bounds, made and owned by the parent that shows it.
TQORButton* AddFormButton(ui::WinControl& parent, std::string_view caption, const TRect& bounds);

}  // namespace ventrolo
