// The calculated values of a structure that Structure > Properties lists: formula and masses from the
// chemistry core, then what the property library, the physico-chemical calculator and the tautomer library
// answer. A library that is not there gives one line that says so.
#pragma once

#include <string>
#include <vector>

namespace ventrolo {

class TMolecule;

struct TStructureValue {
  std::string Name;
  std::string Text;
};

/// The values of the properties that the stored choice shows.
std::vector<TStructureValue> CalculateStructureValues(TMolecule& molecule);
/// "Name: text" for each value, as they are pasted.
std::vector<std::string> StructureValueLines(const std::vector<TStructureValue>& values);

}  // namespace ventrolo
