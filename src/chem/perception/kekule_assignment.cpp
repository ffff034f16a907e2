#include "chem/perception/kekule_assignment.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "chem/molecule/explicit_hydrogens.h"
#include "chem/molecule/graph.h"
#include "chem/molecule/valence_fit.h"
#include "chem/perception/aromatic_conversion.h"
#include "chem/perception/aromaticity.h"
#include "chem/perception/bond_graph.h"
#include "chem/perception/ring.h"
#include "chem/perception/ring_search.h"
#include "chem/perception/ring_systems.h"
#include "chem/switches.h"

namespace ventrolo {

namespace {

/// Tag 4 carries each atom's number in the input molecule into the copy; tag 5 the depth + 1 at which
/// the search visited an atom.
constexpr int kTagSourceAtom = 4;
constexpr int kTagDepth = 5;

constexpr std::array<std::string_view, 7> kAromaticElements = {"C ", "N ", "O ", "P ", "S ", "SE", "TE"};
constexpr std::array<std::string_view, 4> kChalcogens = {"O ", "S ", "SE", "TE"};
constexpr int kChalcogenRingSize = 5;

bool IsOneOf(std::string_view symbol, std::span<const std::string_view> set) {
  return std::find(set.begin(), set.end(), symbol) != set.end();
}

int OrderBetween(const TMolecule& molecule, int a, int b) { return BondOrderOfCode(molecule.GetBondCode(a, b)); }

/// Rewrites the order digit of bond a-b in both tables; each entry keeps its own mark.
void SetOrderDigit(TMolecule& molecule, int a, int b, int digit) {
  for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
    TAtom* record = molecule.Atom(from);
    if (!record) continue;
    if (const int k = FindNeighbourEntry(*record, to); k != kNoEntry)
      record->Entry(k).Code = WithOrderDigit(record->Entry(k).Code, digit);
  }
}

/// Implicit hydrogens set to 0 and fitted again.
void RefitHydrogens(TAtom& atom) {
  atom.HCount = 0;
  FitAtomHydrogens(atom);
}

bool HasDoubleBond(const TMolecule& molecule, int atom) {
  bool found = false;
  ForEachEntry(molecule, atom, [&](int, const TNeighbourEntry& entry) {
    const int order = BondOrderOfCode(entry.Code);
    found = found || order == bond_order::kRingDouble || order == bond_order::kChainDouble;
  });
  return found;
}

/// Every path bond of the ring is flagged aromatic.
bool IsFullyFlagged(const TMolecule& molecule, const TRing& ring) {
  for (int position = 1; position <= ring.Count; ++position) {
    int a = 0, b = 0;
    if (!ring.GetBond(position, a, b) || !molecule.GetBondAromatic(a, b)) return false;
  }
  return ring.Count > 0;
}

/// The oxygens of an atom joined by flagged bonds that are not ring singles, at most two.
std::vector<int> FlaggedOxygens(const TMolecule& molecule, int atom) {
  std::vector<int> oxygens;
  ForEachEntry(molecule, atom, [&](int neighbour, const TNeighbourEntry& entry) {
    const TAtom& other = *molecule.Atom(neighbour);
    if (oxygens.size() < 2 && entry.Aromatic && BondOrderOfCode(entry.Code) != bond_order::kRingSingle &&
        other.Symbol == "O " && other.Charge == 0)
      oxygens.push_back(neighbour);
  });
  return oxygens;
}

int FirstHydrogenNeighbour(const TMolecule& molecule, int atom) {
  int hydrogen = 0;
  ForEachEntry(molecule, atom, [&](int neighbour, const TNeighbourEntry&) {
    if (hydrogen == 0 && molecule.Atom(neighbour)->Symbol == atom_symbol::kHydrogen) hydrogen = neighbour;
  });
  return hydrogen;
}

/// The rings of a system: the atoms of rings listed in it.
template <class Visit>
void ForEachSystemRing(TRingMembers& system, Visit&& visit) {
  for (int i = 0; i < system.Count(); ++i) visit(*system.At(i));
}

bool AnyRingBondAromaticCoded(const TMolecule& molecule, TRingMembers& system) {
  bool found = false;
  ForEachSystemRing(system, [&](const TRing& ring) {
    for (int position = 1; position <= ring.Count && !found; ++position) {
      int a = 0, b = 0;
      found = ring.GetBond(position, a, b) && OrderBetween(molecule, a, b) == bond_order::kAromatic;
    }
  });
  return found;
}

/// A charged nitrogen of the ring that would need a hydrogen it does not have: its count, fitted from 0 on
/// a scratch copy of its record, is above its own. (Measured against 0, every N-H pyridinium would be
/// refused whatever its bonds.)
bool RingNeedsChargedNitrogenHydrogen(const TMolecule& molecule, const TRing& ring) {
  return std::any_of(ring.Atoms.begin(), ring.Atoms.end(), [&](int atom) {
    const TAtom* record = molecule.Atom(atom);
    if (!record || record->Symbol != "N " || record->Charge != 1) return false;
    TAtom scratch = *record;
    RefitHydrogens(scratch);
    return scratch.HCount > record->HCount;
  });
}

}  // namespace

