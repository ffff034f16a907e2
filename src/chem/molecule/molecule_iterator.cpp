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
    case IterationMode::Monomers:
    case IterationMode::None:
      break;
  }
}

}  // namespace ventrolo
