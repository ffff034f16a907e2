// The molecule as the structure database keeps it: a compact connection table without coordinates. Each
// atom is two bytes (element, hydrogens and charge), five for a symbol outside the element table, and each
// bond four bytes after the atoms, written once from its lower atom.
#pragma once

#include <memory>

#include "chem/molecule/molecule.h"

namespace ventrolo {

class TStoreMolecule : public TMolecule {
 public:
  /// Atom numbers of the bond list are single bytes, the charge and hydrogens nibbles.
  static constexpr int kMaxAtoms = 255;
  static constexpr int kMinCharge = -5;
  static constexpr int kMaxCharge = 10;
  static constexpr int kMaxHydrogens = 15;

  TStoreMolecule() = default;
  static std::unique_ptr<TStoreMolecule> CreateFromStream(TBaseStream& stream);

  std::unique_ptr<TMolecule> Clone() const override;
  bool KeepsByteBondCodes() const override { return true; }
  bool KeepsSixNeighbours() const override { return false; }

  /// Writes the connection table. A molecule that the form cannot hold (more than kMaxAtoms atoms, a
  /// charge or hydrogen count outside its nibble) is refused with the stream's bad-data error.
  void Store(TBaseStream& stream) const override;
  /// Replaces the molecule by the stored one; bond records naming atoms outside 1..N are skipped.
  void Load(TBaseStream& stream) override;
  /// Whether the compact form holds the molecule whole.
  bool FitsStoredForm() const;

 protected:
  Slot GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TAtom* atom) const override;
};

}  // namespace ventrolo
