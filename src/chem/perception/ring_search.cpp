#include "chem/perception/ring_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "chem/molecule/molecule.h"
#include "chem/perception/bond_graph.h"
#include "chem/perception/ring.h"
#include "chem/perception/ring_systems.h"

namespace ventrolo {

namespace {

constexpr int kMaxClosures = 100;
/// The closures that can end at one atom: at the atom itself, or at the bond to one of its neighbours.
constexpr int kClosureSlots = kMaxNeighbours + 1;
constexpr int kDegreeCap = 5;
constexpr int kMinRingPath = 3;
constexpr int kWeightSingle = 10, kWeightMultiple = 20, kWeightAromatic = 25;

bool IsRingKindOrder(int order) {
  return order == bond_order::kRingSingle || order == bond_order::kRingDouble || order == bond_order::kRingTriple ||
         order == bond_order::kRingZero;
}

/// Lists that a thread keeps between its ring searches: every molecule read is searched, and its work lists
/// then take the storage of the last molecule's rather than allocating their own.
template <class T>
class Pooled {
 public:
  Pooled() {
    std::vector<std::vector<T>>& free = Free();
    if (free.empty()) return;
    Items = std::move(free.back());
    free.pop_back();
    Items.clear();
  }
  ~Pooled() {
    if (Items.capacity() != 0) Free().push_back(std::move(Items));
  }
  Pooled(const Pooled&) = delete;
  Pooled& operator=(const Pooled&) = delete;

  std::vector<T> Items;

 private:
  static std::vector<std::vector<T>>& Free() {
    thread_local std::vector<std::vector<T>> free;
    return free;
  }
};

using PooledInts = Pooled<int>;

/// Work arrays over the atoms that are reset through the list of entries touched, so that a search costs
/// what it visits.
class TouchedArray {
 public:
  /// `expected` is how many entries a search usually touches, reserved at once so that the list of them
  /// does not grow step by step.
  TouchedArray(int size, int blank, int expected) : blank_(blank) {
    values_.Items.assign(static_cast<std::size_t>(size), blank);
    touched_.Items.reserve(static_cast<std::size_t>(std::min(size, expected)));
  }
  int operator[](int atom) const { return values_.Items[static_cast<std::size_t>(atom)]; }
  void Set(int atom, int value) {
    int& slot = values_.Items[static_cast<std::size_t>(atom)];
    if (slot == blank_) touched_.Items.push_back(atom);
    slot = value;
  }
  void Reset() {
    for (const int atom : touched_.Items) values_.Items[static_cast<std::size_t>(atom)] = blank_;
    touched_.Items.clear();
  }
  /// The atoms whose value was set since the last reset, in the order they were first set.
  const std::vector<int>& Touched() const { return touched_.Items; }

 private:
  PooledInts values_;
  PooledInts touched_;
  int blank_;
};

/// The rings of a list, looked up by their atoms at a cost that does not grow with the list: the search asks
/// it about every candidate it traces, and most of them are listed already. An open table of the rings,
/// probed in line, whose storage a thread keeps from one search to the next.
class RingKeys {
 public:
  explicit RingKeys(const TRings& rings) {
    rings.ForEach([&](const TRing& ring) { Add(ring); });
  }
  void Add(const TRing& ring) {
    if ((used_ + 1) * 2 > static_cast<int>(slots_.Items.size()))
      Resize(std::max(kFirstCapacity, static_cast<int>(slots_.Items.size()) * 2));
    Place(&ring);
  }
  /// Whether a ring of these atoms, given ascending, is listed.
  bool Contains(std::span<const int> ascending) const {
    if (used_ == 0) return false;
    const std::vector<const TRing*>& slots = slots_.Items;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t slot = HashOf(ascending) & mask;; slot = (slot + 1) & mask) {
      const TRing* held = slots[slot];
      if (held == nullptr) return false;
      if (std::ranges::equal(KeyOf(*held), ascending)) return true;
    }
  }

 private:
  static constexpr int kFirstCapacity = 16;

