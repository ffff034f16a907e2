// A ring of a molecule, the molecule's sorted ring list and its ring systems. A ring holds its atoms
// twice: ascending (for comparison and search) and in ring order (for drawing and bond tests).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ventrolo {

class TBaseStream;
class TMolecule;

class TRing {
 public:
  /// A ring of Size atoms, all of them still 0.
  explicit TRing(int size = 0);
  TRing(const TRing& other) = default;
  TRing& operator=(const TRing& other) = default;
  virtual ~TRing() = default;

  /// Reads the stored form: count, system number, aromatic byte, the atoms and the path, 16-bit each.
  /// Null, with the stream's status set, for a negative count or a short stream.
  static std::unique_ptr<TRing> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  /// The ring of the given atoms, ordered along its bonds; null for fewer than 3 atoms, for repeated or
  /// unknown atoms and for a set that cannot be walked as a ring.
  static std::unique_ptr<TRing> CreateFromMolecule(const TMolecule& molecule, std::span<const int> atoms);
  /// A ring of Count atoms taken as given (callers pass them ascending); the path stays unset.
  static std::unique_ptr<TRing> CreateFromAtoms(int count, std::span<const int> atoms);

  /// Positions are 1-based, as everywhere in the molecule.
  void SetAtom(int position, int atom);
  int GetAtom(int position) const;
  int IndexOfAtom(int atom) const;
  bool Contains(int atom) const { return IndexOfAtom(atom) > 0; }
  /// The atom after this one along the ring (the first after the last); 0 when it is not in the path.
  int NextInPath(int atom) const;
  /// The path bond at a position: (Path[i], Path[i+1]), the last one closing the ring.
  bool GetBond(int position, int& a, int& b) const;
  bool HasBond(int a, int b) const;

  /// Fused: an atom of both rings has a neighbour that lies in both rings.
  bool SharesBondWith(const TMolecule& molecule, const TRing& other) const;
  /// Exactly one atom in common.
  bool IsSpiroWith(const TMolecule& molecule, const TRing& other) const;
  /// At least two path bonds of this ring are path bonds of the other one.
  bool SharesTwoBondsWith(const TMolecule& molecule, const TRing& other) const;

  std::vector<int> GetAtoms() const { return Atoms; }
  /// Grows the ring to N atoms (new entries 0); never shrinks it.
  void SetSize(int n);
  /// Removes, in one pass, the atoms with fewer than two neighbours in the set, then answers whether
  /// what is left can be a simple cycle (no atom with more than two neighbours in it).
  bool PruneToCycle(const TMolecule& molecule);
  /// Clears system number and marks; with Changed drops the zero atoms (and the path, when that shrank it).
  void Compact(bool changed);

  /// Smaller rings first, then the ascending atoms compared as numbers.
  virtual int Compare(const TRing& other) const;
  /// Fills the path from the lowest atom along bonds, always to the candidate with the fewest further
  /// contacts. False when the atoms cannot be walked.
  virtual bool Order(const TMolecule& molecule);

  int SystemNo = 0;
  bool Aromatic = false;
  int Count = 0;
  std::vector<int> Atoms;  ///< ascending
  std::vector<int> Path;   ///< ring order, starting with the lowest atom
  bool Mark = false;
  int ListIndex = -1;
};

/// An atom list asked about many atoms in a row, such as the atoms of a ring while its bonds are walked.
/// Ascending atoms (as a ring holds them) are searched by halves; a list out of order is scanned.
class TAtomListSearch {
 public:
  explicit TAtomListSearch(std::span<const int> atoms)
      : atoms_(atoms), ascending_(std::is_sorted(atoms.begin(), atoms.end())) {}
  /// The first 0-based position of the atom in the list, -1 when absent.
  int PositionOf(int atom) const {
    const auto found = ascending_ ? std::lower_bound(atoms_.begin(), atoms_.end(), atom)
                                  : std::find(atoms_.begin(), atoms_.end(), atom);
    return found != atoms_.end() && *found == atom ? static_cast<int>(found - atoms_.begin()) : -1;
  }
  bool Contains(int atom) const { return PositionOf(atom) >= 0; }

