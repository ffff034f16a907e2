// Keeps the configuration of drawn stereo centres across new coordinates. The wedge and hash marks stay on
// their bonds when a structure is laid out anew, so a centre may come out inverted: the keeper records the
// chirality of every marked tetrahedral centre before the change and afterwards lists the bonds whose marks
// must be turned over (wedge for hash and back) so that every centre keeps its configuration.
//
// Calling order: create the keeper, change the coordinates, Apply or CheckMolecule, turn the mark of the
// bond of each pair in the molecule.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "chem/molecule/atom.h"

namespace ventrolo {

class TMolecule;
class TCleanCoord;

class TStereoConfKeeper {
 public:
  /// Raises EFail for a molecule without atoms.
  explicit TStereoConfKeeper(const TMolecule& molecule);
  ~TStereoConfKeeper();
  TStereoConfKeeper(const TStereoConfKeeper&) = delete;
  TStereoConfKeeper& operator=(const TStereoConfKeeper&) = delete;

  /// Checks every centre against new coordinates, point n for atom n.
  void Apply(const TCleanCoord& coords);
  /// Checks every centre against the integer coordinates of a molecule numbered as the kept one.
  void CheckMolecule(const TMolecule& molecule);

  int PairCount() const { return static_cast<int>(pairs_.size()); }
  /// The smaller and the larger atom of pair index; -1 and -1 outside 0..PairCount - 1.
  void GetPair(int index, int& first, int& second) const;
  int CentreCount() const { return static_cast<int>(centres_.size()); }

 private:
  struct Centre {
    int Atom = 0;
    std::array<double, kMaxNeighbours> Heights{};  ///< per neighbour entry, from the entry's mark
    int Chirality = 0;
  };

  void CollectCentres();
  int ChiralityOf(const Centre& centre, const TMolecule& positions, const TCleanCoord* coords) const;
  void Check(const TMolecule& positions, const TCleanCoord* coords);
  void AddPair(int a, int b);

  std::unique_ptr<TMolecule> molecule_;
  std::vector<Centre> centres_;
  std::vector<std::pair<int, int>> pairs_;
};

/// The mark of a code turned over: 1 and 2, 3 and 4, 5 and 6 exchanged, the order digit kept; any other
/// mark leaves the code as it is.
std::int32_t InvertStereoCode(std::int32_t code);

}  // namespace ventrolo
