#include "chem/query/atom_mapping.h"

#include <algorithm>
#include <string>

#include "chem/formula/formula_keys.h"
#include "chem/formula/label_molecules.h"
#include "chem/formula/molecule_formula.h"
#include "chem/molecule/graph.h"
#include "chem/molecule/molecule.h"
#include "chem/query/query_molecule.h"
#include "chem/query/search_options.h"
#include "chem/query/substructure_match.h"
#include "chem/stereo/configuration_compare.h"
#include "chem/switches.h"

namespace ventrolo {
namespace {

constexpr int kMapTag = kAtomMapTag;

bool HydrogensAsAtoms(const TMolecule& molecule) {
  return TMolSearchOptions::Of(molecule.SearchOptions()).HydrogensAsAtoms;
}

/// The record's table rebuilt with the neighbours not yet visited: single and other bonds first, then
/// double bonds, each in table order; hydrogens only when they count as atoms.
int OrderBranchNeighbours(const TMolecule& molecule, TAtom& record, const std::vector<bool>& visited) {
  const bool hydrogens = HydrogensAsAtoms(molecule);
  TNeighbourTable rebuilt{};
  std::size_t next = 0;
  for (const bool doubles : {false, true}) {
    for (const TNeighbourEntry& entry : record.Neighbours) {
      if (!entry.IsOccupied() || !molecule.IsValidAtom(entry.Atom) || visited[static_cast<std::size_t>(entry.Atom)])
        continue;
      const int order = BondOrderOfCode(entry.Code);
      if ((order == bond_order::kRingDouble || order == bond_order::kChainDouble) != doubles) continue;
      if (!hydrogens && molecule.IsHydrogenAtom(entry.Atom)) continue;
      rebuilt[next++] = entry;
    }
  }
  record.Neighbours = rebuilt;
  return static_cast<int>(next);
}

/// The configurations at the pair agree, the correspondence read from the map tags; `relaxed` is the caller's
/// stereo flag.
bool StereoAgrees(const TMolecule& a, const TMolecule& b, const std::vector<bool>& visitedA, bool relaxed, int atomB,
                  int atomA, const std::vector<bool>& visitedB) {
  return CompareAtomCentre(a, b, visitedA, relaxed, atomB, atomA, visitedB) &&
         CompareAtomDoubleBonds(a, b, visitedA, atomB, atomA, visitedB);
}

bool AllVisited(const TMolecule& molecule, const std::vector<bool>& visited) {
  const bool hydrogens = HydrogensAsAtoms(molecule);
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    if (!visited[static_cast<std::size_t>(atom)] && (hydrogens || !molecule.IsHydrogenAtom(atom))) return false;
  }
  return true;
}

/// Every atom of the end is visited.
bool EndVisited(const TMolDataAtomsList& end, const std::vector<bool>& visited) {
  return std::all_of(end.Atoms().begin(), end.Atoms().end(),
                     [&](std::uint16_t atom) { return atom == 0 || (atom < visited.size() && visited[atom]); });
}

/// The same kind of special bond: the same ends of several atoms and centres, and the same code or two
/// codes of order 9.
bool SameSpecialBondKind(const TMolDataSpecialBond& x, const TMolDataSpecialBond& y) {
  const bool zeroOrders =
      BondOrderOfCode(x.BondCode) == bond_order::kChainZero && BondOrderOfCode(y.BondCode) == bond_order::kChainZero;
  return x.HasMultiAtomPlainEnd() == y.HasMultiAtomPlainEnd() && x.AnyEndCentre() == y.AnyEndCentre() &&
         (x.BondCode == y.BondCode || zeroOrders);
}

/// After the branch from (b, a) succeeded: every special bond of b whose far end is not yet visited is met
/// by one of a of the same kind, through whose far end the branch goes on.
bool SpecialBondsEquivalent(TMolecule& a, TMolecule& b, std::vector<bool>& visitedA, bool stereo, int atomB, int atomA,
                            std::vector<bool>& visitedB) {
  const TMolDataSpecialBonds* bonds = b.SpecialBonds();
  if (!bonds) return true;
  const TMolDataSpecialBonds* candidates = a.SpecialBonds();
  for (const TMolDataSpecialBond* bond : *bonds) {
    const TMolDataAtomsList* other = bond->OtherEndOf(static_cast<std::uint16_t>(atomB));
    if (!other || EndVisited(*other, visitedB)) continue;
    const auto unvisited = std::find_if(other->Atoms().begin(), other->Atoms().end(), [&](std::uint16_t atom) {
      return atom != 0 && atom < visitedB.size() && !visitedB[atom];
    });
    if (unvisited == other->Atoms().end()) return false;
    const int q = *unvisited;
    const std::string endText = SpecialBondEndText(bond, -1);
    bool matched = false;
    for (int u = 0; candidates && u < candidates->Count() && !matched; ++u) {
      const TMolDataSpecialBond& candidate = *candidates->At(u);
      const TMolDataAtomsList* far = candidate.OtherEndOf(static_cast<std::uint16_t>(atomA));
      if (!far || !SameSpecialBondKind(*bond, candidate) ||
          (!endText.empty() && SpecialBondEndText(&candidate, -1) != endText))
        continue;
      for (const std::uint16_t z : far->Atoms()) {
        if (z == 0 || z >= visitedA.size() || visitedA[z]) continue;
        const std::vector<bool> savedA = visitedA, savedB = visitedB;
        visitedA[z] = visitedB[static_cast<std::size_t>(q)] = true;
        if (EquivalentBranch(a, b, visitedA, stereo, q, z, visitedB)) {
          matched = true;
          break;
        }
        visitedA = savedA;
        visitedB = savedB;
      }
    }
    if (!matched) return false;
  }
  return true;
}

/// Gives the free hydrogens of the heavy atom's partner to an unmapped hydrogen of a; with `compareStereo` a
/// pairing stands only when the configurations at the partners agree.
void MapHydrogen(TMolecule& a, TMolecule& b, int hydrogen, std::vector<bool>& visitedA, std::vector<bool>& visitedB,
                 bool compareStereo, bool stereo) {
  for (const TNeighbourEntry& entry : a.Atom(hydrogen)->Neighbours) {
    if (!entry.IsOccupied()) continue;
    const int partner = a.GetAtomTag(entry.Atom, kMapTag);
    if (!b.IsValidAtom(partner)) continue;
    for (const TNeighbourEntry& candidate : b.Atom(partner)->Neighbours) {
      const int k = candidate.Atom;
      if (!candidate.IsOccupied() || !b.IsHydrogenAtom(k) || b.GetAtomTag(k, kMapTag) != 0) continue;
      a.SetAtomTag(hydrogen, kMapTag, k);
      b.SetAtomTag(k, kMapTag, hydrogen);
      visitedA[static_cast<std::size_t>(hydrogen)] = visitedB[static_cast<std::size_t>(k)] = true;
      if (!compareStereo || StereoAgrees(a, b, visitedA, stereo, partner, entry.Atom, visitedB)) return;
      a.SetAtomTag(hydrogen, kMapTag, 0);
      b.SetAtomTag(k, kMapTag, 0);
      visitedA[static_cast<std::size_t>(hydrogen)] = visitedB[static_cast<std::size_t>(k)] = false;
    }
  }
}

}  // namespace