bool KekulizeAromaticBonds(TMolecule& molecule, bool onlyAromaticCodes) {
  const int count = molecule.Count();
  if (count > kKekuleMaxAtoms) return false;
  bool aromaticCodes = false, flagged = false;
  for (int atom = 1; atom <= count; ++atom)
    ForEachEntry(molecule, atom, [&](int, const TNeighbourEntry& entry) {
      aromaticCodes = aromaticCodes || BondOrderOfCode(entry.Code) == bond_order::kAromatic;
      flagged = flagged || entry.Aromatic;
    });
  if (!aromaticCodes && (onlyAromaticCodes || !flagged)) return true;

  for (int atom = 1; atom <= count; ++atom) molecule.SetAtomTag(atom, kTagSourceAtom, atom);
  TCpssAromaMolecule copy;
  copy.Assign(molecule, true);
  copy.ClearTag(kTagDepth);
  if (aromaticCodes) copy.RecodeBondsByRing({.aromaticToSingle = true});
  if (!copy.KekulizeCopy()) return false;

  std::vector<int> map(static_cast<std::size_t>(count) + 1, 0);
  for (int c = 1; c <= copy.Count(); ++c) {
    const int source = copy.GetAtomTag(c, kTagSourceAtom);
    if (source >= 1 && source <= count) map[static_cast<std::size_t>(source)] = c;
  }
  for (int a = 1; a <= count; ++a) {
    const int c = map[static_cast<std::size_t>(a)];
    if (c == 0) continue;
    // The charges that the nitro and carboxylate rewriting set travel with the bonds.
    molecule.SetAtomCharge(a, copy.GetAtomCharge(c));
    std::vector<std::pair<int, std::int32_t>> rewritten;
    ForEachEntry(molecule, a, [&](int b, const TNeighbourEntry& entry) {
      const int cb = map[static_cast<std::size_t>(b)];
      if (cb != 0 && (BondOrderOfCode(entry.Code) == bond_order::kAromatic || entry.Aromatic))
        rewritten.emplace_back(b, copy.GetBondCode(c, cb));
    });
    for (const auto& [b, code] : rewritten)
      if (code != 0) molecule.SetBondCode(a, b, BondWrite::Replace, code);
  }
  molecule.FitAllHydrogens();
  return true;
}

