#include "edmol/bridge/superatoms.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/strings.h"
#include "chem/formula/label_molecules.h"
#include "chem/molecule/molecule.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/ctab3000.h"
#include "chem/molfile/grouped_properties.h"
#include "chem/molfile/properties_block.h"

namespace ventrolo {

namespace {

namespace pk = property_key;

/// What the contraction asks of a table: atoms by table number (from 1), bonds, the superatom groups.
struct TTableAtom {
  std::string Symbol;  ///< the molecule's spelling: upper case, two characters
  bool Plain = true;   ///< no charge, radical or isotope
};

struct TSuperatomGroup {
  std::string Label;
  std::vector<std::int32_t> Atoms;
};

/// How a group is bonded: the bonds among its atoms, those to the rest and the group atom of the last one.
struct TGroupBonds {
  bool Usable = true;
  std::size_t Inner = 0;
  int Crossing = 0;
  std::int32_t Attachment = 0;
};

struct TTableView {
  std::vector<TTableAtom> Atoms;
  std::vector<std::pair<std::int32_t, std::int32_t>> Bonds;
  std::vector<TSuperatomGroup> Groups;

  bool IsAtom(std::int32_t number) const { return number >= 1 && number <= static_cast<std::int32_t>(Atoms.size()); }
  const TTableAtom* Atom(std::int32_t number) const {
    return IsAtom(number) ? &Atoms[static_cast<std::size_t>(number - 1)] : nullptr;
  }
  TTableAtom* Atom(std::int32_t number) {
    return IsAtom(number) ? &Atoms[static_cast<std::size_t>(number - 1)] : nullptr;
  }
};

std::string MoleculeSymbol(std::string_view text) {
  std::string symbol = UpStr(TrimView(text).substr(0, 2));
  symbol.resize(2, ' ');
  return symbol;
}

void AddGroup(TTableView& view, const TSDFPolymer& polymer, const std::vector<std::int32_t>& atoms) {
  if (polymer.SgroupType != kSuperatomSgroup || polymer.ShownExpanded) return;
  const std::string label = TrimStr(polymer.Subscript);
  if (!label.empty() && !atoms.empty()) view.Groups.push_back({label, atoms});
}

TTableView ViewOfV2000(const TCTab& table) {
  TTableView view;
  for (const TAtomLine& line : table.Atoms) {
    view.Atoms.push_back({MoleculeSymbol(line.Symbol), line.Charge == 0 && line.MassDiff == 0});
  }
  for (const TBondLine& line : table.Bonds) view.Bonds.emplace_back(line.Atom1, line.Atom2);
  if (!table.Properties) return view;
  TGroupedData groups;
  for (const TMolProperty& property : table.Properties->Items()) {
    const std::string& key = property.Key();
    if (key == pk::kCharge || key == pk::kRadical || key == pk::kIsotope) {
      std::int32_t number = 0;
      std::int32_t value = 0;
      for (int i = 0; property.GetPair(i, number, value);) {
        if (TTableAtom* atom = view.Atom(number); atom && value != 0) atom->Plain = false;
      }
    } else {
      CollectGroupedProperty(property, groups);
    }
  }
  for (const auto& [number, polymer] : groups.Polymers) AddGroup(view, polymer, polymer.Atoms);
  return view;
}

TTableView ViewOfV3000(const TCTab3000& table) {
  TTableView view;
  std::unordered_map<std::int32_t, std::int32_t> numberOfIndex;
  for (const TAtomLine3000& entry : table.Atoms) {
    numberOfIndex.emplace(entry.Index, static_cast<std::int32_t>(view.Atoms.size()) + 1);
    view.Atoms.push_back({MoleculeSymbol(entry.Type), entry.CHG == 0 && entry.RAD == 0 && entry.MASS == 0});
  }
  const auto number = [&](std::int32_t index) {
    const auto found = numberOfIndex.find(index);
    return found == numberOfIndex.end() ? 0 : found->second;
  };
  for (const TBondLine3000& entry : table.Bonds) view.Bonds.emplace_back(number(entry.Atom1), number(entry.Atom2));
  for (const TSGroup3000& group : table.Sgroups) {
    std::vector<std::int32_t> atoms;
    for (const std::int32_t index : group.Polymer.Atoms) atoms.push_back(number(index));
    AddGroup(view, group.Polymer, atoms);
  }
  return view;
}

/// The element symbols of atoms, sorted.
std::vector<std::string> SortedSymbols(std::vector<std::string> symbols) {
  std::sort(symbols.begin(), symbols.end());
  return symbols;
}

/// True when the label's group is the group drawn out: the same atoms, as many bonds among them, and the
/// same element at the attachment.
bool LabelIsTheGroup(const TMolecule& labelGroup, const std::vector<std::string>& atoms, std::size_t innerBonds,
                     const std::string& attachment) {
  int r = 0;
  std::vector<std::string> symbols;
  std::size_t bonds = 0;
  for (int n = 1; n <= labelGroup.Count(); ++n) {
    const TAtom& atom = *labelGroup.Atom(n);
    if (atom.Symbol == atom_symbol::kAttachment) {
      if (r != 0) return false;
      r = n;
      continue;
    }
    symbols.push_back(atom.Symbol);
    for (const TNeighbourEntry& entry : atom.Neighbours) {
      if (entry.IsOccupied() && entry.Atom > n && labelGroup.Atom(entry.Atom)->Symbol != atom_symbol::kAttachment)
        ++bonds;
    }
  }
  if (r == 0 || labelGroup.NeighbourCount(r) != 1) return false;
  const int joined = labelGroup.FirstNeighbour(r);
  return labelGroup.Atom(joined)->Symbol == attachment && bonds == innerBonds &&
         SortedSymbols(symbols) == SortedSymbols(atoms);
}

}  // namespace

TSuperatomContraction ContractibleSuperatoms(const TCTab& table) {
  const TTableView view = table.IsV3000() && table.V3000 ? ViewOfV3000(*table.V3000) : ViewOfV2000(table);
  // Each atom belongs to at most one group; an atom that two groups claim leaves both drawn out.
  constexpr std::size_t kNoGroup = std::numeric_limits<std::size_t>::max();
  std::vector<std::size_t> groupOf(view.Atoms.size() + 1, kNoGroup);
  std::vector<TGroupBonds> bonds(view.Groups.size());
  for (std::size_t g = 0; g < view.Groups.size(); ++g) {
    for (const std::int32_t n : view.Groups[g].Atoms) {
      const TTableAtom* atom = view.Atom(n);
      if (atom == nullptr || !atom->Plain || atom->Symbol == atom_symbol::kHydrogen) {
        bonds[g].Usable = false;
        continue;
      }
      std::size_t& owner = groupOf[static_cast<std::size_t>(n)];
      if (owner != kNoGroup && owner != g) bonds[owner].Usable = bonds[g].Usable = false;
      owner = g;
    }
  }
  for (const auto& [a, b] : view.Bonds) {
    const std::size_t ga = view.IsAtom(a) ? groupOf[static_cast<std::size_t>(a)] : kNoGroup;
    const std::size_t gb = view.IsAtom(b) ? groupOf[static_cast<std::size_t>(b)] : kNoGroup;
    if (ga == gb) {
      if (ga != kNoGroup) ++bonds[ga].Inner;
      continue;
    }
    for (const auto& [group, end] : {std::pair{ga, a}, std::pair{gb, b}}) {
      if (group == kNoGroup) continue;
      ++bonds[group].Crossing;
      bonds[group].Attachment = end;
    }
  }
  TSuperatomContraction contraction;
  for (std::size_t g = 0; g < view.Groups.size(); ++g) {
    const TSuperatomGroup& group = view.Groups[g];
    if (!bonds[g].Usable || bonds[g].Crossing != 1) continue;
    const std::set<std::int32_t> members(group.Atoms.begin(), group.Atoms.end());
    std::vector<std::string> symbols;
    for (const std::int32_t n : members) symbols.push_back(view.Atom(n)->Symbol);
    const std::shared_ptr<const TMolecule> labelGroup = LabelTextMolecule(group.Label);
    const std::int32_t attachment = bonds[g].Attachment;
    if (!labelGroup || !LabelIsTheGroup(*labelGroup, symbols, bonds[g].Inner, view.Atom(attachment)->Symbol)) continue;
    contraction.Labels.emplace(attachment, group.Label);
    for (const std::int32_t n : members) {
      if (n != attachment) contraction.LeftOut.insert(n);
    }
  }
  return contraction;
}

}  // namespace ventrolo
