#include "editor/molecule/atom_properties.h"

#include <algorithm>
#include <charconv>

#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/elements/isotope_data.h"
#include "document/styles/radical_notation.h"
#include "edmol/atom/ed_atom.h"

namespace ventrolo {
namespace {

constexpr int kListedCharge = 4;
/// Where a negative charge beyond the list goes: after "Auto" and the radicals.
constexpr int kNegativeChargeAt = 6;

bool IsAuto(std::string_view text) { return SameText(TrimView(text), kAutoChoice); }

/// A whole number in range; false for anything else.
bool ReadWhole(std::string_view text, int low, int high, int& value) {
  text = TrimView(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() && value >= low && value <= high;
}

/// "Auto" or a whole number in range, as the atom dialog's lists take them.
bool ReadAutoInt(std::string_view text, int low, int high, std::optional<int>& value) {
  if (IsAuto(text)) {
    value.reset();
    return true;
  }
  int number = 0;
  if (!ReadWhole(text, low, high, number)) return false;
  value = number;
  return true;
}

int IndexOf(const std::vector<std::string>& entries, std::string_view text) {
  const auto found = std::find(entries.begin(), entries.end(), text);
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

}  // namespace

bool TakesChemistry(const TEdAtom& atom) { return !atom.IsLabelElement(); }

TChoiceList ValenceChoices(const TEdAtom& atom) {
  TChoiceList list;
  list.Entries.emplace_back(kAutoChoice);
  for (int valence = 0; valence <= kMaxChosenValence; ++valence) list.Entries.push_back(std::to_string(valence));
  if (atom.ValenceFixed && atom.ExplicitValence >= 0 && atom.ExplicitValence <= kMaxChosenValence) {
    list.Selected = atom.ExplicitValence + 1;
  }
  return list;
}

TChoiceList ChargeChoices(const TEdAtom& atom) {
  TChoiceList list;
  list.Entries.emplace_back(kAutoChoice);
  for (const TRadicalNotation& notation : kRadicalNotations) list.Entries.emplace_back(notation.text);
  for (int charge = -kListedCharge; charge <= kListedCharge; ++charge) list.Entries.push_back(std::to_string(charge));
  if (const std::string_view radical = RadicalText(atom.Radical, atom.Charge); !radical.empty()) {
    list.Selected = IndexOf(list.Entries, radical);
    return list;
  }
  if (!atom.ChargeGiven && !atom.ChargeKept) return list;
  const std::string charge = std::to_string(atom.Charge);
  if (std::abs(atom.Charge) > kListedCharge) {
    const int at = atom.Charge < 0 ? kNegativeChargeAt : static_cast<int>(list.Entries.size());
    list.Entries.insert(list.Entries.begin() + at, charge);
  }
  list.Selected = IndexOf(list.Entries, charge);
  return list;
}

TChoiceList IsotopeChoices(const TEdAtom& atom) {
  TChoiceList list;
  list.Entries.emplace_back(kAutoChoice);
  const std::int32_t position = ElementTable().PositionOf(atom.Element);
  if (const TAtomsMassData* data = GetAtomsMassData(); data && position >= 0) {
    if (const TOneElementMassesData* masses = data->Entry(position + 1)) {
      for (const TElementMassData& mass : *masses) list.Entries.push_back(std::to_string(mass.MassNumber));
    }
  }
  if (atom.MassNumber == kNaturalMass) return list;
  const std::string mass = std::to_string(atom.MassNumber);
  if (IndexOf(list.Entries, mass) < 0) list.Entries.push_back(mass);
  list.Selected = IndexOf(list.Entries, mass);
  return list;
}

TAtomPropertiesError ReadAtomProperties(std::string_view valence, std::string_view charge, std::string_view isotope,
                                        std::string_view numberText, TAtomProperties& result) {
  if (!ReadAutoInt(valence, 0, kMaxChosenValence, result.Valence)) return TAtomPropertiesError::Valence;
  result.Radical = 0;
  if (!ReadAutoInt(charge, -kMaxTypedCharge, kMaxTypedCharge, result.Charge)) {
    const TRadicalNotation* notation = FindRadicalNotation(TrimView(charge));
    if (notation == nullptr) return TAtomPropertiesError::Charge;
    result.Radical = notation->radical;
    result.Charge = notation->charge;
  }
  std::optional<int> mass;
  if (!ReadAutoInt(isotope, 0, kMaxChosenMass, mass)) return TAtomPropertiesError::Isotope;
  result.MassNumber = mass;
  result.NumberText = std::string(numberText);
  return TAtomPropertiesError::None;
}

bool OffersKeepDisplay(const TEdAtom& atom) {
  bool offers = atom.NumberText.has_value() != atom.Display.ShowNumber;
  if (TakesChemistry(atom)) {
    if (atom.ValenceFixed != atom.Display.ShowValence ||
        (atom.Charge == 0 && atom.Radical == 0 && atom.Display.ShowZeroCharge)) {
      offers = true;
    } else {
      offers = (atom.MassNumber != kNaturalMass) != atom.Display.ShowMass;
    }
  }
  return offers;
}

void ApplyAtomProperties(TEdAtom& atom, const TAtomProperties& properties, bool keepDisplay) {
  if (TakesChemistry(atom)) {
    atom.ValenceFixed = properties.Valence.has_value();
    if (properties.Valence) atom.ExplicitValence = static_cast<std::int8_t>(*properties.Valence);
    if (properties.Radical == 0 && !properties.Charge) {
      atom.ClearChargeAndRadical();
    } else if (properties.Radical == 0) {
      atom.ChargeKept = !atom.ChargeGiven;
      atom.Charge = static_cast<std::int8_t>(*properties.Charge);
      atom.SetRadical(0);
    } else {
      atom.Charge = static_cast<std::int8_t>(properties.Charge.value_or(0));
      atom.SetRadical(properties.Radical);
    }
    atom.MassNumber = properties.MassNumber.value_or(kNaturalMass);
  }
  const std::string_view number = TrimView(properties.NumberText);
  atom.SetNumberText(number.empty() ? std::nullopt : std::optional<std::string>(properties.NumberText));
  if (!keepDisplay) {
    atom.Display.ShowValence = atom.ValenceFixed;
    atom.Display.ShowZeroCharge = atom.Charge == 0 && atom.Radical == 0 && (atom.ChargeGiven || atom.ChargeKept);
    atom.Display.ShowMass = atom.MassNumber != kNaturalMass;
    atom.Display.ShowNumber = atom.NumberText.has_value();
  }
  atom.LayoutDue = true;
}

}  // namespace ventrolo
