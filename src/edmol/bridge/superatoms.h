// Superatoms of a connection table that the drawing shows contracted. Other programs write an abbreviation
// ("Ph", "CO2Et", "Boc") as its atoms in an Sgroup of type SUP with the label; the drawing shows the label on
// the atom that bonds the group to the rest, as a chemist drew it, and counts it as its atoms. Only a group
// whose label the program expands to the same atoms is contracted, so that nothing changes but the drawing,
// and none that the file marks as shown expanded.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace ventrolo {

class TCTab;

struct TSuperatomContraction {
  /// The label of each contracted group, by the table number of its attachment atom.
  std::map<std::int32_t, std::string> Labels;
  /// The table numbers of the other atoms of the contracted groups: they are not drawn, nor their bonds.
  std::set<std::int32_t> LeftOut;

  bool IsLeftOut(std::int32_t atom) const { return LeftOut.contains(atom); }
};

/// The superatoms of the table, V2000 or V3000, that can be drawn as their labels.
TSuperatomContraction ContractibleSuperatoms(const TCTab& table);

}  // namespace ventrolo