bool TCpssAromaMolecule::KekulizeCopy() {
  bool anyFlag = false;
  for (int atom = 1; atom <= Count(); ++atom)
    for (const TNeighbourEntry& entry : Atom(atom)->Neighbours)
      anyFlag = anyFlag || (entry.IsOccupied() && entry.Aromatic);
  if (!anyFlag) return true;
  FixAromaticOxygenGroups();

  struct SetAside {
    int atom, neighbour;
    std::int32_t code;
  };
  std::vector<SetAside> setAside;
  const TChemSwitches& switches = ChemSwitches();
  if (switches.KekuleTolerant) {
    RemoveAllHydrogens(*this);
    for (int atom = 1; atom <= Count(); ++atom)
      ForEachEntry(*this, atom, [&](int neighbour, const TNeighbourEntry& entry) {
        if (entry.Aromatic && neighbour > atom && BondOrderOfCode(entry.Code) != bond_order::kRingSingle)
          setAside.push_back({atom, neighbour, entry.Code});
      });
    for (const SetAside& bond : setAside) SetBondAromatic(bond.atom, bond.neighbour, false);
  }

  bool result = false;
  if (PrepareAromaticRings()) {
    result = AssignRingSystems();
  } else {
    ClearAromaticMarks(*this);
  }

  for (const SetAside& bond : setAside) {
    const std::int32_t code =
        switches.KekuleRestoreAromaticCodes ? WithOrderDigit(bond.code, bond_order::kAromatic) : bond.code;
    SetBondCode(bond.atom, bond.neighbour, BondWrite::Replace, code);
    SetBondAromatic(bond.atom, bond.neighbour, true);
  }
  for (int atom = 1; atom <= Count(); ++atom) RefitHydrogens(*Atom(atom));
  return result;
}

void TCpssAromaMolecule::FixAromaticOxygenGroups() {
  // Nitro groups: both oxygens double (the pentavalent form), or one charge-separated single bond.
  for (int n = 1; n <= Count(); ++n) {
    TAtom& nitrogen = *Atom(n);
    if (nitrogen.Symbol != "N " || nitrogen.Charge != 0) continue;
    const std::vector<int> oxygens = FlaggedOxygens(*this, n);
    for (const int o : oxygens) {
      TAtom& oxygen = *Atom(o);
      SetBondAromatic(n, o, false);
      oxygen.HCount = 0;
      nitrogen.HCount = 0;
      if (oxygens.size() == 2) {
        SetOrderDigit(*this, n, o, bond_order::kChainDouble);
      } else {
        SetOrderDigit(*this, n, o, bond_order::kChainSingle);
        oxygen.Charge = -1;
        nitrogen.Charge = 1;
      }
      RefitHydrogens(oxygen);
    }
    if (!oxygens.empty()) RefitHydrogens(nitrogen);
  }
  // Carboxyl groups: the hydrogens drawn on the oxygens decide which oxygen keeps the double bond.
  bool removed = false;
  for (int c = 1; c <= Count(); ++c) {
    TAtom& carbon = *Atom(c);
    if (carbon.Symbol != atom_symbol::kCarbon || carbon.Charge != 0 || carbon.AtomNo == 0) continue;
    const std::vector<int> oxygens = FlaggedOxygens(*this, c);
    if (oxygens.size() < 2) continue;
    const int o1 = oxygens[0], o2 = oxygens[1];
    const int h1 = FirstHydrogenNeighbour(*this, o1), h2 = FirstHydrogenNeighbour(*this, o2);
    SetBondAromatic(c, o1, false);
    SetBondAromatic(c, o2, false);
    if (h1 == 0 && h2 == 0) {
      Atom(o1)->HCount = 0;
      Atom(o2)->HCount = 0;
      SetOrderDigit(*this, c, o1, bond_order::kChainSingle);
      SetOrderDigit(*this, c, o2, bond_order::kChainDouble);
      Atom(o1)->Charge = -1;
      Atom(o2)->Charge = 0;
    } else if (h2 == 0) {
      SetOrderDigit(*this, c, o2, bond_order::kChainDouble);
    } else if (h1 != 0) {
      SetOrderDigit(*this, c, o1, bond_order::kChainSingle);
      SetOrderDigit(*this, c, o2, bond_order::kChainDouble);
      Atom(h1)->AtomNo = 0;
      Atom(h2)->AtomNo = 0;
      removed = true;
    } else {
      SetOrderDigit(*this, c, o1, bond_order::kChainDouble);
    }
  }
  if (removed) PackDeletedAtoms(false);
}

