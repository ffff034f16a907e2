#include "chem/perception/ring.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_map>

#include "base/stream.h"

#include "chem/perception/bond_graph.h"

namespace ventrolo {

namespace {

/// Position of an atom in an ascending atom list, -1 when absent.
int SortedPosition(const std::vector<int>& atoms, int atom) {
  const auto found = std::lower_bound(atoms.begin(), atoms.end(), atom);
  return found != atoms.end() && *found == atom ? static_cast<int>(found - atoms.begin()) : -1;
}

}  // namespace

TRing::TRing(int size) : Count(std::max(size, 0)), Atoms(Count, 0), Path(Count, 0) {}

std::unique_ptr<TRing> TRing::Load(TBaseStream& stream) {
  const int count = stream.ReadSmallInt();
  if (count < 0) stream.Error(kStreamBadData, count);
  if (!stream.IsOK()) return nullptr;
  auto ring = std::make_unique<TRing>(count);
  ring->SystemNo = stream.ReadSmallInt();
  ring->Aromatic = stream.ReadBool();
  for (int& atom : ring->Atoms) atom = stream.ReadSmallInt();
  for (int& atom : ring->Path) atom = stream.ReadSmallInt();
  return stream.IsOK() ? std::move(ring) : nullptr;
}

void TRing::Store(TBaseStream& stream) const {
  stream.WriteSmallInt(static_cast<std::int16_t>(Count));
  stream.WriteSmallInt(static_cast<std::int16_t>(SystemNo));
  stream.WriteBool(Aromatic);
  for (int i = 0; i < Count; ++i) stream.WriteSmallInt(static_cast<std::int16_t>(Atoms[static_cast<std::size_t>(i)]));
  for (int i = 0; i < Count; ++i)
    stream.WriteSmallInt(
        static_cast<std::int16_t>(i < static_cast<int>(Path.size()) ? Path[static_cast<std::size_t>(i)] : 0));
}

std::unique_ptr<TRing> TRing::CreateFromMolecule(const TMolecule& molecule, std::span<const int> atoms) {
  const int count = static_cast<int>(atoms.size());
  if (count < 3) return nullptr;
  const int atomCount = AtomCountOf(molecule);
  // The atoms of the molecule among those given, each once and in ascending order; the cost follows the
  // ring, not the molecule.
  std::vector<int> members;
  members.reserve(atoms.size());
  for (const int atom : atoms)
    if (atom >= 1 && atom <= atomCount) members.push_back(atom);
  std::sort(members.begin(), members.end());
  members.erase(std::unique(members.begin(), members.end()), members.end());
  auto ring = std::make_unique<TRing>(count);
  std::copy(members.begin(), members.end(), ring->Atoms.begin());
  if (!ring->Order(molecule)) return nullptr;
  return ring;
}

std::unique_ptr<TRing> TRing::CreateFromAtoms(int count, std::span<const int> atoms) {
  auto ring = std::make_unique<TRing>(count);
  const int copied = std::min(ring->Count, static_cast<int>(atoms.size()));
  std::copy_n(atoms.begin(), copied, ring->Atoms.begin());
  return ring;
}

void TRing::SetAtom(int position, int atom) {
  if (position < 1) return;
  if (position > Count) SetSize(position);
  Atoms[position - 1] = atom;
}

int TRing::GetAtom(int position) const { return position >= 1 && position <= Count ? Atoms[position - 1] : 0; }

int TRing::IndexOfAtom(int atom) const {
  const int sorted = SortedPosition(Atoms, atom);
  if (sorted >= 0) return sorted + 1;
  // Atoms is ascending after the ring search; a ring filled by hand may not be.
  const auto found = std::find(Atoms.begin(), Atoms.end(), atom);
  return found == Atoms.end() ? -1 : static_cast<int>(found - Atoms.begin()) + 1;
}

int TRing::NextInPath(int atom) const {
  const auto found = std::find(Path.begin(), Path.end(), atom);
  if (found == Path.end() || atom == 0) return 0;
  const auto next = found + 1;
  return next == Path.end() ? Path.front() : *next;
}

bool TRing::GetBond(int position, int& a, int& b) const {
  if (position < 1 || position > Count || static_cast<int>(Path.size()) < Count) return false;
  a = Path[position - 1];
  b = Path[position == Count ? 0 : position];
  return true;
}

bool TRing::HasBond(int a, int b) const {
  const int size = static_cast<int>(Path.size());
  for (int i = 0; i < size; ++i) {
    const int next = Path[(i + 1) % size];
    if ((Path[i] == a && next == b) || (Path[i] == b && next == a)) return true;
  }
  return false;
}

bool TRing::SharesBondWith(const TMolecule& molecule, const TRing& other) const {
  for (const int atom : Atoms) {
    if (atom < 1 || !other.Contains(atom)) continue;
    bool shared = false;
    ForEachEntry(molecule, atom, [&](int neighbour, const TNeighbourEntry&) {
      if (!shared && Contains(neighbour) && other.Contains(neighbour)) shared = true;
    });
    if (shared) return true;
  }
  return false;
}

bool TRing::IsSpiroWith(const TMolecule&, const TRing& other) const {
  int common = 0;
  for (const int atom : Atoms)
    if (atom >= 1 && other.Contains(atom)) ++common;
  return common == 1;
}

bool TRing::SharesTwoBondsWith(const TMolecule&, const TRing& other) const {
  int shared = 0;
  for (int position = 1; position <= Count; ++position) {
    int a = 0, b = 0;
    if (GetBond(position, a, b) && other.HasBond(a, b) && ++shared >= 2) return true;
  }
  return false;
}

void TRing::SetSize(int n) {
  if (n <= Count) return;
  Atoms.resize(n, 0);
  Path.resize(n, 0);
  Count = n;
}

bool TRing::PruneToCycle(const TMolecule& molecule) {
  if (std::any_of(Atoms.begin(), Atoms.end(), [](int atom) { return atom < 1; })) return false;
  const auto countInSet = [&](const std::vector<int>& set) {
    std::vector<int> counts(set.size(), 0);
    for (std::size_t i = 0; i < set.size(); ++i)
      ForEachEntry(molecule, set[i], [&](int neighbour, const TNeighbourEntry&) {
        if (SortedPosition(set, neighbour) >= 0) ++counts[i];
      });
    return counts;
  };
  const std::vector<int> before = countInSet(Atoms);
  bool removed = false;
  for (std::size_t i = 0; i < Atoms.size(); ++i)
    if (before[i] < 2) {
      Atoms[i] = 0;
      removed = true;
    }
  Compact(removed);
  // One pass only: a set that is not a simple cycle afterwards is refused, not repaired. Every atom
  // left needs exactly two neighbours in it, or a path or a tail would pass as a ring.
  const std::vector<int> after = countInSet(Atoms);
  return std::all_of(after.begin(), after.end(), [](int count) { return count == 2; });
}

void TRing::Compact(bool changed) {
  SystemNo = 0;
  Aromatic = false;
  Mark = false;
  if (!changed) return;
  std::erase(Atoms, 0);
  const int count = static_cast<int>(Atoms.size());
  if (count != Count) {
    Count = count;
    Path.assign(count, 0);
  }
}

int TRing::Compare(const TRing& other) const {
  if (Count != other.Count) return Count < other.Count ? -1 : 1;
  for (int i = 0; i < Count; ++i)
    if (Atoms[i] != other.Atoms[i]) return Atoms[i] < other.Atoms[i] ? -1 : 1;
  return 0;
}

bool TRing::Order(const TMolecule& molecule) {
  if (Count < 1) return false;
  const auto size = static_cast<std::size_t>(Count);
  // The tables are read once: for each position, the positions of the distinct ring atoms that its bonds
  // reach. The walk below then looks at positions only.
  std::vector<TNeighbourList> links(size);
  const TAtomListSearch members(Atoms);
  for (std::size_t i = 0; i < size && i < Atoms.size(); ++i) {
    TNeighbourList& list = links[i];
    ForEachBondedNeighbour(molecule, Atoms[i], [&](int w) {
      const int position = members.PositionOf(w);
      if (w == Atoms[i] || position < 0 || position >= Count) return;
      if (std::find(list.begin(), list.end(), position) == list.end()) list.Atoms[list.Count++] = position;
    });
  }
  Path.assign(size, 0);
  std::vector<bool> placed(size, false);
  Path[0] = Atoms[0];
  placed[0] = true;
  int previous = 0;  // position of the atom placed last, -1 once the walk is stuck
  for (int p = 1; p < Count; ++p) {
    int best = -1, bestContacts = 0;
    if (previous >= 0) {
      for (const int position : links[static_cast<std::size_t>(previous)]) {
        if (position < 1 || placed[static_cast<std::size_t>(position)]) continue;
        // Further contacts: ring atoms bonded to the candidate, other than the previous atom, that are still
        // free or are the first atom.
        int contacts = 0;
        for (const int w : links[static_cast<std::size_t>(position)])
          if (Atoms[static_cast<std::size_t>(w)] != Atoms[static_cast<std::size_t>(previous)] &&
              (!placed[static_cast<std::size_t>(w)] || w == 0))
            ++contacts;
        if (best < 0 || contacts < bestContacts || (contacts == bestContacts && position < best)) {
          best = position;
          bestContacts = contacts;
        }
      }
    }
    previous = best;
    if (best < 0) continue;
    placed[static_cast<std::size_t>(best)] = true;
    Path[static_cast<std::size_t>(p)] = Atoms[static_cast<std::size_t>(best)];
  }
  return std::find(Path.begin(), Path.end(), 0) == Path.end();
}

TAtomRingIndex TRings::IndexByAtom(int atomCount) const {
  TAtomRingIndex index;
  const auto size = static_cast<std::size_t>(atomCount) + 2;
  index.start_.assign(size, 0);
  const auto inRange = [&](int atom) { return atom >= 1 && atom <= atomCount; };
  for (int i = 0; i < Count(); ++i)
    for (const int atom : At(i)->Atoms)
      if (inRange(atom)) ++index.start_[static_cast<std::size_t>(atom)];
  // The counts summed up give each list's end; filling from the last ring down leaves each start in place and
  // each list ascending.
  std::partial_sum(index.start_.begin(), index.start_.end(), index.start_.begin());
  index.rings_.resize(static_cast<std::size_t>(index.start_.back()));
  for (int i = Count() - 1; i >= 0; --i)
    for (const int atom : At(i)->Atoms)
      if (inRange(atom)) index.rings_[static_cast<std::size_t>(--index.start_[static_cast<std::size_t>(atom)])] = i;
  return index;
}

std::unique_ptr<TRings> TRings::CreateCopy(const TRings& other) {
  auto copy = std::make_unique<TRings>();
  copy->SystemNo = other.SystemNo;
  other.ForEach([&](const TRing& ring) { copy->Insert(std::make_unique<TRing>(ring)); });
  return copy;
}

std::unique_ptr<TRingSystems> TRingSystems::CreateCopy(const TRings& newRings, const TRingSystems& oldSystems,
                                                       const TRings& oldRings) {
  std::unordered_map<const TRing*, int> listIndex;
  for (int i = 0; i < oldRings.Count(); ++i) listIndex[oldRings.At(i)] = i;
  auto copy = std::make_unique<TRingSystems>();
  for (const auto& oldMembers : oldSystems) {
    auto members = std::make_unique<TRingMembers>();
    members->SystemNo = oldMembers->SystemNo;
    oldMembers->ForEach([&](const TRing& oldRing) {
      const auto found = listIndex.find(&oldRing);
      if (found == listIndex.end()) return;
      if (TRing* ring = newRings.At(found->second)) members->Insert(ring);
    });
    copy->Add(std::move(members));
  }
  return copy;
}

TRingMembers* TRingSystems::At(int index) const {
  return index >= 0 && index < Count() ? systems_[static_cast<std::size_t>(index)].get() : nullptr;
}

TRingMembers& TRingSystems::Add(std::unique_ptr<TRingMembers> members) {
  return *systems_.emplace_back(std::move(members));
}

}  // namespace ventrolo