 private:
  std::span<const int> atoms_;
  bool ascending_;
};

/// Rings sorted by TRing::Compare. Item is std::unique_ptr<TRing> for a molecule's ring list, which owns
/// its rings, and TRing* for a ring system's member list, which refers to rings of that list.
template <class Item>
class TRingList {
 public:
  TRingList() = default;
  TRingList(const TRingList&) = delete;
  TRingList& operator=(const TRingList&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  TRing* At(int index) const {
    return index >= 0 && index < Count() ? &*items_[static_cast<std::size_t>(index)] : nullptr;
  }
  /// Binary search: True and the index of an equal ring, or False and the insertion index.
  bool Search(const TRing& ring, int& index) const {
    const auto found = std::lower_bound(items_.begin(), items_.end(), ring,
                                        [](const Item& a, const TRing& b) { return a->Compare(b) < 0; });
    index = static_cast<int>(found - items_.begin());
    return found != items_.end() && (*found)->Compare(ring) == 0;
  }
  /// Inserts at the sorted place unless an equal ring is listed; answers the ring inserted or null.
  TRing* Insert(Item ring) {
    int index = 0;
    if (!ring || Search(*ring, index)) return nullptr;
    TRing* inserted = &*ring;
    items_.insert(items_.begin() + index, std::move(ring));
    return inserted;
  }
  /// Removes the ring at the index (and frees it in an owning list).
  void AtFree(int index) {
    if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
  }
  int IndexOf(const TRing* ring) const {
    for (int i = 0; i < Count(); ++i)
      if (At(i) == ring) return i;
    return -1;
  }
  void Clear() { items_.clear(); }

  /// Every ring in list order, as TRing&.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const Item& item : items_) visit(*item);
  }

  int SystemNo = 0;

 private:
  std::vector<Item> items_;
};

/// The rings through each atom, all in one array: index[a] lists the rings through atom a, ascending.
/// Atoms outside 1..count have none.
class TAtomRingIndex {
 public:
  std::span<const int> operator[](std::size_t atom) const {
    if (atom + 1 >= start_.size()) return {};
    return std::span<const int>(rings_).subspan(static_cast<std::size_t>(start_[atom]),
                                                static_cast<std::size_t>(start_[atom + 1] - start_[atom]));
  }

 private:
  friend class TRings;
  std::vector<int> start_;
  std::vector<int> rings_;
};

class TRings : public TRingList<std::unique_ptr<TRing>> {
 public:
  /// A copy of every ring, in order.
  static std::unique_ptr<TRings> CreateCopy(const TRings& other);
  /// For each atom number from 1 to the count, the indexes of the rings through it; atoms outside that
  /// range are passed over.
  TAtomRingIndex IndexByAtom(int atomCount) const;
};

class TRingMembers : public TRingList<TRing*> {};

/// The ring systems of a molecule: one member list per system, in the order the systems were found.
/// Valid only as long as the ring list it was built from.
class TRingSystems {
 public:
  TRingSystems() = default;
  TRingSystems(const TRingSystems&) = delete;
  TRingSystems& operator=(const TRingSystems&) = delete;

  /// The systems of OldSystems, rebuilt over NewRings, a copy of OldRings.
  static std::unique_ptr<TRingSystems> CreateCopy(const TRings& newRings, const TRingSystems& oldSystems,
                                                  const TRings& oldRings);

  int Count() const { return static_cast<int>(systems_.size()); }
  TRingMembers* At(int index) const;
  TRingMembers& Add(std::unique_ptr<TRingMembers> members);
  void Clear() { systems_.clear(); }

  auto begin() const { return systems_.begin(); }
  auto end() const { return systems_.end(); }

 private:
  std::vector<std::unique_ptr<TRingMembers>> systems_;
};

}  // namespace ventrolo
