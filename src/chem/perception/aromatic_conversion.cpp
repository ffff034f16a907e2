#include "chem/perception/aromatic_conversion.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "base/numbers.h"
#include "chem/elements/element_table.h"
#include "chem/formula/element_classes.h"
#include "chem/formula/valence.h"
#include "chem/molecule/graph.h"
#include "chem/molecule/valence_fit.h"
#include "chem/perception/bond_graph.h"

namespace ventrolo {

namespace {

/// Tag 4 of the working copy holds an atom's valence target.
constexpr int kTagValenceTarget = 4;
/// A nonzero tag 5 says that the atom's implicit hydrogens are fixed and take part of its valence.
constexpr int kTagFixedHydrogens = 5;
constexpr std::int32_t kAromaticCode = bond_code::kAromatic;
constexpr std::int32_t kSingleCode = bond_code::kChainSingle;
constexpr std::int32_t kDoubleCode = bond_code::kChainDouble;
constexpr int kCandidateClasses = 6;
/// The most atoms of one system that hydrogen fitting lets the conversion make saturated: the NH of each
/// pyrrole ring of a porphyrin or a bipyrrole, with room to spare.
constexpr int kMaxSaturatedForHydrogens = 4;
/// The conversion that hydrogen fitting and perception run: system by system, lone-pair donors made saturated.
constexpr KekuleConversion kHydrogenFitting = {
    .addHydrogens = true, .connectedSystems = true, .limitSaturated = false, .maxSaturated = kMaxSaturatedForHydrogens};

/// The valences the conversion allows an element: its own list, or its second one when its missing
/// hydrogens are not filled in.
std::string_view ValenceTextOf(const TElement& element, std::string_view symbol) {
  return IsHydrogenFillingElement(symbol) ? std::string_view(element.Valences) : std::string_view(element.FreeValences);
}

/// The first valence of the list above v; 0 when there is none.
int ValenceAbove(std::string_view text, int v) {
  for (const std::string_view word : ValenceWords(text)) {
    std::int32_t valence = 0;
    if (TextToInt(word, valence) && valence > v) return valence;
  }
  return 0;
}

/// 4 for germanium, tin and lead, 2 for mercury, else the element's first valence (0 when unknown).
int MaxValenceOf(std::string_view symbol) {
  if (symbol == "GE" || symbol == "SN" || symbol == "PB") return 4;
  if (symbol == "HG") return 2;
  if (IsHydrogenFillingElement(symbol)) return ElementDefaultValence(symbol);
  const TElement* element = FindElement(symbol, false);
  return element ? ValenceAbove(ValenceTextOf(*element, symbol), -1) : 0;
}

/// The next valence above v that the atom may take; 0 when there is none.
int AromaticValenceTarget(std::string_view symbol, int v) {
  if (symbol == atom_symbol::kAttachment) return v == 1 || v == 2 ? v + 1 : 0;
  if (symbol == "N ") return v == 3 ? 5 : 0;
  const TElement* element = FindElement(symbol);
  return element ? ValenceAbove(ValenceTextOf(*element, symbol), v) : 0;
}

/// The bond valence of an atom, with one more for an aromatic bond unless plain, and its hydrogens when they
/// are fixed. Hydrogens that were only counted for the unresolved bonds would leave room for a double bond
/// that the atom cannot have (the S of thiophene).
int AromaticBondValence(const TAtom& atom, bool plain) {
  int sum = 0;
  bool aromatic = false;
  for (const TNeighbourEntry& entry : atom.Neighbours)
    if (entry.IsOccupied()) {
      sum += BondValenceByOrderDigit(entry.Code);
      aromatic = aromatic || entry.Code == kAromaticCode;
    }
  const int hydrogens = atom.Tags[kTagFixedHydrogens - 1] != 0 ? atom.HCount : 0;
  return sum + (aromatic && !plain ? 1 : 0) + hydrogens;
}

int AllowedBondCount(const TAtom& atom) {
  const int target = atom.Tags[kTagValenceTarget - 1];
  return std::max(0, IsHydrogenFillingElement(atom.Symbol) ? target + atom.Charge : target - atom.Charge);
}

int AromaticBondCount(const TAtom& atom) {
  return static_cast<int>(std::count_if(atom.Neighbours.begin(), atom.Neighbours.end(), [](const TNeighbourEntry& e) {
    return e.IsOccupied() && e.Code == kAromaticCode;
  }));
}

bool HasSideBondOnAromatic(const TAtom& atom) {
  const bool zeroOrder = std::any_of(atom.Neighbours.begin(), atom.Neighbours.end(), [](const TNeighbourEntry& e) {
    const int order = BondOrderOfCode(e.Code);
    return e.IsOccupied() && (order == bond_order::kRingZero || order == bond_order::kChainZero);
  });
  return AromaticBondCount(atom) == 1 && zeroOrder;
}

using BondKey = std::pair<int, int>;  // (lower atom, higher atom)

/// Pending and decided bonds of one attempt. Pending bonds are taken with the highest pair first.
class KekuleSearch {
 public:
  KekuleSearch(TMolecule& copy, const std::vector<int>& system, const std::vector<bool>& saturated)
      : copy_(copy), system_(system), saturated_(saturated) {}