bool TCpssAromaMolecule::PrepareAromaticRings() {
  const bool tolerant = ChemSwitches().KekuleTolerant;
  for (int atom = 1; atom <= Count(); ++atom) {
    TAtom& record = *Atom(atom);
    for (TNeighbourEntry& entry : record.Neighbours) {
      if (!entry.IsOccupied() || entry.Atom > Count() || !entry.Aromatic) continue;
      const bool single = BondOrderOfCode(entry.Code) == bond_order::kRingSingle;
      if (!single) {
        SetBondAromatic(atom, entry.Atom, false);
        const bool bothAromatic = IsAromaticAtom(record) && IsAromaticAtom(*Atom(entry.Atom));
        if (bothAromatic) continue;
        if (!tolerant) return false;
      }
      // A tolerated bond between atoms that are not both aromatic binds its atom to the same elements.
      if (!IsOneOf(record.Symbol, kAromaticElements)) return false;
    }
  }
  const TNeighbourLists neighbours(*this);
  CountBonds(*this, neighbours);
  NumberFragments(*this, true, neighbours);
  SearchRings(*this, neighbours);

  TChemSwitches& switches = ChemSwitches();
  std::vector<bool> full(static_cast<std::size_t>(Rings->Count()), false);
  for (int i = 0; i < Rings->Count(); ++i) full[static_cast<std::size_t>(i)] = IsFullyFlagged(*this, *Rings->At(i));
  const auto inOtherFullRing = [&](int self, int a, int b) {
    for (int i = 0; i < Rings->Count(); ++i)
      if (i != self && full[static_cast<std::size_t>(i)] && Rings->At(i)->HasBond(a, b)) return true;
    return false;
  };
  for (int i = 0; i < Rings->Count(); ++i) {
    if (full[static_cast<std::size_t>(i)]) continue;
    const TRing& ring = *Rings->At(i);
    for (int position = 1; position <= ring.Count; ++position) {
      int a = 0, b = 0;
      if (!ring.GetBond(position, a, b) || !GetBondAromatic(a, b) || inOtherFullRing(i, a, b)) continue;
      SetBondAromatic(a, b, false);
      if (switches.KekulePartialRingsAromatic) SetOrderDigit(*this, a, b, bond_order::kAromatic);
    }
  }

  BuildRingSystems();
  for (int i = 0; i < Rings->Count(); ++i) {
    TRing& ring = *Rings->At(i);
    if (!full[static_cast<std::size_t>(i)]) continue;
    ring.Aromatic = true;
    const int chalcogens = static_cast<int>(std::count_if(
        ring.Atoms.begin(), ring.Atoms.end(), [&](int atom) { return IsOneOf(Atom(atom)->Symbol, kChalcogens); }));
    if (chalcogens > 1 || (chalcogens == 1 && ring.Count != kChalcogenRingSize)) return false;
  }
  if (tolerant) return true;
  for (int atom = 1; atom <= Count(); ++atom) {
    bool covered = true;
    ForEachEntry(*this, atom, [&](int neighbour, const TNeighbourEntry& entry) {
      if (!entry.Aromatic) return;
      bool inAromaticRing = false;
      Rings->ForEach([&](const TRing& ring) {
        inAromaticRing = inAromaticRing || (ring.Aromatic && ring.Contains(atom) && ring.Contains(neighbour));
      });
      covered = covered && inAromaticRing;
    });
    if (!covered) return false;
  }
  return true;
}

