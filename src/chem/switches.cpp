#include "chem/switches.h"

namespace ventrolo {

TChemSwitches& ChemSwitches() {
  static TChemSwitches switches;
  return switches;
}

}  // namespace ventrolo