  bool Run() {
    for (const int atom : system_)
      ForEachEntry(copy_, atom, [&](int neighbour, const TNeighbourEntry& entry) {
        if (entry.Code == kAromaticCode) pending_.insert(Key(atom, neighbour));
      });
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (saturated_[static_cast<std::size_t>(it->first)] || saturated_[static_cast<std::size_t>(it->second)]) {
        decided_[*it] = kSingleCode;
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
    while (!pending_.empty()) {
      if (!Satisfy(pending_.rbegin()->first)) return false;
    }
    // The bonds made single around a saturated atom are never satisfied from its partners' side: a partner
    // that wants a double bond and has none left the system without a Kekulé structure.
    return std::all_of(system_.begin(), system_.end(),
                       [&](int atom) { return !WantsDouble(atom) || DoublesAt(atom) == 1; });
  }

  const std::map<BondKey, std::int32_t>& Decided() const { return decided_; }

 private:
  static BondKey Key(int a, int b) { return {std::min(a, b), std::max(a, b)}; }

  /// Doubles the atom has already: fixed ones of its table and decided ones.
  int DoublesAt(int atom) const {
    int doubles = 0;
    ForEachEntry(copy_, atom, [&](int neighbour, const TNeighbourEntry& entry) {
      const BondKey key = Key(atom, neighbour);
      if (const auto found = decided_.find(key); found != decided_.end())
        doubles += found->second == kDoubleCode;
      else if (!pending_.contains(key))
        doubles += BondValenceByOrderDigit(entry.Code) == 2;
    });
    return doubles;
  }

  bool WantsDouble(int atom) const {
    return !saturated_[static_cast<std::size_t>(atom)] &&
           AromaticBondValence(*copy_.Atom(atom), false) <= AllowedBondCount(*copy_.Atom(atom));
  }

  std::vector<int> PendingOf(int atom) const {
    std::vector<int> partners;
    ForEachEntry(copy_, atom, [&](int neighbour, const TNeighbourEntry&) {
      if (pending_.contains(Key(atom, neighbour)) &&
          std::find(partners.begin(), partners.end(), neighbour) == partners.end())
        partners.push_back(neighbour);
    });
    return partners;
  }

  void Decide(int a, int b, std::int32_t code) {
    pending_.erase(Key(a, b));
    decided_[Key(a, b)] = code;
  }

  /// Makes the rest of the atom's pending bonds single and satisfies their partners.
  bool SingleRest(int atom, const std::vector<int>& partners) {
    for (const int partner : partners) Decide(atom, partner, kSingleCode);
    return std::all_of(partners.begin(), partners.end(), [&](int partner) { return Satisfy(partner); });
  }

  bool Satisfy(int atom) {
    const std::vector<int> partners = PendingOf(atom);
    const int doubles = DoublesAt(atom);
    if (doubles > 1) return false;
    if (doubles == 1 || !WantsDouble(atom)) return SingleRest(atom, partners);
    if (partners.empty()) return false;
    for (const int chosen : partners) {
      const auto savedPending = pending_;
      const auto savedDecided = decided_;
      Decide(atom, chosen, kDoubleCode);
      std::vector<int> others;
      for (const int partner : partners)
        if (partner != chosen) others.push_back(partner);
      if (Satisfy(chosen) && SingleRest(atom, others)) return true;
      pending_ = savedPending;
      decided_ = savedDecided;
    }
    return false;
  }

  TMolecule& copy_;
  const std::vector<int>& system_;
  const std::vector<bool>& saturated_;
  std::set<BondKey> pending_;
  std::map<BondKey, std::int32_t> decided_;
};

class Converter {
 public:
  Converter(TMolecule& molecule, const KekuleConversion& options)
      : molecule_(molecule), options_(options), copy_(molecule), count_(molecule.Count()) {}

