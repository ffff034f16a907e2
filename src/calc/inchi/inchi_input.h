// The InChI library's input record for a molecule: one atom record per atom with its coordinates, element,
// isotope, charge, radical, implicit hydrogens and every bond with its type and 2D stereo, and the option
// text. It is built from a working copy whose aromatic bonds are written out as alternating single and
// double bonds and whose undirected wedges have been given a start atom.
#pragma once

#include <inchi_api.h>

#include <array>
#include <string>
#include <vector>

#include "calc/inchi/inchi_options.h"

namespace ventrolo {

class TMolecule;

class TInchiInput {
 public:
  TInchiInput(const TMolecule& molecule, const std::array<std::string, kInchiOptionSlots>& optionWords);
  TInchiInput(const TInchiInput&) = delete;
  TInchiInput& operator=(const TInchiInput&) = delete;

  inchi_Input& Input() { return input_; }
  const std::string& OptionText() const { return optionText_; }
  const std::vector<inchi_Atom>& Atoms() const { return atoms_; }

 private:
  void FillAtoms(const TMolecule& molecule);

  inchi_Input input_{};
  std::string optionText_;
  std::vector<inchi_Atom> atoms_;
};

/// The 2D stereo of a bond as the library takes it, seen from the atom that holds the entry; first says
/// whether that atom is the bond's first.
int InchiBondStereo(std::int32_t code, bool first);
int InchiBondType(std::int32_t code);
/// The library's radical of an atom's radical code, and back.
int InchiRadicalOf(int radical);
int RadicalOfInchi(int radical);

}  // namespace ventrolo
