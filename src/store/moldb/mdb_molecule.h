// The molecules of a molecule database: the compact connection table of the store molecule, a tag, the
// atoms' 2D coordinates and the times of creation and last change.
//
// Stream form, after the connection table: DWord Tag; N SmallInt x values then N SmallInt y values (N
// atoms, in atom order); DWord created time (seconds since midnight), DWord created day number (days
// since 1900), the same two for the last change.
#pragma once

#include <cstdint>
#include <memory>

#include "chem/molecule/store_molecule.h"

namespace ventrolo {

class TMDBMolecule : public TStoreMolecule {
 public:
  TMDBMolecule() = default;
  /// A copy of the molecule's atoms and attached data with tag 0; an empty molecule for null.
  explicit TMDBMolecule(const TMolecule* source);
  /// A copy of a record with its tag.
  static std::unique_ptr<TMDBMolecule> CreateCopy(const TMDBMolecule& source);

  std::unique_ptr<TMolecule> Clone() const override;
  void Store(TBaseStream& stream) const override;
  void Load(TBaseStream& stream) override;

  std::uint32_t Tag = 0;
};

/// Also the atoms' drawing coordinates, cut to 16 bits.
class TMDBMoleculeWithXY : public TMDBMolecule {
 public:
  using TMDBMolecule::TMDBMolecule;

  std::unique_ptr<TMolecule> Clone() const override;
  void Store(TBaseStream& stream) const override;
  void Load(TBaseStream& stream) override;
};

/// Also when it was made and last changed; a new molecule takes the present time for both.
class TMDBMoleculeWithTime : public TMDBMoleculeWithXY {
 public:
  TMDBMoleculeWithTime() { Stamp(); }
  /// A new record of the molecule's atoms and attached data: tag 0, made and changed now.
  explicit TMDBMoleculeWithTime(const TMolecule* source);
  /// A copy of a record with its tag and both stamps; for null, an empty one made now.
  static std::unique_ptr<TMDBMoleculeWithTime> CreateCopy(const TMDBMoleculeWithTime* source);

  std::unique_ptr<TMolecule> Clone() const override;
  void Store(TBaseStream& stream) const override;
  void Load(TBaseStream& stream) override;
  /// Takes the present time and date for both stamps.
  void Stamp();
  /// Takes the present time and date as the last change.
  void Touch();

  std::uint32_t CreatedTime = 0;
  std::uint32_t CreatedDate = 0;
  std::uint32_t ModifiedTime = 0;
  std::uint32_t ModifiedDate = 0;
};

}  // namespace ventrolo
