#include "edmol/bridge/molecule_queries.h"

#include <charconv>
#include <cmath>

#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/monomer.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kOwnMassMapping = 1000;
constexpr std::int32_t kMassMappingBase = 1019;

bool Counts(const TEdObject& object, bool selectedOnly) { return !selectedOnly || object.IsSelected(); }

}  // namespace

void RefreshMoleculeBonds(TGraphObject& object) {
  if (auto* mol = dynamic_cast<TEdMol*>(&object)) {
    mol->MarkRingBonds();
    mol->PlaceDoubleBonds();
  } else if (auto* group = dynamic_cast<TDrawGroup*>(&object)) {
    for (TGraphObject* member : group->Members) RefreshMoleculeBonds(*member);
  }
}

bool IsChemicalObject(const TGraphObject& object) {
  if (dynamic_cast<const TEdMol*>(&object) != nullptr || IsKeyedBracket(&object)) return true;
  const auto* group = dynamic_cast<const TDrawGroup*>(&object);
  return group != nullptr && group->HasLinkID();
}

bool HasPointAtom(const TEdMol& mol, bool selectedOnly) {
  return mol.Atoms().FirstThat([&](const TEdAtom* atom) {
    return atom->IsAttachmentElement() && Counts(*atom, selectedOnly);
  }) != nullptr;
}

int CountCoordinateBonds(const TEdMol& mol, bool selectedOnly) {
  int count = 0;
  for (const TEdBond* bond : mol.Bonds()) count += bond->Order == kOrderCoordinating && Counts(*bond, selectedOnly);
  return count;
}

bool MoleculeInPictureHasMonomerOf(const TEdMol& mol, bool selectedOnly) {
  if (mol.Owner == nullptr) return false;
  for (const TLinkedObject* linked : mol.Owner->LinkedObjects()) {
    const auto* monomer = dynamic_cast<const TMonomer*>(linked);
    if (monomer == nullptr) continue;
    for (const TEdAtom* atom : monomer->Atoms)
      if (atom->Owner == &mol && Counts(*atom, selectedOnly)) return true;
  }
  return false;
}

void ConvertMappingToMassNumbers(TEdMol& mol) {
  for (TEdAtom* atom : mol.Atoms()) {
    const std::int32_t mapping = atom->AtomNumber;
    if (mapping == 0 || atom->Element == nullptr || atom->IsLabelElement() || atom->IsAttachmentElement()) continue;
    const auto own = static_cast<std::int32_t>(std::lround(atom->Element->Weight));
    atom->MassNumber = own + (mapping == kOwnMassMapping ? 0 : mapping - kMassMappingBase);
  }
  for (TEdAtom* atom : mol.Atoms()) atom->AtomNumber = 0;
}

int MaxAtomNumberText(const TEdMol& mol) {
  int largest = 0;
  for (const TEdAtom* atom : mol.Atoms()) {
    if (!atom->NumberText) continue;
    const std::string text = TrimStr(*atom->NumberText);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc() && result.ptr == text.data() + text.size()) largest = std::max(largest, value);
  }
  return largest;
}

bool GetAtomCentre(const TEdMol* mol, TRPoint& point) {
  point = {0, 0};
  if (mol == nullptr || mol->Atoms().IsEmpty()) return false;
  double x = 0;
  double y = 0;
  for (const TEdAtom* atom : mol->Atoms()) {
    x += atom->X;
    y += atom->Y;
  }
  point = {static_cast<float>(x / mol->Atoms().Count()), static_cast<float>(y / mol->Atoms().Count())};
  return true;
}

void CopyAtomChemistry(const TEdAtom& source, TEdAtom& target, TCopyChemistryOptions options) {
  target.ValenceFixed = source.ValenceFixed;
  target.ExplicitValence = source.ExplicitValence;
  if (source.ChargeGiven || source.ChargeKept) {
    target.Charge = source.Charge;
    target.ChargeKept = !target.ChargeGiven;
  } else {
    target.ChargeGiven = false;
    target.ChargeKept = false;
  }
  target.Radical = source.Radical;
  target.MassNumber = source.MassNumber;
  const bool hasNumber = source.NumberText && !TrimStr(*source.NumberText).empty();
  if (options.withNumberText) target.SetNumberText(hasNumber ? source.NumberText : std::nullopt);
  if (options.setDisplayFlags) {
    target.Display.ShowValence = target.ValenceFixed;
    target.Display.ShowZeroCharge =
        target.Charge != 0 || target.Radical != 0 || target.ChargeGiven || target.ChargeKept;
    target.Display.ShowMass = target.MassNumber != kNaturalMass;
    if (options.withNumberText) target.Display.ShowNumber = hasNumber;
  } else {
    target.Display.ShowValence = source.Display.ShowValence;
    target.Display.ShowZeroCharge = source.Display.ShowZeroCharge;
    target.Display.ShowMass = source.Display.ShowMass;
    target.Display.ShowNumber = source.Display.ShowNumber;
  }
}

TAtomFormulaText BuildAtomFormulaText(const TEdAtom& atom, bool hydrogenFirst, bool signsAsText) {
  TAtomFormulaText result;
  if (!atom.IsLabelShown() || atom.Element == nullptr) return result;
  std::string symbol(atom.Element->TrimmedSymbol());
  std::string hydrogens;
  if (atom.ShowsHydrogens() && atom.Hydrogens > 0)
    hydrogens = atom.Hydrogens == 1 ? "H" : "H" + std::to_string(atom.Hydrogens);
  if (!hydrogens.empty() && hydrogenFirst && atom.HydrogenSide == kSideLeft) {
    result.text = hydrogens + symbol;
    result.hydrogenBefore = true;
  } else {
    result.text = symbol + hydrogens;
  }
  if (atom.Charge != 0) {
    result.text += signsAsText
                       ? std::string(static_cast<std::size_t>(std::abs(atom.Charge)), atom.Charge > 0 ? '+' : '-')
                       : atom.GetChargeText();
  }
  return result;
}

}  // namespace ventrolo
