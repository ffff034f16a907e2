#include "molecule_object.h"

#include "chem/molecule/molecule.h"

namespace ventrolo::test {

const TMolecule& EmptyMoleculeObject() {
  static const TMolecule molecule;
  return molecule;
}

}  // namespace ventrolo::test