  /// The atoms a ring is known by: its first Count atoms, never more than it holds.
  static std::span<const int> KeyOf(const TRing& ring) {
    const auto count = static_cast<std::size_t>(std::clamp(ring.Count, 0, static_cast<int>(ring.Atoms.size())));
    return std::span<const int>(ring.Atoms).first(count);
  }
  static std::size_t HashOf(std::span<const int> atoms) {
    // FNV-1a over the atoms and their count
    constexpr std::uint64_t kOffset = 14695981039346656037ULL, kPrime = 1099511628211ULL;
    std::uint64_t hash = kOffset ^ static_cast<std::uint64_t>(atoms.size());
    for (const int atom : atoms) hash = (hash ^ static_cast<std::uint32_t>(atom)) * kPrime;
    return static_cast<std::size_t>(hash ^ hash >> 32);
  }
  void Place(const TRing* ring) {
    std::vector<const TRing*>& slots = slots_.Items;
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = HashOf(KeyOf(*ring)) & mask;
    while (slots[slot] != nullptr) slot = (slot + 1) & mask;
    slots[slot] = ring;
    ++used_;
  }
  void Resize(int capacity) {
    std::vector<const TRing*> old(slots_.Items.begin(), slots_.Items.end());
    slots_.Items.assign(static_cast<std::size_t>(capacity), nullptr);
    used_ = 0;
    for (const TRing* ring : old)
      if (ring != nullptr) Place(ring);
  }

  Pooled<const TRing*> slots_;
  int used_ = 0;
};

struct Closure {
  int a, b, count;
};

/// Shortest paths that close a ring over one bond, inside the bond's cyclic part.
class RingPaths {
 public:
  RingPaths(const TNeighbourLists& neighbours, const TRingBondSet& ringBonds)
      : neighbours_(neighbours),
        ringBonds_(ringBonds),
        atomCount_(neighbours.AtomCount()),
        level_(atomCount_ + 1, 0, atomCount_ + 1) {}

  /// The atoms From ... To of a shortest path that does not take the direct bond (at least 3 atoms).
  std::vector<int> Between(int from, int to);

 private:
  const TNeighbourLists& neighbours_;
  const TRingBondSet& ringBonds_;
  int atomCount_;
  TouchedArray level_;
};

class RingSearch {
 public:
  RingSearch(TMolecule& molecule, const TNeighbourLists& neighbours, const TRingBondSet& ringBonds)
      : molecule_(molecule),
        atomCount_(AtomCountOf(molecule)),
        neighbours_(neighbours),
        ringBonds_(ringBonds),
        dist_(atomCount_ + 1, 0, atomCount_ + 1),
        level_(atomCount_ + 1, -1, atomCount_ + 1),
        meet_(atomCount_ + 1, 0, atomCount_ + 1),
        kept_(atomCount_ + 1, 0, atomCount_ + 1),
        closureIndex_((atomCount_ + 1) * kClosureSlots, 0, kMaxClosures),
        paths_(neighbours, ringBonds_),
        listed_(*molecule.Rings),
        coveredBonds_(atomCount_ + 1, 0) {}

  void SeedFromBusiestAtoms();
  void CoverRingBonds();

  /// The ring search proper: the smallest rings through one atom.
  void FindRingsThroughAtom(int start);
  std::vector<int> ShortestRingPath(int from, int to) { return paths_.Between(from, to); }
  /// Whether the list holds the ring of these atoms, given ascending.
  bool IsListed(const TRings& rings, std::span<const int> ascending);
  /// The same for the molecule's ring list, which the search keeps an index of.
  bool IsFound(std::span<const int> ascending) const;

 private:
  void NumberFromStart(int start, std::vector<Closure>& closures);
  void TraceClosure(const Closure& closure);
  bool TraceLevel(int level, const Closure& closure, int& remaining, std::vector<int>& next);
  /// The traced atoms pruned as TRing::PruneToCycle prunes them, by flags rather than by searching.
  bool PruneCandidate(int maxLevel);
  /// The path of a pruned candidate, whose atoms form a cycle of ring bonds: from its lowest atom towards the
  /// lower of that atom's two neighbours in it and on round, the walk TRing::Order makes of a cycle. False,
  /// leaving the walk to Order, where a bond of the cycle is written without a code on one side or the atoms
  /// make more than one cycle.
  bool WalkCycle(const std::vector<int>& atoms, std::vector<int>& path) const;
  void AddCandidate(const std::vector<int>& atoms);
  void NoteRing(const TRing& ring);
  bool IsCovered(int a, int b) const;
  /// Where a bond is kept in the tables of its atoms: the atom whose ring neighbours list the other one
  /// (the lower when both do), and the other's place in that list.
  std::pair<int, int> BondSlot(int a, int b) const;