  KekuleConversionResult Run();
  bool AlternateOnly(const std::vector<int>& system);

 private:
  std::vector<int> NextSystem(const std::vector<bool>& taken) const;
  int AssignKekule(const std::vector<int>& system);
  bool TryKekule(const std::vector<int>& system, int n, const std::vector<int>& candidates);
  std::vector<std::vector<int>> CandidateClasses(const std::vector<int>& system) const;

  TMolecule& molecule_;
  const KekuleConversion& options_;
  TAromaConvMolecule copy_;
  int count_;
};

std::vector<int> Converter::NextSystem(const std::vector<bool>& taken) const {
  std::vector<int> aromatic;
  for (int atom = 1; atom <= count_; ++atom)
    if (!taken[static_cast<std::size_t>(atom)] && AromaticBondCount(*copy_.Atom(atom)) > 0) aromatic.push_back(atom);
  if (aromatic.empty()) return {};
  std::vector<int> system;
  if (options_.connectedSystems) {
    std::vector<bool> seen(static_cast<std::size_t>(count_) + 1, false);
    system.push_back(aromatic.front());
    seen[static_cast<std::size_t>(aromatic.front())] = true;
    for (std::size_t head = 0; head < system.size(); ++head)
      ForEachEntry(copy_, system[head], [&](int neighbour, const TNeighbourEntry& entry) {
        if (entry.Code != kAromaticCode || seen[static_cast<std::size_t>(neighbour)]) return;
        seen[static_cast<std::size_t>(neighbour)] = true;
        system.push_back(neighbour);
      });
    std::sort(system.begin(), system.end());
  } else {
    const int fragment = copy_.Atom(aromatic.back())->FragmentNo;
    for (const int atom : aromatic)
      if (copy_.Atom(atom)->FragmentNo == fragment) system.push_back(atom);
  }
  return system;
}

std::vector<std::vector<int>> Converter::CandidateClasses(const std::vector<int>& system) const {
  std::vector<std::vector<int>> classes(kCandidateClasses);
  for (const int atom : system) {
    const TAtom& record = *copy_.Atom(atom);
    const std::string_view symbol = record.Symbol;
    const bool fits = AromaticBondValence(record, false) <= AllowedBondCount(record);
    if (HasSideBondOnAromatic(record)) {
      if (symbol == "SE" || symbol == "TE" || symbol == "S " || symbol == "O ")
        classes[0].push_back(atom);
      else if (symbol == "AS" || symbol == "P " || symbol == "N ")
        classes[1].push_back(atom);
      else
        classes[2].push_back(atom);
    }
    if (!fits) continue;
    // The lone pair of a group 15 atom goes into the ring before a carbon is made saturated: phosphole
    // keeps its P-H, as pyrrole its N-H.
    if (symbol == "N " || symbol == "P " || symbol == "AS")
      classes[3].push_back(atom);
    else if (symbol == atom_symbol::kCarbon && record.Charge != 0)
      classes[4].push_back(atom);
    else
      classes[5].push_back(atom);
  }
  return classes;
}

bool Converter::TryKekule(const std::vector<int>& system, int n, const std::vector<int>& candidates) {
  if (static_cast<int>(candidates.size()) < n) return false;
  // Atoms that cannot take another bond order keep single bonds throughout.
  std::vector<bool> forced(static_cast<std::size_t>(count_) + 1, false);
  for (const int atom : system) {
    const TAtom& record = *copy_.Atom(atom);
    forced[static_cast<std::size_t>(atom)] = AromaticBondValence(record, false) > AllowedBondCount(record);
  }
  // Combinations of n candidates in lexicographic order of the candidate list.
  std::vector<int> choice(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) choice[static_cast<std::size_t>(i)] = i;
  while (true) {
    std::vector<bool> saturated = forced;
    for (const int index : choice)
      saturated[static_cast<std::size_t>(candidates[static_cast<std::size_t>(index)])] = true;
    KekuleSearch search(copy_, system, saturated);
    if (search.Run()) {
      for (const auto& [key, code] : search.Decided())
        copy_.SetBondCode(key.first, key.second, BondWrite::Replace, code);
      return true;
    }
    int i = n - 1;
    while (i >= 0 && choice[static_cast<std::size_t>(i)] == static_cast<int>(candidates.size()) - n + i) --i;
    if (i < 0) return false;
    ++choice[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < n; ++j) choice[static_cast<std::size_t>(j)] = choice[static_cast<std::size_t>(j - 1)] + 1;
  }
}

int Converter::AssignKekule(const std::vector<int>& system) {
  if (TryKekule(system, 0, {})) return 0;
  if (!options_.addHydrogens) return -1;
  for (const std::vector<int>& candidates : CandidateClasses(system))
    for (int n = 1; n <= options_.maxSaturated; ++n)
      if (TryKekule(system, n, candidates)) return n;
  return -1;
}

/// The alternation alone, no atom made saturated, written into the molecule as ring single and double bonds.
bool Converter::AlternateOnly(const std::vector<int>& system) {
  if (!TryKekule(system, 0, {})) return false;
  for (const int atom : system) {
    std::vector<std::pair<int, std::int32_t>> codes;
    ForEachEntry(molecule_, atom, [&](int neighbour, const TNeighbourEntry& entry) {
      if (entry.Code != kAromaticCode) return;
      const bool isDouble = BondValenceByOrderDigit(copy_.GetBondCode(atom, neighbour)) == 2;
      codes.emplace_back(neighbour, isDouble ? bond_order::kRingDouble : bond_order::kRingSingle);
    });
    for (const auto& [neighbour, digit] : codes)
      molecule_.SetBondCode(atom, neighbour, BondWrite::Replace, WithOrderDigit(kAromaticCode, digit));
  }
  return true;
}

KekuleConversionResult Converter::Run() {
  KekuleConversionResult result;
  NumberFragments(copy_, true);
  // Sized from the molecule: a mask of fixed length would overrun beyond its last atom.
  std::vector<bool> taken(static_cast<std::size_t>(count_) + 1, false);
  std::vector<bool> converted(static_cast<std::size_t>(count_) + 1, false);
  bool anySystem = false, anyAccepted = false;
  for (std::vector<int> system = NextSystem(taken); !system.empty(); system = NextSystem(taken)) {
    anySystem = true;
    for (const int atom : system) taken[static_cast<std::size_t>(atom)] = true;
    const int saturatedUsed = AssignKekule(system);
    bool accepted = saturatedUsed >= 0;
    if (accepted) {
      const int withoutDouble = static_cast<int>(std::count_if(system.begin(), system.end(), [&](int atom) {
        bool hasDouble = false;
        ForEachEntry(copy_, atom, [&](int, const TNeighbourEntry& e) {
          hasDouble = hasDouble || BondValenceByOrderDigit(e.Code) == 2;
        });
        return !hasDouble;
      }));
      if (options_.limitSaturated) accepted = withoutDouble <= (options_.addHydrogens ? options_.maxSaturated : 0);
      result.maxSaturatedCount = std::max(result.maxSaturatedCount, withoutDouble);
    }
    if (accepted) {
      anyAccepted = true;
      for (const int atom : system) converted[static_cast<std::size_t>(atom)] = true;
    } else if (!options_.connectedSystems) {
      return result;
    }
  }
  if (!anyAccepted) {
    result.converted = !anySystem;
    return result;
  }

  // Hydrogens are judged on the molecule as it was, before any of its bonds is rewritten below.
  if (options_.addHydrogens) {
    std::vector<int> lacking;
    for (int atom = 1; atom <= count_; ++atom) {
      if (!converted[static_cast<std::size_t>(atom)] || AromaticBondCount(*molecule_.Atom(atom)) == 0) continue;
      bool gotDouble = false;
      ForEachEntry(copy_, atom, [&](int, const TNeighbourEntry& e) {
        gotDouble = gotDouble || BondValenceByOrderDigit(e.Code) == 2;
      });
      if (!gotDouble && !IsValenceAcceptable(molecule_, atom)) lacking.push_back(atom);
    }
    for (const int atom : lacking) {
      TAtom& record = *molecule_.Atom(atom);
      if (record.HCount >= kMaxHCount) continue;
      ++record.HCount;
      ++result.addedHydrogens;
    }
  }
  for (int atom = 1; atom <= count_; ++atom) {
    if (!converted[static_cast<std::size_t>(atom)]) continue;
    const TAtom& record = *molecule_.Atom(atom);
    const TAtom& decided = *copy_.Atom(atom);
    // A lone aromatic bond that became single passes its side bond of order 8 or 9 on as a single bond.
    if (AromaticBondCount(record) == 1) {
      ForEachEntry(molecule_, atom, [&](int neighbour, const TNeighbourEntry& entry) {
        if (entry.Code != kAromaticCode) return;
        const std::int32_t code = copy_.GetBondCode(atom, neighbour);
        if (code != 0 && code != kSingleCode) return;
        for (const TNeighbourEntry& side : decided.Neighbours) {
          const int order = BondOrderOfCode(side.Code);
          if (side.IsOccupied() && side.Atom != neighbour &&
              (order == bond_order::kRingZero || order == bond_order::kChainZero))
            molecule_.SetBondCode(atom, side.Atom, BondWrite::Replace, kSingleCode);
        }
      });
    }
  }
  for (int atom = 1; atom <= count_; ++atom) {
    if (!converted[static_cast<std::size_t>(atom)]) continue;
    std::vector<std::pair<int, std::int32_t>> codes;
    ForEachEntry(molecule_, atom, [&](int neighbour, const TNeighbourEntry& entry) {
      if (entry.Code == kAromaticCode) codes.emplace_back(neighbour, copy_.GetBondCode(atom, neighbour));
    });
    for (const auto& [neighbour, code] : codes)
      if (code != 0 && code != kAromaticCode) molecule_.SetBondCode(atom, neighbour, BondWrite::Replace, code);
  }
  molecule_.RecodeBondsByRing();
  result.converted = true;
  return result;
}

}  // namespace

TAromaConvMolecule::TAromaConvMolecule(const TMolecule& source) {
  Assign(source, true);
  for (int atom = 1; atom <= Count(); ++atom) {
    TAtom& record = *Atom(atom);
    // Tag 4 of the source means something else there; the target starts from the element.
    int target = MaxValenceOf(record.Symbol);
    const bool fills = IsHydrogenFillingElement(record.Symbol);
    const int need = std::max(0, AromaticBondValence(record, fills) + (fills ? -record.Charge : record.Charge));
    while (need > target) {
      const int next = AromaticValenceTarget(record.Symbol, target);
      if (next == 0) break;
      target = next;
    }
    record.Tags[kTagValenceTarget - 1] = target;
  }
}

KekuleConversionResult ConvertAromaticToKekule(TMolecule& molecule, const KekuleConversion& options) {
  Converter converter(molecule, options);
  return converter.Run();
}

bool AlternateAromaticBonds(TMolecule& molecule, const std::vector<int>& atoms) {
  Converter converter(molecule, {});
  return converter.AlternateOnly(atoms);
}

std::vector<std::optional<KekuleValence>> KekuleValences(const TMolecule& molecule,
                                                         const std::vector<StatedHydrogens>& stated) {
  std::vector<std::optional<KekuleValence>> result(static_cast<std::size_t>(molecule.Count()));
  bool anyAromatic = false;
  for (const TAtom* atom : molecule) anyAromatic = anyAromatic || AromaticBondCount(*atom) > 0;
  if (!anyAromatic) return result;
  TMolecule kekule;
  kekule.Assign(molecule, true);
  const auto statedOf = [&stated](int atom) {
    const auto position = static_cast<std::size_t>(atom - 1);
    return position < stated.size() ? stated[position] : StatedHydrogens{};
  };
  std::vector<int> aromatic;
  for (int atom = 1; atom <= kekule.Count(); ++atom) {
    TAtom& record = *kekule.Atom(atom);
    if (AromaticBondCount(record) == 0) continue;
    aromatic.push_back(atom);
    // Hydrogens counted for the unresolved bonds would leave no room for a double bond; a stated count is
    // part of the valence that the structure has to respect.
    const std::optional<int> count = statedOf(atom).Count;
    record.HCount = static_cast<std::uint8_t>(std::clamp(count.value_or(0), 0, kMaxHCount));
    record.Tags[kTagFixedHydrogens - 1] = count ? 1 : 0;
  }
  ConvertAromaticToKekule(kekule, kHydrogenFitting);
  for (const int atom : aromatic) {
    TAtom& resolved = *kekule.Atom(atom);
    if (AromaticBondCount(resolved) > 0) continue;
    const StatedHydrogens given = statedOf(atom);
    KekuleValence& entry = result[static_cast<std::size_t>(atom - 1)].emplace();
    entry.BondValence = AtomBondValence(resolved, &kekule, false);
    if (given.Count) {
      entry.Hydrogens = std::clamp(*given.Count, 0, kMaxHCount);
    } else if (given.Valence) {
      entry.Hydrogens = std::clamp(*given.Valence - entry.BondValence, 0, kMaxHCount);
    } else {
      AtomImplicitHydrogens(resolved, &kekule);
      entry.Hydrogens = resolved.HCount;
    }
  }
  return result;
}

bool KekuleFormOf(const TMolecule& molecule, TMolecule& kekule) {
  kekule.Assign(molecule, false);
  bool anyAromatic = false;
  for (int atom = 1; atom <= kekule.Count(); ++atom) {
    TAtom& record = *kekule.Atom(atom);
    if (AromaticBondCount(record) == 0) continue;
    anyAromatic = true;
    record.Tags[kTagFixedHydrogens - 1] = 1;
  }
  if (!anyAromatic) return false;
  ConvertAromaticToKekule(kekule, kHydrogenFitting);
  for (int atom = 1; atom <= kekule.Count(); ++atom)
    if (AromaticBondCount(*kekule.Atom(atom)) < AromaticBondCount(*molecule.Atom(atom))) return true;
  return false;
}

void FitKekuleHydrogens(TMolecule& molecule, const std::vector<StatedHydrogens>& stated) {
  const std::vector<std::optional<KekuleValence>> valences = KekuleValences(molecule, stated);
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    const auto position = static_cast<std::size_t>(atom - 1);
    TAtom& record = *molecule.Atom(atom);
    if (valences[position]) {
      record.HCount = static_cast<std::uint8_t>(valences[position]->Hydrogens);
    } else if (position < stated.size() && stated[position].Count && AromaticBondCount(record) > 0) {
      record.HCount = static_cast<std::uint8_t>(std::clamp(*stated[position].Count, 0, kMaxHCount));
    }
  }
}

bool ConvertAromaticToKekuleSimple(TMolecule& molecule, const KekuleConversion& options) {
  return ConvertAromaticToKekule(molecule, options).converted;
}

}  // namespace ventrolo
