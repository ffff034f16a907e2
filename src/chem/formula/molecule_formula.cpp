#include "chem/formula/molecule_formula.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <vector>

#include "base/numbers.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/formula/label_molecules.h"
#include "chem/molecule/molecule.h"
#include "chem/switches.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kUnitMark = 1;
constexpr std::size_t kMostCachedFormulas = 4096;

bool IsRXAtom(const TAtom& atom) { return atom.Symbol == atom_symbol::kAttachment || atom.Symbol == "X "; }

struct FormulaCache {
  std::mutex Lock;
  std::map<std::string, std::shared_ptr<const TBruttoFormulaColl>, std::less<>> Formulas;
};

FormulaCache& Formulas() {
  static FormulaCache cache;
  return cache;
}

std::shared_ptr<const TBruttoFormulaColl> Parsed(std::string_view text) {
  auto formula = std::make_shared<TBruttoFormulaColl>();
  if (!formula->ParseFormula(text, false, true)) formula->FreeAll();
  return formula;
}

std::string UnitText(TMolecule& molecule, TMolDataMonomer& unit, const MoleculeFormulaOptions& options,
                     TBruttoFormulaColl& parentFormula);

/// Atoms of the natural elements counted by their place in the element table, one step an atom, so that the
/// formula takes each element once, in the order the elements first came.
class ElementTally {
 public:
  ElementTally() : table_(ElementTable()), counts_(static_cast<std::size_t>(table_.Count()), 0) {
    order_.reserve(kUsualElements);
  }

  void Add(std::string_view symbol) {
    const std::int32_t position = table_.IndexOfSymbol(symbol, false);
    if (position < 0) {
      // A symbol that is no element counts as one; a blank one as nothing.
      if (!TrimView(symbol).empty()) ++unknown_;
      return;
    }
    std::int64_t& count = counts_[static_cast<std::size_t>(position)];
    if (count++ == 0) order_.push_back(position);
  }

  void AddTo(TBruttoFormulaColl& formula) const {
    // Room for the elements counted, the hydrogens and the symbols that are no element.
    formula.Reserve(formula.Count() + static_cast<std::int32_t>(order_.size()) + 2);
    for (std::int32_t position : order_) {
      formula.AddCount(table_.At(position), Clamped(counts_[static_cast<std::size_t>(position)]), 0);
    }
    formula.AddCount(nullptr, Clamped(unknown_), 0);
  }

 private:
  /// Most structures hold no more elements than this besides hydrogen.
  static constexpr std::size_t kUsualElements = 8;

  static std::int32_t Clamped(std::int64_t count) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
  }

  const TElementCollection& table_;
  std::vector<std::int64_t> counts_;
  std::vector<std::int32_t> order_;
  std::int64_t unknown_ = 0;
};

}  // namespace

bool AtomFilter::Takes(int atom) const {
  if (Marks.empty()) return true;
  return atom >= 0 && static_cast<std::size_t>(atom) < Marks.size() && Marks[static_cast<std::size_t>(atom)] == Value;
}

bool BuildFormula(TBruttoFormulaColl& formula, TMolecule& molecule, const AtomFilter& filter, bool skipRX,
                  bool includeAll) {
  formula.FreeAll();
  if (molecule.Count() == 0) return false;
  if (!includeAll && molecule.HasMonomers()) molecule.Normalize({});
  auto takes = [&](const TAtom& atom) {
    return filter.Takes(atom.AtomNo) && (includeAll || atom.MonomerLabel.empty()) && !(skipRX && IsRXAtom(atom));
  };
  // The hydrogens of the atoms go into one count, added once; the atoms are counted by element first.
  ElementTally tally;
  std::int64_t hydrogens = 0;
  for (int a = 1; a <= molecule.Count(); ++a) {
    const TAtom& atom = *molecule.Atom(a);
    if (!atom.Label.empty() || !takes(atom)) continue;
    if (atom.Isotope != 0) {
      formula.AddCount(atom.Symbol, 1, atom.Isotope);
    } else {
      tally.Add(atom.Symbol);
    }
    hydrogens += atom.HCount;
  }
  tally.AddTo(formula);
  formula.AddCount(
      "H", static_cast<std::int32_t>(std::min<std::int64_t>(hydrogens, std::numeric_limits<std::int32_t>::max())), 0);
  TBruttoFormulaColl scratch;
  for (int a = 1; a <= molecule.Count(); ++a) {
    const TAtom& atom = *molecule.Atom(a);
    if (atom.Label.empty() || !takes(atom)) continue;
    std::shared_ptr<const TMolecule> group = GetLabelMolecule(molecule, a);
    if (group) {
      std::unique_ptr<TMolecule> copy = group->Clone();
      if (BuildFormula(scratch, *copy, {}, true, false)) {
        formula.AddAll(1, &scratch);
        continue;
      }
    }
    if (!IsVariableLabelAtom(molecule, a) && scratch.ParseFormula(atom.Label, false, true)) {
      formula.AddAll(1, &scratch);
    } else {
      formula.AddCount(kUnknownElementSymbol, 1, 0);
    }
  }
  if (const TMolDataSpecialBonds* bonds = molecule.SpecialBonds()) {
    for (const TMolDataSpecialBond* bond : *bonds) {
      int ends = SpecialBondAtomCount(*bond, filter.Marks, filter.Value, molecule, includeAll);
      if (bond->HasMultiAtomPlainEnd() && ends >= 1) formula.SubtractCount("H", BondPlainOrder(bond->BondCode) * ends);
    }
  }
  return !formula.IsEmpty();
}