  TMolecule& molecule_;
  int atomCount_;
  const TNeighbourLists& neighbours_;
  const TRingBondSet& ringBonds_;
  TouchedArray dist_, level_, meet_, kept_;
  PooledInts current_, candidate_;
  /// The key under which a candidate is looked up among the rings found.
  TRing probe_;
  /// Work lists of one search, kept between the searches so that they are allocated once.
  PooledInts queue_, frontier_;
  std::vector<Closure> closures_;
  /// One more than the index of the closure at (lower atom, slot), slot 0 being the atom itself.
  TouchedArray closureIndex_;
  RingPaths paths_;
  /// The molecule's rings, found through their atoms.
  RingKeys listed_;
  /// Per atom, a bit for each ring neighbour whose bond lies on a ring found so far.
  std::vector<std::uint16_t> coveredBonds_;
  int ringAtomsUncovered_ = 0;
  std::vector<bool> uncovered_;
  int abandonLevel_ = 0;
};

void RingSearch::NoteRing(const TRing& ring) {
  listed_.Add(ring);
  for (const int atom : ring.Atoms)
    if (atom >= 1 && atom <= atomCount_ && uncovered_[static_cast<std::size_t>(atom)]) {
      uncovered_[static_cast<std::size_t>(atom)] = false;
      --ringAtomsUncovered_;
    }
  for (int position = 1; position <= ring.Count; ++position) {
    int a = 0, b = 0;
    if (!ring.GetBond(position, a, b)) continue;
    if (const auto [atom, slot] = BondSlot(a, b); slot >= 0)
      coveredBonds_[static_cast<std::size_t>(atom)] |= static_cast<std::uint16_t>(1U << slot);
  }
}

std::pair<int, int> RingSearch::BondSlot(int a, int b) const {
  if (a > b) std::swap(a, b);
  for (const int atom : {a, b}) {
    if (atom < 1 || atom > atomCount_) continue;
    const std::span<const std::int32_t> list = ringBonds_.RingNeighbours(atom);
    const int other = atom == a ? b : a;
    for (std::size_t slot = 0; slot < list.size(); ++slot)
      if (list[slot] == other) return {atom, static_cast<int>(slot)};
  }
  return {0, -1};
}

bool RingSearch::IsCovered(int a, int b) const {
  const auto [atom, slot] = BondSlot(a, b);
  return slot >= 0 && (coveredBonds_[static_cast<std::size_t>(atom)] >> slot & 1U) != 0;
}

bool RingSearch::IsListed(const TRings& rings, std::span<const int> ascending) {
  probe_.Count = static_cast<int>(ascending.size());
  probe_.Atoms.assign(ascending.begin(), ascending.end());
  int index = 0;
  return rings.Search(probe_, index);
}

bool RingSearch::IsFound(std::span<const int> ascending) const { return listed_.Contains(ascending); }

bool RingSearch::WalkCycle(const std::vector<int>& atoms, std::vector<int>& path) const {
  const int start = atoms.front();
  int previous = 0, atom = start;
  for (std::size_t position = 0; position < atoms.size(); ++position) {
    path[position] = atom;
    // The candidate's atoms are marked in kept_, and each has two ring neighbours among them.
    std::array<int, 2> around{};
    std::size_t found = 0;
    for (const int w : ringBonds_.RingNeighbours(atom))
      if (kept_[w] != 0 && found < around.size()) around[found++] = w;
    if (found != around.size()) return false;
    // Order walks the bonds that carry a code; a cycle bond without one is left to it.
    std::array<bool, 2> coded{};
    ForEachBondedNeighbour(molecule_, atom, [&](int neighbour) {
      for (std::size_t k = 0; k < around.size(); ++k) coded[k] = coded[k] || neighbour == around[k];
    });
    if (!coded[0] || !coded[1]) return false;
    const int next = position == 0 ? std::min(around[0], around[1]) : around[0] == previous ? around[1] : around[0];
    // Back at the start before every atom is placed: the atoms make more than one cycle.
    if (next == start && position + 1 < atoms.size()) return false;
    previous = atom;
    atom = next;
  }
  return true;
}

void RingSearch::AddCandidate(const std::vector<int>& atoms) {
  // Most candidates are rings found before: they are looked up before a ring is made of them.
  if (IsFound(atoms)) return;
  std::unique_ptr<TRing> ring = TRing::CreateFromAtoms(static_cast<int>(atoms.size()), atoms);
  if (!WalkCycle(atoms, ring->Path) && !ring->Order(molecule_)) return;
  if (TRing* inserted = molecule_.Rings->Insert(std::move(ring))) NoteRing(*inserted);
}

void RingSearch::NumberFromStart(int start, std::vector<Closure>& closures) {
  closureIndex_.Reset();
  // A closure is counted only from atoms at most as far as its own; once no new one is taken, the search
  // ends past the farthest, so that it costs the neighbourhood of the start and not the whole ring system.
  int farthestClosure = 0;
  const auto record = [&](int a, int b, int distance) {
    if (a > b) std::swap(a, b);
    const auto [atom, slot] = a == b ? std::pair{a, -1} : BondSlot(a, b);
    const int key = atom * kClosureSlots + slot + 1;
    if (const int found = closureIndex_[key]; found != 0) {
      ++closures[static_cast<std::size_t>(found - 1)].count;
    } else if (static_cast<int>(closures.size()) < kMaxClosures) {
      closureIndex_.Set(key, static_cast<int>(closures.size()) + 1);
      closures.push_back({a, b, 1});
      farthestClosure = std::max(farthestClosure, distance);
    }
  };
  dist_.Set(start, 1);
  std::vector<int>& queue = queue_.Items;
  queue.clear();
  for (const int neighbour : ringBonds_.RingNeighbours(start))
    if (dist_[neighbour] == 0) {
      dist_.Set(neighbour, 2);
      queue.push_back(neighbour);
    }
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int u = queue[head];
    const int d = dist_[u];
    if (static_cast<int>(closures.size()) >= kMaxClosures && d > farthestClosure) break;
    for (const int w : ringBonds_.RingNeighbours(u)) {
      const int dw = dist_[w];
      if (dw == 0) {
        dist_.Set(w, d + 1);
        queue.push_back(w);
      } else if (dw == d) {
        record(w, u, d);  // odd closure, met from both sides
      } else if (dw == d + 1) {
        record(w, w, d + 1);  // even closure: w reached from a second atom of the layer before
      }
    }
  }
}

