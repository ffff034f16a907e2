#include "editor_window/atom_props_dialog.h"

#include "base/prompt.h"
#include "edmol/atom/ed_atom.h"
#include "owl/help_routing.h"
#include "platform/ui/atom_dialog.h"
#include "platform/ui/window_modality.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kAtomHelpContext = 4460;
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

ui::AtomDialogChoice ChoiceOf(TChoiceList list) {
  return {.entries = std::move(list.Entries), .selected = list.Selected};
}

}  // namespace

std::optional<TAtomPropsAnswer> RunAtomPropsDialog(const TEdAtom& atom) {
  TAtomPropsAnswer result;
  const ui::AtomDialogContent content{
      .valence = ChoiceOf(ValenceChoices(atom)),
      .charge = ChoiceOf(ChargeChoices(atom)),
      .isotope = ChoiceOf(IsotopeChoices(atom)),
      .numberText = atom.NumberText.value_or(std::string()),
      .takesChemistry = TakesChemistry(atom),
      .offerKeepDisplay = OffersKeepDisplay(atom),
      .accept =
          [&result](const ui::AtomDialogAnswer& typed) {
            TAtomProperties read;
            const TAtomPropertiesError error =
                ReadAtomProperties(typed.valence, typed.charge, typed.isotope, typed.numberText, read);
            if (error != TAtomPropertiesError::None) {
              MessageBoxFunc(WindowRef(), ErrorText(error), kCaption, mb::kIconError);
              return false;
            }
            result = {.Properties = std::move(read), .KeepDisplay = typed.keepDisplay};
            return true;
          },
      .help = [] { ShowContextHelp(nullptr, kAtomHelpContext); },
  };
  ui::BeforeModalHook();
  if (!ui::RunAtomDialog({}, content)) return std::nullopt;
  return result;
}

}  // namespace ventrolo
