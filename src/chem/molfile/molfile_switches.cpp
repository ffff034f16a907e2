#include "chem/molfile/molfile_switches.h"

namespace ventrolo {

TMolfileSwitches& MolfileSwitches() {
  static TMolfileSwitches switches;
  return switches;
}

}  // namespace ventrolo