bool RingSearch::TraceLevel(int level, const Closure& closure, int& remaining, std::vector<int>& next) {
  bool found = false;
  current_.Items.swap(next);
  next.clear();
  const std::vector<int>& current = current_.Items;
  for (const int v : current) {
    for (const int w : ringBonds_.RingNeighbours(v)) {
      if (dist_[w] < 1 || dist_[w] > dist_[v]) continue;
      const int lw = level_[w];
      if (lw == level && !(w == closure.a && v == closure.b)) {
        --remaining;
        found = true;
        meet_.Set(w, v);
        meet_.Set(v, v);
      } else if (lw == level + 1) {
        meet_.Set(w, meet_[w] - 1);
        found = true;
        --remaining;
      } else if (lw == -1) {
        level_.Set(w, level + 1);
        next.push_back(w);
      }
    }
  }
  return found;
}

void RingSearch::TraceClosure(const Closure& closure) {
  level_.Reset();
  int level = 1;
  int remaining = closure.count;
  level_.Set(closure.a, 1);
  level_.Set(closure.b, 1);
  std::vector<int>& frontier = frontier_.Items;
  frontier.assign(1, closure.a);
  if (closure.b != closure.a) frontier.push_back(closure.b);
  int maxLevel = 1;
  while (remaining > 0) {
    meet_.Reset();
    bool found = false;
    do {
      // A level with no atoms cannot meet anything any more: the closure is abandoned.
      if (frontier.empty() || level > abandonLevel_) return;
      found = TraceLevel(level, closure, remaining, frontier);
      if (!frontier.empty()) maxLevel = level + 1;
      ++level;
    } while (!found);
    if (PruneCandidate(maxLevel)) AddCandidate(candidate_.Items);
  }
}