bool TCpssAromaMolecule::AssignRingSystems() {
  const int before = Count();
  RemoveAllHydrogens(*this);
  if (Count() != before || !HasRingData()) {
    PerceiveRings();
    for (int i = 0; i < Rings->Count(); ++i)
      if (IsFullyFlagged(*this, *Rings->At(i))) Rings->At(i)->Aromatic = true;
  }
  TRingSystems systems;
  FillRingSystems(*this, true, systems);
  for (int atom = 1; atom <= Count(); ++atom)
    for (TNeighbourEntry& entry : Atom(atom)->Neighbours)
      if (entry.IsOccupied() && entry.Aromatic) entry.Code = WithOrderDigit(entry.Code, bond_order::kAromatic);
  bool all = true;
  for (int i = 0; i < systems.Count(); ++i) all = AssignRingSystem(*systems.At(i)) && all;
  CurrentSystem = nullptr;
  return all;
}

bool TCpssAromaMolecule::AssignRingSystem(TRingMembers& system) {
  if (system.IsEmpty()) return true;
  std::vector<int> carbonStarts, otherStarts;
  for (int atom = 1; atom <= Count(); ++atom) {
    if (Atom(atom)->RingSystemNo != system.SystemNo) continue;
    int inSystem = 0;
    ForEachEntry(*this, atom, [&](int neighbour, const TNeighbourEntry&) {
      inSystem += Atom(neighbour)->RingSystemNo == system.SystemNo;
    });
    if (inSystem != 2) continue;
    (Atom(atom)->Symbol == atom_symbol::kCarbon ? carbonStarts : otherStarts).push_back(atom);
  }
  if (carbonStarts.empty() && otherStarts.empty()) return false;
  CurrentSystem = &system;
  bool first = true;
  for (const std::vector<int>* starts : {&carbonStarts, &otherStarts})
    for (const int start : *starts) {
      if (!first || starts == &otherStarts) UndoAssignment(0);
      first = false;
      if (AssignFromAtom(start, 0) && ContinueAssignment(false)) return true;
    }
  // The search above finishes the first neighbour's branch before it tries the second and never goes back
  // into the first, so fused systems with a substituted nitrogen (9-methylpurine) can be missed. The
  // conversion's search backtracks over every bond; what it finds must pass the same final check. The
  // nonzero tag 5 left on every atom of the system tells the conversion that the atoms' hydrogens are fixed.
  UndoAssignment(0);
  std::vector<int> atoms;
  for (int atom = 1; atom <= Count(); ++atom)
    if (Atom(atom)->RingSystemNo == system.SystemNo) {
      atoms.push_back(atom);
      SetAtomTag(atom, kTagDepth, 1);
    }
  return AlternateAromaticBonds(*this, atoms) && ContinueAssignment(false);
}

bool TCpssAromaMolecule::AssignFromAtom(int atom, int depth) {
  SetAtomTag(atom, kTagDepth, depth + 1);
  std::vector<int> aromatic;
  int doubles = 0;
  ForEachEntry(*this, atom, [&](int neighbour, const TNeighbourEntry& entry) {
    const int order = BondOrderOfCode(entry.Code);
    if (order == bond_order::kAromatic) aromatic.push_back(neighbour);
    if (order == bond_order::kRingDouble || order == bond_order::kChainDouble) ++doubles;
  });
  const bool carbon = Atom(atom)->Symbol == atom_symbol::kCarbon;
  const auto make = [&](int neighbour, int digit) { SetOrderDigit(*this, atom, neighbour, digit); };
  const auto restore = [&](int neighbour) { make(neighbour, bond_order::kAromatic); };

  if (aromatic.empty()) return (carbon && doubles == 0) ? false : ContinueAssignment(true);
  if (aromatic.size() == 1) {
    const int a1 = aromatic[0];
    if (doubles == 0) {
      if (CanBeDouble(atom, a1)) {
        make(a1, bond_order::kRingDouble);
        if (AssignFromAtom(a1, depth + 1)) return true;
        restore(a1);
      }
      if (carbon) return false;
    }
    make(a1, bond_order::kRingSingle);
    if (AssignFromAtom(a1, depth + 1)) return true;
    restore(a1);
    return false;
  }
  if (aromatic.size() > 2) return false;

  const int a1 = aromatic[0], a2 = aromatic[1];
  const auto attempt = [&](int firstDigit, int secondDigit, int firstVisit, int secondVisit) {
    make(a1, firstDigit);
    make(a2, secondDigit);
    SetAtomTag(a1, kTagDepth, depth + 2);
    SetAtomTag(a2, kTagDepth, depth + 2);
    if (AssignFromAtom(firstVisit, depth + 1) && AssignFromAtom(secondVisit, depth + 1)) return true;
    UndoAssignment(depth + 1);
    return false;
  };
  if (doubles > 0) return attempt(bond_order::kRingSingle, bond_order::kRingSingle, a1, a2);
  if (CanBeDouble(atom, a1) && attempt(bond_order::kRingDouble, bond_order::kRingSingle, a1, a2)) return true;
  if (CanBeDouble(atom, a2) && attempt(bond_order::kRingSingle, bond_order::kRingDouble, a2, a1)) return true;
  if (carbon) return false;
  return attempt(bond_order::kRingSingle, bond_order::kRingSingle, a1, a2);
}