bool AtomsEquivalent(const TMolecule& a, const TAtom& x, const TAtom& y, const TMolecule& b) {
  if (const auto* query = dynamic_cast<const TQueryMolecule*>(&a)) {
    if (!query->QueryAtomsEquivalent(x, y, b)) return false;
  }
  bool aromatic = false;
  if (ChemSwitches().CompareAromaticAtoms) {
    aromatic = a.IsAromaticAtom(x);
    if (aromatic != b.IsAromaticAtom(y)) return false;
  }
  if (x.Symbol != y.Symbol || x.Charge != y.Charge) return false;
  if (HydrogensAsAtoms(a)) {
    if (x.Charge == 0 && y.Charge == 0 && x.HCount != y.HCount && !aromatic) return false;
    if (AtomNeighbourCount(x) != AtomNeighbourCount(y)) return false;
  } else {
    if (x.Charge == 0 && y.Charge == 0 && a.TotalHydrogens(x.AtomNo) != b.TotalHydrogens(y.AtomNo) && !aromatic)
      return false;
    if (a.HeavyNeighbourCount(x.AtomNo) != b.HeavyNeighbourCount(y.AtomNo)) return false;
  }
  if (x.ExplicitValence != y.ExplicitValence) return false;
  if (CompareFormulaTexts(x.Label, y.Label) != 0) {
    const std::string left = x.Label.empty() ? x.Symbol : x.Label;
    const std::string right = y.Label.empty() ? y.Symbol : y.Label;
    if (!(IsRGroupLabel(left) && IsRGroupLabel(right) && left == right)) return false;
  }
  return x.Radical == y.Radical && x.Isotope == y.Isotope && x.MonomerLabel == y.MonomerLabel &&
         x.ChargeText == y.ChargeText;
}

