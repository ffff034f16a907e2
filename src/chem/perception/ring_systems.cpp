#include "chem/perception/ring_systems.h"

#include <vector>

#include "chem/molecule/molecule.h"
#include "chem/perception/bond_graph.h"
#include "chem/perception/ring.h"
#include "chem/switches.h"

namespace ventrolo {

void FillRingSystems(TMolecule& molecule, bool onlyAromatic, TRingSystems& target) {
  if (!molecule.Rings || molecule.Rings->IsEmpty()) return;
  const TRings& rings = *molecule.Rings;
  const int atomCount = AtomCountOf(molecule);
  for (int atom = 1; atom <= atomCount; ++atom) molecule.Atom(atom)->RingSystemNo = 0;

  // Rings that can join a system share an atom with one of its members: an index by atom keeps the
  // growth of a system to the rings around it.
  const int count = rings.Count();
  const TAtomRingIndex ringsOfAtom = rings.IndexByAtom(atomCount);
  const auto eligible = [&](int i) { return !onlyAromatic || rings.At(i)->Aromatic; };

  std::vector<int> systemOf(count, 0);
  int systemNo = 0;
  for (int first = 0; first < count; ++first) {
    if (systemOf[first] != 0 || !eligible(first)) continue;
    ++systemNo;
    systemOf[first] = systemNo;
    auto members = std::make_unique<TRingMembers>();
    members->SystemNo = systemNo;
    std::vector<int> grown{first};
    for (std::size_t head = 0; head < grown.size(); ++head) {
      const TRing& ring = *rings.At(grown[head]);
      for (const int atom : ring.Atoms)
        for (const int other : ringsOfAtom[static_cast<std::size_t>(atom)]) {
          if (systemOf[other] != 0 || !eligible(other)) continue;
          const TRing& candidate = *rings.At(other);
          if (ring.SharesBondWith(molecule, candidate) ||
              (ChemSwitches().SpiroRingSystems && ring.IsSpiroWith(molecule, candidate))) {
            systemOf[other] = systemNo;
            grown.push_back(other);
          }
        }
    }
    for (const int i : grown) {
      TRing& ring = *rings.At(i);
      ring.SystemNo = systemNo;
      members->Insert(&ring);
      for (const int atom : ring.Atoms)
        if (atom >= 1 && atom <= atomCount) molecule.Atom(atom)->RingSystemNo = systemNo;
    }
    target.Add(std::move(members));
  }
}

void TMolecule::BuildRingSystems() {
  RingSystems = std::make_unique<TRingSystems>();
  FillRingSystems(*this, false, *RingSystems);
}

}  // namespace ventrolo