TBruttoFormulaColl CreateFormulaFromMolecule(TMolecule& molecule, const AtomFilter& filter, bool includeAll) {
  TBruttoFormulaColl formula;
  BuildFormula(formula, molecule, filter, false, includeAll);
  return formula;
}

void RestrictUnits(TMolDataMonomers& units, const AtomFilter& filter) {
  for (TMolDataMonomer* unit : units) {
    for (int i = 0; i < unit->GetCount(); ++i) {
      if (!filter.Takes(unit->Get(i))) unit->Put(i, 0);
    }
    unit->RemoveZeros();
    if (unit->Nested) RestrictUnits(*unit->Nested, filter);
  }
}

std::string FormulaTextOfMolecule(TMolecule& molecule, const AtomFilter& filter, const MoleculeFormulaOptions& options,
                                  TBruttoFormulaColl* formula, TMolDataMonomers* units) {
  if (molecule.Count() == 0) return {};
  TBruttoFormulaColl main = CreateFormulaFromMolecule(molecule, filter, units != nullptr);
  std::unique_ptr<TMolDataMonomers> ownUnits;
  if (!units) {
    if (molecule.HasMonomers()) molecule.Normalize({});
    if (molecule.Monomers()) {
      ownUnits = TMolDataMonomers::CreateNested(*molecule.Monomers());
      if (options.RestrictUnits) RestrictUnits(*ownUnits, filter);
    }
  }
  // Unit texts may add a counted unit to the main formula, so they come first. A molecule without units has
  // no table of them to copy.
  std::string unitTexts;
  if (TMolDataMonomers* written = ownUnits ? ownUnits.get() : units) {
    for (TMolDataMonomer* unit : *written) {
      std::string text = UnitText(molecule, *unit, options, main);
      if (text.empty()) continue;
      if (!unitTexts.empty()) unitTexts += kFormulaDot;
      unitTexts += text;
    }
  }
  std::string text =
      main.ToText({.Markup = options.Markup, .PlainMode = options.PlainMode, .Separator = options.Separator});
  if (!text.empty() && !unitTexts.empty()) text += kFormulaDot;
  text += unitTexts;
  if (formula) *formula = std::move(main);
  return text;
}

namespace {

std::string UnitText(TMolecule& molecule, TMolDataMonomer& unit, const MoleculeFormulaOptions& options,
                     TBruttoFormulaColl& parentFormula) {
  // The mark table covers every atom of the molecule, however many there are.
  const std::vector<std::int32_t> marks = unit.OwnAtomMarks(molecule.Count(), kUnitMark);
  TMolDataMonomers& nested = unit.GetNested();
  TBruttoFormulaColl unitFormula;
  MoleculeFormulaOptions inner = options;
  inner.RestrictUnits = false;
  std::string text = FormulaTextOfMolecule(molecule, {marks, kUnitMark}, inner, &unitFormula, &nested);
  if (text.empty()) return {};
  std::string label = TrimStr(unit.BottomLabel);
  std::int32_t repeat = 0;
  if (TextToInt(unit.BottomLabel, repeat) && repeat >= 0 && !unitFormula.IsEmpty()) {
    parentFormula.AddAll(repeat, &unitFormula);
    std::size_t dot = text.find(kFormulaDot);
    if (dot == std::string::npos) return {};
    text = TrimStr(text.substr(dot + 1));
    if (text.empty()) return {};
  }
  text = "[" + text + "]";
  if (!label.empty()) text += options.Markup ? "_{" + label + "}" : label;
  return text;
}

}  // namespace

std::string FormulaTextMarkup(TMolecule& molecule, std::string_view separator) {
  return FormulaTextOfMolecule(molecule, {}, {.Markup = true, .Separator = separator});
}

std::string FormulaTextPlain(TMolecule& molecule, bool plainMode) {
  return FormulaTextOfMolecule(molecule, {}, {.PlainMode = plainMode});
}

std::shared_ptr<const TBruttoFormulaColl> FormulaFromText(std::string_view text, bool useCache) {
  if (!useCache) {
    std::shared_ptr<const TBruttoFormulaColl> formula = Parsed(text);
    return formula->IsEmpty() ? nullptr : formula;
  }
  FormulaCache& cache = Formulas();
  std::lock_guard guard(cache.Lock);
  auto found = cache.Formulas.find(text);
  if (found == cache.Formulas.end()) {
    if (cache.Formulas.size() >= kMostCachedFormulas) cache.Formulas.clear();
    found = cache.Formulas.emplace(std::string(text), Parsed(text)).first;
  }
  return found->second->IsEmpty() ? nullptr : found->second;
}

int CompareFormulaTexts(std::string_view a, std::string_view b) {
  bool ra = UpStr(TrimView(a)) == "R";
  bool rb = UpStr(TrimView(b)) == "R";
  if (ra || rb) return ra == rb ? 0 : (ra ? -1 : 1);
  if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : (a.empty() ? -1 : 1);
  bool useCache = !ChemSwitches().BypassFormulaCache;
  std::shared_ptr<const TBruttoFormulaColl> fa = FormulaFromText(a, useCache);
  std::shared_ptr<const TBruttoFormulaColl> fb = FormulaFromText(b, useCache);
  if (!fa && !fb) {
    int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
  }
  if (!fa) return -1;
  if (!fb) return 1;
  return TBruttoFormulaColl::CompareColl(*fa, fb.get());
}

}  // namespace ventrolo
