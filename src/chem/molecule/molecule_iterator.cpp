#include "chem/molecule/molecule_iterator.h"

namespace ventrolo {

bool TMoleculeIterator::SetNeighboursOf(int atomIndex) {
  if (!molecule_ || !molecule_->GetAtom(atomIndex)) return false;
  mode_ = IterationMode::Neighbours;
  atomIndex_ = atomIndex;
  return true;
}

void TMoleculeIterator::ForEach(const std::function<void(MoleculeElement)>& routine) const {
  if (!molecule_) return;
  switch (mode_) {
    case IterationMode::Atoms:
      molecule_->ForEach([&](TAtom* atom) { routine(atom); });
      break;
    case IterationMode::Neighbours:
      if (const TAtom* atom = molecule_->GetAtom(atomIndex_)) {
        for (const TNeighbourEntry& entry : atom->Neighbours) {
          if (entry.IsOccupied()) routine(NeighbourIndex{entry.Atom - 1});
        }
      }
      break;
    case IterationMode::SpecialBonds:
      // Only molecules with a special bond of several atoms are walked, as the writers that ask need.
      if (molecule_->HasMultiAtomSpecialBonds()) {
        molecule_->GetSpecialBonds().ForEach([&](TMolDataSpecialBond* bond) { routine(bond); });
      }
      break;
    case IterationMode::Monomers:
      if (molecule_->HasMonomers()) molecule_->GetMonomers().ForEach([&](TMolDataMonomer* unit) { routine(unit); });
      break;
    case IterationMode::None:
      break;
  }
}

}  // namespace ventrolo
