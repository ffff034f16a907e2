#include "chem/perception/aroma_detector.h"

#include <algorithm>

#include "chem/molecule/molecule.h"
#include "chem/perception/aromaticity.h"
#include "chem/perception/bond_graph.h"
#include "chem/perception/ring.h"
#include "chem/switches.h"

namespace ventrolo {

namespace {

constexpr std::size_t kMinComponent = 4;

bool InSorted(const std::vector<int>& atoms, int atom) { return std::binary_search(atoms.begin(), atoms.end(), atom); }

}  // namespace

TAromaDetector::TAromaDetector(TMolecule& molecule) : molecule_(molecule), done_(molecule.Count() + 1, false) {}

int TAromaDetector::FindStartAtom() const {
  for (int atom = 1; atom <= molecule_.Count(); ++atom) {
    const TAtom& record = *molecule_.Atom(atom);
    if (!done_[atom] && !molecule_.IsAromaticAtom(record) && molecule_.HasRingBond(record)) return atom;
  }
  return 0;
}

bool TAromaDetector::IsConjugatedCarbon(int atom) const {
  const TAtom* record = molecule_.Atom(atom);
  if (!record || record->Symbol != atom_symbol::kCarbon) return false;
  int singles = 0, doubles = 0;
  ForEachEntry(molecule_, atom, [&](int, const TNeighbourEntry& entry) {
    const int order = BondOrderOfCode(entry.Code);
    singles += order == bond_order::kRingSingle;
    doubles += order == bond_order::kRingDouble;
  });
  return doubles == 1 && singles >= 1;
}

std::vector<int> TAromaDetector::CollectComponent(int start) const {
  std::vector<int> component{start};
  std::vector<bool> collected(molecule_.Count() + 1, false);
  collected[start] = true;
  for (std::size_t head = 0; head < component.size(); ++head)
    ForEachEntry(molecule_, component[head], [&](int neighbour, const TNeighbourEntry&) {
      if (done_[neighbour] || collected[neighbour] || !IsConjugatedCarbon(neighbour)) return;
      collected[neighbour] = true;
      component.push_back(neighbour);
    });
  if (component.size() < kMinComponent) component.clear();
  return component;
}

std::vector<std::pair<int, int>> TAromaDetector::FindBranchBonds(const std::vector<int>& component) const {
  std::vector<int> sorted = component;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::pair<int, int>> branches;
  for (const int x : component) {
    std::vector<int> inside;
    ForEachEntry(molecule_, x, [&](int neighbour, const TNeighbourEntry&) {
      if (InSorted(sorted, neighbour)) inside.push_back(neighbour);
    });
    if (inside.size() > 2)
      for (const int y : inside) branches.emplace_back(x, y);
  }
  return branches;
}

std::vector<int> TAromaDetector::CoreWithoutBond(const std::vector<int>& component, int x, int y) const {
  std::vector<bool> marked(molecule_.Count() + 1, false);
  for (const int atom : component) marked[atom] = true;
  const auto markedNeighbours = [&](int atom) {
    int count = 0;
    ForEachBondedNeighbour(molecule_, atom, [&](int neighbour) {
      const bool leftOut = (atom == x && neighbour == y) || (atom == y && neighbour == x);
      if (!leftOut && marked[neighbour]) ++count;
    });
    return count;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (const int atom : component)
      if (marked[atom] && markedNeighbours(atom) < 2) {
        marked[atom] = false;
        changed = true;
      }
  }
  std::vector<int> core;
  for (const int atom : component)
    if (marked[atom]) core.push_back(atom);
  std::sort(core.begin(), core.end());
  return core;
}

bool TAromaDetector::IsAromaticSet(const std::vector<int>& atoms) const {
  if (atoms.empty() || !HasHueckelElectrons(molecule_, atoms)) return false;
  std::vector<int> sorted = atoms;
  std::sort(sorted.begin(), sorted.end());
  return std::all_of(atoms.begin(), atoms.end(), [&](int atom) {
    int inside = 0;
    ForEachEntry(molecule_, atom,
                 [&](int neighbour, const TNeighbourEntry&) { inside += InSorted(sorted, neighbour); });
    return inside >= 2;
  });
}

void TAromaDetector::MarkDetected(const std::vector<int>& atoms) {
  std::vector<int> sorted = atoms;
  std::sort(sorted.begin(), sorted.end());
  for (const int atom : sorted) {
    done_[atom] = true;
    for (TNeighbourEntry& entry : molecule_.Atom(atom)->Neighbours)
      if (entry.IsOccupied() && InSorted(sorted, entry.Atom)) entry.Aromatic = true;
  }
  if (!ChemSwitches().AddDetectedRings || !molecule_.Rings) return;
  if (auto ring = TRing::CreateFromMolecule(molecule_, sorted)) {
    ring->Aromatic = true;
    molecule_.Rings->Insert(std::move(ring));
  }
}

void TAromaDetector::Run() {
  while (const int start = FindStartAtom()) {
    const std::vector<int> component = CollectComponent(start);
    std::vector<std::vector<int>> candidates;
    if (!component.empty()) {
      std::vector<int> whole = component;
      std::sort(whole.begin(), whole.end());
      candidates.push_back(std::move(whole));
      for (const auto& [x, y] : FindBranchBonds(component)) candidates.push_back(CoreWithoutBond(component, x, y));
    }
    const auto accepted = std::find_if(candidates.begin(), candidates.end(),
                                       [&](const std::vector<int>& atoms) { return IsAromaticSet(atoms); });
    if (accepted != candidates.end())
      MarkDetected(*accepted);  // every atom marked is new, so the search always moves on
    else
      done_[start] = true;
  }
}

void RunAromaDetector(TMolecule& molecule) {
  TAromaDetector detector(molecule);
  detector.Run();
}

}  // namespace ventrolo