bool TCpssAromaMolecule::CanBeDouble(int a, int b) const {
  if (HasDoubleBond(*this, a) || HasDoubleBond(*this, b)) return false;
  return OrderBetween(*this, a, b) == bond_order::kAromatic || (GetAtomHCount(a) > 0 && GetAtomHCount(b) > 0);
}

void TCpssAromaMolecule::UndoAssignment(int level) {
  if (!CurrentSystem) return;
  const int system = CurrentSystem->SystemNo;
  const auto reached = [&](int atom) {
    return Atom(atom)->RingSystemNo == system && GetAtomTag(atom, kTagDepth) >= level;
  };
  for (int a = 1; a <= Count(); ++a) {
    if (!reached(a)) continue;
    ForEachEntry(*this, a, [&](int b, const TNeighbourEntry& entry) {
      const int order = BondOrderOfCode(entry.Code);
      if (b > a && reached(b) && (order == bond_order::kRingSingle || order == bond_order::kRingDouble))
        SetOrderDigit(*this, a, b, bond_order::kAromatic);
    });
  }
}

bool TCpssAromaMolecule::ContinueAssignment(bool intermediate) {
  if (!CurrentSystem) return false;
  TRingMembers& system = *CurrentSystem;
  if (intermediate) {
    ForEachSystemRing(system, [](TRing& ring) { ring.Aromatic = false; });
    if (AnyRingBondAromaticCoded(*this, system)) return true;
  } else {
    if (AnyRingBondAromaticCoded(*this, system)) return false;
    ForEachSystemRing(system, [&](TRing& ring) {
      for (const int a : ring.Atoms)
        for (const int b : ring.Atoms)
          if (a < b) SetBondAromatic(a, b, false);
      ring.Aromatic = false;
    });
  }
  for (bool changed = true; changed;) {
    changed = false;
    ForEachSystemRing(system, [&](TRing& ring) {
      if (!ring.Aromatic && IsAromaticRing(ring)) {
        SetRingAromatic(*this, ring);
        changed = true;
      }
    });
  }
  ForEachSystemRing(system, [&](TRing& ring) {
    if (ring.Aromatic) return;
    if (IsFullyFlagged(*this, ring) || AllRingAtomsAromatic(*this, ring)) ring.Aromatic = true;
  });
  if (!intermediate)
    ForEachSystemRing(system, [&](TRing& ring) {
      if (ring.Aromatic) return;
      const bool aromatic = ring.Aromatic;
      SetRingAromatic(*this, ring);
      ring.Aromatic = aromatic;
    });
  bool accepted = true;
  ForEachSystemRing(system, [&](const TRing& ring) {
    accepted = accepted && ring.Aromatic && !RingNeedsChargedNitrogenHydrogen(*this, ring);
  });
  return accepted;
}

}  // namespace ventrolo
