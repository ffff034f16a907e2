#include "chem/molecule/atom.h"

#include <algorithm>

#include "base/record_pool.h"
#include "base/strings.h"

namespace ventrolo {

std::string NormalAtomSymbol(std::string_view symbol) {
  std::string text(symbol);
  for (char& c : text) c = UpperChar(c);
  if (text.size() < 2) text.resize(2, ' ');
  return text;
}

std::string MixedCaseAtomSymbol(std::string_view symbol) {
  std::string text = TrimStr(symbol);
  for (std::size_t i = 1; i < text.size(); ++i) text[i] = LowerChar(text[i]);
  if (!text.empty()) text.front() = UpperChar(text.front());
  return text;
}

void* TAtom::operator new(std::size_t size) { return RecordPoolOf<TAtom>().Allocate(size); }

void TAtom::operator delete(void* block, std::size_t size) noexcept { RecordPoolOf<TAtom>().Release(block, size); }

TAtom NewAtomRecord(std::int32_t atomNo, std::string_view symbol) {
  TAtom atom;
  atom.AtomNo = atomNo;
  atom.Symbol = NormalAtomSymbol(symbol);
  return atom;
}

int AtomNeighbourCount(const TAtom& atom) {
  return static_cast<int>(std::count_if(atom.Neighbours.begin(), atom.Neighbours.end(),
                                        [](const TNeighbourEntry& entry) { return entry.IsOccupied(); }));
}

int FindFreeEntry(const TAtom& atom) { return FindNeighbourEntry(atom, 0); }

int FindNeighbourEntry(const TAtom& atom, std::int32_t neighbour) {
  // Every bond written looks up both of its tables, mostly without a match: the fixed twelve slots are
  // unrolled, as in the neighbour iteration.
#pragma GCC unroll kMaxNeighbours
  for (int k = 1; k <= kMaxNeighbours; ++k) {
    if (atom.Entry(k).Atom == neighbour) return k;
  }
  return kNoEntry;
}

std::int32_t EntryCode(const TAtom& atom, const TAtom& neighbour) {
  const int k = neighbour.AtomNo >= 1 ? FindNeighbourEntry(atom, neighbour.AtomNo) : kNoEntry;
  return k == kNoEntry ? 0 : atom.Entry(k).Code;
}

bool EntryAromatic(const TAtom& atom, const TAtom& neighbour) {
  const int k = neighbour.AtomNo >= 1 ? FindNeighbourEntry(atom, neighbour.AtomNo) : kNoEntry;
  return k != kNoEntry && atom.Entry(k).Aromatic;
}

int NeighbourRank(const TAtom& atom, int entryNo) {
  if (entryNo < 1 || entryNo > kMaxNeighbours || !atom.Entry(entryNo).IsOccupied()) return 0;
  const std::int32_t own = atom.Entry(entryNo).Atom;
  int rank = 1;
  for (int k = 1; k <= kMaxNeighbours; ++k) {
    const TNeighbourEntry& entry = atom.Entry(k);
    // Equal neighbour numbers only occur in a bond written twice; the earlier entry ranks first.
    if (entry.IsOccupied() && (entry.Atom < own || (entry.Atom == own && k < entryNo))) ++rank;
  }
  return rank;
}

int EntryOfRank(const TAtom& atom, int rank) {
  for (int k = 1; k <= kMaxNeighbours; ++k) {
    if (NeighbourRank(atom, k) == rank && rank >= 1) return k;
  }
  return kNoEntry;
}

void RemoveNeighbour(TAtom& atom, std::int32_t neighbour) {
  int kept = 0;
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    if (entry.Atom != neighbour && entry.Code != 0) {
      TNeighbourEntry& target = atom.Neighbours[kept++];
      target = entry;
    }
  }
  for (int k = kept; k < kMaxNeighbours; ++k) {
    atom.Neighbours[k].Atom = 0;
    atom.Neighbours[k].Code = 0;
  }
}

int CompactNeighbours(TAtom& atom) {
  int kept = 0;
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    if (entry.IsOccupied()) atom.Neighbours[kept++] = entry;
  }
  for (int k = kept; k < kMaxNeighbours; ++k) atom.Neighbours[k] = TNeighbourEntry{};
  return kept;
}

bool IsHydrogenRecord(const TAtom& atom) {
  return atom.Symbol == atom_symbol::kHydrogen && (atom.Isotope == 0 || atom.Isotope == 1);
}

bool IsBlankAtom(const TAtom& atom) {
  return std::all_of(atom.Symbol.begin(), atom.Symbol.end(), [](char c) { return c == ' '; });
}

}  // namespace ventrolo
