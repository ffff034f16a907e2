// The atom and bond lists of a drawn molecule. The bond list keeps the neighbour list of every atom in
// step: a bond that goes into the list enters the lists of its two atoms, one that leaves it leaves them,
// so that finding the bonds of an atom never walks all bonds.
#pragma once

#include "base/collection.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"

namespace ventrolo {

class TEdAtoms : public TColl<TEdAtom> {
 public:
  using TColl<TEdAtom>::TColl;
};

class TEdBonds : public TColl<TEdBond> {
 public:
  using TColl<TEdBond>::TColl;

 protected:
  void Notify(CollNotify action, int index) override;
};

}  // namespace ventrolo
