#include "chem/query/substructure_search.h"

#include "chem/molecule/molecule.h"
#include "chem/query/search_options.h"

namespace ventrolo {
namespace {

/// The atoms from which the fragments of the pattern are started, one per fragment: the first atom
/// that is no hydrogen, or the first atom when the fragment has only hydrogens.
std::vector<int> FragmentStarts(const TMolecule& pattern, bool hydrogensCount) {
  std::vector<int> starts;
  std::vector<bool> reached(static_cast<std::size_t>(pattern.Count()) + 1, false);
  for (int atom = 1; atom <= pattern.Count(); ++atom) {
    if (reached[static_cast<std::size_t>(atom)]) continue;
    // The fragment of the atom, in atom order.
    std::vector<int> fragment{atom};
    reached[static_cast<std::size_t>(atom)] = true;
    for (std::size_t k = 0; k < fragment.size(); ++k) {
      for (const TNeighbourEntry& entry : pattern.Atom(fragment[k])->Neighbours) {
        if (entry.IsOccupied() && pattern.IsValidAtom(entry.Atom) && !reached[static_cast<std::size_t>(entry.Atom)]) {
          reached[static_cast<std::size_t>(entry.Atom)] = true;
          fragment.push_back(entry.Atom);
        }
      }
    }
    int start = 0;
    for (const int member : fragment) {
      if (start == 0 && (hydrogensCount || !pattern.IsHydrogenAtom(member))) start = member;
    }
    starts.push_back(start != 0 ? start : atom);
  }
  return starts;
}

bool MatchFragments(const TMolecule& target, const TMolecule& pattern, const std::vector<int>& starts, std::size_t next,
                    std::vector<std::int32_t>& mapT, std::vector<std::int32_t>& mapP) {
  if (next == starts.size()) return true;
  const int p = starts[next];
  if (mapP[static_cast<std::size_t>(p)] != 0) return MatchFragments(target, pattern, starts, next + 1, mapT, mapP);
  for (int t = 1; t <= target.Count(); ++t) {
    if (mapT[static_cast<std::size_t>(t)] != 0) continue;
    std::vector<std::int32_t> tryT = mapT;
    std::vector<std::int32_t> tryP = mapP;
    if (!target.MatchFrom(pattern, tryT, p, t, tryP)) continue;
    if (MatchFragments(target, pattern, starts, next + 1, tryT, tryP)) {
      mapT = std::move(tryT);
      mapP = std::move(tryP);
      return true;
    }
  }
  return false;
}

}  // namespace

bool FindSubstructure(TMolecule& target, TMolecule& pattern, SubstructureHit* hit) {
  if (pattern.Count() == 0) return false;
  target.Normalize({.perceive = true});
  pattern.Normalize({.perceive = true});
  const std::size_t size = static_cast<std::size_t>(std::max(target.Count(), pattern.Count())) + 1;
  std::vector<std::int32_t> mapT(size, 0);
  std::vector<std::int32_t> mapP(size, 0);
  const bool hydrogensCount = TMolSearchOptions::Of(pattern.SearchOptions()).AtomMatchSwitch;
  if (!MatchFragments(target, pattern, FragmentStarts(pattern, hydrogensCount), 0, mapT, mapP)) return false;
  for (int atom = 1; atom <= pattern.Count(); ++atom) {
    if (mapP[static_cast<std::size_t>(atom)] == 0 && (hydrogensCount || !pattern.IsHydrogenAtom(atom))) return false;
  }
  if (hit) {
    hit->MapT = std::move(mapT);
    hit->MapP = std::move(mapP);
  }
  return true;
}

}  // namespace ventrolo