bool RingSearch::PruneCandidate(int maxLevel) {
  const auto inTrace = [&](int atom) {
    const int level = level_[atom];
    return level != -1 && (level != maxLevel || meet_[atom] != 0);
  };
  // Atoms with fewer than two traced neighbours go, in one pass; what is left must be a simple cycle.
  candidate_.Items.clear();
  for (const int atom : level_.Touched()) {
    if (!inTrace(atom)) continue;
    int inside = 0;
    for (const int w : ringBonds_.RingNeighbours(atom)) inside += inTrace(w);
    if (inside >= 2) candidate_.Items.push_back(atom);
  }
  if (static_cast<int>(candidate_.Items.size()) < kMinRingPath) return false;
  kept_.Reset();
  for (const int atom : candidate_.Items) kept_.Set(atom, 1);
  for (const int atom : candidate_.Items) {
    int inside = 0;
    for (const int w : ringBonds_.RingNeighbours(atom)) inside += kept_[w];
    if (inside != 2) return false;
  }
  std::sort(candidate_.Items.begin(), candidate_.Items.end());
  return true;
}

void RingSearch::FindRingsThroughAtom(int start) {
  if (start < 1 || start > atomCount_ || ringBonds_.RingNeighbours(start).empty()) return;
  dist_.Reset();
  std::vector<Closure>& closures = closures_;
  closures.clear();
  NumberFromStart(start, closures);
  abandonLevel_ = atomCount_ + 2;
  for (const Closure& closure : closures) TraceClosure(closure);
}

void RingSearch::SeedFromBusiestAtoms() {
  uncovered_.assign(atomCount_ + 1, false);
  PooledInts weightList;
  std::vector<int>& weights = weightList.Items;
  weights.assign(static_cast<std::size_t>(atomCount_) + 1, 0);
  int maxWeight = 0;
  for (int atom = 1; atom <= atomCount_; ++atom) {
    const TAtom& record = *molecule_.Atom(atom);
    const std::span<const TNeighbourLists::Link> links = neighbours_.Of(atom);
    if (std::any_of(links.begin(), links.end(), [&](TNeighbourLists::Link link) {
          return IsRingKindOrder(BondOrderOfCode(record.Neighbours[static_cast<std::size_t>(link.Entry)].Code));
        })) {
      uncovered_[static_cast<std::size_t>(atom)] = true;
      ++ringAtomsUncovered_;
    }
    weights[static_cast<std::size_t>(atom)] = AtomRingWeight(molecule_, neighbours_, atom);
    maxWeight = std::max(maxWeight, weights[static_cast<std::size_t>(atom)]);
  }
  const int target = RingTarget(molecule_, neighbours_);
  const auto unfinished = [&] { return molecule_.Rings->Count() < target || ringAtomsUncovered_ > 0; };
  for (const bool busiest : {true, false})
    for (int atom = 1; atom <= atomCount_ && unfinished(); ++atom)
      if ((weights[static_cast<std::size_t>(atom)] == maxWeight) == busiest) FindRingsThroughAtom(atom);
}

void RingSearch::CoverRingBonds() {
  for (int a = 1; a <= atomCount_; ++a) {
    const TAtom& record = *molecule_.Atom(a);
    for (const TNeighbourLists::Link link : neighbours_.Of(a)) {
      const int b = link.Atom;
      const int order = BondOrderOfCode(record.Neighbours[static_cast<std::size_t>(link.Entry)].Code);
      if (!(IsRingKindOrder(order) || order == bond_order::kAromatic) || IsCovered(a, b) ||
          !ringBonds_.TableBondOnRing(a, b))
        continue;
      const std::vector<int> path = ShortestRingPath(a, b);
      if (static_cast<int>(path.size()) < kMinRingPath) continue;
      if (TRing* inserted = molecule_.Rings->Insert(TRing::CreateFromMolecule(molecule_, path))) NoteRing(*inserted);
    }
  }
}

