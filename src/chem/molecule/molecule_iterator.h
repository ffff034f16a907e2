// Walks one of the sequences of a molecule (its atoms, the neighbours of one atom, its special bonds or
// its polymer units) and hands every element to one routine, so that a routine working on any of them is
// written once.
#pragma once

#include <functional>
#include <variant>

#include "base/base_object.h"
#include "chem/molecule/molecule.h"

namespace ventrolo {

enum class IterationMode : std::int32_t { None = 0, Atoms = 1, Neighbours = 2, SpecialBonds = 3, Monomers = 4 };

/// The 0-based index of a neighbour atom, as the neighbour walk hands it on.
struct NeighbourIndex {
  int index = 0;
};

/// One element of a walk.
using MoleculeElement = std::variant<TAtom*, NeighbourIndex, TMolDataSpecialBond*, TMolDataMonomer*>;

class TMoleculeIterator : public TBaseObject {
 public:
  /// Walks nothing until a mode is set.
  explicit TMoleculeIterator(TMolecule* molecule) : molecule_(molecule) {}

  TMolecule* Molecule() const { return molecule_; }
  IterationMode Mode() const { return mode_; }
  void SetMode(IterationMode mode) { mode_ = mode; }
  int AtomIndex() const { return atomIndex_; }
  /// Walks the neighbours of the atom at a 0-based index; false (and nothing changed) when there is no
  /// molecule or no such atom.
  bool SetNeighboursOf(int atomIndex);

  /// Calls the routine for every element of the sequence that the mode names.
  void ForEach(const std::function<void(MoleculeElement)>& routine) const;

 private:
  TMolecule* molecule_;
  IterationMode mode_ = IterationMode::None;
  int atomIndex_ = 0;
};

}  // namespace ventrolo
