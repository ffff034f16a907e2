// The molecule's attached data: polymer units, bond and atom drawing styles, special bonds and spread
// charges, with their place in the stream form, their copies and their renumbering.
#include <algorithm>

#include "chem/molecule/molecule.h"

namespace ventrolo {

namespace {

/// The presence mask of the attached-data block, in the order the collections follow it.
constexpr std::uint8_t kMonomersBit = 1 << 0;
constexpr std::uint8_t kBondDrawStylesBit = 1 << 1;
constexpr std::uint8_t kDrawStylesBit = 1 << 2;
constexpr std::uint8_t kSpecialBondsBit = 1 << 3;
constexpr std::uint8_t kDistrChargesBit = 1 << 4;

template <typename Collection>
bool HoldsItems(const std::unique_ptr<Collection>& collection) {
  return collection && !collection->IsEmpty();
}

template <typename Collection>
Collection& Created(std::unique_ptr<Collection>& collection) {
  if (!collection) collection = std::make_unique<Collection>();
  return *collection;
}

template <typename Collection>
std::unique_ptr<Collection> CopyOf(const std::unique_ptr<Collection>& source) {
  return source ? std::make_unique<Collection>(*source) : nullptr;
}

std::int32_t Mapped(const AtomMap& map, std::int32_t atom) {
  return atom >= 0 && static_cast<std::size_t>(atom) < map.size() ? map[static_cast<std::size_t>(atom)] : 0;
}

/// Renumbers every list of a collection of atom lists and drops those that changed into empty ones.
template <typename Collection>
void RenumberLists(Collection& lists, const AtomMap& map) {
  for (int i = lists.Count(); i-- > 0;) {
    auto& list = *lists.At(i);
    if (RenumberAtomList(list, map) && list.GetCount() == 0) lists.AtFree(i);
  }
}

}  // namespace

bool RenumberAtomList(TMolDataAtomsList& list, const AtomMap& map) {
  bool changed = false;
  for (int i = 0; i < list.GetCount(); ++i) {
    const std::int32_t atom = list.Get(i);
    const std::int32_t renumbered = Mapped(map, atom);
    if (renumbered == atom) continue;
    list.Put(i, renumbered >= 0 ? static_cast<std::uint16_t>(renumbered) : 0);
    changed = true;
  }
  list.RemoveZeros();
  return changed;
}

TMolDataMonomers& TMolecule::GetMonomers() { return Created(monomers_); }
TMolDataBondDrawStyles& TMolecule::GetBondDrawStyles() { return Created(bondDrawStyles_); }
TMolDataDrawStyles& TMolecule::GetDrawStyles() { return Created(drawStyles_); }
TMolDataSpecialBonds& TMolecule::GetSpecialBonds() { return Created(specialBonds_); }
TMolDataDistrCharges& TMolecule::GetDistrCharges() { return Created(distrCharges_); }

bool TMolecule::HasAttachedData() const { return AttachedDataMask() != 0; }

std::uint8_t TMolecule::AttachedDataMask() const {
  std::uint8_t mask = 0;
  if (HoldsItems(monomers_)) mask |= kMonomersBit;
  if (HoldsItems(bondDrawStyles_)) mask |= kBondDrawStylesBit;
  if (HoldsItems(drawStyles_)) mask |= kDrawStylesBit;
  if (HoldsItems(specialBonds_)) mask |= kSpecialBondsBit;
  if (HoldsItems(distrCharges_)) mask |= kDistrChargesBit;
  return mask;
}

void TMolecule::StoreAttachedCollections(TBaseStream& stream, std::uint8_t mask) const {
  if (mask & kMonomersBit) monomers_->StoreBlock(stream);
  if (mask & kBondDrawStylesBit) bondDrawStyles_->StoreBlock(stream);
  if (mask & kDrawStylesBit) drawStyles_->StoreBlock(stream);
  if (mask & kSpecialBondsBit) specialBonds_->StoreBlock(stream);
  if (mask & kDistrChargesBit) distrCharges_->StoreBlock(stream);
}

void TMolecule::LoadAttachedCollections(TBaseStream& stream, std::uint8_t mask) {
  if (mask & kMonomersBit) monomers_ = std::make_unique<TMolDataMonomers>(stream);
  if (mask & kBondDrawStylesBit) bondDrawStyles_ = std::make_unique<TMolDataBondDrawStyles>(stream);
  if (mask & kDrawStylesBit) drawStyles_ = std::make_unique<TMolDataDrawStyles>(stream);
  if (mask & kSpecialBondsBit) specialBonds_ = std::make_unique<TMolDataSpecialBonds>(stream);
  if (mask & kDistrChargesBit) distrCharges_ = std::make_unique<TMolDataDistrCharges>(stream);
}

void TMolecule::RenumberAttachedLists(const AtomMap& map) {
  if (monomers_) {
    RenumberLists(*monomers_, map);
    for (TMolDataMonomer* unit : *monomers_) unit->Nested.reset();
  }
  if (bondDrawStyles_) {
    for (int i = bondDrawStyles_->Count(); i-- > 0;) {
      TMolDataBondDrawStyle& style = *bondDrawStyles_->At(i);
      const std::int32_t a = Mapped(map, style.Atom1);
      const std::int32_t b = Mapped(map, style.Atom2);
      if (a <= 0 || b <= 0) {
        bondDrawStyles_->AtFree(i);
        continue;
      }
      style.Atom1 = static_cast<std::uint16_t>(std::min(a, b));
      style.Atom2 = static_cast<std::uint16_t>(std::max(a, b));
    }
    bondDrawStyles_->Sort();
  }
  if (specialBonds_) {
    for (int i = specialBonds_->Count(); i-- > 0;) {
      TMolDataSpecialBond& bond = *specialBonds_->At(i);
      RenumberAtomList(bond.End1, map);
      RenumberAtomList(bond.End2, map);
      if (bond.End1.GetCount() == 0 || bond.End2.GetCount() == 0) specialBonds_->AtFree(i);
    }
  }
  if (distrCharges_) RenumberLists(*distrCharges_, map);
}

void TMolecule::AssignAttachedData(const TMolecule& source) {
  monomers_ = CopyOf(source.monomers_);
  bondDrawStyles_ = CopyOf(source.bondDrawStyles_);
  drawStyles_ = CopyOf(source.drawStyles_);
  specialBonds_ = CopyOf(source.specialBonds_);
  distrCharges_ = CopyOf(source.distrCharges_);
}

void TMolecule::AppendAttachedData(const TMolecule& source) {
  if (HoldsItems(source.monomers_)) {
    for (const TMolDataMonomer* unit : *source.monomers_)
      GetMonomers().Insert(std::make_unique<TMolDataMonomer>(*unit));
  }
  if (HoldsItems(source.bondDrawStyles_)) {
    for (const TMolDataBondDrawStyle* style : *source.bondDrawStyles_) {
      GetBondDrawStyles().Insert(std::make_unique<TMolDataBondDrawStyle>(*style));
    }
  }
  if (HoldsItems(source.drawStyles_)) {
    for (const TMolDataDrawStyle* style : *source.drawStyles_) {
      GetDrawStyles().Insert(std::make_unique<TMolDataDrawStyle>(*style));
    }
  }
  if (HoldsItems(source.specialBonds_)) {
    for (const TMolDataSpecialBond* bond : *source.specialBonds_) {
      GetSpecialBonds().Insert(std::make_unique<TMolDataSpecialBond>(*bond));
    }
  }
  if (HoldsItems(source.distrCharges_)) {
    for (const TMolDataDistrCharge* charge : *source.distrCharges_) {
      GetDistrCharges().Insert(std::make_unique<TMolDataDistrCharge>(*charge));
    }
  }
}

void TMolecule::ClearAttachedData() {
  monomers_.reset();
  bondDrawStyles_.reset();
  drawStyles_.reset();
  specialBonds_.reset();
  distrCharges_.reset();
}

void TMolecule::ApplyAttachedTexts(bool perceive) {
  if (HoldsItems(monomers_)) {
    for (const auto& atom : Slots())
      atom->MonomerLabel = monomers_->LabelsOfAtom(static_cast<std::uint16_t>(atom->AtomNo));
    if (perceive) {
      constexpr int kLinksThatAreMany = 2;
      int links = 0;
      for (const auto& atom : Slots()) {
        if (!atom->MonomerLabel.empty()) continue;
        const bool linked = std::any_of(atom->Neighbours.begin(), atom->Neighbours.end(), [&](const auto& entry) {
          const TAtom* neighbour = entry.IsOccupied() ? Atom(entry.Atom) : nullptr;
          return neighbour && !neighbour->MonomerLabel.empty();
        });
        if (linked && ++links >= kLinksThatAreMany) break;
      }
      SingleMonomerLink = links < kLinksThatAreMany;
    }
  }
  if (HoldsItems(distrCharges_)) {
    for (const auto& atom : Slots()) {
      atom->ChargeText = distrCharges_->LabelsOfAtom(static_cast<std::uint16_t>(atom->AtomNo));
    }
  }
}

bool TMolecule::HasMultiAtomSpecialBonds() const {
  return specialBonds_ && specialBonds_->FirstThat(
                              [](const TMolDataSpecialBond* bond) { return bond->HasMultiAtomPlainEnd(); }) != nullptr;
}

bool TMolecule::HasDistributedFeatures() {
  const bool charges = !GetDistrCharges().IsEmpty();
  TMolDataSpecialBonds& bonds = GetSpecialBonds();
  return charges || bonds.FirstThat([](const TMolDataSpecialBond* bond) { return bond->AnyEndCentre(); }) != nullptr;
}

bool TMolecule::HasChargedDistributions() const {
  return distrCharges_ &&
         distrCharges_->FirstThat([](const TMolDataDistrCharge* charge) { return charge->Charge != 0; }) != nullptr;
}

int TMolecule::NeighbourCount(int atom, bool withSpecialBonds) const {
  int count = NeighbourCount(atom);
  if (!withSpecialBonds || !specialBonds_ || !IsValidAtom(atom)) return count;
  const auto isThisAtomAlone = [atom](const TMolDataAtomsList& end) {
    return end.GetCount() == 1 && end.Get(0) == atom;
  };
  for (const TMolDataSpecialBond* bond : *specialBonds_) {
    if (isThisAtomAlone(bond->End1) || isThisAtomAlone(bond->End2)) ++count;
  }
  return count;
}

}  // namespace ventrolo
