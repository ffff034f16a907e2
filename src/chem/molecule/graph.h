// Graph services of the molecule: the neighbour iteration over a table, compact neighbour lists for passes
// over the whole molecule, bond count, connected fragments (optionally joined through special bonds and
// polymer units), ring bonds, recoding bond kinds by ring membership and shortest paths.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "chem/molecule/molecule.h"

namespace ventrolo {

/// Calls visit(neighbour, entry) for every occupied entry of an atom's table that names an atom of the
/// molecule; the entry can be written through a molecule that can. A table has room for kMaxNeighbours and
/// keeps gaps where bonds were deleted, so this looks at every slot: a pass over the whole molecule walks
/// `TNeighbourLists` instead.
template <class Molecule, class Visit>
requires std::derived_from<std::remove_const_t<Molecule>, TMolecule>
void ForEachEntry(Molecule& molecule, int atom, Visit&& visit) {
  auto* record = molecule.Atom(atom);
  if (!record) return;
  // Atom numbers 1..N, tested as one unsigned comparison; the table's fixed size is unrolled, since most of
  // its slots are empty and a loop's own steps would cost more than the test of each.
  const auto count = static_cast<std::uint32_t>(molecule.Count());
#pragma GCC unroll kMaxNeighbours
  for (auto& entry : record->Neighbours)
    if (static_cast<std::uint32_t>(entry.Atom) - 1U < count) visit(entry.Atom, entry);
}

/// Calls visit(neighbour) for every neighbour joined by a non-zero bond code.
template <class Visit>
void ForEachBondedNeighbour(const TMolecule& molecule, int atom, Visit&& visit) {
  ForEachEntry(molecule, atom, [&](int neighbour, const TNeighbourEntry& entry) {
    if (entry.Code != 0) visit(neighbour);
  });
}

/// Every atom's neighbours as `ForEachEntry` meets them, in table order, all in one array: a pass visits only
/// the entries that exist. The passes of one perception share one set of lists. Valid while no entry of the
/// molecule is added, removed or pointed at another atom; codes and flags are read from the tables.
class TNeighbourLists {
 public:
  struct Link {
    std::int32_t Atom = 0;   ///< the neighbour
    std::int32_t Entry = 0;  ///< 0-based index of the entry in the atom's table
    bool operator==(const Link&) const = default;
  };

  explicit TNeighbourLists(const TMolecule& molecule);

  int AtomCount() const { return atomCount_; }
  /// Empty outside 1..N.
  std::span<const Link> Of(int atom) const {
    if (atom < 1 || atom > atomCount_) return {};
    return {links_.data() + start_[static_cast<std::size_t>(atom)],
            links_.data() + start_[static_cast<std::size_t>(atom) + 1]};
  }
  /// The table entry that a link of the atom stands for.
  static const TNeighbourEntry& EntryOf(const TMolecule& molecule, int atom, Link link) {
    return molecule.Atom(atom)->Neighbours[static_cast<std::size_t>(link.Entry)];
  }
  /// Both lists hold the same links for the same atoms.
  bool SameAs(const TNeighbourLists& other) const { return start_ == other.start_ && links_ == other.links_; }

 private:
  int atomCount_ = 0;
  /// The links of atom a are links_[start_[a] .. start_[a + 1]).
  std::vector<std::int32_t> start_;
  std::vector<Link> links_;
};

/// What joins atoms into one fragment besides their bonds.
struct FragmentJoins {
  bool viaSpecialBonds = false;
  bool viaMonomers = false;
};

/// BondCount := the number of bonds (entries whose neighbour is an atom of a higher number).
int CountBonds(TMolecule& molecule);
int CountBonds(TMolecule& molecule, const TNeighbourLists& neighbours);

/// labels[a] := the fragment of atom a, numbered from 1 in the order of the fragments' lowest atoms;
/// labels gets N + 1 entries (entry 0 is 0). Answers the number of fragments, 0 for an empty molecule.
int FindFragments(const TMolecule& molecule, FragmentJoins joins, std::vector<std::int32_t>& labels);
int FindFragments(const TMolecule& molecule, FragmentJoins joins);

/// Writes every atom's fragment number and the molecule's fragment count. Fragments are numbered in the
/// order of their highest atoms, so fragment 1 holds atom N.
void NumberFragments(TMolecule& molecule, bool viaSpecialBonds);
void NumberFragments(TMolecule& molecule, bool viaSpecialBonds, const TNeighbourLists& neighbours);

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
  explicit TRingBondSet(const TNeighbourLists& neighbours);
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