std::vector<int> RingPaths::Between(int from, int to) {
  std::vector<int> path;
  if (from < 1 || to < 1 || from > atomCount_ || to > atomCount_ || from == to || !ringBonds_.Contains(from, to))
    return path;
  level_.Reset();
  level_.Set(from, 1);
  PooledInts layerList, nextList;
  std::vector<int>& layer = layerList.Items;
  std::vector<int>& next = nextList.Items;
  layer.push_back(from);
  bool reached = false;
  for (int level = 1; !layer.empty() && !reached; ++level) {
    next.clear();
    for (const int atom : layer) {
      for (const int w : ringBonds_.RingNeighbours(atom)) {
        if (level_[w] != 0) continue;
        if (w != to) {
          level_.Set(w, level + 1);
          next.push_back(w);
        } else if (level + 1 >= kMinRingPath) {
          // reaching the far end at once is the direct bond, which does not count
          level_.Set(to, level + 1);
          reached = true;
          break;
        }
      }
      if (reached) break;
    }
    layer.swap(next);
  }
  if (!reached) return path;
  path.resize(static_cast<std::size_t>(level_[to]));
  int atom = to;
  for (int level = level_[to]; level >= 1; --level) {
    path[static_cast<std::size_t>(level - 1)] = atom;
    if (level == 1) break;
    int previous = 0;
    for (const TNeighbourLists::Link link : neighbours_.Of(atom))
      if (level_[link.Atom] == level - 1) {
        previous = link.Atom;
        break;
      }
    atom = previous;
  }
  return path;
}

/// Groups of rings that share two or more bonds (bridged systems) get the smallest ring through every
/// bond of their largest members.
void CompleteBridgedSystems(TMolecule& molecule, RingSearch& search) {
  TRings& rings = *molecule.Rings;
  const int count = rings.Count();
  // A group needs two rings.
  if (count < 2) return;
  const int atomCount = AtomCountOf(molecule);
  const TAtomRingIndex ringsOfAtom = rings.IndexByAtom(atomCount);
  std::vector<bool> visited(count, false);
  TRings extra;
  std::vector<int> ascending;
  for (int first = 0; first < count; ++first) {
    if (visited[first]) continue;
    visited[first] = true;
    std::vector<int> group{first};
    for (std::size_t head = 0; head < group.size(); ++head) {
      const TRing& member = *rings.At(group[head]);
      for (const int atom : member.Atoms)
        for (const int other : ringsOfAtom[static_cast<std::size_t>(atom)])
          if (!visited[other] && rings.At(other)->SharesTwoBondsWith(molecule, member)) {
            visited[other] = true;
            group.push_back(other);
          }
    }
    if (group.size() < 2) continue;
    int largest = 0;
    for (const int i : group) largest = std::max(largest, rings.At(i)->Count);
    for (const int i : group) {
      const TRing& member = *rings.At(i);
      if (member.Count != largest) continue;
      for (int position = 1; position <= member.Count; ++position) {
        int a = 0, b = 0;
        if (!member.GetBond(position, a, b)) continue;
        const std::vector<int> path = search.ShortestRingPath(a, b);
        if (static_cast<int>(path.size()) < kMinRingPath) continue;
        // Most of these rings are listed already; a shortest path holds each of its atoms once, so its atoms
        // ascending are the key of its ring.
        ascending.assign(path.begin(), path.end());
        std::sort(ascending.begin(), ascending.end());
        if (search.IsFound(ascending) || search.IsListed(extra, ascending)) continue;
        extra.Insert(TRing::CreateFromMolecule(molecule, path));
      }
    }
  }
  for (int i = 0; i < extra.Count(); ++i) rings.Insert(std::make_unique<TRing>(*extra.At(i)));
}

}  // namespace

namespace {

/// The degree an atom counts with in the ring estimate.
int CappedDegree(const TNeighbourLists& neighbours, int atom) {
  return std::min(static_cast<int>(neighbours.Of(atom).size()), kDegreeCap);
}

/// Half the capped degree sum minus the atom count plus one.
int EstimateOf(long degrees, long atoms) {
  return static_cast<int>(std::lround(static_cast<double>(degrees) / 2.0 - static_cast<double>(atoms) + 1.0));
}

}  // namespace

