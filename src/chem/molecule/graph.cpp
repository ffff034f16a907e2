#include "chem/molecule/graph.h"

#include <algorithm>
#include <numeric>

#include "chem/molecule/molecule.h"

namespace ventrolo {

namespace {

/// Table entries of an ordinary atom: both sides of about three bonds, so that most molecules fill the bond
/// list without growing it.
constexpr std::size_t kEntriesPerAtomGuess = 3;

/// The work arrays of one ring-bond search, kept by each thread between molecules.
struct TRingBondWork {
  struct Visit {
    int order = 0, low = 0, parent = 0, next = 0;
    bool bridgeAbove = false;
  };
  std::vector<int> Start;
  std::vector<int> Adjacent;
  std::vector<Visit> Visits;
  /// The input and the answer of the last search.
  std::unique_ptr<TNeighbourLists> LastInput;
  /// Written again in place by the next search when no ring-bond set holds it any more.
  std::shared_ptr<TRingBondSet::Lists> LastLists;
};

/// Groups of atoms that the asked joins make one fragment: a special bond joins both of its groups when
/// each names an atom; a polymer unit joins its atoms.
std::vector<std::vector<std::int32_t>> JoinedAtomGroups(const TMolecule& molecule, FragmentJoins joins) {
  std::vector<std::vector<std::int32_t>> groups;
  const auto atomsOf = [&](const TMolDataAtomsList& list, std::vector<std::int32_t>& group) {
    for (std::uint16_t atom : list.Atoms()) {
      if (molecule.IsValidAtom(atom)) group.push_back(atom);
    }
  };
  if (joins.viaSpecialBonds && molecule.SpecialBonds()) {
    for (const TMolDataSpecialBond* bond : *molecule.SpecialBonds()) {
      std::vector<std::int32_t> first, second;
      atomsOf(bond->End1, first);
      atomsOf(bond->End2, second);
      if (first.empty() || second.empty()) continue;
      first.insert(first.end(), second.begin(), second.end());
      groups.push_back(std::move(first));
    }
  }
  if (joins.viaMonomers && molecule.Monomers()) {
    for (const TMolDataMonomer* unit : *molecule.Monomers()) {
      std::vector<std::int32_t> group;
      atomsOf(*unit, group);
      if (!group.empty()) groups.push_back(std::move(group));
    }
  }
  return groups;
}

class DisjointSets {
 public:
  explicit DisjointSets(int size) : parent_(static_cast<std::size_t>(size)) {
    std::iota(parent_.begin(), parent_.end(), 0);
  }
  int Find(int x) {
    while (parent_[x] != x) {
      parent_[x] = parent_[parent_[x]];
      x = parent_[x];
    }
    return x;
  }
  void Join(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<int> parent_;
};

/// The connected parts of the molecule, bonds and the asked joins included.
DisjointSets ConnectedParts(const TMolecule& molecule, FragmentJoins joins, const TNeighbourLists& neighbours) {
  const int n = molecule.Count();
  DisjointSets parts(n + 1);
  for (int a = 1; a <= n; ++a) {
    for (const TNeighbourLists::Link link : neighbours.Of(a)) parts.Join(a, link.Atom);
  }
  for (const std::vector<std::int32_t>& group : JoinedAtomGroups(molecule, joins)) {
    for (std::size_t i = 1; i < group.size(); ++i) parts.Join(group[0], group[i]);
  }
  return parts;
}

/// Fragment numbers from 1, given in the order in which `order` first meets each part.
template <typename Order>
int LabelParts(const TMolecule& molecule, DisjointSets& parts, Order order, std::vector<std::int32_t>& labels) {
  const int n = molecule.Count();
  labels.assign(static_cast<std::size_t>(n) + 1, 0);
  std::vector<std::int32_t> labelOfRoot(static_cast<std::size_t>(n) + 1, 0);
  int count = 0;
  order([&](int atom) {
    std::int32_t& label = labelOfRoot[parts.Find(atom)];
    if (label == 0) label = ++count;
    labels[atom] = label;
  });
  return count;
}

/// The path that the levels of a breadth-first search lead back along from `to` to the atom of level 1.
std::vector<std::int32_t> WalkBack(const TMolecule& molecule, const std::vector<std::int32_t>& level, int to) {
  std::vector<std::int32_t> path(static_cast<std::size_t>(level[to]));
  int atom = to;
  for (std::int32_t k = level[to]; k >= 1; --k) {
    path[static_cast<std::size_t>(k - 1)] = atom;
    if (k == 1) break;
    int previous = 0;
    ForEachEntry(molecule, atom, [&](int neighbour, const TNeighbourEntry&) {
      if (previous == 0 && level[neighbour] == k - 1) previous = neighbour;
    });
    // Reached through a bond written on one side only: there is no way back.
    if (previous == 0) return {};
    atom = previous;
  }
  return path;
}

}  // namespace

TNeighbourLists::TNeighbourLists(const TMolecule& molecule) : atomCount_(molecule.Count()) {
  const auto atoms = static_cast<std::size_t>(atomCount_);
  start_.resize(atoms + 2);
  links_.reserve(atoms * kEntriesPerAtomGuess);
  for (int a = 1; a <= atomCount_; ++a) {
    start_[static_cast<std::size_t>(a)] = static_cast<std::int32_t>(links_.size());
    const TNeighbourEntry* first = molecule.Atom(a)->Neighbours.data();
    ForEachEntry(molecule, a, [&](int neighbour, const TNeighbourEntry& entry) {
      links_.push_back({neighbour, static_cast<std::int32_t>(&entry - first)});
    });
  }
  start_[atoms + 1] = static_cast<std::int32_t>(links_.size());
}

int CountBonds(TMolecule& molecule) { return CountBonds(molecule, TNeighbourLists(molecule)); }

int CountBonds(TMolecule& molecule, const TNeighbourLists& neighbours) {
  int bonds = 0;
  for (int a = 1; a <= neighbours.AtomCount(); ++a) {
    for (const TNeighbourLists::Link link : neighbours.Of(a)) bonds += link.Atom > a;
  }
  molecule.BondCount = bonds;
  return bonds;
}

int FindFragments(const TMolecule& molecule, FragmentJoins joins, std::vector<std::int32_t>& labels) {
  DisjointSets parts = ConnectedParts(molecule, joins, TNeighbourLists(molecule));
  return LabelParts(
      molecule, parts,
      [&](auto label) {
        for (int a = 1; a <= molecule.Count(); ++a) label(a);
      },
      labels);
}

int FindFragments(const TMolecule& molecule, FragmentJoins joins) {
  std::vector<std::int32_t> labels;
  return FindFragments(molecule, joins, labels);
}

void NumberFragments(TMolecule& molecule, bool viaSpecialBonds) {
  NumberFragments(molecule, viaSpecialBonds, TNeighbourLists(molecule));
}

void NumberFragments(TMolecule& molecule, bool viaSpecialBonds, const TNeighbourLists& neighbours) {
  DisjointSets parts = ConnectedParts(molecule, {.viaSpecialBonds = viaSpecialBonds}, neighbours);
  std::vector<std::int32_t> labels;
  molecule.FragmentCount = LabelParts(
      molecule, parts,
      [&](auto label) {
        for (int a = molecule.Count(); a >= 1; --a) label(a);
      },
      labels);
  for (int a = 1; a <= molecule.Count(); ++a) molecule.Atom(a)->FragmentNo = labels[a];
}

int GetFragmentArray(const TMolecule& molecule, std::vector<std::int32_t>& values) {
  values.assign(static_cast<std::size_t>(molecule.Count()) + 1, 0);
  std::int32_t highest = 0;
  for (int a = 1; a <= molecule.Count(); ++a) {
    values[a] = molecule.Atom(a)->FragmentNo;
    highest = std::max(highest, values[a]);
  }
  return highest;
}

bool IsBondInRing(const TMolecule& molecule, int a, int b) {
  const int n = molecule.Count();
  if (a < 1 || b < 1 || a > n || b > n || a == b) return false;
  std::vector<bool> marked(static_cast<std::size_t>(n) + 1, false);
  marked[a] = true;
  std::vector<int> frontier;
  ForEachEntry(molecule, a, [&](int w, const TNeighbourEntry&) {
    if (w != b && !marked[w]) {
      marked[w] = true;
      frontier.push_back(w);
    }
  });
  while (!frontier.empty()) {
    std::vector<int> next;
    for (int f : frontier) {
      bool found = false;
      ForEachEntry(molecule, f, [&](int w, const TNeighbourEntry&) {
        if (w == b) found = true;
        if (!marked[w]) {
          marked[w] = true;
          next.push_back(w);
        }
      });
      if (found) return true;
    }
    frontier = std::move(next);
  }
  return false;
}

TRingBondSet::TRingBondSet(const TMolecule& molecule) : TRingBondSet(TNeighbourLists(molecule)) {}

TRingBondSet::TRingBondSet(const TNeighbourLists& neighbours) {
  // A bond lies on a ring exactly when it is no bridge of the simple graph of the bonds. Bridges come from
  // one depth-first walk (low-link values), kept iterative so that long chains do not exhaust the stack.
  const int n = neighbours.AtomCount();
  const auto size = static_cast<std::size_t>(n) + 2;
  // Every molecule read comes here, so the work arrays of the thread are kept from one to the next.
  thread_local TRingBondWork work;
  // The set depends on the neighbour lists alone. A molecule is asked once when it is read and again when its
  // rings are perceived: the same tables then give the answer of the last search again.
  if (work.LastInput && work.LastInput->SameAs(neighbours)) {
    Keep(work.LastLists);
    return;
  }
  // The adjacency in one array: the neighbours of atom a at start[a] .. start[a + 1]. Every entry is taken
  // from both of its ends, so that a bond written on one side only counts as well; a bond written on both
  // sides is then listed twice, which the walk below does not mind. The counts summed up give each list's
  // end, and filling from the ends down leaves each start in place.
  const auto forEachPair = [&](auto visit) {
    for (int a = 1; a <= n; ++a)
      for (const TNeighbourLists::Link link : neighbours.Of(a))
        if (link.Atom != a) visit(a, link.Atom);
  };
  std::vector<int>& start = work.Start;
  start.assign(size, 0);
  forEachPair([&](int a, int b) {
    ++start[static_cast<std::size_t>(a)];
    ++start[static_cast<std::size_t>(b)];
  });
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<int>& adjacent = work.Adjacent;
  adjacent.resize(static_cast<std::size_t>(start.back()));
  forEachPair([&](int a, int b) {
    adjacent[static_cast<std::size_t>(--start[static_cast<std::size_t>(a)])] = b;
    adjacent[static_cast<std::size_t>(--start[static_cast<std::size_t>(b)])] = a;
  });
  // The walk climbs back through the parents, so it needs no stack. Every entry to the parent stands for
  // the one tree bond to it, and a bridge is known by the child that hangs below it.
  using Visit = TRingBondWork::Visit;
  std::vector<Visit>& visit = work.Visits;
  visit.assign(size, Visit{});
  for (int a = 1; a <= n; ++a) visit[static_cast<std::size_t>(a)].next = start[static_cast<std::size_t>(a)];
  int counter = 0;
  for (int root = 1; root <= n; ++root) {
    if (visit[static_cast<std::size_t>(root)].order != 0) continue;
    visit[static_cast<std::size_t>(root)].order = visit[static_cast<std::size_t>(root)].low = ++counter;
    int v = root;
    while (v != 0) {
      Visit& at = visit[static_cast<std::size_t>(v)];
      if (at.next < start[static_cast<std::size_t>(v) + 1]) {
        const int w = adjacent[static_cast<std::size_t>(at.next++)];
        Visit& to = visit[static_cast<std::size_t>(w)];
        if (to.order == 0) {
          to.parent = v;
          to.order = to.low = ++counter;
          v = w;
        } else if (w != at.parent) {
          at.low = std::min(at.low, to.order);
        }
        continue;
      }
      if (at.parent != 0) {
        Visit& parent = visit[static_cast<std::size_t>(at.parent)];
        parent.low = std::min(parent.low, at.low);
        at.bridgeAbove = at.low > parent.order;
      }
      v = at.parent;
    }
  }
  // The ring neighbours of each atom are its links, in table order, that are no bridge, each neighbour once.
  const auto isBridge = [&](int a, int b) {
    const Visit& atA = visit[static_cast<std::size_t>(a)];
    const Visit& atB = visit[static_cast<std::size_t>(b)];
    return (atB.parent == a && atB.bridgeAbove) || (atA.parent == b && atA.bridgeAbove);
  };
  std::shared_ptr<Lists> lists =
      work.LastLists && work.LastLists.use_count() == 1 ? std::move(work.LastLists) : std::make_shared<Lists>();
  lists->Start.assign(size, 0);
  lists->Neighbours.clear();
  lists->Neighbours.reserve(adjacent.size() / 2);
  for (int a = 1; a <= n; ++a) {
    const auto first = static_cast<std::ptrdiff_t>(lists->Neighbours.size());
    for (const TNeighbourLists::Link link : neighbours.Of(a)) {
      const int b = link.Atom;
      if (b == a || isBridge(a, b)) continue;
      if (std::find(lists->Neighbours.begin() + first, lists->Neighbours.end(), b) == lists->Neighbours.end())
        lists->Neighbours.push_back(b);
    }
    lists->Start[static_cast<std::size_t>(a) + 1] = static_cast<std::int32_t>(lists->Neighbours.size());
  }
  if (work.LastInput)
    *work.LastInput = neighbours;
  else
    work.LastInput = std::make_unique<TNeighbourLists>(neighbours);
  work.LastLists = lists;
  Keep(std::move(lists));
}

void TRingBondSet::Keep(std::shared_ptr<const Lists> lists) {
  lists_ = std::move(lists);
  atomCount_ = static_cast<int>(lists_->Start.size()) - 2;
  start_ = lists_->Start.data();
  neighbours_ = lists_->Neighbours.data();
}

std::vector<std::int32_t> FindShortestPath(const TMolecule& molecule, int from, int to, PathOptions options) {
  const int n = molecule.Count();
  if (from < 1 || to < 1 || from > n || to > n) return {};
  const auto isExcluded = [&](int atom) {
    return options.excluded && static_cast<std::size_t>(atom) < options.excluded->size() && (*options.excluded)[atom];
  };
  std::vector<std::int32_t> level(static_cast<std::size_t>(n) + 1, 0);
  level[from] = 1;
  std::vector<int> layer{from};
  bool reached = false;
  for (int l = 1; !reached && !layer.empty();) {
    std::vector<int> next;
    for (int atom : layer) {
      ForEachEntry(molecule, atom, [&](int w, const TNeighbourEntry&) {
        if (reached || level[w] != 0 || isExcluded(w)) return;
        if (w != to) {
          level[w] = l + 1;
          next.push_back(w);
        } else if (l + 1 >= options.minLength) {
          level[to] = l + 1;
          reached = true;
        }
      });
      if (reached) break;
    }
    ++l;
    if (options.maxLevel > 0 && l >= options.maxLevel) break;
    layer = std::move(next);
  }
  if (level[to] == 0 || level[to] < options.minLength) return {};
  return WalkBack(molecule, level, to);
}

}  // namespace ventrolo

namespace ventrolo {

namespace {

bool IsClassified(int order, RecodeOptions options) {
  return order == bond_order::kRingSingle || order == bond_order::kRingDouble || order == bond_order::kRingTriple ||
         order == bond_order::kRingZero || (order == bond_order::kAromatic && !options.aromaticToSingle);
}

/// The order digit of a bond by its ring membership; the same digit when nothing changes.
int RecodedOrder(int order, bool onRing, RecodeOptions options) {
  using namespace bond_order;
  if (onRing) {
    switch (order) {
      case kAromatic:
        return options.aromaticToSingle ? kRingSingle : kAromatic;
      case kChainDouble:
        return kRingDouble;
      case kChainTriple:
        return kRingTriple;
      case kChainZero:
        return kRingZero;
      case kRingSingle:
      case kRingDouble:
      case kRingTriple:
      case kRingZero:
        return order;
      default:
        return kRingSingle;
    }
  }
  switch (order) {
    case kRingDouble:
      return kChainDouble;
    case kRingTriple:
      return kChainTriple;
    case kRingZero:
      return kChainZero;
    case kAromatic:
      return options.aromaticToSingle ? kChainSingle : kAromatic;
    case kRingSingle:
      return kChainSingle;
    default:
      return order;
  }
}

}  // namespace

bool TMolecule::RecodeBondsByRing(RecodeOptions options) {
  const TNeighbourLists neighbours(*this);
  const TRingBondSet ringBonds(neighbours);
  for (int i = 1; i <= Count(); ++i) {
    TAtom& atom = *Atom(i);
    for (const TNeighbourLists::Link link : neighbours.Of(i)) {
      const int j = link.Atom;
      TNeighbourEntry& entry = atom.Neighbours[static_cast<std::size_t>(link.Entry)];
      if (j <= i || entry.Code < 0) continue;
      const int order = BondOrderOfCode(entry.Code);
      if (IsClassified(order, options) && !options.recheckRingKinds) continue;
      const bool aromatic = order == bond_order::kAromatic || entry.Aromatic;
      const int recoded = RecodedOrder(order, ringBonds.TableBondOnRing(i, j), options);
      // An aromatic bond that stays aromatic is written again, so that its flag comes to say so too.
      if (recoded == order && order != bond_order::kAromatic) continue;
      // Only the order digit changes: each side keeps its own mark, so a wedge stays readable from both ends.
      entry.Code = WithOrderDigit(entry.Code, recoded);
      entry.Aromatic = aromatic;
      const std::span<const TNeighbourLists::Link> back = neighbours.Of(j);
      const auto found =
          std::find_if(back.begin(), back.end(), [&](TNeighbourLists::Link candidate) { return candidate.Atom == i; });
      if (found != back.end()) {
        TNeighbourEntry& other = Atom(j)->Neighbours[static_cast<std::size_t>(found->Entry)];
        other.Code = WithOrderDigit(other.Code, recoded);
        other.Aromatic = aromatic;
      }
    }
  }
  return true;
}

}  // namespace ventrolo
