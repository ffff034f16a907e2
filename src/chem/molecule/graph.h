// Graph services of the molecule: bond count, connected fragments (optionally joined through special bonds
// and polymer units), ring bonds, recoding bond kinds by ring membership and shortest paths. Every service
// reads all twelve entries of a neighbour table and passes over the empty ones.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ventrolo {

class TMolecule;

/// What joins atoms into one fragment besides their bonds.
struct FragmentJoins {
  bool viaSpecialBonds = false;
  bool viaMonomers = false;
};

/// BondCount := the number of bonds (entries whose neighbour number is above the atom's own).
int CountBonds(TMolecule& molecule);

/// labels[a] := the fragment of atom a, numbered from 1 in the order of the fragments' lowest atoms;
/// labels gets N + 1 entries (entry 0 is 0). Answers the number of fragments, 0 for an empty molecule.
int FindFragments(const TMolecule& molecule, FragmentJoins joins, std::vector<std::int32_t>& labels);
int FindFragments(const TMolecule& molecule, FragmentJoins joins);

/// Writes every atom's fragment number and the molecule's fragment count. Fragments are numbered in the
/// order of their highest atoms, so fragment 1 holds atom N.
void NumberFragments(TMolecule& molecule, bool viaSpecialBonds);

/// values := the atoms' fragment numbers (N + 1 entries, entry 0 is 0); answers the highest.
int GetFragmentArray(const TMolecule& molecule, std::vector<std::int32_t>& values);

/// b can be reached from a without the direct step from a to b.
bool IsBondInRing(const TMolecule& molecule, int a, int b);

/// Every bond that lies on a ring, as the ring neighbours of each atom: the distinct neighbours of its table,
/// in table order, whose bonds lie on a ring. One pass over the whole molecule, for callers that ask about
/// every bond; every molecule read is asked once, so the lists are flat arrays rather than one allocation per
/// atom, and a copy shares them.
class TRingBondSet {
 public:
  explicit TRingBondSet(const TMolecule& molecule);
  /// Empty outside 1..N. The ring search asks this at every step, so it reads the arrays directly.
  std::span<const std::int32_t> RingNeighbours(int atom) const {
    if (atom < 1 || atom > atomCount_) return {};
    return {neighbours_ + start_[atom], neighbours_ + start_[atom + 1]};
  }
  /// For a neighbour that the atom's own table lists: whether their bond lies on a ring, which the atom's own
  /// list answers alone.
  bool TableBondOnRing(int atom, int neighbour) const {
    const std::span<const std::int32_t> list = RingNeighbours(atom);
    return std::find(list.begin(), list.end(), neighbour) != list.end();
  }
  /// Either table may hold the bond: one written on one side only counts too.
  bool Contains(int a, int b) const { return TableBondOnRing(a, b) || TableBondOnRing(b, a); }
  bool IsEmpty() const { return lists_->Neighbours.empty(); }

  /// The ring neighbours of atom a are Neighbours[Start[a] .. Start[a + 1]).
  struct Lists {
    std::vector<std::int32_t> Start;
    std::vector<std::int32_t> Neighbours;
  };

 private:
  /// Takes the lists, and the arrays that the questions read.
  void Keep(std::shared_ptr<const Lists> lists);

  std::shared_ptr<const Lists> lists_;
  int atomCount_ = 0;
  const std::int32_t* start_ = nullptr;
  const std::int32_t* neighbours_ = nullptr;
};

struct PathOptions {
  int maxLevel = 0;                             ///< 0: no limit
  const std::vector<bool>* excluded = nullptr;  ///< atoms not to pass, indexed by atom number
  int minLength = 0;                            ///< fewest atoms of an accepted path
};

/// The atoms of a shortest path from `from` to `to`, both included; empty when there is none. With a
/// minimum length of 3 the path through a ring bond's atoms is the smallest ring through the bond.
std::vector<std::int32_t> FindShortestPath(const TMolecule& molecule, int from, int to, PathOptions options = {});

}  // namespace ventrolo
