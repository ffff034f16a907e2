#include "editor/dialogs/atom_props_dialog.h"

#include "base/prompt.h"
#include "edmol/atom/ed_atom.h"
#include "owl/button_wrappers.h"
#include "owl/dialog_items.h"
#include "owl/edit_wrappers.h"
#include "owl/list_wrappers.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kAtomTemplate = 3001;
constexpr std::uint16_t kAtomHelpContext = 4460;
constexpr std::int32_t kValenceId = 101;
constexpr std::int32_t kChargeId = 102;
constexpr std::int32_t kIsotopeId = 103;
constexpr std::int32_t kNumberId = 104;
constexpr std::int32_t kKeepDisplayId = 106;
constexpr std::int32_t kKeepDisplayLabelId = 107;
constexpr std::int32_t kComboTextLength = 10;
constexpr std::int32_t kNumberTextLength = 254;
constexpr std::string_view kCaption = "Atom Properties";

std::string_view ErrorText(TAtomPropertiesError error) {
  switch (error) {
    case TAtomPropertiesError::Valence:
      return "The valence must be Auto or a whole number from 0 to 8.";
    case TAtomPropertiesError::Charge:
      return "The charge must be Auto, a whole number from -8 to 8, or a radical: . : .. +. -.";
    case TAtomPropertiesError::Isotope:
      return "The isotope must be Auto or a mass number from 0 to 999.";
    case TAtomPropertiesError::None:
      break;
  }
  return {};
}

}  // namespace

TAtomPropsDialog::TAtomPropsDialog(ui::WindowHandle parent, const TEdAtom& atom)
    : TDLLDialog(parent, kAtomTemplate), atom_(atom), showKeepDisplay_(OffersKeepDisplay(atom)) {
  dialogHelpContext = kAtomHelpContext;
}

const MessageClass& TAtomPropsDialog::StaticClass() {
  static const MessageClass kClass("TAtomPropsDialog", &TDLLDialog::StaticClass());
  return kClass;
}

void TAtomPropsDialog::SetupWindow() {
  TDLLDialog::SetupWindow();
  if (TakesChemistry(atom_)) return;
  for (const std::int32_t id : {kValenceId, kChargeId, kIsotopeId}) {
    if (auto* control = DialogChildById(this, id)) control->SetEnabled(false);
  }
}

std::size_t TAtomPropsDialog::TransferData(std::uint16_t direction) {
  if (direction != kTransferSetData) return 0;
  const auto fill = [this](std::int32_t id, const TChoiceList& list) {
    auto* combo = dynamic_cast<TOWLComboBox*>(DialogChildById(this, id));
    if (!combo) return;
    combo->SetMaxLength(kComboTextLength);
    for (const std::string& entry : list.Entries) combo->AddString(entry.c_str());
    combo->SetEditText(list.Entries[static_cast<std::size_t>(list.Selected)]);
  };
  fill(kValenceId, ValenceChoices(atom_));
  fill(kChargeId, ChargeChoices(atom_));
  fill(kIsotopeId, IsotopeChoices(atom_));
  if (auto* number = dynamic_cast<TOWLEdit*>(DialogChildById(this, kNumberId))) {
    number->SetMaxLength(kNumberTextLength);
    number->SetText(atom_.NumberText.value_or(std::string()));
  }
  for (const std::int32_t id : {kKeepDisplayId, kKeepDisplayLabelId}) {
    if (auto* control = DialogChildById(this, id)) control->SetVisible(showKeepDisplay_);
  }
  return 0;
}

bool TAtomPropsDialog::CanClose() {
  if (!TDLLDialog::CanClose()) return false;
  const auto text = [this](std::int32_t id) {
    const auto* control = DialogChildById(this, id);
    return control ? control->Text() : std::string();
  };
  const TAtomPropertiesError error =
      ReadAtomProperties(text(kValenceId), text(kChargeId), text(kIsotopeId), text(kNumberId), result_);
  if (error != TAtomPropertiesError::None) {
    MessageBoxFunc(WindowId::None, ErrorText(error), kCaption, mb::kIconError);
    return false;
  }
  const auto* keep = dynamic_cast<const TOWLCheckBox*>(DialogChildById(this, kKeepDisplayId));
  keepDisplay_ = showKeepDisplay_ && keep && keep->GetCheck() == kBfChecked;
  return true;
}

}  // namespace ventrolo
