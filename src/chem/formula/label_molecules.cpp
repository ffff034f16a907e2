#include "chem/formula/label_molecules.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

#include "base/exceptions.h"
#include "base/strings.h"
#include "chem/formula/abbreviations.h"
#include "chem/formula/from_text.h"
#include "chem/formula/mass_query.h"
#include "chem/molecule/graph.h"
#include "chem/molecule/molecule.h"
#include "chem/switches.h"

namespace ventrolo {

namespace {

/// The source atom each atom of a molecule being expanded stands for, carried through renumbering.
constexpr int kSourceTag = 6;
/// Texts beyond this many are converted afresh rather than kept.
constexpr std::size_t kMostCachedLabels = 4096;

struct LabelCache {
  std::mutex Lock;
  /// Keyed by whether abbreviations were on, then the text.
  std::map<std::pair<bool, std::string>, std::shared_ptr<const TMolecule>> Molecules;
};

LabelCache& Labels() {
  static LabelCache cache;
  return cache;
}

std::unique_ptr<TMolecule> ConvertLabel(std::string_view label) {
  std::string text(label.substr(0, kLongestLabel));
  std::unique_ptr<TMolecule> molecule;
  try {
    molecule = std::make_unique<TFromTextMolecule>(text, true, kLabelTextCapacity);
  } catch (const EFail&) {
    return nullptr;
  }
  for (int atom = 1; atom <= molecule->Count(); ++atom) {
    molecule->Atom(atom)->NoCoords = true;
    molecule->ClearAtomTags(atom);
  }
  if (!molecule->HasRingData()) {
    molecule->RecodeBondsByRing();
    molecule->Perceive();
  }
  return molecule;
}

/// The first "R " atom with exactly one occupied entry, 0 when none.
int AttachmentAtom(const TMolecule& group) {
  for (int atom = 1; atom <= group.Count(); ++atom) {
    const TAtom& record = *group.Atom(atom);
    if (record.Symbol == atom_symbol::kAttachment && AtomNeighbourCount(record) == 1) return atom;
  }
  return 0;
}

bool AllMarked(const TMolDataAtomsList& end, std::span<const std::int32_t> marks, std::int32_t value,
               const TMolecule& molecule, bool ignoreLabels) {
  for (std::uint16_t atom : end.Atoms()) {
    if (!marks.empty() && (atom >= marks.size() || marks[atom] != value)) return false;
    if (!ignoreLabels) {
      const TAtom* record = molecule.Atom(atom);
      if (record && !record->MonomerLabel.empty()) return false;
    }
  }
  return true;
}

}  // namespace

std::shared_ptr<const TMolecule> LabelTextMolecule(std::string_view label) {
  if (label.empty()) return nullptr;
  LabelCache& cache = Labels();
  std::lock_guard guard(cache.Lock);
  auto key = std::make_pair(ChemSwitches().AbbreviationsEnabled, std::string(label));
  auto found = cache.Molecules.find(key);
  if (found != cache.Molecules.end()) return found->second;
  if (cache.Molecules.size() >= kMostCachedLabels) cache.Molecules.clear();
  return cache.Molecules.emplace(std::move(key), ConvertLabel(label)).first->second;
}

std::shared_ptr<const TMolecule> GetLabelMolecule(const TMolecule& molecule, int atom) {
  const TAtom* record = molecule.Atom(atom);
  if (!record || TrimView(record->Label).empty()) return nullptr;
  // Bonds only: a special bond that ends on the label atom leaves the group attached by one bond.
  if (molecule.NeighbourCount(atom) >= 2) return nullptr;
  if (TMarkushMassCalculator::IsBracketLabel(record->Label)) return nullptr;
  if (IsVariableLabelAtom(molecule, atom)) return nullptr;
  return LabelTextMolecule(record->Label);
}

bool IsVariableLabelAtom(const TMolecule& molecule, int atom) {
  const TAtom* record = molecule.Atom(atom);
  return record && molecule.NeighbourCount(atom, true) >= 1 && IsMarkushVariableLabel(record->Label);
}

bool IsMarkushVariableLabel(std::string_view text) {
  static constexpr std::array<std::string_view, 5> kGenericNames{"Ar", "Hal", "Het", "Alk", "Cyc"};
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  text = TrimView(text);
  while (!text.empty() && (text.back() == '\'' || text.back() == '"')) text.remove_suffix(1);
  if (std::find(kGenericNames.begin(), kGenericNames.end(), text) != kGenericNames.end()) return true;
  if (text.size() < 2 || !upper(text[0]) || !IsDecDigit(text[1])) return false;
  // A group of the abbreviation table, such as the azide N3, is the group.
  if (NamesAbbreviation(LoadExpandTable(), text)) return false;
  std::size_t i = 1;
  while (i < text.size() && IsDecDigit(text[i])) ++i;
  return i == text.size() || (i + 1 == text.size() && lower(text[i]));
}

std::unique_ptr<TMolecule> BuildExpandedMolecule(const TMolecule& molecule, bool expandLabels, bool removeBlanks) {
  std::unique_ptr<TMolecule> result;
  auto make = [&] {
    if (result) return;
    result = molecule.Clone();
    for (int atom = 1; atom <= result->Count(); ++atom) result->SetAtomTag(atom, kSourceTag, atom);
  };
  bool blanks = false;
  bool expanded = false;
  if (removeBlanks && molecule.HasBlankAtom()) {
    make();
    blanks = true;
  }
  for (int i = 1; expandLabels && i <= molecule.Count(); ++i) {
    if (molecule.Atom(i)->Label.empty() || molecule.NeighbourCount(i, true) != 1) continue;
    std::shared_ptr<const TMolecule> group = GetLabelMolecule(molecule, i);
    if (!group) continue;
    expanded = true;
    const int r = AttachmentAtom(*group);
    if (r == 0) continue;
    make();
    AtomMap map;
    result->AppendMolecule(*group, &map);
    result->SetAtomLabel(i, "");
    const int c = map[static_cast<std::size_t>(group->FirstNeighbour(r))];
    const int attachment = map[static_cast<std::size_t>(r)];
    if (const int n = result->FirstNeighbour(i); n > 0) {
      // The group atom takes the label atom's bond as that atom held it; its neighbour the other end.
      const std::int32_t code = result->FirstBondCode(i);
      result->DeleteBond(i, n);
      result->DeleteBond(c, attachment);
      result->SetBondCode(c, n, BondWrite::Add, code);
      result->Atom(i)->AtomNo = 0;
    } else if (MoveSpecialBondEnd(i, c, FindSpecialBondOfAtom(*result, i))) {
      result->Atom(i)->AtomNo = 0;
    }
    if (attachment > 0) result->Atom(attachment)->AtomNo = 0;
    for (int k = 1; k <= group->Count(); ++k) result->SetAtomTag(map[static_cast<std::size_t>(k)], kSourceTag, i);
  }
  if (!result) return nullptr;
  if (expanded) result->DeleteMarkedAtoms(false);
  if (blanks) result->RemoveBlankAtoms(false);
  std::vector<std::int32_t>& sources = result->GetSourceAtoms();
  for (int atom = 1; atom <= result->Count(); ++atom) {
    sources[static_cast<std::size_t>(atom)] = result->GetAtomTag(atom, kSourceTag);
  }
  result->ClearTag(kSourceTag);
  NumberFragments(*result, true);
  result->SetSearchOptions(molecule.SearchOptions());
  return result;
}

TMolecule* GetExpandedMolecule(TMolecule& molecule) {
  if (!molecule.ExpandedMolecule()) molecule.SetExpandedMolecule(BuildExpandedMolecule(molecule, true, true));
  return molecule.ExpandedMolecule();
}

bool IsQueryLabelText(std::string_view text) {
  return text.find('A') != std::string_view::npos || text.find('Q') != std::string_view::npos ||
         text.find("H0") != std::string_view::npos ||
         (text.find('[') != std::string_view::npos && text.find(']') != std::string_view::npos);
}

std::string SpecialBondEndText(const TMolDataSpecialBond* bond, int atom) {
  if (!bond) return {};
  std::string text;
  if (atom >= 0) {
    const auto a = static_cast<std::uint16_t>(atom);
    if (!bond->End1IsCentre() && !bond->End1.ContainsAtom(a)) {
      text = bond->End1Label;
    } else if (!bond->End2IsCentre() && !bond->End2.ContainsAtom(a)) {
      text = bond->End2Label;
    }
  } else if (!bond->End1IsCentre()) {
    text = bond->End1Label;
  } else if (!bond->End2IsCentre()) {
    text = bond->End2Label;
  }
  return IsQueryLabelText(text) ? text : std::string();
}

bool SpecialBondEndIsAtom(int atom, const TMolDataSpecialBond& bond) {
  auto isAtom = [atom](const TMolDataAtomsList& end) { return end.GetCount() == 1 && end.Get(0) == atom; };
  return isAtom(bond.End1) || isAtom(bond.End2);
}

TMolDataSpecialBond* FindSpecialBondOfAtom(TMolecule& molecule, int atom) {
  if (!molecule.SpecialBonds()) return nullptr;
  for (TMolDataSpecialBond* bond : molecule.GetSpecialBonds()) {
    if (SpecialBondEndIsAtom(atom, *bond)) return bond;
  }
  return nullptr;
}

bool MoveSpecialBondEnd(int atom, int newAtom, TMolDataSpecialBond* bond) {
  if (!bond) return false;
  for (TMolDataAtomsList* end : {&bond->End1, &bond->End2}) {
    if (end->GetCount() == 1 && end->Get(0) == atom) {
      end->Put(0, static_cast<std::uint16_t>(newAtom));
      return true;
    }
  }
  return false;
}

int SpecialBondAtomCount(const TMolDataSpecialBond& bond, std::span<const std::int32_t> marks, std::int32_t value,
                         const TMolecule& molecule, bool ignoreLabels) {
  int count = 0;
  for (const TMolDataAtomsList* end : {&bond.End1, &bond.End2}) {
    if (end->GetCount() >= 2 && AllMarked(*end, marks, value, molecule, ignoreLabels)) ++count;
  }
  return count;
}

int CompareNumberedLabels(std::string_view a, std::string_view b) {
  auto split = [](std::string_view text, std::int64_t& number) {
    std::size_t digits = 0;
    number = 0;
    while (digits < text.size() && IsDecDigit(text[digits]) && number < INT32_MAX) {
      number = number * 10 + (text[digits++] - '0');
    }
    return text.substr(digits, kLongestLabel);
  };
  std::int64_t na = 0;
  std::int64_t nb = 0;
  std::string_view ra = split(a, na);
  std::string_view rb = split(b, nb);
  if (na != nb) return na > nb ? 1 : -1;
  int order = ra.compare(rb);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace ventrolo
