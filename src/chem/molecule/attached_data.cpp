// The molecule's attached data: polymer units, bond and atom drawing styles, special bonds and spread
// charges, with their place in the stream form and their renumbering.
#include "chem/molecule/molecule.h"

namespace ventrolo {

bool TMolecule::HasAttachedData() const { return AttachedDataMask() != 0; }

std::uint8_t TMolecule::AttachedDataMask() const { return 0; }

void TMolecule::StoreAttachedCollections(TBaseStream& stream, std::uint8_t mask) const {
  (void)stream;
  (void)mask;
}

void TMolecule::LoadAttachedCollections(TBaseStream& stream, std::uint8_t mask) {
  (void)stream;
  (void)mask;
}

void TMolecule::RenumberAttachedLists(const AtomMap& map) { (void)map; }

void TMolecule::AssignAttachedData(const TMolecule& source) { (void)source; }

void TMolecule::ClearAttachedData() {}

void TMolecule::ApplyAttachedTexts(bool perceive) { (void)perceive; }

}  // namespace ventrolo
