#include "chem/query/substructure_match.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "base/numbers.h"
#include "chem/formula/label_molecules.h"
#include "chem/formula/molecule_formula.h"
#include "chem/query/query_molecule.h"
#include "chem/query/search_options.h"
#include "chem/switches.h"

namespace ventrolo {

namespace {

StereoPairTest stereoPairTest = nullptr;

/// Pattern entries a match walks at most: the twelve of the table and the two spare levels of the maps.
constexpr int kMatchLevels = kMaxNeighbours + 2;

bool IsHydrogenSymbol(const TMolecule& molecule, int atom) {
  const TAtom* record = molecule.Atom(atom);
  return record && record->Symbol == atom_symbol::kHydrogen;
}

bool IsChainOrder(int order) {
  return order == bond_order::kChainSingle || order == bond_order::kChainDouble || order == bond_order::kChainTriple ||
         order == bond_order::kChainZero || order == bond_order::kNone;
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

/// Each atom's label, or its symbol when it has none, trimmed: both the same R-group label.
bool SameRGroupLabel(const TAtom& a, const TAtom& b) {
  const std::string left = Trimmed(a.Label.empty() ? a.Symbol : a.Label);
  const std::string right = Trimmed(b.Label.empty() ? b.Symbol : b.Label);
  return left == right && IsRGroupLabel(left);
}

int ExplicitOrComputedValence(const TAtom& atom) {
  return atom.ExplicitValence > 0 ? atom.ExplicitValence - 1 : AtomValence(atom);
}

/// Two codes match for equality: the same, or both undirected forms of order 8 or 9.
bool CodesMatch(std::int32_t a, std::int32_t b, bool fullCodes) {
  if (!fullCodes) {
    a = BondOrderOfCode(a);
    b = BondOrderOfCode(b);
  }
  const auto isZeroPair = [](std::int32_t x, std::int32_t y, std::int32_t plain, std::int32_t marked) {
    return (x == plain || x == marked) && (y == plain || y == marked);
  };
  constexpr std::int32_t kZeroMark = static_cast<std::int32_t>(StereoMark::ZeroOrderTo) * kMarkFactor;
  return a == b || isZeroPair(a, b, bond_order::kChainZero, kZeroMark + bond_order::kChainZero) ||
         isZeroPair(a, b, bond_order::kRingZero, kZeroMark + bond_order::kRingZero);
}

/// Backtracking over the pattern neighbours of one mapped pair, with the maps saved per pattern entry.
class NeighbourSearch {
 public:
  NeighbourSearch(const TMolecule& target, const TMolecule& pattern, const TAtom& targetAtom, const TAtom& patternAtom,
                  bool hydrogensCount)
      : target_(target), pattern_(pattern), tRec_(targetAtom), pRec_(patternAtom), hydrogens_(hydrogensCount) {}

  bool Run(std::vector<std::int32_t>& mapT, std::vector<std::int32_t>& mapP);

 private:
  bool Counts(const TMolecule& molecule, const TNeighbourEntry& entry) const {
    return entry.IsOccupied() && (hydrogens_ || !IsHydrogenSymbol(molecule, entry.Atom));
  }
  int NextPatternEntry(int from) const {
    for (int j = from; j < kMaxNeighbours; ++j)
      if (Counts(pattern_, pRec_.Neighbours[static_cast<std::size_t>(j)])) return j;
    return -1;
  }
  int PreviousPatternEntry(int from) const {
    for (int j = from; j >= 0; --j)
      if (Counts(pattern_, pRec_.Neighbours[static_cast<std::size_t>(j)])) return j;
    return -1;
  }
  bool AllPatternAtomsMapped(const std::vector<std::int32_t>& mapP) const {
    for (int atom = 1; atom <= pattern_.Count(); ++atom)
      if (mapP[static_cast<std::size_t>(atom)] == 0 && (hydrogens_ || !IsHydrogenSymbol(pattern_, atom))) return false;
    return true;
  }
  bool TryCandidate(int j, int k, std::vector<std::int32_t>& mapT, std::vector<std::int32_t>& mapP);

  const TMolecule& target_;
  const TMolecule& pattern_;
  const TAtom& tRec_;
  const TAtom& pRec_;
  bool hydrogens_;
  std::array<int, kMaxNeighbours> choice_{};
  std::array<std::vector<std::int32_t>, kMatchLevels> savedT_, savedP_;
};

bool NeighbourSearch::TryCandidate(int j, int k, std::vector<std::int32_t>& mapT, std::vector<std::int32_t>& mapP) {
  const TNeighbourEntry& patternEntry = pRec_.Neighbours[static_cast<std::size_t>(j)];
  const TNeighbourEntry& targetEntry = tRec_.Neighbours[static_cast<std::size_t>(k)];
  const int q = patternEntry.Atom, y = targetEntry.Atom;
  // A pattern neighbour that the search has mapped meanwhile (a ring closed behind it) must have been
  // mapped onto this very target neighbour.
  if (mapP[static_cast<std::size_t>(q)] != 0) return mapP[static_cast<std::size_t>(q)] == y;
  if (mapT[static_cast<std::size_t>(y)] != 0) return false;
  if (!target_.MatchFrom(pattern_, mapT, q, y, mapP)) return false;
  const bool stereo = TMolSearchOptions::Of(target_.SearchOptions()).CompareStereo && stereoPairTest;
  return !stereo || stereoPairTest(target_, pattern_, mapT, pRec_.AtomNo, tRec_.AtomNo, mapP);
}

bool NeighbourSearch::Run(std::vector<std::int32_t>& mapT, std::vector<std::int32_t>& mapP) {
  int j = NextPatternEntry(0);
  if (j < 0) return true;
  choice_.fill(-1);
  savedT_[static_cast<std::size_t>(j)] = mapT;
  savedP_[static_cast<std::size_t>(j)] = mapP;
  while (j >= 0) {
    bool accepted = false;
    std::array<bool, kMaxNeighbours> inUse{};
    for (int earlier = 0; earlier < j; ++earlier)
      if (choice_[static_cast<std::size_t>(earlier)] >= 0) inUse[static_cast<std::size_t>(choice_[earlier])] = true;
    for (int k = choice_[static_cast<std::size_t>(j)] + 1; k < kMaxNeighbours && !accepted; ++k) {
      if (inUse[static_cast<std::size_t>(k)] || !Counts(target_, tRec_.Neighbours[static_cast<std::size_t>(k)]) ||
          !target_.BondMatches(pattern_, tRec_, j, k, pRec_))
        continue;
      mapT = savedT_[static_cast<std::size_t>(j)];
      mapP = savedP_[static_cast<std::size_t>(j)];
      if (TryCandidate(j, k, mapT, mapP)) {
        choice_[static_cast<std::size_t>(j)] = k;
        accepted = true;
      }
    }
    if (!accepted) {
      for (int later = j; later < kMaxNeighbours; ++later) choice_[static_cast<std::size_t>(later)] = -1;
      j = PreviousPatternEntry(j - 1);
      if (j < 0) return false;
      mapT = savedT_[static_cast<std::size_t>(j)];
      mapP = savedP_[static_cast<std::size_t>(j)];
      continue;
    }
    if (AllPatternAtomsMapped(mapP)) return true;
    j = NextPatternEntry(j + 1);
    if (j < 0) return true;
    savedT_[static_cast<std::size_t>(j)] = mapT;
    savedP_[static_cast<std::size_t>(j)] = mapP;
  }
  return false;
}

/// Both texts trimmed are whole numbers, the first not above the second.
bool NumbersInOrder(const std::string& first, const std::string& second) {
  std::int32_t a = 0;
  std::int32_t b = 0;
  return TextToInt(first, a) && TextToInt(second, b) && a <= b;
}

/// Every atom of the list is mapped.
bool AllMapped(const TMolDataAtomsList& list, const std::vector<std::int32_t>& map) {
  for (const std::uint16_t atom : list.Atoms()) {
    if (atom != 0 && (atom >= map.size() || map[atom] == 0)) return false;
  }
  return true;
}

/// Every mapped atom of the pattern bond's ends has its image in one of the target bond's ends.
bool EndsMapInto(const TMolDataSpecialBond& pattern, const TMolDataSpecialBond& target,
                 const std::vector<std::int32_t>& mapP) {
  for (const TMolDataAtomsList* end : {&pattern.End1, &pattern.End2}) {
    for (const std::uint16_t atom : end->Atoms()) {
      if (atom == 0 || atom >= mapP.size() || mapP[atom] == 0) continue;
      const auto image = static_cast<std::uint16_t>(mapP[atom]);
      if (!target.End1.ContainsAtom(image) && !target.End2.ContainsAtom(image)) return false;
    }
  }
  return true;
}

/// Every polymer unit of the pattern that holds p is met by a unit of the target that holds t: the same
/// size (an open unit at most as large) and the same repeat label.
bool UnitsMeet(const TMolDataMonomers& units, const TMolecule& target, const TMolecule& pattern, int p, int t) {
  constexpr std::uint8_t kOpenUnit = 3;
  const TMolDataMonomers* targetUnits = target.Monomers();
  for (int m = 0; m < units.Count(); ++m) {
    const TMolDataMonomer& unit = *units.At(m);
    if (!unit.ContainsAtom(static_cast<std::uint16_t>(p))) continue;
    const TAtom* targetAtom = target.Atom(t);
    if (unit.BracketType == kOpenUnit && (!targetAtom || Trimmed(targetAtom->MonomerLabel).empty())) return false;
    bool found = false;
    for (int n = 0; targetUnits && n < targetUnits->Count() && !found; ++n) {
      const TMolDataMonomer& other = *targetUnits->At(n);
      if (!other.ContainsAtom(static_cast<std::uint16_t>(t))) continue;
      const bool size =
          unit.GetCount() == other.GetCount() || (unit.BracketType == kOpenUnit && unit.GetCount() <= other.GetCount());
      const std::string label = Trimmed(unit.BottomLabel);
      const std::string otherLabel = Trimmed(other.BottomLabel);
      const bool labels =
          label.empty() || label == otherLabel || (pattern.SingleMonomerLink && NumbersInOrder(label, otherLabel));
      found = size && labels;
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

bool MonoPairMatch(TMolQueryMonoPairs& pairs, const TMolecule& target, const TMolecule& pattern, int p, int t) {
  const TMolDataMonomers* units = pattern.Monomers();
  if (!pattern.HasMonomers() || !units) return true;
  if (const TMolQueryMonoPair* known = pairs.FindPair(pattern.Serial(), p, t)) return known->Result;
  const bool result = UnitsMeet(*units, target, pattern, p, t);
  pairs.Insert({pattern.Serial(), p, t, result});
  return result;
}

bool SpecialBondsMatch(const TMolecule& target, const TMolecule& pattern, std::vector<std::int32_t>& mapT, int p, int t,
                       std::vector<std::int32_t>& mapP) {
  const TMolDataSpecialBonds* bonds = pattern.SpecialBonds();
  if (!bonds) return true;
  const TMolDataSpecialBonds* targetBonds = target.SpecialBonds();
  const auto atomP = static_cast<std::uint16_t>(p);
  const auto atomT = static_cast<std::uint16_t>(t);
  for (int k = 0; k < bonds->Count(); ++k) {
    const TMolDataSpecialBond& bond = *bonds->At(k);
    const TMolDataAtomsList* other = bond.OtherEndOf(atomP);
    if (!other || AllMapped(*other, mapP)) continue;
    int q = 0;
    for (const std::uint16_t atom : other->Atoms()) {
      if (q == 0 && atom != 0 && atom < mapP.size() && mapP[atom] == 0) q = atom;
    }
    const std::string endText = SpecialBondEndText(&bond, -1);
    bool matched = false;
    for (int u = 0; targetBonds && u < targetBonds->Count() && !matched; ++u) {
      const TMolDataSpecialBond& candidate = *targetBonds->At(u);
      const TMolDataAtomsList* far = candidate.OtherEndOf(atomT);
      if (!far || candidate.HasMultiAtomPlainEnd() != bond.HasMultiAtomPlainEnd() ||
          candidate.AnyEndCentre() != bond.AnyEndCentre() || candidate.BondCode != bond.BondCode ||
          (!endText.empty() && SpecialBondEndText(&candidate, -1) != endText) || !EndsMapInto(bond, candidate, mapP)) {
        continue;
      }
      for (const std::uint16_t y : far->Atoms()) {
        if (y == 0 || y >= mapT.size() || mapT[y] != 0) continue;
        const std::vector<std::int32_t> savedT = mapT;
        const std::vector<std::int32_t> savedP = mapP;
        if (target.MatchFrom(pattern, mapT, q, y, mapP)) {
          matched = true;
          break;
        }
        mapT = savedT;
        mapP = savedP;
      }
    }
    if (!matched) return false;
  }
  return true;
}

void SetStereoPairTest(StereoPairTest test) { stereoPairTest = test; }

bool IsRGroupLabel(std::string_view text) {
  const std::string trimmed = Trimmed(text);
  if (trimmed == "R") return true;
  return trimmed.size() >= 2 && trimmed[0] == 'R' && std::isdigit(static_cast<unsigned char>(trimmed[1]));
}

int CountBondEntries(const TAtom& atom, bool all, const TMolecule& molecule) {
  int count = 0;
  for (const TNeighbourEntry& entry : atom.Neighbours)
    if (entry.Code != 0 && entry.IsOccupied() && (all || !IsHydrogenSymbol(molecule, entry.Atom))) ++count;
  return count;
}

bool NeighbourBondsMatch(const TMolecule& target, const TAtom& targetAtom, const TAtom& patternAtom,
                         const TMolecule& pattern, const std::vector<std::int32_t>& mapP) {
  for (int f = 0; f < kMaxNeighbours; ++f) {
    const TNeighbourEntry& entry = patternAtom.Neighbours[static_cast<std::size_t>(f)];
    if (!entry.IsOccupied() || entry.Atom >= static_cast<int>(mapP.size())) continue;
    const int image = mapP[static_cast<std::size_t>(entry.Atom)];
    if (image <= 0) continue;
    const int e = FindNeighbourEntry(targetAtom, image);
    if (e == kNoEntry || !target.BondMatches(pattern, targetAtom, f, e - 1, patternAtom)) return false;
  }
  return true;
}

int OrderFreeNeighbours(TAtom& atom, const std::vector<std::int32_t>& map, const TMolecule& molecule,
                        bool countHydrogens, const TMolSearchOptions* options) {
  // Hydrogens take part as atoms only under the atom-match switch, as the degree counts and the end of the
  // neighbour search count them; left in without it, they would be passed over there anyway.
  const bool dropHydrogens = !TMolSearchOptions::Of(options ? options : molecule.SearchOptions()).AtomMatchSwitch;
  TNeighbourTable rebuilt{};
  std::size_t next = 0;
  int listed = 0;
  for (const bool doubles : {false, true})
    for (const TNeighbourEntry& entry : atom.Neighbours) {
      if (!entry.IsOccupied() || entry.Code == 0 || entry.Atom >= static_cast<int>(map.size()) ||
          map[static_cast<std::size_t>(entry.Atom)] != 0)
        continue;
      const int order = BondOrderOfCode(entry.Code);
      const bool isDouble = order == bond_order::kRingDouble || order == bond_order::kChainDouble;
      if (isDouble != doubles) continue;
      const bool hydrogen = IsHydrogenSymbol(molecule, entry.Atom);
      if (hydrogen && dropHydrogens) continue;
      rebuilt[next++] = entry;
      if (countHydrogens || !hydrogen) ++listed;
    }
  atom.Neighbours = rebuilt;
  return listed;
}

bool TMolecule::AtomMatchRules(const TMolecule& pattern, const TAtom& target, bool anyElement,
                               const TAtom& patternAtom) const {
  const TMolSearchOptions& options = TMolSearchOptions::Of(pattern.SearchOptions());
  if (!anyElement) {
    const bool element = patternAtom.Label.empty() ? patternAtom.Symbol == target.Symbol
                                                   : (CompareFormulaTexts(patternAtom.Label, target.Label) == 0 ||
                                                      SameRGroupLabel(patternAtom, target));
    if (!element) return false;
  }
  if (!ChemSwitches().SkipDegreeCheck && CountBondEntries(target, options.AtomMatchSwitch, *this) <
                                             CountBondEntries(patternAtom, options.AtomMatchSwitch, pattern))
    return false;
  if (!(patternAtom.Charge == 0 && options.AnyChargeForUncharged) && patternAtom.Charge != target.Charge) return false;
  if (!patternAtom.MonomerLabel.empty() && !MonomersMatch(pattern, target, patternAtom)) return false;
  if (patternAtom.Isotope != 0 && patternAtom.Isotope != target.Isotope) return false;
  if (patternAtom.Radical != 0 && patternAtom.Radical != target.Radical) return false;
  if (patternAtom.ExplicitValence != 0 && ExplicitOrComputedValence(patternAtom) != ExplicitOrComputedValence(target))
    return false;
  return patternAtom.ChargeText.empty() || patternAtom.ChargeText == target.ChargeText;
}

bool TMolecule::AtomMatches(const TMolecule& pattern, const TAtom& target, const TAtom& patternAtom) const {
  if (pattern.IsQuery()) {
    if (const auto* query = dynamic_cast<const TQueryMolecule*>(&pattern))
      return query->MatchAtom(*this, target, patternAtom);
  }
  if ((pattern.AtomMatchesAnything(patternAtom) & 1) != 0) return true;
  return AtomMatchRules(pattern, target, false, patternAtom);
}

bool TMolecule::BondMatches(const TMolecule& pattern, const TAtom& target, int patternEntry, int targetEntry,
                            const TAtom& patternAtom) const {
  if (pattern.IsQuery()) {
    if (const auto* query = dynamic_cast<const TQueryMolecule*>(&pattern)) {
      return query->MatchBond(*this, target, targetEntry, patternEntry, patternAtom);
    }
  }
  const TNeighbourEntry& f = patternAtom.Neighbours[static_cast<std::size_t>(patternEntry)];
  const TNeighbourEntry& e = target.Neighbours[static_cast<std::size_t>(targetEntry)];
  if (IsOrder4MarkCode(f.Code) != IsOrder4MarkCode(e.Code)) return false;
  if (f.Aromatic) return e.Aromatic;
  if (e.Aromatic && !TMolSearchOptions::Of(pattern.SearchOptions()).AromaticBondSwitch) return false;
  const int patternOrder = BondOrderOfCode(f.Code), targetOrder = BondOrderOfCode(e.Code);
  if (IsChainOrder(patternOrder)) return ChainKind(patternOrder) == ChainKind(targetOrder);
  return patternOrder == targetOrder;
}

bool TMolecule::MonomersMatch(const TMolecule& pattern, const TAtom& target, const TAtom& patternAtom) const {
  return patternAtom.MonomerLabel.empty() ||
         MonoPairMatch(GetMonoPairs(), *this, pattern, patternAtom.AtomNo, target.AtomNo);
}

bool TMolecule::AcceptAtomPair(const TMolecule&, const std::vector<std::int32_t>&, int, int,
                               const std::vector<std::int32_t>&) const {
  return true;
}

bool TMolecule::MatchFrom(const TMolecule& pattern, std::vector<std::int32_t>& mapT, int p, int t,
                          std::vector<std::int32_t>& mapP) const {
  if (p == 0) return true;
  if (!pattern.IsValidAtom(p) || !IsValidAtom(t) || static_cast<int>(mapT.size()) <= Count() ||
      static_cast<int>(mapP.size()) <= pattern.Count())
    return false;
  auto& mappedT = mapT[static_cast<std::size_t>(t)];
  auto& mappedP = mapP[static_cast<std::size_t>(p)];
  if (ChemSwitches().ReuseMappedPairs && (mappedT != 0 || mappedP != 0)) {
    // A pair mapped to each other is taken as it stands; its special bonds must still find their partners.
    if (mappedT != p || mappedP != t) return false;
    return SpecialBondsMatch(*this, pattern, mapT, p, t, mapP);
  }

  TAtom tRec = *Atom(t);
  TAtom pRec = *pattern.Atom(p);
  if (!AtomMatches(pattern, tRec, pRec) || !NeighbourBondsMatch(*this, tRec, pRec, pattern, mapP) ||
      !pattern.AcceptAtomPair(*this, mapT, p, t, mapP))
    return false;
  mapT[static_cast<std::size_t>(t)] = p;
  mapP[static_cast<std::size_t>(p)] = t;

  const TMolSearchOptions* options = pattern.SearchOptions();
  const bool hydrogens = TMolSearchOptions::Of(options).AtomMatchSwitch;
  const int dT = CountBondEntries(tRec, hydrogens, *this), dP = CountBondEntries(pRec, hydrogens, pattern);
  const int fT = OrderFreeNeighbours(tRec, mapT, *this, hydrogens, options);
  const int fP = OrderFreeNeighbours(pRec, mapP, pattern, hydrogens, options);
  const auto unmap = [&] {
    mapT[static_cast<std::size_t>(t)] = 0;
    mapP[static_cast<std::size_t>(p)] = 0;
    return false;
  };
  if (dP - fP >= 2 && dT - fT < dP - fP) return unmap();
  if (fP != 0) {
    NeighbourSearch search(*this, pattern, tRec, pRec, hydrogens);
    if (!search.Run(mapT, mapP)) return unmap();
  }
  return SpecialBondsMatch(*this, pattern, mapT, p, t, mapP);
}

bool TMolecule::MatchFromArrays(const TMolecule& pattern, FixedAtomMap& mapT, int p, int t, FixedAtomMap& mapP) const {
  const int atoms = std::max(Count(), pattern.Count());
  const std::size_t size = atoms == 0 ? kFixedMapSize : static_cast<std::size_t>(atoms) + 1;
  const std::size_t copied = std::min(size, kFixedMapSize);
  std::vector<std::int32_t> dynamicT(size, 0), dynamicP(size, 0);
  std::copy_n(mapT.begin(), copied, dynamicT.begin());
  std::copy_n(mapP.begin(), copied, dynamicP.begin());
  const bool matched = MatchFrom(pattern, dynamicT, p, t, dynamicP);
  std::copy_n(dynamicT.begin(), copied, mapT.begin());
  std::copy_n(dynamicP.begin(), copied, mapP.begin());
  return matched;
}

bool TMolecule::AtomRecordsEqual(const TAtom& a, const TAtom& b, bool fullCodes) const {
  if (a.Charge != b.Charge || a.HCount != b.HCount || a.Symbol != b.Symbol || a.ExplicitValence != b.ExplicitValence ||
      a.Label != b.Label || a.Radical != b.Radical || a.Isotope != b.Isotope || a.MonomerLabel != b.MonomerLabel ||
      a.ChargeText != b.ChargeText)
    return false;
  std::array<bool, kMaxNeighbours> used{};
  for (const TNeighbourEntry& entry : a.Neighbours) {
    if (entry.Atom == 0) continue;
    bool paired = false;
    for (std::size_t k = 0; k < b.Neighbours.size() && !paired; ++k)
      if (!used[k] && b.Neighbours[k].Atom == entry.Atom && CodesMatch(entry.Code, b.Neighbours[k].Code, fullCodes))
        used[k] = paired = true;
    if (!paired) return false;
  }
  for (std::size_t k = 0; k < b.Neighbours.size(); ++k)
    if (b.Neighbours[k].Atom > 0 && !used[k]) return false;
  return true;
}

bool TMolecule::SameStereo(TMolecule& other) {
  if (other.Count() != Count()) return false;
  if (!stereoPairTest) return true;
  // Both molecules are compared under the same options, with every kind of configuration switched on,
  // whatever options they carry for searching; those are given back afterwards.
  TMolSearchOptions compare;
  compare.SetStereoDefaults();
  TMolSearchOptions* const own = SearchOptions();
  TMolSearchOptions* const theirs = other.SearchOptions();
  SetSearchOptions(&compare);
  other.SetSearchOptions(&compare);
  std::vector<std::int32_t> identity(static_cast<std::size_t>(Count()) + 1);
  for (int atom = 0; atom <= Count(); ++atom) identity[static_cast<std::size_t>(atom)] = atom;
  bool same = true;
  for (int atom = 1; atom <= Count() && same; ++atom)
    same = stereoPairTest(*this, other, identity, atom, atom, identity);
  SetSearchOptions(own);
  other.SetSearchOptions(theirs);
  return same;
}

bool TMolecule::IsEqualTo(TMolecule& other, bool withStereo) {
  if (other.Count() != Count()) return false;
  Normalize({});
  other.Normalize({});
  for (int atom = 1; atom <= Count(); ++atom)
    if (!AtomRecordsEqual(*Atom(atom), *other.Atom(atom), withStereo)) return false;
  return !withStereo || SameStereo(other);
}

}  // namespace ventrolo
