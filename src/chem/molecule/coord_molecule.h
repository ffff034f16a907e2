// Molecules that carry a contiguous block of floating coordinates beside their atoms, in the form that
// the clean-up and 3D optimisation libraries exchange: an (x, y, z) triple or an (x, y) pair per atom in
// atom order. The block follows the atoms only through assignment, loading, marked copies and
// SetCoordCount; callers resize it after adding or deleting atoms.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/base_object.h"
#include "chem/molecule/molecule.h"

namespace ventrolo {

class T3DCoordMolecule : public TMolecule {
 public:
  T3DCoordMolecule() = default;
  /// Raise EFail for no source.
  static std::unique_ptr<T3DCoordMolecule> CreateCopy(const T3DCoordMolecule* source);
  static std::unique_ptr<T3DCoordMolecule> CreateFromMolecule(const TMolecule* source);
  /// The atoms whose mark (indexed by atom number) equals value, with their triples.
  static std::unique_ptr<T3DCoordMolecule> CreateMarked(const T3DCoordMolecule* source,
                                                        std::span<const std::int32_t> marks, std::int32_t value);
  /// The molecule, then a triple for each atom; raises EBaseStream or EFail when the stream is damaged.
  static std::unique_ptr<T3DCoordMolecule> CreateFromStream(TBaseStream& stream);
  void StoreWithCoords(TBaseStream& stream, bool withAttachedData) const;

  std::unique_ptr<TMolecule> Clone() const override;
  /// The attached data, then the block: a copy of a 3D source's, else one triple per atom from its
  /// floating coordinates when it has them, else from its integer ones with z = 0.
  bool AssignMolecule(const TMolecule& source) override;

  /// A block of n triples that keeps the first ones; 0 leaves none, a negative n changes nothing.
  void SetCoordCount(int n);
  int CoordCount() const { return static_cast<int>(Coords.size() / 3); }
  std::int32_t CoordsSize() const { return static_cast<std::int32_t>(Coords.size() * sizeof(float)); }
  void ScaleCoords(float factor);
  /// Scales by 1.33 / length (a length below 0.000001 counts as 1).
  void ScaleToBondLength(float length);
  /// Brings the mean 3D bond length to 1.33; nothing without bonds.
  void NormaliseBondLengths();
  void FreeCoords() { Coords.clear(); }

  std::vector<float> Coords;  ///< x, y, z of atom N at 3 (N - 1)

 private:
  void ReadCoords(TBaseStream& stream);
  void WriteCoords(TBaseStream& stream) const;
};

class T2DCoordMolecule : public TMolecule {
 public:
  T2DCoordMolecule() = default;
  static std::unique_ptr<T2DCoordMolecule> CreateCopy(const T2DCoordMolecule* source);
  std::unique_ptr<TMolecule> Clone() const override;
  /// A copy of a 2D source's block, else the integer x and y of each atom.
  bool AssignMolecule(const TMolecule& source) override;
  void SetCoordCount(int n);
  int CoordCount() const { return static_cast<int>(Coords.size() / 2); }
  void FreeCoords() { Coords.clear(); }

  std::vector<float> Coords;  ///< x, y of atom N at 2 (N - 1)
};

/// The points that the clean-up library answers.
class TCleanCoord : public TBaseObject {
 public:
  explicit TCleanCoord(int count);
  /// A 32-bit count, then that many x, y pairs; raises EFail when the stream cannot hold them.
  explicit TCleanCoord(TBaseStream& stream);

  int Count() const { return static_cast<int>(points_.size() / 2); }
  /// Point n (from 1); 0 outside.
  float GetX(int n) const;
  float GetY(int n) const;
  void SetX(int n, float value);
  void SetY(int n, float value);

 private:
  std::vector<float> points_;
};

/// The bond length the scaling of coordinate molecules aims at.
inline constexpr float kCoordBondLength = 1.33f;

}  // namespace ventrolo