bool EquivalentBranch(TMolecule& a, TMolecule& b, std::vector<bool>& visitedA, bool stereo, int atomB, int atomA,
                      std::vector<bool>& visitedB) {
  TAtom x = *a.Atom(atomA);
  TAtom y = *b.Atom(atomB);
  if (!AtomsEquivalent(a, x, y, b)) return false;
  for (const TNeighbourEntry& entry : x.Neighbours) {
    if (!entry.IsOccupied() || !a.IsValidAtom(entry.Atom) || !visitedA[static_cast<std::size_t>(entry.Atom)]) continue;
    if (!b.IsBonded(atomB, a.GetAtomTag(entry.Atom, kMapTag))) return false;
  }
  a.SetAtomTag(atomA, kMapTag, atomB);
  b.SetAtomTag(atomB, kMapTag, atomA);
  const int nA = OrderBranchNeighbours(a, x, visitedA);
  const int nB = OrderBranchNeighbours(b, y, visitedB);
  if (nA == 0 && nB == 0) return SpecialBondsEquivalent(a, b, visitedA, stereo, atomB, atomA, visitedB);
  if (nA != nB) return false;
  visitedA[static_cast<std::size_t>(atomA)] = visitedB[static_cast<std::size_t>(atomB)] = true;
  const bool compareStereo = TMolSearchOptions::Of(a.SearchOptions()).CompareStereo;
  std::vector<int> choice(static_cast<std::size_t>(nA), -1);
  std::vector<std::vector<bool>> savedA(static_cast<std::size_t>(nA)), savedB(static_cast<std::size_t>(nA));
  int k = 0;
  savedA[0] = visitedA;
  savedB[0] = visitedB;
  while (k >= 0) {
    bool accepted = false;
    for (int j = choice[static_cast<std::size_t>(k)] + 1; j < nB && !accepted; ++j) {
      if (std::find(choice.begin(), choice.begin() + k, j) != choice.begin() + k) continue;
      if (!a.BondMatches(b, x, j, k, y)) continue;
      visitedA = savedA[static_cast<std::size_t>(k)];
      visitedB = savedB[static_cast<std::size_t>(k)];
      const int nextA = x.Neighbours[static_cast<std::size_t>(k)].Atom;
      const int nextB = y.Neighbours[static_cast<std::size_t>(j)].Atom;
      if (visitedA[static_cast<std::size_t>(nextA)] || visitedB[static_cast<std::size_t>(nextB)]) {
        // Reached meanwhile through a ring: it must already be this pair.
        accepted = a.GetAtomTag(nextA, kMapTag) == nextB;
      } else {
        visitedA[static_cast<std::size_t>(nextA)] = visitedB[static_cast<std::size_t>(nextB)] = true;
        accepted = EquivalentBranch(a, b, visitedA, stereo, nextB, nextA, visitedB) &&
                   (!compareStereo || StereoAgrees(a, b, visitedA, stereo, atomB, atomA, visitedB));
      }
      if (accepted) choice[static_cast<std::size_t>(k)] = j;
    }
    if (!accepted) {
      choice[static_cast<std::size_t>(k)] = -1;
      if (--k < 0) break;
      continue;
    }
    if (k + 1 == nA || AllVisited(a, visitedA))
      return SpecialBondsEquivalent(a, b, visitedA, stereo, atomB, atomA, visitedB);
    ++k;
    savedA[static_cast<std::size_t>(k)] = visitedA;
    savedB[static_cast<std::size_t>(k)] = visitedB;
  }
  visitedA = savedA[0];
  visitedB = savedB[0];
  visitedA[static_cast<std::size_t>(atomA)] = visitedB[static_cast<std::size_t>(atomB)] = false;
  return false;
}