int EstimateFragmentRings(const TMolecule& molecule, int fragment) {
  const TNeighbourLists neighbours(molecule);
  long degrees = 0, atoms = 0;
  for (int atom = 1; atom <= neighbours.AtomCount(); ++atom) {
    if (fragment > 0 && molecule.Atom(atom)->FragmentNo != fragment) continue;
    degrees += CappedDegree(neighbours, atom);
    ++atoms;
  }
  return EstimateOf(degrees, atoms);
}

int EstimateRings(const TMolecule& molecule, const TNeighbourLists& neighbours) {
  // One pass over the atoms, summed per fragment, rather than one pass per fragment.
  const int fragments = molecule.FragmentCount;
  if (fragments <= 0) return 0;
  std::vector<long> degrees(fragments + 1, 0), atoms(fragments + 1, 0);
  for (int atom = 1; atom <= neighbours.AtomCount(); ++atom) {
    const int fragment = molecule.Atom(atom)->FragmentNo;
    if (fragment < 1 || fragment > fragments) continue;
    degrees[static_cast<std::size_t>(fragment)] += CappedDegree(neighbours, atom);
    ++atoms[static_cast<std::size_t>(fragment)];
  }
  int sum = 0;
  for (int fragment = 1; fragment <= fragments; ++fragment)
    sum += EstimateOf(degrees[static_cast<std::size_t>(fragment)], atoms[static_cast<std::size_t>(fragment)]);
  return sum;
}

int EstimateRings(const TMolecule& molecule) { return EstimateRings(molecule, TNeighbourLists(molecule)); }

int RingTarget(const TMolecule& molecule, const TNeighbourLists& neighbours) {
  return std::max(EstimateRings(molecule, neighbours), molecule.BondCount - AtomCountOf(molecule) + 1);
}

int RingTarget(const TMolecule& molecule) { return RingTarget(molecule, TNeighbourLists(molecule)); }

int AtomRingWeight(const TMolecule& molecule, const TNeighbourLists& neighbours, int atom) {
  int weight = 0;
  for (const TNeighbourLists::Link link : neighbours.Of(atom)) {
    const std::int32_t code = TNeighbourLists::EntryOf(molecule, atom, link).Code;
    if (code <= 0) continue;
    switch (BondOrderOfCode(code)) {
      case bond_order::kRingSingle:
        weight += kWeightSingle;
        break;
      case bond_order::kRingDouble:
      case bond_order::kRingTriple:
        weight += kWeightMultiple;
        break;
      case bond_order::kAromatic:
        weight += kWeightAromatic;
        break;
      default:
        break;
    }
  }
  return weight;
}

std::vector<int> SmallestRingThroughBond(const TMolecule& molecule, int a, int b) {
  const TNeighbourLists neighbours(molecule);
  const TRingBondSet ringBonds(neighbours);
  RingPaths paths(neighbours, ringBonds);
  return paths.Between(a, b);
}

void SearchRings(TMolecule& molecule, const TNeighbourLists& neighbours) {
  molecule.FreeRingData();
  molecule.Rings = std::make_unique<TRings>();
  const TRingBondSet ringBonds(neighbours);
  // Without a ring bond there is no ring, and nothing of the search is needed.
  if (ringBonds.IsEmpty()) return;
  RingSearch search(molecule, neighbours, ringBonds);
  search.SeedFromBusiestAtoms();
  search.CoverRingBonds();
  CompleteBridgedSystems(molecule, search);
}

bool TMolecule::PerceiveRings() {
  SearchRings(*this, TNeighbourLists(*this));
  return true;
}

void TMolecule::FindRings() {
  if (!Rings) return;
  const TNeighbourLists neighbours(*this);
  const TRingBondSet ringBonds(neighbours);
  RingSearch search(*this, neighbours, ringBonds);
  CompleteBridgedSystems(*this, search);
}

bool TMolecule::HasRingData() const { return Rings != nullptr; }

void TMolecule::FreeRingData() {
  // The ring systems refer to the rings, so they go with them.
  RingSystems.reset();
  Rings.reset();
}

}  // namespace ventrolo
