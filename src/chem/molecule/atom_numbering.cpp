// Appending, fragments, renumbering and deletion of atoms.
#include <algorithm>

#include "base/exceptions.h"
#include "chem/molecule/molecule.h"
#include "chem/switches.h"

namespace ventrolo {

namespace {

std::int32_t Mapped(const AtomMap& map, std::int32_t atom) {
  return atom >= 0 && static_cast<std::size_t>(atom) < map.size() ? map[static_cast<std::size_t>(atom)] : 0;
}

/// Sets a switch for the lifetime of the guard and gives it its old value back.
class SwitchGuard {
 public:
  SwitchGuard(bool& value, bool temporary) : value_(value), saved_(value) { value_ = temporary; }
  ~SwitchGuard() { value_ = saved_; }
  SwitchGuard(const SwitchGuard&) = delete;
  SwitchGuard& operator=(const SwitchGuard&) = delete;

 private:
  bool& value_;
  bool saved_;
};

}  // namespace

void RenumberAtomNeighbours(TAtom& atom, const AtomMap& map, bool markCuts) {
  const TChemSwitches& switches = ChemSwitches();
  for (TNeighbourEntry& entry : atom.Neighbours) {
    if (!entry.IsOccupied()) continue;
    const std::int32_t renumbered = Mapped(map, entry.Atom);
    if (renumbered == 0) {
      if (switches.CutBondsAddHydrogens) {
        atom.HCount = static_cast<std::uint8_t>(std::min(atom.HCount + BondPlainOrder(entry.Code), kMaxHCount));
      } else if (markCuts && switches.NoChargeValue != kNoChargeMarkOff) {
        atom.Charge = switches.NoChargeValue;
      }
      entry.Code = 0;
    }
    entry.Atom = renumbered;
  }
}

bool TMolecule::AppendMolecule(const TMolecule& source, AtomMap* map) {
  if (source.Count() == 0) return false;
  std::unique_ptr<TMolecule> copy = source.Clone();
  if (!copy) return false;
  const int base = Count();
  AtomMap shift(static_cast<std::size_t>(copy->Count()) + 1, 0);
  for (int i = 1; i <= copy->Count(); ++i) shift[i] = base + i;
  for (int i = 1; i <= copy->Count(); ++i) {
    TAtom& atom = *copy->Atom(i);
    RenumberAtomNeighbours(atom, shift, false);
    atom.AtomNo = base + i;
  }
  copy->RenumberAttachedData(shift);
  for (auto& atom : copy->Slots()) Push(std::move(atom));
  AppendAttachedData(*copy);
  if (map) *map = std::move(shift);
  return true;
}

std::unique_ptr<TMolecule> TMolecule::CreateFragment(const TMolecule& source, bool markCuts, std::int32_t value,
                                                     std::span<const std::int32_t> marks) {
  AtomMap map(static_cast<std::size_t>(source.Count()) + 1, 0);
  std::vector<int> reverse;
  for (int i = 1; i <= source.Count(); ++i) {
    if (static_cast<std::size_t>(i) < marks.size() && marks[static_cast<std::size_t>(i)] == value) {
      reverse.push_back(i);
      map[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(reverse.size());
    }
  }
  if (reverse.empty()) throw EFail("A fragment is made of a molecule in which no atom is marked.");
  auto fragment = std::make_unique<TMolecule>();
  for (std::size_t k = 0; k < reverse.size(); ++k) {
    auto atom = std::make_unique<TAtom>(*source.Atom(reverse[k]));
    RenumberAtomNeighbours(*atom, map, markCuts);
    atom->AtomNo = static_cast<std::int32_t>(k + 1);
    CompactNeighbours(*atom);
    fragment->Push(std::move(atom));
  }
  fragment->AssignMolecule(source);
  // The source numbers of a kept atom travel with it; the copy above indexes them by the old numbers.
  if (!source.SourceAtoms.empty()) {
    fragment->SourceAtoms.assign(reverse.size() + 1, 0);
    for (std::size_t k = 0; k < reverse.size(); ++k) {
      const auto old = static_cast<std::size_t>(reverse[k]);
      if (old < source.SourceAtoms.size()) fragment->SourceAtoms[k + 1] = source.SourceAtoms[old];
    }
  }
  fragment->RenumberAttachedData(map);
  return fragment;
}

void TMolecule::DeleteAtom(int atom, bool markCuts) {
  TAtom* record = Atom(atom);
  if (!record) return;
  record->AtomNo = 0;
  DeleteMarkedAtoms(markCuts);
}

namespace {

/// The new numbers of the atoms whose number is not 0, in order; the others map to 0.
AtomMap MapOfKeptAtoms(std::span<const std::unique_ptr<TAtom>> atoms, bool& anyDeleted) {
  AtomMap map(atoms.size() + 1, 0);
  std::int32_t next = 0;
  anyDeleted = false;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    if (atoms[i]->AtomNo != 0) {
      map[i + 1] = ++next;
    } else {
      anyDeleted = true;
    }
  }
  return map;
}

}  // namespace

void TMolecule::DeleteMarkedAtoms(bool markCuts) {
  ReleaseConnMatrix();
  bool anyDeleted = false;
  const AtomMap map = MapOfKeptAtoms(Slots(), anyDeleted);
  for (std::size_t i = 0; i < Slots().size(); ++i) {
    if (map[i + 1] == 0) {
      Slots()[i].reset();
      continue;
    }
    RenumberAtomNeighbours(*Slots()[i], map, markCuts);
    Slots()[i]->AtomNo = map[i + 1];
  }
  std::erase(Slots(), nullptr);
  RenumberAttachedData(map);
  if (anyDeleted) AtomCountChanged();
}

void TMolecule::PackDeletedAtoms(bool fitHydrogens) {
  ReleaseConnMatrix();
  bool anyDeleted = false;
  const AtomMap map = MapOfKeptAtoms(Slots(), anyDeleted);
  if (!anyDeleted) return;
  RenumberForPack(map);
  for (std::size_t i = 0; i < Slots().size(); ++i) {
    if (map[i + 1] == 0) {
      Slots()[i].reset();
      continue;
    }
    for (TNeighbourEntry& entry : Slots()[i]->Neighbours) {
      if (entry.IsOccupied()) entry.Atom = Mapped(map, entry.Atom);
    }
    Slots()[i]->AtomNo = map[i + 1];
  }
  std::erase(Slots(), nullptr);
  if (fitHydrogens) FitAllHydrogens();
}

bool TMolecule::RemoveBlankAtoms(bool force) {
  bool changed = false;
  bool joined = true;
  while (joined) {
    joined = false;
    for (int x = 1; x <= Count() && !joined; ++x) {
      TAtom& blank = *Atom(x);
      if (blank.AtomNo == 0 || !IsBlankAtom(blank)) continue;
      changed = true;
      int first = 0;
      int second = 0;
      for (const TNeighbourEntry& entry : blank.Neighbours) {
        if (!entry.IsOccupied()) continue;
        (first == 0 ? first : second) = entry.Atom;
        if (second != 0) break;
      }
      if (second == 0 && !force) continue;
      blank.AtomNo = 0;
      if (first == 0 || second == 0) continue;
      // The joined bond takes the code as the first neighbour held it, so a wedge keeps its direction.
      const std::int32_t code = GetBondCode(first, x);
      DeleteBond(first, x);
      DeleteBond(second, x);
      SetBondCode(first, second, BondWrite::Replace, code);
      joined = true;
    }
  }
  if (changed) {
    SwitchGuard cutsAddHydrogens(ChemSwitches().CutBondsAddHydrogens, true);
    DeleteMarkedAtoms(false);
  }
  return changed;
}

void TMolecule::RenumberAttachedData(const AtomMap& map) {
  RenumberAttachedLists(map);
  monoPairs_.reset();
  Prepared = false;
  FragmentSizes.clear();
}

void TMolecule::RenumberForPack(const AtomMap& map) { RenumberAttachedData(map); }

}  // namespace ventrolo