bool MapMolecules(TMolecule& a, TMolecule& b, bool stereo) {
  if (a.Count() == 0 && b.Count() == 0) return true;
  if (ChemSwitches().FormulaPrecheck) {
    if (!a.KeyText) a.KeyText = FormulaKey(a, true);
    if (!b.KeyText) b.KeyText = FormulaKey(b, true);
    if (a.KeyText->empty() || *a.KeyText != *b.KeyText) return false;
  }
  if (a.FragmentCount == 0) NumberFragments(a, true);
  if (b.FragmentCount == 0) NumberFragments(b, true);
  if (a.FragmentCount != b.FragmentCount) return false;
  a.Normalize({});
  b.Normalize({});
  a.ClearTag(kMapTag);
  b.ClearTag(kMapTag);
  std::vector<bool> visitedA(static_cast<std::size_t>(a.Count()) + 1, false);
  std::vector<bool> visitedB(static_cast<std::size_t>(b.Count()) + 1, false);
  const bool hydrogens = HydrogensAsAtoms(a);
  for (int f = 1; f <= a.FragmentCount; ++f) {
    int start = 0;
    for (int atom = 1; atom <= a.Count() && start == 0; ++atom) {
      if (a.GetAtomFragment(atom) == f && (hydrogens || !a.IsHydrogenAtom(atom))) start = atom;
    }
    if (start == 0) start = a.FindAtomOfFragment(f);
    if (start == 0) return false;
    int partner = 0;
    for (int j = 1; j <= b.Count() && partner == 0; ++j) {
      if (visitedB[static_cast<std::size_t>(j)]) continue;
      std::vector<bool> tryA = visitedA;
      std::vector<bool> tryB = visitedB;
      tryA[static_cast<std::size_t>(start)] = tryB[static_cast<std::size_t>(j)] = true;
      if (EquivalentBranch(a, b, tryA, stereo, j, start, tryB)) partner = j;
    }
    if (partner == 0) return false;
    for (int atom = 1; atom <= a.Count(); ++atom) {
      if (a.GetAtomFragment(atom) == f) visitedA[static_cast<std::size_t>(atom)] = true;
    }
    for (int atom = 1; atom <= b.Count(); ++atom) {
      if (b.GetAtomFragment(atom) == b.GetAtomFragment(partner)) visitedB[static_cast<std::size_t>(atom)] = true;
    }
  }
  if (!hydrogens) {
    TMolSearchOptions& options = TMolSearchOptions::Of(a.SearchOptions());
    const bool compareStereo = options.CompareStereo;
    options.HydrogensAsAtoms = true;
    for (int atom = 1; atom <= a.Count(); ++atom) {
      if (a.IsHydrogenAtom(atom) && a.GetAtomTag(atom, kMapTag) == 0) {
        MapHydrogen(a, b, atom, visitedA, visitedB, compareStereo, stereo);
      }
    }
    options.HydrogensAsAtoms = false;
  }
  return true;
}

void ShareSearchOptions(TMolecule& a, TMolecule& b) {
  TMolSearchOptions* options = a.SearchOptions() ? a.SearchOptions() : b.SearchOptions();
  a.PushSearchOptions(options);
  b.PushSearchOptions(options);
}

bool MapMoleculesExpanded(TMolecule& a, TMolecule& b, bool stereo) {
  TMolecule* expandedA = GetExpandedMolecule(a);
  TMolecule* expandedB = GetExpandedMolecule(b);
  TMolecule& first = expandedA ? *expandedA : a;
  TMolecule& second = expandedB ? *expandedB : b;
  ShareSearchOptions(first, second);
  const bool mapped = MapMolecules(first, second, stereo);
  first.PopSearchOptions();
  second.PopSearchOptions();
  if (!mapped) return false;
  auto carryBack = [](TMolecule& expanded, TMolecule& source) {
    const std::vector<std::int32_t>& sources = expanded.GetSourceAtoms();
    for (int atom = 1; atom <= expanded.Count(); ++atom) {
      const std::int32_t original = sources[static_cast<std::size_t>(atom)];
      if (source.IsValidAtom(original)) source.SetAtomTag(original, kMapTag, expanded.GetAtomTag(atom, kMapTag));
    }
  };
  if (expandedA) carryBack(*expandedA, a);
  if (expandedB) carryBack(*expandedB, b);
  auto renumber = [](TMolecule& target, TMolecule& expandedOther) {
    const std::vector<std::int32_t>& sources = expandedOther.GetSourceAtoms();
    for (int atom = 1; atom <= target.Count(); ++atom) {
      const std::int32_t value = target.GetAtomTag(atom, kMapTag);
      if (value > 0 && static_cast<std::size_t>(value) < sources.size())
        target.SetAtomTag(atom, kMapTag, sources[static_cast<std::size_t>(value)]);
    }
  };
  if (expandedA) renumber(b, *expandedA);
  if (expandedB) renumber(a, *expandedB);
  return true;
}

}  // namespace ventrolo
